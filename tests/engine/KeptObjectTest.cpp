// Finding or making the one component of a type kept on a scene object of its own: the one there is is
// taken wherever it sits, a missing one is made kept across loads, even while a scene is being built.
#include "engine/core/KeptObject.h"
#include "ScratchRunner.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct Singleton final : Component {
    void Awake() override { ++awakes; }
    int awakes = 0;
};

class KeptObject : public ::testing::Test {
protected:
    // Loads an empty scene: only what is kept across loads stays.
    void LoadAnotherScene() {
        runner.GetEngine().LoadScene("Other", [](Scene&) {});
    }

    testutil::ScratchRunner runner;
    Scene& scene = runner.GetScene();
};

TEST_F(KeptObject, AMissingOneIsMadeOnceOnAKeptObjectOfTheName) {
    Singleton& made = FindOrCreateKept<Singleton>(scene, "Kept");
    EXPECT_EQ(made.Owner().Name(), "Kept");
    EXPECT_EQ(made.awakes, 1) << "woken at once outside a build";
    EXPECT_EQ(&FindOrCreateKept<Singleton>(scene, "Kept"), &made);
    LoadAnotherScene();
    EXPECT_EQ(&FindOrCreateKept<Singleton>(scene, "Kept"), &made) << "it survives the load";
    EXPECT_EQ(scene.TopLevelObjects().size(), 1u);
}

TEST_F(KeptObject, OneThereIsIsTakenWhereverItSitsAndOnlyOneBeingDestroyedIsPassedOver) {
    SceneObject& holder = scene.CreateObject("Holder");
    Singleton& placed = scene.CreateObject("Deep", &holder).AddComponent<Singleton>();
    EXPECT_EQ(&FindOrCreateKept<Singleton>(scene, "Kept"), &placed) << "the object's name does not matter";
    EXPECT_EQ(scene.TopLevelObjects().size(), 1u);

    runner.GetEngine().Destroy(placed.Owner());
    Singleton& fresh = FindOrCreateKept<Singleton>(scene, "Kept");
    EXPECT_NE(&fresh, &placed) << "one on its way out is not handed out";
    runner.Step();
    LoadAnotherScene();
    EXPECT_EQ(&FindOrCreateKept<Singleton>(scene, "Kept"), &fresh);
}

TEST_F(KeptObject, OneMadeWhileASceneIsBuiltIsKeptAndWakesWhenTheBuildCommits) {
    Singleton* made = nullptr;
    runner.GetEngine().LoadScene("Built", [&](Scene& built) {
        made = &FindOrCreateKept<Singleton>(built, "Kept");
        EXPECT_EQ(made->awakes, 0);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->awakes, 1);
    LoadAnotherScene();
    EXPECT_EQ(&FindOrCreateKept<Singleton>(scene, "Kept"), made) << "kept, not left in the built scene";
}

} // namespace
