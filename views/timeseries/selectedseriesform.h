// The window " Selected Time Series": the numbers of the rows chosen in the
// date list of a time series graph, where the list itself shows only dates.
#pragma once

#include <QDialog>

#include "results/timeseries/seriesexport.h"
#include "results/timeseries/seriestable.h"

class QTableView;

namespace zova::gui {

class CellTableModel;

class TShowSelectedTimeSeries : public QDialog {
    Q_OBJECT
public:
    // Lists the rows selectionTop .. selectionBottom of `table`, or every data
    // row when a single row is selected. `table` must outlive the window.
    TShowSelectedTimeSeries(const zova::TimeSeriesTable& table, int selectionTop, int selectionBottom,
                            QWidget* parent = nullptr);

    const zova::SelectedRowsTable& rows() const { return rows_; }
    QTableView* grid() const { return grid_; }  // StringGrid2

    // The selected rows with their date/times, the selected columns under a
    // header of the series codes, as tab-separated lines (what Ctrl+C copies).
    QString selectedCellsText() const;
    void copySelectedCells() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    zova::SelectedRowsTable rows_;
    QTableView* grid_;
    CellTableModel* model_;
};

}  // namespace zova::gui
