// Nearest-hit ray cast over every box collider.
#include "engine/world/Physics.h"

#include "engine/core/Scene.h"
#include "engine/world/BoxCollider.h"

namespace engine {

// Asks each collider found in the scene for its entry distance and keeps the smallest within
// maxDistance. At equal distances the collider found first stays, since only a strictly smaller
// distance replaces it.
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : scene.FindAll<BoxCollider>()) {
        const std::optional<float> distance = collider->Raycast(ray);
        if (distance && *distance <= maxDistance && (!nearest || *distance < nearest->distance)) {
            nearest = RaycastHit{collider, ray.GetPoint(*distance), *distance};
        }
    }
    return nearest;
}

} // namespace engine
