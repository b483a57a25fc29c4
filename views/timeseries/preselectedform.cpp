// The dialog "Time Series Graphs" and its code fields.
#include "preselectedform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "editseries.h"
#include "model/fieldrules.h"
#include "model/fields.h"
#include "timeseriesgraphform.h"
#include "views/common/fieldcontrol.h"
#include "views/common/look.h"

namespace zova::gui {

// ---- SeriesCodeEdit ---------------------------------------------------------

SeriesCodeEdit::SeriesCodeEdit(QWidget* parent) : QLineEdit(parent) {
    // Only user edits pass through here, because setText does not emit textEdited, so the setText
    // below does not call this again. The text goes through modelText and widgetText around the
    // upper-casing, and the cursor is put back because setText moves it to the end.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!upperCase_) return;
        const QString upper = widgetText(zova::upperCaseLatin1(modelText(text)));
        if (text == upper) return;
        const int cursor = cursorPosition();
        setText(upper);
        setCursorPosition(cursor);
    });
}

void SeriesCodeEdit::setUpperCase(bool on) { upperCase_ = on; }

// Example: limit 6, text "ABCDE" (5 characters) with 2 selected gives 6 - 5 + 2 = 3 characters
// that may still go in.
int SeriesCodeEdit::roomLeft() const {
    // A typed character replaces the selected ones.
    return typedLimit_ - static_cast<int>(text().size()) + static_cast<int>(selectedText().size());
}

void SeriesCodeEdit::keyPressEvent(QKeyEvent* event) {
    if (typedLimit_ > 0) {
        // A paste inserts at most `room` characters of the clipboard, and with no room the paste
        // is dropped entirely; the base class never sees it, so it cannot go past the limit.
        if (event->matches(QKeySequence::Paste)) {
            const int room = roomLeft();
            if (room > 0) insert(QGuiApplication::clipboard()->text().left(room));
            return;
        }
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        // Only printable keys without Ctrl or Meta are refused when they do not fit; editing and
        // navigation keys always pass. With room 0, typing "A" is dropped.
        if (printable && roomLeft() < typed.size()) return;
    }
    QLineEdit::keyPressEvent(event);
}

void SeriesCodeEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class handles the click first, then the signal opens the chooser.
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// ---- TPreselectedTimeSeriesForm ------------------------------------------------

