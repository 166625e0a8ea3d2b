// UI model: colour markup, edge offsets, stretched rectangles under a letterboxed canvas, grid cells,
// automatic font sizing (measured again only when its inputs change), and the ray cast order.
#include "IdleBackend.h"
#include "ScratchRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace engine;

// Builds small UI trees and checks the numbers that come out: parsed colour runs, screen
// rectangles, font sizes and ray cast hits. Most cases share a fixture with one canvas on a tall
// screen; they change components, step a frame so that layout runs, then compare with values
// worked out by hand or with a freshly built copy. The caching cases also count work done, so a
// result that is right but was needlessly computed again still fails. Screen y grows upwards, and
// the canvas starts at y = 120.
TEST(RichText, SplitsColouredRunsAndLeavesUnknownTagsVisible) {
    const Color base{0.2f, 0.2f, 0.2f, 1};
    const Color red{1, 0, 0, 1};
    const Color custom{0xE5 / 255.0f, 0x39 / 255.0f, 0x35 / 255.0f, 1};
    struct Case {
        std::string markup;
        std::vector<TextRun> runs;
    };
    // A closing tag returns to the enclosing colour, so "c" after the nested green run is red
    // again. A stray closing tag vanishes, an unclosed colour runs to the end, and a tag with an
    // unknown name or colour stays in the text as written.
    const Case cases[] = {
        {"获得分数：<color=red>42 </color>", {{"获得分数：", base}, {"42 ", red}}},
        {"<color=#E53935>6</color>-<color=#E53935>6</color>", {{"6", custom}, {"-", base}, {"6", custom}}},
        {"<color=red>a<color=#00FF00>b</color>c</color>d",
         {{"a", red}, {"b", {0, 1, 0, 1}}, {"c", red}, {"d", base}}},
        {"<b>x</b>", {{"<b>x</b>", base}}},
        {"<color=nope>x", {{"<color=nope>x", base}}},
        {"</color>x<color=red>y", {{"x", base}, {"y", red}}},
        {"a < b", {{"a < b", base}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(ParseRichText(c.markup, base), c.runs);
    }
    EXPECT_EQ(StripRichText("所有类别已填满。\n获得分数：<color=red>7 </color>(x3!)"),
              "所有类别已填满。\n获得分数：7 (x3!)");
    EXPECT_EQ(ParseColorValue("#F00"), red);
    // The optional last two hex digits are alpha: 0x80 is 128, so 128 / 255. Six-digit values give
    // alpha 1.
    EXPECT_EQ(ParseColorValue("#FF000080")->a, 128 / 255.0f);
    EXPECT_FALSE(ParseColorValue("#GG0000").has_value());
}

class UiTest : public ::testing::Test {
protected:
    // A 1080 x 2160 screen: the 1080 x 1920 canvas sits 120 pixels above the bottom edge.
    static engine::headless::HeadlessRunnerOptions TallScreen() {
        engine::headless::HeadlessRunnerOptions options;
        options.screenSize = {1080, 2160};
        return options;
    }
    // `runner`, `scene` and `canvas` are initialised in this order and each uses the one before
    // it, so they must not be reordered.
    testutil::ScratchRunner runner{TallScreen()};
    Scene& scene = runner.GetScene();

    // The canvas object also carries the fixture's EventSystem, so destroying the canvas takes
    // that event system with it.
    SceneObject& canvas = [this]() -> SceneObject& {
        SceneObject& object = scene.CreateObject("Canvas");
        object.AddComponent<Canvas>();
        object.AddComponent<EventSystem>();
        return object;
    }();

    RectTransform& AddRect(const std::string& name, SceneObject& parent) {
        return scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    }
};

TEST_F(UiTest, EdgeOffsetsStretchAChildOverItsParentAndScaleAboutThePivot) {
    RectTransform& button = AddRect("Button", canvas);
    button.anchoredPosition = {100, -200};
    button.sizeDelta = {300, 100};
    RectTransform& effect = AddRect("Effect", button.Owner());
    effect.anchorMin = {0, 0};
    effect.anchorMax = {1, 1};
    effect.SetOffsetMin({-8, -8});
    effect.SetOffsetMax({8, 8});
    EXPECT_EQ(effect.OffsetMin(), (Vec2{-8, -8}));
    EXPECT_EQ(effect.OffsetMax(), (Vec2{8, 8}));
    // With anchors on the parent's corners, sizeDelta is the difference of the offsets: 8 - (-8) =
    // 16 on each axis.
    EXPECT_EQ(effect.sizeDelta, (Vec2{16, 16}));

    runner.Step();
    // Button centre: canvas centre (540, 960) + (100, -200), then 120 pixels of letterbox.
    EXPECT_EQ(button.ScreenRect(), (Rect{{490, 830}, {790, 930}}));
    // The button's rectangle grown by 8 on each side: 490 - 8 = 482 and 930 + 8 = 938.
    EXPECT_EQ(effect.ScreenRect(), (Rect{{482, 822}, {798, 938}}));
    effect.Owner().SetLocalScale({1.5f, 1.5f, 1.5f});
    runner.Step();
    // Scaling keeps the pivot at the centre (640, 880). The size 316 x 116 becomes 474 x 174, so x
    // runs from 640 - 237 = 403 to 877 and y from 880 - 87 = 793 to 967.
    EXPECT_EQ(effect.ScreenRect(), (Rect{{403, 793}, {877, 967}}));
}

TEST_F(UiTest, GridFillsRowsFromTheUpperLeftAndSkipsHiddenChildren) {
    RectTransform& panel = AddRect("Panel", canvas);
    panel.sizeDelta = {720, 832};
    auto& grid = panel.Owner().AddComponent<GridLayout>();
    grid.cellSize = {360, 832.0f / 11};
    grid.columnCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&AddRect(std::to_string(i), panel.Owner()));
    }
    // Hidden before the first layout, so the shown order is 0, 2, 3, 4: cell 2 ends the first row
    // and cell 3 opens the second.
    cells[1]->Owner().SetActive(false);
    runner.Step();
    // The panel is centred on the canvas: 120 of letterbox, 960 to the canvas centre, then half
    // the panel's height, 416. Its left edge is 540 - 360 = 180.
    const float top = 120 + 960 + 416;
    EXPECT_EQ(cells[0]->ScreenRect().min.x, 180);
    EXPECT_FLOAT_EQ(cells[0]->ScreenRect().max.y, top);
    EXPECT_EQ(cells[2]->ScreenRect().min.x, 540) << "the hidden child leaves no gap";
    EXPECT_EQ(cells[3]->ScreenRect().min.x, 180);
    EXPECT_FLOAT_EQ(cells[3]->ScreenRect().max.y, top - 832.0f / 11);
    EXPECT_EQ(cells[3]->anchorMin, (Vec2{0, 1})) << "the grid drives its children's anchors";
}

