// Pictures as renderer textures, decoded with SDL_image at the size they are drawn at: a shipped
// "<name>@<w>x<h>" copy when one is large enough, else the picture shrunk once (and the full-size one
// let go). 9-sliced pictures are rendered once per target size. Textures not drawn for a while are
// freed; pictures can be decoded ahead on a worker thread. A picture that cannot be decoded is logged
// once and drawn as nothing.
#pragma once

#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "platform/sdl2/ScreenMapping.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Thread;
struct SDL_Texture;

namespace engine {
class Log;
struct Texture;
} // namespace engine

namespace engine::sdl2 {

struct LoadedPicture {
    SDL_Texture* texture = nullptr;
    Vec2 size; // its pixels, in the texture's top left corner (all of it but for a reused 9-slice one)
    bool opaque = false; // every pixel's alpha is 255: drawn without blending when the tint is opaque
};

// A 9-sliced picture rendered at the whole pixels `area` it covers on screen.
struct SlicedPicture {
    LoadedPicture picture;
    PixelRect area;
};

class TextureCache {
public:
    // A texture not drawn for this long is freed; the next draw decodes it again.
    static constexpr double UNUSED_SECONDS = 30.0;

    TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The picture file itself, at its own size.
    LoadedPicture Get(const Texture& picture);
    LoadedPicture Get(const std::filesystem::path& file);
    // The picture for drawing at `width` x `height` pixels: the smallest shipped copy at least that large
    // (else the file), shrunk once to exactly that size when larger.
    LoadedPicture Sized(const Texture& picture, int width, int height);
    // The 9-sliced picture as one texture covering `target` (see NineSlice for `pixelScale`).
    SlicedPicture Sliced(const Texture& picture, const SliceBorder& border, const PixelRect& target,
                         float pixelScale);
    // Whether every pixel of the picture is opaque; decodes its smallest copy the first time.
    bool IsOpaque(const Texture& picture);
    // The file Sized draws from at that size (before any shrinking): what a prefetch should decode.
    const std::filesystem::path& FileFor(const Texture& picture, int width, int height);

    // Frame bookkeeping: what is drawn from here on was drawn at `now` (seconds).
    void BeginFrame(double now) { now_ = now; }
    // Frees the textures not drawn in the last UNUSED_SECONDS.
    void ReleaseUnused();
    // Decodes `files` on a worker thread; the next draw of one of them only makes its texture.
    void Prefetch(std::vector<std::filesystem::path> files);
    // Blocks until the worker has decoded all it was given.
    void WaitForPrefetch();

    // Whether a texture of `file` (a picture or one of its copies) is held.
    bool Holds(const std::filesystem::path& file) const { return files_.contains(file); }
    // How many files the main thread decoded itself.
    std::size_t MainThreadDecodes() const { return mainThreadDecodes_; }

private:
    struct Held {
        LoadedPicture picture;
        double lastDrawn;
    };
    struct Copy {
        int width;
        int height;
        std::filesystem::path file;
    };
    struct Shrunk {
        int width;
        int height;
        Held held;
    };
    struct SliceKey {
        SliceBorder border;
        PixelRect target; // offset within its first pixel, and size
        float pixelScale;
        bool operator==(const SliceKey& other) const;
    };
    struct Slice {
        SliceKey key;
        Held held;
    };
    struct Decoded {
        std::filesystem::path file;
        SDL_Surface* surface = nullptr;
        bool opaque = false;
        std::string problem; // why it could not be decoded
    };

    const std::vector<Copy>& CopiesOf(const std::filesystem::path& file);
    static Decoded Decode(const std::filesystem::path& file);
    LoadedPicture Shrink(const std::filesystem::path& source, int width, int height);
    // Paints the pieces onto `onto` (at least `width` x `height`), or onto a new texture.
    LoadedPicture Render(const Texture& picture, const SliceKey& key, int width, int height,
                         SDL_Texture* onto);
    LoadedPicture MakeTexture(Decoded decoded);
    void TakePrefetched();
    static int DecodeAhead(void* cache);

    SDL_Renderer* renderer_;
    Log& log_;
    double now_ = 0.0;
    std::size_t mainThreadDecodes_ = 0;
    std::map<std::filesystem::path, Held> files_;
    std::map<std::filesystem::path, std::vector<Shrunk>> shrunk_;
    std::map<std::filesystem::path, std::vector<Slice>> sliced_;
    std::map<std::filesystem::path, std::vector<Copy>> copies_;
    std::map<std::filesystem::path, bool> opaque_; // kept when the texture goes: found once per file
    std::map<std::filesystem::path, Decoded> prefetched_;

    // An SDL thread, not a std::thread: SDL frees the error text it keeps per thread only on its own.
    SDL_Thread* worker_ = nullptr;
    std::vector<std::filesystem::path> ahead_; // the worker's, while it runs
    std::atomic<bool> stopWorker_ = false;
    std::mutex finishedMutex_;
    std::vector<Decoded> finished_; // decoded by the worker, not yet taken
    std::atomic<bool> anyFinished_ = false;
};

} // namespace engine::sdl2
