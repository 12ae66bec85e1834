/*
 * Picks a target for each colour from the clock and fades the lights toward it; switching off
 * fades both colours to 0.
 */
#include "game/car/lights/Vekt_PoliceLights.h"

#include "engine/render/Light.h"

void Vekt_PoliceLights::onUpdate() {
    if (sirenMode == SirenMode::Off) {
        redTarget = blueTarget = 0;
    } else {
        const int second = int(Time::now());
        const int slot = int(Time::now() * 20) % 3;
        if (second % 2 == 0 && slot == 0) {
            redTarget = 1;
        } else {
            redTarget = 0;
            blueTarget = slot == 0 ? 1 : 0;
        }
    }
    // Frames of 0.02 s or longer jump straight to the target; 0.01 s covers half the gap.
    const float share = math::clamp01(50 * Time::delta());
    for (const Ref<Light>& light : redLights)
        if (light) light->intensity += (redTarget - light->intensity) * share;
    for (const Ref<Light>& light : blueLights)
        if (light) light->intensity += (blueTarget - light->intensity) * share;
}
