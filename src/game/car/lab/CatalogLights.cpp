// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "game/car/Vekt_CarController.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"

namespace {

using Ctx = Vekt_FeatureLabContext;
constexpr auto kCat = Vekt_FeatureLabCategory::Lights;

// Guards the lambdas below and signal(), which dereference the lights manager without testing it.
bool hasLights(const Ctx& c) {
    return bool(c.V()->Lights());
}

const char* const kNoLights = "Lights manager is optional; null when the vehicle has no Vekt_Lights component.";
const char* const kSignalHint = "Any demo vehicle with indicator lights.";

// One signal at a time, as a stalk does: switching one on puts the other two out.
void signal(const Ctx& c, bool Vekt_Lights::*which, bool on) {
    // The manager must exist here, which hasLights establishes for the three signal entries. The
    // field to change comes in as a pointer to member, so one function serves left, right and
    // hazards.
    Vekt_Lights& lights = *c.V()->Lights();
    lights.*which = on;
    // Switching a signal off touches nothing else. Clearing the hazards while the left flag is set
    // leaves the left flag set.
    if (!on) return;
    // Clears every listed flag but the chosen one. With left on and right switched on, right is
    // set above, then left and hazards are cleared and right is skipped. A further signal that
    // should exclude these has to be added to this list, or it would stay lit beside them.
    for (bool Vekt_Lights::*other :
         {&Vekt_Lights::indicatorsLeft, &Vekt_Lights::indicatorsRight, &Vekt_Lights::indicatorsAll})
        if (other != which) lights.*other = false;
}

} // namespace

// Appends the lighting entries in the order written. The beams write their own field directly, the
// three signals go through signal() to stay exclusive, and the breakable switch works on the
// separate lights in the manager's list.
void Vekt_FeatureLabCatalog::BuildLights(Vekt_FeatureLabEntries& list) {
    list.push_back(T(
        "lights-low-beam", kCat, "Low Beam Headlights",
        "Turns the headlights on or off. Drive into the tunnel with these on to see the beams light up the road.",
        [](const Ctx& c) { return c.V()->Lights()->lowBeamHeadlights; },
        [](const Ctx& c, bool v) { c.V()->Lights()->lowBeamHeadlights = v; }, hasLights,
        "Vekt_Lights is an optional add-on: Vekt_MainComponent.Lights looks it up among the car's child objects on "
        "first use and returns null when the vehicle has no lights manager.",
        ""));
    // Independent of the low beam: neither setter touches the other's field, so both can be on
    // together.
    list.push_back(T(
        "lights-high-beam", kCat, "High Beam Headlights",
        "Switches the brighter long-range beams on or off. Best seen at night or inside the tunnel.",
        [](const Ctx& c) { return c.V()->Lights()->highBeamHeadlights; },
        [](const Ctx& c, bool v) { c.V()->Lights()->highBeamHeadlights = v; }, hasLights, kNoLights, ""));
    list.push_back(T(
        "lights-indicator-left", kCat, "Left Turn Signal",
        "Blinks the left turn signals once per second. Turning it on switches off the right signal and hazards, like "
        "a real car stalk.",
        [](const Ctx& c) { return c.V()->Lights()->indicatorsLeft; },
        [](const Ctx& c, bool v) { signal(c, &Vekt_Lights::indicatorsLeft, v); }, hasLights, kNoLights, kSignalHint));
    list.push_back(T(
        "lights-indicator-right", kCat, "Right Turn Signal",
        "Blinks the right turn signals once per second. Turning it on switches off the left signal and hazards.",
        [](const Ctx& c) { return c.V()->Lights()->indicatorsRight; },
        [](const Ctx& c, bool v) { signal(c, &Vekt_Lights::indicatorsRight, v); }, hasLights, kNoLights, kSignalHint));
    list.push_back(T(
        "lights-hazards", kCat, "Hazard Lights",
        "Flashes all turn signals on both sides at once, like pressing the red triangle button. Turning it on "
        "cancels any single-side signal.",
        [](const Ctx& c) { return c.V()->Lights()->indicatorsAll; },
        [](const Ctx& c, bool v) { signal(c, &Vekt_Lights::indicatorsAll, v); }, hasLights, kNoLights, kSignalHint));
    // Has a reader but no setter. The text is built afresh on each call from the manager's two
    // flags, for example "Brake: ON   Reverse: off".
    list.push_back(R(
        "lights-brake-reverse-status", kCat, "Brake / Reverse Lamps",
        "Shows whether the brake and reverse lights are currently lit. These follow the pedals and gearbox "
        "automatically and cannot be forced on.",
        [](const Ctx& c) {
            const Vekt_Lights& lights = *c.V()->Lights();
            return std::string("Brake: ") + (lights.brakeLights ? "ON" : "off") +
                   "   Reverse: " + (lights.reverseLights ? "ON" : "off");
        },
        hasLights, kNoLights, ""));
    // One switch stands for many lights. It reads as on if at least one light is breakable, so
    // with one breakable light out of three it shows on. Switching it off and on again makes all
    // three breakable, and the earlier mix is lost.
    list.push_back(T(
        "lights-breakable", kCat, "Breakable Lights",
        "When on, lights can shatter in hard crashes and stay dark until the car is repaired. Turn off to make every "
        "light crash-proof.",
        [](const Ctx& c) {
            // Entries can be null, so each one is tested before its flag is read, and the first
            // breakable light settles the answer.
            for (const Ref<Vekt_Light>& light : c.V()->Lights()->lights)
                if (light && light->isBreakable) return true;
            // Reached when no light is breakable, and also when the list holds nothing but null
            // entries.
            return false;
        },
        [](const Ctx& c, bool v) {
            // Writes only to the lights listed at the time of the call. One that registers later
            // keeps its own flag until the switch is used again.
            for (const Ref<Vekt_Light>& light : c.V()->Lights()->lights)
                if (light) light->isBreakable = v;
        },
        [](const Ctx& c) {
            // Asks for the manager and a non-empty list, but does not look inside the entries.
            // That is why the reader and the setter test each light themselves.
            const Ref<Vekt_Lights> lights = c.V()->Lights();
            return lights && !lights->lights.empty();
        },
        "Needs the lights manager and at least one registered Vekt_Light: the list fills itself at run time as "
        "lights register with the manager, and lights that are gone are pruned from it every frame.",
        ""));
}
