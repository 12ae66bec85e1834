#include "game/character/JogadorNaoEmpurra.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/RideableAbility.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/traffic/Qzt_CarController.h"

namespace KelsaPersonagem {
namespace {

using onfoot::CharacterMotor;

// In seconds.
constexpr float k_Intervalo = 0.2f;
constexpr float k_IntervaloDosColisores = 2;
constexpr float k_IntervaloDosCavalos = 1;

constexpr float k_VelocidadeQueBate = 3;
constexpr float k_MassaDoCavalo = 600;

Static<Ref<JogadorNaoEmpurra>> s_Instancia;

} // namespace

void JogadorNaoEmpurra::NoBoot() {
    s_Instancia = nullptr;
}

void JogadorNaoEmpurra::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Jogador Nao Empurra", CriarSozinho);
}

void JogadorNaoEmpurra::onCreate() {
    if (s_Instancia) return destroy(object());
    s_Instancia = this;
    Physics::contactFilter.add(this, &JogadorNaoEmpurra::AoModificarContatos);
    Scenes::loaded.add(this, [this](Scene, LoadMode) { m_ProcurarPersonagens = true; });
}

void JogadorNaoEmpurra::AoModificarContatos(PendingContact& contato) const {
    const auto protegido = [&](const Ref<RigidBody>& jogador, const Ref<RigidBody>& veiculo) {
        return jogador && jogador == m_Corpo && std::ranges::binary_search(m_Veiculos, veiculo.id());
    };
    if (protegido(contato.body, contato.otherBody) || protegido(contato.otherBody, contato.body))
        contato.dropped = true;
}

void JogadorNaoEmpurra::onUpdate() {
    const float agora = Time::unscaledNow();
    if (agora < m_Proxima) return;
    m_Proxima = agora + k_Intervalo;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return;
    m_Locomocao = jogador->get<CharacterMotor>();
    m_Corpo = jogador->get<RigidBody>();
    if (!m_Locomocao || !m_Corpo) return;

    if (jogador != m_JogadorVisto || agora >= m_ProximosColisores) PrepararColisores(jogador);
    m_Montado = m_Locomocao->isActive<onfoot::DriveAbility>();
    ListarVeiculos();

    if (agora < m_ProximoCavalo) return;
    m_ProximoCavalo = agora + k_IntervaloDosCavalos;
    if (std::exchange(m_ProcurarPersonagens, false)) Find::all(m_Personagens, Inactive::Include);
    ProtegerOsCavalos();
}

void JogadorNaoEmpurra::PrepararColisores(Ref<SceneObject> jogador) {
    if (std::exchange(m_JogadorVisto, jogador) != jogador) m_ProcurarPersonagens = true;
    m_ProximosColisores = Time::unscaledNow() + k_IntervaloDosColisores;
    for (const Ref<Collider>& colisor : jogador->getAllInChildren<Collider>(Inactive::Include))
        if (!colisor->isTrigger() && !colisor->filtersContacts()) colisor->setFiltersContacts(true);
}

void JogadorNaoEmpurra::ListarVeiculos() {
    using ZavivuvAzuv::MotoDaPolicia;
    const auto oferecerTodos = [this](const auto& veiculos) {
        for (const auto& veiculo : veiculos)
            if (veiculo) Oferecer(veiculo->template get<RigidBody>());
    };
    m_Veiculos.clear();
    oferecerTodos(KelsaVeiculos::Frota::Vekt());
    oferecerTodos(KelsaVeiculos::Frota::Trafego());
    oferecerTodos(KelsaJet::CarretinhaAvulsa::Todas());
    oferecerTodos(ZavivuvAzuv::PoliceChaseForKqoVehicleAI::Ativas());
    for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas())
        if (moto && moto->ModoAtual() == MotoDaPolicia::Modo::Patrulha) Oferecer(moto->Corpo());
    std::ranges::sort(m_Veiculos);
}

void JogadorNaoEmpurra::Oferecer(const RigidBody* corpo) {
    if (!corpo || corpo->isKinematic()) return;
    if (m_Montado || corpo->velocity().lengthSquared() < math::square(k_VelocidadeQueBate))
        m_Veiculos.push_back(corpo->id());
}

void JogadorNaoEmpurra::ProtegerOsCavalos() {
    const std::vector<Ref<Collider>>& doJogador = m_Locomocao->colliders();
    if (doJogador.empty()) return;
    for (const Ref<CharacterMotor>& cavalo : m_Personagens) {
        if (!cavalo || !cavalo->isActiveAndEnabled() || cavalo == m_Locomocao ||
            !cavalo->ability<onfoot::RideableAbility>())
            continue;
        if (const Ref<RigidBody> corpo = cavalo->get<RigidBody>(); corpo && corpo->mass() < k_MassaDoCavalo)
            corpo->setMass(k_MassaDoCavalo);
        if (cavalo->ignores(doJogador.front())) continue;
        for (const Ref<Collider>& colisor : doJogador) cavalo->setIgnored(colisor);
    }
}

} // namespace KelsaPersonagem
