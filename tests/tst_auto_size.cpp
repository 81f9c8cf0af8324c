// The windows' self-sizing labels: each fits its caption and font once the
// window is built, and fits again at once whenever either changes later; the
// main window's letter and warning fit and are centred once it is shown.
#include "tests/support/app_fixture.h"
#include "tests/support/patience.h"
#include "tests/support/test_main.h"

#include "core/layout.h"
#include "widgets/auto_size_label.h"
#include "widgets/fonts.h"

class TestAutoSize : public QObject {
    Q_OBJECT
private slots:
    void labelsFitOnceTheWindowsAreBuilt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::newRow("banner") << "main"
                                << "Label3";
        QTest::newRow("letter") << "main"
                                << "Label1";
        QTest::newRow("warning") << "main"
                                 << "Label2";
        QTest::newRow("banner copy") << "main"
                                     << "Label4";
        QTest::newRow("maker address") << "about"
                                       << "Label1";
        QTest::newRow("letter choice") << "letters"
                                       << "Label1";
    }
    void labelsFitOnceTheWindowsAreBuilt()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        AppFixture app;
        QWidget* const windows[] = {app.mainform, app.about, app.letters};
        QWidget* const owner = windows[QStringList{"main", "about", "letters"}.indexOf(window)];
        auto* control = AppFixture::Control<widgets::AutoSizeLabel>(owner, label.toUtf8().constData());
        QCOMPARE(control->size(), control->sizeHint());

        control->setText(control->text() + QStringLiteral("WWW"));
        QCOMPARE(control->size(), control->sizeHint());
        widgets::SetFontHeight(control, -50);
        QCOMPARE(control->size(), control->sizeHint());
    }

    // Showing resizes the main window before it is painted; the letter and the
    // warning fit the fonts for the size it shows at and are centred with
    // those sizes, as soon as it is shown and once the window system has
    // placed it.
    void letterAndWarningFitAndAreCentredOnceShown_data()
    {
        QTest::addColumn<int>("restoredHeight");
        QTest::newRow("maximised, as designed") << 0;
        QTest::newRow("restored, 900 high") << 900;
    }
    void letterAndWarningFitAndAreCentredOnceShown()
    {
        QFETCH(int, restoredHeight);
        AppFixture app;
        TMainform1& window = *app.mainform;
        if (restoredHeight > 0) {
            window.setWindowState(Qt::WindowNoState);
            window.resize(900, restoredHeight);
        }
        auto* letter = app.DrawnLetter();
        auto* warning = app.Warning();
        QWidget* panel = app.LetterArea();
        const auto checkFitAndCentred = [&] {
            const int outerHeight = window.frameGeometry().height();
            QCOMPARE(letter->font().pointSize(), core::LetterPointSize(outerHeight));
            QCOMPARE(warning->font().pointSize(), core::WarningPointSize(outerHeight));
            QCOMPARE(letter->size(), letter->sizeHint());
            QCOMPARE(warning->size(), warning->sizeHint());
            QCOMPARE(letter->x(), core::CentredOffset(panel->width(), letter->width()));
            QCOMPARE(warning->pos(), QPoint(core::CentredOffset(panel->width(), warning->width()),
                                            core::CentredOffset(panel->height(), warning->height())));
        };
        window.show();
        checkFitAndCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience::Wait()));
        checkFitAndCentred();
    }
};

ORDILUNA_TEST_MAIN(TestAutoSize)
#include "tst_auto_size.moc"
