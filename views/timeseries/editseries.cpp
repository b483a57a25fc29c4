// The series chooser of the dialog "Time Series Graphs".
#include "editseries.h"

#include <QListWidget>

#include "results/timeseries/graphsetdialog.h"
#include "views/common/look.h"

namespace zova::gui {

namespace {
// Widths of ListBox1..4, laid side by side; they add up to 210 pixels, inside the dialog's fixed
// width of 213.
constexpr int kListWidths[4] = {56, 49, 56, 49};
constexpr int kHeight = 310;
}  // namespace

TfmEditSeries::TfmEditSeries(const zova::RunResults& results, const zova::Model&, zova::UserInterface&, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("fmEditSeries"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select time series combination"));
    setFixedSize(213, kHeight);

    // The four code lists of this run, in the order ListBox1..4 show them.
    const zova::SeriesChooserLists contents = zova::seriesChooserLists(results);
    const std::vector<std::string>* texts[4] = {&contents.levels, &contents.discharges, &contents.velocities,
                                                &contents.constituents};
    int x = 0;
    for (int i = 0; i < 4; ++i) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("ListBox%1").arg(i + 1));
        list->setFont(look::tahoma(8));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        for (const std::string& text : *texts[i])
            list->addItem(QString::fromLatin1(text.data(), qsizetype(text.size())));
        list->setGeometry(x, 0, kListWidths[i], kHeight);
        x += kListWidths[i];
        lists_[i] = list;
        // The lambda captures the 0-based index but passes the 1-based list number that list() and
        // itemClicked() expect.
        connect(list, &QListWidget::itemClicked, this, [this, i] { itemClicked(i + 1); });
    }
}

// Clears the selection of the other three lists, takes the clicked list's selected text as the
// choice (converted to Latin-1) and closes the dialog. When nothing is selected, the choice keeps
// its old value, which is empty for a new dialog.
void TfmEditSeries::itemClicked(int number) {
    for (int i = 1; i <= 4; ++i)
        if (i != number) list(i)->clearSelection();
    const QList<QListWidgetItem*> selected = list(number)->selectedItems();
    if (!selected.isEmpty()) resultingchoice_ = selected.first()->text().toLatin1().toStdString();
    close();
}

}  // namespace zova::gui
