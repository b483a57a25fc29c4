// The main window's input fields built from their rules (model/fieldrules):
// the object name, the longest typed text, the validator or input mask, and
// checkNum on every key where the rule asks for it.
#pragma once

#include <QString>
#include <string_view>

class QLineEdit;
class QWidget;

namespace zova {
class UserInterface;
struct FieldRule;
}  // namespace zova

namespace zova::gui {

// The rule of a catalogued field (the name must be one).
const zova::FieldRule& ruleOf(std::string_view name);

QLineEdit* makeFieldEdit(std::string_view name, zova::UserInterface& ui, QWidget* parent);

// The caption shown beside the field.
QString fieldLabel(std::string_view name);

}  // namespace zova::gui
