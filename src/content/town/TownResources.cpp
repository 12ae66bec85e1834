#include "content/town/TownResources.h"

#include "content/town/TownPlan.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <mutex>
#include <optional>

namespace content::town {
namespace {

constexpr int kMapPixels = 2048;

// A picture painted ahead, waiting for the main thread to upload it.
std::mutex g_aheadMutex;
std::optional<Image> g_ahead;

Image takeMapPicture() {
    {
        const std::scoped_lock lock(g_aheadMutex);
        if (g_ahead) return *std::exchange(g_ahead, std::nullopt);
    }
    return paintMapPicture(townPlan(), kMapPixels);
}

} // namespace

void paintMapPictureAhead() {
    Image picture = paintMapPicture(townPlan(), kMapPixels);
    const std::scoped_lock lock(g_aheadMutex);
    g_ahead = std::move(picture);
}

void installResources() {
    Resources::define<Texture>(kMapPicturePath, [] {
        return Texture::create(takeMapPicture(), {.wrap = TextureWrap::Clamp, .keepPixels = false});
    });
    Resources::define<NavMesh>(kNavMeshPath, [] { return bakeNavigation(townPlan()); });
}

} // namespace content::town
