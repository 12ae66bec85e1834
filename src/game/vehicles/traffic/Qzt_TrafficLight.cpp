#include "game/vehicles/traffic/Qzt_TrafficLight.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Queries.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/traffic/Qzt_Settings.h"
#include "game/world/lights/LuzesNoturnas.h"

void Qzt_TrafficLight::onCreate() {
    const Asset<Qzt_Settings> settings = Qzt_Settings::Instance();
    if (!settings || settings->trafficLightsLayer.empty()) return;
    object()->setLayerRecursively(Layers::find(settings->trafficLightsLayer));
    if (triggerIgnoreCollider) triggerIgnoreCollider->object()->setLayer(Physics::kIgnoreRaysLayer);
}

void Qzt_TrafficLight::onUpdate() {
    using enum LightState;
    if (m_Shown != lightState || Time::now() >= m_ShowAgainAt) Show();

    timer += Time::delta();
    if (timer >= CycleLength()) timer = 0;
    lightState = timer < redTimer ? Red : timer < redTimer + greenTimer ? Green : Yellow;
    if (waitForThisLight && waitForThisLight->lightState != Yellow)
        lightState = waitForThisLight->lightState == Red ? Green : Red;

    if (triggerCollider) triggerCollider->setEnabled(lightState != Green);
}

void Qzt_TrafficLight::Show() {
    m_Shown = lightState;
    m_ShowAgainAt = Time::now() + kSecondsBetweenShows;
    // The night's grading would dim the lenses with everything else.
    const Vec3 gain = KelsaLuzes::LuzesNoturnas::GanhoContraOPos().rgb();
    const auto show = [&](LightState state, const Ref<MeshRenderer>& lens, const Ref<Light>& source, Color color) {
        const bool lit = lightState == state;
        if (lens)
            lens->ownMaterial()->setVector(property::kEmissionColor,
                                           lit ? Vec4(color.toLinear().rgb() * gain, 1) : Vec4());
        if (source) source->intensity = lit ? 1 : 0;
    };
    show(LightState::Red, redLight, redLightSource, Color::red());
    show(LightState::Yellow, yellowLight, yellowLightSource, Color::bytes(255, 235, 4));
    show(LightState::Green, greenLight, greenLightSource, Color::green());
}
