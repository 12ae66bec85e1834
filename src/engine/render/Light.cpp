/*
 * Picks the light that acts as the sun, measures the masks of spot lights, and lists each light in
 * the RenderWorld while it is enabled, which is where sun() searches.
 */
#include "engine/render/Light.h"

#include "engine/render/Environment.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/RenderWorld.h"

namespace engine {

Ref<Light> Light::sun() {
    const Ref<Light> chosen = Environment::current().sun;
    if (chosen && chosen->isActiveAndEnabled()) return chosen;
    Light* brightest = nullptr;
    for (Light* light : RenderWorld::get().lights) {
        // Strictly brighter, so of two equal lights the first in the list stays. Without a
        // candidate the result is null.
        const bool isBrighter = !brightest || light->intensity > brightest->intensity;
        if (light->type == LightType::Directional && !light->baked && isBrighter) brightest = light;
    }
    return brightest;
}

Vec2 Light::cookieDisc() const {
    const Texture* mask = cookie.get();
    if (mask == m_measuredCookie) return m_cookieDisc;
    m_measuredCookie = mask;
    m_cookieDisc = {1, 1};
    if (!mask || mask->image().empty()) return m_cookieDisc;
    const Image& image = mask->image();
    const int row = image.height() / 2, middle = image.width() / 2;
    const int half = std::max(image.width() - middle, 1);
    const auto value = [&](int x) { return int(image.at(x, row).r); };
    const int centre = value(middle);
    int whole = half, faded = half;
    for (int x = middle; x < image.width(); ++x) {
        // Whole ends at the first pixel under 98% of the middle's value, faded at the first under
        // 2%. With a middle of 200 these are values below 196 and below 4; found 16 and 24 pixels
        // out of 32, they give (0.5, 0.75).
        if (whole == half && value(x) * 50 < centre * 49) whole = x - middle;
        if (value(x) * 50 < centre) {
            faded = x - middle;
            break;
        }
    }
    m_cookieDisc = centre == 0 ? Vec2() : Vec2(float(whole) / float(half), float(faded) / float(half));
    return m_cookieDisc;
}

void Light::onEnable() {
    RenderWorld::get().lights.push_back(this);
}

void Light::onDisable() {
    std::erase(RenderWorld::get().lights, this);
}

} // namespace engine
