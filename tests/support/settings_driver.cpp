/*
 * Helpers that work the settings dialog through its named widgets with real key and mouse events,
 * and read its two lists back as text. Adding goes through TypeAndAdd, which types into an edit
 * field and then clicks its add button. Saving and loading set the fixture's file-dialog answer
 * before they click, so the dialog the click opens finds its path ready.
 */
#include "tests/support/settings_driver.h"

#include "tests/support/patience.h"
#include "tests/support/views.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace settings {

namespace {
// Looks up both widgets by object name in the settings dialog, then types into the field and
// clicks the button, in that order.
void TypeAndAdd(AppFixture& app, const char* field, const char* addButton, const QString& text)
{
    Type(app.Setting<QLineEdit>(field), text);
    AppFixture::Click(app.Setting<QPushButton>(addButton));
}
}  // namespace

void Type(QWidget* widget, const QString& text)
{
    for (QChar character : text) {
        // Qt's key codes for letters are their capitals.
        const auto key = Qt::Key(character.toUpper().unicode());
        // The event carries the character exactly as given, so 'å' goes out with the key code of
        // 'Å' and the text "å".
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
    }
}

void Show(AppFixture& app)
{
    views::ActivateAndWait(app.settings);
}

void AddCategory(AppFixture& app, const QString& text)
{
    TypeAndAdd(app, "Edit1", "Button1", text);
}

void AddParticipant(AppFixture& app, const QString& name)
{
    TypeAndAdd(app, "Edit2", "Button3", name);
}

void ClickMark(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

void ClickRow(QListWidget* list, int row)
{
    // visualItemRect gives the row's box in viewport coordinates, so the click is sent to the
    // viewport and not to the list widget.
    const QRect box = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

QStringList Items(const QListWidget* list)
{
    QStringList texts;
    // Gives an empty list for an empty QListWidget.
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QStringList Categories(const AppFixture& app)
{
    return Items(app.Setting<QListWidget>("ListBox1"));
}

QStringList Participants(const AppFixture& app)
{
    return Items(app.Setting<QListWidget>("ListBox2"));
}

void SaveTo(AppFixture& app, const QString& path)
{
    // The answer is set before the click, because the file dialog is answered while the click is
    // still running.
    app.files.answer = path;
    AppFixture::Click(app.Setting("Button5"));
}

void LoadFrom(AppFixture& app, const QString& path)
{
    app.files.answer = path;
    AppFixture::Click(app.Setting("Button6"));
}

}  // namespace settings
