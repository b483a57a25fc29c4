// Choose-only drop-down box for the output step.
#include "outputstepbox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "model/fieldrules.h"
#include "views/common/fieldcontrol.h"

namespace zova::gui {

OutputStepBox::OutputStepBox(const zova::FieldRule& rule, QWidget* parent) : QComboBox(parent) {
    setObjectName(widgetText(rule.name));
    setEditable(true);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    setInsertPolicy(QComboBox::NoInsert);
    for (const std::string_view choice : rule.choices) addItem(widgetText(choice));
    setCurrentIndex(-1);
    setEditText(QString());
}

void OutputStepBox::showPopup() {
    emit listDropped();
    listOpen_ = true;
    QComboBox::showPopup();
}

void OutputStepBox::hidePopup() {
    QComboBox::hidePopup();
    if (!listOpen_) return;
    listOpen_ = false;
    emit listClosed();
}

bool OutputStepBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        // A click on the text opens the list, as on a plain drop-down list. It
        // opens on the release: opened on the press, the release would land
        // on the fresh list and close it again at once. A message shown while
        // the previous field is left takes the release, so that click only
        // moves the focus.
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
            isEnabled()) {
            setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && isEnabled() && hasFocus() &&
            lineEdit()->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            showPopup();
            return true;
        }
        // Typed characters are dropped; navigation keys still work.
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty() &&
            static_cast<QKeyEvent*>(event)->text().at(0).isPrint())
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace zova::gui
