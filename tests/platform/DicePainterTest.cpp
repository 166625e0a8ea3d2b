// The dice pass on SDL's software renderer, offscreen: the same pixels as drawing every spot and face
// as plain triangles (dice at rest, mid-turn, glowing, moved, partly off the screen), spots cut to the
// pixels they can cover, fast-turning dice blurred (and not when the player reduces motion), and steady
// frames that allocate nothing.
#include "platform/sdl2/DicePainter.h"

#include "AllocationCounter.h"
#include "ScratchRunner.h"
#include "engine/core/Engine.h"
#include "engine/services/SettingsStore.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "platform/sdl2/DieGeometry.h"
#include "platform/sdl2/GroundSpots.h"
#include "platform/sdl2/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdl2 {
namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr Vec2 SCREEN{WIDTH, HEIGHT};
constexpr Vec3 TOWARD_LIGHT{-0.35f, 1.0f, -0.55f};
constexpr Vec3 REST[] = {{0, 0, 0}, {180, 0, 0}, {-90, 0, 0}, {90, 0, 0}, {0, 0, 90}, {0, 0, -90}};
constexpr Vec3 MID_TURN[] = {{37, 112, -23}, {-71, 5, 44},   {12, -160, 81},
                             {95, 33, 7},    {-8, 64, -133}, {150, -41, 19}};

