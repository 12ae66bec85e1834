/*
 * Drops the physics contacts between the player's body and the bodies of parked or slow vehicles.
 * Five times a second onUpdate finds the player, turns contact filtering on for his colliders and
 * publishes a sorted list of vehicle bodies; the static handler looks both sides of a contact up
 * in those sets. Horses are handled apart: they are made heavier and told to ignore his colliders.
 * s_Instancia keeps one object in charge, and s_Assinado keeps one handler registered.
 */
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

// Compared with the body's speed: from this value up, a vehicle keeps its contacts with him on
// foot.
constexpr float k_VelocidadeQueBate = 3;
constexpr float k_MassaDoCavalo = 600;

constexpr size_t k_MaisViaturasGuardadas = 16;

Static<Ref<JogadorNaoEmpurra>> s_Instancia;
// Sorted ids: the player's body, and the bodies that he must not shove.
Static<std::vector<EntityId>> s_Jogador;
Static<std::vector<EntityId>> s_Veiculos;
Static<bool> s_Assinado;

bool Contem(const std::vector<EntityId>& ids, EntityId id) {
    // Needs ascending ids. The player's set holds just one, and ListarVeiculos sorts the other.
    return std::ranges::binary_search(ids, id);
}

} // namespace

void JogadorNaoEmpurra::NoBoot() {
    s_Instancia = nullptr;
    s_Jogador.clear();
    s_Veiculos.clear();
    // The handler has to go here: with s_Instancia already null, a later onDestroy of the old
    // object returns before removing it.
    if (std::exchange(*s_Assinado, false)) Physics::contactFilter.remove(AoModificarContatos);
}

void JogadorNaoEmpurra::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Jogador Nao Empurra", CriarSozinho);
}

void JogadorNaoEmpurra::onCreate() {
    // The spare copy's onDestroy sees that another instance is registered and leaves the handler
    // in place.
    if (s_Instancia) return destroy(object());
    s_Instancia = this;
    if (!std::exchange(*s_Assinado, true)) Physics::contactFilter.add(AoModificarContatos);
    Scenes::loaded.add(this, [this](Scene, LoadMode) { m_ProximosPersonagens = 0; });
}

void JogadorNaoEmpurra::onDestroy() {
    if (*s_Instancia != Ref(this)) return;
    s_Instancia = nullptr;
    if (std::exchange(*s_Assinado, false)) Physics::contactFilter.remove(AoModificarContatos);
}

void JogadorNaoEmpurra::AoModificarContatos(PendingContact& contato) {
    if (s_Jogador.empty() || s_Veiculos.empty()) return;
    const EntityId corpo = contato.body.id(), outro = contato.otherBody.id();
    // Either body of the pair can be the player's, so both orders are tested.
    if ((Contem(s_Jogador, corpo) && Contem(s_Veiculos, outro)) ||
        (Contem(s_Jogador, outro) && Contem(s_Veiculos, corpo)))
        contato.dropped = true;
}

void JogadorNaoEmpurra::onUpdate() {
    const float agora = Time::unscaledNow();
    if (agora < m_Proxima) return;
    m_Proxima = agora + k_Intervalo;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return;
    if (jogador != m_JogadorDasPecas || !m_Locomocao || !m_Corpo) {
        m_JogadorDasPecas = jogador;
        m_Locomocao = jogador->get<CharacterMotor>();
        m_Corpo = jogador->get<RigidBody>();
    }
    if (!m_Locomocao || !m_Corpo) return;

    // The repeat every two seconds catches colliders added to him since, such as those of a new
    // model.
    if (jogador != m_JogadorVisto || agora >= m_ProximosColisores) PrepararColisores(jogador);
    if (s_Jogador.size() != 1 || s_Jogador.front() != m_Corpo.id()) *s_Jogador = {m_Corpo.id()};
    // Set before ListarVeiculos, because Oferecer reads it.
    m_Montado = m_Locomocao->isActive<onfoot::DriveAbility>();
    ListarVeiculos();
    // The handler may be reading the published set: it is only ever replaced whole.
    if (m_Lista != *s_Veiculos) *s_Veiculos = m_Lista;

    if (agora < m_ProximoCavalo) return;
    m_ProximoCavalo = agora + k_IntervaloDosCavalos;
    if (agora >= m_ProximosPersonagens) {
        m_ProximosPersonagens = math::kInfinity;
        // Inactive characters are listed too; ProtegerOsCavalos checks on each pass which of them
        // are awake.
        Find::all(m_Personagens, Inactive::Include);
    }
    ProtegerOsCavalos();
}

