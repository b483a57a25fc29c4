// The numeric key filter for one-line fields: every typed character goes
// through checkNum, and a refused one is named to the user.
#pragma once

class QLineEdit;

namespace zova {
class UserInterface;
}

namespace zova::gui {

// Filters the characters typed into `field` from now on; the filter lives as
// long as the field. Enter, Escape, Tab and keys without a character (arrows,
// Delete, ...) pass untouched.
void installCheckNum(QLineEdit* field, zova::UserInterface& ui);

}  // namespace zova::gui
