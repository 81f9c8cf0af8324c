/*
 * Ties each name field to its add button. The button is enabled only while the field holds text,
 * and Enter adds the name but goes no further. An event filter parented to the field passes each
 * key press to a handler first, and the prompts report any failure of that handler.
 */
#include "forms/name_field.h"

#include "platform/handlers.h"
#include "widgets/dialog_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace name_field {

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit* field, platform::Prompts& prompts, std::function<bool(int)> keyPress)
        : QObject(field), prompts_(prompts), keyPress_(std::move(keyPress))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses are handled; every other event takes QObject's default path, which lets
        // it through.
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        bool swallowed = false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // If the handler fails, swallowed stays false, so the key still reaches the field after
        // the failure is reported.
        platform::RunReportingFailures(prompts_, [&] { swallowed = keyPress_(key); });
        return swallowed;
    }

private:
    platform::Prompts& prompts_;
    std::function<bool(int)> keyPress_;
};

}  // namespace

void FollowText(const QLineEdit* field, QPushButton* add)
{
    add->setEnabled(!field->text().isEmpty());
}

bool AddOnEnter(int key, const QLineEdit* field, const std::function<void()>& adds)
{
    if (!widgets::IsEnterKey(key))
        return false;
    if (!field->text().isEmpty())
        adds();
    return true;
}

void HandKeys(QLineEdit* field, platform::Prompts& prompts, std::function<bool(int)> keyPress)
{
    // Owned by the field, so it goes with it.
    new KeyFilter(field, prompts, std::move(keyPress));
}

}  // namespace name_field
