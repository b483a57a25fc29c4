// The run-settings panel of the "Input" tab: start date and time, output
// step, calculations per output step, duration, river discharge and the
// " Include N2, K2, P1" box, with the checks made when a field is left.
#pragma once

#include <QFrame>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zova {
class UserInterface;
}

namespace zova::gui {

class OutputStepBox;

class RunSettingsPanel : public QFrame {
    Q_OBJECT
public:
    RunSettingsPanel(zova::UserInterface& ui, QWidget* parent = nullptr);

    QLineEdit* startDate() const { return startDate_; }           // MaskEdit20
    QLineEdit* startTime() const { return startTime_; }           // MaskEdit21
    OutputStepBox* outputStep() const { return outputStep_; }     // ComboBox1
    QLineEdit* calculations() const { return calculations_; }     // Edit7
    QLineEdit* duration() const { return duration_; }             // Edit67
    QLineEdit* discharge() const { return discharge_; }           // Edit64
    QCheckBox* includeN2K2P1() const { return includeN2K2P1_; }   // CheckBox3
    QLabel* calculationStep() const { return calculationStep_; }  // Label7

    // The text a masked field holds for the model: separators included and
    // blank positions as spaces ("  /  /    " when empty).
    static QString maskedText(const QLineEdit* field);

    // Moves the focus without running the checks of the field being left:
    // for focus moves made by the program, not by the user.
    void moveFocusQuietly(QWidget* target);

signals:
    // A change of the output step, the calculations or the duration: the
    // results of an earlier run no longer belong to the inputs.
    void resultsWithdrawn();
    // A key was released in the river-discharge field while it holds a text.
    void dischargeTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The start date or time: its rule's check, the message and the focus
    // back for a text it refuses.
    void maskedFieldLeft(QLineEdit* field);
    void outputStepChosen(const QString& text);
    void outputListClosed();
    void calculationsLeft();
    void durationLeft();
    // Recomputes the calculation step from the output step and the given
    // number of calculations and shows it as the calculations field's hint;
    // false (and a message) when the number is 0.
    bool showTimeStep(long double outputMinutes, long double calcs);

    zova::UserInterface& ui_;
    QLineEdit* startDate_;
    QLineEdit* startTime_;
    OutputStepBox* outputStep_;
    QLineEdit* calculations_;
    QLineEdit* duration_;
    QLineEdit* discharge_;
    QCheckBox* includeN2K2P1_;
    QLabel* calculationStep_;

    QString previousText_;              // of the calculations or duration field, on entering
    QObject* enteredField_ = nullptr;   // the field previousText_ belongs to, until it is left
    QString previousOutputStep_;        // of the output-step box, when its list drops down
    bool newOutputStepChosen_ = false;  // since the list last dropped down
    bool quietFocusMove_ = false;
};

}  // namespace zova::gui
