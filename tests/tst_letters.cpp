// The letter selection dialog: its presets, "Stäng" with its refill and its
// minimum of five letters, and the ways the dialog closes.
#include "tests/support/app_fixture.h"
#include "tests/support/app_suite.h"
#include "tests/support/patience.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace {
// The 28 letters of the pool, in the order Ticked reports them; W is not among them, which is why
// RefillPool returns 28 when every box is ticked.
const QString AllLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXYZÅÄÖ");
// The 21 letters that start ticked and in the pool: A to V without Q.
const QString DesignedLetters = QStringLiteral("ABCDEFGHIJKLMNOPRSTUV");
// The one message a refused close leaves in app.prompts.messages; rows compare the whole list
// against it.
const QString TooFewMessage = QStringLiteral("Du måste välja mins 5 bokstäver!");

QCheckBox* LetterBox(const AppFixture& app, QChar letter)
{
    // The letter goes to Letter as UTF-8 bytes, so Å, Ä and Ö arrive as two-byte names.
    return app.Letter<QCheckBox>(QString(letter).toUtf8().constData());
}

// The ticked letters in pool order.
QString Ticked(const AppFixture& app)
{
    QString ticked;
    // Walking AllLetters rather than the boxes gives a fixed order, so the result compares
    // directly with the constants above.
    for (QChar letter : AllLetters) {
        if (LetterBox(app, letter)->isChecked())
            ticked.append(letter);
    }
    return ticked;
}

void TickOnly(AppFixture& app, const QString& letters)
{
    for (QChar letter : AllLetters) {
        QCheckBox* box = LetterBox(app, letter);
        // Only boxes whose state differs are clicked, so each ends ticked exactly when letters
        // holds it; letters outside AllLetters are ignored.
        if (box->isChecked() != letters.contains(letter))
            settings::ClickMark(box);
    }
}
}  // namespace

class TestLetters : public AppSuite {
    Q_OBJECT
protected:
    void Prepare() override
    {
        app_->letters->show();
        // Every test starts with the dialog on screen; the check fails the test if the dialog is
        // not exposed within patience::Wait().
        QVERIFY(QTest::qWaitForWindowExposed(app_->letters, patience::Wait()));
    }

private slots:
    void startsWithTheDesignedLetters()
    {
        QCOMPARE(Ticked(*app_), DesignedLetters);
        // The pool starts equal to the ticked set.
        QCOMPARE(AppFixture::PoolLetters(), DesignedLetters);
    }

    void presetsTickTheirLettersAndLeaveThePool_data()
    {
        QTest::addColumn<QByteArray>("preset");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("Markera alla") << QByteArray("Button1") << AllLetters;
        QTest::newRow("Avmarkera alla") << QByteArray("Button2") << QString();
        QTest::newRow("Engelska bokstäver") << QByteArray("Button3") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXYZ");
        QTest::newRow("Snällt urval") << QByteArray("Button4") << DesignedLetters;
    }
    void presetsTickTheirLettersAndLeaveThePool()
    {
        QFETCH(QByteArray, preset);
        QFETCH(QString, ticked);
        AppFixture& app = *app_;
        // Start from a choice that no preset gives.
        TickOnly(app, QStringLiteral("QXÖ"));
        // An emptied entry stands for a drawn letter, so the later comparison would catch a preset
        // that refills the pool.
        LetterPool.EmptyPoolEntry(1);
        const QString pool = AppFixture::PoolLetters();
        AppFixture::Click(app.Letter(preset.constData()));
        QCOMPARE(Ticked(app), ticked);
        // A preset changes only the boxes: the pool, emptied entry and all, is what it was.
        QCOMPARE(AppFixture::PoolLetters(), pool);
        QVERIFY(app.letters->isVisible());
    }

