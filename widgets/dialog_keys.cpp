#include "widgets/dialog_keys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace widgets {

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool PressFocusedButton(QWidget* window, const QKeyEvent* event)
{
    if (!IsEnterKey(event->key()))
        return false;
    auto* button = qobject_cast<QPushButton*>(window->focusWidget());
    if (button == nullptr || !button->isEnabled())
        return false;
    if (!event->isAutoRepeat())
        button->click();
    return true;
}

namespace {

// The buttons that are not ticked take the focus only by a click or an arrow
// key (which moves within the set whatever their focus policy).
void MoveTabStopToTick(const QList<QRadioButton*>& radios)
{
    const bool anyTicked =
        std::any_of(radios.begin(), radios.end(), [](const QRadioButton* radio) { return radio->isChecked(); });
    for (QRadioButton* radio : radios)
        radio->setFocusPolicy(radio->isChecked() || !anyTicked ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

void TabStopOnTickedRadio(const QList<QRadioButton*>& radios)
{
    for (QRadioButton* radio : radios)
        QObject::connect(radio, &QRadioButton::toggled, radio, [radios] { MoveTabStopToTick(radios); });
    MoveTabStopToTick(radios);
}

}  // namespace widgets