TEST_F(UiTest, AutomaticSizingPicksTheLargestFittingSizeWithinItsBounds) {
    RectTransform& rect = AddRect("Label", canvas);
    rect.sizeDelta = {300, 75};
    Text& text = rect.Owner().AddComponent<Text>();
    text.autoSize = true;
    text.fontSizeMin = 18;
    text.fontSizeMax = 40;
    struct Case {
        std::string text;
        float size;
    };
    // The headless estimate: CJK characters one em wide, ASCII half an em, lines 1.2 em high.
    const Case cases[] = {
        {"一点", 40}, {"<color=red>大满贯大满贯大满贯</color>", 33}, {std::string(200, 'x'), 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetText(c.text);
        runner.Step();
        EXPECT_EQ(text.ResolvedFontSize(), c.size);
    }
    text.autoSize = false;
    // No frame runs in between: switching automatic sizing off takes effect on the next read, and
    // 36 is the fixed size of a label that was never given one.
    EXPECT_EQ(text.ResolvedFontSize(), 36);
}

// The layout keeps what it found on each object between frames: a component added later, an object
// replaced by another at the same place, and a grid added to a parent are all seen the next frame.
TEST_F(UiTest, TheLayoutSeesComponentsAndObjectsThatChangeBetweenFrames) {
    RectTransform& panel = AddRect("Panel", canvas);
    panel.sizeDelta = {720, 200};
    RectTransform& label = AddRect("Label", panel.Owner());
    label.sizeDelta = {300, 75};
    RectTransform& old = AddRect("Old", panel.Owner());
    // This frame lets the layout record the label without a Text and the panel without a grid;
    // without it the later additions would not test anything kept between frames.
    runner.Step();

    Text& text = label.Owner().AddComponent<Text>();
    text.autoSize = true;
    text.fontSizeMin = 18;
    text.fontSizeMax = 40;
    text.SetText("一点");
    old.Owner().Destroy();
    runner.Step(); // the old object leaves at the end of this frame
    RectTransform& replacement = AddRect("New", panel.Owner());
    replacement.sizeDelta = {100, 50};
    auto& grid = panel.Owner().AddComponent<GridLayout>();
    grid.cellSize = {360, 100};
    grid.columnCount = 2;
    runner.Step();
    EXPECT_EQ(text.ResolvedFontSize(), 40);
    // The 720 wide panel is centred at x = 540, so its left edge is 180 and the second 360 wide
    // column starts at 540. The destroyed object must no longer take up a cell.
    EXPECT_EQ(label.ScreenRect().min.x, 180) << "the grid places the first cell";
    EXPECT_EQ(replacement.ScreenRect().min.x, 540) << "the new object takes the second cell";
    EXPECT_EQ(replacement.anchorMin, (Vec2{0, 1}));
}

// Each frame lays out only what changed, and what it lays out lands where a fresh layout of the same UI
// puts it: each row changes one thing, a copy of the canvas made afterwards is laid out from scratch.
TEST_F(UiTest, AnUnchangedFrameLaysOutNothingAndEachKindOfChangeIsLaidOutAsAFreshLayoutWould) {
    RectTransform& panel = AddRect("Panel", canvas);
    panel.sizeDelta = {720, 400};
    auto& grid = panel.Owner().AddComponent<GridLayout>();
    grid.cellSize = {360, 100};
    grid.columnCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(&AddRect("Cell" + std::to_string(i), panel.Owner()));
    }
    // The badge is stretched inside a grid cell, so a change to the grid must travel two levels
    // down to reach it. It is 20 smaller than its cell each way: 340 x 80 in a 360 x 100 cell.
    RectTransform& badge = AddRect("Badge", cells[2]->Owner());
    badge.anchorMin = {0, 0};
    badge.anchorMax = {1, 1};
    badge.sizeDelta = {-20, -20};
    RectTransform& labelRect = AddRect("Label", canvas);
    labelRect.sizeDelta = {300, 75};
    Text& label = labelRect.Owner().AddComponent<Text>();
    label.autoSize = true;
    label.fontSizeMin = 18;
    label.fontSizeMax = 40;
    label.SetText("一点");
    const Canvas& layout = *canvas.GetComponent<Canvas>();

    // Rows build on each other: a change stays in force for the rows after it, so their order
    // matters. The hidden cell, for example, has to be shown again by the next row.
    const struct {
        std::string what;
        std::function<void()> change;
        bool moves = true; // places elements anew; a label's new size is only measured again
    } changes[] = {
        {"rectangle size",
         [&] {
             panel.sizeDelta = {800, 420};
         }},
        {"anchors",
         [&] {
             badge.anchorMin = {0.5f, 0};
         }},
        {"position",
         [&] {
             labelRect.anchoredPosition = {10, -300};
         }},
        {"pivot of a grid cell",
         [&] {
             cells[3]->pivot = {0, 0};
         }},
        {"scale",
         [&] {
             cells[2]->Owner().SetLocalScale({1.5f, 1.5f, 1});
         }},
        {"hidden cell", [&] { cells[1]->Owner().SetActive(false); }},
        {"shown cell", [&] { cells[1]->Owner().SetActive(true); }},
        {"grid columns", [&] { grid.columnCount = 3; }},
        {"grid cells",
         [&] {
             grid.cellSize = {200, 90};
         }},
        {"grid spacing",
         [&] {
             grid.spacing = {10, 5};
         }},
        {"label text", [&] { label.SetText("大满贯大满贯大满贯"); }, false},
        {"label bounds", [&] { label.fontSizeMax = 24; }, false},
        {"screen size",
         [&] {
             runner.Backend().SetScreenSize({1200, 2000});
         }},
        {"new element", [&] { AddRect("Cell4", panel.Owner()); }},
        {"nothing", [] {}, false},
    };
    // The first layout places everything, so it has to be over before the rows start counting.
    runner.Step();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        runner.Step();
        // The count belongs to the latest frame only, so it is read straight after the step that
        // follows the change, and again after a second step in which nothing changed.
        EXPECT_EQ(layout.PlacedByLastLayout() > 0, c.moves);
        runner.Step();
        EXPECT_EQ(layout.PlacedByLastLayout(), 0u) << "an unchanged frame laid out again";

        // The copy has never been laid out, so its rectangles come from a full layout of the same
        // state. An element the incremental layout failed to update shows up as a difference.
        SceneObject& fresh = scene.Clone(canvas, nullptr);
        runner.Step();
        const auto laidOut = canvas.GetComponentsInChildren<RectTransform>();
        const auto expected = fresh.GetComponentsInChildren<RectTransform>();
        ASSERT_EQ(laidOut.size(), expected.size());
        // The copy has the same tree, so both lists are compared index by index.
        for (std::size_t i = 0; i < laidOut.size(); ++i) {
            EXPECT_EQ(laidOut[i]->ScreenRect(), expected[i]->ScreenRect()) << laidOut[i]->Owner().Name();
        }
        // The two label rows place nothing, so this comparison is what checks them: the longer
        // text brings the size from 40 to 33, and the new upper bound brings it to 24.
        EXPECT_EQ(label.ResolvedFontSize(),
                  fresh.FindChild("Label")->GetComponent<Text>()->ResolvedFontSize());
        // The copy has to be gone before the next row, or every round would add another canvas to
        // the scene and to the frames being measured.
        fresh.Destroy();
        runner.Step();
    }
}

