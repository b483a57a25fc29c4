// A shown main window driven through the scripted fake user, with helpers to
// reach its controls by name and to write model files for Open.
#pragma once

#include <gtest/gtest.h>

#include "mainwindow/objectnames.h"

#include "mainwindow/mainwindow.h"
#include "model/branchediting.h"
#include "model/branches.h"
#include "model/modelfile.h"
#include "support/fakeui.h"
#include "support/modelbuilder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>

namespace zova::gui::testing {

struct MainWindowTest : ::testing::Test {
    zova::testing::FakeUserInterface ui;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;

    void SetUp() override {
        window = std::make_unique<MainWindow>(ui);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { window.reset(); }

    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    QLineEdit* edit(std::string_view name) const {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    }
    QComboBox* outputStep() const { return window->findChild<QComboBox*>("ComboBox1"); }
    bool resultsShown() const {
        for (int i = 1; i <= 4; ++i)
            if (!window->tabs()->isTabVisible(i)) return false;
        return true;
    }
    bool resultsHidden() const {
        for (int i = 1; i <= 4; ++i)
            if (window->tabs()->isTabVisible(i)) return false;
        return !action(names::kNodeGraphs)->isEnabled() && !action(names::kStatistics)->isEnabled() &&
               !action(names::kTimeSeriesGraphs)->isEnabled();
    }

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    void writeFile(const std::string& file, const zova::Model& model) const {
        const auto bytes = zova::encodeModel(model);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Opens a model through the menu, the fake dialog choosing `file`.
    void open(const std::string& file) {
        ui.fileNames.push_back(file);
        action(names::kOpen)->trigger();
    }

    // A small model that runs without questions: `branches` equal branches,
    // 2 days at 60 minutes with 10 calculations, an M2 tide at boundary A.
    static zova::Model runnableModel(int branches = 1) {
        return zova::testing::ModelBuilder()
            .branches(branches, zova::testing::channel(-10, 100, 10000))
            .hourlyFor(2)
            .text("zo_1", "0")
            .m2(1);
    }
    // Opens a runnable model and calculates it.
    void openAndRun(int branches = 1) {
        const std::string file = path("run.zvf");
        writeFile(file, runnableModel(branches));
        open(file);
        action(names::kCalculate)->trigger();
        ui.shown.clear();
    }
};

}  // namespace zova::gui::testing
