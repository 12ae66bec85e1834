// The pause screen's "RESPAWN". It waits only for frames, since game time stands still.
#include "game/boot/pause/TelaDePause.h"

#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/falls/TomboDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/pause/BuscaDeFaixa.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/phone/Celular.h"
#include "game/police/Captura.h"
#include "game/vehicles/VeiculoNoRespawn.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/PilotoDoJet.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace KelsaUI {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaPersonagem::PrimeiraPessoa;
using KelsaVeiculos::VeiculoNoRespawn;
using onfoot::CharacterMotor;

// Metres.
constexpr float k_AoLadoDaMoto = 1.2f;
constexpr float k_AcimaDoChao = 0.1f;
constexpr float k_RaioDaMotoCaida = 50;
constexpr float k_RaioDoMaisPerto = 0;

constexpr float k_UsoRecente = 20; ///< Seconds.

Static<int> s_Comecados;

/// Whether it was active.
template <class Habilidade> bool Parar(const CharacterMotor& motor) {
    const Ref<Habilidade> habilidade = motor.ability<Habilidade>();
    if (!habilidade || !habilidade->isActive()) return false;
    habilidade->forceStop();
    return true;
}

Routine Desmontar(Ref<CharacterMotor> motor) {
    Parar<onfoot::MoveTowardsAbility>(*motor);
    if (!Parar<onfoot::DriveAbility>(*motor)) co_return;
    co_await nextFrame();
    co_await nextFrame();
}

void ColocarNaMoto(const VeiculoNoRespawn& veiculo, Ref<CharacterMotor> motor, const PontoDaFaixa& ponto) {
    const Vec3 aoLado = ponto.Chao - ponto.Rotacao().right() * k_AoLadoDaMoto + Vec3::up() * k_AcimaDoChao;
    if (motor) motor->place(aoLado, ponto.Rotacao());
    for (const auto& tombo : veiculo.Raiz->getAllInChildren<KelsaBikeIntegration::TomboDaMoto>(Inactive::Include))
        tombo->Cancelar();
    if (!veiculo.Moto->RecolocarEmPe(ponto.Chao, ponto.Yaw))
        Log::warning("[Pause] a moto nao foi recolocada (estado {}).",
                     LqmBikeDriveSource::NomeDoEstado(veiculo.Moto->State()));
}

/// Sets the car down with the wheels that a crash tore off or flattened back on, as a fallen bike is stood up: a
/// car that cannot roll would leave him nothing but to give up the job it does.
void ColocarOCarro(const VeiculoNoRespawn& veiculo, Ref<SceneObject> jogador, Ref<CharacterMotor> motor,
                   const PontoDaFaixa& ponto) {
    veiculo.MoverCarro(jogador, motor, ponto.Chao, ponto.Rotacao());
    const Ref<Vekt_CarController> carro = veiculo.Carro ? veiculo.Carro->Carro() : nullptr;
    const Ref<Vekt_Damage> dano = carro ? carro->Damage() : nullptr;
    if (dano && dano->RefitWheels()) Log::info("[Pause] as rodas do {} voltaram ao lugar.", veiculo.Raiz->name());
}

void ColocarAPe(const SceneObject& jogador, Ref<CharacterMotor> motor, const PontoDaFaixa& ponto) {
    const Vec3 lugar = ponto.Chao + Vec3::up() * k_AcimaDoChao;
    if (motor)
        motor->place(lugar, ponto.Rotacao());
    else
        jogador.transform()->setPose(lugar, ponto.Rotacao());
}

void Colocar(Ref<SceneObject> jogador, Ref<CharacterMotor> motor, const std::optional<VeiculoNoRespawn>& veiculo,
             const PontoDaFaixa& ponto) {
    if (!veiculo)
        ColocarAPe(*jogador, motor, ponto);
    else if (veiculo->Moto)
        ColocarNaMoto(*veiculo, motor, ponto);
    else
        ColocarOCarro(*veiculo, jogador, motor, ponto);
    Physics::sync();
}

} // namespace

