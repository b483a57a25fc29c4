// "Calibrate Chezy...": the search for the factor on every Chezy coefficient
// that fits the measurements best, run on a worker thread while a progress
// bar and the run under way are shown; Cancel stops it. When it is done the
// dialog shows the factor and the RMSE before and after, and offers "Apply".
#pragma once

#include <QDialog>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "compare/calibration.h"
#include "compare/observations.h"
#include "model/model.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zova::gui {

class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    CalibrationDialog(const Model& model, std::vector<compare::ObservationSeries> series, QWidget* parent = nullptr);
    // Stops a search still under way and waits for it.
    ~CalibrationDialog() override;

    // Starts the search (once).
    void start();
    bool running() const { return running_; }
    // Asks the search to stop before its next run.
    void cancel();

    // The outcome once the search has ended.
    const std::optional<compare::Calibration>& calibration() const { return calibration_; }
    // Hands the calibrated run over (to become the current results on Apply).
    RunResults takeCalibratedRun();

    QProgressBar* progressBar() const { return bar_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* resultLabel() const { return result_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* closeButton() const { return close_; }

signals:
    // "Apply" was pressed on a completed calibration.
    void applyRequested();
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showProgress(const compare::CalibrationProgress& progress);
    void showOutcome();

    Model model_;
    std::vector<compare::ObservationSeries> series_;
    std::thread worker_;
    std::atomic<bool> cancel_flag_{false};
    bool running_ = false;
    std::optional<compare::Calibration> calibration_;

    QProgressBar* bar_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* result_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace zova::gui
