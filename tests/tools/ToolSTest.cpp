// Copy and paste through the default clipboard and through one the backend hands over.
#include "tools/ToolS.h"

#include <gtest/gtest.h>

namespace SixDiceGame {
namespace {

// One test: once switched, the process-wide default cannot be chosen again.
TEST(ToolSTest, CopyAndPasteGoThroughTheClipboardInUse) {
    ToolS::Copy("第一段 text");
    EXPECT_EQ(ToolS::Paste(), "第一段 text");

    static engine::InMemoryClipboard backendClipboard; // outlives every later use by ToolS
    backendClipboard.SetText("from the backend");
    ToolS::UseClipboard(backendClipboard);
    EXPECT_EQ(ToolS::Paste(), "from the backend");

    ToolS::Copy("");
    EXPECT_EQ(backendClipboard.GetText(), "");
    EXPECT_EQ(ToolS::Paste(), "");
}

// A window's clipboard goes with the window: once its scope ends, ToolS is back on the one before.
TEST(ToolSTest, AScopedClipboardServesWhileItLivesThenTheOneBeforeIsBack) {
    ToolS::Copy("before the window");
    {
        engine::InMemoryClipboard window;
        const ToolSClipboardScope scope(window);
        EXPECT_EQ(ToolS::Paste(), "");
        ToolS::Copy("in the window");
        EXPECT_EQ(window.GetText(), "in the window");
    }
    EXPECT_EQ(ToolS::Paste(), "before the window");
}

} // namespace
} // namespace SixDiceGame