// The tray as the game lays it out: two rows of three dice under a tilted camera.
class DicePainterTest : public ::testing::Test {
protected:
    DicePainterTest()
        : runner_(TrayOptions()),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        Scene& scene = runner_.GetScene();
        SceneObject& camera = scene.CreateObject("Camera", nullptr);
        camera.AddComponent<Camera>().fieldOfView = 40.0f;
        camera.SetLocalPosition({0, 21, -13});
        camera.SetLocalRotation(Quaternion::FromEuler({58, 0, 0}));
        normal_ = runner_.GetEngine().GetResources().LoadMaterial("Materials/Normal");
        selection_ = runner_.GetEngine().GetResources().LoadMaterial("Materials/Selection");
        SceneObject& list = scene.CreateObject("DiceList", nullptr);
        list.SetLocalPosition({0, 0, -4.2f});
        for (int i = 0; i < 6; ++i) {
            SceneObject& slot = scene.CreateObject(std::to_string(i + 1), &list);
            slot.SetLocalPosition({-2.25f + 2.25f * static_cast<float>(i % 3), 0, i < 3 ? 1.25f : -1.25f});
            SceneObject& mesh = scene.CreateObject("DiceMesh", &slot);
            mesh.SetLocalScale({1.45f, 1.45f, 1.45f});
            mesh.AddComponent<MeshRenderer>().SetMaterial(normal_);
            dice_.push_back(&mesh);
        }
        pictures_ = std::make_unique<TextureCache>(renderer_, runner_.GetEngine().GetLog());
        painter_ = std::make_unique<DicePainter>(renderer_, *pictures_);
    }

    static headless::HeadlessRunnerOptions TrayOptions() {
        headless::HeadlessRunnerOptions options;
        options.screenSize = SCREEN;
        options.assetsFolder = SIXDICE_ASSETS_DIR;
        return options;
    }

    ~DicePainterTest() override {
        painter_.reset();
        pictures_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void Pose(const Vec3 (&eulers)[6]) {
        for (std::size_t i = 0; i < dice_.size(); ++i) {
            dice_[i]->SetLocalRotation(Quaternion::FromEuler(eulers[i]));
        }
    }

    // A busy table, so that any difference in blending shows.
    void PaintTable() {
        auto* pixels = static_cast<Uint32*>(surface_->pixels);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const auto red = static_cast<Uint32>((x * 7 + y * 3) % 256);
                const auto green = static_cast<Uint32>((x * 5 + y * 11) % 256);
                const auto blue = static_cast<Uint32>((x ^ y) % 256);
                pixels[y * (surface_->pitch / 4) + x] = (red << 16) | (green << 8) | blue;
            }
        }
    }

    std::vector<Uint32> Pixels() {
        std::vector<Uint32> pixels(static_cast<std::size_t>(WIDTH * HEIGHT));
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), WIDTH * 4);
        for (Uint32& pixel : pixels) {
            pixel &= 0x00FFFFFFu;
        }
        return pixels;
    }

    std::vector<Uint32> Painted() {
        PaintTable();
        painter_->Draw(runner_.GetEngine(), SCREEN);
        return Pixels();
    }

    // Every spot and every face through the triangle rasteriser, one geometry call each, straight from
    // the face pictures.
    std::vector<Uint32> DrawnPlainly() {
        PaintTable();
        Engine& engine = runner_.GetEngine();
        const Camera& camera = *Camera::Main(engine.GetScene());
        std::vector<MeshRenderer*> dice = engine.GetScene().FindAll<MeshRenderer>();
        const Vec3 eye = camera.Owner().WorldPosition();
        const auto distance = [&](const MeshRenderer* die) {
            return (die->Owner().TransformPoint({}) - eye).Length();
        };
        std::sort(dice.begin(), dice.end(),
                  [&](const MeshRenderer* a, const MeshRenderer* b) { return distance(a) > distance(b); });
        SDL_Texture* spotPicture = MakeSpotTexture(renderer_);
        for (const MeshRenderer* die : dice) {
            const GroundSpot spot =
                SpotUnder(die->Owner(), die->GetMaterial().get(), camera, SCREEN, TOWARD_LIGHT);
            std::vector<SDL_Vertex> corners;
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i) {
                const Vec2 corner = spot.corners[static_cast<std::size_t>(i)];
                corners.push_back({{corner.x, corner.y}, spot.color, {uv[i][0], uv[i][1]}});
            }
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureBlendMode(spotPicture, spot.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, spotPicture, corners.data(), 4, indices, 6);
        }
        SDL_DestroyTexture(spotPicture);
        for (const MeshRenderer* die : dice) {
            const Color tint = die->GetMaterial()->color;
            const VisibleFaces visible = ProjectDie(die->Owner(), camera, SCREEN, TOWARD_LIGHT);
            for (std::size_t f = 0; f < visible.count; ++f) {
                const ScreenFace& face = visible.faces[f];
                const auto picture =
                    engine.GetResources().LoadPicture("UI/Dice/dice_" + std::to_string(face.value));
                const auto light = [&](float channel) {
                    return static_cast<Uint8>(
                        std::lround(std::clamp(channel * face.light, 0.0f, 1.0f) * 255.0f));
                };
                const SDL_Color color{light(tint.r), light(tint.g), light(tint.b), 255};
                constexpr int SIDE = FACE_GRID + 1;
                std::vector<SDL_Vertex> grid;
                for (int i = 0; i < SIDE * SIDE; ++i) {
                    const Vec2 point = face.points[static_cast<std::size_t>(i)];
                    grid.push_back({{point.x, point.y},
                                    color,
                                    {static_cast<float>(i % SIDE) / FACE_GRID,
                                     static_cast<float>(i / SIDE) / FACE_GRID}});
                }
                std::vector<int> indices;
                for (int row = 0; row < FACE_GRID; ++row) {
                    for (int column = 0; column < FACE_GRID; ++column) {
                        for (const int offset : {0, 1, SIDE + 1, 0, SIDE + 1, SIDE}) {
                            indices.push_back(row * SIDE + column + offset);
                        }
                    }
                }
                SDL_RenderGeometry(renderer_, pictures_->Get(*picture).texture, grid.data(), SIDE * SIDE,
                                   indices.data(), static_cast<int>(indices.size()));
            }
        }
        return Pixels();
    }

    // The next engine frame: a die's orientation in the frame drawn before is what its blur starts from.
    void NextFrame() { runner_.Step(); }

    // The pixels of the screen inside `box` (SDL pixels) that differ between two pictures, and outside.
    static std::pair<std::size_t, std::size_t> DifferingInAndOut(const std::vector<Uint32>& a,
                                                                 const std::vector<Uint32>& b, SDL_Rect box) {
        std::pair<std::size_t, std::size_t> counts{0, 0};
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const auto i = static_cast<std::size_t>(y * WIDTH + x);
                const bool inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                (inside ? counts.first : counts.second) += a[i] != b[i] ? 1u : 0u;
            }
        }
        return counts;
    }

    // Around die `index` in any orientation: its corners reach at most half its diagonal from its centre.
    SDL_Rect AroundDie(std::size_t index) {
        const Camera& camera = *Camera::Main(runner_.GetScene());
        const Vec3 centre = dice_[index]->TransformPoint({});
        const float reach = 0.87f * 1.45f;
        float left = WIDTH, top = HEIGHT, right = 0, bottom = 0;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point = centre + Vec3{(corner & 1) ? reach : -reach, (corner & 2) ? reach : -reach,
                                             (corner & 4) ? reach : -reach};
            const Vec3 screen = camera.WorldToScreenPoint(point, SCREEN);
            left = std::min(left, screen.x);
            right = std::max(right, screen.x);
            top = std::min(top, HEIGHT - screen.y);
            bottom = std::max(bottom, HEIGHT - screen.y);
        }
        return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left) + 2,
                static_cast<int>(bottom - top) + 2};
    }

    static std::size_t Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            count += a[i] != b[i] ? 1u : 0u;
        }
        return count;
    }

    testutil::ScratchRunner runner_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::shared_ptr<Material> normal_;
    std::shared_ptr<Material> selection_;
    std::vector<SceneObject*> dice_;
    std::unique_ptr<TextureCache> pictures_;
    std::unique_ptr<DicePainter> painter_;
};

