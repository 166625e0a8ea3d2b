// Copy and paste through whichever clipboard the backend handed over.
#include "tools/ToolS.h"

#include <utility>

namespace SixDiceGame {
namespace {

engine::Clipboard*& ActiveClipboard() {
    static engine::InMemoryClipboard processClipboard;
    static engine::Clipboard* active = &processClipboard;
    return active;
}

} // namespace

void ToolS::Copy(std::string_view info) {
    ActiveClipboard()->SetText(info);
}

std::string ToolS::Paste() {
    return ActiveClipboard()->GetText();
}

engine::Clipboard& ToolS::UseClipboard(engine::Clipboard& clipboard) {
    return *std::exchange(ActiveClipboard(), &clipboard);
}

} // namespace SixDiceGame
