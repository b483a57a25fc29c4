// The main window (TForm1): menus, the file status line and job name, the
// "Input" tab and the four result tabs. It owns the model store, the last
// calculation run and its results for the whole run of the program.
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <array>
#include <string>

#include "compare/session.h"
#include "model/commandstate.h"
#include "model/model.h"
#include "results/common/runresults.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabWidget;

namespace zova {
class UserInterface;
}

namespace zova::gui {

class BranchEditor;
class InputTab;
class ModelStore;
class ResultGrid;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Every box and file dialog goes through `ui`.
    explicit MainWindow(zova::UserInterface& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Menu commands.
    void New1Click();
    void Open1Click();
    void Save1Click();
    void Saveas1Click();
    void Calculate1Click();
    void NodeGraphs1Click();
    void Statistics1Click();
    void TidalAnalysis1Click();
    void imeSeriesGraphs1Click();
    void Compare1Click();

    // "Apply" of a calibration: every branch's Chezy coefficient times
    // `factor` (a changed model, as an edit of the branch table), and the
    // calibrated model's run `run` as the current results.
    void applyCalibration(double factor, zova::RunResults&& run);

    // Opens the model file at `path` as Open does after its dialog: same
    // messages, same status line (a model named on the command line).
    void openModelFile(const std::string& path);

    // Rebuilds the branch grid from the table and withdraws earlier results.
    void updateStringGrid();

    // The model as the window holds it: branches, field texts, check states.
    const zova::Model& currentModel() const;
    // True when the model holds at least one branch.
    bool modelHasBranch() const;
    int NrofBraches() const;

    // What the result views read after a run.
    const zova::RunResults& results() const { return results_; }
    const zova::CommandState& commandState() const { return commands_; }
    // The kept runs and the observation files of the comparison window.
    zova::compare::ComparisonSession& comparison() { return comparison_; }

    ModelStore* modelStore() const { return store_; }
    InputTab* inputTab() const { return input_; }
    BranchEditor* branchEditor() const { return editor_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* fileStatus() const { return fileStatus_; }

    // The window's own area on a screen whose free area is `available` when
    // the window manager's frame takes `frame`: the frame fits in the free
    // area less 5 pixels on each side.
    static QRect fittedGeometry(const QRect& available, const QMargins& frame);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QWidget* buildTopPanel(int height);
    void buildMenus();
    void fitFrameToScreen();
    void buildResultTabs();
    // Binds every catalogued field's control to the model store, both ways.
    void bindFields();
    void showModelText(int fieldIndex);
    void showModel();
    // Empties every field text and the branches; the output step only with
    // `includingOutputStep`, the check states only with `includingChecks`.
    void clearModel(bool includingOutputStep, bool includingChecks);
    // Step 1 of Open: the model and the results are cleared.
    void prepareOpen();
    void readModelFile(const std::string& path);
    void setInputsEnabled(bool enabled);
    void setFileStatus(const std::string& text);
    // The one place where the availability of commands and views changes.
    void commandEvent(zova::CommandEvent event);
    void applyBoundaryBReleased();
    void tabChanged(int index);
    void reloadResultGrids();

    zova::UserInterface& ui_;
    ModelStore* store_ = nullptr;
    zova::CommandState commands_;
    zova::RunResults results_;
    // Kept for the program's lifetime: kept runs survive New and Open.
    zova::compare::ComparisonSession comparison_;
    bool running_ = false;
    bool firstShow_ = true;

    std::string currentFile_;     // the file Save writes to
    std::string saveDialogName_;  // the save dialog's last file name

    QMargins fittedFrame_{-1, -1, -1, -1};  // the frame the size was last fitted to
    QWidget* topPanel_ = nullptr;
    QLabel* fileStatus_ = nullptr;
    QWidget* jobnameBox_ = nullptr;
    QLineEdit* jobname_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    InputTab* input_ = nullptr;
    BranchEditor* editor_ = nullptr;
    std::array<ResultGrid*, 4> grids_{};                // C, H, Q, V
    std::array<QWidget*, zova::kFieldCount> fields_{};  // indexed like zova::kFields

    QAction* new1_ = nullptr;
    QAction* open1_ = nullptr;
    QAction* save1_ = nullptr;
    QAction* saveas1_ = nullptr;
    QAction* exit1_ = nullptr;
    QAction* calculate1_ = nullptr;
    QAction* nodeGraphs1_ = nullptr;
    QAction* statistics1_ = nullptr;
    QAction* tidalAnalysis1_ = nullptr;
    QAction* timeSeriesGraphs1_ = nullptr;
    QAction* compare1_ = nullptr;
};

}  // namespace zova::gui
