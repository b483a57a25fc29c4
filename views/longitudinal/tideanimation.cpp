// The tide animated along the node line, and its play control.
#include "tideanimation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "results/common/cellvalue.h"
#include "results/common/runresults.h"
#include "results/longitudinal/statistics.h"
#include "text/numtext.h"
#include "views/chart/chart.h"
#include "views/common/look.h"

namespace zova::gui {

namespace {

// Red is none of the node graphs' five line colours. The envelope is the
// faint shade of it, drawn behind the lines: the moving line stays inside
// its own pale band.
const QColor kMovingColour(220, 0, 0);
// The same colour as the moving line; the faintness comes from SlotKind::Faint when the slots are
// added.
const QColor kEnvelopeColour = kMovingColour;

// Narrows each long double to double for the chart, one point per value, order kept.
QVector<double> toDoubles(const std::vector<long double>& values) {
    QVector<double> out;
    out.reserve(static_cast<qsizetype>(values.size()));
    for (long double v : values) out.append(static_cast<double>(v));
    return out;
}

}  // namespace

const std::vector<TideAnimation::Speed>& TideAnimation::speeds() {
    // Built once; speedIndex_ indexes this list, and setSpeedIndex rejects any index outside it.
    static const std::vector<Speed> list = {
        {"1 hour per second", 1},    {"3 hours per second", 3}, {"6 hours per second", 6},
        {"12 hours per second", 12}, {"1 day per second", 24},
    };
    return list;
}

TideAnimation::TideAnimation(const RunResults& results, Chart* chartH, Chart* chartQ, Chart* chartV, QObject* parent)
    : QObject(parent), results_(results), clock_(results.dataRows(), results.rowStep()) {
    const std::array<Chart*, 3> charts = {chartH, chartQ, chartV};
    for (int i = 0; i < 3; ++i) {
        ChartPart& part = parts_[i];
        part.chart = charts[i];
        part.quantity = zova::kLineQuantities[i];
        // Three slots are added after those the chart already has: two faint ones for the
        // envelope, then the moving line. Their numbers are kept in part.added, so ownsSlot and
        // all drawing here touch only these.
        part.added.highest = part.chart->addSlot(kEnvelopeColour, SlotKind::Faint);
        part.added.lowest = part.chart->addSlot(kEnvelopeColour, SlotKind::Faint);
        part.added.moving = part.chart->addSlot(kMovingColour);
        const int points = columnsOf(results, part.quantity);
        // x is the point's index from 0. The label is the quantity's letter followed by the
        // 1-based point number, so the third point gets that letter with 3.
        for (int k = 1; k <= points; ++k) {
            part.xs.append(k - 1);
            part.labels.append(QString::fromLatin1(quantityLetter(quantityOf(part.quantity))) + QString::number(k));
        }
        // These are sized once to the point count; readRows and drawFrame overwrite them in place.
        part.ys.resize(points);
        part.earlier.resize(points);
        part.later.resize(points);
        // A single branch: a line of one point is drawn as a dot, as the node graphs do.
        if (part.quantity != LineQuantity::H) {
            for (int slot : {part.added.highest, part.added.lowest, part.added.moving})
                part.chart->setSinglePointAsDot(slot, true);
            part.chart->setValueMarks(part.added.moving, showsValueMarks(results.nrnode));
        }
    }
    // The animation starts stopped with its slots hidden. played_ is started here so it is valid
    // before the first restartClock.
    hideAll();
    played_.start();
    timer_.setTimerType(Qt::PreciseTimer);
    // Each tick recomputes the position from the elapsed time rather than counting ticks, so a
    // late tick does not slow the tide.
    connect(&timer_, &QTimer::timeout, this, &TideAnimation::advance);
}

// The charts may be gone already (they belong to the window): nothing is touched.
TideAnimation::~TideAnimation() = default;

// A negative row count counts as zero, and zero makes play, setRow, setPosition and advance do
// nothing.
int TideAnimation::rowCount() const { return std::max(0, results_.dataRows()); }

QString TideAnimation::rowTime() const {
    // A row past the last data row has no time, so the label is emptied.
    if (frame_.row > rowCount()) return {};
    return QString::fromStdString(frameTime(results_, frame_));
}

double TideAnimation::hoursPerSecond() const { return speeds()[speedIndex_].hoursPerSecond; }

double TideAnimation::rowsPerFrame() const { return clock_.rowsPerFrame(hoursPerSecond()); }

void TideAnimation::restartClock() {
    // Rebases the clock: later positions are measured from this position and from now, so a change
    // of speed or position does not make the line jump.
    startPosition_ = position_;
    played_.restart();
}

TideAnimation::Slots TideAnimation::slotsOf(LineQuantity quantity) const { return parts_[index(quantity)].added; }

bool TideAnimation::ownsSlot(const Chart* chart, int slot) const {
    // Searches the three parts; a chart that is none of them owns no slot here.
    for (const ChartPart& part : parts_)
        if (part.chart == chart)
            return slot == part.added.highest || slot == part.added.lowest || slot == part.added.moving;
    return false;
}

void TideAnimation::play() {
    if (rowCount() == 0 || state_ == State::Playing) return;
    // From stopped, the envelope and the current position are drawn first; from paused, play
    // resumes at position_ as it was left.
    if (state_ == State::Stopped) {
        showEnvelope();
        drawFrame();
    }
    restartClock();
    timer_.start(frameIntervalMs());
    setState(State::Playing);
}

void TideAnimation::pause() {
    if (state_ != State::Playing) return;
    timer_.stop();
    setState(State::Paused);
}

void TideAnimation::togglePlay() {
    if (state_ == State::Playing) pause();
    else play();
}

void TideAnimation::stop() {
    timer_.stop();
    hideAll();
    // Stop removes all lines, puts the position back at 1 and the frame to its default, then
    // reports that row so the control resets.
    position_ = 1;
    frame_ = {};
    setState(State::Stopped);
    emit rowChanged(frame_.row, rowTime());
}

void TideAnimation::setRow(int row) {
    if (rowCount() == 0) return;
    // The row is clamped to 1..rowCount: with 400 rows, 0 becomes 1 and 500 becomes 400.
    setPosition(std::clamp(row, 1, rowCount()));
}

void TideAnimation::setPosition(double position) {
    if (rowCount() == 0) return;
    // Setting a position while stopped shows the envelope and moves to paused, so dragging the
    // slider shows a still frame without playing.
    position_ = clock_.wrap(position);
    if (state_ == State::Stopped) {
        showEnvelope();
        setState(State::Paused);
    }
    restartClock();
    drawFrame();
}

void TideAnimation::setSpeedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(speeds().size())) return;
    // Applying the old speed first and then restarting the clock from that position keeps the line
    // from jumping back when the speed changes.
    if (state_ == State::Playing) advance();  // what the old speed played so far
    speedIndex_ = index;
    restartClock();
}

