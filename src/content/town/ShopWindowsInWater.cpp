#include "content/town/ShopWindowsInWater.h"

#include "content/town/DistantHills.h"

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"

#include <array>

namespace content::town {
namespace {

const PropertyId kWindowsInWater{"_VitrinesNaAgua"}, kWindowsLight{"_LuzDasVitrines"};
const PropertyId kEmissionColor{"_EmissionColor"};
/// Beyond this a puddle's image of a shop front is a speck.
constexpr float kReach = 40;
constexpr float kInterval = 0.25f;
/// Of the windows' night light: as bright as their glass shines in the town's shader, a little less once mirrored.
constexpr float kGlassShare = 0.25f;

} // namespace

void ShopWindowsInWater::setWindows(std::vector<ShopWindow> windows, Asset<Material> town) {
    m_windows = std::move(windows);
    m_town = std::move(town);
}

void ShopWindowsInWater::onLateUpdate() {
    if (Time::unscaledNow() < m_nextLook) return;
    m_nextLook = Time::unscaledNow() + kInterval;
    std::array<Vec4, 2 * kNearest> nearest{};
    // Given to the town's shader as it is: linear already.
    const Vec4 night = m_town ? m_town->vector(kEmissionColor) : Vec4();
    const float shine = night.x + night.y + night.z;
    Shader::globals().setVector(kWindowsLight, Vec4(night.xyz() * kGlassShare, 0));
    const Ref<Camera> camera = screenCamera();
    if (shine > 0.001f && camera) {
        const Vec3 eye = camera->transform()->position();
        std::array<float, kNearest> distances;
        distances.fill(kReach * kReach);
        for (const ShopWindow& window : m_windows) {
            float squared = (window.centre - eye).lengthSquared();
            if (squared >= distances.back()) continue;
            // Kept nearest first.
            std::array<Vec4, 2> entry{Vec4(window.centre, window.halfWidth),
                                      Vec4(window.facing.x, window.facing.y, window.halfHeight, 1)};
            for (size_t i = 0; i < kNearest; ++i) {
                if (squared >= distances[i]) continue;
                std::swap(squared, distances[i]);
                std::swap(entry[0], nearest[2 * i]);
                std::swap(entry[1], nearest[2 * i + 1]);
            }
        }
    }
    Shader::globals().setVectors(kWindowsInWater, nearest);
}

void ShopWindowsInWater::onDisable() {
    Shader::globals().setVectors(kWindowsInWater, std::array<Vec4, 2 * kNearest>{});
    m_nextLook = 0;
}

} // namespace content::town
