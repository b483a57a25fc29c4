// Input fields from their rules.
#include "fieldedit.h"

#include <QLineEdit>

#include "checknumfilter.h"
#include "model/fieldrules.h"
#include "views/common/fieldcontrol.h"

namespace zova::gui {

const zova::FieldRule& ruleOf(std::string_view name) {
    const zova::FieldRule* rule = zova::findFieldRule(name);
    // The assertion acts only in debug builds; the name must be in the catalogue.
    Q_ASSERT_X(rule, "ruleOf", "every field of the window is catalogued");
    return *rule;
}

QLineEdit* makeFieldEdit(std::string_view name, zova::UserInterface& ui, QWidget* parent) {
    const zova::FieldRule& rule = ruleOf(name);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(widgetText(rule.name));
    // A mask sets its own length.
    if (rule.keys != zova::FieldKeys::Masked && rule.typedLength > 0) edit->setMaxLength(rule.typedLength);
    applyFieldRule(edit, rule);
    // Only the two number kinds get the key check; other fields rely on applyFieldRule alone.
    if (rule.keys == zova::FieldKeys::Number || rule.keys == zova::FieldKeys::WholeNumber) installCheckNum(edit, ui);
    return edit;
}

// The label comes from the same rule as the field, so caption and field match.
QString fieldLabel(std::string_view name) { return QString::fromStdString(ruleOf(name).label); }

}  // namespace zova::gui
