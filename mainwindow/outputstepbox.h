// The output-step box: a value can only be chosen from the list. It is
// editable but read-only so that a text loaded from a model file shows even
// when it is not one of the list values.
#pragma once

#include <QComboBox>

namespace zova {
struct FieldRule;
}

namespace zova::gui {

class OutputStepBox : public QComboBox {
    Q_OBJECT
public:
    // The object name and the list come from the field's rule.
    explicit OutputStepBox(const zova::FieldRule& rule, QWidget* parent = nullptr);
    void showPopup() override;
    void hidePopup() override;

signals:
    void listDropped();
    void listClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // QComboBox also closes a list that never opened (while it is built):
    // only a list the user dropped reports its closing.
    bool listOpen_ = false;
};

}  // namespace zova::gui
