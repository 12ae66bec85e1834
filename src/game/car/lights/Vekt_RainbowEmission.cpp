/*
 * Finds the named object once at start, then writes the next hue to its material each frame; a
 * failed search logs a warning and disables the behaviour.
 */
#include "game/car/lights/Vekt_RainbowEmission.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

const PropertyId& Vekt_RainbowEmission::EmissionColorId() {
    static const PropertyId id{"_EmissionColor"};
    return id;
}

void Vekt_RainbowEmission::onStart() {
    const Ref<SceneObject> target = Find::byName(targetName);
    if (!target) {
        Log::warning("Vekt_RainbowEmission: no object named '{}' was found.", targetName);
        return setEnabled(false);
    }
    const Ref<MeshRenderer> renderer = target->get<MeshRenderer>();
    if (!renderer) {
        Log::warning("Vekt_RainbowEmission: '{}' has no renderer.", targetName);
        return setEnabled(false);
    }
    // The renderer's own copy, so other objects with the same material keep their glow.
    targetMaterial = renderer->ownMaterial();
    targetMaterial->setKeyword("_EMISSION", true);
}

void Vekt_RainbowEmission::onUpdate() {
    if (!targetMaterial) return;
    // Wraps past a full turn: 0.95 plus 0.1 gives 0.05.
    hue = math::clamp01(math::repeat(hue + cycleSpeed * Time::delta(), 1));
    targetMaterial->setColor(EmissionColorId(), (Color::fromHsv(hue, 1, 1) * intensity).withAlpha(1));
}