TEST_F(UiTest, AutomaticSizingEndsForAnyBounds) {
    RectTransform& rect = AddRect("Label", canvas);
    rect.sizeDelta = {300, 75};
    Text& text = rect.Owner().AddComponent<Text>();
    text.SetText("一点"); // fits up to 62: two ems wide, 1.2 ems high
    text.autoSize = true;
    constexpr float HUGE_SIZE = std::numeric_limits<float>::max();
    constexpr float INF = std::numeric_limits<float>::infinity();
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    // At 62 the text is 74.4 high and fits the 75 high box; at 63 it would be 75.6. Wherever the
    // upper bound allows it the answer is therefore 62, and a NaN bound acts as if that side had
    // no bound. Bounds beyond the engine's own limits are pulled back to MIN_FONT_SIZE or
    // MAX_FONT_SIZE.
    const struct {
        float min;
        float max;
        float size;
    } cases[] = {
        {18, HUGE_SIZE, 62},
        {18, INF, 62},
        {18, 16777216.0f * 3, 62}, // whole floats there are two apart
        {-INF, INF, 62},
        {NOT_A_NUMBER, 40, 40},
        {18, NOT_A_NUMBER, 62},
        {-5, 0.5f, Text::MIN_FONT_SIZE},
        {1e30f, HUGE_SIZE, Text::MAX_FONT_SIZE}, // nothing fits: the smallest allowed size
        {INF, INF, Text::MAX_FONT_SIZE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max));
        text.fontSizeMin = c.min;
        text.fontSizeMax = c.max;
        runner.Step();
        // Reaching this check matters as much as the value: a search over huge or infinite bounds
        // has to end within the frame.
        EXPECT_EQ(text.ResolvedFontSize(), c.size);
    }
}

