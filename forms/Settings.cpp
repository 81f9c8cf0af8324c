#include "forms/Settings.h"

#include "forms/Letters.h"
#include "platform/failure.h"
#include "platform/fonts.h"
#include "platform/prompts.h"

int TimeChoice = 0;
bool CategoriesEmpty = false;

TSettingForm::TSettingForm(const platform::Services& services, QWidget* parent)
    : QDialog(parent), services_(services), Pre(services.soundFolder, this)
{
    setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    platform::ApplyDesignedFontHeights(this);
    auto& prompts = *services_.prompts;
    connect(OKBtn, &QPushButton::clicked, this, platform::Guarded(prompts, [this] { OKBtnClick(); }));
    FormCreate();
}

void TSettingForm::FormCreate()
{
    CategoriesEmpty = true;
}

void TSettingForm::OKBtnClick()
{
    const QRadioButton* byCode[] = {RadioButton8, RadioButton1, RadioButton2, RadioButton3,
                                    RadioButton4, RadioButton5, RadioButton6, RadioButton7};
    for (int code = 1; code <= 8; ++code) {
        if (byCode[code - 1]->isChecked()) {
            TimeChoice = code;
            break;
        }
    }
    Pre.Close();
    accept();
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
    const QRadioButton* choices[] = {RadioButton9, RadioButton10, RadioButton11, RadioButton12};
    for (int i = 0; i < 4; ++i) {
        if (choices[i]->isChecked())
            return QStringLiteral("SLUT%1.wav").arg(i);
    }
    return std::nullopt;
}
