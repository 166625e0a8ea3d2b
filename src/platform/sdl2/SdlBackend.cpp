// Event pumping, the drawing passes of a frame, and the services handed to the engine.
#include "platform/sdl2/SdlBackend.h"

#include "engine/core/Engine.h"
#include "engine/services/Clipboard.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "platform/sdl2/DicePainter.h"
#include "platform/sdl2/PicturesAhead.h"
#include "platform/sdl2/SdlAudioDevice.h"
#include "platform/sdl2/SdlClipboard.h"
#include "platform/sdl2/SdlInput.h"
#include "platform/sdl2/TextRenderer.h"
#include "platform/sdl2/TextureCache.h"
#include "platform/sdl2/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

// The colour of the bars beside a letterboxed canvas: the table's darkest wood.
constexpr SDL_Color BAR_COLOR{38, 20, 12, 255};

} // namespace

// The window comes first because its constructor starts SDL's video, and the screen size is read
// from it right after. Until Attach swaps the log, Audio answers with the silent device,
// MeasureText uses the base class and Draw only clears and presents.
SdlBackend::SdlBackend(const SdlBackendOptions& options, Log& startupLog)
    : window_(options.window, startupLog), screenSize_(window_.Mapping().drawableSize),
      dataFolder_(options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder), log_(&startupLog),
      clipboard_(std::make_unique<SdlClipboard>()) {}

// Members go in reverse order of declaration, so the painters, textures and text go before
// window_, whose destructor shuts SDL down. Keep window_ declared first.
SdlBackend::~SdlBackend() = default;

// The order matters: the painters are built from *pictures_ and *text_, so those two must exist
// before them.
void SdlBackend::Attach(Engine& engine) {
    log_ = &engine.GetLog();
    audio_ = std::make_unique<SdlAudioDevice>(engine.GetLog());
    pictures_ = std::make_unique<TextureCache>(window_.Renderer(), engine.GetLog());
    text_ = std::make_unique<TextRenderer>(engine.GetLog());
    ui_ = std::make_unique<UiPainter>(window_.Renderer(), *pictures_, *text_);
    dice_ = std::make_unique<DicePainter>(window_.Renderer(), *pictures_);
}

bool SdlBackend::HasFont() const {
    return text_ && text_->HasFont();
}

void SdlBackend::PollInput(std::vector<PointerEvent>& events) {
    // One mapping serves the whole batch, so its events and screenSize_ agree on the window's
    // size.
    const ScreenMapping mapping = window_.Mapping();
    screenSize_ = mapping.drawableSize;
    SDL_Event event;
    hadEvents_ = false;
    while (SDL_PollEvent(&event) != 0) {
        hadEvents_ = true;
        if (event.type == SDL_QUIT) {
            quit_ = true;
        } else if (const auto translated = TranslateEvent(event, mapping)) {
            events.push_back(*translated);
        }
    }
}

bool SdlBackend::WaitForEvent(double seconds) const {
    // Rounding up keeps a short wait from becoming no wait: 0.0004 s gives 1 ms, where truncation
    // would give 0 and make a waiting loop spin. Negative seconds count as 0.
    const int ms = static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000.0));
    return SDL_WaitEventTimeout(nullptr, ms) != 0;
}

void SdlBackend::Draw(Engine& engine) {
    SDL_Renderer* renderer = window_.Renderer();
    if (pictures_) {
        pictures_->BeginFrame(window_.Now());
    }
    SDL_SetRenderDrawColor(renderer, BAR_COLOR.r, BAR_COLOR.g, BAR_COLOR.b, BAR_COLOR.a);
    SDL_RenderClear(renderer);
    if (ui_ && dice_) {
        ui_->Draw(engine, screenSize_, UiPass::Backdrops);
        // When the UI hides everything behind it, the 3D dice would be painted for nothing.
        if (!ui_->CoversScreen(engine, screenSize_)) {
            dice_->Draw(engine, screenSize_);
        }
        ui_->Draw(engine, screenSize_, UiPass::Overlay);
    }
    // Pixels are read before presenting, because the back buffer's content is undefined
    // afterwards. The request is cleared even when saving fails, so one request means one attempt.
    if (screenshot_) {
        screenshotSaved_ = window_.SaveFrame(*screenshot_, engine.GetLog());
        if (screenshotSaved_) {
            engine.GetLog().Info("Screenshot saved: " + screenshot_->string());
        }
        screenshot_.reset();
    }
    SDL_RenderPresent(renderer);
    if (pictures_) {
        pictures_->ReleaseUnused();
        // The first frame decoded only what it shows; the rest is decoded while the player looks at it.
        if (!prefetched_) {
            prefetched_ = true;
            pictures_->Prefetch(PicturesAhead(engine.GetScene(), screenSize_, *pictures_));
        }
    }
}

AudioDevice& SdlBackend::Audio() {
    // The cast gives both branches one type. A reference taken before Attach keeps pointing at the
    // silent device.
    return audio_ ? static_cast<AudioDevice&>(*audio_) : silent_;
}

Clipboard& SdlBackend::GetClipboard() {
    return *clipboard_;
}

Vec2 SdlBackend::MeasureText(std::string_view text, float fontSize) const {
    return HasFont() ? text_->Measure(text, fontSize) : Backend::MeasureText(text, fontSize);
}

} // namespace engine::sdl2
