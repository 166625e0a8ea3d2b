// Choosing, decoding, shrinking, slicing and freeing picture textures.
#include "platform/sdl2/TextureCache.h"

#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "platform/sdl2/NineSlice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace engine::sdl2 {

namespace {

// Sizes kept per picture: enough for the sizes one frame draws it at (and a button's pressed and
// hovered sizes), few enough that resizing the window does not pile up textures.
constexpr std::size_t SIZES_KEPT_PER_PICTURE = 4;
constexpr std::size_t SLICES_KEPT_PER_PICTURE = 8;

// SDL_image's lazy set-up of its decoders is not safe from two threads at once.
std::mutex decoding;

// Pictures with alpha become ARGB8888, the format of the renderer's own copies (shrunk, 9-sliced) and of
// its scaling: all their blends then round alike, and the software renderer takes its fast path.
SDL_Surface* InBlendingFormat(SDL_Surface* surface) {
    if (surface->format->Amask == 0 || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (converted) {
        SDL_FreeSurface(surface);
        return converted;
    }
    return surface;
}

// A palette is taken as possibly transparent (its colours carry alpha of their own).
bool EveryPixelOpaque(SDL_Surface* surface) {
    if (surface->format->palette) {
        return false;
    }
    if (surface->format->Amask == 0) {
        return !SDL_HasColorKey(surface);
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false; // could not be converted: take it as translucent
    }
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * surface->pitch);
        if (!std::all_of(row, row + surface->w, [](std::uint32_t pixel) { return (pixel >> 24) == 0xFFu; })) {
            return false;
        }
    }
    return true;
}

} // namespace

// Safe on any thread: only the texture must be made on the renderer's.
TextureCache::Decoded TextureCache::Decode(const std::filesystem::path& file) {
    Decoded decoded;
    decoded.file = file;
    {
        const std::lock_guard lock(decoding);
        decoded.surface = IMG_Load(file.c_str());
        if (!decoded.surface) {
            decoded.problem = IMG_GetError();
            return decoded;
        }
    }
    decoded.surface = InBlendingFormat(decoded.surface);
    decoded.opaque = EveryPixelOpaque(decoded.surface);
    return decoded;
}

namespace {

SDL_Texture* NewTarget(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* made =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (made) {
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    }
    return made;
}

// Clears `target` and lets `draw` copy `source` (whole, or its pieces) onto it, alpha included.
template <class Draw>
void PaintOnto(SDL_Renderer* renderer, SDL_Texture* target, SDL_Texture* source, Draw draw) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE); // copy the alpha too
    draw();
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
}

// The copy named "<stem>@<width>x<height><extension>" of `file`, if `name` is one.
std::optional<std::pair<int, int>> CopySize(const std::string& name, const std::filesystem::path& file) {
    const std::string prefix = file.stem().string() + "@";
    const std::string extension = file.extension().string();
    if (!name.starts_with(prefix) || !name.ends_with(extension) ||
        name.size() <= prefix.size() + extension.size()) {
        return std::nullopt;
    }
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - extension.size();
    int width = 0;
    int height = 0;
    const auto [afterWidth, widthError] = std::from_chars(first, last, width);
    if (widthError != std::errc{} || afterWidth == last || *afterWidth != 'x') {
        return std::nullopt;
    }
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, last, height);
    if (heightError != std::errc{} || afterHeight != last || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

template <class Entries> auto LeastRecentlyDrawn(Entries& entries) {
    return std::min_element(entries.begin(), entries.end(),
                            [](const auto& a, const auto& b) { return a.held.lastDrawn < b.held.lastDrawn; });
}

} // namespace

bool TextureCache::SliceKey::operator==(const SliceKey& other) const {
    return border == other.border && target.x == other.target.x && target.y == other.target.y &&
           target.w == other.target.w && target.h == other.target.h && pixelScale == other.pixelScale;
}

