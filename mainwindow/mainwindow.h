// The main window (TForm1): menus, the file status line and job name, the
// "Input" tab and the four result tabs. It owns the branch table, the input
// fields that hold the rest of the model, the last calculation run and its
// result tables, for the whole run of the program.
#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "model/branchediting.h"
#include "model/branches.h"
#include "model/model.h"
#include "simulation/run.h"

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

    // Rebuilds the branch grid from the table and withdraws earlier results.
    void updateStringGrid();

    // The model as the window holds it: branches, field texts, check states.
    zova::Model currentModel() const;
    // True when the grid shows at least one branch.
    bool modelHasBranch() const;
    int NrofBraches() const { return nrofBraches_; }

    // What the result views read after a run.
    const zova::RunResults& results() const { return results_; }

    InputTab* inputTab() const { return input_; }
    BranchEditor* branchEditor() const { return editor_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* fileStatus() const { return fileStatus_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTopPanel(int height);
    void buildMenus();
    void buildResultTabs();
    void collectFields();
    void applyModel(const zova::Model& model);
    void emptyFields(bool includingOutputStep);
    void setInputsEnabled(bool enabled);
    void setFileStatus(const std::string& text);
    // Results no longer match the inputs: hide the result tabs and disable the views.
    void hideResults();
    // The same, "Calculate time series" included (a changed run setting).
    void withdrawResults();
    void showResults();
    void applyBoundaryBReleased();
    void branchRemoved();
    void tabChanged(int index);
    void reloadResultGrids();

    zova::UserInterface& ui_;
    zova::BranchArray branches_;
    int nrofBraches_ = 0;
    zova::RunResults results_;
    zova::CalculationRun run_{results_};
    bool running_ = false;
    bool firstShow_ = true;

    std::string currentFile_;     // the file Save writes to
    std::string saveDialogName_;  // the save dialog's last file name

    QLabel* fileStatus_ = nullptr;
    QWidget* jobnameBox_ = nullptr;
    QLineEdit* jobname_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    InputTab* input_ = nullptr;
    BranchEditor* editor_ = nullptr;
    std::array<ResultGrid*, 4> grids_{};  // C, H, Q, V
    std::array<QWidget*, zova::kFieldCount> fields_{};  // indexed like zova::kFields

    QAction* new1_ = nullptr;
    QAction* open1_ = nullptr;
    QAction* save1_ = nullptr;
    QAction* saveas1_ = nullptr;
    QAction* exit1_ = nullptr;
    QAction* calculate1_ = nullptr;
    QAction* nodeGraphs1_ = nullptr;
    QAction* statistics1_ = nullptr;
    QAction* timeSeriesGraphs1_ = nullptr;
};

}  // namespace zova::gui
