// The series chooser: four lists of the codes the last run can draw (levels,
// discharges, velocities, constituents); a click picks one and closes it.
#pragma once

#include <QDialog>
#include <string>

#include "model/model.h"
#include "results/common/runresults.h"
#include "ui/userinterface.h"

class QListWidget;

namespace zova::gui {

class TfmEditSeries : public QDialog {
    Q_OBJECT
public:
    TfmEditSeries(const zova::RunResults& results, const zova::Model& model, zova::UserInterface& ui,
                  QWidget* parent = nullptr);

    // The code picked; empty when none was (or the empty line was).
    const std::string& resultingchoice() const { return resultingchoice_; }
    // ListBox1 .. ListBox4.
    QListWidget* list(int number) const { return lists_[number - 1]; }

private:
    void itemClicked(int number);

    QListWidget* lists_[4];
    std::string resultingchoice_;
};

}  // namespace zova::gui
