/*
 * Stores a heat value in the spare part of each exhaust vertex's u, and makes a material whose
 * emission map turns that value into a glow. The two agree through kHeatSteps and kFinishSteps.
 * mapExhaustHeat needs the finished exhaust mesh and its tip part, so it has to follow addExhaust.
 */
#include "content/bikes/ExhaustHeat.h"

#include "content/bikes/BikeDimensions.h"
#include "content/kit/Export.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/Prelude.h"
#include "engine/render/Material.h"

namespace content {

namespace {

constexpr int kHeatSteps = 16;
constexpr float kMouthRadius = 0.035f;
constexpr float kMouthHeat = 0.9f;
constexpr float kSilencerHeat = 0.1f;

} // namespace

void mapExhaustHeat(VehicleModel& bike) {
    MeshBuilder& pipe = bike.part(bikeNode::kExhaust).mesh;
    const Vec3 mouth = bike.part(bikeNode::kExhaustTip).pivot;
    const float front = pipe.bounds().max().z;
    for (Vertex& vertex : pipe.vertices) {
        const float towardsEngine = math::inverseLerp(mouth.z, front, vertex.position.z);
        // The mouth is tested first, since by length alone it would count as cold. Elsewhere heat
        // climbs towards the front: 0.525 of the way gives 0.55.
        const float heat = distance(vertex.position, mouth) < kMouthRadius
                               ? kMouthHeat
                               : math::lerp(kSilencerHeat, 1, math::inverseLerp(0.25f, 0.8f, towardsEngine));
        // A u of exactly 1 would floor to one texel past the end, hence the min.
        const float texel = math::min(std::floor(vertex.uv.x * kFinishSteps), kFinishSteps - 1);
        // Heat 0 and 1 land on the centres of the first and last of the 16 steps, so bilinear
        // filtering does not bleed in the neighbouring finish.
        vertex.uv.x = (texel + (0.5f + heat * (kHeatSteps - 1)) / kHeatSteps) / kFinishSteps;
    }
}

Asset<Material> heatMaterial(const Material& trim) {
    Painter map(kFinishSteps * kHeatSteps, 1);
    map.shade([](Vec2 uv, Color) {
        // Reddened, or the bright steel under it would wash the glow out to pink.
        const float heat = math::repeat(uv.x * kFinishSteps, 1);
        return Color{0.85f * heat, 0.62f * heat * heat, 0.15f * heat, 1};
    });
    Asset<Material> material = Material::lit("escapamento_calor", Color::white(), 1, 1);
    material->setTexture("_MaskMap", trim.texture("_MaskMap"));
    material->setTexture("_EmissionMap", toTexture(map, {TextureFilter::Bilinear, TextureWrap::Clamp, false}));
    // Black emission keeps the pipe dark until the colour is raised.
    material->setEmission(Color::black());
    return material;
}

} // namespace content
