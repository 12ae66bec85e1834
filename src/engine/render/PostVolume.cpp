/*
 * Blends the enabled volumes into one set of effects for a layer mask. Volumes list themselves in
 * the RenderWorld while enabled; blended() sorts that list in place and lets each matching volume
 * pull the values on from where the last one left them.
 */
#include "engine/render/PostVolume.h"

#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

PostEffects PostVolume::blended(LayerMask layerMask) {
    std::vector<PostVolume*>& volumes = RenderWorld::get().volumes;
    // The id settles equal priorities, so their order does not change between calls.
    std::ranges::sort(volumes, {}, [](const PostVolume* volume) { return std::pair(volume->priority, volume->id()); });
    PostEffects effects;
    for (const PostVolume* volume : volumes)
        if (volume->weight > 0 && (layerMask & Layers::bit(volume->object()->layer()))) volume->applyTo(effects);
    return effects;
}

void PostVolume::applyTo(PostEffects& effects) const {
    const auto blend = [this](float& value, std::optional<float> target) {
        // From 0 towards 2 with a weight of 0.25 gives 0.5.
        if (target) value = math::lerp(value, *target, weight);
    };
    blend(effects.exposure, exposure);
    blend(effects.contrast, contrast);
    blend(effects.saturation, saturation);
    blend(effects.vignette, vignette);
    if (filter) effects.filter = lerp(effects.filter, *filter, weight);
    if (!depthOfField) return;
    // The first lens blends from the defaults, so its focus starts at 10 m and not at 0.
    DepthOfField lens = effects.depthOfField.value_or(DepthOfField());
    blend(lens.focusDistance, depthOfField->focusDistance);
    blend(lens.aperture, depthOfField->aperture);
    blend(lens.focalLength, depthOfField->focalLength);
    effects.depthOfField = lens;
}

void PostVolume::onEnable() {
    RenderWorld::get().volumes.push_back(this);
}

void PostVolume::onDisable() {
    std::erase(RenderWorld::get().volumes, this);
}

} // namespace engine
