// The calibration dialog.
#include "calibrationdialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/numtext.h"
#include "views/common/look.h"

namespace zova::gui {

namespace {

// Turns formatFixed's text into a QString for the dialog's labels.
QString fixed(double value, int decimals) { return QString::fromStdString(formatFixed(value, decimals)); }

// The progress bar's range: a search fraction of 0.4237 sets it to 423, which the bar's format
// shows as 42%.
constexpr int kBarSteps = 1000;

}  // namespace

// The worker reads model_ and series_ for the whole search, so they must outlive it; the
// destructor joins the worker before members are destroyed. The window hints leave only a title
// and a close button.
CalibrationDialog::CalibrationDialog(const Model& model, std::vector<compare::ObservationSeries> series,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model),
      series_(std::move(series)) {
    setObjectName("CalibrationDialog");
    setWindowTitle("Calibrate Chezy");
    setModal(true);
    setFont(look::tahoma(8));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(8);
    // A default CalibrationOptions is read only for the factor's bounds. start() also begins from
    // default options, so the text names the same range the search uses.
    const compare::CalibrationOptions search;
    auto* intro = new QLabel(
        QString::fromStdString("Searching the factor, between " + formatGeneral(search.lowest) + " and " +
                               formatGeneral(search.highest) +
                               ", by which every branch's Chezy coefficient is multiplied so that the RMSE over all "
                               "measurements is smallest. Each trial is a whole run of the model."),
        this);
    intro->setWordWrap(true);
    column->addWidget(intro);

    bar_ = new QProgressBar(this);
    bar_->setObjectName("search");
    bar_->setRange(0, kBarSteps);
    bar_->setFormat("Search %p%");
    column->addWidget(bar_);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    column->addWidget(status_);
    result_ = new QLabel(this);
    result_->setObjectName("result");
    result_->setTextFormat(Qt::RichText);
    result_->setWordWrap(true);
    column->addWidget(result_);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    apply_ = new QPushButton("Apply", this);
    apply_->setObjectName("apply");
    apply_->setToolTip("Multiply every branch's Chezy coefficient in the model by the factor found");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cancel");
    close_ = new QPushButton("Close", this);
    close_->setObjectName("close");
    for (QPushButton* b : {apply_, cancel_, close_}) buttons->addWidget(b);
    column->addLayout(buttons);
    // Apply and Close appear only once the search has ended (showOutcome); until then Cancel is
    // the one button.
    apply_->hide();
    close_->hide();
    connect(cancel_, &QPushButton::clicked, this, &CalibrationDialog::cancel);
    // Close goes to reject, which the override below turns into a cancel while a search runs.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // applyRequested is emitted before accept, so its receiver can still read calibration() and
    // take the run from the open dialog.
    connect(apply_, &QPushButton::clicked, this, [this] {
        emit applyRequested();
        accept();
    });
    setMinimumWidth(480);
    // 520 wide and as tall as the layout asks for.
    resize(520, sizeHint().height());
}

CalibrationDialog::~CalibrationDialog() {
    // The flag makes the search stop before its next run, so the join waits only for the run under
    // way.
    cancel_flag_ = true;
    if (worker_.joinable()) worker_.join();
}

void CalibrationDialog::start() {
    // A dialog runs one search: a second start, during the search or after it, does nothing.
    if (running_ || calibration_) return;
    running_ = true;
    status_->setText("Run 1: the model as it is");
    compare::CalibrationOptions options;
    // Points at the member flag, which lives as long as the worker because the destructor joins it
    // first.
    options.cancel = &cancel_flag_;
    // The search's reports come from the worker: shown on this thread, and
    // dropped once the dialog is gone.
    options.progress = [this](const compare::CalibrationProgress& p) {
        QMetaObject::invokeMethod(
            this, [this, p] { showProgress(p); }, Qt::QueuedConnection);
    };
    // options is copied into the thread. The worker touches the dialog only through queued calls
    // and the members it reads.
    worker_ = std::thread([this, options] {
        compare::Calibration c = compare::calibrateChezy(model_, series_, options);
        QMetaObject::invokeMethod(
            this,
            [this, c = std::move(c)]() mutable {
                // This call is the worker's last step, so its thread is ending when the call runs
                // on the GUI thread. Joining here leaves worker_ not joinable, and the destructor
                // then has nothing to wait for.
                if (worker_.joinable()) worker_.join();
                running_ = false;
                calibration_ = std::move(c);
                showOutcome();
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

void CalibrationDialog::cancel() {
    if (!running_) return;
    // Only sets the flag: the worker finishes the run under way and its outcome then arrives
    // through the queued call in start.
    cancel_flag_ = true;
    // Disabled so the status set here stays; showProgress stops overwriting the status once the
    // flag is set.
    cancel_->setEnabled(false);
    status_->setText("Stopping after the run under way...");
}

RunResults CalibrationDialog::takeCalibratedRun() {
    // Empty results when there is no outcome. Otherwise the best run is moved out of calibration_,
    // which stays set with its other figures.
    if (!calibration_) return {};
    return std::move(calibration_->bestRun);
}

void CalibrationDialog::showProgress(const compare::CalibrationProgress& p) {
    // Reports handled once running_ is false change nothing.
    if (!running_) return;
    bar_->setValue(static_cast<int>(p.searchFraction * kBarSteps));
    if (!cancel_flag_) status_->setText(QString::fromStdString(compare::calibrationProgressText(p)));
}

void CalibrationDialog::showOutcome() {
    cancel_->hide();
    close_->show();
    // Reached only from the worker's final queued call, after calibration_ has been set.
    const compare::Calibration& c = *calibration_;
    switch (c.status) {
        case compare::CalibrationStatus::Calibrated:
            bar_->setValue(kBarSteps);
            status_->setText(QString("Done: %1 runs").arg(c.runs));
            result_->setText("Factor <b>f = " + fixed(c.factor, 4) + "</b><br>RMSE before: " + fixed(c.rmseBefore, 4) +
                             " m<br>RMSE after: <b>" + fixed(c.rmseAfter, 4) + " m</b><br>(" +
                             QString::number(c.measurementsUsed) + " measurements)");
            apply_->show();
            apply_->setDefault(true);
            apply_->setFocus();
            break;
        case compare::CalibrationStatus::Cancelled:
            status_->setText(QString("Cancelled after %1 runs: nothing found to apply.").arg(c.runs));
            break;
        case compare::CalibrationStatus::Failed: {
            // The message and the shown lines are HTML-escaped because result_ renders rich text;
            // each shown line goes on a line of its own.
            QString text = QString::fromStdString(c.message).toHtmlEscaped();
            for (const std::string& shown : c.shown) text += "<br>" + QString::fromStdString(shown).toHtmlEscaped();
            status_->setText("The calibration could not be made.");
            result_->setText(text);
            break;
        }
    }
    adjustSize();  // room for the lines of the outcome
}

void CalibrationDialog::closeEvent(QCloseEvent* event) {
    // The title bar's close button cancels a search first.
    if (running_) {
        cancel();
        // Ignoring keeps the window open. Once the search ends, the Close button appears and
        // closing works as usual.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CalibrationDialog::reject() {
    // Escape and the Close button come here; while a search runs they cancel it instead of
    // closing, like the title bar's button.
    if (running_) {
        cancel();
        return;
    }
    QDialog::reject();
}

}  // namespace zova::gui
