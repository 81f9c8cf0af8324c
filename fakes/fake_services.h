#pragma once

#include "platform/file_chooser.h"
#include "platform/pacer.h"
#include "platform/prompts.h"
#include "platform/random_source.h"
#include "platform/url_opener.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// Records every message and answers questions from a script (No when it runs out).
class FakePrompts : public platform::Prompts {
public:
    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& text) override;

    QStringList messages;
    QStringList questions;
    QList<bool> answers;
    // Runs inside a message or question, as a modal box would let events run.
    std::function<void()> whileShown;
};

// Handles pending events once instead of waiting, and records each wait.
class InstantPacer : public platform::Pacer {
public:
    void Wait(int msecs) override;

    QList<int> waits;
    // Runs inside each wait, as a nested handler would.
    std::function<void()> duringWait;
};

// Repeatable draws: reseeding always gives the same sequence.
class SeededRandom : public platform::RandomSource {
public:
    explicit SeededRandom(unsigned seed = 1) : seed_(seed) {}
    void ReseedFromClock() override { engine_.seed(seed_); }
    void SetSeed(unsigned seed) { seed_ = seed; }

private:
    unsigned seed_;
};

// Answers file dialogs with a prepared path (or a cancel) and records what was asked.
class FakeFileChooser : public platform::FileChooser {
public:
    std::optional<QString> ChooseSavePath(QWidget* parent, const platform::FileDialogRequest& request) override;
    std::optional<QString> ChooseOpenPath(QWidget* parent, const platform::FileDialogRequest& request) override;
    void RememberFolderOf(const QString& path) override { remembered.append(path); }

    std::optional<QString> answer;
    QList<platform::FileDialogRequest> asked;
    QStringList remembered;  // the paths whose folders were to be remembered
};

class RecordingUrlOpener : public platform::UrlOpener {
public:
    void Open(const QUrl& address) override { opened.append(address); }
    QList<QUrl> opened;
};
