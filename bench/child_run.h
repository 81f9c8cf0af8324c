#pragma once

#include <string>
#include <vector>

// One start of a program, measured from outside: the time from just before
// the process is created to its first painted window (which the program
// prints on its standard output), and its peak resident memory.
struct ChildRun {
    bool ok = false;
    double msToFirstPaint = 0;
    long peakResidentKb = 0;
};

ChildRun RunToFirstPaint(const std::string& executable, const std::vector<std::string>& arguments = {});
