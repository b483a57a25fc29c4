// Tidal-constant panels: nine checked number fields under their captions.
#include "tidalpanel.h"
#include "objectnames.h"
#include "views/common/look.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "fieldedit.h"
#include "model/fields.h"

namespace zova::gui {

void MouseCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    // The state is read before the base handler because the base handler does the toggling. A
    // release dragged off the box leaves it unchanged and emits nothing.
    const bool wasChecked = isChecked();
    QCheckBox::mouseReleaseEvent(event);
    // Only a release that toggled the box counts as "over it".
    if (isChecked() != wasChecked) emit releasedByMouse();
}

TidalPanel::TidalPanel(int boundary, zova::UserInterface& ui, QWidget* parent) : QFrame(parent) {
    // Any value other than 1 names the panel as B.
    setObjectName(boundary == 1 ? names::kTidalPanelA : names::kTidalPanelB);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, look::kMoneyGreen);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 10, 6);
    column->setSpacing(2);
    // As with the name, any value other than 1 takes B's title.
    auto* title = new QLabel(boundary == 1 ? "Tidal constants  boundary A" : "Tidal constants boundary B", this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    column->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    // The loop reads names[0] to names[8], so each boundary's list must hold at least nine names.
    const auto& names = boundary == 1 ? zova::field::boundaryA : zova::field::boundaryB;
    for (int i = 0; i < 9; ++i) {
        auto* caption = new QLabel(fieldLabel(names[i]), this);
        QLineEdit* field = makeFieldEdit(names[i], ui, this);
        field->setFixedWidth(55);
        caption->setBuddy(field);
        // Captions go in row 0 and fields in row 1, one column per constant. The stretch on column
        // 9 keeps them packed to the left.
        grid->addWidget(caption, 0, i);
        grid->addWidget(field, 1, i);
        fields_[i] = field;
    }
    grid->setColumnStretch(9, 1);
    column->addLayout(grid);
    // Only 2 gets the box. Any other value besides 1 gets B's name and title but leaves
    // applyBoundaryB_ null.
    if (boundary == 2) {
        applyBoundaryB_ = new MouseCheckBox("Apply tidal boundary B", this);
        applyBoundaryB_->setObjectName(names::kApplyBoundaryB);
        column->addSpacing(6);
        column->addWidget(applyBoundaryB_);
    }
    column->addStretch(1);
    // Tab runs through the nine fields from left to right.
    for (int i = 0; i + 1 < 9; ++i) setTabOrder(fields_[i], fields_[i + 1]);
}

void TidalPanel::enterEvent(QEnterEvent* event) {
    // Emitted before the base handler runs, for every enter and leave of the panel.
    emit hovered(true);
    QFrame::enterEvent(event);
}

void TidalPanel::leaveEvent(QEvent* event) {
    emit hovered(false);
    QFrame::leaveEvent(event);
}

}  // namespace zova::gui
