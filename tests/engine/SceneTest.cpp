// Scene tree lookups, hierarchy order, activity, references that go stale, the component lifecycle,
// the tree's guards (walks, the main thread) and builds that throw.
#include "ScratchRunner.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

using namespace engine;

class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the runner, whose teardown still writes to it
    testutil::ScratchRunner runner;
    // The reference stays good across scene loads: tests below read the new scene's name and
    // objects through it.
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
    // Each object carries a text with its own name, so joining the texts of a lookup spells out
    // the order in which it went through the tree.
    for (SceneObject* object : {&a, &b, &c, &d, &e}) {
        object->AddComponent<Text>().SetText(object->Name());
    }
    // Hiding C takes D out of the active hierarchy as well, while D's own flag stays set.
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
    // The object the search starts from is held to the same rule as its children: C is hidden, so
    // its own text does not count.
    EXPECT_EQ(c.GetComponentInChildren<Text>(false), nullptr);
    EXPECT_EQ(c.GetComponentInChildren<Text>(true)->GetText(), "C");
    EXPECT_EQ(scene.FindFirst<Text>()->GetText(), "A");

    // Moving E to the front pushes B from index 0 to 1, and the subtree of B moves along with it.
    e.SetSiblingIndex(0);
    EXPECT_EQ(names(a.GetComponentsInChildren<Text>(true)), "AEBCD");
    EXPECT_EQ(b.SiblingIndex(), 1u);
    // D leaves the hidden C and becomes active through its new parent. It joins as the last child,
    // hence AEBD, with C still left out.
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
    // The quarter turn about z carries the child's offset (1, 0, 0) to (0, 1, 0), and adding the
    // parent's position gives (1, 1, 0).
    const Vec3 position = child.WorldPosition();
    EXPECT_NEAR(position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(position.y, 1.0f, 1e-6f);

    const Quaternion target = Quaternion::FromEuler({0, 90, 0});
    // The parent is already turned, so the setter has to work out a local rotation that yields
    // this world rotation.
    child.SetWorldRotation(target);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // and only its size matters.
    EXPECT_NEAR(std::abs(Quaternion::Dot(child.WorldRotation(), target)), 1.0f, 1e-6f);
}

// Writes each lifecycle step with its owner's name into a journal that belongs to the test. The
// journal is held by reference, so it must outlive the component, and a copy made by cloning
// writes to the same one.
class Recorder : public Cloneable<Recorder> {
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
    // Awake runs inside AddComponent, even on a hidden object, while Start waits for a frame in
    // which the object is shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Awake", "hidden.Awake"}));

    runner.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.Awake", "hidden.Awake", "first.Start", "first.Update"}));

    journal.clear();
    hidden.SetActive(true);
    // Destroy only marks the object. It still gets its Update in the coming frame, and OnDestroy
    // follows after the updates.
    first.Destroy();
    runner.Step();
    // The pending Start runs before the first Update of the frame, even though its object was
    // created after the other one.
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
    // The marked object and its child exist until the frame's destruction phase, so the reference
    // holds until the next Step, although Find already passes the parent over.
    EXPECT_TRUE(textRef);
    runner.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(textRef);
    EXPECT_EQ(textRef.Get(), nullptr);
    // A new object in the freed slot is not mistaken for the old one.
    const Ref<SceneObject> newcomer = &scene.CreateObject("New");
    // The old reference must stay empty even when the new object takes over the place of the one
    // it pointed to.
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(newcomer);
}

// Runs a test's own code in its lifecycle steps (Awake only when set before the component wakes).
class Hooks : public Component {
public:
    // Each hook gets the component itself, so that a test can reach its owner. Unless a scene is
    // being built, Awake has already run when AddComponent returns, and a hook set after that
    // comes too late for it.
    std::function<void(Hooks&)> awake, update, destroy;
    void Awake() override { Run(awake); }
    void Update() override { Run(update); }
    void OnDestroy() override { Run(destroy); }

private:
    void Run(const std::function<void(Hooks&)>& hook) {
        // Calling an empty std::function throws, so steps without a hook are skipped.
        if (hook) {
            hook(*this);
        }
    }
};

