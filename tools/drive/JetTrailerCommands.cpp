/*
 * Lets a driven session get hold of vehicles, set the player, his car or his bike in place around
 * the bikes' trailer, and read back how the trailer stands. Commands throw StepFailed when
 * something they need is absent, while the fields answer null when they have nothing to report.
 * Most fields are worked out at the moment of reading. The fold and speed peaks instead build up
 * in state shared with a beforeFrame hook, and reading one clears it.
 */
#include "Commands.h"
#include "Driver.h"
#include "StandAt.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/ZonaDaGaragem.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/MotoNaCarretinha.h"
#include "game/vehicles/jet/ProdutoDoJet.h"
#include "game/vehicles/jet/ReboqueControle.h"

namespace drive {
namespace {

using KelsaJet::CarretinhaDoJet;
using KelsaJet::ProdutoDoJet;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;

// A trailer that exists but is not Montada counts as none, so callers have a single null to test.
Ref<CarretinhaDoJet> trailer() {
    const Ref<CarretinhaDoJet> c = CarretinhaDoJet::Atual();
    return c && c->Montada() ? c : nullptr;
}

Ref<CarretinhaDoJet> needTrailer() {
    const Ref<CarretinhaDoJet> c = trailer();
    if (!c) throw StepFailed("there is no bikes' trailer out");
    return c;
}

/// Between its wheels, on the ground.
std::optional<Vec3> wheelsMiddle(const CarretinhaDoJet& c) {
    const Ref<KelsaReboque::CarretinhaAvulsa> towed = c.Reboque();
    // Without wheels there is no middle, and the division at the end would be by zero.
    if (!towed || towed->Rodas().empty()) return std::nullopt;
    Vec3 sum;
    // A wheel with no collider adds the trailer root's position instead, so the sum keeps as many
    // terms as the divisor counts.
    for (const KelsaReboque::CarretinhaAvulsa::Roda& wheel : towed->Rodas())
        sum += wheel.Colisor ? wheel.Colisor->transform()->position() : towed->Raiz()->position();
    return sum / float(towed->Rodas().size());
}

// The trailer's own id is tested first because it goes through ProdutoDoJet; other ids are looked
// up in the catalogue. Either way the result is checked by asking whether the vehicle can be used
// afterwards, and the step fails if it cannot.
void own(const Step& step) {
    const std::string& id = step.text(0);
    // The count is tested first, so a missing second word means buying.
    const bool rent = step.count() > 1 && step.choice(1, {"rent"}) == 0;
    if (ProdutoDoJet::Eh(id)) {
        if (rent)
            ProdutoDoJet::Alugar();
        else
            PosseDeVeiculos::TornarDele(ProdutoDoJet::Veiculo());
        ProdutoDoJet::SetSelecionada(true);
        if (!ProdutoDoJet::Usavel())
            throw StepFailed("the trailer could not be " + std::string(rent ? "rented" : "bought"));
        return;
    }
    const CatalogoDeVeiculos::Veiculo* v = CatalogoDeVeiculos::Carregar()->Achar(id);
    if (!v) throw StepFailed("no vehicle has the id " + id);
    if (rent)
        PosseDeVeiculos::Alugar(v);
    else
        PosseDeVeiculos::TornarDele(v);
    if (!PosseDeVeiculos::PodeUsar(v)) throw StepFailed(id + " could not be " + (rent ? "rented" : "bought"));
}

// Puts the player on foot 2 m behind the bed's rear edge, facing the trailer.
void standBehind(const CarretinhaDoJet& c) {
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<onfoot::CharacterMotor> motor = player ? player->get<onfoot::CharacterMotor>() : nullptr;
    if (!motor) throw StepFailed("there is no player on foot");
    const Vec3 edge = c.Quadro()->transformPoint({0, c.PisoY(), c.TraseiraZ()});
    Vec3 back = (-c.Quadro()->forward()).flat();
    // A frame pointing straight up or down has no length once flattened and so gives no direction;
    // the root's forward stands in.
    back = back.lengthSquared() > 0 ? back.normalized() : -c.Raiz()->forward();
    Vec3 at = edge + back * 2;
    float ground;
    // The probe starts 1 m above the edge's height. Its output has no value until the call
    // succeeds, hence the root's height when it fails.
    at.y = CarretinhaDoJet::ChaoEmbaixo(at + Vec3(0, 1, 0), ground) ? ground : c.Raiz()->position().y;
    motor->place(at, Quat::look(-back), {.snap = false});
}

// Places the car he drives in line with the trailer, its hitch half a metre ahead of the trailer's
// coupling.
void hitchAhead(const CarretinhaDoJet& c) {
    const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
    const Ref<Vekt_CarController> car = manager ? manager->activePlayerVehicle : nullptr;
    if (!car) throw StepFailed("he drives no car");
    // Must come before Instancia, whose result is used without a null test.
    KelsaReboque::ReboqueControle::Garantir();
    const Ref<Transform> hitch = KelsaReboque::ReboqueControle::Instancia()->EngateDoCarro(*car);
    if (!hitch) throw StepFailed("the car has no hitch");
    Vec3 ahead = c.Raiz()->forward().flat();
    ahead = ahead.lengthSquared() > 0 ? ahead.normalized() : Vec3::forward();
    const float heading = math::atan2Deg(ahead.x, ahead.z);
    // The hitch's offset from the car's origin, turned to the heading the car will get. Facing +X,
    // the heading is 90; a hitch at local (0, 0, -2) gives an offset of (-2, 0, 0), so the origin
    // lands 2.5 m ahead of the coupling.
    const Vec3 offset = Quat::euler(0, heading, 0) * car->transform()->inverseTransformPoint(hitch->position());
    const Vec3 target = c.Reboque()->PontoDoEngate() + ahead * 0.5f;
    standAt(*car->object(), (target - offset).withY(car->transform()->position().y), heading);
}

/// The bike he rides, at rest at the foot of the free ramp and facing up it.
void rampFoot(const CarretinhaDoJet& c) {
    const Ref<KelsaBikeIntegration::LqmBikeDriveSource> bike = KelsaVeiculos::VeiculoDaGaragem::MotoMontada();
    if (!bike) throw StepFailed("he rides no bike of his");
    Vec3 foot, facing;
    if (!c.PeDaRampaLivre(bike->transform()->position(), foot, facing)) throw StepFailed("no bay is free");
    standAt(*bike->object(), foot, math::atan2Deg(facing.x, facing.z));
}

/// Held bikes that sit in their bays: settled, across no more than 5 cm from the channel and with both tyres
/// within 3 cm of the floor.
int seatedBikes(const CarretinhaDoJet& c) {
    int seated = 0;
    for (const CarretinhaDoJet::Vaga& bay : c.Vagas()) {
        // These tests run in order, each guarding the pointer that the next one or the code below
        // follows.
        if (!bay.Moto || !bay.Moto->Raiz || !bay.Moto->Ponte || !c.NaVaga(bay.Moto->Ponte.get())) continue;
        Vec3 front, rear, forward, up;
        bay.Moto->Rodas(front, rear, forward, up);
        bool sits = true;
        for (const Vec3 contact : {front, rear}) {
            // Measured in the frame's own space, so a tilted bed does not spoil the result. With
            // the bay at X 0.4, a contact at x 0.44 and 2 cm off the floor passes, while one at x
            // 0.46 fails.
            const Vec3 q = c.Quadro()->inverseTransformPoint(contact);
            sits = sits && math::abs(q.y - c.PisoY()) <= 0.03f && math::abs(q.x - bay.X) <= 0.05f;
        }
        if (sits) ++seated;
    }
    return seated;
}

} // namespace

void addJetTrailerCommands(Driver& driver) {
    driver.addCommand("own ID [rent]", own);
    driver.addCommand("trailer rear|hitch|ramp", [&driver](const Step& step) {
        const Ref<CarretinhaDoJet> c = needTrailer();
        // The choice is an index into this list, so the cases must keep its order; ramp is the
        // default.
        switch (step.choice(0, {"rear", "hitch", "ramp"})) {
        // The comma finishes the wait before the player is placed.
        case 0: return waitForTheRelease(driver), standBehind(*c);
        case 1: return hitchAhead(*c);
        default: return rampFoot(*c);
        }
    });
    driver.addField("trailer", []() -> Json {
        const Ref<CarretinhaDoJet> c = trailer();
        if (!c) return Json();
        return Json(c->Engatada() ? "hitched" : "free");
    });
    driver.addField("trailerdoor", []() -> Json {
        const Ref<CarretinhaDoJet> c = trailer();
        const std::optional<KelsaVeiculos::ZonaDaGaragem> garage = KelsaVeiculos::ZonaDaGaragem::Achar();
        const std::optional<Vec3> middle = c ? wheelsMiddle(*c) : std::nullopt;
        if (!middle || !garage) return Json();
        // Height is left out: a difference of (3, 2, 4) reads as 5.
        return Json((*middle - garage->Porta).flat().length());
    });
    driver.addField("ramp", []() -> Json {
        const Ref<CarretinhaDoJet> c = trailer();
        return c ? Json(c->Abertura()) : Json();
    });
    driver.addField("bed", []() -> Json {
        const Ref<CarretinhaDoJet> c = trailer();
        return c ? Json(c->Inclinacao()) : Json();
    });
    driver.addField("held", []() -> Json {
        const Ref<CarretinhaDoJet> c = trailer();
        return c ? Json(c->MotosPresas()) : Json();
    });
    driver.addField("seated", []() -> Json {
        const Ref<CarretinhaDoJet> c = trailer();
        return c ? Json(seatedBikes(*c)) : Json();
    });
    // The most the trailer folded against the car towing it and the fastest it moved, over the frames since each
    // was last read, so that a long drive is judged whole.
    struct Peaks {
        // Empty means nothing was measured, which a peak of zero would not tell apart.
        std::optional<float> fold, speed;
    };
    // Shared because the hook and both fields use it after this function has returned.
    const auto peaks = std::make_shared<Peaks>();
    driver.beforeFrame.add([peaks] {
        const Ref<CarretinhaDoJet> c = trailer();
        if (!c) return;
        // Speed counts for a loose trailer too; fold needs a towing car.
        if (c->Corpo()) peaks->speed = std::max(peaks->speed.value_or(0.f), c->Corpo()->velocity().length());
        const Ref<Vekt_CarController> car = c->Reboque() ? c->Reboque()->CarroQuePuxa() : nullptr;
        if (!car) return;
        // The trailer's forward as the car sees it: (0, 0, 1) when in line gives 0 degrees, and a
        // right angle to either side gives 90, as the sign is dropped.
        const Vec3 heading = car->transform()->inverseTransformDirection(c->Raiz()->forward());
        peaks->fold = std::max(peaks->fold.value_or(0.f), math::abs(math::atan2Deg(heading.x, heading.z)));
    });
    driver.addField("fold", [peaks]() -> Json {
        // Taking the value empties it, so the next read covers later frames only and leaves the
        // speed peak alone.
        const std::optional<float> fold = std::exchange(peaks->fold, std::nullopt);
        return fold ? Json(*fold) : Json();
    });
    driver.addField("trailerspeed", [peaks]() -> Json {
        const std::optional<float> speed = std::exchange(peaks->speed, std::nullopt);
        return speed ? Json(*speed) : Json();
    });
}

} // namespace drive