// The headless estimate, counting the measurements automatic sizing asks for.
class CountingBackend final : public testutil::IdleBackend {
public:
    // The call names the base class explicitly, so the estimate is the ordinary one and only the
    // counting is added. An unqualified call would come back here without end.
    Vec2 MeasureText(std::string_view text, float fontSize) const override {
        ++measured;
        return Backend::MeasureText(text, fontSize);
    }

    // Mutable because MeasureText is const and the test resets the count through a pointer to
    // const.
    mutable int measured = 0;
};

// Layout fits every label every frame: an unchanged one keeps its size without measuring, and any
// change to what the size depends on chooses it again, as a new label would. Colour markup alone
// changes no size.
TEST(TextFit, MeasuresAgainOnlyWhenTheTextTheBoxTheBoundsOrTheBackendChange) {
    // Both backends give identical estimates, so the "backend" row can only pass if the label
    // notices which backend it was fitted with, not merely a different result.
    CountingBackend backend;
    CountingBackend other;
    Text label;
    label.autoSize = true;
    label.fontSizeMin = 18;
    label.fontSizeMax = 40;
    label.SetText("一点");
    Vec2 box{300, 75};
    const CountingBackend* measuring = &backend;
    // Box and backend are captured by reference, so a row that changes either one affects the next
    // fit. The count starts from zero on each call, which also discards what the fresh label
    // measured.
    const auto fitAgain = [&] {
        measuring->measured = 0;
        label.Fit(box, *measuring);
        return measuring->measured;
    };
    EXPECT_GT(fitAgain(), 0);
    EXPECT_EQ(label.ResolvedFontSize(), 40);
    EXPECT_EQ(fitAgain(), 0);

    // Rows accumulate. The sizes go 33 for nine characters in a 300 wide box, 22 in a 200 wide
    // one, then 20 under the new upper bound. The later rows leave the size at 20 and still have
    // to measure, since an input of the choice changed.
    const struct {
        const char* change;
        std::function<void()> make;
        bool measures;
    } changes[] = {
        {"text", [&] { label.SetText("大满贯大满贯大满贯"); }, true},
        {"same text set again", [&] { label.SetText("大满贯大满贯大满贯"); }, false},
        {"colour markup only", [&] { label.SetText("大满贯<color=red>大满贯</color>大满贯"); }, false},
        {"box",
         [&] {
             box = {200, 75};
         },
         true},
        {"largest size", [&] { label.fontSizeMax = 20; }, true},
        {"smallest size", [&] { label.fontSizeMin = 10; }, true},
        {"smallest size unbounded", [&] { label.fontSizeMin = std::numeric_limits<float>::quiet_NaN(); },
         true},
        {"backend", [&] { measuring = &other; }, true},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.make();
        // The first fit shows whether the change was noticed, the second that the new result was
        // kept.
        EXPECT_EQ(fitAgain() > 0, c.measures);
        EXPECT_EQ(fitAgain(), 0);
        // A label without any earlier fit gives the reference size, which catches a stale size
        // even where the measuring count looks right.
        Text fresh;
        fresh.autoSize = true;
        fresh.fontSizeMin = label.fontSizeMin;
        fresh.fontSizeMax = label.fontSizeMax;
        fresh.SetText(label.GetText());
        fresh.Fit(box, *measuring);
        EXPECT_EQ(label.ResolvedFontSize(), fresh.ResolvedFontSize());
    }
}

