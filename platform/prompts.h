#pragma once

#include <QString>

namespace platform {

// What the user must know, and the questions the program asks. Tests replace
// this to see the texts without a modal box.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A plain message: the text, no icon, one OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A question with Yes and No; true only for Yes.
    virtual bool Confirm(const QString& text) = 0;
};

// Modal message boxes titled with the application's name.
class MessageBoxPrompts final : public Prompts {
public:
    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& text) override;
};

}  // namespace platform
