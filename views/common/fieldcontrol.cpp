// Validators and masks from the field rules.
#include "fieldcontrol.h"

#include <QLineEdit>

namespace zova::gui {

FieldValidator::FieldValidator(const zova::FieldRule& rule, QObject* parent) : QValidator(parent), rule_(rule) {}

// Any character the rule does not take, or any half of a surrogate pair, makes the whole text
// Invalid, so a typed or pasted text with one such character is refused entire; no Intermediate
// state is ever returned.
QValidator::State FieldValidator::validate(QString& input, int&) const {
    for (const QChar c : input)
        if (c.isSurrogate() || !zova::fieldTakesCharacter(rule_, c.unicode())) return Invalid;
    return Acceptable;
}

QString inputMask(const zova::FieldRule& rule) {
    QString mask;
    for (const zova::MaskGroup& group : rule.mask.groups) {
        if (!mask.isEmpty()) mask += QLatin1Char(rule.mask.separator);
        // Zeros for the optional positions come first, then nines for the required ones: a group
        // of 4 positions with 2 required gives "0099", and groups are joined by the rule's
        // separator.
        mask += QString(group.positions - group.required, QLatin1Char('0')) + QString(group.required, QLatin1Char('9'));
    }
    // The part after ";" sets the blank character to an underscore.
    return mask + QStringLiteral(";_");
}

void applyFieldRule(QLineEdit* edit, const zova::FieldRule& rule) {
    switch (rule.keys) {
        case zova::FieldKeys::Masked: edit->setInputMask(inputMask(rule)); break;
        case zova::FieldKeys::Text:
        case zova::FieldKeys::Digits:
        // The validator is parented to the edit, so it is deleted with it.
        case zova::FieldKeys::WholeNumber: edit->setValidator(new FieldValidator(rule, edit)); break;
        case zova::FieldKeys::Number:  // checkNum filters every key
        case zova::FieldKeys::Chosen: break;
    }
}

std::string modelText(const QString& text) { return text.toLatin1().toStdString(); }

QString widgetText(std::string_view text) {
    // The length is passed, so the view needs no terminating null.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zova::gui