TEST_F(UiTest, RaycastListsShownTargetsTopmostFirst) {
    RectTransform& back = AddRect("GameBG", canvas);
    back.anchorMin = {0, 0};
    back.anchorMax = {1, 1};
    // A zero size difference on corner anchors makes the background cover the canvas exactly, from
    // y = 120 to 2040.
    back.sizeDelta = {};
    back.Owner().AddComponent<Image>();
    RectTransform& front = AddRect("Panel", canvas);
    front.Owner().AddComponent<Image>();
    Text& label = scene.CreateObject("Text", &front.Owner()).AddComponent<Text>();
    label.Owner().AddComponent<RectTransform>();
    // The label lies above the panel but is no ray cast target, so it must not appear in the lists
    // below.
    label.raycastTarget = false;

    EventSystem* events = EventSystem::Current(runner.GetEngine());
    ASSERT_NE(events, nullptr);
    const auto names = [&](Vec2 point) {
        std::vector<std::string> hit;
        for (const Graphic* graphic : events->RaycastAll(point)) {
            hit.push_back(graphic->Owner().Name());
        }
        return hit;
    };
    // No frame has run since these objects were created, so the cast itself has to work with
    // up-to-date rectangles. The same holds after the panel is hidden below.
    EXPECT_EQ(names({540, 1080}), (std::vector<std::string>{"Panel", "GameBG"}));
    EXPECT_EQ(names({10, 300}), (std::vector<std::string>{"GameBG"}));
    EXPECT_TRUE(names({10, 60}).empty()) << "the letterbox is outside the canvas";
    front.Owner().SetActive(false);
    EXPECT_EQ(names({540, 1080}), (std::vector<std::string>{"GameBG"}));
}

