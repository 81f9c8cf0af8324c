#pragma once

#include <functional>

class QLineEdit;
class QPushButton;

namespace platform {
class Prompts;
}

// The rule of the windows' three name fields ("Ordiluna" and "Deltagare" in
// the settings, the scoreboard's field), each beside the button that adds
// its name. The fields' designed handlers keep their names and call these.
namespace name_field {

// The field's OnChange: its button can be pressed while it holds something.
void FollowText(const QLineEdit* field, QPushButton* add);

// The field's OnKeyPress: Enter adds the name if the field holds one, and
// goes no further in any case, so that it never reaches the window. Gives
// true when the key goes no further.
bool AddOnEnter(int key, const QLineEdit* field, const std::function<void()>& adds);

// Hands each key pressed in the field to `keyPress` before the field sees
// it, guarded as every handler: a failure becomes a message box. A true
// answer keeps the key from the field.
void HandKeys(QLineEdit* field, platform::Prompts& prompts, std::function<bool(int)> keyPress);

}  // namespace name_field
