#pragma once

#include "forms/Letters.h"
#include "forms/Settings.h"
#include "forms/Unit2.h"
#include "forms/main.h"

// The application's name, icon and fonts, set before any window exists.
void ConfigureApplication();

// The program's four windows. They come up in this order, each running its own
// start-up; the main window's start-up touches none of the others, which are
// handed to it once they all exist. They live until the program ends.
struct ProgramWindows {
    explicit ProgramWindows(const platform::Services& services);

    TMainform1 mainform;
    TForm2 about;
    TSettingForm settings;
    TBokstav letters;
};
