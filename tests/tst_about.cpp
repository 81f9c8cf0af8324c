// The About box: its text and frame, the ways it is closed, the press in the
// text, and the links to the maker's page.
#include "tests/support/app_fixture.h"
#include "tests/support/app_suite.h"
#include "tests/support/patience.h"
#include "tests/support/test_main.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

namespace {
// The closing test has three ways to close the box: clicking "Stäng", the frame's close request,
// or a key sent to whichever control holds the focus.
enum class Closing { Stang, FrameButton, Key };
}  // namespace
// Registers Closing as a Qt metatype, so QTest::addColumn<Closing> and QFETCH can carry it through
// data rows.
Q_DECLARE_METATYPE(Closing)

class TestAbout : public AppSuite {
    Q_OBJECT
protected:
    // Shows the main window and waits until it is exposed, then waits until the About box is the
    // active window, so the tests below start with the box in front.
    void Prepare() override
    {
        app_->mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(app_->mainform, patience::Wait()));
        // Shown the program's way: by the blink timer's first tick.
        emit app_->mainform->BlinkTimerComponent().Tick();
        // The box itself: Qt counts a box active already while the window it
        // belongs to is.
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == app_->about; }, patience::Wait()));
    }

private slots:
    void textAndFrameAsDesigned()
    {
        TForm2& about = *app_->about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Om Ordiluna"));
        QCOMPARE(Memo()->toPlainText().split('\n'),
                 (QStringList{"Programkonstruktör: Alva Lindqvist", "",
                              "Ordiluna är ett simpelt program för att slumpa bokstäver ",
                              "med hjälp av datorn när klassen arbetar med ordiluna,",
                              "en lek som går ut på att finna ord i olika ordiluna som",
                              "alla börjar på samma bokstav.", "", "", "Ordiluna-projektet", "", "",
                              "Besök gärna vår webbsida för information om andra program."}));

        // Every line is centred: as much room on its left as on its right.
        const QTextBlock block = Memo()->document()->findBlockByNumber(5);
        Memo()->document()->documentLayout()->blockBoundingRect(block);  // lays the block out
        // Block 5 is the short last sentence of the description, so a centred line leaves clear
        // room on both sides of it.
        const QTextLine line = block.layout()->lineAt(0);
        // cursorToX(0) is where the first character starts, so this difference is the empty room
        // before the text; rightRoom is the line width minus text and leftRoom. For example, width
        // 300, text 200 and left 50 give right 50, which passes, while a left-aligned line has
        // left 0 and fails.
        const qreal leftRoom = line.cursorToX(0) - line.x();
        const qreal rightRoom = line.width() - line.naturalTextWidth() - leftRoom;
        QVERIFY2(leftRoom > 20 && qAbs(leftRoom - rightRoom) <= 1,
                 qPrintable(QStringLiteral("left %1, right %2").arg(leftRoom).arg(rightRoom)));

        // The logo's picture, stretched over its label.
        const auto* logo = AppFixture::Control<QLabel>(&about, "Image1");
        // The pixmap keeps its own 183×48 size; hasScaledContents stretches it over the label when
        // painted.
        QCOMPARE(logo->pixmap().size(), QSize(183, 48));
        QVERIFY(logo->hasScaledContents());

        // A fixed frame with a close button only.
        QCOMPARE(about.size(), QSize(361, 305));
        // Equal minimum and maximum sizes leave the user no way to resize the frame.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        const Qt::WindowFlags flags = about.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The main window stays usable while the box is open.
        QVERIFY(!about.isModal());

        // "Stäng" has the focus, and Tab does not take it into the text.
        QCOMPARE(QApplication::focusWidget(), Stang());
        QTest::keyClick(Stang(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Stang());
    }

    void closing_data()
    {
        QTest::addColumn<Closing>("how");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // Key is 0 in rows that send no key; closes says whether the box must be hidden
        // afterwards, which is false for Esc.
        QTest::newRow("Stäng clicked") << Closing::Stang << 0 << true;
        QTest::newRow("frame's close button") << Closing::FrameButton << 0 << true;
        QTest::newRow("Return") << Closing::Key << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << Closing::Key << int(Qt::Key_Enter) << true;
        QTest::newRow("Space") << Closing::Key << int(Qt::Key_Space) << true;
        QTest::newRow("Esc is not a way out") << Closing::Key << int(Qt::Key_Escape) << false;
    }
    void closing()
    {
        QFETCH(Closing, how);
        QFETCH(int, key);
        QFETCH(bool, closes);
        TForm2& about = *app_->about;
        switch (how) {
        case Closing::Stang: AppFixture::Click(Stang()); break;
        // Closing the QWindow sends the same close event as the frame's close button, without
        // needing the platform's decoration.
        case Closing::FrameButton: about.windowHandle()->close(); break;
        case Closing::Key:
            // The key goes where the keyboard focus is, right after the box appeared.
            QVERIFY(QApplication::focusWidget() != nullptr);
            // The int column is cast back to Qt::Key; the first test shows the focus is on "Stäng"
            // at this point.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            break;
        }
        // Closing the box must leave the main window shown.
        QCOMPARE(about.isVisible(), !closes);
        QVERIFY(app_->mainform->isVisible());
    }

    void pressInTheTextFocusesStang_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    void pressInTheTextFocusesStang()
    {
        QFETCH(Qt::MouseButton, button);
        // The focus is cleared first, so the check after the press proves that the press itself
        // moved it to "Stäng".
        Stang()->clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
        // The press goes to the viewport, which receives the memo's mouse events; both buttons
        // must give the same result.
        QTest::mousePress(Memo()->viewport(), button, {}, QPoint(160, 40));
        QCOMPARE(QApplication::focusWidget(), Stang());
        QTest::mouseRelease(Memo()->viewport(), button, {}, QPoint(160, 40));

        const QString text = Memo()->toPlainText();
        // Keys sent straight to the memo must leave its text as it was.
        QTest::keyClicks(Memo(), "abc");
        QCOMPARE(Memo()->toPlainText(), text);
        QVERIFY(app_->about->isVisible());
    }

    void linksOpenTheMakersPage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("logo") << "Image1";
        QTest::newRow("address") << "Label1";
    }
    void linksOpenTheMakersPage()
    {
        QFETCH(QString, control);
        // Controls are looked up by C-string object name, so the QString column is converted
        // through UTF-8.
        QWidget* link = AppFixture::Control<QWidget>(app_->about, control.toUtf8().constData());
        // The two clicks must record two openings in urls.opened, in order: each click opens the
        // page again.
        AppFixture::Click(link);
        AppFixture::Click(link);
        QCOMPARE(app_->urls.opened, (QList<QUrl>{MakerPage(), MakerPage()}));
        QVERIFY(MakerPage().isValid());
        QVERIFY(app_->about->isVisible());
        // Opening the page must not take activation away from the box.
        QCOMPARE(QApplication::activeWindow(), app_->about);

        // A press taken off the link before it is let go is no click.
        QTest::mousePress(link, Qt::LeftButton);
        // (-5, -5) lies outside the widget, so Qt treats the release as a cancelled press and the
        // list stays at two.
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(app_->urls.opened.size(), 2);
    }

    void addressIsShownCentredUnderTheLogo()
    {
        auto* address = AppFixture::Control<QLabel>(app_->about, "Label1");
        QWidget* panel = AppFixture::Control<QWidget>(app_->about, "Panel1");
        // The expected caption is computed from the same page, so the test follows any change of
        // address.
        QCOMPARE(address->text(), AddressCaption(MakerPage()));
        // The label must be sized to its text, or centring its geometry would not centre the
        // visible caption.
        QCOMPARE(address->size(), address->sizeHint());
        const int leftRoom = address->x();
        // geometry().right() is x + width - 1, hence the -1. For example, panel 361, x 100 and
        // width 161 give right 260, and 361 - 260 - 1 = 100, equal to the left room.
        const int rightRoom = panel->width() - address->geometry().right() - 1;
        QVERIFY2(qAbs(leftRoom - rightRoom) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(leftRoom).arg(rightRoom)));
    }

    void addressCaption_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("caption");
        // The rows show that scheme and trailing slash are dropped, path and port are kept, and an
        // IDNA host is shown in its Unicode form.
        QTest::newRow("host and slash") << "https://ordiluna.example.org/"
                                        << "ordiluna.example.org";
        QTest::newRow("no slash") << "http://ordiluna.example.org"
                                  << "ordiluna.example.org";
        QTest::newRow("path") << "https://example.org/skola/ordiluna/"
                              << "example.org/skola/ordiluna";
        QTest::newRow("port") << "https://example.org:8080/"
                              << "example.org:8080";
        QTest::newRow("non-ASCII host") << "https://xn--rdiluna-80a.example.org/"
                                        << "ördiluna.example.org";
    }
    void addressCaption()
    {
        QFETCH(QString, address);
        QFETCH(QString, caption);
        QCOMPARE(AddressCaption(QUrl(address)), caption);
    }

private:
    // Memo and Stang look up "Memo1" and "Button1" by name on every call, so they always act on
    // the box the fixture currently holds.
    QPlainTextEdit* Memo() const { return AppFixture::Control<QPlainTextEdit>(app_->about, "Memo1"); }
    QPushButton* Stang() const { return AppFixture::Control<QPushButton>(app_->about, "Button1"); }
};

ORDILUNA_TEST_MAIN(TestAbout)
#include "tst_about.moc"
