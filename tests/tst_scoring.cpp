// Points on the scoreboard: "+" and "-" with their 300 ms lock, clicks
// handled inside another click's wait, leader marking, and a close of the
// window while a click still waits.
#include "tests/support/app_suite.h"
#include "tests/support/scoreboard_driver.h"
#include "tests/support/test_main.h"

#include "widgets/colours.h"

#include <QCheckBox>
#include <QPushButton>

using scoreboard::Slot;

class TestScoring : public AppSuite {
    Q_OBJECT
protected:
    void Prepare() override
    {
        scoreboard::ShowMainWindow(*app_);
        scoreboard::AddParticipants(*app_, 3);
        QVERIFY(scoreboard::Open(*app_));
    }

private slots:
    void plusIsLockedDuringItsWait()
    {
        AppFixture& app = *app_;
        bool plusEnabledInWait = true;
        QString scoreInWait;
        bool minusEnabledInWait = false;
        app.pacer.duringWait = [&] {
            plusEnabledInWait = Slot(0).PlusButton->isEnabled();
            scoreInWait = Slot(0).ScoreLabel->text();
            minusEnabledInWait = Slot(0).MinusButton->isEnabled();
        };
        scoreboard::ClickPlus(0);
        QCOMPARE(app.pacer.waits, QList<int>{300});
        QVERIFY(!plusEnabledInWait);
        QCOMPARE(scoreInWait, QStringLiteral("1"));
        QVERIFY(minusEnabledInWait);
        QVERIFY(Slot(0).PlusButton->isEnabled());
    }

