/*
 * Holds every setting in its own controls and serves them to the other windows through accessors
 * that read those controls on demand. Two module-wide values live beside it. TimeChoice is written
 * only by "OK". CategoriesEmpty makes the first category added tick the banner box and the removal
 * of the last one untick it. Participants are added and removed by hand, or saved to and loaded
 * from a list file, whose encoding is kept in listEncoding_. End-sound previews go through the Pre
 * player, which locks the preview buttons until its end notice arrives.
 */
#include "forms/Settings.h"

#include "files/list_file.h"
#include "files/text_file.h"
#include "forms/Letters.h"
#include "forms/name_field.h"
#include "platform/handlers.h"
#include "platform/prompts.h"
#include "widgets/dialog_keys.h"
#include "widgets/elided_line.h"
#include "widgets/fonts.h"
#include "widgets/owned_window.h"

#include <QKeyEvent>

#include <array>
#include <optional>

// Zero when the program starts: ResetSettingsModule alone sets them back.
int TimeChoice;
bool CategoriesEmpty;

void ResetSettingsModule()
{
    TimeChoice = 0;
    CategoriesEmpty = false;
}

namespace {

constexpr int SoundCount = 4;

// Sound 0 to 3 gives "SLUT0.wav" to "SLUT3.wav", the same name for a preview and for the chosen
// end sound.
QString EndSoundFile(int sound)
{
    return QStringLiteral("SLUT%1.wav").arg(sound);
}

platform::FileDialogRequest ListFileDialog(const QString& title)
{
    return {title, QStringLiteral("Namnlista ordiluna"), QStringLiteral("*.olu"), QStringLiteral("olu"), QString()};
}

// Only a click of the user reports a change of selection: removing items from
// code reports nothing, so the remove buttons keep their state.
void RemoveFirstSelected(QListWidget* list)
{
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected()) {
            // takeItem hands the item over, so it is deleted here; the break removes only the
            // first selected item when several are selected.
            delete list->takeItem(i);
            break;
        }
    }
    list->clearSelection();
}

void RemoveAll(QListWidget* list)
{
    const QSignalBlocker quiet(list);
    list->clear();
}

bool AnySelected(const QListWidget* list)
{
    return !list->selectedItems().isEmpty();
}

}  // namespace

TSettingForm::TSettingForm(const platform::Services& services, QWidget* parent)
    : QDialog(parent),
      services_(services),
      Pre(services.soundFolders, this),
      SaveDialog1(ListFileDialog(QStringLiteral("Spara deltagarlista"))),
      OpenDialog1(ListFileDialog(QStringLiteral("Hämta deltagarlista")))
{
    widgets::BuildFromDesign(this, [this] { setupUi(this); });
    setAttribute(Qt::WA_QuitOnClose, false);
    // The dialog keeps the size the design gave it; setupUi has to run first for size() to hold
    // that size.
    setFixedSize(size());
    // A long item shows one line of the box, not a width the box must lay out.
    for (QListWidget* list : {ListBox1, ListBox2})
        list->setItemDelegate(new widgets::ElidingItemDelegate(list));
    ConnectHandlers();
    widgets::TabStopOnTickedRadio(ThinkingTimeButtons());
    widgets::TabStopOnTickedRadio(EndSoundButtons());
    FormCreate();
}

// Runs as the constructor's last step, after ResetSettingsModule left CategoriesEmpty false;
// setting it true here lets the first category added tick the banner.
void TSettingForm::FormCreate()
{
    // The categories list starts empty.
    CategoriesEmpty = true;
}

void TSettingForm::ConnectHandlers()
{
    const platform::Handlers on(this, *services_.prompts);
    on(Button1, &QPushButton::clicked, &TSettingForm::Button1Click);
    on(Button2, &QPushButton::clicked, &TSettingForm::Button2Click);
    on(Button3, &QPushButton::clicked, &TSettingForm::Button3Click);
    on(Button4, &QPushButton::clicked, &TSettingForm::Button4Click);
    on(Button5, &QPushButton::clicked, &TSettingForm::Button5Click);
    on(Button6, &QPushButton::clicked, &TSettingForm::Button6Click);
    on(Button7, &QPushButton::clicked, &TSettingForm::Button7Click);
    on(OKBtn, &QPushButton::clicked, &TSettingForm::OKBtnClick);
    // Each lambda captures its own sound number, so Pre3 previews sound 2, "SLUT2.wav".
    for (int sound = 0; sound < SoundCount; ++sound)
        on(PreviewButton(sound), &QPushButton::clicked, [this, sound] { Preview(sound); });
    on(&Pre, &platform::SoundPlayer::Notify, &TSettingForm::PreNotify);
    on(&Pre, &platform::SoundPlayer::Unplayable, [this] { Pre.RaiseUnplayable(); });

    on(Edit1, &QLineEdit::textChanged, &TSettingForm::Edit1Change);
    on(Edit2, &QLineEdit::textChanged, &TSettingForm::Edit2Change);
    name_field::HandKeys(Edit1, *services_.prompts, [this](int key) { return Edit1KeyPress(key); });
    name_field::HandKeys(Edit2, *services_.prompts, [this](int key) { return Edit2KeyPress(key); });
    // Selection changes by mouse and by keyboard alike.
    on(ListBox1, &QListWidget::itemSelectionChanged, &TSettingForm::ListBox1Click);
    on(ListBox2, &QListWidget::itemSelectionChanged, &TSettingForm::ListBox2Click);
}

