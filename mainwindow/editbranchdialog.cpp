// The branch dialog: fixed layout of labels and fields, OK check.
#include "editbranchdialog.h"
#include "objectnames.h"
#include "views/common/look.h"

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "checknumfilter.h"
#include "ui/userinterface.h"

namespace zova::gui {

namespace {

struct DialogField {
    const char* label;
    int maxLength;
    const char* hint;  // nullptr: none
    bool selectAllOnFocus;
};

constexpr DialogField kDialogFields[TBranchRecord::kFieldCount] = {
    {"Bottom (m)", 4, "Required...", true},
    {"Width (m)", 6, nullptr, true},
    {"Length (m)", 6, nullptr, true},
    {"Chezy", 3, nullptr, false},
    {"Level extra storage  (m)", 6, "Optional", false},
    {"Extra storage width (m)", 6, "Optional", false},
    {"Initial discharge (m3/sec)", 6, "Optional", false},
    {"Initial waterlevel (m)", 6, "Optional", false},
};

constexpr int kClientWidth = 299;
constexpr int kClientHeight = 284;
constexpr int kLabelRight = 132;
constexpr int kFieldLeft = 160;
constexpr int kFieldWidth = 110;
constexpr int kFieldHeight = 21;
constexpr int kFirstFieldTop = 12;
constexpr int kFieldPitch = 27;
constexpr int kButtonWidth = 112;
constexpr int kButtonHeight = 39;
constexpr int kButtonPanelHeight = 47;

// Labels end at a fixed x; with a font wider than Tahoma a long one is set
// smaller rather than cut off.
void fitToWidth(QLabel* label) {
    QFont font = label->font();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() - 2 && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

// A field that either selects its whole text when it receives the focus, or
// never does (Qt would select on Tab). Focus coming back to it after a box
// or menu closed is no new entry: text, caret and selection stay.
class BranchField : public QLineEdit {
public:
    BranchField(bool selectAllOnFocus, QWidget* parent) : QLineEdit(parent), selectAll_(selectAllOnFocus) {}

protected:
    void focusOutEvent(QFocusEvent* event) override {
        awayInBox_ = leftForAWhile(event->reason());
        QLineEdit::focusOutEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        const int caret = cursorPosition();
        const bool returning = awayInBox_ && leftForAWhile(event->reason());
        awayInBox_ = false;
        QLineEdit::focusInEvent(event);
        if (returning) {
            if (!hasSelectedText()) setCursorPosition(caret);
        } else if (selectAll_) {
            selectAll();
        } else if (hasSelectedText()) {
            deselect();
        }
    }

private:
    // The window lost the focus (a box opened) or a pop-up took it.
    static bool leftForAWhile(Qt::FocusReason reason) {
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    }
    bool selectAll_;
    bool awayInBox_ = false;
};

}  // namespace

EditBranchDialog::EditBranchDialog(zova::UserInterface& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ui_(ui) {
    setObjectName(names::kBranchDialog);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(look::tahoma(8));

    auto* upper = new QFrame(this);
    upper->setObjectName(QStringLiteral("Panel1"));
    upper->setFrameShape(QFrame::StyledPanel);
    upper->setGeometry(0, 0, kClientWidth, kClientHeight - kButtonPanelHeight);
    for (int i = 0; i < TBranchRecord::kFieldCount; ++i) {
        const DialogField& entry = kDialogFields[i];
        const int top = kFirstFieldTop + i * kFieldPitch;
        auto* label = new QLabel(QString::fromLatin1(entry.label), upper);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(0, top, kLabelRight, kFieldHeight);
        fitToWidth(label);
        auto* field = new BranchField(entry.selectAllOnFocus, upper);
        field->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        field->setGeometry(kFieldLeft, top, kFieldWidth, kFieldHeight);
        field->setMaxLength(entry.maxLength);
        if (entry.hint) field->setToolTip(QString::fromLatin1(entry.hint));
        label->setBuddy(field);
        installCheckNum(field, ui_);
        fields_[i] = field;
    }

    auto* lower = new QFrame(this);
    lower->setObjectName(QStringLiteral("Panel2"));
    lower->setGeometry(0, kClientHeight - kButtonPanelHeight, kClientWidth, kButtonPanelHeight);
    auto* ok = new QPushButton(QStringLiteral("OK"), lower);
    ok->setObjectName(names::kBranchDialogOk);
    ok->setGeometry(0, (kButtonPanelHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), lower);
    cancel->setObjectName(names::kBranchDialogCancel);
    cancel->setGeometry(kButtonWidth, (kButtonPanelHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
    connect(ok, &QPushButton::clicked, this, &EditBranchDialog::okClicked);
    // Escape and the close box reject the dialog too.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    fields_[0]->setFocus();
}

void EditBranchDialog::setBranch(const zova::TBranchRecord& branch) {
    for (int i = 0; i < TBranchRecord::kFieldCount; ++i) {
        const QString text = QString::fromStdString(zova::branchDialogText(branch.field(i)));
        // A stored value may be longer than can be typed; it must survive OK unchanged.
        if (text.size() > fields_[i]->maxLength()) fields_[i]->setMaxLength(text.size());
        fields_[i]->setText(text);
    }
}

void EditBranchDialog::okClicked() {
    std::array<std::string, TBranchRecord::kFieldCount> texts;
    for (int i = 0; i < TBranchRecord::kFieldCount; ++i) texts[i] = fields_[i]->text().toStdString();
    const zova::BranchDialogCheck check = zova::checkBranchDialog(texts);
    switch (check.verdict) {
        case zova::BranchDialogVerdict::ValueMissing: ui_.message(std::string(zova::kValueMissing)); return;
        case zova::BranchDialogVerdict::InvalidValue: ui_.error(std::string(zova::kInvalidValue)); return;
        case zova::BranchDialogVerdict::Ok:
            values_ = check.values;
            accept();
            return;
    }
}

}  // namespace zova::gui
