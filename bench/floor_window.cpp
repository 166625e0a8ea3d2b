// The floor of the game window's start-up on our stack: a bare SDL2 window of the game's size showing one
// 1080x1920 PNG and one label in the game's CJK font, then waiting for events like an idle game.
// Usage: floor_window BACKDROP.png   (SDL_RENDER_DRIVER=software picks the software renderer)
#include "platform/sdl2/FontLocator.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

namespace {

// Taken while the program starts up, before main, as the game takes its own.
const auto PROCESS_START = std::chrono::steady_clock::now();

constexpr int WINDOW_WIDTH = 540;
constexpr int WINDOW_HEIGHT = 960;
constexpr int LABEL_POINTS = 48;
constexpr const char* LABEL = "开始游戏";

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - PROCESS_START)
        .count();
}

bool WantsSoftware() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && std::strcmp(driver, "software") == 0;
}

struct Deleters {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
template <class T> using Owned = std::unique_ptr<T, Deleters>;

// The same choice of renderer as the game's window: software on request (and without the OpenGL
// window surface), else an accelerated one with vsync.
Owned<SDL_Renderer> CreateRenderer(SDL_Window* window) {
    if (!WantsSoftware()) {
        if (SDL_Renderer* renderer =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
            return Owned<SDL_Renderer>(renderer);
        }
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return Owned<SDL_Renderer>(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

Owned<SDL_Texture> RenderLabel(SDL_Renderer* renderer) {
    const std::optional<engine::sdl2::FontChoice> choice = engine::sdl2::FindChineseFont(false);
    if (!choice) {
        std::cerr << "no Chinese font; install " << engine::sdl2::CHINESE_FONT_PACKAGES << "\n";
        return nullptr;
    }
    const Owned<TTF_Font> font(TTF_OpenFontIndex(choice->file.c_str(), LABEL_POINTS, choice->faceIndex));
    if (!font) {
        return nullptr;
    }
    const Owned<SDL_Surface> text(TTF_RenderUTF8_Blended(font.get(), LABEL, SDL_Color{255, 255, 255, 255}));
    return Owned<SDL_Texture>(text ? SDL_CreateTextureFromSurface(renderer, text.get()) : nullptr);
}

void Draw(SDL_Renderer* renderer, SDL_Texture* backdrop, SDL_Texture* label) {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
    int width = 0;
    int height = 0;
    SDL_QueryTexture(label, nullptr, nullptr, &width, &height);
    const SDL_Rect where{(WINDOW_WIDTH - width) / 2, WINDOW_HEIGHT * 3 / 4, width, height};
    SDL_RenderCopy(renderer, label, nullptr, &where);
    SDL_RenderPresent(renderer);
}

// The window, its one frame, then events until quit; everything SDL made is gone when it returns.
int ShowAndWait(const char* backdropFile) {
    const Owned<SDL_Window> window(SDL_CreateWindow("SixDice floor", SDL_WINDOWPOS_CENTERED,
                                                    SDL_WINDOWPOS_CENTERED, WINDOW_WIDTH, WINDOW_HEIGHT,
                                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    const Owned<SDL_Renderer> renderer(window ? CreateRenderer(window.get()) : nullptr);
    if (!renderer) {
        std::cerr << "cannot open the window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer.get(), WINDOW_WIDTH, WINDOW_HEIGHT);
    const Owned<SDL_Texture> backdrop(IMG_LoadTexture(renderer.get(), backdropFile));
    if (!backdrop) {
        std::cerr << "cannot read " << backdropFile << ": " << IMG_GetError() << "\n";
        return 1;
    }
    const Owned<SDL_Texture> label = RenderLabel(renderer.get());
    Draw(renderer.get(), backdrop.get(), label.get());
    std::cerr << "first frame presented " << MillisecondsSinceStart() << " ms after start" << std::endl;
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
        if (event.type == SDL_WINDOWEVENT) {
            Draw(renderer.get(), backdrop.get(), label.get()); // exposed or resized: the picture again
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: floor_window BACKDROP.png\n";
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (WantsSoftware()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::cerr << "cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    const int code = ShowAndWait(argv[1]);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return code;
}
