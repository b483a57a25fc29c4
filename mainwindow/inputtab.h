// The "Input" tab: boundary markers above the branch grid, the band with run
// settings, tidal constants and the right panel (hidden graph-set fields and
// the calculation status), and the river picture.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zova {
class UserInterface;
}

namespace zova::gui {

class BranchGrid;
class RunSettingsPanel;
class TidalPanel;

class InputTab : public QWidget {
    Q_OBJECT
public:
    InputTab(zova::UserInterface& ui, int windowWidth, QWidget* parent = nullptr);

    BranchGrid* grid() const { return grid_; }
    RunSettingsPanel* runSettings() const { return runSettings_; }
    TidalPanel* boundaryA() const { return boundaryA_; }
    TidalPanel* boundaryB() const { return boundaryB_; }
    QLabel* markerA() const { return markerA_; }
    QLabel* markerB() const { return markerB_; }
    QLabel* nodeOneLabel() const { return nodeOne_; }
    QLabel* calculationStatus() const { return status_; }                    // Label12
    QPushButton* showTimeSeriesGraphsButton() const { return showGraphs_; }  // BitBtn2
    // The thirty series-code fields, set by set, left to right.
    const std::array<QLineEdit*, 30>& graphSetFields() const { return graphSetFields_; }

    // Puts marker "B" above the far node of the last of `branchCount`
    // branches, marker "A" and the "N 1" label above node 1.
    void placeMarkers(int branchCount);
    // The run-settings panel takes a quarter of the window's width.
    void setWindowWidth(int windowWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildBand(zova::UserInterface& ui, int windowWidth);
    QWidget* buildRightPanel();
    int gridLeft() const;
    // Colours both markers from where the mouse is now: a modal box or dialog
    // can close with the mouse elsewhere, and the panel under it never heard
    // the mouse leave.
    void refreshMarkerColours();

    QWidget* strip_;
    QLabel* markerA_;
    QLabel* markerB_;
    QLabel* nodeOne_;
    BranchGrid* grid_;
    RunSettingsPanel* runSettings_ = nullptr;
    TidalPanel* boundaryA_ = nullptr;
    TidalPanel* boundaryB_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* showGraphs_ = nullptr;
    QWidget* band_ = nullptr;
    QLabel* river_ = nullptr;
    std::array<QLineEdit*, 30> graphSetFields_{};
    int markedBranches_ = 0;
};

}  // namespace zova::gui
