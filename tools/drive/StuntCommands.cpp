/*
 * Lets a driving script hold the ridden bike in a wheelie, photograph the world without its
 * overlay screens, and read back how a trick is going. The wheelie command puts a GrauFixo on the
 * object that carries the bike's controller, and that behaviour keeps rewriting the controller's
 * limits and the body's velocity until "off" destroys it. Commands report trouble by throwing
 * StepFailed, while the fields answer with a neutral value or null when there is no bike or dial
 * to read.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/EquilibrioDoGrau.h"
#include "game/bike/stunts/EstriboNoAsfalto.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/TempoDeGrau.h"

namespace drive {
namespace {

using Brivo_Pro::BrivoBikeController;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::ManobrasDaMoto;

/// Holds the ridden bike at one wheelie angle and speed, so that a trick can be looked at for as long as it takes.
class GrauFixo : public Behaviour {
public:
    /// After the front-wheel probe writes its own limits in the frame, so that these are the ones in force.
    static constexpr int kOrder = 14960;

    float graus = 0;
    float metrosPorSegundo = 0;

    // With floor and ceiling both at the same angle the controller has no range left: at 40, the
    // wheelie may be neither under 40 nor over it.
    void onUpdate() {
        if (const Ref<BrivoBikeController> moto = get<BrivoBikeController>())
            moto->externalWheelieMin = moto->externalWheelieLimit = graus;
    }
    // Physics steps need not fall one to a frame, so the limits are written here as well as in
    // onUpdate, along with the speed.
    void onPhysicsStep() {
        const Ref<BrivoBikeController> moto = get<BrivoBikeController>();
        if (!moto || !moto->bikeReferences.BikeRb) return;
        moto->externalWheelieMin = moto->externalWheelieLimit = graus;
        // A turn rate left from before would carry the bike off the pinned angle.
        moto->wheelieAngularVelocity = 0;
        Vec3 frente = moto->bikeReferences.Rotator->forward();
        // Flattened and then normalized, so that a raised nose neither lifts the bike nor shortens
        // its forward speed.
        frente.y = 0;
        const Ref<RigidBody> corpo = moto->bikeReferences.BikeRb;
        // The body's own vertical speed is kept, so it still falls and follows the road.
        corpo->setVelocity(frente.normalized() * metrosPorSegundo + Vec3::up() * corpo->velocity().y);
    }
    // A pinned wheelie is no ride: the fender stands aside while it lasts, writing no ceiling and judging no crash.
    void onEnable() {
        m_ParaBarro = getInChildren<KelsaBikeIntegration::ParaBarroDanificavel>(Inactive::Include);
        if (m_ParaBarro) m_ParaBarro->setEnabled(false);
    }
    // Puts back an open range, 0 to infinity, so that the last pinned angle does not stay in force
    // as a limit.
    void onDisable() {
        if (const Ref<BrivoBikeController> moto = get<BrivoBikeController>()) {
            moto->externalWheelieMin = 0;
            moto->externalWheelieLimit = math::kInfinity;
        }
        if (m_ParaBarro) m_ParaBarro->setEnabled(true);
    }

private:
    Ref<KelsaBikeIntegration::ParaBarroDanificavel> m_ParaBarro;
};

Ref<LqmBikeDriveSource> ridden() {
    return LqmBikeDriveSource::Montada();
}

void pinWheelie(const Step& step) {
    const Ref<LqmBikeDriveSource> moto = ridden();
    if (!moto || !moto->Controlador()) throw StepFailed("the player rides no bike");
    const Ref<BrivoBikeController> controlador = moto->Controlador();
    Ref<GrauFixo> fixo = controlador->get<GrauFixo>();
    if (step.text(0) == "off") {
        // Pinning 0 degrees would not do instead: the behaviour would go on forcing the speed.
        if (fixo) destroyNow(fixo.get());
        return;
    }
    // A second command changes the pin already there, so two never compete over one controller.
    if (!fixo) fixo = controlador->object()->add<GrauFixo>();
    fixo->graus = step.number(0);
    // Given in km/h, 20 if left out: 20 / 3.6 is about 5.6 m/s.
    fixo->metrosPorSegundo = step.number(1, 20) / 3.6f;
}

/// A picture of the world alone, for judging a pose: the screens over it are switched off for the moment.
void bareShot(const Step& step) {
    // Remembers just the canvases switched off here, so one that was already off stays off
    // afterwards.
    std::vector<Ref<Canvas>> hidden;
    for (const Ref<Canvas>& canvas : Find::all<Canvas>())
        if (canvas->isRoot() && canvas->mode() == Canvas::Mode::Overlay && canvas->isActiveAndEnabled()) {
            canvas->setEnabled(false);
            hidden.push_back(canvas);
        }
    // A failed capture is not thrown until the canvases are back on; thrown here, it would leave
    // the screens hidden.
    const Result<Image> picture = Graphics::captureScreen();
    for (const Ref<Canvas>& canvas : hidden) canvas->setEnabled(true);
    if (!picture) throw StepFailed(picture.error());
    if (const Status saved = picture->save(step.text(0)); !saved) throw StepFailed(saved.error());
}

// Null without the service or a ridden bike, so callers test it before reading.
const ManobrasDaMoto::Estado* trickState() {
    const Ref<ManobrasDaMoto> servico = ManobrasDaMoto::Instancia();
    return servico && ridden() ? servico->EstadoDe(ridden()) : nullptr;
}

} // namespace

void addStuntCommands(Driver& driver) {
    driver.addCommand("wheelie DEGREES [KMH]|off", pinWheelie);
    driver.addCommand("bareshot FILE.png", bareShot);
    // -1 means there is no state to read, which keeps it apart from a trick numbered 0.
    driver.addField("trick", [] {
        const auto* e = trickState();
        return e ? e->Atual : -1;
    });
    driver.addField("trickweight", [] {
        const auto* e = trickState();
        return e ? e->Peso : 0.0f;
    });
    driver.addField("lean", [] {
        const Ref<LqmBikeDriveSource> moto = ridden();
        const Ref<BrivoBikeController> c = moto ? moto->Controlador() : nullptr;
        // Brings the angle to the short way round from upright, so 350 reads as -10.
        return c && c->bikeReferences.LeanTransform
                   ? math::deltaAngle(0, c->bikeReferences.LeanTransform->localEulerAngles().z)
                   : 0.0f;
    });
    driver.addField("wheelietime", [] { return KelsaBikeIntegration::TempoDeGrau::Atual(); });
    driver.addField("wheeliedial", []() -> Json {
        using KelsaBikeIntegration::EquilibrioDoGrau;
        const Ref<EquilibrioDoGrau> dial = EquilibrioDoGrau::Instancia();
        if (!dial || !dial->Visivel()) return Json();
        const float balance = dial->Mostrador()->Equilibrio();
        // The band and red marks are offsets either side of the balance angle, so they move with
        // it.
        return Json::object()
            .set("needle", dial->Mostrador()->Angulo())
            .set("band", balance - EquilibrioDoGrau::k_AntesDoEquilibrio)
            .set("balance", balance)
            .set("red", balance + EquilibrioDoGrau::k_DepoisDoEquilibrio);
    });
    // The side passed as true is asked first, so -1 wins if both scrape; 0 means neither does, or
    // no bike is ridden.
    driver.addField("peg", [] {
        Vec3 ponto, normal;
        const Ref<LqmBikeDriveSource> moto = ridden();
        if (!moto) return 0;
        return KelsaBikeIntegration::EstriboNoAsfalto::Raspando(moto, true, ponto, normal)    ? -1
               : KelsaBikeIntegration::EstriboNoAsfalto::Raspando(moto, false, ponto, normal) ? 1
                                                                                              : 0;
    });
}

} // namespace drive
