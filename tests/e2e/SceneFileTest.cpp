// Reading broken, hostile and odd scene files: every problem is a SceneFileError naming the object and
// the field, nesting stops at a documented limit, and only regular files of a bounded size are read.
#include "TempFolder.h"
#include "engine/scene/EngineComponentFormats.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/scene/SceneFileWriter.h"
#include "engine/scene/SceneValues.h"
#include "game/scene/GameSceneFile.h"
#include "platform/headless/HeadlessRunner.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <fstream>

namespace SixDiceGame::testing {
namespace {

using ::testing::HasSubstr;

// Scene descriptions are written to a temporary file or built in memory, loaded through a headless
// engine, and judged by the text of the error they cause. Build writes the text and hands over to
// BuildFile, which turns a SceneFileError into its message and success into an empty string, so
// one string comparison covers both outcomes. The free helper functions only assemble JSON text
// around a fragment. Tests that need an unusual entry on disk prepare the path themselves and call
// BuildFile directly. The last test leaves files aside and sends one component registration
// through both the reader and the writer.
class SceneFile : public ::testing::Test {
protected:
    testutil::TempFolder folder;
    // Initialised from folder, so it has to stay declared after it: members are constructed in
    // declaration order.
    std::filesystem::path file = folder.Path() / "scene.json";

    // Builds the game scene from `file` in a fresh runner: the error's message, or "" when it builds.
    std::string BuildFile() {
        // Every call gets its own runner, so a scene left half built by one refused file is not
        // there when the next case loads.
        engine::headless::HeadlessRunner runner(
            {.dataFolder = folder.Path(), .assetsFolder = SIXDICE_ASSETS_DIR});
        try {
            // The error is thrown inside the callback and has to travel through LoadScene to be
            // caught below. Only SceneFileError becomes a message; an exception of another type
            // leaves the helper and fails the test.
            runner.GetEngine().LoadScene("Test", [&](engine::Scene& scene) { BuildGameScene(scene, file); });
        } catch (const engine::SceneFileError& error) {
            return error.what();
        }
        // The bad-value cases look for a non-empty fragment, which an empty string cannot contain,
        // so a broken file that builds after all fails its case.
        return "";
    }

