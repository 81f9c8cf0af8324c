/*
 * Keeps one check box per pool letter and turns their ticks into the module-wide LetterPool that
 * draws pick from. The pool is reset by ResetLettersModule, filled with its designed letters when
 * the dialog is constructed, rewritten from the ticks by "Button5", and emptied entry by entry
 * through EmptyPoolEntry. "Button5" closes the dialog only when enough letters were placed. The
 * first four buttons only set ticks, so the pool changes only through RefillPool.
 */
#include "forms/Letters.h"

#include "platform/handlers.h"
#include "platform/prompts.h"
#include "widgets/dialog_keys.h"
#include "widgets/fonts.h"

#include <QCheckBox>
#include <QKeyEvent>

// Zero when the program starts: ResetLettersModule alone sets it back.
core::LetterPool LetterPool;

void ResetLettersModule()
{
    LetterPool = core::LetterPool();
}

namespace {
constexpr int MinimumLetters = 5;

core::LetterSelection AllLetters()
{
    core::LetterSelection selection;
    selection.fill(true);
    return selection;
}

core::LetterSelection EnglishLetters()
{
    core::LetterSelection selection = AllLetters();
    // With PoolSize 28 the loop unticks entries 26 to 28, which are stored at indexes 25 to 27.
    for (int index = 26; index <= core::PoolSize; ++index)  // Å, Ä, Ö
        selection[index - 1] = false;
    return selection;
}
}  // namespace

TBokstav::TBokstav(const platform::Services& services, QWidget* parent) : QDialog(parent), services_(services)
{
    widgets::BuildFromDesign(this, [this] { setupUi(this); });
    setAttribute(Qt::WA_QuitOnClose, false);
    for (int i = 0; i < core::PoolSize; ++i) {
        // Each box is found by its object name, the single letter at that position of
        // core::Alphabet, so the design must name them that way; the assert checks this only in
        // debug builds.
        letterBoxes_[i] = findChild<QCheckBox*>(QString(QChar(core::Alphabet[i])));
        Q_ASSERT(letterBoxes_[i] != nullptr);
    }
    const platform::Handlers on(this, *services_.prompts);
    on(Button1, &QPushButton::clicked, &TBokstav::Button1Click);
    on(Button2, &QPushButton::clicked, &TBokstav::Button2Click);
    on(Button3, &QPushButton::clicked, &TBokstav::Button3Click);
    on(Button4, &QPushButton::clicked, &TBokstav::Button4Click);
    on(Button5, &QPushButton::clicked, &TBokstav::Button5Click);
    FormCreate();
}

void TBokstav::FormCreate()
{
    LetterPool.FillDefault();
}

void TBokstav::keyPressEvent(QKeyEvent* event)
{
    // Returning before QDialog::keyPressEvent keeps Esc from rejecting the dialog.
    if (event->matches(QKeySequence::Cancel))
        return;
    if (widgets::PressFocusedButton(this, event))
        return;
    QDialog::keyPressEvent(event);
}

core::LetterSelection TBokstav::Selection() const
{
    core::LetterSelection selection{};
    for (int i = 0; i < core::PoolSize; ++i)
        selection[i] = letterBoxes_[i]->isChecked();
    return selection;
}

int TBokstav::RefillPool()
{
    return LetterPool.RefillPool(Selection());
}

const core::LetterPool& TBokstav::Pool() const
{
    return LetterPool;
}

void TBokstav::EmptyPoolEntry(int index)
{
    LetterPool.EmptyPoolEntry(index);
}

void TBokstav::Tick(const core::LetterSelection& selection)
{
    for (int i = 0; i < core::PoolSize; ++i)
        letterBoxes_[i]->setChecked(selection[i]);
}

void TBokstav::Button1Click()
{
    Tick(AllLetters());
}

void TBokstav::Button2Click()
{
    // A value-initialised selection is all false, so every box is unticked.
    Tick(core::LetterSelection{});
}

void TBokstav::Button3Click()
{
    Tick(EnglishLetters());
}

void TBokstav::Button4Click()
{
    Tick(core::DefaultSelection());
}

void TBokstav::Button5Click()
{
    // The pool is rewritten first, whatever the count.
    if (RefillPool() >= MinimumLetters) {
        // With three ticks the pool holds three letters, the dialog stays open and the message
        // asks for at least five.
        accept();
        return;
    }
    services_.prompts->ShowMessage(QStringLiteral("Du måste välja mins 5 bokstäver!"));
}