TextureCache::~TextureCache() {
    stopWorker_ = true;
    SDL_WaitThread(worker_, nullptr);
    for (const Decoded& decoded : finished_) {
        SDL_FreeSurface(decoded.surface);
    }
    for (const auto& [file, decoded] : prefetched_) {
        SDL_FreeSurface(decoded.surface);
    }
    for (const auto& [file, held] : files_) {
        SDL_DestroyTexture(held.picture.texture);
    }
    for (const auto& [file, copies] : shrunk_) {
        for (const Shrunk& copy : copies) {
            SDL_DestroyTexture(copy.held.picture.texture);
        }
    }
    for (const auto& [file, slices] : sliced_) {
        for (const Slice& slice : slices) {
            SDL_DestroyTexture(slice.held.picture.texture);
        }
    }
}

const std::vector<TextureCache::Copy>& TextureCache::CopiesOf(const std::filesystem::path& file) {
    if (const auto found = copies_.find(file); found != copies_.end()) {
        return found->second;
    }
    std::vector<Copy> copies;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (const auto size = CopySize(entry->path().filename().string(), file)) {
            copies.push_back({size->first, size->second, entry->path()});
        }
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return static_cast<long>(a.width) * a.height < static_cast<long>(b.width) * b.height;
    });
    return copies_.emplace(file, std::move(copies)).first->second;
}

const std::filesystem::path& TextureCache::FileFor(const Texture& picture, int width, int height) {
    if (width <= 0 || height <= 0) {
        return picture.file;
    }
    for (const Copy& copy : CopiesOf(picture.file)) {
        if (copy.width >= width && copy.height >= height) {
            return copy.file;
        }
    }
    return picture.file;
}

LoadedPicture TextureCache::Get(const Texture& picture) {
    return Get(picture.file);
}

LoadedPicture TextureCache::Get(const std::filesystem::path& file) {
    TakePrefetched();
    if (const auto found = files_.find(file); found != files_.end()) {
        found->second.lastDrawn = now_;
        return found->second.picture;
    }
    Decoded decoded;
    if (const auto ahead = prefetched_.find(file); ahead != prefetched_.end()) {
        decoded = std::move(ahead->second);
        prefetched_.erase(ahead);
    } else {
        decoded = Decode(file);
        ++mainThreadDecodes_;
    }
    const LoadedPicture picture = MakeTexture(std::move(decoded));
    files_.emplace(file, Held{picture, now_});
    return picture;
}

LoadedPicture TextureCache::MakeTexture(Decoded decoded) {
    LoadedPicture picture;
    if (decoded.surface) {
        picture.texture = SDL_CreateTextureFromSurface(renderer_, decoded.surface);
        SDL_FreeSurface(decoded.surface);
        if (!picture.texture) {
            decoded.problem = SDL_GetError();
        }
    }
    if (!picture.texture) {
        log_.Warning("Cannot decode the picture " + decoded.file.string() + ": " + decoded.problem);
        return picture;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &width, &height);
    picture.size = {static_cast<float>(width), static_cast<float>(height)};
    picture.opaque = decoded.opaque;
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    opaque_[decoded.file] = decoded.opaque;
    return picture;
}

LoadedPicture TextureCache::Sized(const Texture& picture, int width, int height) {
    const std::filesystem::path& source = FileFor(picture, width, height);
    if (const auto copies = shrunk_.find(source); copies != shrunk_.end()) {
        for (Shrunk& copy : copies->second) {
            if (copy.width == width && copy.height == height) {
                copy.held.lastDrawn = now_;
                return copy.held.picture;
            }
        }
    }
    const LoadedPicture whole = Get(source);
    // Any smaller size gets a copy of its own: a picture stretched and blended as it is drawn costs the
    // software renderer a temporary surface every frame.
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    const bool shrinks = whole.texture && width > 0 && height > 0 && size.x <= whole.size.x &&
                         size.y <= whole.size.y && (size.x < whole.size.x || size.y < whole.size.y);
    if (!shrinks) {
        return whole;
    }
    return Shrink(source, width, height);
}