void TSettingForm::keyPressEvent(QKeyEvent* event)
{
    // Going through the button runs OKBtnClick, so Esc stores the thinking time and accepts
    // instead of rejecting.
    if (event->matches(QKeySequence::Cancel)) {
        OKBtn->click();
        return;
    }
    if (widgets::PressFocusedButton(this, event))
        return;
    QDialog::keyPressEvent(event);
}

void TSettingForm::Edit1Change()
{
    name_field::FollowText(Edit1, Button1);
}

bool TSettingForm::Edit1KeyPress(int key)
{
    return name_field::AddOnEnter(key, Edit1, [this] { Button1Click(); });
}

void TSettingForm::Button1Click()
{
    ListBox1->addItem(Edit1->text());
    Edit1->clear();
    Edit1->setFocus();
    // Only the first category after an empty list ticks the banner; later additions leave the box
    // as the user set it.
    if (CategoriesEmpty) {
        CategoriesEmpty = false;
        CheckBox1->setChecked(true);
    }
}

void TSettingForm::Button2Click()
{
    RemoveFirstSelected(ListBox1);
    // Removing the last category unticks the banner and re-arms the tick for the next addition.
    if (ListBox1->count() == 0) {
        CategoriesEmpty = true;
        CheckBox1->setChecked(false);
    }
}

void TSettingForm::ListBox1Click()
{
    Button2->setEnabled(AnySelected(ListBox1));
}

void TSettingForm::Edit2Change()
{
    name_field::FollowText(Edit2, Button3);
}

bool TSettingForm::Edit2KeyPress(int key)
{
    return name_field::AddOnEnter(key, Edit2, [this] { Button3Click(); });
}

void TSettingForm::Button3Click()
{
    // Saving becomes possible once the list has a participant; Button4Click disables it again when
    // the list is emptied.
    Button5->setEnabled(true);
    ListBox2->addItem(Edit2->text());
    Edit2->clear();
    Edit2->setFocus();
}

void TSettingForm::Button4Click()
{
    RemoveFirstSelected(ListBox2);
    Button5->setEnabled(ListBox2->count() > 0);
}

void TSettingForm::ListBox2Click()
{
    Button4->setEnabled(AnySelected(ListBox2));
}

std::optional<QString> TSettingForm::ChooseListFile(platform::FileDialogRequest& dialog, bool saving)
{
    platform::FileChooser& files = *services_.files;
    // An empty result means the user cancelled, and the callers then do nothing. The request is
    // taken by reference, so SaveDialog1 and OpenDialog1 each remember their own last file.
    std::optional<QString> path = saving ? files.ChooseSavePath(this, dialog) : files.ChooseOpenPath(this, dialog);
    // The dialog offers the same file next time.
    if (path)
        dialog.fileName = *path;
    return path;
}

void TSettingForm::Button5Click()
{
    const std::optional<QString> path = ChooseListFile(SaveDialog1, true);
    if (!path)
        return;
    QStringList names;
    names.reserve(ListBox2->count());
    for (int i = 0; i < ListBox2->count(); ++i)
        names.append(ListBox2->item(i)->text());
    // Before any file was read or saved, the list is written in the system code page; after a load
    // it keeps the encoding of that file.
    const core::ListEncoding encoding = listEncoding_.value_or(core::ListEncoding::SystemCodePage);
    const files::EncodedListFile file = files::EncodeListFile(names, encoding, services_.systemCodePage);
    // ReplaceWholeFile throws when the write fails, so the encoding and the remembered folder
    // below change only after the file was written.
    const std::optional<QString> doubt = files::ReplaceWholeFile(*path, file.bytes);
    // The file holds the list now. A name that the list's code page could not hold made it UTF-8.
    if (file.encoding != encoding)
        listEncoding_ = file.encoding;
    services_.files->RememberFolderOf(*path);
    // A doubt means the whole list was written but its arrival on the disk was not confirmed; the
    // user is told, and nothing else is undone.
    if (doubt)
        services_.prompts->ShowMessage(*doubt);
}

