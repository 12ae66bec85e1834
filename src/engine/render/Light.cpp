#include "engine/render/Light.h"

#include "engine/render/Environment.h"
#include "engine/render/detail/RenderWorld.h"

namespace engine {

Ref<Light> Light::sun() {
    const Ref<Light> chosen = Environment::current().sun;
    if (chosen && chosen->isActiveAndEnabled()) return chosen;
    Light* brightest = nullptr;
    for (Light* light : RenderWorld::get().lights) {
        const bool isBrighter = !brightest || light->intensity > brightest->intensity;
        if (light->type == LightType::Directional && !light->baked && isBrighter) brightest = light;
    }
    return brightest;
}

void Light::onEnable() {
    RenderWorld::get().lights.push_back(this);
}

void Light::onDisable() {
    std::erase(RenderWorld::get().lights, this);
}

} // namespace engine
