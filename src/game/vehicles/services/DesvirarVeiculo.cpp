/*
 * Finds capsized bodies that lie still and swings them upright along a low arc. While `m_Animando`
 * is set, each physics step goes to `Animar` and no other body is examined. Otherwise
 * `RefazerALista` renews the watch list every two seconds, and `m_ViradoDesde` holds the moment
 * from which each body has lain still. After 2.5 s `Comecar` fixes the start and end poses and
 * makes the body kinematic, and `Soltar` returns it to physics at rest. `Esquecer` may break in
 * from outside at any stage.
 */
#include "game/vehicles/services/DesvirarVeiculo.h"

#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"

namespace KelsaVeiculos {
namespace {

// Degrees between the body's up and the world's: 90 is on its side, 180 on its roof.
constexpr float k_AnguloVirado = 70;
constexpr float k_VelocidadeParado = 1.5f; ///< m/s
constexpr float k_GiroParado = 1.2f;       ///< rad/s
// Seconds.
constexpr float k_TempoParado = 2.5f;
constexpr float k_Duracao = 0.7f;
constexpr float k_RefazerACada = 2;
// Metres.
constexpr float k_FolgaDoChao = 0.25f; ///< Also each step of the lift out of an obstacle.
constexpr float k_Arco = 0.8f;
constexpr float k_MovidoPorFora = 2;
constexpr float k_AlturaDoRaio = 3;
constexpr float k_ComprimentoDoRaio = 25;
// Taken as the ground's distance below the centre of mass when the ray finds none.
constexpr float k_ChaoPresumido = 1;

constexpr int k_MaximoDeSubidas = 12;
// The probe is smaller than the body, so that a mere touch at the edges does not count as an
// obstacle. A length of 4 m is tested as 3.2 m.
constexpr float k_ParteDaCaixa = 0.8f;
constexpr size_t k_MaximoDeColisores = 32;
/// People are neither ground nor obstacle.
constexpr LayerMask k_Gente = Layers::bit(30) | Layers::bit(31);

Static<Ref<DesvirarVeiculo>> s_Instancia;

float Inclinacao(const RigidBody& corpo) {
    return angle(corpo.transform()->up(), Vec3::up());
}

bool ViradoEParado(const RigidBody& corpo) {
    // A kinematic body is being moved by other code and is left to it.
    return !corpo.isKinematic() && corpo.object()->activeInHierarchy() && Inclinacao(corpo) > k_AnguloVirado &&
           corpo.velocity().length() < k_VelocidadeParado && corpo.angularVelocity().length() < k_GiroParado;
}

bool Ignorar(const Ref<Collider>& colisor, const RigidBody& corpo) {
    return !colisor || colisor->body().get() == &corpo || colisor->transform()->isChildOf(corpo.transform()) ||
           (Layers::bit(colisor->object()->layer()) & k_Gente) != 0;
}

/// The way its nose points or, when it stands on an end, its roof.
Quat EmPe(const Transform& t) {
    Vec3 rumo = t.forward().flat();
    // Below 0.2 the nose is within about 12 degrees of the vertical, and what is left of it on the
    // flat is too short for a steady heading.
    if (rumo.length() < 0.2f) rumo = t.up().flat();
    if (rumo.length() < 0.01f) rumo = Vec3::forward();
    return Quat::look(rumo.normalized());
}

std::optional<Bounds> CaixaLocal(const RigidBody& corpo) {
    const Mat4 paraOCorpo = corpo.transform()->worldToLocal();
    std::optional<Bounds> caixa;
    for (const Ref<Collider>& colisor : corpo.getAllInChildren<Collider>()) {
        if (!colisor->enabled() || colisor->isTrigger() || colisor->body().get() != &corpo) continue;
        // The world box is turned into the body's space, and so comes out larger than the collider
        // when the body lies at an angle.
        const Bounds local = colisor->bounds().transformed(paraOCorpo);
        // Starts from the first collider, so that the body's origin is not drawn into the box.
        if (!caixa) caixa = local;
        caixa->encapsulate(local);
    }
    return caixa;
}

/// In its own space, with the wheels hanging.
float Fundo(const RigidBody& corpo, const std::optional<Bounds>& caixa) {
    float fundo = caixa ? caixa->min().y : 0;
    for (const Ref<WheelCollider>& roda : corpo.getAllInChildren<WheelCollider>()) {
        if (!roda->enabled()) continue;
        const float altura = corpo.transform()->inverseTransformPoint(roda->transform()->position()).y;
        // A wheel at -0.1 with radius 0.35 and travel 0.2 reaches down to -0.65.
        fundo = math::min(fundo, altura - roda->radius() - roda->travel());
    }
    return fundo;
}

float ChaoDebaixo(const RigidBody& corpo) {
    const Vec3 centro = corpo.worldCenterOfMass();
    std::array<RayHit, k_MaximoDeColisores> acertos;
    // Starts 3 m above the centre of mass, so ground that is higher than the capsized body is
    // still met from above.
    const int quantos = Physics::raycastAll(centro + Vec3::up() * k_AlturaDoRaio, Vec3::down(), acertos,
                                            k_ComprimentoDoRaio, Physics::kDefaultMask, Triggers::Ignore);
    for (const RayHit& acerto : std::span(acertos).first(quantos))
        if (!Ignorar(acerto.collider, corpo)) return acerto.point.y;
    return centro.y - k_ChaoPresumido;
}

bool Ocupado(const RigidBody& corpo, const Pose& lugar, const Bounds& caixa) {
    std::array<Ref<Collider>, k_MaximoDeColisores> sobrepostos;
    const Probe sonda = Probe::box(lugar.transformPoint(caixa.center), caixa.extents * k_ParteDaCaixa, lugar.rotation);
    const int quantos = Physics::overlap(sonda, sobrepostos, Physics::kDefaultMask, Triggers::Ignore);
    return std::ranges::any_of(std::span(sobrepostos).first(quantos),
                               [&corpo](const Ref<Collider>& colisor) { return !Ignorar(colisor, corpo); });
}

Pose LugarEmPe(const RigidBody& corpo) {
    const std::optional<Bounds> caixa = CaixaLocal(corpo);
    // Ground at 10 and a bottom at -0.65 put the origin at 10 + 0.65 + 0.25 = 10.9.
    const float altura = ChaoDebaixo(corpo) - Fundo(corpo, caixa) + k_FolgaDoChao;
    Pose lugar{corpo.position().withY(altura), EmPe(*corpo.transform())};
    // Climbs in steps of 0.25 m, at most twelve of them or 3 m, and then takes the height it has
    // reached. Without a box there is nothing to test.
    for (int i = 0; caixa && i < k_MaximoDeSubidas && Ocupado(corpo, lugar, *caixa); ++i)
        lugar.position.y += k_FolgaDoChao;
    return lugar;
}

} // namespace

void DesvirarVeiculo::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Desvirar Veiculo", CriarSozinho);
}

