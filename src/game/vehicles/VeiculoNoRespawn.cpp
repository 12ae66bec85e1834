/*
 * Finds the vehicle the player is using and moves a car, its trailers and the player together to a
 * new place. DoJogador picks the vehicle and the De and DaGaragem builders gather its root, drive
 * source and body; MoverCarro then does the move for cars. Whatever must keep its place relative
 * to the car is measured before the root moves and rebuilt from the new pose afterwards. Reversing
 * that order would measure against the new place and lose the hitches and the seat.
 */
#include "game/vehicles/VeiculoNoRespawn.h"

#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/services/DesvirarVeiculo.h"

namespace KelsaVeiculos {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaCarIntegration::VektDriveSource;
using KelsaJet::CarretinhaAvulsa;

constexpr float k_AlturaDaQueda = 0.6f;
// Where a player who is not seated lands: beside the car's left, a little above the ground.
constexpr float k_AoLadoDoCarro = 2;
constexpr float k_AcimaDoChao = 0.1f;

/// A hitched trailer, and where the hitch is on the car and on it.
struct Reboque {
    // ReboquesDe keeps only trailers with both a root and a body, so later steps use them
    // unchecked.
    Ref<CarretinhaAvulsa> Carretinha;
    Vec3 NoCarro;
    Vec3 NaCarretinha;
};

// Must run before the root moves, as it turns the current hitch point into local coordinates of
// the car and of the trailer. A null car gives an empty list.
std::vector<Reboque> ReboquesDe(Ref<Vekt_CarController> carro, const Transform& raiz) {
    std::vector<Reboque> reboques;
    for (const Ref<CarretinhaAvulsa>& carretinha : CarretinhaAvulsa::Todas()) {
        if (!carro || !carretinha || !carretinha->Raiz() || !carretinha->Corpo() || carretinha->CarroQuePuxa() != carro)
            continue;
        const Vec3 engate = carretinha->PontoDoEngate();
        reboques.push_back(
            {carretinha, raiz.inverseTransformPoint(engate), carretinha->Raiz()->pose().inverseTransformPoint(engate)});
    }
    return reboques;
}

void Parar(RigidBody& corpo) {
    corpo.setVelocity({});
    corpo.setAngularVelocity({});
}

void PorOsReboques(const std::vector<Reboque>& reboques, Transform& raiz, Vec3 onde, Quat rotacao) {
    // The root goes first because transformPoint below has to use its new pose.
    raiz.setPose(onde, rotacao);
    for (const auto& [carretinha, noCarro, naCarretinha] : reboques) {
        // Places the trailer so that its own hitch point lands on the car's. With no rotation, the
        // car at the origin, the hitch at (0, 0.5, -2) on the car and (0, 0.5, 3) on the trailer,
        // the trailer's root goes to (0, 0, -5). It takes the car's rotation, so a trailer that
        // stood at an angle ends up straight.
        carretinha->Raiz()->setPose(raiz.transformPoint(noCarro) - rotacao * naCarretinha, rotacao);
        Parar(*carretinha->Corpo());
    }
}

} // namespace

// Goes from the surest sign to the weakest: a vehicle above the player in the hierarchy, then a
// bike that names him as its rider, then a garage vehicle being ridden.
std::optional<VeiculoNoRespawn> VeiculoNoRespawn::DoJogador(Ref<SceneObject> jogador) {
    if (!jogador) return std::nullopt;
    if (const auto carro = jogador->getInParent<VektDriveSource>()) return De(carro);
    if (const auto moto = jogador->getInParent<LqmBikeDriveSource>()) return De(moto);
    // Catches a bike he is not parented to. Any state but OnFoot counts, so this is wider than
    // Montado or Pilotado.
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas())
        if (moto->Piloto() == jogador && moto->State() != LqmBikeDriveSource::RideState::OnFoot) return De(moto);
    for (const Ref<VeiculoDaGaragem>& veiculo : VeiculoDaGaragem::Todos())
        if (veiculo->Pilotado()) return DaGaragem(veiculo);
    return std::nullopt;
}

// The controller's transform is the root when there is one, since it may differ from the drive
// source's own; the source also supplies the body if the controller has none.
VeiculoNoRespawn VeiculoNoRespawn::De(Ref<VektDriveSource> carro) {
    if (const Ref<Vekt_CarController> controlador = carro->Carro()) {
        const Ref<RigidBody> corpo = controlador->Rigid();
        return {controlador->transform(), nullptr, carro, corpo ? corpo : carro->get<RigidBody>()};
    }
    return {carro->transform(), nullptr, carro, carro->get<RigidBody>()};
}

VeiculoNoRespawn VeiculoNoRespawn::De(Ref<LqmBikeDriveSource> moto) {
    return {moto->transform(), moto, nullptr, moto->get<RigidBody>()};
}

std::optional<VeiculoNoRespawn> VeiculoNoRespawn::DaGaragem(Ref<VeiculoDaGaragem> veiculo) {
    if (!veiculo) return std::nullopt;
    return VeiculoNoRespawn{veiculo->transform(), veiculo->Moto(), veiculo->Carro(), veiculo->Corpo()};
}

void VeiculoNoRespawn::PorComReboques(Ref<Vekt_CarController> carro, Transform& raiz, Vec3 onde, Quat rotacao) {
    PorOsReboques(ReboquesDe(carro, raiz), raiz, onde, rotacao);
}

void VeiculoNoRespawn::MoverCarro(Ref<SceneObject> jogador, Ref<onfoot::CharacterMotor> motor, Vec3 chao,
                                  Quat rotacao) const {
    // Seated needs all three: a car, someone driving it and the player below its root. The later
    // uses of Carro rely on this.
    const bool sentado = Carro && Carro->Dirigindo() && jogador->transform()->isChildOf(Raiz);
    // His pose relative to the car, taken now so that multiplying it by the new root pose puts him
    // back in the same seat.
    const Pose noBanco = Raiz->pose().inverse() * jogador->transform()->pose();
    const std::vector<Reboque> reboques = ReboquesDe(Carro ? Carro->Carro() : nullptr, *Raiz);

    if (Corpo) {
        DesvirarVeiculo::Esquecer(Corpo);
        // A kinematic body does not fall, so it would hang at the drop height.
        Corpo->setKinematic(false);
        Parar(*Corpo);
    }
    PorOsReboques(reboques, *Raiz, chao + Vec3::up() * k_AlturaDaQueda, rotacao);

    // For someone not seated, ground at (10, 0, 5) with no rotation gives (8, 0.1, 5).
    const Pose lugar =
        sentado ? Raiz->pose() * noBanco
                : Pose{chao + rotacao * Vec3::left() * k_AoLadoDoCarro + Vec3::up() * k_AcimaDoChao, rotacao};
    if (!motor) return jogador->transform()->setPose(lugar.position, lugar.rotation);
    // Someone seated is neither snapped nor has his abilities stopped, so that he goes on driving
    // through the move.
    motor->place(lugar.position, lugar.rotation, {.snap = !sentado, .stopAbilities = !sentado});
    if (!sentado) return;
    motor->setPlatform(Carro->vehicle());
    Carro->CimaDoMundoNoPiloto();
}

} // namespace KelsaVeiculos