LoadedPicture TextureCache::Shrink(const std::filesystem::path& source, int width, int height) {
    Held& whole = files_.at(source);
    SDL_Texture* shrunk = NewTarget(renderer_, width, height);
    if (!shrunk) {
        return whole.picture;
    }
    PaintOnto(renderer_, shrunk, whole.picture.texture,
              [&] { SDL_RenderCopy(renderer_, whole.picture.texture, nullptr, nullptr); });
    const LoadedPicture made{
        shrunk, {static_cast<float>(width), static_cast<float>(height)}, whole.picture.opaque};
    std::vector<Shrunk>& copies = shrunk_[source];
    // Not drawn itself this frame, the full-size picture goes at the end of it (see ReleaseUnused),
    // unless its size keeps changing (an animation): each new size would decode it again.
    if (copies.size() < SIZES_KEPT_PER_PICTURE) {
        whole.lastDrawn = -std::numeric_limits<double>::infinity();
    }
    if (copies.size() >= SIZES_KEPT_PER_PICTURE) {
        const auto oldest = LeastRecentlyDrawn(copies);
        SDL_DestroyTexture(oldest->held.picture.texture);
        copies.erase(oldest);
    }
    copies.push_back({width, height, Held{made, now_}});
    return made;
}

SlicedPicture TextureCache::Sliced(const Texture& picture, const SliceBorder& border, const PixelRect& target,
                                   float pixelScale) {
    // The texture starts on the whole pixel at or before the target and holds the target's offset
    // within it, so that its pieces are cut on exactly the pixels they would be cut on screen.
    const float left = std::floor(target.x);
    const float top = std::floor(target.y);
    const PixelRect area{left, top, std::round(target.x + target.w) - left,
                         std::round(target.y + target.h) - top};
    const int width = static_cast<int>(area.w);
    const int height = static_cast<int>(area.h);
    if (width <= 0 || height <= 0) {
        return {};
    }
    const SliceKey key{border, {target.x - left, target.y - top, target.w, target.h}, pixelScale};
    std::vector<Slice>& slices = sliced_[picture.file];
    for (Slice& slice : slices) {
        if (slice.key == key) {
            slice.held.lastDrawn = now_;
            return {slice.held.picture, area};
        }
    }
    SDL_Texture* reused = nullptr;
    if (slices.size() >= SLICES_KEPT_PER_PICTURE) {
        // A size that changes every frame (a pulsing highlight) paints over the texture of a size gone
        // by, growing it to the largest size seen, instead of making a texture a frame.
        const auto oldest = LeastRecentlyDrawn(slices);
        reused = oldest->held.picture.texture;
        int reusedWidth = 0;
        int reusedHeight = 0;
        SDL_QueryTexture(reused, nullptr, nullptr, &reusedWidth, &reusedHeight);
        if (reusedWidth < width || reusedHeight < height) {
            SDL_DestroyTexture(reused);
            reused = NewTarget(renderer_, std::max(reusedWidth, width), std::max(reusedHeight, height));
        }
        slices.erase(oldest);
    }
    const LoadedPicture made = Render(picture, key, width, height, reused);
    if (!made.texture) {
        SDL_DestroyTexture(reused);
        return {};
    }
    slices.push_back({key, Held{made, now_}});
    return {made, area};
}

LoadedPicture TextureCache::Render(const Texture& picture, const SliceKey& key, int width, int height,
                                   SDL_Texture* onto) {
    const LoadedPicture source = Get(picture);
    SDL_Texture* made = onto ? onto : NewTarget(renderer_, width, height);
    if (!source.texture || !made) {
        if (made != onto) {
            SDL_DestroyTexture(made);
        }
        return {};
    }
    PaintOnto(renderer_, made, source.texture, [&] {
        const SlicePieces slices = NineSlice(source.size, key.border, key.target, key.pixelScale);
        for (std::size_t i = 0; i < slices.count; ++i) {
            const PixelRect& from = slices.pieces[i].source;
            const SDL_Rect cut{static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(from.w),
                               static_cast<int>(from.h)};
            const PixelRect& to = slices.pieces[i].target;
            const SDL_FRect drawn{to.x, to.y, to.w, to.h};
            SDL_RenderCopyF(renderer_, source.texture, &cut, &drawn);
        }
    });
    // The pieces cover the texture but for a column or row left clear before an offset target.
    const bool covered = key.target.x < 0.5f && key.target.y < 0.5f;
    return {made, {static_cast<float>(width), static_cast<float>(height)}, source.opaque && covered};
}