void DesvirarVeiculo::Esquecer(Ref<RigidBody> corpo) {
    if (!*s_Instancia || !corpo) return;
    s_Instancia->m_ViradoDesde.erase(corpo);
    // Unlike `Soltar`, this leaves the velocities to the caller.
    if (s_Instancia->m_Animando == corpo) std::exchange(s_Instancia->m_Animando, nullptr)->setKinematic(false);
}

void DesvirarVeiculo::onPhysicsStep() {
    if (m_Animando) return Animar();
    if (Time::unscaledNow() >= m_ProximaLista) RefazerALista();
    for (const Ref<RigidBody>& corpo : m_Corpos) {
        if (!corpo || !ViradoEParado(*corpo)) {
            // Moving or tipping back even once restarts the wait from zero.
            m_ViradoDesde.erase(corpo);
            continue;
        }
        // `try_emplace` keeps the first time stored, so later steps measure from when the body
        // came to rest.
        const float desde = m_ViradoDesde.try_emplace(corpo, Time::physicsNow()).first->second;
        // The others keep their start times, so one that has waited long enough can follow as soon
        // as this one is done.
        if (Time::physicsNow() - desde >= k_TempoParado) return Comecar(corpo);
    }
}

void DesvirarVeiculo::RefazerALista() {
    m_ProximaLista = Time::unscaledNow() + k_RefazerACada;
    m_Corpos.clear();
    const auto vigiar = [this](const Ref<RigidBody>& corpo) {
        if (corpo && std::ranges::count(m_Corpos, corpo) == 0) m_Corpos.push_back(corpo);
    };
    for (const Ref<Vekt_CarController>& carro : Frota::Vekt())
        if (carro) vigiar(carro->Rigid());
    for (const auto& carretinha : KelsaJet::CarretinhaAvulsa::Todas())
        if (carretinha && !carretinha->Engatada()) vigiar(carretinha->Corpo());
    // Drops the times of bodies no longer watched, such as a trailer hitched up again. Otherwise
    // an old time would count if it came back.
    std::erase_if(m_ViradoDesde, [this](const auto& par) { return std::ranges::count(m_Corpos, par.first) == 0; });
}

void DesvirarVeiculo::Comecar(Ref<RigidBody> corpo) {
    m_ViradoDesde.erase(corpo);
    m_Inicial = {corpo->position(), corpo->rotation()};
    m_Final = LugarEmPe(*corpo);
    m_Progresso = 0;
    // The first step of `Animar` must not compare with the last place of an earlier body.
    m_UltimaMandada.reset();
    m_Animando = corpo;
    // Keeps gravity and contacts from pulling against the animation.
    corpo->setKinematic(true);
    Log::info("[KelsaCar] {} estava capotado e parado ha {:.1f} s: desvirando ({:.0f} graus).", corpo->name(),
              k_TempoParado, Inclinacao(*corpo));
}

void DesvirarVeiculo::Animar() {
    // More than 2 m from the place last ordered means that other code has moved the body. It is
    // released where it is, not dragged back.
    if (m_UltimaMandada && distance(m_Animando->position(), *m_UltimaMandada) > k_MovidoPorFora) {
        Log::info("[KelsaCar] {} foi movido por fora durante o desvirar: animacao abandonada.", m_Animando->name());
        return Soltar();
    }
    // With a physics step of 0.02 s this takes 35 steps.
    m_Progresso += Time::physicsStep() / k_Duracao;
    const float p = math::clamp01(m_Progresso);
    const float suave = math::smooth01(p);
    // Zero at both ends and 0.8 m halfway, so the arc clears the ground in between without
    // shifting the final place.
    const float arco = k_Arco * std::sin(p * math::kPi);
    m_UltimaMandada = lerp(m_Inicial.position, m_Final.position, suave) + Vec3::up() * arco;
    m_Animando->moveTo(*m_UltimaMandada);
    m_Animando->turnTo(slerp(m_Inicial.rotation, m_Final.rotation, suave));
    if (m_Progresso < 1) return;
    // Sets the end pose outright, so that the release does not depend on the last `moveTo` having
    // been carried out.
    m_Animando->transform()->setPose(m_Final.position, m_Final.rotation);
    Soltar();
}

void DesvirarVeiculo::Soltar() {
    const Ref<RigidBody> corpo = std::exchange(m_Animando, nullptr);
    corpo->setKinematic(false);
    // Starts from rest, so that no speed from the animation is carried into the drop onto the
    // suspension.
    corpo->setVelocity({});
    corpo->setAngularVelocity({});
}

} // namespace KelsaVeiculos