void TSettingForm::Button6Click()
{
    const std::optional<QString> path = ChooseListFile(OpenDialog1, false);
    if (!path)
        return;
    // Read in full before anything changes: a file that cannot be read or
    // decoded leaves the list and its encoding as they were.
    const files::ListFile file = files::DecodeListFile(files::ReadWholeFile(*path), services_.systemCodePage);
    // Signals are blocked while clearing, so ListBox2Click does not run and "Button4" keeps its
    // state.
    RemoveAll(ListBox2);
    ListBox2->addItems(file.names);
    listEncoding_ = file.encoding;
    services_.files->RememberFolderOf(*path);
}

void TSettingForm::Button7Click()
{
    // letters_ must have been set with SetLetterDialog before this button is clicked. The result
    // of exec is not looked at, because the letter dialog rewrites the pool itself.
    widgets::BelongTo(*letters_, *this);
    letters_->exec();
}

QPushButton* TSettingForm::PreviewButton(int sound) const
{
    // Sound 0 to 3 maps to Pre1 to Pre4. The sound number must stay in that range, because
    // operator[] does not check it.
    const std::array<QPushButton*, SoundCount> previews = {Pre1, Pre2, Pre3, Pre4};
    return previews[std::size_t(sound)];
}

void TSettingForm::Preview(int sound)
{
    Pre.SetFileName(EndSoundFile(sound));
    Pre.Open();
    Pre.Play();
    // One preview at a time, until the player reports its end.
    previewFocus_ = FocusDuringLock({PreviewButton(sound)});
    // The buttons are disabled only after the lock above has noted which button had the focus;
    // disabling them first would let Qt move the focus on.
    SetPreviewButtonsEnabled(false);
}

void TSettingForm::SetPreviewButtonsEnabled(bool enabled)
{
    for (QPushButton* button : {Pre1, Pre2, Pre3, Pre4})
        button->setEnabled(enabled);
}

void TSettingForm::PreNotify()
{
    Pre.Close();
    SetPreviewButtonsEnabled(true);
    // The buttons are enabled before Release, because GiveBack hands the focus only to an enabled
    // control.
    previewFocus_.Release();
}

void TSettingForm::OKBtnClick()
{
    const QList<QRadioButton*> byCode = ThinkingTimeButtons();
    for (qsizetype i = 0; i < byCode.size(); ++i) {
        if (byCode[i]->isChecked()) {
            // The position in ThinkingTimeButtons gives the code: RadioButton8 ticked gives 1,
            // RadioButton1 gives 2. With none ticked, TimeChoice keeps its earlier value.
            TimeChoice = int(i) + 1;
            break;
        }
    }
    // A preview still playing stops now; its end notice re-enables the buttons.
    Pre.Close();
    accept();
}

int TSettingForm::ThinkingTimeChoice() const
{
    return TimeChoice;
}

QStringList TSettingForm::Categories() const
{
    QStringList categories;
    for (int i = 0; i < ListBox1->count(); ++i)
        categories.append(ListBox1->item(i)->text());
    return categories;
}

bool TSettingForm::ShowBanner() const
{
    return CheckBox1->isChecked();
}

int TSettingForm::ParticipantCount() const
{
    return ListBox2->count();
}

QString TSettingForm::Participant(int index) const
{
    return ListBox2->item(index)->text();
}

void TSettingForm::AppendParticipant(const QString& name)
{
    ListBox2->addItem(name);
}

bool TSettingForm::MarkLeader() const
{
    return CheckBox2->isChecked();
}

bool TSettingForm::EndSoundWanted() const
{
    return CheckBox3->isChecked();
}

std::optional<QString> TSettingForm::ChosenEndSoundFile() const
{
    const QList<QRadioButton*> choices = EndSoundButtons();
    // The first ticked button wins; with none ticked the caller gets no file.
    for (int sound = 0; sound < SoundCount; ++sound) {
        if (choices[sound]->isChecked())
            return EndSoundFile(sound);
    }
    return std::nullopt;
}

QList<QRadioButton*> TSettingForm::ThinkingTimeButtons() const
{
    // Listed in code order, so RadioButton8 is code 1 and RadioButton7 is code 8.
    return {RadioButton8, RadioButton1, RadioButton2, RadioButton3,
            RadioButton4, RadioButton5, RadioButton6, RadioButton7};
}

QList<QRadioButton*> TSettingForm::EndSoundButtons() const
{
    return {RadioButton9, RadioButton10, RadioButton11, RadioButton12};
}
