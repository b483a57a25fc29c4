// The key filter behind installCheckNum.
#include "checknumfilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "model/branchediting.h"
#include "model/branches.h"
#include "ui/userinterface.h"

namespace zova::gui {

namespace {

// Parented to the field, so the filter is destroyed with it. It keeps ui by reference, so ui must
// outlive the field.
class CheckNumFilter : public QObject {
public:
    CheckNumFilter(QLineEdit* field, zova::UserInterface& ui) : QObject(field), field_(field), ui_(ui) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets the event go on unchanged; only key presses on its own field are
        // checked.
        if (watched != field_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            // These keys pass without a check.
            case Qt::Key_Delete: return false;
            default: break;
        }
        const QString typed = key->text();
        // Keys that produce no text, such as arrows and modifiers, pass.
        if (typed.isEmpty()) return false;
        // Typing replaces a selection, so the character lands at its start.
        const int caret = field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition();
        const std::string text = field_->text().toStdString();
        for (const char32_t c : typed.toUcs4()) {
            const zova::CheckNumResult result = zova::checkNum(c, text, caret);
            // A key of 0 is a refusal: its message is shown and the whole key event is consumed,
            // so nothing typed is inserted.
            if (result.key == 0) {
                ui_.message(result.message);
                return true;
            }
        }
        return false;
    }

private:
    QLineEdit* field_;
    zova::UserInterface& ui_;
};

}  // namespace

void installCheckNum(QLineEdit* field, zova::UserInterface& ui) {
    field->installEventFilter(new CheckNumFilter(field, ui));
}

}  // namespace zova::gui
