// The UI components in the scene file: what each key's settings mean, and the state a saved one keeps.
#include "engine/core/Engine.h"
#include "engine/scene/EngineComponentFormats.h"
#include "engine/scene/SceneValues.h"
#include "engine/services/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// Bounds the fixed size as well as both ends of the automatic range in ReadText.
constexpr NumberRange FONT_SIZES{Text::MIN_FONT_SIZE, Text::MAX_FONT_SIZE};
constexpr std::int32_t MAX_GRID_COLUMNS = 1000;

template <class Alignment, std::size_t N>
using AlignmentNames = std::array<std::pair<std::string_view, Alignment>, N>;

// The order matters: ReadAlignment takes the first entry when the field is absent, so moving
// another entry to the front would change the meaning of files that leave "align" out. The same
// holds for the vertical table.
constexpr AlignmentNames<HorizontalAlignment, 3> HORIZONTAL_NAMES{{
    {"left", HorizontalAlignment::Left},
    {"center", HorizontalAlignment::Center},
    {"right", HorizontalAlignment::Right},
}};

// Midline has no name: a scene file cannot express it.
constexpr AlignmentNames<VerticalAlignment, 3> VERTICAL_NAMES{{
    {"top", VerticalAlignment::Top},
    {"middle", VerticalAlignment::Middle},
    {"bottom", VerticalAlignment::Bottom},
}};

// The alignment `key` names; the first of `names` when the field is absent.
template <class Alignment, std::size_t N>
Alignment ReadAlignment(const SceneFields& fields, const char* key,
                        const AlignmentNames<Alignment, N>& names) {
    // An absent field takes the first name and goes through the same search, so it needs no case
    // of its own.
    const std::string name = fields.String(key, std::string(names.front().first));
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const auto& entry) { return entry.first == name; });
    if (found != names.end()) {
        return found->second;
    }
    std::string choices;
    for (std::size_t i = 0; i < N; ++i) {
        // Joins the names as a phrase: with three entries the separators are nothing, ", " and "
        // or ", which gives "left, center or right".
        choices += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i].first);
    }
    // There is no return after this call, so the function relies on Fail not coming back.
    fields.Fail(key, "needs " + choices + ", not '" + name + "'");
}

// The reverse of ReadAlignment. An empty result means the table has no name for the value, and the
// caller decides what to do about it.
template <class Alignment, std::size_t N>
std::optional<std::string> AlignmentName(const AlignmentNames<Alignment, N>& names, Alignment alignment) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const auto& entry) { return entry.second == alignment; });
    return found == names.end() ? std::nullopt : std::optional<std::string>(found->first);
}

// The file holds no canvas settings, so reading changes nothing, and a canvas can be written only
// while its reference resolution equals that of a newly made one.
ComponentFormat CanvasFormat() {
    return FormatOf<Canvas>(
        "canvas", FormatPlacement::Keyed, [](const SceneFields&, Canvas&) {},
        [](const Canvas& canvas, const ComponentWriting& writing) {
            if (canvas.referenceResolution != Canvas().referenceResolution) {
                writing.Unwritable("a canvas of another reference size");
            }
            // An empty object still matters: the key alone records that the object has a canvas.
            return json::object();
        });
}

// The edge offsets are applied last, through setters that work on the rectangle as read so far, so
// anchors, pivot, position and size must be in place first. Fields that are absent leave the
// component's own values.
void ReadRect(const SceneFields& fields, RectTransform& rect) {
    ReadVec2(fields, "anchorMin", rect.anchorMin, FRACTIONS);
    ReadVec2(fields, "anchorMax", rect.anchorMax, FRACTIONS);
    ReadVec2(fields, "pivot", rect.pivot);
    ReadVec2(fields, "position", rect.anchoredPosition);
    ReadVec2(fields, "size", rect.sizeDelta);
    Vec2 offset;
    // ReadVec2 cannot tell its caller that a field was missing, so without this check the setter
    // would run with an offset the file never gave.
    if (fields.Has("offsetMin")) {
        ReadVec2(fields, "offsetMin", offset);
        rect.SetOffsetMin(offset);
    }
    if (fields.Has("offsetMax")) {
        ReadVec2(fields, "offsetMax", offset);
        rect.SetOffsetMax(offset);
    }
}

