/*
 * Runs the single button for mounting and dismounting. Each frame onUpdate() works out what the
 * player is on, then, only if he is on foot, what is in reach, and shows the button accordingly. A
 * press goes through Apertar() to Tocar() or Descer(), which act on those stored answers. Achar()
 * caches the player's motor and abilities for both questions, and the static getters report the
 * instance's state, or a default before it exists.
 */
#include "game/controls/BotoesDeMontar.h"

#include "engine/ui/Pointers.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/CarroDoJogador.h"
#include "game/phone/Celular.h"
#include "game/police/Captura.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/workshop/Vadarez.h"

namespace KelsaControles {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaCarIntegration::VektDriveSource;

constexpr float k_EntreProcuras = 1;

Static<Ref<BotoesDeMontar>> s_Instancia;

bool Ocupada(Ref<onfoot::ReachAbility> ability) {
    return ability && ability->isActive();
}

bool TemAlgoAoAlcance(Ref<onfoot::ReachAbility> ability) {
    return ability && ability->enabled() && ability->isAvailable() && ability->detectedObject();
}

bool TelaAberta() {
    const auto celular = KelsaCelular::Celular::Instancia();
    // A stopped clock counts as an open screen, so nothing is offered during it.
    return Time::scale() <= 0 || KelsaVadarez::Vadarez::Aberta() || (celular && celular->Ligado());
}

} // namespace

void BotoesDeMontar::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Botoes de Montar", CriarSozinho);
}

bool BotoesDeMontar::EmMotoOuCarro() {
    return s_Instancia && (s_Instancia->m_Onde == Qual::Moto || s_Instancia->m_Onde == Qual::Carro);
}

bool BotoesDeMontar::EmCarro() {
    return s_Instancia && s_Instancia->m_Onde == Qual::Carro;
}

std::string_view BotoesDeMontar::Arte() {
    const Qual qual = s_Instancia ? s_Instancia->m_Icone : Qual::Moto;
    return qual == Qual::Carro ? "montar_carro" : qual == Qual::Cavalo ? "montar_cavalo" : "montar_moto";
}

std::string_view BotoesDeMontar::Icone() {
    return Arte().substr(Arte().find('_') + 1);
}

void BotoesDeMontar::onUpdate() {
    m_Onde = EmCima();
    const bool aPe = m_Onde == Qual::Nada;
    m_Qual = aPe ? Disponivel() : Qual::Nada;
    // Left as it was when neither applies, so the icon does not change as he walks away.
    if (const Qual atual = aPe ? m_Qual : m_Onde; atual != Qual::Nada) m_Icone = atual;

    if (!m_Botao) {
        m_Botao = std::make_unique<KelsaVeiculos::BotaoDeIgnicao>(
            "Botao Montar", "", Callback<>(this, &BotoesDeMontar::Apertar), Vec2(1, 0.5f), Vec2(-80, 160), 100,
            Color(1, 1, 1, 0.35f));
        m_Botao->SemCursor = true;
        // The pad's north button gets on and off.
        m_Botao->BotaoDoPad = "Y";
    }
    // On foot the button needs something in reach; mounted, it stays up unless time is stopped.
    m_Botao->Atualizar(aPe ? m_Qual != Qual::Nada : Time::scale() > 0);
}

void BotoesDeMontar::onDestroy() {
    if (m_Botao) m_Botao->Destruir();
}

BotoesDeMontar::Qual BotoesDeMontar::EmCima() {
    if (LqmBikeDriveSource::Montada()) return Qual::Moto;
    if (CarroDirigido(CarroDoJogador())) return Qual::Carro;
    return Achar() && Ocupada(m_Ride) ? Qual::Cavalo : Qual::Nada;
}

bool BotoesDeMontar::CarroDirigido(Ref<Vekt_CarController> carro) {
    if (!carro) return false;
    // The child search is made when the car changes, not each frame. A car with no drive source
    // counts as driven merely by being the player's.
    if (carro != m_CarroVisto) {
        m_CarroVisto = carro;
        m_FonteDoCarro = carro->getInChildren<VektDriveSource>(Inactive::Include);
    }
    return !m_FonteDoCarro || m_FonteDoCarro->Dirigindo();
}

BotoesDeMontar::Qual BotoesDeMontar::Disponivel() {
    if (TelaAberta() || !Achar() || !m_Locomocao->isActiveAndEnabled()) return Qual::Nada;
    // Nothing is offered while one of these abilities is at work, which covers the time before he
    // counts as mounted.
    if (m_Locomocao->isActive<onfoot::MoveTowardsAbility>() || Ocupada(m_Drive) || Ocupada(m_Ride)) return Qual::Nada;
    // With both in reach, the horse wins over a bike or a car.
    if (TemAlgoAoAlcance(m_Ride)) return Qual::Cavalo;
    if (!TemAlgoAoAlcance(m_Drive)) return Qual::Nada;

    const Ref<SceneObject> alvo = m_Drive->detectedObject();
    // One ability serves bikes and cars, so the detected object and its parents tell which it is;
    // an object with neither source is not offered.
    if (alvo->getInParent<LqmBikeDriveSource>()) return Qual::Moto;
    return alvo->getInParent<VektDriveSource>() ? Qual::Carro : Qual::Nada;
}

bool BotoesDeMontar::Achar() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (m_Locomocao && m_Locomocao->object() == jogador) return true;
    // A changed or missing player is looked up at most once a second. Until then the false result
    // keeps EmCima() and Disponivel() off the old references.
    if (Time::unscaledNow() < m_ProximaProcura) return false;
    m_ProximaProcura = Time::unscaledNow() + k_EntreProcuras;
    m_Locomocao = jogador ? jogador->get<onfoot::CharacterMotor>() : nullptr;
    m_Drive = jogador ? jogador->get<onfoot::DriveAbility>() : nullptr;
    m_Ride = jogador ? jogador->get<onfoot::RideAbility>() : nullptr;
    return bool(m_Locomocao);
}

void BotoesDeMontar::Apertar() {
    if (ZavivuvAzuv::Captura::Prendendo()) return;
    m_Onde == Qual::Nada ? Tocar(m_Qual) : Descer();
}

void BotoesDeMontar::Tocar(Qual qual) {
    Pointers::select(nullptr);
    const Ref<onfoot::ReachAbility> ability = qual == Qual::Cavalo ? m_Ride : m_Drive;
    if (qual != Qual::Nada && ability) ability->tryStart();
}

void BotoesDeMontar::Descer() {
    if (m_Onde == Qual::Cavalo && m_Ride) m_Ride->tryStop();
    if (m_Onde == Qual::Carro && m_FonteDoCarro) m_FonteDoCarro->PedirSair();
    // m_Onde dates from the last update, so the mounted bike is asked for again here.
    if (const auto moto = LqmBikeDriveSource::Montada(); m_Onde == Qual::Moto && moto) moto->PedirDescer();
}

} // namespace KelsaControles
