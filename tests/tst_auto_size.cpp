// The windows' self-sizing labels: each fits its caption and font once the
// window is built, and fits again at once whenever either changes later.
#include "tests/support/app_fixture.h"

#include "platform/auto_size_label.h"
#include "platform/fonts.h"

class TestAutoSize : public QObject {
    Q_OBJECT
private slots:
    void labelsFitOnceTheWindowsAreBuilt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::newRow("banner") << "main" << "Label3";
        QTest::newRow("letter") << "main" << "Label1";
        QTest::newRow("warning") << "main" << "Label2";
        QTest::newRow("banner copy") << "main" << "Label4";
        QTest::newRow("maker address") << "about" << "Label1";
        QTest::newRow("letter choice") << "letters" << "Label1";
    }
    void labelsFitOnceTheWindowsAreBuilt()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        AppFixture app;
        QWidget* const windows[] = {app.mainform.get(), app.about.get(), app.letters.get()};
        QWidget* const owner = windows[QStringList{"main", "about", "letters"}.indexOf(window)];
        auto* control = AppFixture::Control<platform::AutoSizeLabel>(owner, label.toUtf8().constData());
        QCOMPARE(control->size(), control->sizeHint());

        control->setText(control->text() + QStringLiteral("WWW"));
        QCOMPARE(control->size(), control->sizeHint());
        platform::SetFontHeight(control, -50);
        QCOMPARE(control->size(), control->sizeHint());
    }
};

QTEST_MAIN(TestAutoSize)
#include "tst_auto_size.moc"
