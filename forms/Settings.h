#pragma once

#include "ui_Settings.h"

#include "core/participant_list.h"
#include "forms/focus_during_lock.h"
#include "platform/file_chooser.h"
#include "platform/services.h"
#include "platform/sound_player.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class TBokstav;

// Module state of the settings dialog, zero when the program starts:
// ProgramWindows calls ResetSettingsModule before it builds the windows, and
// the dialog's FormCreate then takes its designed start-up step.
// The chosen thinking time as a code 1 to 8, copied out by "OK"; 0 until then.
extern int TimeChoice;
// Whether the categories list is empty, so that the next addition ticks the banner.
extern bool CategoriesEmpty;

void ResetSettingsModule();

// The settings dialog. Its controls are the settings: the other windows read
// them through the accessors below at the moment they need them.
class TSettingForm : public QDialog, private Ui::TSettingForm {
    Q_OBJECT
public:
    explicit TSettingForm(const platform::Services& services, QWidget* parent = nullptr);

    void SetLetterDialog(TBokstav* letters) { letters_ = letters; }

    // The thinking time "OK" copied out last (TimeChoice).
    int ThinkingTimeChoice() const;
    QStringList Categories() const;
    bool ShowBanner() const;
    int ParticipantCount() const;
    QString Participant(int index) const;
    void AppendParticipant(const QString& name);
    bool MarkLeader() const;
    bool EndSoundWanted() const;
    // The file of the ticked end sound, if one is ticked.
    std::optional<QString> ChosenEndSoundFile() const;

    platform::SoundPlayer& PreComponent() { return Pre; }

protected:
    // Esc is "OK"; the frame's close button only hides the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window's start-up step, run once it is built.
    void FormCreate();
    void ConnectHandlers();

    // Categories.
    void Edit1Change();
    bool Edit1KeyPress(int key);  // true when the key is swallowed
    void Button1Click();
    void Button2Click();
    void ListBox1Click();

    // Participants.
    void Edit2Change();
    bool Edit2KeyPress(int key);
    void Button3Click();
    void Button4Click();
    void ListBox2Click();

    // The participant list file.
    void Button5Click();
    void Button6Click();
    std::optional<QString> ChooseListFile(platform::FileDialogRequest& dialog, bool saving);

    void Button7Click();

    // The thinking times in the order of their codes, and the end sounds.
    QList<QRadioButton*> ThinkingTimeButtons() const;
    QList<QRadioButton*> EndSoundButtons() const;

    // Sound previews.
    QPushButton* PreviewButton(int sound) const;
    void Preview(int sound);
    void SetPreviewButtonsEnabled(bool enabled);
    void PreNotify();

    void OKBtnClick();

    platform::Services services_;
    TBokstav* letters_ = nullptr;
    platform::SoundPlayer Pre;
    // The encoding of the list: that of the last file read, or UTF-8 once a
    // save needed it for a name; none before either.
    std::optional<core::ListEncoding> listEncoding_;
    // Where the keyboard focus goes back to when the preview ends.
    FocusDuringLock previewFocus_;
    platform::FileDialogRequest SaveDialog1;
    platform::FileDialogRequest OpenDialog1;
};