namespace {

// Vertical step between graph sets; in each set the fields sit at top + 16 and the button at top +
// 12.
constexpr int kRowHeight = 48;
// Left edges of the six fields, 56 pixels apart, for fields 50 pixels wide.
constexpr std::array<int, 6> kFieldX = {16, 72, 128, 184, 240, 296};

// The small picture on the graph buttons: two lines over an axis cross.
QIcon graphPicture() {
    QPixmap pixmap(20, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(2, 1, 2, 16);
    p.drawLine(2, 16, 19, 16);
    p.setPen(QPen(QColor(0, 160, 0), 1.6));
    const QPointF wave[] = {{3, 10}, {6, 4}, {9, 9}, {12, 13}, {15, 7}, {18, 3}};
    p.drawPolyline(wave, 6);
    p.setPen(QPen(QColor(0, 0, 255), 1.6));
    const QPointF flow[] = {{3, 13}, {7, 11}, {11, 6}, {15, 11}, {18, 12}};
    p.drawPolyline(flow, 5);
    return QIcon(pixmap);
}

}  // namespace

TPreselectedTimeSeriesForm::TPreselectedTimeSeriesForm(const zova::RunResults& results, const zova::Model& model,
                                                       zova::UserInterface& ui, QWidget* parent)
    : QDialog(parent), results_(results), model_(model), ui_(ui) {
    setObjectName(QStringLiteral("PreselectedTimeSeriesForm"));
    setWindowTitle(QStringLiteral("Time Series Graphs"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(look::tahoma(8, true));
    // A dialog the user does not resize: its size stays the one shown (the
    // few pixels of play a size range would allow bring the window manager's
    // resize handle, a stray line under the dialog, and a maximise button).
    setFixedSize(416, 291);

    const QIcon picture = graphPicture();
    for (int set = 1; set <= zova::kGraphSets; ++set) {
        // Set 1 starts at 0 and set 5 at 4 * 48 = 192.
        const int top = (set - 1) * kRowHeight;
        for (int position = 1; position <= zova::kCodesPerSet; ++position) {
            auto* edit = new SeriesCodeEdit(this);
            edit->setObjectName(QString::fromStdString(zova::dialogFieldName(set, position)));
            edit->setGeometry(kFieldX[position - 1], top + 16, 50, 21);
            // Typed as the field's rule says, into the model's field of this set and place.
            const zova::FieldRule& rule = *zova::findFieldRule(zova::field::graphSets[set - 1][position - 1]);
            edit->setUpperCase(rule.upperCase);
            edit->setTypedLimit(rule.typedLength);
            applyFieldRule(edit, rule);
            // set and position are captured by value and are 1-based, as field() and
            // chooseSeries() take them.
            connect(edit, &SeriesCodeEdit::doubleClicked, this, [this, set, position] { chooseSeries(set, position); });
            fields_[set - 1][position - 1] = edit;
        }
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(set));
        button->setGeometry(360, top + 12, 31, 30);
        button->setIcon(picture);
        button->setIconSize(QSize(20, 18));
        button->setAutoRaise(false);
        connect(button, &QToolButton::clicked, this, [this, set] { showGraph(set); });
        buttons_[set - 1] = button;
    }
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("Close"));
    // Below the last set: with five sets, y = 5 * 48 + 12 = 252, inside the fixed height of 291.
    close_->setGeometry(16, zova::kGraphSets * kRowHeight + 12, 112, 27);
    // Without autoDefault, Enter in a code field does not press Close and accept the dialog.
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TPreselectedTimeSeriesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Placement and the filling of the fields happen on the first show only, so showing the same
    // dialog again keeps the user's edits and any move.
    if (placed_) return;
    placed_ = true;
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->geometry();
        // Top-left at two thirds across and halfway down the screen: on a 1920x1080 screen at (0,
        // 0) this gives (1280, 540).
        move(s.left() + (s.width() / 3) * 2, s.top() + s.height() / 2);
    }
    const zova::GraphSetTexts sets = zova::GraphSetTexts::fromModel(model_);
    for (int set = 0; set < zova::kGraphSets; ++set)
        for (int i = 0; i < zova::kCodesPerSet; ++i) fields_[set][i]->setText(widgetText(sets.sets[set][i]));
}

zova::GraphSetTexts TPreselectedTimeSeriesForm::texts() const {
    zova::GraphSetTexts sets;
    for (int set = 0; set < zova::kGraphSets; ++set)
        for (int i = 0; i < zova::kCodesPerSet; ++i) sets.sets[set][i] = modelText(fields_[set][i]->text());
    return sets;
}

void TPreselectedTimeSeriesForm::showGraph(int set) {
    const zova::GraphSetTexts sets = texts();
    const auto& fields = sets.sets[set - 1];
    // A set whose six fields are all blank opens no graph.
    if (!zova::anySeriesField(fields)) return;
    // The graph gets the texts as typed now, saved or not, and exec() blocks until it is closed.
    TTimeSeriesGraphForm graph(results_, model_, ui_, fields, this);
    graph.exec();
}

void TPreselectedTimeSeriesForm::chooseSeries(int set, int position) {
    TfmEditSeries chooser(results_, model_, ui_, this);
    const QRect frame = frameGeometry();
    QPoint place(frame.left() + frame.width() + 3, frame.top());
    // Beside the dialog, but not off the screen: the dialog stands two thirds
    // of the way across, where a chooser beside it may not fit.
    if (const QScreen* screen = this->screen()) {
        constexpr int kFrameAllowance = 10;  // the chooser's own frame, not known before it is shown
        const QRect area = screen->availableGeometry();
        // The chooser's size is fixed in its constructor, so width() and height() are known before
        // it is shown. Example: screen area right 1919, width 213, so x is at most 1919 + 1 - 213
        // - 10 = 1697. With bottom 1079 and height 310, y is at most 1080 - 310 - 30 = 740.
        place.setX(std::min(place.x(), area.right() + 1 - chooser.width() - kFrameAllowance));
        place.setY(std::min(place.y(), area.bottom() + 1 - chooser.height() - 3 * kFrameAllowance));
    }
    chooser.move(place);
    chooser.exec();
    const std::string& choice = chooser.resultingchoice();
    // The field always takes the choice, so closing the chooser without a pick empties it.
    field(set, position)->setText(widgetText(choice));
}

}  // namespace zova::gui