TEST_F(DicePainterTest, DrawsTheSamePixelsAsPlainTrianglesFrameAfterFrame) {
    const std::vector<Uint32> table = (PaintTable(), Pixels());
    // One frame after another: every step changes what the kept spots must follow.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"at rest", [&] { Pose(REST); }},
        {"mid-turn", [&] { Pose(MID_TURN); }},
        {"a die selected: it glows",
         [&] { dice_[1]->GetComponent<MeshRenderer>()->SetMaterial(selection_); }},
        {"a die grows",
         [&] {
             dice_[4]->SetLocalScale({1.6f, 1.6f, 1.6f});
         }},
        {"a die partly off the left edge, another off the bottom",
         [&] {
             dice_[0]->SetLocalPosition({-3.3f, 0, 0});
             dice_[5]->SetLocalPosition({0.5f, 0, -6.5f});
         }},
        {"the glow goes, the dice come to rest",
         [&] {
             dice_[1]->GetComponent<MeshRenderer>()->SetMaterial(normal_);
             Pose(REST);
         }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        const std::vector<Uint32> painted = Painted();
        EXPECT_EQ(Differing(painted, DrawnPlainly()), 0u);
        EXPECT_GT(Differing(painted, table), 20000u); // the dice are there
    }
}

TEST_F(DicePainterTest, ASteadyFrameAllocatesNothingWhileTheDiceTurnOrRest) {
    Pose(REST);
    for (int frame = 0; frame < 3; ++frame) {
        NextFrame(); // the settings store opens when the painter first reads it
        Painted();   // the atlas, the spots' pictures and the buffers are made on the first frames
    }
    const std::size_t before = testutil::AllocationCount();
    testutil::CountAllocations(true);
    for (int frame = 0; frame < 30; ++frame) {
        for (std::size_t i = 0; i < dice_.size(); ++i) {
            const float turn = static_cast<float>(frame * 13 + static_cast<int>(i) * 29);
            dice_[i]->SetLocalRotation(Quaternion::FromEuler({turn, 2.0f * turn, -turn}));
        }
        painter_->Draw(runner_.GetEngine(), SCREEN);
    }
    // Frames that follow one another, the dice turning fast enough to be blurred; the engine's own frame
    // is not the painter's to count.
    for (int frame = 0; frame < 30; ++frame) {
        testutil::CountAllocations(false);
        NextFrame();
        testutil::CountAllocations(true);
        for (std::size_t i = 0; i < dice_.size(); ++i) {
            const float turn = static_cast<float>(frame * 75 + static_cast<int>(i) * 29);
            dice_[i]->SetLocalRotation(Quaternion::FromEuler({turn, 0.5f * turn, 0}));
        }
        painter_->Draw(runner_.GetEngine(), SCREEN);
    }
    Pose(REST);
    for (int frame = 0; frame < 5; ++frame) {
        painter_->Draw(runner_.GetEngine(), SCREEN);
    }
    testutil::CountAllocations(false);
    EXPECT_EQ(testutil::AllocationCount() - before, 0u);
}