int TelaDePause::RespawnsComecados() {
    return s_Comecados;
}

Routine TelaDePause::RespawnRotina() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!jogador) co_return Log::warning("[Pause] sem jogador para renascer.");
    if (!Find::first<Qzt_Waypoint>())
        co_return Log::warning("[Pause] nao ha faixas de transito na cena para o respawn.");

    // A flight pins the pilot where he stood: it ends first, giving back the view, screens and body, and a frame
    // later he is free to be moved.
    if (const Ref<KelsaDrone::ControleDoDrone> voo = KelsaDrone::ControleDoDrone::Atual()) {
        voo->Encerrar(voo->FaseAtual() == KelsaDrone::ControleDoDrone::Fase::Caido);
        co_await nextFrame();
    }

    // So does a jet ride, which holds him on its seat wherever he is put. The jet goes back onto its trailer, as the
    // bike he rode comes with him: left afloat out at sea, he could never reach it again.
    if (const Ref<KelsaJet::PilotoDoJet> jet = KelsaJet::PilotoDoJet::Atual()) {
        jet->Encerrar();
        if (const Ref<KelsaJet::JetSki> moto = KelsaJet::JetSki::Atual()) moto->VoltarParaAVaga();
        co_await nextFrame();
    }

    // So does the lock-pick, whose T holds him at the ignition: he gives it up, as Escape does.
    if (const Ref<KelsaXJ6::MissaoDaXJ6> roubo = KelsaXJ6::MissaoDaXJ6::Instancia();
        roubo && roubo->Estado == KelsaXJ6::MissaoDaXJ6::Fase::Micha) {
        roubo->DesistirDoT();
        co_await nextFrame();
    }
    // A walk that the crime work leads him on would end at the respawn as if blocked, and say so.
    if (const Ref<KelsaXJ6::MissaoDaXJ6> roubo = KelsaXJ6::MissaoDaXJ6::Instancia()) roubo->Largar();

    ++*s_Comecados;
    const bool emPrimeiraPessoa = PrimeiraPessoa::Ligada();
    std::optional<VeiculoNoRespawn> veiculo = VeiculoNoRespawn::DoJogador(jogador);
    std::string motivo = "pilotado";

    const Ref<CharacterMotor> motor = jogador->getInParent<CharacterMotor>();
    const bool dirigindoUmCarro = veiculo && veiculo->Carro && veiculo->Carro->Dirigindo();
    if (motor && !dirigindoUmCarro) {
        auto desmontar = Desmontar(motor);
        co_await desmontar;
    }

    const Vec3 onde = jogador->transform()->position();
    if (!veiculo)
        veiculo = VeiculoNoRespawn::DaGaragem(
            ZavivuvAzuv::Captura::VeiculoParaResgate(onde, k_UsoRecente, k_RaioDaMotoCaida, k_RaioDoMaisPerto, motivo));

    const std::optional<PontoDaFaixa> ponto = AchouRua(onde, veiculo ? veiculo->Corpo : nullptr, *jogador->transform());
    if (!ponto) {
        Log::warning("[Pause] nao achei rua perto para o respawn.");
        co_return Fechar();
    }
    Colocar(jogador, motor, veiculo, *ponto);
    // He starts afresh where he stands: a phone left open over the pause would cover the game he comes back to.
    if (const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia(); celular && celular->Ligado())
        celular->Fechar();
    Log::info("[Pause] respawn em ({:.0f}, {:.0f}, {:.0f}){}.", ponto->Chao.x, ponto->Chao.y, ponto->Chao.z,
              veiculo ? fmt::format(" com o {} ({})", veiculo->Raiz->name(), motivo) : " a pe");

    co_await nextFrame();
    PrimeiraPessoa::AposTeleporte(emPrimeiraPessoa);
    Fechar();
}

} // namespace KelsaUI
