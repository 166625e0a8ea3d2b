// Material slot handling.
#include "engine/world/MeshRenderer.h"

namespace engine {

// Replaces the first slot only; later slots stay, and a null material leaves an empty slot.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) {
        slots_.push_back(std::move(material));
    } else {
        slots_.front() = std::move(material);
    }
}

} // namespace engine
