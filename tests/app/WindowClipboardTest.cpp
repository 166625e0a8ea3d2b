// The game window in this process, on SDL's offscreen video driver: what the play command wires to the
// window's backend (here ToolS to the window's clipboard).
#include "OffscreenWindow.h"
#include "TempFolder.h"
#include "app/PlayCommand.h"
#include "engine/core/Engine.h"
#include "tools/ToolS.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using SixDiceGame::ToolS;

class WindowInProcess : public ::testing::Test {
protected:
    void SetUp() override { testutil::UseOffscreenWindow(); }

    // Runs the window until its title screenshot is taken; `whileOpen` gets the engine once the
    // scene is loaded.
    void RunWindow(const std::function<void(engine::Engine&)>& whileOpen) {
        SixDiceApp::PlayOptions options;
        options.dataDir = folder.Path() / "data";
        options.screenshot = folder.Path() / "title.png";
        EXPECT_EQ(SixDiceApp::RunWindow(options, whileOpen), 0);
    }

    testutil::TempFolder folder;
};

TEST_F(WindowInProcess, ToolSCopiesToAndPastesFromTheWindowsClipboardWhileItIsOpen) {
    std::string copiedToWindow;
    std::string pastedFromWindow;
    RunWindow([&](engine::Engine& engine) {
        ToolS::Copy("复制 to the desktop");
        copiedToWindow = engine.GetClipboard().GetText();
        engine.GetClipboard().SetText("粘贴 from the desktop");
        pastedFromWindow = ToolS::Paste();
    });
    EXPECT_EQ(copiedToWindow, "复制 to the desktop");
    EXPECT_EQ(pastedFromWindow, "粘贴 from the desktop");

    // The window's clipboard went with the window; ToolS still works, in the process.
    ToolS::Copy("after the window");
    EXPECT_EQ(ToolS::Paste(), "after the window");
}

} // namespace