    std::string Build(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before BuildFile opens it. Opening it also truncates, so nothing of the
        // previous case's text remains.
        std::ofstream(file) << text;
        return BuildFile();
    }
};

// One object named Box holding `fields` (JSON members, without braces), beside the dice it may name.
std::string SceneWithBox(const std::string& fields) {
    // The fragment follows a comma, so it must hold at least one member; an empty one would leave
    // a trailing comma and break the JSON. DiceList/1 exists in every such scene, while DiceList/9
    // does not, which is what the missing-object case relies on.
    return R"({"objects": [{"name": "DiceList", "children": [{"name": "1"}]}, {"name": "Box", )" + fields +
           "}]}";
}

// Puts the settings after the type member of a single listed component, so they too must not be
// empty.
std::string Roller(const std::string& settings) {
    return SceneWithBox(R"("components": [{"type": "SimpleDiceController", )" + settings + "}]");
}

// Some texts appear twice with different messages: one entry checks where the error is placed, the
// other checks the reason given.
TEST_F(SceneFile, EveryBadValueIsAnErrorNamingTheObjectAndTheField) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        // Numbers the JSON cannot hold, and broken JSON, are located too.
        {SceneWithBox(R"("position": [0, 1e400, 0])"), "scene object 'Box': field 'position[1]'"},
        {SceneWithBox(R"("position": [0, 1e400, 0])"), "number overflow parsing '1e400'"},
        {SceneWithBox(R"("rect": {"size": [1, 2], "pivot": [0.5, -1e999]})"),
         "scene object 'Box': field 'rect.pivot[1]'"},
        {SceneWithBox(R"("position": [0, , 0])"), "scene object 'Box': field 'position[1]'"},
        {SceneWithBox(R"("position": [0, , 0])"), "is not valid JSON"},
        {SceneWithBox(R"("children": [{"name": "Lid", "text": {"size": 1e400}}])"),
         "scene object 'Box/Lid': field 'text.size'"},
        // The dice roller's settings.
        {Roller(R"("dice": "DiceList/1")"),
         "scene object 'Box': field 'SimpleDiceController.dice' needs a list"},
        {Roller(R"("dice": ["DiceList/1", 7])"), "field 'SimpleDiceController.dice' needs a list of strings"},
        {Roller(R"("dice": ["DiceList/9"])"),
         "scene object 'Box': field 'SimpleDiceController.dice' names the object 'DiceList/9'"},
        {Roller(R"("rotationDuration": "slow")"),
         "scene object 'Box': field 'SimpleDiceController.rotationDuration' needs a number from 0 to 60"},
        {Roller(R"("rotationDuration": 1e30)"),
         "field 'SimpleDiceController.rotationDuration' needs a number"},
        {Roller(R"("randomizeRotationAxis": "yes")"),
         "scene object 'Box': field 'SimpleDiceController.randomizeRotationAxis' needs true or false"},
        {Roller(R"("maxRotationCycles": 2147483647)"),
         "field 'SimpleDiceController.maxRotationCycles' needs a whole number from 0 to 1000"},
        {Roller(R"("minRotationCycles": 2.5)"),
         "field 'SimpleDiceController.minRotationCycles' needs a whole"},
        {Roller(R"("minRotationCycles": 40, "maxRotationCycles": 30)"),
         "field 'SimpleDiceController.maxRotationCycles' needs at least minRotationCycles (40)"},
        // The engine's components.
        {SceneWithBox(R"("text": {"size": 0})"),
         "scene object 'Box': field 'text.size' needs a number from 1 to"},
        {SceneWithBox(R"("text": {"size": "big"})"), "field 'text.size' needs a number"},
        {SceneWithBox(R"("text": {"autoSize": [18, 3.4e38]})"),
         "field 'text.autoSize' needs 2 numbers from 1 to"},
        {SceneWithBox(R"("text": {"autoSize": [40, 20]})"),
         "field 'text.autoSize' needs the smaller size first"},
        {SceneWithBox(R"("text": {"text": 5})"), "field 'text.text' needs a string"},
        {SceneWithBox(R"("text": {"align": "middle"})"), "field 'text.align' needs left, center or right"},
        {SceneWithBox(R"("image": {"color": [2, 0, 0]})"),
         "field 'image.color' needs 3 or 4 numbers from 0 to 1"},
        {SceneWithBox(R"("image": {"slice": [-1, 0, 0, 0]})"),
         "field 'image.slice' needs 4 numbers from 0 to"},
        {SceneWithBox(R"("rect": {"size": [1, "2"]})"),
         "scene object 'Box': field 'rect.size' needs 2 numbers"},
        {SceneWithBox(R"("rect": {"anchorMin": [0, 2]})"),
         "field 'rect.anchorMin' needs 2 numbers from 0 to 1"},
        {SceneWithBox(R"("rect": 5)"), "scene object 'Box': field 'rect' needs an object"},
        {SceneWithBox(R"("grid": {"columns": 1e10})"), "field 'grid.columns' needs a whole number from 1 to"},
        {SceneWithBox(R"("camera": {"fieldOfView": 1e39})"),
         "field 'camera.fieldOfView' needs a number from 1 to"},
        {SceneWithBox(R"("boxCollider": {"size": [1, 1, -1]})"), "field 'boxCollider.size' needs 3 numbers"},
        {SceneWithBox(R"("scale": [1, 1, 1e300])"), "scene object 'Box': field 'scale' needs 3 numbers"},
        {SceneWithBox(R"("button": {"interactable": 1})"), "field 'button.interactable' needs true or false"},
        // The object itself.
        {SceneWithBox(R"("active": 1)"), "scene object 'Box': field 'active' needs true or false"},
        {SceneWithBox(R"("children": {})"), "scene object 'Box': field 'children' needs a list"},
        {SceneWithBox(R"("components": [5])"), "scene object 'Box': field 'components[0]' needs an object"},
        {SceneWithBox(R"("components": [{"type": 5}])"), "field 'components[0].type' needs a string"},
        {SceneWithBox(R"("components": [{"type": "Dragon"}])"), "scene object 'Box': unknown component type"},
        // A component kept under its key on the object is not one of the list's types.
        {SceneWithBox(R"("components": [{"type": "canvas"}])"), "unknown component type 'canvas'"},
    };
    // All cases reuse the same path. The trace prints the JSON of a failing case, and EXPECT lets
    // the remaining cases run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT(Build(c.text), HasSubstr(c.message));
    }
}

