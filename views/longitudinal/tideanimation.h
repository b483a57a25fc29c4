// The tide animated along the node line: a controller that draws H, Q and V
// as a moving line in three node-line charts, over the run's highest and
// lowest values drawn faintly behind it, and the play control (play/pause,
// stop, speed, a slider over the rows) that drives it. While playing it draws
// frames at a steady rate; the core's AnimationClock says where each stands,
// and between two output rows the values are interpolated linearly in time.
// While stopped it leaves the charts exactly as they were: its slots are
// empty, hidden and without a legend entry.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "results/longitudinal/animationclock.h"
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

    // Adds three slots (highest, lowest, moving line) to each chart, after
    // the slots it already has; charts H, Q and V show nrnode, nrbran and
    // nrbran points. The charts and the results must outlive the animation.
    TideAnimation(const zova::RunResults& results, Chart* chartH, Chart* chartQ, Chart* chartV,
                  QObject* parent = nullptr);
    ~TideAnimation() override;

    State state() const { return state_; }
    // The output row shown, 1 .. rowCount(), and how far on towards the next
    // one the frame stands (0 <= fraction < 1).
    int row() const { return frame_.row; }
    double fraction() const { return frame_.fraction; }
    double position() const { return position_; }
    int rowCount() const;
    // The time the frame shows: the row's date/time (column 0 of grid_H),
    // moved on by the whole minutes of the fraction.
    QString rowTime() const;

    int speedIndex() const { return speedIndex_; }
    // Rows passed per frame at the speed and this run's output step, and the
    // timer's interval (the same at every speed).
    double rowsPerFrame() const;
    int frameIntervalMs() const { return zova::AnimationClock::kFrameIntervalMs; }
    const QTimer& timer() const { return timer_; }

    // The slots it added to a chart, and whether a slot is one of them (a
    // window that reacts to clicks on its own lines leaves these alone).
    struct Slots {
        int highest = 0, lowest = 0, moving = 0;
    };
    Slots slotsOf(zova::LineQuantity quantity) const;
    bool ownsSlot(const Chart* chart, int slot) const;

public slots:
    void play();
    void pause();
    void togglePlay();  // play when not playing, else pause
    // Back to the state of no animation: everything it drew is removed.
    void stop();
    // Shows row `row` (clamped to the table); a stopped animation becomes paused there.
    void setRow(int row);
    // Shows the moment `position` rows on (AnimationClock: 1 the first row,
    // 2.5 halfway between the second and the third); playing goes on from there.
    void setPosition(double position);
    void setSpeedIndex(int index);
    // One timer tick: the frame of the time played since playing started
    // (or last changed speed or row), round again after the last row.
    void advance();

signals:
    void stateChanged(zova::gui::TideAnimation::State state);
    // Every frame drawn: its row and the time it shows.
    void rowChanged(int row, const QString& time);

private:
    struct ChartPart {
        Chart* chart = nullptr;
        zova::LineQuantity quantity = zova::LineQuantity::H;
        Slots added;
        QVector<double> xs;
        QStringList labels;
        QVector<double> ys;  // the moving line's values, reused every frame
        // The values of the two rows a frame lies between, read when the rows change.
        int earlierRow = 0;
        QVector<double> earlier, later;
    };

    void setState(State state);
    void showEnvelope();
    void readRows(ChartPart& part);
    void drawFrame();
    void hideAll();
    double hoursPerSecond() const;
    // Playing goes on from the current position as from now.
    void restartClock();

    const zova::RunResults& results_;
    std::array<ChartPart, 3> parts_;
    // Highest and lowest along the node line over all rows, per chart; found
    // when first needed (reading every cell of a large table takes a while).
    std::optional<std::array<std::array<QVector<double>, 2>, 3>> envelope_;
    QTimer timer_;
    zova::AnimationClock clock_;
    QElapsedTimer played_;      // since playing started or last changed speed or row
    double startPosition_ = 1;  // the position at that moment
    double position_ = 1;
    zova::AnimationFrame frame_;
    State state_ = State::Stopped;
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
