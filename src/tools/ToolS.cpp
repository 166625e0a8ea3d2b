// Copy and paste through whichever clipboard the backend handed over.
#include "tools/ToolS.h"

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

void ToolS::UseClipboard(engine::Clipboard& clipboard) {
    ActiveClipboard() = &clipboard;
}

} // namespace SixDiceGame
