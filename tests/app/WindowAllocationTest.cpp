// A steady frame of the game window allocates nothing: the real game scene through the SDL backend on
// SDL's offscreen drivers, its heap allocations counted over frames idle on the title and while the
// dice turn, each after a warm-up.
#include "AllocationCounter.h"
#include "OffscreenWindow.h"
#include "TempFolder.h"
#include "app/PlayCommand.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/KeyboardShortcuts.h"
#include "game/SimpleDiceController.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace {

// The title's frames after this long are steady: every picture and label is drawn, the ad SDK's
// start-up callbacks have come.
constexpr double TITLE_WARM_UP_SECONDS = 1.5;
// Frames into a roll before counting: the dice have left their rest and the first frame's work is done.
constexpr int ROLL_WARM_UP_FRAMES = 10;
constexpr int COUNTED_FRAMES = 30;
constexpr double GIVE_UP_SECONDS = 30.0;

void PushEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

struct Counts {
    std::optional<std::size_t> title;
    std::optional<std::size_t> turning;
    int turningFrames = 0; // frames counted while the dice turned
};

// Plays the title and a roll, counting allocations over steady frames; runs last in every frame, so a
// count covers whole frames (the loop, input, every other step, layout, drawing, presenting).
class AllocationProbe : public engine::Component {
public:
    explicit AllocationProbe(Counts& counts) : counts_(counts) {}

    void Update() override {
        PushEvent(SDL_USEREVENT); // keeps the loop drawing: an idle title would wait for input
        const double now = GetEngine().Time().now;
        if (!started_) {
            started_ = now;
        }
        if (now - *started_ > GIVE_UP_SECONDS) {
            PushEvent(SDL_QUIT);
            return;
        }
        switch (step_) {
        case Step::TitleWarmUp:
            if (now - *started_ >= TITLE_WARM_UP_SECONDS) {
                Begin(Step::TitleCounting);
            }
            break;
        case Step::TitleCounting:
            if (++frames_ == COUNTED_FRAMES) {
                counts_.title = End();
                Tap("MainPanel/Yes");
                step_ = Step::ToBoard;
            }
            break;
        case Step::ToBoard:
            if (++frames_ == COUNTED_FRAMES) { // the board has shown for a while
                Tap(SixDiceGame::KeyboardShortcuts::ROLL_BUTTON);
                step_ = Step::RollWarmUp;
                frames_ = 0;
            }
            break;
        case Step::RollWarmUp:
            if (Turning() && ++frames_ == ROLL_WARM_UP_FRAMES) {
                Begin(Step::TurnCounting);
            }
            break;
        case Step::TurnCounting:
            if (!Turning() || ++frames_ == COUNTED_FRAMES) {
                counts_.turningFrames = frames_;
                counts_.turning = End();
                PushEvent(SDL_QUIT);
                step_ = Step::Done;
            }
            break;
        case Step::Done:
            break;
        }
        Lift();
    }

private:
    enum class Step { TitleWarmUp, TitleCounting, ToBoard, RollWarmUp, TurnCounting, Done };

    void Begin(Step counting) {
        step_ = counting;
        frames_ = 0;
        before_ = testutil::AllocationCount();
        testutil::CountAllocations(true);
    }
    std::size_t End() {
        testutil::CountAllocations(false);
        frames_ = 0;
        return testutil::AllocationCount() - before_;
    }
    bool Turning() const {
        const auto* dice = GetEngine().GetScene().FindFirst<SixDiceGame::SimpleDiceController>();
        return dice && dice->IsRotating();
    }
    // A finger's tap on a button, down this frame and up the next, as a player's.
    void Tap(std::string_view pathUnderCanvas) {
        engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
        engine::SceneObject* button = canvas ? canvas->FindChild(pathUnderCanvas) : nullptr;
        ASSERT_NE(button, nullptr) << pathUnderCanvas;
        const engine::Vec2 at = button->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        GetEngine().InjectPointerEvent({engine::PointerEventKind::TouchDown, at});
        lifting_ = at;
        liftNextFrame_ = true;
    }
    void Lift() {
        if (lifting_ && !liftNextFrame_) {
            GetEngine().InjectPointerEvent({engine::PointerEventKind::TouchUp, *lifting_});
            lifting_.reset();
        }
        liftNextFrame_ = false;
    }

    Counts& counts_;
    Step step_ = Step::TitleWarmUp;
    std::optional<double> started_;
    int frames_ = 0;
    std::size_t before_ = 0;
    std::optional<engine::Vec2> lifting_;
    bool liftNextFrame_ = false;
};

// One window run for both cases: it plays the title, then a roll.
class WindowAllocations : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testutil::UseOffscreenWindow();
        const testutil::TempFolder folder;
        SixDiceApp::PlayOptions options;
        options.dataDir = folder.Path() / "data";
        options.seed = 5;
        exitCode_ = SixDiceApp::RunWindow(options, [](engine::Engine& engine) {
            engine.GetScene().CreateObject("AllocationProbe").AddComponent<AllocationProbe>(counts_);
        });
    }

    static void CheckZero(std::optional<std::size_t> count, int frames) {
        ASSERT_EQ(exitCode_, 0);
        ASSERT_TRUE(count.has_value()) << "the run never got to count these frames";
        EXPECT_EQ(*count, 0u) << "allocations over " << frames << " frames";
    }

    static inline Counts counts_;
    static inline int exitCode_ = -1;
};

TEST_F(WindowAllocations, SteadyFramesIdleOnTheTitleAllocateNothing) {
    CheckZero(counts_.title, COUNTED_FRAMES);
}

TEST_F(WindowAllocations, SteadyFramesWhileTheDiceTurnAllocateNothing) {
    EXPECT_GT(counts_.turningFrames, 5) << "the dice stopped before the count had a few frames";
    CheckZero(counts_.turning, counts_.turningFrames);
}

} // namespace
