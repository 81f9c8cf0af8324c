#pragma once

#include "forms/Letters.h"
#include "forms/Settings.h"
#include "forms/Unit2.h"
#include "forms/main.h"
#include "tests/support/fakes.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The whole program as the entry creates it, on fake platform services and a
// private sound folder, so that every test starts from a fresh run.
class AppFixture {
public:
    // The end-sound files (0 to 3) that the sound folder holds at start-up.
    explicit AppFixture(QList<int> soundFiles = {0, 1, 2, 3});
    ~AppFixture();

    FakePrompts prompts;
    InstantPacer pacer;
    SeededRandom random;
    FakeFileChooser files;
    RecordingUrlOpener urls;
    QTemporaryDir soundFolder;
    platform::Services services;

    std::unique_ptr<TMainform1> mainform;
    std::unique_ptr<TForm2> about;
    std::unique_ptr<TSettingForm> settings;
    std::unique_ptr<TBokstav> letters;

    template <typename T>
    static T* Control(QWidget* window, const char* name)
    {
        T* control = window->findChild<T*>(QString::fromUtf8(name));
        if (control == nullptr)
            qFatal("no control named %s", name);
        return control;
    }
    template <typename T = QWidget>
    T* Main(const char* name) const { return Control<T>(mainform.get(), name); }
    template <typename T = QWidget>
    T* Setting(const char* name) const { return Control<T>(settings.get(), name); }
    template <typename T = QWidget>
    T* Letter(const char* name) const { return Control<T>(letters.get(), name); }

    // Clicks a button with the mouse, as a user would.
    static void Click(QWidget* button);

    // Opens the settings dialog from the main window; `inside` runs while it is shown.
    void VisitSettings(const std::function<void()>& inside);

    // The letters the pool holds now, in pool order.
    static QString PoolLetters();
};
