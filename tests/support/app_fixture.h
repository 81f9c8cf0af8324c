#pragma once

#include "fakes/fake_services.h"
#include "forms/program.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

// The whole program as the entry creates it, on fake platform services and a
// private sound folder, so that every test starts from a fresh run.
class AppFixture {
public:
    // The end-sound files (0 to 3) that the sound folder holds at start-up.
    explicit AppFixture(QList<int> soundFiles = {0, 1, 2, 3});
    ~AppFixture();

    // Starts the program again, as after quitting it, with the services and
    // the sound folder as they are now.
    void Restart();

    FakePrompts prompts;
    InstantPacer pacer;
    SeededRandom random;
    FakeFileChooser files;
    RecordingUrlOpener urls;
    QTemporaryDir soundFolder;
    platform::Services services;

    // The four windows of the running program.
    TMainform1* mainform = nullptr;
    TForm2* about = nullptr;
    TSettingForm* settings = nullptr;
    TBokstav* letters = nullptr;

    template <typename T>
    static T* Control(QWidget* window, const char* name)
    {
        T* control = window->findChild<T*>(QString::fromUtf8(name));
        if (control == nullptr)
            qFatal("no control named %s", name);
        return control;
    }
    template <typename T = QWidget>
    T* Main(const char* name) const
    {
        return Control<T>(mainform, name);
    }
    template <typename T = QWidget>
    T* Setting(const char* name) const
    {
        return Control<T>(settings, name);
    }
    template <typename T = QWidget>
    T* Letter(const char* name) const
    {
        return Control<T>(letters, name);
    }

    // The main window's controls that tests use most, by what the teacher
    // sees. The full map of the designed names is in docs/design.md.
    QPushButton* Slumpa() const;  // "Slumpa", and "Döda tiden" during a countdown
    QPushButton* Avsluta() const;
    QPushButton* Installningar() const;
    QPushButton* Poang() const;
    QWidget* LetterArea() const;
    QLabel* DrawnLetter() const;
    QLabel* Warning() const;  // "LÄGG NER PENNAN"
    QLabel* Banner() const;
    QWidget* TimeColumn() const;
    QWidget* TimeBar() const;
    QWidget* Scoreboard() const;
    QPushButton* AterTillSlumpning() const;
    QPushButton* LaggTillDeltagare() const;
    QPushButton* BorjaOm() const;
    QLineEdit* ScoreboardNameField() const;

    // Clicks a button with the mouse, as a user would.
    static void Click(QWidget* button);

    // Leaves the program as after the About box came up and went again, with
    // no window shown or hidden meanwhile, so that the box cannot come up in
    // the middle of a test (every end of a countdown starts the blink timer
    // again) and no late activation of a window reaches the test.
    void PassTheAboutBox();

    // Opens the settings dialog from the main window; `inside` runs while it is shown.
    void VisitSettings(const std::function<void()>& inside);

    // The letters the pool holds now, in pool order.
    static QString PoolLetters();

private:
    std::unique_ptr<ProgramWindows> windows_;
};
