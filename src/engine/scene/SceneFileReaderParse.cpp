// Reading a scene file's text: only a regular file of bounded size, parsed with a depth limit checked
// before the tree grows, and every parse error located at a scene object and a field.
#include "engine/scene/SceneFileReader.h"

#include "engine/services/files/RegularFile.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Lists and objects a scene file may have open at once. A scene object at level n is the (2n + 1)th
// (the file, then per level a "children" or "objects" list and the object), and its settings open at
// most three more (the "components" list, a component, a list in it). Objects one level deeper than
// the reader builds still parse, so that the reader refuses them naming their parent.
constexpr std::size_t MAX_OPEN_CONTAINERS = 2 * (SceneFileReader::MAX_OBJECT_NESTING + 1) + 4;

// Where the parser is, as far as the text read so far tells: one frame per open list or object.
class ParseLocation {
public:
    void Open(bool isList) { frames_.push_back({isList, 0, {}, {}}); }
    void Close() {
        frames_.pop_back();
        ValueDone();
    }
    void Key(std::string key) { frames_.back().key = std::move(key); }
    void Value(const json& value) {
        if (!frames_.empty() && frames_.back().key == "name" && value.is_string()) {
            frames_.back().name = value.get<std::string>();
        }
        ValueDone();
    }

    // "scene object 'DiceList/1': field 'components[0].rotationDuration'", or what is known of it.
    std::string Describe() const;

private:
    struct Frame {
        bool isList;
        std::size_t index; // a list's element being read
        std::string key;   // an object's field being read; empty between fields
        std::string name;  // an object's "name", once read
    };

    void ValueDone() {
        if (frames_.empty()) {
            return;
        }
        Frame& frame = frames_.back();
        if (frame.isList) {
            ++frame.index;
        } else {
            frame.key.clear();
        }
    }

    std::vector<Frame> frames_;
};

std::string ParseLocation::Describe() const {
    // A scene object is an object in the file's "objects" list or in another scene object's "children".
    std::string objectPath;
    std::size_t owner = 0; // the innermost scene object's frame, or the file's
    for (std::size_t i = 2; i < frames_.size(); ++i) {
        const bool inList = !frames_[i].isList && frames_[i - 1].isList && i - 2 == owner;
        if (inList && frames_[owner].key == (objectPath.empty() ? "objects" : "children")) {
            const std::string& name = frames_[i].name;
            objectPath += (objectPath.empty() ? "" : "/") +
                          (name.empty() ? "[" + std::to_string(frames_[i - 1].index) + "]" : name);
            owner = i;
        }
    }
    std::string field;
    for (std::size_t i = owner; i < frames_.size(); ++i) {
        if (frames_[i].isList) {
            field += "[" + std::to_string(frames_[i].index) + "]";
        } else if (!frames_[i].key.empty()) {
            field += (field.empty() ? "" : ".") + frames_[i].key;
        }
    }
    std::string where = objectPath.empty() ? "" : "scene object '" + objectPath + "'";
    if (!field.empty()) {
        where += (where.empty() ? "" : ": ") + ("field '" + field + "'");
    }
    return where;
}

std::string Located(const std::string& where, const std::string& problem) {
    return where.empty() ? problem : where + ": " + problem;
}

} // namespace

std::string SceneFileReader::NestingLimit() {
    return "scene objects nest at most " + std::to_string(MAX_OBJECT_NESTING) + " levels deep";
}

json SceneFileReader::ReadFile(const std::filesystem::path& file) {
    const RegularFileRead read = ReadRegularFile(file, MAX_FILE_BYTES);
    if (read.status != RegularFileRead::Status::Read) {
        throw SceneFileError("cannot read the scene file " + file.string() + ": " + read.problem);
    }
    return Parse(read.content, file.string());
}

json SceneFileReader::Parse(std::string_view text, const std::string& source) {
    ParseLocation location;
    const json::parser_callback_t follow = [&](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            // Refused before the parser opens it: the tree never grows deeper than the limit.
            if (static_cast<std::size_t>(depth) >= MAX_OPEN_CONTAINERS) {
                throw SceneFileError(Located(location.Describe(), "the scene file " + source +
                                                                      " nests too deep: " + NestingLimit()));
            }
            location.Open(event == json::parse_event_t::array_start);
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            location.Close();
            break;
        case json::parse_event_t::key:
            location.Key(parsed.get<std::string>());
            break;
        case json::parse_event_t::value:
            location.Value(parsed);
            break;
        }
        return true;
    };
    try {
        return json::parse(text, follow);
    } catch (const json::exception& error) {
        // Syntax errors and numbers beyond what a double holds (1e400) alike.
        throw SceneFileError(
            Located(location.Describe(), "the scene file " + source + " is not valid JSON: " + error.what()));
    }
}

} // namespace engine
