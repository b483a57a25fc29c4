// Run settings: layout and the enter, leave and key handlers of the fields.
#include "runsettingspanel.h"
#include "objectnames.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "fieldedit.h"
#include "model/fieldrules.h"
#include "model/fields.h"
#include "outputstepbox.h"
#include "text/numtext.h"
#include "ui/userinterface.h"
#include "views/common/fieldcontrol.h"

namespace zova::gui {

namespace {

// Focus changes caused by another window or a menu are not the user
// entering or leaving a field.
bool userFocusChange(const QEvent* event) {
    // The cast holds because the filter only calls this for FocusIn and FocusOut events.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Key releases and other events are not counted, so one keystroke moves the focus at most once.
bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

RunSettingsPanel::RunSettingsPanel(zova::UserInterface& ui, QWidget* parent) : QFrame(parent), ui_(ui) {
    setObjectName(names::kRunSettingsPanel);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    startDate_ = makeFieldEdit(zova::field::startDate, ui_, this);
    startDate_->setToolTip("Format dd/mm/yyyy");
    startTime_ = makeFieldEdit(zova::field::startTime, ui_, this);
    startTime_->setToolTip("Format: hh:mm");
    outputStep_ = new OutputStepBox(ruleOf(zova::field::outputStep), this);
    calculations_ = makeFieldEdit(zova::field::calculations, ui_, this);
    duration_ = makeFieldEdit(zova::field::duration, ui_, this);
    duration_->setToolTip("Duration of calculation (days)");
    discharge_ = makeFieldEdit(zova::field::riverDischarge, ui_, this);
    discharge_->setToolTip("River discharge (m3/sec)");
    includeN2K2P1_ = new QCheckBox(" Include N2, K2, P1", this);
    includeN2K2P1_->setObjectName(names::kIncludeN2K2P1);
    calculationStep_ = new QLabel(this);
    calculationStep_->setObjectName(names::kCalculationStep);
    // "Calculation step: 85.7143 seconds" is wider than a narrow screen's
    // quarter leaves beside the field: it breaks after the number instead.
    calculationStep_->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // This array fixes both the grid's row order and each label's text, and grid row numbers
    // follow it.
    const std::pair<std::string_view, QWidget*> rows[] = {
        {zova::field::startDate, startDate_},   {zova::field::startTime, startTime_},
        {zova::field::outputStep, outputStep_}, {zova::field::calculations, calculations_},
        {zova::field::duration, duration_},     {zova::field::riverDischarge, discharge_},
    };
    int row = 0;
    for (const auto& [name, field] : rows) {
        auto* label = new QLabel(fieldLabel(name), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        // The output-step box is 70 pixels wide and the text fields are 80.
        field->setFixedWidth(field == outputStep_ ? 70 : 80);
        grid->addWidget(field, row, 1);
        ++row;
    }
    // Row 3 is the calculations row, so the step label sits beside that field in the stretching
    // third column. Reordering the rows array would put it beside another field.
    grid->addWidget(calculationStep_, 3, 2);
    // After the loop, row is 6, so the check box takes the row under the discharge field and spans
    // columns 1 and 2.
    grid->addWidget(includeN2K2P1_, row, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // A stretch row under the check box keeps all rows packed at the top of the panel.
    grid->setRowStretch(row + 1, 1);
    setTabOrder(startDate_, startTime_);
    setTabOrder(startTime_, outputStep_);
    setTabOrder(outputStep_, calculations_);
    setTabOrder(calculations_, duration_);
    setTabOrder(duration_, discharge_);
    setTabOrder(discharge_, includeN2K2P1_);

    // The output-step box and the check box are not filtered. The box reports through its signals
    // instead.
    for (QWidget* w :
         {static_cast<QWidget*>(startDate_), static_cast<QWidget*>(startTime_), static_cast<QWidget*>(calculations_),
          static_cast<QWidget*>(duration_), static_cast<QWidget*>(discharge_)})
        w->installEventFilter(this);
    // Remembering the text at drop-down lets a later pick of the same value be ignored as no
    // change.
    connect(outputStep_, &OutputStepBox::listDropped, this, [this] {
        previousOutputStep_ = outputStep_->currentText();
        newOutputStepChosen_ = false;
    });
    // Queued, so outputListClosed runs from the event loop after the emitting call has returned,
    // not inside it.
    connect(outputStep_, &OutputStepBox::listClosed, this, &RunSettingsPanel::outputListClosed, Qt::QueuedConnection);
    connect(outputStep_, &QComboBox::textActivated, this, &RunSettingsPanel::outputStepChosen);
}

QString RunSettingsPanel::maskedText(const QLineEdit* field) {
    // Underscores in the shown text become spaces, so "1_/__/____" reads as "1 /  /    ".
    return field->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

void RunSettingsPanel::moveFocusQuietly(QWidget* target) {
    // The old flag is restored rather than cleared, so a quiet move made inside another quiet move
    // leaves the outer one quiet.
    const bool wasQuiet = quietFocusMove_;
    quietFocusMove_ = true;
    // The FocusOut that the filter sees during this call finds the flag set and skips the leave
    // checks.
    target->setFocus(Qt::OtherFocusReason);
    quietFocusMove_ = wasQuiet;
}

bool RunSettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A FocusIn from window activation or a popup on the field already entered keeps the earlier
    // previousText_. Returning from a menu therefore does not reset the baseline.
    if (type == QEvent::FocusIn && (userFocusChange(event) || enteredField_ != watched)) {
        // Focus that first arrives with the window's activation (a model
        // opened from the command line) counts as entering too: leaving the
        // field unchanged must not withdraw the results.
        enteredField_ = watched;
        // Only these two fields compare their text on leaving with the text they had on entering.
        if (watched == calculations_ || watched == duration_) previousText_ = static_cast<QLineEdit*>(watched)->text();
    } else if (type == QEvent::FocusOut && userFocusChange(event)) {
        // Cleared even for a quiet move, so the next FocusIn counts as a fresh entry whatever its
        // reason.
        enteredField_ = nullptr;
        if (quietFocusMove_) return QFrame::eventFilter(watched, event);
        // A refusal here moves the focus back quietly, so the field that just took the focus is
        // not checked.
        if (watched == startDate_ || watched == startTime_) maskedFieldLeft(static_cast<QLineEdit*>(watched));
        else if (watched == calculations_) calculationsLeft();
        else if (watched == duration_) durationLeft();
    } else if (isEnterKey(event)) {
        // OtherFocusReason counts as a user focus change, so the field left this way still runs
        // its leave checks.
        if (watched == calculations_) duration_->setFocus(Qt::OtherFocusReason);
        else if (watched == duration_) discharge_->setFocus(Qt::OtherFocusReason);
    } else if (type == QEvent::KeyRelease && watched == discharge_) {
        // Fires on every key release while the field holds text, including keys that change
        // nothing, such as arrows.
        if (!discharge_->text().isEmpty()) emit dischargeTyped();
    }
    return QFrame::eventFilter(watched, event);
}

void RunSettingsPanel::maskedFieldLeft(QLineEdit* field) {
    // The field's object name, taken as model text, selects its rule.
    const zova::FieldRule& rule = ruleOf(modelText(field->objectName()));
    const zova::FieldCheck check = zova::leaveField(rule, modelText(maskedText(field)));
    if (!check.accepted) {
        ui_.message(check.message);
        moveFocusQuietly(field);
        return;
    }
    // What the user typed is shown in the field's full form ("01/03/2026"
    // for "1/3/2026"); a text opened from a file stays as it came.
    const QString full = widgetText(check.text);
    // isModified is cleared by setText, so only a text edited by the user is rewritten, and only
    // when it differs from the full form.
    if (field->isModified() && maskedText(field) != full) field->setText(full);
}

bool RunSettingsPanel::showTimeStep(long double outputMinutes, long double calcs) {
    // Returns before the division, so a count of 0 never divides.
    if (calcs == 0) {
        ui_.message(std::string(zova::kInvalidCalculations));
        return false;
    }
    // For example, 10 minutes and 7 calculations give 600 / 7 = 85.7143 seconds.
    const long double dtcalc = outputMinutes * 60 / calcs;
    calculations_->setToolTip(
        QString::fromStdString("dtCalc(seconds): " + zova::formatGeneral(static_cast<double>(dtcalc))));
    return true;
}

void RunSettingsPanel::outputStepChosen(const QString& text) {
    // Activating the value already shown withdraws nothing and moves no focus.
    // newOutputStepChosen_ stays false, so closing the list sends the focus to the calculations
    // field.
    if (text == previousOutputStep_) return;
    previousOutputStep_ = text;
    newOutputStepChosen_ = true;
    // Withdrawal comes before parsing, so even an unparsable choice withdraws the results.
    emit resultsWithdrawn();
    const auto minutes = zova::parseInt(text.toStdString());
    if (!minutes) return;  // the list holds numbers only
    if (calculations_->text().isEmpty()) {
        // An empty calculations field gets the fixed figure 9999999 as its hint instead of a
        // computed step.
        calculations_->setToolTip(QString::fromStdString("dtCalc(seconds): " + zova::formatGeneral(9999999)));
    } else if (const auto calcs = zova::parseExtended(calculations_->text().toStdString())) {
        showTimeStep(*minutes, *calcs);
    }
    moveFocusQuietly(duration_);
}

void RunSettingsPanel::outputListClosed() {
    // Runs after a choice has been handled: the choice of a new value has
    // already moved the focus on to the duration.
    if (!newOutputStepChosen_) moveFocusQuietly(calculations_);
}

void RunSettingsPanel::calculationsLeft() {
    const QString text = calculations_->text();
    const zova::FieldCheck check = zova::leaveField(ruleOf(zova::field::calculations), modelText(text));
    // An empty field is named before anything else happens; a count of 0
    // once the output step has been read.
    if (text.isEmpty()) {
        ui_.message(check.message);
        return;
    }
    // The withdrawal comes before the output step or the count is checked, so a changed but
    // refused count still withdraws.
    if (text != previousText_) emit resultsWithdrawn();
    const std::string outputText = outputStep_->currentText().toStdString();
    const auto minutes = zova::parseInt(outputText);
    // An unparsable output step is an error, and the count is not checked further.
    if (!minutes) {
        ui_.error(zova::notAValidInteger(outputText));
        return;
    }
    if (!check.accepted) {
        ui_.message(check.message);
        return;
    }
    const auto calcs = zova::parseExtended(text.toStdString());
    // A count of 0 is reported inside showTimeStep, and the focus stays where the user sent it.
    if (!calcs || !showTimeStep(*minutes, *calcs)) return;
    // Only a count that passes every check moves the focus on to the duration.
    moveFocusQuietly(duration_);
}

void RunSettingsPanel::durationLeft() {
    // previousText_ is shared with the calculations field but was overwritten on entering the
    // duration, so this compares with the duration's own entry text.
    if (duration_->text() != previousText_) emit resultsWithdrawn();
}

}  // namespace zova::gui
