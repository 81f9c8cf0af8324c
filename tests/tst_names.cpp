// Names as the name fields take them and as the list boxes and the
// scoreboard show them: one line each, however they were pasted and however
// long they are.
#include "tests/support/app_suite.h"
#include "tests/support/scoreboard_driver.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"

#include "core/scoreboard.h"

#include <QAccessible>
#include <QClipboard>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTextDocument>

using scoreboard::Slot;

namespace {

const QString Ellipsis = QStringLiteral("…");

QLineEdit* NameField(const AppFixture& app, const QByteArray& field)
{
    if (field == "scoreboard")
        return app.ScoreboardNameField();
    return app.Setting<QLineEdit>(field.constData());
}

void Paste(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keySequence(field, QKeySequence::Paste);
}

// What a screen reader hears for the row of the list.
QString SpokenItem(QListWidget* list, int row)
{
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(list);
    return box->child(row)->text(QAccessible::Name);
}

// The text a tooltip shows, whether it was given as plain text or as markup.
QString ShownTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

}  // namespace

class TestNames : public AppSuite {
    Q_OBJECT
private slots:
    // Every name field keeps only the first line of what is pasted into it,
    // where the cursor is; the rest of the field and every other character
    // stay as they are.
    void pastedTextKeepsItsFirstLine_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        for (const char* field : {"Edit1", "Edit2", "scoreboard"}) {
            QTest::addRow("%s, LF", field) << QByteArray(field) << QString() << 0 << "Carl\nDoris"
                                           << "Carl";
            QTest::addRow("%s, CR LF", field) << QByteArray(field) << QString() << 0 << "Carl\r\nDoris\r\n"
                                              << "Carl";
            QTest::addRow("%s, CR", field) << QByteArray(field) << QString() << 0 << "Carl\rDoris"
                                           << "Carl";
            QTest::addRow("%s, into a name", field) << QByteArray(field) << "Anna" << 2 << "X\nY\nZ"
                                                    << "AnXna";
            QTest::addRow("%s, a break first", field) << QByteArray(field) << "Ali" << 3 << "\nDoris"
                                                      << "Ali";
            QTest::addRow("%s, no break", field) << QByteArray(field) << "Ali" << 3 << " \tÅ <b>😀</b>"
                                                 << "Ali \tÅ <b>😀</b>";
        }
    }
    void pastedTextKeepsItsFirstLine()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        AppFixture& app = *app_;
        if (field == "scoreboard") {
            scoreboard::ShowMainWindow(app);
            scoreboard::AddParticipants(app, 1);
            QVERIFY(scoreboard::Open(app));
        } else {
            settings::Show(app);
        }
        QLineEdit* edit = NameField(app, field);
        settings::Type(edit, before);
        edit->setCursorPosition(cursor);
        Paste(edit, pasted);
        QCOMPARE(edit->text(), after);
    }

    // A name pasted with a line break is one pupil, also after a save and a load.
    void aPastedNameIsOnePupil()
    {
        AppFixture& app = *app_;
        settings::Show(app);
        auto* field = app.Setting<QLineEdit>("Edit2");
        Paste(field, "Carl\nDoris");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(settings::Participants(app), QStringList{"Carl"});

        QTemporaryDir folder;
        const QString path = folder.filePath("klass.olu");
        app.files.answer = path;
        AppFixture::Click(app.Setting("Button5"));
        AppFixture::Click(app.Setting("Button6"));
        QCOMPARE(settings::Participants(app), QStringList{"Carl"});
        QCOMPARE(app.prompts.messages, QStringList());
    }

    // However long an item, the list box shows it on one line of its width;
    // the item keeps the whole text, and so does what a screen reader says.
    void aLongItemShowsOneLineOfItsListBox_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("addButton");
        QTest::addColumn<int>("before");  // short items added first
        for (const int before : {1, 30}) {
            QTest::addRow("categories, %d before", before)
                << QByteArray("ListBox1") << QByteArray("Edit1") << QByteArray("Button1") << before;
            QTest::addRow("participants, %d before", before)
                << QByteArray("ListBox2") << QByteArray("Edit2") << QByteArray("Button3") << before;
        }
    }
    void aLongItemShowsOneLineOfItsListBox()
    {
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, addButton);
        QFETCH(int, before);
        AppFixture& app = *app_;
        settings::Show(app);
        auto* box = app.Setting<QListWidget>(list.constData());
        const QString longName = QString(20000, u'W') + QStringLiteral("slut");
        QStringList names;
        for (int i = 0; i < before; ++i)
            names.append(QStringLiteral("Ali %1").arg(i));
        names.append(longName);
        for (const QString& name : names) {
            Paste(NameField(app, field), name);
            AppFixture::Click(app.Setting(addButton.constData()));
        }
        QCoreApplication::processEvents();
        // Whether or not the box needs its vertical scroll bar, it never scrolls sideways.
        QCOMPARE(box->verticalScrollBar()->isVisible(), before > 1);
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(box->item(before)->text(), longName);
        QCOMPARE(SpokenItem(box, before), longName);
        QCOMPARE(SpokenItem(box, 0), QStringLiteral("Ali 0"));
    }

    // A name wider than its column is set smaller, then cut in the middle
    // short of the next column, with "…"; its tooltip and what a screen
    // reader says are the whole name.
    void aWideNameIsCutShortOfTheNextColumn_data()
    {
        QTest::addColumn<int>("participants");
        QTest::newRow("1 column") << 1;
        QTest::newRow("5 columns") << 7;
        QTest::newRow("10 columns") << 40;
    }
    void aWideNameIsCutShortOfTheNextColumn()
    {
        QFETCH(int, participants);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        const QString wide = QStringLiteral("Maximiliana Charlotte Andersson-Lindqvist ") + QString(1'000'000, u'M');
        app.settings->AppendParticipant(wide);
        if (participants > 1) {
            app.settings->AppendParticipant(QStringLiteral("Bo"));
            scoreboard::AddParticipants(app, participants - 2);
        }
        QVERIFY(scoreboard::Open(app));

        const core::GridShape grid = core::ScoreboardGrid(app.settings->ParticipantCount());
        const int limit = core::NameWidthLimit(app.mainform->width(), grid);
        QLabel* name = Slot(0).NameLabel;
        const QStringList ends = name->text().split(Ellipsis);
        QCOMPARE(ends.size(), 2);
        QVERIFY(wide.startsWith(ends[0]) && !ends[0].isEmpty());
        QVERIFY(wide.endsWith(ends[1]) && !ends[1].isEmpty());
        QCOMPARE(name->font().pointSize(), 10);
        QVERIFY(name->width() <= limit);
        QCOMPARE(name->accessibleName(), wide);
        QCOMPARE(ShownTip(name->toolTip()).left(40), wide.left(40));
        if (grid.columns > 1) {
            QVERIFY(name->geometry().right() < Slot(1).NameLabel->x());
            QCOMPARE(Slot(1).NameLabel->text(), QStringLiteral("Bo"));
            QCOMPARE(Slot(1).NameLabel->toolTip(), QStringLiteral("Bo"));
        }
    }

    // 40 pupils on a 1280 × 800 board, named as in a real class: every name
    // is readable from the back row and no two read the same. A name that
    // fits keeps its size; one that does not is set smaller first, and cut
    // only below seven tenths of the size.
    void namesTheBackRowCanTellApart_data()
    {
        QTest::addColumn<QSize>("board");
        QTest::newRow("1280 x 800") << QSize(1280, 800);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }
    void namesTheBackRowCanTellApart()
    {
        QFETCH(QSize, board);
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app, board);
        QStringList names = {"Anna-Karin Andersson",
                             "Anna-Karin Berglund",
                             "Anna-Karin Carlsson",
                             "Anna-Karin Dahl",
                             "Maximilian",
                             "Maximiliana",
                             "Sven-Erik Johansson",
                             "Sven-Erik Jonsson",
                             "Bo",
                             "Li"};
        for (int i = names.size(); i < 40; ++i)
            names.append(QStringLiteral("Elev %1").arg(i + 1));
        for (const QString& name : names)
            app.settings->AppendParticipant(name);
        QVERIFY(scoreboard::Open(app));

        QHash<QString, QString> shownBy;
        for (int participant = 0; participant < names.size(); ++participant) {
            const QLabel* label = Slot(participant).NameLabel;
            const QString shown = label->text();
            QVERIFY2(
                !shownBy.contains(shown),
                qPrintable(
                    QStringLiteral("%1 and %2 both read \"%3\"").arg(shownBy.value(shown), names[participant], shown)));
            shownBy.insert(shown, names[participant]);
            const int size = label->font().pointSize();
            QVERIFY(size >= 10 && size <= 14);
            // Cut only at the smallest size.
            QVERIFY2(shown == names[participant] || size == 10, qPrintable(shown + QString::number(size)));
            QCOMPARE(label->accessibleName(), names[participant]);
        }
        QCOMPARE(Slot(8).NameLabel->text(), QStringLiteral("Bo"));
        QCOMPARE(Slot(8).NameLabel->font().pointSize(), 14);
    }

    // A name that fits is shown whole, as typed: markup is no markup, in the
    // tooltip either.
    void aNameThatFitsIsShownWhole()
    {
        AppFixture& app = *app_;
        scoreboard::ShowMainWindow(app);
        const QString name = QStringLiteral("<b>Ali</b>");
        app.settings->AppendParticipant(name);
        QVERIFY(scoreboard::Open(app));
        QCOMPARE(Slot(0).NameLabel->text(), name);
        QCOMPARE(Slot(0).NameLabel->accessibleName(), name);
        QCOMPARE(ShownTip(Slot(0).NameLabel->toolTip()), name);
    }
};

ORDILUNA_TEST_MAIN(TestNames)
#include "tst_names.moc"
