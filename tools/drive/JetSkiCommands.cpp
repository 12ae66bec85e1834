#include "Commands.h"
#include "Driver.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/JetSki.h"

namespace drive {
namespace {

using KelsaJet::AguaDoMar;
using KelsaJet::CarretinhaDoJet;
using KelsaJet::JetSki;

Ref<JetSki> jet() {
    const Ref<CarretinhaDoJet> trailer = CarretinhaDoJet::Atual();
    const Ref<JetSki> own = trailer ? trailer->Jet() : nullptr;
    return own ? own : JetSki::Atual();
}

const char* phaseName(JetSki::Fase fase) {
    switch (fase) {
    case JetSki::Fase::NaCarretinha: return "NaCarretinha";
    case JetSki::Fase::Soltando: return "Soltando";
    case JetSki::Fase::NaAgua: return "NaAgua";
    case JetSki::Fase::Prendendo: return "Prendendo";
    }
    return "";
}

/// The ground under a point, whatever stands on it.
float groundUnder(Vec3 p) {
    float y = 0;
    if (!AguaDoMar::Fundo(p, y)) throw StepFailed("no ground under the beach ramp");
    return y;
}

/// Moves the car and what it tows as one, the car to `pose`, and stills them.
void moveRig(Vekt_CarController& car, const Ref<Transform>& towed, const Pose& pose) {
    const Pose from{car.transform()->position(), car.transform()->rotation()};
    for (const Ref<Transform>& root : {car.transform(), towed}) {
        const Pose placed = pose * (from.inverse() * Pose{root->position(), root->rotation()});
        root->setPose(placed.position, placed.rotation);
        for (const Ref<RigidBody>& body : root->getAllInChildren<RigidBody>()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
    }
}

/// The hitched car and trailer, backed down the beach ramp until the sea stands 0.1 m over the jet's stern keel (the
/// bed's rear edge without a jet), the car facing up the ramp.
void backIntoTheSea(Driver& driver) {
    const Ref<CarretinhaDoJet> trailer = CarretinhaDoJet::Atual();
    if (!trailer || !trailer->Montada()) throw StepFailed("there is no bikes' trailer out");
    const Ref<KelsaReboque::CarretinhaAvulsa> towed = trailer->Reboque();
    const Ref<Vekt_CarController> car = towed && towed->Engatada() ? towed->CarroQuePuxa() : nullptr;
    if (!car) throw StepFailed("the trailer is not hitched to a car");
    const Ref<SceneObject> ramp = Find::byName("RampaDaPraia");
    if (!ramp) throw StepFailed("the town has no RampaDaPraia");
    if (!AguaDoMar::Existe()) throw StepFailed("the town has no sea");

    const Vec3 start = ramp->transform()->position();
    const Vec3 down = ramp->transform()->forward().flat().normalized();
    const float rideHeight = car->transform()->position().y - groundUnder(car->transform()->position());
    const auto keel = [&] {
        const Ref<JetSki> own = trailer->Jet();
        if (own) return own->transform()->transformPoint(own->Pontos()[7]);
        return trailer->Quadro()->transformPoint({0, trailer->PisoY(), trailer->TraseiraZ()});
    };
    const auto placeAt = [&](float along) {
        const Vec3 at = start + down * along;
        const Vec3 ahead = start + down * (along - 3);
        const Vec3 ground{at.x, groundUnder(at), at.z}, higher{ahead.x, groundUnder(ahead), ahead.z};
        moveRig(*car, towed->Raiz(), {ground + Vec3(0, rideHeight, 0), Quat::look(higher - ground)});
    };
    // The beach is nearly even, so a few steps along its slope find the place, each once the rig has settled on its
    // springs there.
    float along = 30;
    for (int i = 0; i < 6; ++i) {
        placeAt(along);
        car->handbrakeInput_V = 1;
        driver.run(i < 5 ? 0.3 : 1.5);
        if (!car || !trailer) throw StepFailed("the car or the trailer was lost on the ramp");
        const float slope =
            std::max(0.02f, (groundUnder(start + down * (along - 2)) - groundUnder(start + down * (along + 2))) / 4);
        const float error = keel().y - (AguaDoMar::Nivel() - 0.1f);
        if (std::abs(error) < 0.01f) return;
        along = math::clamp(along + error / slope, 0.f, 140.f);
    }
}

} // namespace

void addJetSkiCommands(Driver& driver) {
    driver.addSubcommand("trailer sea", [&driver](const Step&) { backIntoTheSea(driver); });
    driver.addField("jet", []() -> Json {
        const Ref<JetSki> j = jet();
        return j ? Json(phaseName(j->Estado())) : Json();
    });
    driver.addField("jetkmh", []() -> Json {
        const Ref<JetSki> j = jet();
        return j ? Json(j->VelocidadeKmh) : Json();
    });
}

} // namespace drive
