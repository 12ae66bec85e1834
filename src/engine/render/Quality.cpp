#include "engine/render/Quality.h"

#include "engine/core/Static.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

struct Levels {
    std::array<QualityLevel, 3> all{{
        // For cheap phones: one pass into the screen and no shadow map. Fog, the sky and the lamps stay. The main
        // thread sets up every triangle in software, so the town's shells give way to their stand-ins sooner, and
        // what is too small to draw stays as it was.
        {.name = "Baixo",
         .lightBuffer = false,
         .edgeSmoothing = false,
         .cheapShading = true,
         .lampsOnCutouts = false,
         .shadowDistance = 0,
         .shadowMapSize = 1024,
         .shadowCascades = 1,
         .lampLimit = 4,
         .widestParticle = 0.25f,
         .coarseRide = true,
         .detailBias = 0.6f,
         .smallestObject = 0.0056f / 0.6f,
         .blendsMipLevels = false,
         .textureBudgetMb = 256},
        // Its finer levels of detail give way a tenth sooner than the middle reach they are made for, and what is
        // too small to draw stays as it was. Only here is the far cascade held: "Alto" keeps its memory.
        {.name = "Médio",
         .shadowDistance = 90,
         .lightCasters = true,
         .holdsFarShadows = true,
         .detailBias = 0.9f,
         .smallestObject = 0.005f / 0.9f,
         .textureBudgetMb = 384},
        // Its four samples a pixel leave the least room for programs: the town's surface keeps one for lamps or none,
        // the sky and the town one for the day and the night, and the interface one for letters, pictures and masks.
        {.name = "Alto",
         .multisamples = 4,
         .lampTwins = false,
         .fewerPrograms = true,
         .shadowDistance = 140,
         .shadowCascades = 4,
         .wideShadowFilter = true,
         .hasAmbientOcclusion = true,
         .ambientOcclusion = true,
         .lampLimit = 16,
         .detailBias = 1.4f},
    }};
    int selected = 1;
};

Static<Levels> s_levels;

} // namespace

std::span<QualityLevel> Quality::levels() {
    return s_levels.all;
}

int Quality::index() {
    return s_levels.selected;
}

void Quality::select(int index) {
    s_levels.selected = std::clamp(index, 0, static_cast<int>(s_levels.all.size()) - 1);
}

} // namespace engine
