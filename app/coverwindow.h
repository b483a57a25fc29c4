// The cover window shown before the main window: the title artwork over the
// whole screen and the "  Start program" button that closes it.
#pragma once

#include <QDialog>

class QPushButton;

namespace zova::gui {

class CoverWindow : public QDialog {
    Q_OBJECT
public:
    explicit CoverWindow(QWidget* parent = nullptr);
    QPushButton* startButton() const { return start_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* start_;
};

// Paints the title artwork into `size` (designed for 1889 by 1004 pixels and
// stretched to fit).
void paintCoverArt(class QPainter& painter, const QSize& size);

}  // namespace zova::gui
