// Entry point of every test binary: a Qt application object on the offscreen platform, then GoogleTest.
#include <gtest/gtest.h>

#ifdef TELVORA_GUI_TESTS
#include "platform.h"

#include <QApplication>
using App = QApplication;
#else
#include <QCoreApplication>
using App = QCoreApplication;
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("LANG") || qgetenv("LANG") == "C") qputenv("LANG", "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
#ifdef TELVORA_GUI_TESTS
    telvora::platform::prepareWebEngine();
#endif
    App app(argc, argv);
    return RUN_ALL_TESTS();
}
