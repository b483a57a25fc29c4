// The tide animated along the node line: a controller that draws H, Q and V
// of one output row after another as a moving line in three node-line charts,
// over the run's highest and lowest values drawn faintly behind it, and the
// play control (play/pause, stop, speed, a slider over the rows) that drives it.
// While stopped it leaves the charts exactly as they were: its slots are
// empty, hidden and without a legend entry.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "results/longitudinal/nodeline.h"

class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

namespace zova {
struct RunResults;
}

namespace zova::gui {

class Chart;

class TideAnimation : public QObject {
    Q_OBJECT
public:
    enum class State {
        Stopped,  // nothing drawn
        Playing,  // the timer moves the row on
        Paused,   // the line of the current row stays drawn
    };
    Q_ENUM(State)

    // A speed of the choice list: hours of tide shown per second.
    struct Speed {
        const char* caption;
        double hoursPerSecond;
    };
    static const std::vector<Speed>& speeds();
    static constexpr int kDefaultSpeed = 1;
    // The timer never ticks faster than this: 25 frames a second.
    static constexpr int kShortestFrameMs = 40;

    // Adds three slots (highest, lowest, moving line) to each chart, after
    // the slots it already has; charts H, Q and V show nrnode, nrbran and
    // nrbran points. The charts and the results must outlive the animation.
    TideAnimation(const zova::RunResults& results, Chart* chartH, Chart* chartQ, Chart* chartV,
                  QObject* parent = nullptr);
    ~TideAnimation() override;

    State state() const { return state_; }
    // The current output row, 1 .. rowCount().
    int row() const { return row_; }
    int rowCount() const;
    // The date/time of the current row (column 0 of grid_H).
    QString rowTime() const;

    int speedIndex() const { return speedIndex_; }
    // Rows moved on per timer tick and the tick interval the speed gives at
    // this run's output step.
    int rowsPerFrame() const;
    int frameIntervalMs() const;
    const QTimer& timer() const { return timer_; }

    // The slots it added to a chart, and whether a slot is one of them (a
    // window that reacts to clicks on its own lines leaves these alone).
    struct Slots {
        int highest = 0, lowest = 0, moving = 0;
    };
    Slots slotsOf(zova::Quantity quantity) const;
    bool ownsSlot(const Chart* chart, int slot) const;

public slots:
    void play();
    void pause();
    void togglePlay();  // play when not playing, else pause
    // Back to the state of no animation: everything it drew is removed.
    void stop();
    // Shows row `row` (clamped to the table); a stopped animation becomes paused there.
    void setRow(int row);
    void setSpeedIndex(int index);
    // One timer tick: moves on by rowsPerFrame() rows, from the last row back to the first.
    void advance();

signals:
    void stateChanged(zova::gui::TideAnimation::State state);
    void rowChanged(int row, const QString& time);

private:
    struct ChartPart {
        Chart* chart = nullptr;
        zova::Quantity quantity = zova::Quantity::H;
        Slots added;
        QVector<double> xs;
        QStringList labels;
        QVector<double> ys;  // the moving line's values, reused every frame
    };

    void setState(State state);
    void showEnvelope();
    void drawRow();
    void hideAll();

    const zova::RunResults& results_;
    std::array<ChartPart, 3> parts_;
    // Highest and lowest along the node line over all rows, per chart; found
    // when first needed (reading every cell of a large table takes a while).
    std::optional<std::array<std::array<QVector<double>, 2>, 3>> envelope_;
    QTimer timer_;
    State state_ = State::Stopped;
    int row_ = 1;
    int speedIndex_ = kDefaultSpeed;
};

// The play control: a play/pause button, a stop button, the speed choice, a
// slider over the output rows and the date/time of the row shown.
class TideAnimationControl : public QWidget {
    Q_OBJECT
public:
    // Creates the animation of the three charts (see TideAnimation) and its control.
    TideAnimationControl(const zova::RunResults& results, Chart* chartH, Chart* chartQ, Chart* chartV,
                         QWidget* parent = nullptr);

    TideAnimation* animation() const { return animation_; }
    QToolButton* playButton() const { return play_; }
    QToolButton* stopButton() const { return stop_; }
    QComboBox* speedBox() const { return speed_; }
    QSlider* slider() const { return slider_; }
    QLabel* timeLabel() const { return time_; }

private:
    void showState(TideAnimation::State state);
    void showRow(int row, const QString& time);

    TideAnimation* animation_;
    QToolButton* play_;
    QToolButton* stop_;
    QComboBox* speed_;
    QSlider* slider_;
    QLabel* time_;
};

}  // namespace zova::gui