void TideAnimation::advance() {
    if (rowCount() == 0) return;
    // Nanoseconds to milliseconds. The position is recomputed from startPosition_ each tick, not
    // incremented, so errors do not accumulate.
    const double elapsedMs = static_cast<double>(played_.nsecsElapsed()) / 1e6;
    position_ = clock_.positionAfter(startPosition_, elapsedMs, hoursPerSecond());
    drawFrame();
}

void TideAnimation::setState(State state) {
    // stateChanged is emitted only on a real change, never for the same state twice.
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state_);
}

void TideAnimation::showEnvelope() {
    // The whole-run statistics are computed once, on first need, and kept in envelope_; later
    // plays only redraw them.
    if (!envelope_) {
        envelope_.emplace();
        const Statistics statistics = computeStatisticsOverAll(results_);
        // A cell that is not a number stopped the statistics: no envelope
        // rather than one of half-computed values (the window reports the cell).
        if (!statistics.error) {
            (*envelope_)[0] = {toDoubles(statistics.maxH), toDoubles(statistics.minH)};
            (*envelope_)[1] = {toDoubles(statistics.maxQ), toDoubles(statistics.minQ)};
            (*envelope_)[2] = {toDoubles(statistics.maxV), toDoubles(statistics.minV)};
        }
    }
    for (int i = 0; i < 3; ++i) {
        ChartPart& part = parts_[i];
        const auto& [highest, lowest] = (*envelope_)[i];
        // An envelope from failed statistics has empty vectors, whose size differs from the point
        // count, so both envelope slots are cleared, untitled and hidden. The moving slot is shown
        // either way.
        const bool drawn = highest.size() == part.xs.size();
        for (auto [slot, values, title] : {std::tuple{part.added.highest, &highest, "Highest of the run"},
                                           std::tuple{part.added.lowest, &lowest, "Lowest of the run"}}) {
            part.chart->clear(slot);
            if (drawn) part.chart->appendPoints(slot, part.xs, *values, part.labels);
            part.chart->setTitle(slot, drawn ? QString(title) : QString());
            part.chart->setSlotVisible(slot, drawn);
        }
        part.chart->setSlotVisible(part.added.moving, true);
    }
}

void TideAnimation::readRows(ChartPart& part) {
    // Rows are read again only when the frame's row changes; the frames between two rows reuse
    // earlier and later.
    if (part.earlierRow == frame_.row) return;
    part.earlierRow = frame_.row;
    const ResultTable& table = results_.table(quantityOf(part.quantity));
    // The later row is capped at the last row, so at the last row both vectors hold the same
    // values: with 400 rows, row 400 reads row 400 twice.
    const int laterRow = std::min(frame_.row + 1, rowCount());
    for (auto [row, values] : {std::pair{frame_.row, &part.earlier}, std::pair{laterRow, &part.later}})
        for (qsizetype k = 0; k < values->size(); ++k) {
            const std::optional<long double> value =
                parseCellValue(trimBlanks(table.cell(static_cast<int>(k) + 1, row)));
            // A cell that is not a number leaves a gap in the line.
            (*values)[k] = value ? static_cast<double>(*value) : std::numeric_limits<double>::quiet_NaN();
        }
}

