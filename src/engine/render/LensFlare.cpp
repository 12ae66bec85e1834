/*
 * Supplies the stock flare shapes for lamps and suns, and lists each flare in the RenderWorld
 * while it is enabled.
 */
#include "engine/render/LensFlare.h"

#include "engine/render/detail/RenderWorld.h"

namespace engine {

std::vector<FlareElement> LensFlare::lampElements() {
    return {{.size = {0.12f, 0.12f}, .intensity = 0.8f}, {.size = {0.4f, 0.012f}, .intensity = 0.5f}};
}

std::vector<FlareElement> LensFlare::sunElements() {
    // Ghosts are round, faint discs strung along the line from the source through the middle of
    // the screen: 0.55 lies before the middle, 1.9 almost opposite the source.
    const auto ghost = [](float position, float size, Color color) {
        return FlareElement{position, {size, size}, color, 0.035f, true};
    };
    return {{.size = {0.9f, 0.9f}, .color = {1, 0.93f, 0.8f}, .intensity = 0.45f},
            {.size = {1.1f, 0.02f}, .intensity = 0.4f},
            ghost(0.55f, 0.05f, {1, 0.8f, 0.4f}),
            ghost(1.25f, 0.09f, {0.5f, 1, 0.7f}),
            ghost(1.5f, 0.04f, {1, 0.6f, 0.5f}),
            ghost(1.9f, 0.2f, {0.5f, 0.65f, 1})};
}

void LensFlare::onEnable() {
    RenderWorld::get().flares.push_back(this);
}

void LensFlare::onDisable() {
    std::erase(RenderWorld::get().flares, this);
}

} // namespace engine
