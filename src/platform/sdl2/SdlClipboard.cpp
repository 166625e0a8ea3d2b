// Clipboard text in and out of SDL; SDL's copy is freed with SDL_free.
#include "platform/sdl2/SdlClipboard.h"

#include <SDL.h>

#include <string>

namespace engine::sdl2 {

void SdlClipboard::SetText(std::string_view text) {
    SDL_SetClipboardText(std::string(text).c_str());
}

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

} // namespace engine::sdl2
