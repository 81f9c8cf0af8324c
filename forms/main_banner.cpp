// "Inställningar": the hand-off to the settings dialog and the category banner.
#include "forms/main.h"

#include "core/layout.h"
#include "forms/Settings.h"
#include "widgets/fonts.h"
#include "widgets/owned_window.h"

namespace {
const QString BannerSeparator = QStringLiteral("   |   ");
constexpr int BannerStartHeight = 50;
}  // namespace

void TMainform1::Button3Click()
{
    PlayEndSound.Close();
    widgets::BelongTo(*companions_.settings, *this);
    companions_.settings->exec();
    // How the dialog was closed does not matter: its controls are the settings.
    SetChosenTickInterval();
    LayOutBanner();
    Button4->setEnabled(HasParticipants());
}

void TMainform1::LayOutBanner()
{
    const TSettingForm& settings = *companions_.settings;
    Label3->setText(settings.Categories().join(BannerSeparator));
    // The largest cell height, from 50 down, at which the banner fits over the letter area.
    int cellHeight = BannerStartHeight;
    widgets::SetFontHeight(Label3, cellHeight);
    while (Label3->width() > Panel1->width() && cellHeight > 1)
        widgets::SetFontHeight(Label3, --cellHeight);
    Label3->move(Panel1->x() + core::CentredOffset(Panel1->width(), Label3->width()), Panel2->y());

    const bool bannerShown = settings.ShowBanner();
    const int letterAreaTop = Panel2->y() + (bannerShown ? cellHeight : 0);
    const int letterAreaBottom = Button2->y() + Button2->height();
    Panel1->setGeometry(Panel1->x(), letterAreaTop, Panel1->width(), letterAreaBottom - letterAreaTop);
    Label3->setVisible(bannerShown);
}
