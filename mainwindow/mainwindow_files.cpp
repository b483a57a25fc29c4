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
#include "outputstepbox.h"
#include "runsettingspanel.h"
#include "tidalpanel.h"
#include "ui/userinterface.h"

namespace zova::gui {

namespace {

const char* kFilter = "zvf files (*.zvf)|*.zvf";

// Texts are one byte a character in the model and its file.
std::string modelText(const QString& text) { return text.toLatin1().toStdString(); }
QString widgetText(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }

}  // namespace

void MainWindow::collectFields() {
    for (int i = 0; i < zova::kFieldCount; ++i) {
        const std::string_view name = zova::kFields[i].name;
        fields_[i] = findChild<QWidget*>(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
        Q_ASSERT_X(fields_[i], "collectFields", "every catalogued field has a control");
    }
}

zova::Model MainWindow::currentModel() const {
    zova::Model model;
    model.branches = branches_;
    for (int i = 0; i < zova::kFieldCount; ++i) {
        QWidget* w = fields_[i];
        switch (zova::kFields[i].kind) {
            case zova::FieldKind::MaskEdit:
                model.texts[i] = modelText(RunSettingsPanel::maskedText(static_cast<QLineEdit*>(w)));
                break;
            case zova::FieldKind::ComboBox: model.texts[i] = modelText(static_cast<QComboBox*>(w)->currentText()); break;
            case zova::FieldKind::Edit: model.texts[i] = modelText(static_cast<QLineEdit*>(w)->text()); break;
        }
    }
    model.applyBoundaryB = input_->boundaryB()->applyBoundaryB()->isChecked();
    model.includeN2K2P1 = input_->runSettings()->includeN2K2P1()->isChecked();
    return model;
}

// Sets the texts and check states without running any field handler.
void MainWindow::applyModel(const zova::Model& model) {
    branches_ = model.branches;
    for (int i = 0; i < zova::kFieldCount; ++i) {
        QWidget* w = fields_[i];
        const QSignalBlocker block(w);
        if (zova::kFields[i].kind == zova::FieldKind::ComboBox) {
            auto* box = static_cast<QComboBox*>(w);
            box->setCurrentIndex(box->findText(widgetText(model.texts[i])));
            box->setEditText(widgetText(model.texts[i]));
        } else {
            static_cast<QLineEdit*>(w)->setText(widgetText(model.texts[i]));
        }
    }
    for (auto [box, checked] : {std::pair<QCheckBox*, bool>{input_->boundaryB()->applyBoundaryB(), model.applyBoundaryB},
                                {input_->runSettings()->includeN2K2P1(), model.includeN2K2P1}}) {
        const QSignalBlocker block(box);
        box->setChecked(checked);
    }
}

void MainWindow::emptyFields(bool includingOutputStep) {
    for (int i = 0; i < zova::kFieldCount; ++i) {
        QWidget* w = fields_[i];
        const QSignalBlocker block(w);
        if (zova::kFields[i].kind != zova::FieldKind::ComboBox) {
            static_cast<QLineEdit*>(w)->clear();
        } else if (includingOutputStep) {
            static_cast<QComboBox*>(w)->setCurrentIndex(-1);
            static_cast<QComboBox*>(w)->setEditText(QString());
        }
    }
}

void MainWindow::Open1Click() {
    // The model and the results are cleared before the dialog opens.
    input_->calculationStatus()->clear();
    input_->runSettings()->calculationStep()->clear();
    input_->grid()->setEnabled(true);
    input_->grid()->clearBranchColumns();
    hideResults();
    save1_->setEnabled(true);
    branches_.clear();
    emptyFields(true);
    setInputsEnabled(true);

    zova::FileDialogOptions options;
    options.filter = kFilter;
    options.defaultExtension = "zvf";
    options.initialFolder = QCoreApplication::applicationDirPath().toStdString();
    const auto path = ui_.openFileName(options);
    if (!path) {
        input_->markerA()->hide();
        input_->markerB()->hide();
        setFileStatus("New");
        return;
    }
    currentFile_ = *path;

    zova::Model model = currentModel();
    const zova::LoadResult loaded = zova::loadModelFile(*path, model);
    switch (loaded.status) {
        case zova::LoadStatus::NotFound: ui_.message(loaded.message); return;
        case zova::LoadStatus::OpenFailed: ui_.error(loaded.message); return;
        case zova::LoadStatus::ReadFailed:
            applyModel(model);  // what was read before the failure stays
            ui_.message(loaded.message);
            break;
        case zova::LoadStatus::Loaded:
            applyModel(model);
            input_->runSettings()->moveFocusQuietly(input_->grid());
            break;
    }
    updateStringGrid();
    save1_->setEnabled(true);
    saveas1_->setEnabled(true);
    setFileStatus("File opened: " + *path);
}

void MainWindow::Save1Click() {
    if (!modelHasBranch()) {
        ui_.message("No branches defined...  ");
        return;
    }
    if (currentFile_.empty()) currentFile_ = saveDialogName_;
    if (const auto failure = zova::writeModelFile(currentFile_, currentModel(), true)) {
        ui_.error(*failure);
        return;
    }
    ui_.message("File saved successfully:  " + currentFile_);
    save1_->setEnabled(true);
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
    saveDialogName_ = *path;
    if (const auto failure = zova::writeModelFile(*path, currentModel(), false)) {
        ui_.error(*failure);
        return;
    }
    currentFile_ = *path;
    ui_.message("File saved successfully:  " + *path);
    save1_->setEnabled(true);
    setFileStatus("file: " + *path);
}

}  // namespace zova::gui
