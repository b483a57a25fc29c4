// Opening the views along the node line from the main window.
#include "longitudinalviews.h"

#include "nodegraphform.h"
#include "statisticsgraphform.h"
#include "tideanimation.h"

#include <QHBoxLayout>

namespace zova::gui {

void showNodeGraphs(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                    zova::UserInterface& ui) {
    if (!results.hasResults()) return;
    TNodeGraphForm form(results, model, ui, parent);
    addTideAnimation(form, results);
    form.exec();
}

TideAnimationControl* addTideAnimation(TNodeGraphForm& form, const zova::RunResults& results) {
    // Its slots follow the window's own; while it is stopped they are hidden
    // and the window is as it would be without it.
    auto* control =
        new TideAnimationControl(results, form.chart(zova::LineQuantity::H), form.chart(zova::LineQuantity::Q),
                                 form.chart(zova::LineQuantity::V), &form);
    form.controlStrip()->addWidget(control);
    // The bed under the moving line too, while the animation shows it.
    QObject::connect(control->animation(), &TideAnimation::stateChanged, &form, [&form](TideAnimation::State state) {
        form.setOtherLinesShown(state != TideAnimation::State::Stopped);
    });
    return control;
}

void showStatistics(QWidget* parent, const zova::RunResults& results, const zova::Model&, zova::UserInterface& ui) {
    if (!results.hasResults()) return;
    TStatisticsGraphForm form(results, ui, parent);
    form.exec();
}

}  // namespace zova::gui
