/*
 * Runs a patrol car that drives with the traffic and becomes a chase car when it catches the
 * player in an infraction. The patrol caps its car's speed every frame and looks for the player
 * four times a second. Time in sight adds up in m_Vendo until Flagrar takes the traffic car off
 * the street, puts a chase car in its place and tells the police radio. The list of patrols and
 * the catch counters are shared statics, which Zerar resets.
 */
#include "game/police/PatrulhaDaPolicia.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/boot/ZavivuvAzuvBoot.h"
#include "game/police/cars/KqoPoliceSpawnManager.h"
#include "game/police/pursuit/Infracoes.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/look/LuzesDoTrafego.h"

namespace ZavivuvAzuv {
namespace {

using KelsaPersonagem::JogadorAtivo;

Static<int> s_Flagrantes;
Static<std::string> s_UltimoFlagrante{"-"};
Static<std::vector<Ref<PatrulhaDaPolicia>>> s_Todas;

constexpr LayerMask k_Mascara = ~Layers::bit(2);

} // namespace

int PatrulhaDaPolicia::Flagrantes() {
    return *s_Flagrantes;
}

std::string_view PatrulhaDaPolicia::UltimoFlagrante() {
    return *s_UltimoFlagrante;
}

const std::vector<Ref<PatrulhaDaPolicia>>& PatrulhaDaPolicia::Todas() {
    return *s_Todas;
}

void PatrulhaDaPolicia::Zerar() {
    *s_Flagrantes = 0;
    *s_UltimoFlagrante = "-";
    s_Todas.clear();
}

void PatrulhaDaPolicia::Preparar(Ref<Qzt_TrafficSpawner> spawner) {
    m_Spawner = spawner;
    // Both this method and onCreate register the patrol, so the search keeps it from being listed
    // twice, whichever runs first.
    if (std::find(s_Todas.begin(), s_Todas.end(), Ref(this)) == s_Todas.end()) s_Todas.push_back(Ref(this));
}

void PatrulhaDaPolicia::onCreate() {
    if (std::find(s_Todas.begin(), s_Todas.end(), Ref(this)) == s_Todas.end()) s_Todas.push_back(Ref(this));
    m_Carro = get<Qzt_CarController>();
    // The police car has its own light bar.
    if (const Ref<KelsaVeiculos::LuzesDoTrafego> luzes = get<KelsaVeiculos::LuzesDoTrafego>()) destroyNow(luzes.get());
}

void PatrulhaDaPolicia::onDestroy() {
    std::erase(*s_Todas, Ref(this));
}

bool PatrulhaDaPolicia::Enxerga(Vec3 olho, Vec3 alvo, const SceneObject* patrulha, const SceneObject* jogador) {
    // The ray starts inside the patrol's own body; only the rule that a ray misses what it starts in keeps the car's
    // own colliders from hiding him, and walls from being seen through.
    const std::optional<RayHit> acerto = Physics::raycastBetween(olho, alvo, k_Mascara, Triggers::Ignore);
    if (!acerto) return true;
    // Whatever is struck within 5 m of the target counts as seeing it: with the player 40 m away,
    // a hit at 36 m passes, while one at 30 m goes on to the hierarchy test.
    if (distance(acerto->point, alvo) <= 5) return true;
    const Transform* atingido = acerto->collider ? acerto->collider->transform().get() : nullptr;
    if (!atingido) return false;
    return (patrulha && atingido->isChildOf(patrulha->transform().get())) ||
           (jogador && atingido->isChildOf(jogador->transform().get()));
}

void PatrulhaDaPolicia::onUpdate() {
    if (m_Carro) {
        // Taking the minimum every frame pulls a higher speed set elsewhere back down and leaves a
        // lower one, such as for braking, alone.
        m_Carro->maximumSpeed = math::min(m_Carro->maximumSpeed, VelocidadeDePatrulha);
        m_Carro->desiredSpeed = math::min(m_Carro->desiredSpeed, VelocidadeDePatrulha);
    }
    const float agora = Time::now();
    if (agora < m_Proxima) return;
    m_Proxima = agora + 0.25f;

    if (!CoordenadorDaPolicia::PodeAgir() || KelsaBlitz::Blitz::JogadorNaAbordagem()) {
        m_Vendo = 0;
        return;
    }
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return;
    const Vec3 aqui = transform()->position();
    const Vec3 ele = jogador->transform()->position();
    const std::string_view infracao = Infracoes::Atual();
    if (distance(aqui, ele) > Alcance || infracao.empty()) {
        m_Vendo = 0;
        return;
    }
    if (!Enxerga(aqui + Vec3::up() * 1.3f, ele + Vec3::up(), object().get(), jogador.get())) {
        m_Vendo = 0;
        return;
    }
    // This step must match the 0.25 s added to m_Proxima, or m_Vendo stops measuring seconds. With
    // a threshold of 1 s, the fourth good check in a row calls Flagrar.
    m_Vendo += 0.25f;
    if (m_Vendo >= SegundosParaFlagrar) Flagrar(infracao, jogador);
}

void PatrulhaDaPolicia::Flagrar(std::string_view motivo, Ref<SceneObject> jogador) {
    m_Vendo = 0;
    // Checked before the traffic car is touched, so a missing model leaves the patrol driving.
    // m_Vendo is already zero, so the warning comes back only after another full count.
    const Ref<SceneObject> modelo = ZavivuvAzuvBoot::ModeloDaViatura();
    if (!modelo) {
        Log::warning("[ZavivuvAzuv] a patrulha {} nao tem o modelo da viatura de perseguicao: segue patrulhando.",
                     object()->name());
        return;
    }
    const Vec3 aqui = transform()->position();
    const Vec3 frente = transform()->forward().flat().normalized();
    const Quat giro = Quat::look(frente, Vec3::up());
    const Ref<RigidBody> corpo = m_Carro ? m_Carro->Rigid() : get<RigidBody>();
    const Vec3 velocidade = corpo ? corpo->velocity() : Vec3::zero();
    const std::string nome(object()->name());

    // The patrol leaves first because the chase car takes the same spot. Its pose, velocity and
    // name are read above, while it is still on the street.
    if (m_Spawner && m_Carro)
        m_Spawner->DeactivateVehicle(m_Carro);
    else
        object()->setActive(false);

    const Ref<SceneObject> viatura = KqoPoliceSpawnManager::NovaViatura(modelo, aqui + Vec3::up() * 0.05f, giro);
    if (viatura) {
        viatura->setName(modelo->name() + " (patrulha)");
        if (const Ref<PoliceChaseForKqoVehicleAI> ia = viatura->get<PoliceChaseForKqoVehicleAI>(); ia && jogador)
            ia->PlayerToChase = jogador;
        // Hands over the patrol's velocity, so the chase does not begin from a standstill.
        if (const Ref<RigidBody> dela = viatura->get<RigidBody>()) dela->setVelocity(velocidade);
    }
    RadioDaPolicia::Relatar(jogador ? jogador->transform()->position() : aqui, nome);
    ++*s_Flagrantes;
    *s_UltimoFlagrante = fmt::format("{} t={}", motivo, math::floorToInt(Time::now()));
}

} // namespace ZavivuvAzuv
