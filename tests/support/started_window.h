// The fixture of the window tests: a window started on a fresh test installation as its program starts
// it (FormCreate), and shown. `Messages` records what the window would say.
#pragma once

#include "install_dir.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace telvora::test {

template <typename Window, typename Messages>
class StartedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Window>(InstallDir(install.root()), messages);
        ASSERT_TRUE(window->FormCreate());
        window->show();
    }

    TempInstall install;
    Messages messages;
    std::unique_ptr<Window> window;
};

}  // namespace telvora::test
