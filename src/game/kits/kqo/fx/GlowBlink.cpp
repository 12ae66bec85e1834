/*
 * Gives the child renderers their own material copies, then drives the emission colour of those
 * copies from a value that moves between 0 and 1. A timer starts a rise once per interval, and
 * reaching the top starts the fall. Meshes, filled in onStart, is the list that both the update
 * and DisableEmission work through.
 */
#include "game/kits/kqo/fx/GlowBlink.h"

#include "engine/render/Material.h"
#include "engine/render/PropertyId.h"
#include "engine/render/Renderer.h"

namespace KqoTPS::FX {

void GlowBlink::onStart() {
    Meshes.clear();
    for (const Ref<Renderer>& renderer : object()->getAllInChildren<Renderer>()) {
        std::vector<Asset<Material>> own;
        for (const Asset<Material>& material : renderer->materials()) {
            if (!material) continue;
            Asset<Material> copy = material->copy();
            // Left on from here: the shader shows no emission without it, whatever its colour.
            copy->setKeyword(property::kEmissionKeyword, true);
            own.push_back(std::move(copy));
        }
        renderer->setMaterials(std::move(own));
        Meshes.push_back(renderer);
    }
}

void GlowBlink::onEnable() {
    DisableEmission();
}

void GlowBlink::onDestroy() {
    DisableEmission();
}

void GlowBlink::DisableEmission() {
    for (const Ref<Renderer>& renderer : Meshes) {
        if (!renderer) continue;
        for (const Asset<Material>& material : renderer->materials()) {
            if (!material) continue;
            material->setKeyword(property::kEmissionKeyword, false);
            material->setColor(property::kEmissionColor, Color(0, 0, 0, 0));
        }
    }
}

void GlowBlink::onUpdate() {
    const float dt = Time::delta();
    // Moves at a constant rate: with Speed 5 the rise takes 0.2 s and the fall another 0.2 s, so
    // an Interval of 2 leaves the glow dark for most of the cycle.
    EmissiveValue = math::moveTowards(EmissiveValue, IsBlinking ? 1.f : 0.f, Speed * dt);
    if (Interval > currentime) {
        currentime += dt;
        if (EmissiveValue >= 1) IsBlinking = false;
    } else {
        // An Interval of 0 or less lands here every frame, so IsBlinking stays set and the glow
        // holds at full.
        currentime = 0;
        IsBlinking = true;
    }
    const float k = EmissiveValue * EmissiveIntensity;
    const Color glow{EmissiveColor.r * k, EmissiveColor.g * k, EmissiveColor.b * k, EmissiveColor.a * k};
    for (const Ref<Renderer>& renderer : Meshes) {
        if (!renderer) continue;
        for (const Asset<Material>& material : renderer->materials())
            if (material) material->setColor(property::kEmissionColor, glow);
    }
}

} // namespace KqoTPS::FX
