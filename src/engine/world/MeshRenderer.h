// Draws a mesh with a list of material slots; the first slot is "the" material.
#pragma once

#include "engine/core/Component.h"
#include "engine/services/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class MeshRenderer final : public Cloneable<MeshRenderer> {
public:
    std::string mesh = "Cube"; // which mesh the backend draws

    // The first slot's material, or nullptr when there is no slot or it is empty.
    std::shared_ptr<Material> GetMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }
    // Puts the material in the first slot, making one when there is none.
    void SetMaterial(std::shared_ptr<Material> material);
    // Every slot; empty slots are nullptr.
    const std::vector<std::shared_ptr<Material>>& GetMaterials() const { return slots_; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> slots) { slots_ = std::move(slots); }

private:
    std::vector<std::shared_ptr<Material>> slots_;
};

} // namespace engine
