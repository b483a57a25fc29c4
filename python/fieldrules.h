// What the main window lets a user put into each input field, as one check of
// a whole new text: the typing limits, the key filter of the number fields and
// the checks made on leaving a field. For callers that set texts without a
// window, so that a model edited elsewhere holds only what the window allows.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zova::python {

// A text the window would not take. The message is the window's own where it
// shows one ("Invalid start date", "Invalid character: x", ...); where the
// window only drops the keystroke, it names the field and its rule.
struct FieldRefused : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The text field `fieldIndex` (into kFields) holds once the user has entered
// `text` (UTF-8) and left it: the same text, or its masked form for the start
// date and time ("dd/mm/yyyy", "hh:nn"), or in capitals for the graph set that
// turns letters into capitals. Throws FieldRefused.
std::string checkedFieldText(int fieldIndex, std::string_view text);

// The window's caption of a field ("Start date", "aM2 boundary A", ...).
std::string fieldCaption(int fieldIndex);

}  // namespace zova::python
