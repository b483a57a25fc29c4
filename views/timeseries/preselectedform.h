// The dialog "Time Series Graphs": five graph sets of six series codes, each
// with a button that draws its graph; a double-click on a field opens the
// series chooser. It works on a copy of the model's sets and hands it back.
#pragma once

#include <QDialog>
#include <QLineEdit>

#include "model/model.h"
#include "results/common/runresults.h"
#include "results/timeseries/graphsetdialog.h"
#include "ui/userinterface.h"

class QPushButton;
class QToolButton;

namespace zova::gui {

// A code field: reports double-clicks, and may limit what is typed (not what
// the program puts in) to a number of characters.
class SeriesCodeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SeriesCodeEdit(QWidget* parent = nullptr);
    void setTypedLimit(int characters) { typedLimit_ = characters; }  // 0: none
    void setUpperCase(bool on);

signals:
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int roomLeft() const;
    int typedLimit_ = 0;
    bool upperCase_ = false;
};

class TPreselectedTimeSeriesForm : public QDialog {
    Q_OBJECT
public:
    // Copies the model's thirty codes into the fields. `results` must outlive the dialog.
    TPreselectedTimeSeriesForm(const zova::RunResults& results, const zova::Model& model, zova::UserInterface& ui,
                               QWidget* parent = nullptr);

    // The thirty texts as the fields hold them now.
    zova::GraphSetTexts texts() const;
    // Field `position` (1..6) of set `set` (1..5): Edit1 .. Edit30.
    SeriesCodeEdit* field(int set, int position) const { return fields_[set - 1][position - 1]; }
    QToolButton* graphButton(int set) const { return buttons_[set - 1]; }  // SpeedButton1..5
    QPushButton* closeButton() const { return close_; }

    // The graph of a set, as its button draws it (nothing when all six are blank).
    void showGraph(int set);
    // The chooser for one field; the field takes what was picked.
    void chooseSeries(int set, int position);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const zova::RunResults& results_;
    const zova::Model& model_;
    zova::UserInterface& ui_;
    SeriesCodeEdit* fields_[zova::kGraphSets][zova::kCodesPerSet];
    QToolButton* buttons_[zova::kGraphSets];
    QPushButton* close_;
    bool placed_ = false;
};

}  // namespace zova::gui
