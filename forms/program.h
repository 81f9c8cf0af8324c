#pragma once

#include "forms/Letters.h"
#include "forms/Settings.h"
#include "forms/Unit2.h"
#include "forms/main.h"

#include <functional>

// The program's four windows, built and wired in this one place for the
// program, its tests and its benchmark alike. They come up in this order, each
// running its own start-up; the main window's start-up touches none of the
// others, which are handed to it once they all exist. They live until the
// program ends.
struct ProgramWindows {
    explicit ProgramWindows(const platform::Services& services);

private:
    // What must hold before any window is built; see its constructor.
    struct BeforeTheWindows {
        BeforeTheWindows();
    } beforeTheWindows_;

public:
    TMainform1 mainform;
    TForm2 about;
    TSettingForm settings;
    TBokstav letters;
};

// The whole program: the application with its name, icon and fonts, the
// services, the four windows and the main window shown. Returns the exit
// code once the main window has closed and everything is gone again.
// beforeShow, when given, sees the main window just before it is shown.
int RunProgram(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow = {});
