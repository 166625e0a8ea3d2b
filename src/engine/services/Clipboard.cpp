// The in-process clipboard.
#include "engine/services/Clipboard.h"

namespace engine {

void InMemoryClipboard::SetText(std::string_view text) {
    text_ = text;
}

std::string InMemoryClipboard::GetText() const {
    return text_;
}

} // namespace engine