bool TextureCache::IsOpaque(const Texture& picture) {
    if (const auto known = opaque_.find(picture.file); known != opaque_.end()) {
        return known->second;
    }
    const std::vector<Copy>& copies = CopiesOf(picture.file);
    for (const Copy& copy : copies) {
        if (const auto known = opaque_.find(copy.file); known != opaque_.end()) {
            return known->second;
        }
    }
    return Get(copies.empty() ? picture.file : copies.front().file).opaque;
}

void TextureCache::ReleaseUnused() {
    const double since = now_ - UNUSED_SECONDS;
    std::erase_if(files_, [&](const auto& entry) {
        const Held& held = entry.second;
        // A picture that cannot be decoded stays as nothing, so that it is logged once.
        const auto copies = shrunk_.find(entry.first);
        const bool shrunk = copies != shrunk_.end() && !copies->second.empty() && held.lastDrawn < now_;
        const bool unused = held.picture.texture && (held.lastDrawn < since || shrunk);
        if (unused) {
            SDL_DestroyTexture(held.picture.texture);
        }
        return unused;
    });
    const auto releaseUnused = [&](auto& entries) {
        std::erase_if(entries, [&](const auto& entry) {
            const bool unused = entry.held.lastDrawn < since;
            if (unused) {
                SDL_DestroyTexture(entry.held.picture.texture);
            }
            return unused;
        });
    };
    for (auto& [file, copies] : shrunk_) {
        releaseUnused(copies);
    }
    for (auto& [file, slices] : sliced_) {
        releaseUnused(slices);
    }
}

void TextureCache::Prefetch(std::vector<std::filesystem::path> files) {
    WaitForPrefetch();
    // Already drawn, or shrunk from it: the file itself is not needed again.
    std::erase_if(files, [&](const std::filesystem::path& file) {
        const auto copies = shrunk_.find(file);
        return files_.contains(file) || prefetched_.contains(file) ||
               (copies != shrunk_.end() && !copies->second.empty());
    });
    ahead_ = std::move(files);
    worker_ = SDL_CreateThread(DecodeAhead, "decode pictures", this);
    if (!worker_) {
        log_.Warning(std::string("Pictures are decoded as they are drawn: no thread for them: ") +
                     SDL_GetError());
    }
}

int TextureCache::DecodeAhead(void* cache) {
    auto& self = *static_cast<TextureCache*>(cache);
    for (const std::filesystem::path& file : self.ahead_) {
        if (self.stopWorker_) {
            break;
        }
        Decoded decoded = Decode(file);
        const std::lock_guard lock(self.finishedMutex_);
        self.finished_.push_back(std::move(decoded));
        self.anyFinished_ = true;
    }
    return 0;
}

void TextureCache::WaitForPrefetch() {
    SDL_WaitThread(worker_, nullptr);
    worker_ = nullptr;
    TakePrefetched();
}

void TextureCache::TakePrefetched() {
    if (!anyFinished_.load(std::memory_order_acquire)) {
        return;
    }
    const std::lock_guard lock(finishedMutex_);
    for (Decoded& decoded : finished_) {
        if (files_.contains(decoded.file) || prefetched_.contains(decoded.file)) {
            SDL_FreeSurface(decoded.surface); // the main thread needed it first
        } else {
            prefetched_.emplace(decoded.file, std::move(decoded));
        }
    }
    finished_.clear();
    anyFinished_ = false;
}

} // namespace engine::sdl2
