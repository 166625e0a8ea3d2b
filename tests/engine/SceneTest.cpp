// Scene tree lookups, hierarchy order, activity, references that go stale, and the component lifecycle.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using engine::headless::HeadlessRunner;

class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the runner, whose teardown still writes to it
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
};

// Hierarchy:  A ─┬─ B ─── C(hidden) ─── D
//                └─ E
TEST_F(SceneTest, LookupsFollowHierarchyOrderAndActivity) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B", &a);
    SceneObject& c = scene.CreateObject("C", &b);
    SceneObject& d = scene.CreateObject("D", &c);
    SceneObject& e = scene.CreateObject("E", &a);
    for (SceneObject* object : {&a, &b, &c, &d, &e}) {
        object->AddComponent<Text>().SetText(object->Name());
    }
    c.SetActive(false);

    EXPECT_EQ(scene.Find("E"), &e);
    EXPECT_EQ(scene.Find("D"), nullptr) << "Find sees active objects only";
    EXPECT_FALSE(d.ActiveInHierarchy());
    EXPECT_TRUE(d.ActiveSelf());
    EXPECT_EQ(a.FindChild("B/C/D"), &d) << "paths reach hidden children";
    EXPECT_EQ(a.FindChild("C"), nullptr) << "only direct children";
    EXPECT_EQ(a.FindChild("B/X"), nullptr);

    const auto names = [](const std::vector<Text*>& texts) {
        std::string joined;
        for (const Text* text : texts) {
            joined += text->GetText();
        }
        return joined;
    };
    EXPECT_EQ(names(a.GetComponentsInChildren<Text>(true)), "ABCDE");
    EXPECT_EQ(names(a.GetComponentsInChildren<Text>(false)), "ABE");
    EXPECT_EQ(c.GetComponentInChildren<Text>(false), nullptr);
    EXPECT_EQ(c.GetComponentInChildren<Text>(true)->GetText(), "C");
    EXPECT_EQ(scene.FindFirst<Text>()->GetText(), "A");

    e.SetSiblingIndex(0);
    EXPECT_EQ(names(a.GetComponentsInChildren<Text>(true)), "AEBCD");
    EXPECT_EQ(b.SiblingIndex(), 1u);
    d.SetParent(&a);
    EXPECT_EQ(names(a.GetComponentsInChildren<Text>(false)), "AEBD");
    EXPECT_TRUE(d.IsChildOf(a));
    EXPECT_FALSE(d.IsChildOf(b));
}

TEST_F(SceneTest, WorldPlacementComposesTheParentChain) {
    SceneObject& parent = scene.CreateObject("Parent");
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
    SceneObject& child = scene.CreateObject("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    const Vec3 position = child.WorldPosition();
    EXPECT_NEAR(position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(position.y, 1.0f, 1e-6f);

    const Quaternion target = Quaternion::FromEuler({0, 90, 0});
    child.SetWorldRotation(target);
    EXPECT_NEAR(std::abs(Quaternion::Dot(child.WorldRotation(), target)), 1.0f, 1e-6f);
}

class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void Awake() override { journal_.push_back(Owner().Name() + ".Awake"); }
    void Start() override { journal_.push_back(Owner().Name() + ".Start"); }
    void Update() override { journal_.push_back(Owner().Name() + ".Update"); }
    void OnDestroy() override { journal_.push_back(Owner().Name() + ".OnDestroy"); }

private:
    std::vector<std::string>& journal_;
};

TEST_F(SceneTest, ComponentsWakeAtOnceStartBeforeTheirFirstFrameAndUpdateOnlyWhileShown) {
    SceneObject& first = scene.CreateObject("first");
    first.AddComponent<Recorder>(journal);
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Awake", "hidden.Awake"}));

    runner.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.Awake", "hidden.Awake", "first.Start", "first.Update"}));

    journal.clear();
    hidden.SetActive(true);
    first.Destroy();
    runner.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"hidden.Start", "first.Update", "hidden.Update", "first.OnDestroy"}));
    journal.clear();
    runner.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden.Update"}));
}

TEST_F(SceneTest, DestroyedObjectsLeaveStaleReferencesAndTakeTheirChildren) {
    SceneObject& parent = scene.CreateObject("Parent");
    Text& text = scene.CreateObject("Child", &parent).AddComponent<Text>();
    const Ref<SceneObject> parentRef = &parent;
    const Ref<Text> textRef = &text;
    parent.Destroy();
    parent.Destroy(); // twice is harmless
    EXPECT_EQ(scene.Find("Parent"), nullptr) << "a doomed object is no longer found";
    EXPECT_TRUE(textRef);
    runner.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(textRef);
    EXPECT_EQ(textRef.Get(), nullptr);
    // A new object in the freed slot is not mistaken for the old one.
    const Ref<SceneObject> newcomer = &scene.CreateObject("New");
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(newcomer);
}

} // namespace