// The values sit on the ends of the ranges named in the errors above: 0 of 0 to 60 seconds, and 0
// and 1000 of 0 to 1000 cycles. The limits themselves must therefore be accepted.
TEST_F(SceneFile, GoodSettingsOfTheDiceRollerAreTaken) {
    EXPECT_EQ(Build(Roller(R"("dice": ["DiceList/1"], "rotationDuration": 0, "minRotationCycles": 0,
                               "maxRotationCycles": 1000, "randomizeRotationAxis": false)")),
              "");
}

// `levels` objects named "a", each the only child of the one before.
std::string Nested(std::size_t levels) {
    // For two levels the result is the root, an object a, and inside its children a second a whose
    // own children list is empty.
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < levels; ++i) {
        // The size list lies two containers below its object, one deeper than the children list.
        // At the limit, the innermost object thus also checks that ordinary fields still fit at
        // the greatest permitted depth.
        text += R"({"name": "a", "rect": {"size": [1, 1]}, "children": [)";
    }
    // Closes one children list and one object per level; the return adds the end of the objects
    // list and of the root.
    for (std::size_t i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text + "]}";
}

TEST_F(SceneFile, NestingStopsAtTheLimitWithAClearError) {
    // Taken from the reader, so the test follows the limit when it changes.
    const std::size_t limit = engine::SceneFileReader::MAX_OBJECT_NESTING;
    EXPECT_EQ(Build(Nested(limit)), "");
    std::string deepest = "a";
    // Starts at 1 because the path already holds the first name: a limit of 3 would give a/a/a.
    for (std::size_t i = 1; i < limit; ++i) {
        deepest += "/a";
    }
    const std::string refusal = "scene objects nest at most " + std::to_string(limit) + " levels deep";
    // One level too many is reported at the last object still allowed, because its children field
    // holds the one that does not fit.
    const std::string oneTooDeep = Build(Nested(limit + 1));
    EXPECT_THAT(oneTooDeep, HasSubstr("scene object '" + deepest + "': field 'children'"));
    EXPECT_THAT(oneTooDeep, HasSubstr(refusal));
    // Deeper files stop while they are parsed, before the tree grows and without recursion.
    for (const std::size_t levels : {limit + 2, std::size_t{100000}}) {
        SCOPED_TRACE(levels);
        EXPECT_THAT(Build(Nested(levels)), HasSubstr(refusal));
    }
    // Lists nested inside a field as well.
    EXPECT_THAT(Build(SceneWithBox(R"("position": )" + std::string(100000, '[') + std::string(100000, ']'))),
                HasSubstr("scene object 'Box': field 'position"));
}

// No text is parsed here, so a depth check made during parsing cannot help and Build itself has to
// stop.
TEST_F(SceneFile, DeepDescriptionsBuiltInMemoryAreRefusedWithoutRecursion) {
    // The chain grows from the innermost object outwards: each pass wraps what exists so far in a
    // new parent.
    nlohmann::json node = {{"name", "a"}};
    for (int i = 0; i < 100000; ++i) {
        nlohmann::json parent = {{"name", "a"}, {"children", nlohmann::json::array()}};
        // Moving keeps each pass cheap. A copy would duplicate the whole chain every time and
        // descend through all its levels.
        parent["children"].push_back(std::move(node));
        node = std::move(parent);
    }
    nlohmann::json description = {{"objects", nlohmann::json::array()}};
    description["objects"].push_back(std::move(node));
    engine::headless::HeadlessRunner runner(
        {.dataFolder = folder.Path(), .assetsFolder = SIXDICE_ASSETS_DIR});
    try {
        runner.GetEngine().LoadScene("Deep", [&](engine::Scene& scene) {
            engine::SceneFileReader(engine::EngineComponentFormats()).Build(scene, description);
        });
        // Reached only when Build returns normally; without it, a description that was accepted
        // would pass the test silently.
        FAIL() << "a description 100000 objects deep was built";
    } catch (const engine::SceneFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr("scene objects nest at most"));
    }
}

TEST_F(SceneFile, OnlyRegularFilesOfBoundedSizeAreRead) {
    // Opening a FIFO for reading normally blocks until a writer appears, and none exists here. A
    // reader that opened it like a plain file would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_THAT(BuildFile(), HasSubstr("it is not a regular file")) << "a FIFO is refused without waiting";
    // Each kind of entry uses the same path, so the previous one has to go before the next is
    // created.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_THAT(BuildFile(), HasSubstr("it is a directory"));
    std::filesystem::remove(file);
    std::ofstream(file) << SceneWithBox(R"("active": true)");
    // The file begins with a valid scene and is then stretched to a single byte over the limit, so
    // the expected message must come from its size and not from its content.
    std::filesystem::resize_file(file, engine::SceneFileReader::MAX_FILE_BYTES + 1);
    EXPECT_THAT(BuildFile(), HasSubstr("larger than"));
    std::filesystem::remove(file);
    EXPECT_THAT(BuildFile(), HasSubstr("cannot read the scene file"));
}

