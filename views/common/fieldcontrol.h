// A field's control built from its rule (model/fieldrules): the validator
// that lets in only the keys the rule takes, the input mask of a masked
// field, its caption, and the field's texts as the model holds them.
#pragma once

#include <QString>
#include <QValidator>
#include <string>
#include <string_view>

#include "model/fieldrules.h"

class QLineEdit;

namespace zova::gui {

// Refuses any text holding a character the field's rule does not take;
// length limits and checkNum are left to the control.
class FieldValidator : public QValidator {
public:
    FieldValidator(const zova::FieldRule& rule, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    const zova::FieldRule& rule_;
};

// The Qt input mask of a masked field ("00/00/0999;_": Qt's "0" may stay
// blank, "9" must be filled).
QString inputMask(const zova::FieldRule& rule);

// Gives `edit` the rule's validator or input mask, where it has one.
void applyFieldRule(QLineEdit* edit, const zova::FieldRule& rule);

// Texts are one byte a character (Latin-1) in the model and its file.
std::string modelText(const QString& text);
QString widgetText(std::string_view text);

}  // namespace zova::gui
