// Copy and paste text through the clipboard service of the running backend.
#pragma once

#include "engine/services/Clipboard.h"

#include <string>
#include <string_view>

namespace SixDiceGame {

class ToolS {
public:
    ToolS() = delete;

    // info becomes the clipboard's text.
    static void Copy(std::string_view info);
    // The clipboard's current text.
    static std::string Paste();
    // Routes Copy and Paste to clipboard, which must outlive its use here.
    // Until this is called, a process-wide engine::InMemoryClipboard serves them.
    static void UseClipboard(engine::Clipboard& clipboard);
};

} // namespace SixDiceGame
