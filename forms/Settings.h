#pragma once

#include "ui_Settings.h"

#include "platform/services.h"
#include "platform/sound_player.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class TBokstav;

// The chosen thinking time as a code 1 to 8, copied out by "OK"; 0 until then.
extern int TimeChoice;
// Whether the categories list is empty, so that the next addition ticks the banner.
extern bool CategoriesEmpty;

// The settings dialog. Its controls are the settings: the other windows read
// them through the accessors below at the moment they need them.
class TSettingForm : public QDialog, private Ui::TSettingForm {
    Q_OBJECT
public:
    explicit TSettingForm(const platform::Services& services, QWidget* parent = nullptr);

    void SetLetterDialog(TBokstav* letters) { letters_ = letters; }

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

private:
    void FormCreate();
    void OKBtnClick();

    platform::Services services_;
    TBokstav* letters_ = nullptr;
    platform::SoundPlayer Pre;
};
