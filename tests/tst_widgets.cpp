// The toolkit's extensions the designs rely on: self-sizing labels and their
// sizing once a window is built, font heights and designed fonts.
#include "tests/support/patience.h"
#include "tests/support/test_main.h"
#include "widgets/auto_size_label.h"
#include "widgets/fonts.h"

#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void labelSizesItselfWhileHidden()
    {
        QWidget parent;
        auto* label = new widgets::AutoSizeLabel(&parent);
        label->setText(QStringLiteral("A"));
        const QSize small = label->size();
        label->setText(QStringLiteral("ABCDEFGH"));
        QVERIFY(label->width() > small.width());
        widgets::SetFontHeight(label, -40);
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->height() > small.height());
        QVERIFY(!label->isVisible());
    }

    // While a window is built its labels keep their size; each one that changed
    // is sized once at the end, and from then on at once again.
    void labelsAreSizedOnceTheWindowIsBuilt()
    {
        QWidget window;
        auto* frame = new QFrame(&window);
        auto* changed = new widgets::AutoSizeLabel(frame);
        auto* untouched = new widgets::AutoSizeLabel(&window);
        changed->setGeometry(5, 6, 7, 8);
        untouched->setGeometry(10, 20, 30, 40);
        {
            const widgets::DeferredLabelSizing building(&window);
            changed->setText(QStringLiteral("ABCDEFGH"));
            widgets::SetFontHeight(changed, -40);
            QCOMPARE(changed->geometry(), QRect(5, 6, 7, 8));
        }
        QCOMPARE(changed->pos(), QPoint(5, 6));
        QCOMPARE(changed->size(), changed->sizeHint());
        QCOMPARE(untouched->geometry(), QRect(10, 20, 30, 40));

        changed->setText(QStringLiteral("A"));
        QCOMPARE(changed->size(), changed->sizeHint());
    }

    void nestedBuildsSizeLabelsAtTheOutermostEnd()
    {
        QWidget window;
        auto* frame = new QFrame(&window);
        auto* label = new widgets::AutoSizeLabel(frame);
        label->resize(3, 3);
        {
            const widgets::DeferredLabelSizing outer(&window);
            {
                const widgets::DeferredLabelSizing inner(frame);
                const widgets::DeferredLabelSizing again(&window);
                label->setText(QStringLiteral("ABCDEFGH"));
            }
            QCOMPARE(label->size(), QSize(3, 3));
        }
        QCOMPARE(label->size(), label->sizeHint());
    }

    // A design sets a control's face, then its "fontHeight": the control has its
    // designed font from that moment, in the installed face standing in for a
    // Windows face, and controls built after it inherit it.
    void designedFontsApplyAsTheDesignSetsThem_data()
    {
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QString>("installed");
        QTest::newRow("Windows face") << "MS Sans Serif"
                                      << "Liberation Sans";
        QTest::newRow("installed face") << "Liberation Serif"
                                        << "Liberation Serif";
    }
    void designedFontsApplyAsTheDesignSetsThem()
    {
        QFETCH(QString, designed);
        QFETCH(QString, installed);
        widgets::InstallFontSubstitutions();
        QWidget window;
        QLabel* child = nullptr;
        {
            const widgets::DesignedFontWatch watch(&window);
            window.setFont(QFont(designed));
            window.setProperty("fontHeight", -11);
            QCOMPARE(window.font().family(), installed);
            QCOMPARE(window.font().pixelSize(), 11);
            child = new QLabel(&window);
            QFont bold = child->font();
            bold.setBold(true);
            child->setFont(bold);
            child->setProperty("fontHeight", -35);
            QCOMPARE(child->font().pixelSize(), 35);
            QVERIFY(child->font().bold());
            QCOMPARE(child->font().family(), installed);
        }
        QCOMPARE(widgets::FontHeight(child), -35);
        // Once built, setting the property is no longer a design step.
        window.setProperty("fontHeight", -20);
        QCOMPARE(window.font().pixelSize(), 11);
    }

    // A cell height needs the face's metrics; a window not shown yet has it
    // applied just before its first show, a shown window at once.
    void designedCellHeightsWaitForTheFirstShow()
    {
        widgets::InstallFontSubstitutions();
        QWidget window;
        auto* button = new QPushButton(&window);
        const int defaultPixels = QFontInfo(button->font()).pixelSize();
        {
            const widgets::DesignedFontWatch watch(&window);
            button->setFont(QFont(QStringLiteral("MS Sans Serif")));
            button->setProperty("fontHeight", 30);
        }
        QCOMPARE(widgets::FontHeight(button), 30);
        // Polished, as every widget is once the event loop runs, but not shown.
        window.ensurePolished();
        QCOMPARE(QFontInfo(button->font()).pixelSize(), defaultPixels);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience::Wait()));
        const QFontMetrics cell(button->font());
        QVERIFY2(cell.height() <= 31 && cell.height() >= 28, qPrintable(QString::number(cell.height())));
        QCOMPARE(button->font().family(), QStringLiteral("Liberation Sans"));

        {
            const widgets::DesignedFontWatch watch(&window);
            auto* late = new QPushButton(&window);
            late->setFont(QFont(QStringLiteral("MS Sans Serif")));
            late->setProperty("fontHeight", 30);
            QCOMPARE(late->font().pixelSize(), button->font().pixelSize());
        }
    }

    void fontHeights_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("cell 50") << 50;
        QTest::newRow("cell 13") << 13;
        QTest::newRow("cell 1") << 1;
        QTest::newRow("character 11") << -11;
    }
    void fontHeights()
    {
        QFETCH(int, height);
        QWidget widget;
        widget.setFont(QFont(QStringLiteral("Arial")));
        widgets::SetFontHeight(&widget, height);
        QCOMPARE(widgets::FontHeight(&widget), height);
        if (height < 0) {
            QCOMPARE(widget.font().pixelSize(), -height);
        } else {
            const int cell = QFontMetrics(widget.font()).height();
            QVERIFY2(cell <= height + 1 && (height == 1 || cell >= height - 2),
                     qPrintable(QStringLiteral("cell %1 for %2").arg(cell).arg(height)));
        }
    }

    void fontHeightOfAPointSizeIsNegativePixels_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("height");
        QTest::newRow("14 pt") << 14 << -19;
        QTest::newRow("24 pt") << 24 << -32;
    }
    void fontHeightOfAPointSizeIsNegativePixels()
    {
        QFETCH(int, points);
        QFETCH(int, height);
        QWidget widget;
        QCOMPARE(widget.logicalDpiY(), 96);
        widgets::SetFontHeight(&widget, 20);
        widgets::SetFontPointSize(&widget, points);
        QCOMPARE(widgets::FontHeight(&widget), height);
    }
};

ORDILUNA_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
