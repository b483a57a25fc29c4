// The comparison window: the current run and the kept runs (ticked to draw
// them) beside the measured water levels of the observation files, as charts
// along the node line and of one node against time, the skill figures of the
// current run and a table of the runs along the node line; pictures, Ctrl+C,
// skill.csv and compare.csv; and the roughness calibration.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "compare/session.h"
#include "compare/skill.h"
#include "comparecharts.h"
#include "model/model.h"
#include "results/common/runresults.h"
#include "ui/userinterface.h"
#include "views/chart/picturesaver.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace zova::gui {

class Chart;
class CalibrationDialog;

// What the window asks of the main window.
struct CompareHost {
    // "Apply" of a calibration: every branch's Chezy in the model times
    // `factor`; `run`, the calibrated model's run, becomes the current
    // results (the session hears of the new run).
    std::function<void(double factor, RunResults&& run)> applyCalibration;
    // The clock time for a kept run's default name: hour, minute, second.
    std::function<std::array<int, 3>()> clock;
};

class TCompareForm : public QDialog {
    Q_OBJECT
public:
    TCompareForm(const RunResults& results, const Model& model, compare::ComparisonSession& session, UserInterface& ui,
                 CompareHost host, QWidget* parent = nullptr);
    ~TCompareForm() override;

    // ---- Commands --------------------------------------------------------------
    void keepThisRun();
    void removeSelectedRun();
    // Picks a file for the node in the node box.
    void addObservations();
    void removeSelectedObservations();
    // Opens the calibration and starts it; returns the dialog (for tests), or
    // nullptr when there is nothing to calibrate against (a message said why).
    CalibrationDialog* calibrate();
    void exportSkill();
    void exportComparison();
    void savePicture(Chart* chart);
    // Copies the table's selected cells when a table is shown, else the
    // picture of the chart last pointed at.
    void copy();
    // Draws everything again from the session and the current results.
    void refresh();

    // ---- Parts, for the tests -----------------------------------------------------
    QListWidget* runList() const { return runs_; }
    QTableWidget* observationTable() const { return observed_; }
    QSpinBox* nodeBox() const { return nodeBox_; }
    QComboBox* timeNode() const { return timeNode_; }
    // The first day shown on the time chart (the runs' days) and how many.
    QComboBox* timeFrom() const { return timeFrom_; }
    QComboBox* timeDays() const { return timeDays_; }
    QTabWidget* pages() const { return pages_; }
    Chart* alongLineChart(AlongLine quantity) const { return along_[static_cast<int>(quantity)]; }
    Chart* timeChart() const { return timeChart_; }
    QTableWidget* skillTable() const { return skill_; }
    QLabel* skillSummary() const { return skillSummary_; }
    QTableWidget* runsTable() const { return runsTable_; }
    QPushButton* keepButton() const { return keep_; }
    QPushButton* calibrateButton() const { return calibrate_; }
    QMenu* chartMenu(Chart* chart);
    const compare::SkillReport& skillReport() const { return report_; }
    // The runs drawn now, in list order.
    const std::vector<DrawnRun>& drawnRuns() const { return drawn_; }

private:
    QWidget* buildSidePanel();
    QWidget* buildAlongLinePage();
    QWidget* buildTimePage();
    QWidget* buildSkillPage();
    QWidget* buildRunsPage();
    void watchChart(Chart* chart);
    bool eventFilter(QObject* watched, QEvent* event) override;

    void fillRunList();
    void fillObservationTable();
    void collectDrawnRuns();
    void drawAlongLineCharts();
    void drawTime();
    void fillSkillTable();
    void fillRunsTable();
    void fillNodeChoices();
    void fillDayChoices();
    void runItemChanged(QListWidgetItem* item);
    int selectedKeptRun() const;
    // The checked runs' summaries, in list order, with their names.
    std::vector<std::pair<QString, const std::vector<compare::NodeTide>*>> checkedSummaries() const;

    const RunResults& results_;
    const Model& model_;
    compare::ComparisonSession& session_;
    UserInterface& ui_;
    CompareHost host_;
    PictureSaver pictures_;

    std::vector<compare::Moment> currentTimes_;  // the current run's row moments, read once per run
    std::uint64_t timesOfRun_ = 0;
    compare::SkillReport report_;
    std::vector<DrawnRun> drawn_;
    bool timeDirty_ = true;
    bool filling_ = false;  // the run list is being refilled: its signals are no user's

    QLabel* panel_ = nullptr;
    QListWidget* runs_ = nullptr;
    QPushButton* keep_ = nullptr;
    QPushButton* removeRun_ = nullptr;
    QTableWidget* observed_ = nullptr;
    QSpinBox* nodeBox_ = nullptr;
    QPushButton* addObserved_ = nullptr;
    QPushButton* removeObserved_ = nullptr;
    QPushButton* calibrate_ = nullptr;
    QTabWidget* pages_ = nullptr;
    Chart* along_[4] = {};
    Chart* timeChart_ = nullptr;
    QComboBox* timeNode_ = nullptr;
    QComboBox* timeFrom_ = nullptr;
    QComboBox* timeDays_ = nullptr;
    QTableWidget* skill_ = nullptr;
    QLabel* skillSummary_ = nullptr;
    QTableWidget* runsTable_ = nullptr;
    Chart* currentChart_ = nullptr;

    QMenu* chartMenu_ = nullptr;
};

}  // namespace zova::gui
