// Test entry point for tests that need the Qt application (run with QT_QPA_PLATFORM=offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <optional>

#include "platform/gui_application.h"
#include "support/test_folder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never need a display; test discovery at build time runs without the CTest environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without XDG_RUNTIME_DIR Qt makes its runtime folder in the shared temporary folder; the
    // tests keep it in a folder of their own.
    std::optional<quorvane::testing::TestFolder> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace("xdg-runtime");
        const QString folder = QString::fromStdString(runtime->path().string());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    quorvane::platform::UseMetricStandIns();
    return RUN_ALL_TESTS();
}
