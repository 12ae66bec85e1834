#include "content/town/TownResources.h"

#include "content/town/TownPlan.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Texture.h"

namespace content::town {

void installResources() {
    constexpr int kMapPixels = 2048;
    Resources::define<Texture>(kMapPicturePath, [] {
        return Texture::create(paintMapPicture(townPlan(), kMapPixels), {.wrap = TextureWrap::Clamp});
    });
    Resources::define<NavMesh>(kNavMeshPath, [] { return bakeNavigation(townPlan()); });
}

} // namespace content::town