    // A second click inside the first one's wait: on the same "+" it is lost,
    // on another "+" it runs its whole sequence before the first wait goes on.
    void secondClickInsideTheWait_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<QStringList>("scores");
        QTest::addColumn<QList<int>>("waits");
        QTest::newRow("same plus") << 0 << QStringList{"1", "0", "0"} << QList<int>{300};
        QTest::newRow("other plus") << 1 << QStringList{"1", "1", "0"} << QList<int>{300, 300};
    }
    void secondClickInsideTheWait()
    {
        QFETCH(int, second);
        QFETCH(QStringList, scores);
        QFETCH(QList<int>, waits);
        AppFixture& app = *app_;
        bool clicked = false;
        bool firstLockedAfterSecond = false;
        app.pacer.duringWait = [&] {
            if (clicked)
                return;
            clicked = true;
            scoreboard::ClickPlus(second);
            firstLockedAfterSecond = !Slot(0).PlusButton->isEnabled();
        };
        scoreboard::ClickPlus(0);
        QCOMPARE(scoreboard::Scores(3), scores);
        QCOMPARE(app.pacer.waits, waits);
        QVERIFY(firstLockedAfterSecond);
        QVERIFY(Slot(0).PlusButton->isEnabled());
        QVERIFY(Slot(1).PlusButton->isEnabled());
    }

    void minusTakesAPointAndStopsAtZero_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("score");
        QTest::addColumn<bool>("minusEnabled");
        QTest::newRow("from 1") << 1 << "0" << false;
        QTest::newRow("from 3") << 3 << "2" << true;
    }
    void minusTakesAPointAndStopsAtZero()
    {
        QFETCH(int, points);
        QFETCH(QString, score);
        QFETCH(bool, minusEnabled);
        AppFixture& app = *app_;
        scoreboard::ClickPlus(0, points);
        scoreboard::ClickPlus(1);
        app.pacer.waits.clear();
        scoreboard::ClickMinus(0);
        QCOMPARE(Slot(0).ScoreLabel->text(), score);
        QCOMPARE(Slot(0).MinusButton->isEnabled(), minusEnabled);
        QCOMPARE(app.pacer.waits, QList<int>{300});
        // The other slots' "-" keep their states.
        QVERIFY(Slot(1).MinusButton->isEnabled());
        QVERIFY(!Slot(2).MinusButton->isEnabled());
        // At 0 the "-" cannot be clicked, so no score goes below 0.
        scoreboard::ClickMinus(0, points);
        QCOMPARE(Slot(0).ScoreLabel->text(), QStringLiteral("0"));
        QVERIFY(!Slot(0).MinusButton->isEnabled());
    }

    // Each click is "+n" or "-n" for participant n; colours are R (red) or B (blue).
    void leadersAreRed_data()
    {
        QTest::addColumn<bool>("markLeader");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("colours");
        QTest::newRow("ties") << true << QStringList{"+0", "+0", "+0", "+1", "+1", "+1", "+1",
                                                     "+1", "+2", "+2", "+2", "+2", "+2"}
                              << "BRR";
        QTest::newRow("one point") << true << QStringList{"+1"} << "BRB";
        QTest::newRow("back to nothing") << true << QStringList{"+1", "-1"} << "RRR";
        QTest::newRow("marking off") << false << QStringList{"+1", "+1"} << "BBB";
    }
    void leadersAreRed()
    {
        QFETCH(bool, markLeader);
        QFETCH(QStringList, clicks);
        QFETCH(QString, colours);
        AppFixture& app = *app_;
        app.Setting<QCheckBox>("CheckBox2")->setChecked(markLeader);
        for (const QString& click : clicks) {
            const int participant = click.mid(1).toInt();
            if (click.startsWith(u'+'))
                scoreboard::ClickPlus(participant);
            else
                scoreboard::ClickMinus(participant);
        }
        QCOMPARE(scoreboard::Colours(3), colours);
        // Names never change colour.
        for (int participant = 0; participant < 3; ++participant)
            QCOMPARE(widgets::TextColour(Slot(participant).NameLabel), widgets::colour::Black);
    }

    void switchingMarkingRecoloursOnlyAtTheNextClick()
    {
        AppFixture& app = *app_;
        scoreboard::ClickPlus(2);
        QCOMPARE(scoreboard::Colours(3), QStringLiteral("BBR"));
        app.Setting<QCheckBox>("CheckBox2")->setChecked(false);
        QCOMPARE(scoreboard::Colours(3), QStringLiteral("BBR"));
        scoreboard::ClickPlus(0);
        QCOMPARE(scoreboard::Colours(3), QStringLiteral("BBB"));
    }

    // The list got shorter in the settings: the last slot still shows, but
    // its participant is gone and its clicks change no score.
    void slotBeyondTheListScoresNothing()
    {
        AppFixture& app = *app_;
        scoreboard::ClickPlus(1);
        app.VisitSettings([&] { delete app.Setting<QListWidget>("ListBox2")->item(2); });
        AppFixture::Click(app.Poang());
        QVERIFY(Slot(2).PlusButton->isVisible());
        scoreboard::ClickPlus(2);
        QCOMPARE(scoreboard::Scores(3), (QStringList{"0", "1", "0"}));
        QVERIFY(!Slot(2).MinusButton->isEnabled());
    }

    // Closing the window frees the slots while the click still has its last
    // step to do; that step must leave them alone.
    void closingDuringAClickWaitIsClean_data()
    {
        QTest::addColumn<bool>("plus");
        QTest::newRow("plus") << true;
        QTest::newRow("minus") << false;
    }
    void closingDuringAClickWaitIsClean()
    {
        QFETCH(bool, plus);
        AppFixture& app = *app_;
        scoreboard::ClickPlus(0);
        app.pacer.waits.clear();
        app.pacer.duringWait = [&] { app.mainform->close(); };
        if (plus)
            scoreboard::ClickPlus(0);
        else
            scoreboard::ClickMinus(0);
        QCOMPARE(app.pacer.waits, QList<int>{300});
        QVERIFY(!app.mainform->isVisible());
        for (const TParticipantSlot& slot : ParticipantSlots) {
            QVERIFY(slot.NameLabel.isNull());
            QVERIFY(slot.ScoreLabel.isNull());
            QVERIFY(slot.PlusButton.isNull());
            QVERIFY(slot.MinusButton.isNull());
        }
    }
};

ORDILUNA_TEST_MAIN(TestScoring)
#include "tst_scoring.moc"