// A component of a library the engine does not know, with one setting.
class Lamp final : public engine::Cloneable<Lamp> {
public:
    float brightness = 1.0f;
};

// Adds Lamp to a copy of the engine's formats. The two callbacks are the same for either
// placement; only where the settings stand in the object differs.
engine::ComponentFormats FormatsWithLamp(engine::FormatPlacement placement) {
    engine::ComponentFormats formats = engine::EngineComponentFormats();
    formats.Add(engine::FormatOf<Lamp>(
        "Lamp", placement,
        [](const engine::SceneFields& settings, Lamp& lamp) {
            // The bounds given here are the ones that come back in the error text as a number from
            // 0 to 1.
            lamp.brightness = settings.Number("brightness", lamp.brightness, {0, 1});
        },
        [](const Lamp& lamp, const engine::ComponentWriting&) {
            // Only the setting is returned. The round trip of a listed lamp still expects its type
            // member, so that has to be added outside this callback.
            return nlohmann::json{{"brightness", engine::TidyNumber(lamp.brightness)}};
        }));
    return formats;
}

TEST_F(SceneFile, OneRegistrationIsWhatTheReaderAndTheWriterKnowOfAComponent) {
    engine::headless::HeadlessRunner runner({.dataFolder = folder.Path()});
    // Builds `object` alone with `formats` and describes it again: the error's message, or what was saved.
    const auto roundTrip = [&](const nlohmann::json& object, const engine::ComponentFormats& formats) {
        nlohmann::json saved;
        try {
            runner.GetEngine().LoadScene("Lamps", [&](engine::Scene& scene) {
                engine::SceneFileReader(formats).Build(scene, {{"objects", {object}}});
                // Described inside the callback, while the scene just built is at hand; index 0 is
                // the only object put in.
                saved = engine::SceneFileWriter(formats).Describe(scene)["objects"][0];
            });
        } catch (const engine::SceneFileError& error) {
            return nlohmann::json(error.what());
        }
        return saved;
    };
    // 0.25 is exact in binary, so it survives the way through the float member and still compares
    // equal.
    const nlohmann::json settings = {{"brightness", 0.25}};
    const nlohmann::json keyed = {{"name", "Desk"}, {"Lamp", settings}};
    // In a JSON initializer list, a brace pair starting with a string becomes a member, while
    // braces around one object become a list of one. That is how settings turns into the first
    // component here.
    nlohmann::json listed = {{"name", "Desk"}, {"components", {settings}}};
    listed["components"][0]["type"] = "Lamp";
    for (const auto& [placement, object] : {std::pair(engine::FormatPlacement::Keyed, keyed),
                                            std::pair(engine::FormatPlacement::Listed, listed)}) {
        SCOPED_TRACE(object.dump());
        const engine::ComponentFormats formats = FormatsWithLamp(placement);
        EXPECT_EQ(roundTrip(object, formats), object);
        nlohmann::json tooBright = object;
        (placement == engine::FormatPlacement::Keyed ? tooBright["Lamp"]
                                                     : tooBright["components"][0])["brightness"] = 2;
        EXPECT_THAT(roundTrip(tooBright, formats).get<std::string>(),
                    HasSubstr("scene object 'Desk': field 'Lamp.brightness' needs a number from 0 to 1"));
    }
    // Without the registration the type is unknown to the reader, and the writer cannot save one.
    EXPECT_THAT(roundTrip(listed, engine::EngineComponentFormats()).get<std::string>(),
                HasSubstr("scene object 'Desk': unknown component type 'Lamp'"));
    // The component is added in code, past the reader, so the writer is the first to meet a type
    // it has no format for.
    runner.GetScene().CreateObject("Shelf").AddComponent<Lamp>();
    try {
        engine::SceneFileWriter(engine::EngineComponentFormats()).Describe(runner.GetScene());
        FAIL() << "a component without a format was saved";
    } catch (const engine::SceneFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr("scene object 'Shelf': a component of type"));
    }
}

} // namespace
} // namespace SixDiceGame::testing
