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

} // namespace
} // namespace SixDiceGame