void TideAnimation::drawFrame() {
    // frame_ gives the row and the fraction towards the next row; each point is interpolated by
    // betweenRows for its quantity from the earlier and later values.
    frame_ = clock_.frameAt(position_);
    const QString time = rowTime();
    const double f = frame_.fraction;
    for (ChartPart& part : parts_) {
        readRows(part);
        for (qsizetype k = 0; k < part.ys.size(); ++k)
            part.ys[k] = betweenRows(quantityOf(part.quantity), part.earlier[k], part.later[k], f);
        // The moving slot is emptied and refilled every frame and titled with the time, so the
        // legend shows the time drawn.
        part.chart->clear(part.added.moving);
        part.chart->appendPoints(part.added.moving, part.xs, part.ys, part.labels);
        part.chart->setTitle(part.added.moving, time);
    }
    emit rowChanged(frame_.row, time);
}

void TideAnimation::hideAll() {
    // The slots are cleared, untitled and hidden but never removed, so their numbers in added stay
    // valid for the next play.
    for (ChartPart& part : parts_)
        for (int slot : {part.added.highest, part.added.lowest, part.added.moving}) {
            part.chart->clear(slot);
            part.chart->setTitle(slot, {});
            part.chart->setSlotVisible(slot, false);
        }
}

// ---- The play control ----------------------------------------------------------

TideAnimationControl::TideAnimationControl(const RunResults& results, Chart* chartH, Chart* chartQ, Chart* chartV,
                                           QWidget* parent)
    : QWidget(parent), animation_(new TideAnimation(results, chartH, chartQ, chartV, this)) {
    setObjectName("tideAnimation");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);

    play_ = new QToolButton(this);
    play_->setObjectName("play");
    play_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    play_->setMinimumWidth(78);
    stop_ = new QToolButton(this);
    stop_->setObjectName("stop");
    stop_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stop_->setText("Stop");
    stop_->setToolTip("Stop the animation and remove its lines");

    auto* speedCaption = new QLabel("Speed", this);
    speed_ = new QComboBox(this);
    speed_->setObjectName("speed");
    for (const TideAnimation::Speed& s : TideAnimation::speeds()) speed_->addItem(s.caption);
    // The list items are added in speeds() order, so a combo index is a speed index.
    speed_->setCurrentIndex(animation_->speedIndex());
    speedCaption->setBuddy(speed_);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("rows");
    // The range is at least 1..1, so a run with no rows still gives a valid slider. The page step
    // is a twentieth of the rows, at least 1: 400 rows gives 20.
    slider_->setRange(1, std::max(1, animation_->rowCount()));
    slider_->setPageStep(std::max(1, animation_->rowCount() / 20));
    slider_->setToolTip("The output time shown");
    time_ = new QLabel(this);
    time_->setObjectName("time");
    time_->setFont(look::tahoma(9, true));
    // The minimum width fits a sample date-time text plus 8 pixels, so the label does not shrink
    // below a full time as the time changes.
    time_->setMinimumWidth(QFontMetrics(time_->font()).horizontalAdvance("00/00/0000 00:00") + 8);

    auto* caption = new QLabel("Tide along the node line:", this);
    caption->setFont(look::tahoma(8, true));
    row->addWidget(caption);
    row->addWidget(play_);
    row->addWidget(stop_);
    row->addSpacing(8);
    row->addWidget(speedCaption);
    row->addWidget(speed_);
    row->addSpacing(8);
    row->addWidget(slider_, 1);
    row->addWidget(time_);

    connect(play_, &QToolButton::clicked, animation_, &TideAnimation::togglePlay);
    connect(stop_, &QToolButton::clicked, animation_, &TideAnimation::stop);
    connect(speed_, &QComboBox::currentIndexChanged, animation_, &TideAnimation::setSpeedIndex);
    // Slider moves set the row; showRow blocks the slider's signals, so rows the animation reports
    // do not come back into setRow.
    connect(slider_, &QSlider::valueChanged, animation_, &TideAnimation::setRow);
    connect(animation_, &TideAnimation::stateChanged, this, &TideAnimationControl::showState);
    connect(animation_, &TideAnimation::rowChanged, this, &TideAnimationControl::showRow);
    // Shown once here because stateChanged fires only on a change.
    showState(animation_->state());
    showRow(animation_->row(), animation_->rowTime());
}

void TideAnimationControl::showState(TideAnimation::State state) {
    const bool playing = state == TideAnimation::State::Playing;
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setText(playing ? "Pause" : "Play");
    play_->setToolTip(playing ? "Hold the animation at this time" : "Animate the tide along the node line");
    // Stop is enabled while playing or paused; stopping again would change nothing.
    stop_->setEnabled(state != TideAnimation::State::Stopped);
}

void TideAnimationControl::showRow(int row, const QString& time) {
    const QSignalBlocker quiet(slider_);  // the animation set the row itself
    slider_->setValue(row);
    time_->setText(time);
}

}  // namespace zova::gui