// The ray cast keeps each graphic's button from its last layout: a button added to an element or to one
// above it, or a hidden element, is seen by the next cast and press.
TEST_F(UiTest, TheTopmostHitCarriesTheNearestButtonAboveItAsButtonsComeAndGo) {
    RectTransform& panel = AddRect("Panel", canvas);
    panel.sizeDelta = {400, 400};
    const Image& back = panel.Owner().AddComponent<Image>();
    RectTransform& face = AddRect("Face", panel.Owner());
    face.sizeDelta = {200, 200};
    face.Owner().AddComponent<Image>();
    EventSystem& events = *EventSystem::Current(runner.GetEngine());
    const Vec2 centre = runner.ScreenCenterOf(face);
    // Null means either no hit or a hit without a button, which is why the hit itself is asserted
    // separately first.
    const auto buttonAt = [&] {
        const CanvasGraphic* hit = events.RaycastTopmost(centre);
        return hit ? hit->button : nullptr;
    };
    ASSERT_NE(events.RaycastTopmost(centre), nullptr);
    EXPECT_EQ(buttonAt(), nullptr);

    int outerClicks = 0;
    int innerClicks = 0;
    Button& outer = panel.Owner().AddComponent<Button>();
    outer.onClick.AddListener([&] { ++outerClicks; });
    // The topmost hit is still the face, which has no button of its own; the one on its parent is
    // found by going up.
    EXPECT_EQ(buttonAt(), &outer);
    Button& inner = face.Owner().AddComponent<Button>();
    inner.onClick.AddListener([&] { ++innerClicks; });
    // The nearer button now wins over the parent's, although the face was already hit and resolved
    // before.
    EXPECT_EQ(buttonAt(), &inner);
    runner.Tap(centre);
    EXPECT_EQ(innerClicks, 1);

    face.Owner().SetActive(false);
    EXPECT_EQ(events.RaycastTopmost(centre)->graphic, &back);
    EXPECT_EQ(buttonAt(), &outer);
    runner.Tap(centre);
    // Exactly one click for the outer button also proves that the earlier tap on the inner button
    // was not passed on to it.
    EXPECT_EQ(outerClicks, 1);
    EXPECT_EQ(innerClicks, 1);
}

TEST_F(UiTest, AnotherEventSystemTakesOverWhenTheCurrentOneIsDestroyed) {
    EventSystem* first = EventSystem::Current(runner.GetEngine());
    auto& second = scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    // A second event system does not displace the current one while that one lives.
    EXPECT_EQ(EventSystem::Current(runner.GetEngine()), first);
    canvas.Destroy();
    // Destroyed objects leave at the end of a frame, so the handover is visible only after this
    // step. `first` must not be dereferenced from here on.
    runner.Step();
    EXPECT_EQ(EventSystem::Current(runner.GetEngine()), &second);
}

} // namespace
