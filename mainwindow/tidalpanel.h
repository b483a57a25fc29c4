// A tidal-constant panel of the "Input" tab: the title and the nine fields
// ZO, gM2, aM2, gS2, aS2, gK1, aK1, gO1, aO1 of one boundary; boundary B's
// panel also holds the "Apply tidal boundary B" box.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <array>

class QLineEdit;

namespace zova {
class UserInterface;
}

namespace zova::gui {

// A check box that reports a mouse release over it after it has toggled;
// toggling it from the keyboard reports nothing.
class MouseCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
signals:
    void releasedByMouse();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TidalPanel : public QFrame {
    Q_OBJECT
public:
    // boundary is 1 (A) or 2 (B); only B gets the check box.
    TidalPanel(int boundary, zova::UserInterface& ui, QWidget* parent = nullptr);

    const std::array<QLineEdit*, 9>& fields() const { return fields_; }
    MouseCheckBox* applyBoundaryB() const { return applyBoundaryB_; }  // CheckBox2, B only

signals:
    // The mouse entered (true) or left (false) the panel.
    void hovered(bool inside);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::array<QLineEdit*, 9> fields_{};
    MouseCheckBox* applyBoundaryB_ = nullptr;
};

}  // namespace zova::gui