    void closeRefillsAndNeedsFiveLetters_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<bool>("closes");
        // Rows five and four bracket the minimum: five letters close the dialog, four are refused.
        QTest::newRow("designed") << DesignedLetters << true;
        QTest::newRow("all") << AllLetters << true;
        QTest::newRow("five") << QStringLiteral("AEÅÄÖ") << true;
        QTest::newRow("four") << QStringLiteral("AEÅÄ") << false;
        QTest::newRow("none") << QString() << false;
    }
    void closeRefillsAndNeedsFiveLetters()
    {
        QFETCH(QString, ticked);
        QFETCH(bool, closes);
        AppFixture& app = *app_;
        TickOnly(app, ticked);
        // A drawn letter comes back when its box is ticked.
        LetterPool.EmptyPoolEntry(1);
        AppFixture::Click(app.Letter("Button5"));
        // The refill happens on every click, refused or not: after "four" or "none" the pool still
        // holds exactly the ticked letters.
        QCOMPARE(AppFixture::PoolLetters(), ticked);
        QCOMPARE(app.letters->isVisible(), !closes);
        QCOMPARE(app.prompts.messages, closes ? QStringList() : QStringList{TooFewMessage});
    }

    void refusedCloseThenFrameCloseLeavesThePoolEmpty()
    {
        AppFixture& app = *app_;
        // Button2 unticks every box, so the close below is refused and its refill leaves the pool
        // empty.
        AppFixture::Click(app.Letter("Button2"));
        AppFixture::Click(app.Letter("Button5"));
        QCOMPARE(app.prompts.messages, QStringList{TooFewMessage});
        QVERIFY(app.letters->isVisible());
        // A close by the window frame is not held to the minimum.
        app.letters->close();
        QVERIFY(!app.letters->isVisible());
        QCOMPARE(AppFixture::PoolLetters(), QString());
    }

    void frameCloseKeepsThePoolUntilTheNextRefill()
    {
        AppFixture& app = *app_;
        AppFixture::Click(app.Letter("Button1"));
        app.letters->close();
        QVERIFY(!app.letters->isVisible());
        // A frame close does not refill: every box is ticked, yet the pool still has the designed
        // 21.
        QCOMPARE(AppFixture::PoolLetters(), DesignedLetters);
        QVERIFY(app.prompts.messages.isEmpty());
        // With every box ticked the refill puts all 28 letters in the pool.
        QCOMPARE(app.letters->RefillPool(), 28);
        QCOMPARE(AppFixture::PoolLetters(), AllLetters);
    }

    void escDoesNothingAndEnterPressesOnlyAFocusedButton()
    {
        AppFixture& app = *app_;
        QCheckBox* a = LetterBox(app, u'A');
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Escape);
        QVERIFY(app.letters->isVisible());
        // Return on a box neither toggles it nor presses any button: the dialog stays and the
        // ticks are unchanged.
        QTest::keyClick(a, Qt::Key_Return);
        QVERIFY(app.letters->isVisible());
        QCOMPARE(Ticked(app), DesignedLetters);

        QWidget* all = app.Letter("Button1");
        all->setFocus();
        // On a focused push button Return presses it: Button1 ticks all and leaves the dialog
        // open.
        QTest::keyClick(all, Qt::Key_Return);
        QCOMPARE(Ticked(app), AllLetters);
        QVERIFY(app.letters->isVisible());
    }

    void bokstavsurvalShowsTheDialogModally()
    {
        AppFixture& app = *app_;
        app.letters->hide();
        settings::Show(app);
        bool shownModally = false;
        // The zero timer runs inside the event loop of the modal show, while Button7's click is
        // still under way; a show that did not block would let the click return first and leave
        // the flag false.
        QTimer::singleShot(0, app.letters, [&] {
            shownModally = app.letters->isVisible() && QApplication::activeModalWidget() == app.letters;
            // The designed 21 letters are still ticked, so this close passes the minimum and ends
            // the modal loop.
            AppFixture::Click(app.Letter("Button5"));
        });
        AppFixture::Click(app.Setting("Button7"));
        QVERIFY(shownModally);
        QVERIFY(!app.letters->isVisible());
        QVERIFY(app.settings->isVisible());
    }
};

ORDILUNA_TEST_MAIN(TestLetters)
#include "tst_letters.moc"