// Edge offsets are read but written as the same rectangle's position and size.
json WriteRect(const RectTransform& rect, const ComponentWriting&) {
    // All five fields are written even at their defaults, so the saved rectangle does not depend
    // on the component's initial values.
    return {{"anchorMin", NumberList(rect.anchorMin)},
            {"anchorMax", NumberList(rect.anchorMax)},
            {"pivot", NumberList(rect.pivot)},
            {"position", NumberList(rect.anchoredPosition)},
            {"size", NumberList(rect.sizeDelta)}};
}

ComponentFormat GridFormat() {
    return FormatOf<GridLayout>(
        "grid", FormatPlacement::Keyed,
        [](const SceneFields& fields, GridLayout& grid) {
            ReadVec2(fields, "cell", grid.cellSize, SIZES);
            ReadVec2(fields, "spacing", grid.spacing);
            // Without the field the component's own count stays; a count given in the file must
            // lie between 1 and MAX_GRID_COLUMNS.
            grid.columnCount = fields.WholeNumber("columns", grid.columnCount, 1, MAX_GRID_COLUMNS);
        },
        [](const GridLayout& grid, const ComponentWriting& writing) {
            // No field holds the cell alignment, so any other value would be lost on the next
            // load.
            if (grid.childAlignment != ChildAlignment::UpperLeft) {
                writing.Unwritable("a grid whose cells are not aligned to the upper left");
            }
            return json{{"cell", NumberList(grid.cellSize)},
                        {"spacing", NumberList(grid.spacing)},
                        {"columns", grid.columnCount}};
        });
}

// Fills the image from its fields. A missing or empty "picture" leaves the picture as it is, while
// "raycast" and "backdrop" are set in every case, to true and false when absent.
void ReadImage(const SceneFields& fields, Image& image) {
    if (const auto file = fields.String("picture", ""); !file.empty()) {
        image.picture = image.GetEngine().GetResources().LoadPicture(file);
    }
    ReadColor(fields, image.color);
    image.raycastTarget = fields.Bool("raycast", true);
    // Four sizes, none negative, taken in the order WriteImage lists them: left, bottom, right,
    // top. Both places must change together.
    if (const auto slice = fields.Numbers("slice", {4}, SIZES); !slice.empty()) {
        image.border = {slice[0], slice[1], slice[2], slice[3]};
    }
    image.backdrop = fields.Bool("backdrop", false);
}

// The picture as the file names it: relative to the assets folder, without its extension.
std::string PicturePath(const Image& image, const ComponentWriting& writing) {
    if (!image.picture) {
        // A picture that did not load is still the one the file names.
        const json* named = writing.SourceString("picture");
        return named ? named->get<std::string>() : std::string();
    }
    const std::filesystem::path& assets = image.GetEngine().GetResources().AssetsFolder();
    // The path is compared as text, without looking at the disk. With assets in /game/assets, the
    // file /game/assets/ui/dice.png gives ui/dice.png, and one in /game/other gives a path
    // starting with "..".
    std::filesystem::path relative = image.picture->file.lexically_relative(assets);
    // An empty result means no relative path exists, as between an absolute and a relative one. It
    // is tested first because an empty path has no first element to look at.
    if (relative.empty() || *relative.begin() == "..") {
        writing.Unwritable("a picture from outside the assets folder");
    }
    // Drops the last extension and uses forward slashes on every platform, so ui/dice.png is
    // written as "ui/dice", the form ReadImage passes to LoadPicture.
    return relative.replace_extension().generic_string();
}

// Colour and raycast are written every time; picture, slice and backdrop only when set, since
// ReadImage takes their absence to mean none.
json WriteImage(const Image& image, const ComponentWriting& writing) {
    json settings{{"color", NumberList(image.color)}, {"raycast", image.raycastTarget}};
    if (const std::string picture = PicturePath(image, writing); !picture.empty()) {
        settings["picture"] = picture;
    }
    if (const SliceBorder& border = image.border; !border.IsEmpty()) {
        settings["slice"] = {TidyNumber(border.left), TidyNumber(border.bottom), TidyNumber(border.right),
                             TidyNumber(border.top)};
    }
    if (image.backdrop) {
        settings["backdrop"] = true;
    }
    return settings;
}