// Hierarchy:  A ─┬─ B
//                └─ C
struct SmallTree {
    explicit SmallTree(Scene& scene)
        : a(scene.CreateObject("A")), b(scene.CreateObject("B", &a)), c(scene.CreateObject("C", &a)) {}
    // The order of these members matters: they are initialized as declared, and the other two use
    // the first as their parent.
    SceneObject& a;
    SceneObject& b;
    SceneObject& c;
};

// Matched against the output of the dying process, so the wording of the assertion is part of what
// is tested.
constexpr const char* WALK_FIX = "gather the objects in the walk and change them after it";

TEST_F(SceneTest, ChangingTheTreeShapeDuringAWalkAssertsAndSaysHowToFixTheCall) {
    struct Row {
        const char* what;
        std::function<void(Scene&, SmallTree&)> change;
    };
    const std::vector<Row> rows = {
        {"create a child of the walked object", [](Scene& s, SmallTree& t) { s.CreateObject("New", &t.a); }},
        {"move a child to the top level", [](Scene&, SmallTree& t) { t.b.SetParent(nullptr); }},
        {"reorder the children", [](Scene&, SmallTree& t) { t.b.SetSiblingIndex(1); }},
        {"keep the walked object across loads", [](Scene& s, SmallTree& t) { s.KeepAcrossLoads(t.a); }},
        {"clone a child beside it", [](Scene& s, SmallTree& t) { s.Clone(t.b, &t.a); }},
    };
    // With asserts on, each row runs in a child process and leaves this scene untouched. Without
    // them the rows run here one after another, and their trees pile up in the scene.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // In a release build the asserts are gone and the walk has to come through memory-safe.
        EXPECT_DEBUG_DEATH(
            {
                SmallTree tree(scene);
                bool changed = false;
                scene.VisitUntil(
                    [&](const SceneObject&) {
                        // The change is made at the first visit only. Otherwise every further
                        // object of the walk would trigger it again.
                        if (!std::exchange(changed, true)) {
                            row.change(scene, tree);
                        }
                        // False lets the walk continue, so it has to pass over the tree after its
                        // shape has changed.
                        return false;
                    },
                    true);
            },
            WALK_FIX);
    }
    // The OnDestroy calls of a destruction are a walk too: the subtree is on its way out.
    EXPECT_DEBUG_DEATH(
        {
            SceneObject& doomed = scene.CreateObject("Doomed");
            doomed.AddComponent<Hooks>().destroy = [&](Hooks& self) {
                // The hook runs in the destruction phase of a later frame, not inside Destroy, and
                // the new child would join a subtree that is just being taken apart.
                scene.CreateObject("Late", &self.Owner()).AddComponent<Recorder>(journal);
            };
            doomed.Destroy();
            runner.StepFrames(2);
        },
        WALK_FIX);
}

TEST_F(SceneTest, DestroyComponentsAndSceneLoadsAskedForDuringAWalkLeaveTheWalkIntact) {
    SmallTree tree(scene);
    std::string visited;
    tree.a.Visit(
        [&](const SceneObject& object) {
            visited += object.Name();
            // All three requests are made at the root, before B and C are visited. If one of them
            // took effect at once, their letters would be missing from the result.
            if (&object == &tree.a) {
                tree.b.Destroy();
                tree.c.AddComponent<Recorder>(journal);
                runner.GetEngine().LoadScene("Next", [](Scene& next) { next.CreateObject("N"); });
            }
        },
        true);
    EXPECT_EQ(visited, "ABC") << "the walk saw the tree as it was";
    // Attaching a component leaves the shape of the tree alone, so it happens at once, and Awake
    // with it.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake"}));
    EXPECT_EQ(scene.Name(), "") << "the load waits for the destruction phase";
    runner.Step();
    EXPECT_EQ(scene.Name(), "Next");
    EXPECT_NE(scene.Find("N"), nullptr);
    EXPECT_EQ(scene.Find("A"), nullptr);
    // The component still gets a full frame in the old scene: Start and Update come first, then
    // the load removes its object.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.Start", "C.Update", "C.OnDestroy"}));
}

