// The main window's model file commands (Open, Save, Save as...) and the
// binding of the input fields to the model by their names.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include "branchgrid.h"
#include "inputtab.h"
#include "mainwindow.h"
#include "model/modelfile.h"
#include "modelstore.h"
#include "outputstepbox.h"
#include "runsettingspanel.h"
#include "simulation/engine.h"
#include "tidalpanel.h"
#include "ui/userinterface.h"
#include "views/common/fieldcontrol.h"

namespace zova::gui {

using zova::CommandEvent;

namespace {

// Passed as FileDialogOptions::filter to the Open and Save as dialogs.
const char* kFilter = "zvf files (*.zvf)|*.zvf";

}  // namespace

// Each catalogued field is looked up by object name among this window's descendants; the assertion
// only checks in debug builds. The lambdas capture the name by value, so each connection keeps its
// own.
void MainWindow::bindFields() {
    for (int i = 0; i < zova::kFieldCount; ++i) {
        const std::string name(zova::kFields[i].name);
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
        Q_ASSERT_X(w, "bindFields", "every catalogued field has a control");
        fields_[i] = w;
        // What the user types goes into the store; the store's own changes
        // come back through showModelText with the widget's signals blocked.
        switch (zova::kFields[i].kind) {
            case zova::FieldKind::MaskEdit: {
                auto* edit = static_cast<QLineEdit*>(w);
                // A mask edit's text goes through RunSettingsPanel::maskedText before modelText
                // turns it into the model's text.
                connect(edit, &QLineEdit::textChanged, this,
                        [this, name, edit] { store_->editText(name, modelText(RunSettingsPanel::maskedText(edit))); });
                break;
            }
            case zova::FieldKind::ComboBox:
                connect(static_cast<QComboBox*>(w), &QComboBox::currentTextChanged, this,
                        [this, name](const QString& text) { store_->editText(name, modelText(text)); });
                break;
            case zova::FieldKind::Edit:
                connect(static_cast<QLineEdit*>(w), &QLineEdit::textChanged, this,
                        [this, name](const QString& text) { store_->editText(name, modelText(text)); });
                break;
        }
    }
    // The two check boxes are bound by toggled, so a change made in code reaches the store as well
    // as a click.
    connect(input_->boundaryB()->applyBoundaryB(), &QCheckBox::toggled, store_, &ModelStore::editApplyBoundaryB);
    connect(input_->runSettings()->includeN2K2P1(), &QCheckBox::toggled, store_, &ModelStore::editIncludeN2K2P1);
    connect(store_, &ModelStore::textChanged, this, &MainWindow::showModelText);
    connect(store_, &ModelStore::replaced, this, &MainWindow::showModel);
    // Fills every control from the initial model once, before any later change comes in through
    // replaced.
    showModel();
}

// Sets a control's text without running any of its handlers.
void MainWindow::showModelText(int i) {
    // Blocking signals keeps this update from going back into the store through the connections
    // made in bindFields. For a combo box, findText gives -1 for a text not in the list; that
    // clears the selection, and setEditText then shows the text anyway.
    QWidget* w = fields_[i];
    const QString text = widgetText(store_->model().texts[i]);
    const QSignalBlocker block(w);
    if (zova::kFields[i].kind == zova::FieldKind::ComboBox) {
        auto* box = static_cast<QComboBox*>(w);
        box->setCurrentIndex(box->findText(text));
        box->setEditText(text);
    } else {
        static_cast<QLineEdit*>(w)->setText(text);
    }
}

void MainWindow::showModel() {
    for (int i = 0; i < zova::kFieldCount; ++i) showModelText(i);
    const zova::Model& model = store_->model();
    for (auto [box, checked] :
         {std::pair<QCheckBox*, bool>{input_->boundaryB()->applyBoundaryB(), model.applyBoundaryB},
          {input_->runSettings()->includeN2K2P1(), model.includeN2K2P1}}) {
        // Blocked, so the toggled connections don't write the same values back to the store.
        const QSignalBlocker block(box);
        box->setChecked(checked);
    }
}

// Working on a copy and calling replace once sends a single replaced signal, so showModel redraws
// everything once. The output step is saved before clearInputs and put back unless it is to be
// cleared too.
void MainWindow::clearModel(bool includingOutputStep, bool includingChecks) {
    zova::Model model = store_->model();
    const std::string outputStep = model.text(zova::field::outputStep);
    model.clearInputs();
    if (!includingOutputStep) model.setText(zova::field::outputStep, outputStep);
    if (includingChecks) model.applyBoundaryB = model.includeN2K2P1 = false;
    store_->replace(model);
}

// Unlike New, the output step is cleared and the check states are kept.
void MainWindow::prepareOpen() {
    // The model and the results are cleared before the dialog opens.
    input_->calculationStatus()->clear();
    input_->runSettings()->calculationStep()->clear();
    input_->grid()->setEnabled(true);
    input_->grid()->clearBranchColumns();
    commandEvent(CommandEvent::OpenStarted);
    clearModel(true, false);
    comparison_.clearObservations();
    setInputsEnabled(true);
}

void MainWindow::Open1Click() {
    prepareOpen();
    zova::FileDialogOptions options;
    options.filter = kFilter;
    options.defaultExtension = "zvf";
    options.initialFolder = QCoreApplication::applicationDirPath().toStdString();
    const auto path = ui_.openFileName(options);
    // A cancelled dialog leaves the cleared model with its inputs enabled, and the status line
    // reads "New".
    if (!path) {
        input_->markerA()->hide();
        input_->markerB()->hide();
        setFileStatus("New");
        return;
    }
    readModelFile(*path);
}

void MainWindow::openModelFile(const std::string& path) {
    prepareOpen();
    readModelFile(path);
}

void MainWindow::readModelFile(const std::string& path) {
    // currentFile_ takes the path before loading, whatever the outcome.
    currentFile_ = path;
    zova::Model model = store_->model();
    const zova::LoadResult loaded = zova::loadModelFile(path, model);
    switch (loaded.status) {
        // For NotFound and OpenFailed the method returns here: no grid rebuild, no FileRead, the
        // status line unchanged.
        case zova::LoadStatus::NotFound: ui_.message(loaded.message); return;
        case zova::LoadStatus::OpenFailed: ui_.error(loaded.message); return;
        case zova::LoadStatus::ReadFailed:
            store_->replace(model);  // what was read before the failure stays
            ui_.message(loaded.message);
            break;
        case zova::LoadStatus::Loaded:
            store_->replace(model);
            input_->runSettings()->moveFocusQuietly(input_->grid());
            break;
    }
    updateStringGrid();
    commandEvent(CommandEvent::FileRead);
    setFileStatus("File opened: " + path);
    // The observation files listed beside the model.
    for (const std::string& refused : comparison_.openObservations(path)) ui_.message(refused, BoxIcon::Warning);
}

void MainWindow::Save1Click() {
    if (!modelHasBranch()) {
        ui_.message(zova::kNoBranchesMessage);
        return;
    }
    // With no file of its own, Save writes to the name last chosen in the Save as dialog.
    if (currentFile_.empty()) currentFile_ = saveDialogName_;
    if (const auto failure = zova::writeModelFile(currentFile_, currentModel(), true)) {
        ui_.error(*failure);
        return;
    }
    ui_.message("File saved successfully:  " + currentFile_);
    commandEvent(CommandEvent::Saved);
    // A failure to save the observations is reported after the model itself is saved; the status
    // line still shows the file.
    if (const auto failure = comparison_.saveObservations(currentFile_)) ui_.error(*failure);
    setFileStatus("file: " + currentFile_);
}

void MainWindow::Saveas1Click() {
    if (!modelHasBranch()) return;
    zova::FileDialogOptions options;
    options.title = "Save file";
    options.filter = kFilter;
    options.defaultExtension = "zvf";
    options.initialFolder = QCoreApplication::applicationDirPath().toStdString();
    options.initialFileName = currentFile_;
    options.confirmOverwrite = true;
    const auto path = ui_.saveFileName(options);
    if (!path) return;
    // The dialog's name is kept even if the write below fails; currentFile_ changes only after a
    // successful write.
    saveDialogName_ = *path;
    if (const auto failure = zova::writeModelFile(*path, currentModel(), false)) {
        ui_.error(*failure);
        return;
    }
    currentFile_ = *path;
    ui_.message("File saved successfully:  " + *path);
    commandEvent(CommandEvent::Saved);
    if (const auto failure = comparison_.saveObservations(*path)) ui_.error(*failure);
    setFileStatus("file: " + *path);
}

}  // namespace zova::gui
