#pragma once

#include "ui_Letters.h"

#include "core/letter_pool.h"
#include "platform/services.h"

#include <QDialog>

#include <array>

class QCheckBox;

// Module state of the letter selection dialog: the letters a draw may still
// produce, zero when the program starts. ProgramWindows calls
// ResetLettersModule before it builds the windows, and the dialog's
// FormCreate then writes the designed letters.
extern core::LetterPool LetterPool;

void ResetLettersModule();

// The letter selection dialog: its 28 check boxes are the letters that may be drawn.
class TBokstav : public QDialog, private Ui::TBokstav {
    Q_OBJECT
public:
    explicit TBokstav(const platform::Services& services, QWidget* parent = nullptr);

    // The ticks as they are now, entry 1 first.
    core::LetterSelection Selection() const;
    // Rewrites the pool from the ticks; gives the number of letters placed.
    int RefillPool();
    // The letters a draw picks from (LetterPool).
    const core::LetterPool& Pool() const;
    // Takes a drawn letter out of the pool.
    void EmptyPoolEntry(int index);

protected:
    // Esc does nothing here: only "Stäng" and the frame close the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window's start-up step, run once it is built.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Tick(const core::LetterSelection& selection);

    platform::Services services_;
    std::array<QCheckBox*, core::PoolSize> letterBoxes_{};
};
