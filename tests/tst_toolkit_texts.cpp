// Qt's own texts in the windows the program shows are Swedish whatever the
// locale (the suite runs in C.UTF-8): the file dialogs as the program sets
// them up, the question a file dialog asks, and the menus of the text fields.
#include "tests/support/app_fixture.h"
#include "tests/support/patience.h"
#include "tests/support/settings_driver.h"
#include "tests/support/test_main.h"

#include "platform/qt_file_chooser.h"
#include "widgets/toolkit_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

namespace {

// English words Qt shows in these windows when its texts are left untranslated.
// Sizes and dates in the file list follow the user's own locale settings, as
// in every other program on the desktop, and are not judged here.
const QStringList englishWords = {"Look in",     "File name",     "Files of type",
                                  "Save",        "Cancel",        "Open",
                                  "Computer",    "Date Modified", "Name",
                                  "Size",        "Type",          "Folder",
                                  "Back",        "Forward",       "Parent Directory",
                                  "New Folder",  "List View",     "Detail View",
                                  "Show",        "Rename",        "hidden files",
                                  "Sidebar",     "places",        "document",
                                  "Undo",        "Redo",          "Cut",
                                  "Copy",        "Paste",         "Delete",
                                  "Select All",  "Yes",           "No",
                                  "Are you sure"};

// The words of the table that the texts hold, each with the text it was found
// in; empty when there are none.
QString EnglishIn(const QStringList& texts)
{
    QStringList found;
    for (const QString& text : texts) {
        // A caption's mnemonic marker and a menu entry's shortcut are not words.
        const QString shown = text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        for (const QString& word : englishWords) {
            const QRegularExpression whole(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                           QRegularExpression::CaseInsensitiveOption);
            if (whole.match(shown).hasMatch())
                found.append(QStringLiteral("%1 in \"%2\"").arg(word, text));
        }
    }
    return found.join(QLatin1String("; "));
}

void AddRows(const QAbstractItemView* view, QStringList& texts)
{
    const QAbstractItemModel* model = view->model();
    const auto* tree = qobject_cast<const QTreeView*>(view);
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            if (tree == nullptr ? column == 0 : !tree->isColumnHidden(column))
                texts.append(model->index(row, column, view->rootIndex()).data().toString());
        }
    }
}

// Every text the window shows or reads out: its title, captions, tips and
// accessible names, list rows and column headings, and its actions, those of
// its context menus included.
QStringList VisibleTexts(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window))
            continue;
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
        if (const auto* label = qobject_cast<QLabel*>(widget))
            texts.append(label->text());
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.append(button->text());
        if (const auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int index = 0; index < combo->count(); ++index)
                texts.append(combo->itemText(index));
        }
        if (const auto* header = qobject_cast<QHeaderView*>(widget)) {
            for (int section = 0; section < header->count(); ++section) {
                if (!header->isSectionHidden(section))
                    texts.append(header->model()->headerData(section, header->orientation()).toString());
            }
        } else if (const auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            AddRows(view, texts);
        }
    }
    for (const QAction* action : window->findChildren<QAction*>())
        texts.append(action->text());
    texts.removeAll(QString());
    return texts;
}

// The folder's rows are read in the background; waits until every row shows its kind.
bool WaitForRows(QFileDialog* dialog, int count)
{
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    return view != nullptr && QTest::qWaitFor(
                                  [view, count] {
                                      const QModelIndex root = view->rootIndex();
                                      if (view->model()->rowCount(root) != count)
                                          return false;
                                      for (int row = 0; row < count; ++row) {
                                          if (view->model()->index(row, 2, root).data().toString().isEmpty())
                                              return false;
                                      }
                                      return true;
                                  },
                                  patience::Wait());
}

// Right-clicks the widget at the point through its window, as the window
// system delivers a click, so that the widget is asked for its context menu.
void RightClick(QWidget* widget, QPoint point)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, {}, widget->mapTo(widget->window(), point));
}

// Right-clicks the file's row in the dialog's list, which opens the list's menu.
void RightClickRow(QFileDialog* dialog, const QString& fileName)
{
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    const QModelIndexList rows = view->model()->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                                      fileName, 1, Qt::MatchExactly);
    if (rows.isEmpty())
        return;
    const QPoint row = view->visualRect(rows.constFirst()).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);
    RightClick(view->viewport(), row);
}

}  // namespace

class TestToolkitTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A folder the dialogs may remember stays out of the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        widgets::InstallSwedishToolkitTexts(*qApp);
        QVERIFY(folder_.isValid());
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("Klass 4B")));
        QFile list(folder_.filePath(QStringLiteral("elever.olu")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Anna\r\nBo\r\n");
    }

    void fileDialogsShowNoEnglish_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::newRow("Spara lista") << true;
        QTest::newRow("Hämta lista") << false;
    }
    void fileDialogsShowNoEnglish()
    {
        QFETCH(bool, saving);
        QStringList texts;
        bool rowsShown = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            rowsShown = WaitForRows(dialog, 2);
            texts = VisibleTexts(dialog);
            dialog->reject();
        });
        platform::QtFileChooser chooser;
        const platform::FileDialogRequest request{QTest::currentDataTag(), "Namnlista ordiluna", "*.olu", "olu",
                                                  folder_.filePath(QStringLiteral("elever.olu"))};
        QCOMPARE(saving ? chooser.ChooseSavePath(nullptr, request) : chooser.ChooseOpenPath(nullptr, request),
                 std::nullopt);
        QVERIFY(rowsShown);
        QVERIFY(texts.contains(QStringLiteral("elever.olu")));
        QCOMPARE(EnglishIn(texts), QString());
    }

    // Deleting a file from the list's menu asks first; "Nej" keeps the file.
    void fileDialogQuestionShowsNoEnglish()
    {
        QStringList texts;
        // Each step runs inside the modal loop that the step before opens:
        // the dialog, the list's menu, the question.
        const auto answerQuestion = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            texts = VisibleTexts(box);
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        };
        const auto chooseDelete = [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            const QList<QAction*> entries = menu->actions();
            const auto remove = std::find_if(entries.begin(), entries.end(), [](const QAction* entry) {
                return entry->objectName() == QLatin1String("qt_delete_action");
            });
            if (remove != entries.end()) {
                QTimer::singleShot(0, this, answerQuestion);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*remove).center());
            }
            menu->close();
        };
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            if (WaitForRows(dialog, 2)) {
                QTimer::singleShot(0, this, chooseDelete);
                RightClickRow(dialog, QStringLiteral("elever.olu"));
            }
            dialog->reject();
        });
        platform::QtFileChooser chooser;
        chooser.ChooseOpenPath(nullptr, {QStringLiteral("Hämta lista"), "Namnlista ordiluna", "*.olu", "olu",
                                         folder_.filePath(QStringLiteral("elever.olu"))});
        QVERIFY2(!texts.isEmpty(), "no question was asked");
        QCOMPARE(EnglishIn(texts), QString());
        QVERIFY(QFile::exists(folder_.filePath(QStringLiteral("elever.olu"))));
    }

    void textMenusShowNoEnglish_data()
    {
        QTest::addColumn<bool>("nameField");
        QTest::addColumn<int>("entryCount");
        // Undo, redo, cut, copy, paste, delete and select all.
        QTest::newRow("a name field in the settings") << true << 7;
        // Copy and select all.
        QTest::newRow("the About box's read-only text") << false << 2;
    }
    void textMenusShowNoEnglish()
    {
        QFETCH(bool, nameField);
        QFETCH(int, entryCount);
        AppFixture app;
        QWidget* target = nullptr;
        if (nameField) {
            settings::Show(app);
            auto* field = app.Setting<QLineEdit>("Edit2");
            settings::Type(field, QStringLiteral("Åsa"));
            target = field;
        } else {
            app.about->show();
            QVERIFY(QTest::qWaitForWindowExposed(app.about, patience::Wait()));
            target = AppFixture::Control<QPlainTextEdit>(app.about, "Memo1")->viewport();
        }
        RightClick(target, target->rect().center());
        QMenu* menu = nullptr;
        QVERIFY(QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
                                patience::Wait()));
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries.append(action->text());
        }
        menu->close();
        QCOMPARE(entries.size(), entryCount);
        QCOMPARE(EnglishIn(entries), QString());
    }

private:
    QTemporaryDir folder_;
};

ORDILUNA_TEST_MAIN(TestToolkitTexts)
#include "tst_toolkit_texts.moc"