// One die turns 75 degrees between two frames, as in the middle of a roll: it alone is drawn blurred, the
// still dice keep their exact pixels, and the frame after it stops is sharp again.
TEST_F(DicePainterTest, ADieTurningFastIsBlurredAndOnlyIt) {
    Pose(REST);
    Painted();
    NextFrame();
    dice_[2]->SetLocalRotation(Quaternion::FromEuler({75, 20, 0}));
    const std::vector<Uint32> blurred = Painted();
    const std::vector<Uint32> sharp = DrawnPlainly();
    const auto [inside, outside] = DifferingInAndOut(blurred, sharp, AroundDie(2));
    EXPECT_GT(inside, 2000u); // the die's path through the frame, not its last pose alone
    EXPECT_EQ(outside, 0u);
    NextFrame();
    EXPECT_EQ(Differing(Painted(), DrawnPlainly()), 0u); // it stopped where it was
}

TEST_F(DicePainterTest, NoBlurWhenThePlayerReducesMotionOrAfterAPause) {
    const auto turnAll = [&](float degrees) {
        for (std::size_t i = 0; i < dice_.size(); ++i) {
            dice_[i]->SetLocalRotation(
                Quaternion::FromEuler({degrees + 10.0f * static_cast<float>(i), 0, 0}));
        }
    };
    turnAll(0);
    Painted();
    runner_.GetEngine().GetSettings().SetInt("SettingReduceMotion", 1);
    NextFrame();
    turnAll(80);
    EXPECT_EQ(Differing(Painted(), DrawnPlainly()), 0u);
    runner_.GetEngine().GetSettings().SetInt("SettingReduceMotion", 0);
    NextFrame();
    NextFrame(); // a frame without drawing: the last drawn orientations are too old to blur from
    turnAll(160);
    EXPECT_EQ(Differing(Painted(), DrawnPlainly()), 0u);
    NextFrame();
    turnAll(240);
    EXPECT_GT(Differing(Painted(), DrawnPlainly()), 10000u);
}

// A spot's copy covers exactly the pixels the rasteriser samples for its quad, kept on the screen.
TEST(SpotBounds, CoverTheWholePixelsOfTheCornersOnTheScreen) {
    struct Case {
        const char* what;
        std::array<Vec2, 4> corners;
        SDL_Rect bounds;
    };
    const Case cases[] = {
        {"inside", {{{10.7f, 20.2f}, {50.9f, 21.5f}, {48.1f, 40.99f}, {12.3f, 39.0f}}}, {10, 20, 40, 20}},
        {"over the left and top edges",
         {{{-5.5f, -3.0f}, {30, -3.0f}, {30, 12.5f}, {-5.5f, 12.5f}}},
         {0, 0, 30, 12}},
        {"over the right and bottom edges",
         {{{530.5f, 950}, {560, 950}, {560, 990}, {530.5f, 990}}},
         {530, 950, 10, 10}},
        {"off the screen", {{{-90, 10}, {-20, 10}, {-20, 30}, {-90, 30}}}, {0, 10, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SDL_Rect bounds = SpotBounds(c.corners, SCREEN);
        EXPECT_EQ(bounds.x, c.bounds.x);
        EXPECT_EQ(bounds.y, c.bounds.y);
        EXPECT_EQ(bounds.w, c.bounds.w);
        EXPECT_EQ(bounds.h, c.bounds.h);
    }
}

} // namespace
} // namespace engine::sdl2
