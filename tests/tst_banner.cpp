// "Inställningar" on the main window: the category banner above the letter,
// the letter area under it, "Poäng", and the end sound that stops.
#include "tests/support/app_fixture.h"
#include "tests/support/app_suite.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"

#include "widgets/fonts.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace {
// Panel2's top, where the banner goes, and the bottom of "Avsluta" in the designed layout.
constexpr int TimeColumnTop = 8;
constexpr int QuitBottom = 447;

// Opens the settings from the main window, adds the categories, sets the
// banner's tick and closes the dialog.
void PrepareBanner(AppFixture& app, const QStringList& categories, bool shown)
{
    // Adding categories and setting the tick both go through the dialog, so the main window only
    // lays out the banner afterwards. The tick is clicked only when its state differs, because a
    // click toggles it; clicking every time would turn off a banner that was already on.
    app.VisitSettings([&] {
        for (const QString& category : categories)
            settings::AddCategory(app, category);
        auto* tick = app.Setting<QCheckBox>("CheckBox1");
        if (tick->isChecked() != shown)
            settings::ClickMark(tick);
    });
}
}  // namespace

class TestBanner : public AppSuite {
    Q_OBJECT
private slots:
    void bannerAndLetterArea_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("panelTop");
        // With the banner shown, the letter area starts at 58, which is TimeColumnTop 8 plus the
        // banner's 50-pixel height. This holds even with no categories and empty banner text. With
        // the banner off, the area starts at the column top, 8.
        QTest::newRow("no categories") << QStringList() << true << QString() << 58;
        QTest::newRow("one") << QStringList{"Djur"} << true << "Djur" << 58;
        QTest::newRow("three") << QStringList{"Djur", "Växter", "Städer"} << true << "Djur   |   Växter   |   Städer"
                               << 58;
        QTest::newRow("banner off") << QStringList{"Djur", "Växter"} << false << "Djur   |   Växter" << 8;
    }
    void bannerAndLetterArea()
    {
        QFETCH(QStringList, categories);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(int, panelTop);
        AppFixture& app = *app_;
        QWidget* panel = app.LetterArea();
        QCOMPARE(panel->geometry(), QRect(8, 4, 537, 440));

        PrepareBanner(app, categories, shown);
        auto* banner = app.Banner();
        QCOMPARE(banner->text(), text);
        QCOMPARE(widgets::FontHeight(banner), 50);
        QCOMPARE(banner->y(), TimeColumnTop);
        // The banner is centred over the letter area using integer halves. For example, a banner
        // 200 wide gives 8 + 268 - 100 = 176.
        QCOMPARE(banner->x(), 8 + 537 / 2 - banner->width() / 2);
        QCOMPARE(banner->isVisibleTo(app.mainform), shown);
        QCOMPARE(panel->geometry(), QRect(8, panelTop, 537, QuitBottom - panelTop));
    }

    void aWideBannerShrinksUntilItFits_data()
    {
        QTest::addColumn<int>("categories");
        QTest::addColumn<bool>("fitsAtAll");
        // Four names of 18 characters joined by separators are too wide at height 50 but fit at
        // some smaller height. A hundred and fifty names overflow even at height 1.
        QTest::newRow("a little too wide") << 4 << true;
        QTest::newRow("too wide even at one pixel") << 150 << false;
    }
    void aWideBannerShrinksUntilItFits()
    {
        QFETCH(int, categories);
        QFETCH(bool, fitsAtAll);
        AppFixture& app = *app_;
        QStringList names;
        for (int i = 1; i <= categories; ++i)
            names.append(QStringLiteral("Kategori nummer %1").arg(i));
        // The categories go in with the dialog shown directly. PrepareBanner is then called with
        // no categories, so that only the tick is set and the dialog is closed.
        app.settings->show();
        for (const QString& name : names)
            settings::AddCategory(app, name);
        app.settings->hide();

        PrepareBanner(app, {}, true);
        auto* banner = app.Banner();
        QWidget* panel = app.LetterArea();
        QCOMPARE(banner->text(), names.join("   |   "));
        const int height = widgets::FontHeight(banner);
        // The letter area's top moves up with the shrunk font height, while its bottom stays at
        // QuitBottom.
        QCOMPARE(panel->y(), TimeColumnTop + height);
        QCOMPARE(panel->y() + panel->height(), QuitBottom);
        if (!fitsAtAll) {
            // The search stops at the smallest height rather than going on.
            QCOMPARE(height, 1);
            QVERIFY(banner->width() > panel->width());
            return;
        }
        QVERIFY2(height > 1 && height < 50, qPrintable(QString::number(height)));
        // The largest height that fits: one pixel more would not.
        QVERIFY(banner->width() <= panel->width());
        // Raising the height by one pixel checks that the height found is the largest that fits,
        // not just any height that fits.
        widgets::SetFontHeight(banner, height + 1);
        QVERIFY(banner->width() > panel->width());
    }

    void poangFollowsTheParticipantList()
    {
        AppFixture& app = *app_;
        QWidget* score = app.Poang();
        QVERIFY(!score->isEnabled());
        app.VisitSettings([&] { settings::AddParticipant(app, "Ali"); });
        QVERIFY(score->isEnabled());
        // Removing the only participant empties the list, and "Poäng" is disabled again.
        app.VisitSettings([&] {
            settings::ClickRow(app.Setting<QListWidget>("ListBox2"), 0);
            AppFixture::Click(app.Setting("Button4"));
        });
        QVERIFY(!score->isEnabled());
    }

    void anEndSoundStillPlayingStops()
    {
        AppFixture& app = *app_;
        platform::SoundPlayer& endSound = app.mainform->PlayEndSoundComponent();
        endSound.Play();
        QVERIFY(endSound.IsPlaying());
        bool playingWhileShown = true;
        // The playing state is read inside the callback, while the settings dialog is open. This
        // shows that the sound was already stopped when the dialog came up, not when it closed.
        app.VisitSettings([&] { playingWhileShown = endSound.IsPlaying(); });
        QVERIFY(!playingWhileShown);
        QVERIFY(!endSound.IsOpen());
    }
};

ORDILUNA_TEST_MAIN(TestBanner)
#include "tst_banner.moc"
