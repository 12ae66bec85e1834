#include "Commands.h"
#include "Driver.h"

#include "engine/input/SimulatedInput.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace drive {
namespace {

using Brivo_Pro::BrivoBikeController;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::ParaBarroDanificavel;
using KelsaBikeIntegration::PlacaDoParaBarro;

/// Holds the ridden bike's speed and works the wheelie key, as a player would, so that the rear comes to rest on
/// whatever ceiling holds it and stays there.
class RaspadaDoScript : public Behaviour {
public:
    float metrosPorSegundo = 0;

    void onPhysicsStep() {
        const Ref<LqmBikeDriveSource> ponte = get<LqmBikeDriveSource>();
        if (!ponte || !ponte->Montado()) return;
        const Ref<BrivoBikeController> moto = get<BrivoBikeController>();
        if (!moto || !moto->bikeReferences.BikeRb || !moto->bikeReferences.Rotator) return;
        const Ref<RigidBody> corpo = moto->bikeReferences.BikeRb;
        Vec3 frente = moto->bikeReferences.Rotator->forward();
        frente.y = 0;
        corpo->setVelocity(frente.normalized() * metrosPorSegundo + Vec3::up() * corpo->velocity().y);
    }
    void onUpdate() {
        // A fall ends the scrape: the rider is off and the bike is the falls' to move.
        const Ref<LqmBikeDriveSource> ponte = get<LqmBikeDriveSource>();
        const Ref<BrivoBikeController> moto = get<BrivoBikeController>();
        if (!moto || !ponte || !ponte->Montado()) {
            destroy(this);
            return;
        }
        const float teto = math::min(moto->externalWheelieLimit, moto->bikeWheelie.crashAngle - 1);
        // Below the ceiling the key lifts; on it, short taps keep the rear down without holding the throttle open.
        const bool subir = moto->wheelieAngle < teto - 3 || (m_Quadro++ % 6 == 0 && moto->wheelieAngle < teto - 0.3f);
        SimulatedInput::key(Key::LeftShift, subir);
    }
    void onDisable() { SimulatedInput::key(Key::LeftShift, false); }

private:
    int m_Quadro = 0;
};

Ref<LqmBikeDriveSource> ridden() {
    return LqmBikeDriveSource::Montada();
}

Ref<ParaBarroDanificavel> fender() {
    const Ref<LqmBikeDriveSource> moto = ridden();
    const Ref<BrivoBikeController> c = moto ? moto->Controlador() : nullptr;
    return c ? c->getInChildren<ParaBarroDanificavel>(Inactive::Include) : nullptr;
}

void scrape(const Step& step) {
    if (step.text(0) == "off") {
        for (const Ref<RaspadaDoScript>& raspada : Find::all<RaspadaDoScript>()) destroyNow(raspada.get());
        return;
    }
    const Ref<LqmBikeDriveSource> moto = ridden();
    if (!moto || !moto->Controlador()) throw StepFailed("the player rides no bike");
    const Ref<BrivoBikeController> c = moto->Controlador();
    Ref<RaspadaDoScript> raspada = c->get<RaspadaDoScript>();
    const float kmh = step.number(0);
    if (!(kmh >= 0)) throw StepFailed("a speed of 0 km/h or more");
    if (!raspada) raspada = c->object()->add<RaspadaDoScript>();
    raspada->metrosPorSegundo = kmh / 3.6f;
}

/// Damage as a long scrape would leave it, for looking at it up close.
void wearFender(const Step& step) {
    const Ref<ParaBarroDanificavel> pb = fender();
    if (!pb) throw StepFailed("the player rides no bike with a fender");
    if (step.text(0) == "off") return pb->Arrancar();
    if (step.text(0) == "fairing") {
        if (!pb->carenagem) throw StepFailed("the bike has no measured fairing");
        // Metres at a time, as the probe wears it, until the wear asked for.
        for (int i = 0; i < 4000 && pb->GastoDaCarenagem() < step.number(1); ++i) pb->GastarCarenagem(0.25f);
        return;
    }
    const float dano = step.number(0);
    if (!(dano >= 0 && dano <= 1)) throw StepFailed("a damage of 0 to 1");
    pb->DefinirDano(dano);
}

} // namespace

void addFenderCommands(Driver& driver) {
    driver.addCommand("scrape KMH|off", scrape);
    driver.addCommand("fender DAMAGE|off|fairing WEAR", wearFender);
    driver.addField("fender", []() -> Json {
        const Ref<ParaBarroDanificavel> pb = fender();
        if (!pb) return Json();
        return pb->Dano();
    });
    driver.addField("fenderoff", [] {
        const Ref<ParaBarroDanificavel> pb = fender();
        return pb && pb->Arrancado();
    });
    driver.addField("fairing", [] {
        const Ref<ParaBarroDanificavel> pb = fender();
        return pb ? pb->GastoDaCarenagem() : 0.0f;
    });
    driver.addField("plate", [] {
        const Ref<ParaBarroDanificavel> pb = fender();
        if (!pb) return false;
        const Ref<PlacaDoParaBarro> placa = pb->getInChildren<PlacaDoParaBarro>(Inactive::Include);
        return placa && placa->object()->activeInHierarchy() && !pb->PecaPresaCaiu && !pb->ForaDaMoto();
    });
    driver.addField("ceiling", []() -> Json {
        const Ref<LqmBikeDriveSource> moto = ridden();
        const Ref<BrivoBikeController> c = moto ? moto->Controlador() : nullptr;
        if (!c || !std::isfinite(c->externalWheelieLimit)) return Json();
        return c->externalWheelieLimit;
    });
}

} // namespace drive
