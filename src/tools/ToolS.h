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
    // Routes Copy and Paste to clipboard, which must outlive its use here; returns the one it replaces.
    // Until this is called, a process-wide engine::InMemoryClipboard serves them.
    static engine::Clipboard& UseClipboard(engine::Clipboard& clipboard);
};

// Routes ToolS to a backend's clipboard while this lives, then back to the one before, so that ToolS
// never holds on to a clipboard that went with its window.
class ToolSClipboardScope {
public:
    explicit ToolSClipboardScope(engine::Clipboard& clipboard) : before_(ToolS::UseClipboard(clipboard)) {}
    ToolSClipboardScope(const ToolSClipboardScope&) = delete;
    ToolSClipboardScope& operator=(const ToolSClipboardScope&) = delete;
    ~ToolSClipboardScope() { ToolS::UseClipboard(before_); }

private:
    engine::Clipboard& before_;
};

} // namespace SixDiceGame
