// The registry of component formats and what a format's write step may ask of the writer.
#include "engine/scene/ComponentFormat.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Keeps the registered formats in a vector, where Add appends and Find searches from the front,
// and gives a format's write step its source strings and its way to refuse.
const nlohmann::json* ComponentWriting::SourceString(const char* key) const {
    if (!source_ || !source_->is_object()) {
        return nullptr;
    }
    const auto found = source_->find(key);
    return found != source_->end() && found->is_string() ? &*found : nullptr;
}

void ComponentWriting::Unwritable(const std::string& what) const {
    throw SceneFileError("scene object '" + objectPath_ + "': " + what +
                         " cannot be saved in the scene file format");
}

void ComponentFormats::Add(ComponentFormat format) {
    // The name must be new across both placements, though Find tells them apart; the check runs
    // only where assert is enabled.
    assert(std::none_of(formats_.begin(), formats_.end(),
                        [&](const ComponentFormat& known) { return known.name == format.name; }) &&
           "a component format of this name is registered already: register each component type once");
    formats_.push_back(std::move(format));
}

const ComponentFormat* ComponentFormats::Find(std::string_view name, FormatPlacement placement) const {
    const auto found = std::find_if(formats_.begin(), formats_.end(), [&](const ComponentFormat& format) {
        return format.name == name && format.placement == placement;
    });
    // Points into the vector, so a later Add may move the format and leave the pointer dangling.
    return found == formats_.end() ? nullptr : &*found;
}

} // namespace engine