void ReadText(const SceneFields& fields, Text& text) {
    text.SetText(fields.String("text", ""));
    // Without "size" the component's own font size stays, and "autoSize" below leaves that value
    // alone.
    text.fontSize = fields.Number("size", text.fontSize, FONT_SIZES);
    if (const auto range = fields.Numbers("autoSize", {2}, FONT_SIZES); !range.empty()) {
        // Each number has passed the range check by now, but not their order: [40, 12] is refused,
        // while [12, 12] is accepted.
        if (range[0] > range[1]) {
            fields.Fail("autoSize", "needs the smaller size first");
        }
        text.autoSize = true;
        text.fontSizeMin = range[0];
        text.fontSizeMax = range[1];
    }
    text.horizontalAlignment = ReadAlignment(fields, "align", HORIZONTAL_NAMES);
    text.verticalAlignment = ReadAlignment(fields, "valign", VERTICAL_NAMES);
    ReadColor(fields, text.color);
    // Labels let the pointer through unless the file says otherwise, the opposite of ReadImage's
    // default. WriteText writes the field every time, so a saved file does not lean on either
    // default.
    text.raycastTarget = fields.Bool("raycast", false);
}

json WriteText(const Text& text, const ComponentWriting& writing) {
    // ReadText has no field for this flag, so a label with it switched off could not be restored.
    if (!text.richText) {
        writing.Unwritable("a label without colour markup");
    }
    // Looked up before the settings are built, because an alignment without a name must be refused
    // before the optional is dereferenced below.
    const std::optional<std::string> valign = AlignmentName(VERTICAL_NAMES, text.verticalAlignment);
    if (!valign) {
        writing.Unwritable("a label centred on its glyphs' midline");
    }
    json settings{{"text", text.GetText()},
                  {"size", TidyNumber(text.fontSize)},
                  {"align", AlignmentName(HORIZONTAL_NAMES, text.horizontalAlignment).value_or("left")},
                  {"valign", *valign},
                  {"color", NumberList(text.color)},
                  {"raycast", text.raycastTarget}};
    // The presence of the field is what switches automatic sizing on when read, so the two sizes
    // are written only while it is on.
    if (text.autoSize) {
        settings["autoSize"] = {TidyNumber(text.fontSizeMin), TidyNumber(text.fontSizeMax)};
    }
    return settings;
}

ComponentFormat ButtonFormat() {
    return FormatOf<Button>(
        "button", FormatPlacement::Keyed,
        [](const SceneFields& fields, Button& button) {
            button.interactable = fields.Bool("interactable", true);
        },
        [](const Button& button, const ComponentWriting& writing) {
            // The reader lets a button highlight the graphic on its own object.
            if (button.targetGraphic && &button.targetGraphic->Owner() != &button.Owner()) {
                // The file has no field to name a target, so a graphic on another object cannot be
                // kept. A button without a target graphic passes this check.
                writing.Unwritable("a button highlighting another object's graphic");
            }
            return json{{"interactable", button.interactable}};
        });
}

} // namespace

// Each name is the key under which the settings stand in an object's node, so renaming one leaves
// existing scene files with a key no format here answers to.
void AddUiComponentFormats(ComponentFormats& formats) {
    formats.Add(CanvasFormat());
    formats.Add(FormatWithoutSettings<EventSystem>("eventSystem", FormatPlacement::Keyed));
    formats.Add(FormatOf<RectTransform>("rect", FormatPlacement::Keyed, ReadRect, WriteRect));
    formats.Add(GridFormat());
    formats.Add(FormatOf<Image>("image", FormatPlacement::Keyed, ReadImage, WriteImage));
    formats.Add(FormatOf<Text>("text", FormatPlacement::Keyed, ReadText, WriteText));
    formats.Add(ButtonFormat());
}

} // namespace engine
