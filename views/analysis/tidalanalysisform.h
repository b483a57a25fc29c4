// The tidal analysis window: the harmonic constants of the water level along
// the node line over a block of output rows chosen in a date/time list (all
// rows when it opens), as charts of amplitude or amplification, phase lag and
// asymmetry, and as a table; with the export of harmonics.csv and pictures.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "analysis/alongchannel.h"
#include "analysis/harmonicfit.h"
#include "analysischarts.h"
#include "model/model.h"
#include "results/common/runresults.h"
#include "ui/userinterface.h"
#include "views/chart/picturesaver.h"

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QTabWidget;

namespace zova::gui {

class Chart;
class RowBlockList;

class TTidalAnalysisForm : public QDialog {
    Q_OBJECT
public:
    TTidalAnalysisForm(const zova::RunResults& results, const zova::Model& model, zova::UserInterface& ui,
                       QWidget* parent = nullptr);
    ~TTidalAnalysisForm() override;

    // The analysis over all rows, as the window opens with. False when no
    // block of this run could ever be analysed (the message has been shown):
    // then the window is not to be shown. A run that is long enough but
    // whose rows cannot all be analysed opens without constants, to choose a
    // block.
    bool start();
    // Analyses result rows first..last and shows the result; when the block
    // cannot be analysed, the message says why and what was shown stays.
    bool analyse(int firstRow, int lastRow);

    const std::optional<analysis::HarmonicAnalysis>& analysis() const { return analysis_; }
    QString panelCaption() const;
    // The lines under the caption: what the block did not separate, and the
    // warning of a run stopped by instability (analysis::analysisNotes).
    QStringList notes() const { return notes_; }

    Chart* amplitudeChart() const { return charts_[0]; }
    Chart* phaseChart() const { return charts_[1]; }
    Chart* asymmetryChart() const { return charts_[2]; }
    RowBlockList* dateList() const { return dateList_; }
    QTableWidget* table() const { return table_; }
    QTabWidget* pages() const { return pages_; }
    // The pop-up menus, with captions and enabled states as they would open
    // now (for the chart menu: over `chart`).
    QMenu* dateListMenu();
    QMenu* chartMenu(Chart* chart);

    AmplitudeView amplitudeView() const { return amplitudeView_; }
    LagUnit lagUnit() const { return lagUnit_; }

    // The commands of the pop-up menus and of Ctrl+C.
    void showSelectedRange();
    void showAllRows();
    void exportHarmonics();
    void savePicture(Chart* chart);
    void setAmplitudeView(AmplitudeView view);
    void setLagUnit(LagUnit unit);
    // Copies the table's selected cells when the table is shown, else the
    // picture of the chart last pointed at (the amplitude chart at first).
    void copy();

private:
    void buildCharts(QWidget* page);
    void buildMenus();
    void drawAll();
    void showPanelCaption();
    void showNotes();
    void watchChart(Chart* chart);
    bool eventFilter(QObject* watched, QEvent* event) override;

    const zova::RunResults& results_;
    zova::UserInterface& ui_;
    PictureSaver pictures_;

    std::optional<analysis::HarmonicAnalysis> analysis_;
    std::vector<analysis::NodeTide> line_;
    AmplitudeView amplitudeView_ = AmplitudeView::Amplitude;
    LagUnit lagUnit_ = LagUnit::Degrees;

    QLabel* panel_ = nullptr;
    QLabel* notesLabel_ = nullptr;
    QStringList notes_;
    RowBlockList* dateList_ = nullptr;
    QTabWidget* pages_ = nullptr;
    Chart* charts_[3] = {};
    Chart* currentChart_ = nullptr;  // the chart Ctrl+C and the chart menu act on
    QTableWidget* table_ = nullptr;

    QMenu* chartMenu_ = nullptr;
    QAction* savePicture_ = nullptr;
    QAction* export_ = nullptr;
    QAction* copyChart_ = nullptr;
    QAction* switchView_ = nullptr;  // amplitude/amplification or degrees/minutes, by chart
    QAction* showTable_ = nullptr;
};

}  // namespace zova::gui