TEST_F(SceneTest, AComponentAttachedByOnDestroyGoesWithItsObject) {
    SceneObject& doomed = scene.CreateObject("Doomed");
    // The component is attached while its object is already on its way out. It wakes at once and
    // gets its OnDestroy, but no Start or Update.
    doomed.AddComponent<Hooks>().destroy = [&](Hooks& self) { self.Owner().AddComponent<Recorder>(journal); };
    doomed.Destroy();
    // Two frames, so that a component left behind would have had the time to show up in the
    // journal.
    runner.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Doomed.Awake", "Doomed.OnDestroy"}));
    EXPECT_EQ(scene.TopLevelObjects().size(), 0u);
}

TEST_F(SceneTest, AnAwakeThatLoadsASceneAtOnceLeavesTheRestOfItsSceneUnwoken) {
    runner.GetEngine().LoadScene("First", [&](Scene& first) {
        for (const char* name : {"F1", "F2"}) {
            // During a build Awake is held back until the build is done, which is why the hook can
            // still be set after AddComponent has returned.
            first.CreateObject(name).AddComponent<Hooks>().awake = [&](Hooks& self) {
                journal.push_back(self.Owner().Name() + ".Awake");
                runner.GetEngine().LoadScene("Second", [](Scene& second) { second.CreateObject("S"); });
            };
        }
    });
    // The Awake of F1 replaces the scene at once, F2 goes with it, and its own hook must not be
    // called any more.
    EXPECT_EQ(journal, (std::vector<std::string>{"F1.Awake"}));
    EXPECT_EQ(scene.Name(), "Second");
    EXPECT_NE(scene.Find("S"), nullptr);
    EXPECT_EQ(scene.Find("F2"), nullptr);
}

TEST_F(SceneTest, SceneChangesFromAnotherThreadAssertAndNameTheQueue) {
    struct Row {
        const char* what;
        std::function<void(SceneObject&)> change;
    };
    // The scene load stands last: where asserts are compiled out it is really carried out, and the
    // target object may not outlast it.
    const std::vector<Row> rows = {
        {"create", [this](SceneObject&) { scene.CreateObject("FromWorker"); }},
        {"attach a component", [](SceneObject& object) { object.AddComponent<Hooks>(); }},
        {"move", [this](SceneObject& object) { scene.CreateObject("Other").SetParent(&object); }},
        {"destroy", [](SceneObject& object) { object.Destroy(); }},
        {"load a scene", [this](SceneObject&) { runner.GetEngine().LoadScene("Worker", [](Scene&) {}); }},
    };
    SceneObject& target = scene.CreateObject("Target");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The join belongs to the tested statement, so without asserts the worker is finished
        // before the next row begins. The parentheses are escaped because the message is matched
        // as a regular expression.
        EXPECT_DEBUG_DEATH(std::thread([&] { row.change(target); }).join(),
                           "MainThreadQueue::Instance\\(engine\\).Enqueue");
    }
}

// Keeps the scene's own order, so a comparison checks the order of the top-level objects as well
// as their names.
std::vector<std::string> TopLevelNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const SceneObject* object : scene.TopLevelObjects()) {
        names.push_back(object->Name());
    }
    return names;
}

// A component whose copies cannot be made: cloning it throws midway through the clone.
class Brittle : public Cloneable<Brittle> {
public:
    Brittle() = default;
    // The base part is copied first and the throw follows, so a half-made copy has to be unwound.
    // The original itself can be created normally.
    Brittle(const Brittle& other) : Cloneable<Brittle>(other) { throw std::runtime_error("cannot copy"); }
};

