// Run settings: layout and the enter, leave and key handlers of the fields.
#include "runsettingspanel.h"
#include "objectnames.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "checknumfilter.h"
#include "outputstepbox.h"
#include "text/datetime.h"
#include "text/numtext.h"
#include "ui/userinterface.h"

namespace zova::gui {

namespace {

const std::string kInvalidCalculations = "Invalid value Calculations / output step.    ";

// Focus changes caused by another window or a menu are not the user
// entering or leaving a field.
bool userFocusChange(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLineEdit* digitsField(const char* name, int maxLength, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
    return field;
}

QLineEdit* maskedField(const char* name, const char* mask, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setInputMask(mask);
    return field;
}

}  // namespace

RunSettingsPanel::RunSettingsPanel(zova::UserInterface& ui, QWidget* parent) : QFrame(parent), ui_(ui) {
    setObjectName(names::kRunSettingsPanel);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    // Qt's mask letters are the other way round: "0" may stay blank, "9" must
    // be filled. Day and month may stay blank, the year needs three digits.
    startDate_ = maskedField("MaskEdit20", "00/00/0999;_", this);
    startDate_->setToolTip("Format dd/mm/yyyy");
    startTime_ = maskedField("MaskEdit21", "09:99;_", this);
    startTime_->setToolTip("Format: hh:mm");
    outputStep_ = new OutputStepBox(this);
    outputStep_->setObjectName("ComboBox1");
    calculations_ = digitsField("Edit7", 3, this);
    duration_ = digitsField("Edit67", 2, this);
    duration_->setToolTip("Duration of calculation (days)");
    discharge_ = digitsField("Edit64", 7, this);
    discharge_->setToolTip("River discharge (m3/sec)");
    installCheckNum(discharge_, ui_);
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
    const std::pair<const char*, QWidget*> rows[] = {
        {"Start date", startDate_},
        {"Start time", startTime_},
        {"Output steps (minutes)", outputStep_},
        {"Calculations / output step", calculations_},
        {"Duration (days)", duration_},
        {"River Discharge (m3/sec)", discharge_},
    };
    int row = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        field->setFixedWidth(field == outputStep_ ? 70 : 80);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->addWidget(calculationStep_, 3, 2);
    grid->addWidget(includeN2K2P1_, row, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row + 1, 1);
    setTabOrder(startDate_, startTime_);
    setTabOrder(startTime_, outputStep_);
    setTabOrder(outputStep_, calculations_);
    setTabOrder(calculations_, duration_);
    setTabOrder(duration_, discharge_);
    setTabOrder(discharge_, includeN2K2P1_);

    for (QWidget* w :
         {static_cast<QWidget*>(startDate_), static_cast<QWidget*>(startTime_), static_cast<QWidget*>(calculations_),
          static_cast<QWidget*>(duration_), static_cast<QWidget*>(discharge_)})
        w->installEventFilter(this);
    connect(outputStep_, &OutputStepBox::listDropped, this, [this] {
        previousOutputStep_ = outputStep_->currentText();
        newOutputStepChosen_ = false;
    });
    connect(outputStep_, &OutputStepBox::listClosed, this, &RunSettingsPanel::outputListClosed, Qt::QueuedConnection);
    connect(outputStep_, &QComboBox::textActivated, this, &RunSettingsPanel::outputStepChosen);
}

QString RunSettingsPanel::maskedText(const QLineEdit* field) {
    return field->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

void RunSettingsPanel::moveFocusQuietly(QWidget* target) {
    const bool wasQuiet = quietFocusMove_;
    quietFocusMove_ = true;
    target->setFocus(Qt::OtherFocusReason);
    quietFocusMove_ = wasQuiet;
}

bool RunSettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && (userFocusChange(event) || enteredField_ != watched)) {
        // Focus that first arrives with the window's activation (a model
        // opened from the command line) counts as entering too: leaving the
        // field unchanged must not withdraw the results.
        enteredField_ = watched;
        if (watched == calculations_ || watched == duration_) previousText_ = static_cast<QLineEdit*>(watched)->text();
    } else if (type == QEvent::FocusOut && userFocusChange(event)) {
        enteredField_ = nullptr;
        if (quietFocusMove_) return QFrame::eventFilter(watched, event);
        if (watched == startDate_) startDateLeft();
        else if (watched == startTime_) startTimeLeft();
        else if (watched == calculations_) calculationsLeft();
        else if (watched == duration_) durationLeft();
    } else if (isEnterKey(event)) {
        if (watched == calculations_) duration_->setFocus(Qt::OtherFocusReason);
        else if (watched == duration_) discharge_->setFocus(Qt::OtherFocusReason);
    } else if (type == QEvent::KeyRelease && watched == discharge_) {
        if (!discharge_->text().isEmpty()) emit dischargeTyped();
    }
    return QFrame::eventFilter(watched, event);
}

void RunSettingsPanel::startDateLeft() {
    if (zova::parseDate(maskedText(startDate_).toStdString())) return;
    ui_.message("Invalid start date");
    moveFocusQuietly(startDate_);
}

void RunSettingsPanel::startTimeLeft() {
    if (zova::parseTime(maskedText(startTime_).toStdString())) return;
    ui_.message("Invalid start time");
    moveFocusQuietly(startTime_);
}

bool RunSettingsPanel::showTimeStep(long double outputMinutes, long double calcs) {
    if (calcs == 0) {
        ui_.message(kInvalidCalculations);
        return false;
    }
    const long double dtcalc = outputMinutes * 60 / calcs;
    calculations_->setToolTip(
        QString::fromStdString("dtCalc(seconds): " + zova::formatGeneral(static_cast<double>(dtcalc))));
    return true;
}

void RunSettingsPanel::outputStepChosen(const QString& text) {
    if (text == previousOutputStep_) return;
    previousOutputStep_ = text;
    newOutputStepChosen_ = true;
    emit resultsWithdrawn();
    const auto minutes = zova::parseInt(text.toStdString());
    if (!minutes) return;  // the list holds numbers only
    if (calculations_->text().isEmpty()) {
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
    if (text.isEmpty()) {
        ui_.message(kInvalidCalculations);
        return;
    }
    if (text != previousText_) emit resultsWithdrawn();
    const std::string outputText = outputStep_->currentText().toStdString();
    const auto minutes = zova::parseInt(outputText);
    if (!minutes) {
        ui_.error(zova::notAValidInteger(outputText));
        return;
    }
    const auto calcs = zova::parseExtended(text.toStdString());
    if (!calcs || !showTimeStep(*minutes, *calcs)) return;
    moveFocusQuietly(duration_);
}

void RunSettingsPanel::durationLeft() {
    if (duration_->text() != previousText_) emit resultsWithdrawn();
}

}  // namespace zova::gui