void JogadorNaoEmpurra::PrepararColisores(Ref<SceneObject> jogador) {
    // The exchange hands back the previous player, so a change of player asks for a new scan of
    // the characters.
    if (std::exchange(m_JogadorVisto, jogador) != jogador) m_ProximosPersonagens = 0;
    m_ProximosColisores = Time::unscaledNow() + k_IntervaloDosColisores;
    for (const Ref<Collider>& colisor : jogador->getAllInChildren<Collider>(Inactive::Include))
        if (!colisor->isTrigger() && !colisor->filtersContacts()) colisor->setFiltersContacts(true);
}

void JogadorNaoEmpurra::ListarVeiculos() {
    using ZavivuvAzuv::MotoDaPolicia;
    m_Lista.clear();
    for (const auto& carro : KelsaVeiculos::Frota::Vekt())
        if (carro) Oferecer(carro->Rigid());
    for (const auto& carro : KelsaVeiculos::Frota::Trafego())
        if (carro) Oferecer(carro->Rigid());
    for (const auto& carretinha : KelsaJet::CarretinhaAvulsa::Todas())
        if (carretinha) Oferecer(carretinha->Corpo());
    // Entries stay after their cars are gone. At 17 the whole map is dropped, and the loop below
    // fills it again with the active ones.
    if (m_CorpoDaViatura.size() > k_MaisViaturasGuardadas) m_CorpoDaViatura.clear();
    for (const auto& viatura : ZavivuvAzuv::PoliceChaseForKqoVehicleAI::Ativas())
        if (viatura) Oferecer(CorpoDaViatura(viatura));
    // Outside patrol mode a police bike keeps its contacts with him.
    for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas())
        if (moto && moto->ModoAtual() == MotoDaPolicia::Modo::Patrulha) Oferecer(moto->Corpo());
    // Sorted for the binary search, and so that the comparison with the published set ignores the
    // order of the sources.
    std::ranges::sort(m_Lista);
}

Ref<RigidBody> JogadorNaoEmpurra::CorpoDaViatura(const Ref<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>& viatura) {
    // The first lookup inserts a null entry, and the reference lets the next line fill it in
    // place.
    Ref<RigidBody>& corpo = m_CorpoDaViatura[viatura];
    if (!corpo) corpo = viatura->get<RigidBody>();
    return corpo;
}

// Lists a body for dropped contacts. On foot a speed of 2 gives 4 < 9 and is listed, while exactly
// 3 gives 9 and is not. Kinematic bodies are left out, as contacts do not push them.
void JogadorNaoEmpurra::Oferecer(const RigidBody* corpo) {
    if (!corpo || corpo->isKinematic()) return;
    // A vehicle that comes at him fast still knocks him over; while he drives, none is pushed.
    if (m_Montado || corpo->velocity().lengthSquared() < math::square(k_VelocidadeQueBate))
        m_Lista.push_back(corpo->id());
}

void JogadorNaoEmpurra::ProtegerOsCavalos() {
    const std::vector<Ref<Collider>>& doJogador = m_Locomocao->colliders();
    if (doJogador.empty()) return;
    for (const Ref<CharacterMotor>& cavalo : m_Personagens) {
        if (!cavalo || !cavalo->isActiveAndEnabled() || cavalo == m_Locomocao ||
            !cavalo->ability<onfoot::RideableAbility>())
            continue;
        // The mass is only ever raised: a heavier horse keeps its own.
        if (const Ref<RigidBody> corpo = cavalo->get<RigidBody>(); corpo && corpo->mass() < k_MassaDoCavalo)
            corpo->setMass(k_MassaDoCavalo);
        // The first collider stands for all of them, since the loop below sets them together.
        if (cavalo->ignores(doJogador.front())) continue;
        for (const Ref<Collider>& colisor : doJogador) cavalo->setIgnored(colisor);
    }
}

} // namespace KelsaPersonagem