TEST_F(SceneTest, ABuildThatThrowsLeavesNoObjectOfItAndLaterComponentsWakeAtOnce) {
    SceneObject& kept = scene.CreateObject("Kept");
    // A kept object survives the loads below. It shows whether a failed build also takes back what
    // it added to an object older than itself.
    scene.KeepAcrossLoads(kept);
    // Hierarchy of the original cloned below:  Original ─┬─ Fine (Recorder)
    //                                                    └─ Broken (copying throws)
    SceneObject& original = scene.CreateObject("Original");
    original.SetActive(false); // its own steps stay out of the journal
    scene.CreateObject("Fine", &original).AddComponent<Recorder>(journal);
    scene.CreateObject("Broken", &original).AddComponent<Brittle>();
    // Removes the Awake entry that attaching the original's Recorder has just written.
    journal.clear();
    // Leaves three kinds of traces before it throws: a plain new object, a new object marked to be
    // kept, and a component on an existing object. None of them may remain.
    const auto throwingBuild = [&](Scene& built) {
        journal.clear(); // the objects of the scene before it went with their OnDestroy
        built.CreateObject("Half").AddComponent<Recorder>(journal);
        built.KeepAcrossLoads(built.CreateObject("HalfKept"));
        kept.AddComponent<Recorder>(journal);
        throw std::runtime_error("the scene file is broken");
    };
    struct Row {
        const char* what;
        std::function<void()> failingBuild;
        std::vector<std::string> objectsAfter;
    };
    // The clone row comes first because it needs the original, which the scene loads then remove.
    // A failed load does not bring the previous scene back: only the kept object is left.
    const std::vector<Row> rows = {
        {"a clone whose copying throws", [&] { scene.Clone(original, nullptr); }, {"Original", "Kept"}},
        {"a scene load between frames",
         [&] { runner.GetEngine().LoadScene("Broken", throwingBuild); },
         {"Kept"}},
        {"a scene load asked for in a frame",
         [&] {
             // A load asked for inside a frame is put off, so the exception comes out of Step and
             // not out of this LoadScene call, and the asking object is gone as well.
             scene.CreateObject("Loader").AddComponent<Hooks>().update = [&](Hooks&) {
                 runner.GetEngine().LoadScene("Broken", throwingBuild);
             };
             runner.Step();
         },
         {"Kept"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_THROW(row.failingBuild(), std::runtime_error);
        EXPECT_EQ(TopLevelNames(scene), row.objectsAfter);
        EXPECT_EQ(kept.ComponentCount(), 0u) << "the failed build's component on an older object went too";
        EXPECT_EQ(journal, std::vector<std::string>{}) << "nothing of the failed build woke";

        // A failed build must also end the holding back of Awake. If it did not, this component
        // would stay silent here.
        scene.CreateObject("After", &kept).AddComponent<Recorder>(journal);
        EXPECT_EQ(journal, (std::vector<std::string>{"After.Awake"})) << "Awake is no longer deferred";
        runner.Step();
        EXPECT_EQ(journal, (std::vector<std::string>{"After.Awake", "After.Start", "After.Update"}));
        // Removes the object just added and empties the journal, so that the next row starts with
        // a childless kept object again.
        kept.Child(0).Destroy();
        runner.Step();
        journal.clear();
    }
}

TEST_F(SceneTest, AFailedCloneInsideASceneBuildTakesOnlyItsOwnPartAndTheBuildGoesOn) {
    runner.GetEngine().LoadScene("Outer", [&](Scene& built) {
        built.CreateObject("First").AddComponent<Recorder>(journal);
        SceneObject& broken = built.CreateObject("Broken");
        broken.AddComponent<Brittle>();
        // The exception is caught inside the build and never reaches the load around it, so the
        // outer build counts as successful.
        EXPECT_THROW(built.Clone(broken, nullptr), std::runtime_error);
        built.CreateObject("Last").AddComponent<Recorder>(journal);
    });
    EXPECT_EQ(TopLevelNames(scene), (std::vector<std::string>{"First", "Broken", "Last"}));
    // The Awake held back for the object created before the failure must survive it, and the one
    // created afterwards queues up behind it.
    EXPECT_EQ(journal, (std::vector<std::string>{"First.Awake", "Last.Awake"}));
}

} // namespace
