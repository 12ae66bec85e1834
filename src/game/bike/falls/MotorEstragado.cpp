/*
 * Keeps a broken or healthy flag per bike id, in memory and in the settings, and makes a broken
 * engine smoke and drip oil. Hard use builds up wear on a healthy bike until Definir stores the
 * flag and raises AoMudar. Each enabled component hears that event, and the one with the matching
 * id updates its own copy and reapplies the power. While broken, each frame sets the smoke rate,
 * times the drops and follows their fall, and a landed drop becomes a stain in ManchasDeOleo. The
 * material and the ground-hit buffer are shared by all bikes.
 */
#include "game/bike/falls/MotorEstragado.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/bike/engine/Comum.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/EscapamentoQuente.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/falls/ManchasDeOleo.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/tuning/RemapDaMoto.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace KelsaBikeIntegration {
namespace {

using Brivo_Pro::BrivoBikeController;

/// The ground probe's hits, shared by every bike.
Static<std::array<RayHit, 8>> s_Acertos;

constexpr float k_Gravidade = 9.81f;

std::string Chave(std::string_view id) {
    std::string chave(MotorEstragado::k_Chave);
    chave += id;
    return chave;
}

} // namespace

// Static queries

bool MotorEstragado::Estragado(std::string_view id) {
    if (id.empty()) return false;
    // The cache answers first, and healthy results are kept too, so the settings are read once per
    // id until Zerar. A change made directly in the settings would go unnoticed; it has to go
    // through Definir.
    if (const auto achado = s_Estado.find(id); achado != s_Estado.end()) return achado->second;
    // Only the integer 1 is broken: any other value, or a value of another kind, reads as healthy.
    const bool estragado = Settings::getInt(Chave(id), 0) == 1;
    s_Estado.emplace(std::string(id), estragado);
    return estragado;
}

bool MotorEstragado::Estragado(Ref<BrivoBikeController> moto) {
    return moto && Estragado(RemapDaMoto::Nome(moto));
}

// Reads the component's own copy, which is filled in onStart. Before that, or while the component
// is disabled and so not listed, the answer is false.
bool MotorEstragado::Estragado(Ref<LqmBikeDriveSource> ponte) {
    const Ref<MotorEstragado> motor = Da(ponte);
    return motor && motor->m_Estragado;
}

Ref<MotorEstragado> MotorEstragado::Da(Ref<LqmBikeDriveSource> ponte) {
    if (!ponte) return nullptr;
    for (const Ref<MotorEstragado>& motor : *s_Vivos)
        if (motor && motor->m_Ponte == ponte) return motor;
    return nullptr;
}

bool MotorEstragado::LuzDaInjecao(Ref<LqmBikeDriveSource> ponte) {
    const Ref<MotorEstragado> motor = Da(ponte);
    if (!motor || !motor->m_Estragado) return false;
    // With the engine neither running nor starting the light stays dark. A bike without a sound
    // component skips this test and blinks whenever it is broken.
    if (motor->m_Som && !motor->m_Som->Ligada() && !motor->m_Som->Partindo()) return false;
    return PiscaAceso();
}

bool MotorEstragado::PiscaAceso() {
    // Lit for the first half of each k_Pisca period. The shared unscaled clock keeps all bikes
    // blinking together, even while the game is paused.
    return std::fmod(Time::unscaledNow(), k_Pisca) < k_Pisca / 2;
}

float MotorEstragado::FatorDeForca(Ref<BrivoBikeController> moto) {
    return Estragado(moto) ? ForcaEstragado : 1;
}

float MotorEstragado::FatorDeVelocidade(Ref<BrivoBikeController> moto) {
    return Estragado(moto) ? VelocidadeEstragado : 1;
}

void MotorEstragado::Consertar(std::string_view idDaMoto) {
    Definir(idDaMoto, false);
}

// The order matters: memory, then the store, then the event, so a listener that asks Estragado
// already gets the new value. Setting the state a bike already has writes nothing and raises
// nothing. A healthy bike has its key removed, which reads back as the default 0.
void MotorEstragado::Definir(std::string_view id, bool estragado) {
    if (id.empty() || Estragado(id) == estragado) return;
    (*s_Estado)[std::string(id)] = estragado;
    // The store writes its file whole or not at all, so a kill leaves the old flag or the new one.
    if (estragado)
        Settings::setInt(Chave(id), 1);
    else
        Settings::remove(Chave(id));
    Settings::save();
    AoMudar.raise(std::string(id));
}

// The saved flags stay in the settings and are read again on demand. A component that is still
// enabled loses its place in the list and its subscription until it is enabled again.
void MotorEstragado::Zerar() {
    s_Estado.clear();
    s_Vivos.clear();
    *s_Particula = nullptr;
    AoMudar.clearAll();
}

// Life

void MotorEstragado::onCreate() {
    m_Moto = get<BrivoBikeController>();
    m_Ponte = get<LqmBikeDriveSource>();
    m_Som = get<LqmBikeEngineSound>();
    m_Corte = get<CorteDeGiro>();
    if (m_Moto) m_Corpo = m_Moto->bikeReferences.BikeRb;
    if (!m_Corpo) m_Corpo = get<RigidBody>();
    // Without the bridge or the controller there is nothing to drive, so the component switches
    // itself off, and onEnable refuses to register it.
    if (!m_Ponte || !m_Moto) setEnabled(false);
}

void MotorEstragado::onEnable() {
    if (!m_Ponte || !m_Moto) return;
    const Ref<MotorEstragado> eu(this);
    // Enabling may happen many times. The search here and the remove before the add below keep one
    // list entry and one subscription per component.
    if (std::ranges::find(*s_Vivos, eu) == s_Vivos.end()) {
        if (s_Vivos.capacity() < 4) s_Vivos.reserve(4);
        s_Vivos.push_back(eu);
    }
    AoMudar.remove(this, &MotorEstragado::AoMudarEstado);
    AoMudar.add(this, &MotorEstragado::AoMudarEstado);
}

void MotorEstragado::onStart() {
    if (!m_Moto) return;
    m_Escapamento = getInChildren<EscapamentoQuente>(Inactive::Include);
    // Until this runs m_Id is empty, and Definir never raises an empty id, so earlier changes pass
    // by unheard. The flag read next already includes them.
    m_Id = RemapDaMoto::Nome(m_Moto);
    m_Estragado = Estragado(m_Id);
    // A bike that comes out broken is slow from its first frame.
    if (m_Estragado) AplicarForca();
}

void MotorEstragado::onDisable() {
    std::erase(*s_Vivos, Ref<MotorEstragado>(this));
    AoMudar.remove(this, &MotorEstragado::AoMudarEstado);
    PararFumaca();
}

void MotorEstragado::AplicarForca() {
    // No factor is multiplied in here: the stored remap setting is applied again as a whole, so
    // the same call serves both breaking and mending.
    if (m_Moto) RemapDaMoto::Aplicar(m_Moto, RemapDaMoto::Carregar(m_Id).Remapada);
}

void MotorEstragado::AoMudarEstado(const std::string& id) {
    // The event reaches every enabled bike, so each one filters by its own id.
    if (id != m_Id) return;
    const bool agora = Estragado(std::string_view(id));
    if (agora == m_Estragado) return;
    m_Estragado = agora;
    if (!agora) {
        m_Castigo = 0;
        PararFumaca();
    }
    AplicarForca();
}

void MotorEstragado::onUpdate() {
    if (!m_Ponte || !m_Ponte->isActiveAndEnabled()) return;
    const float dt = Time::delta();
    // A paused game neither wears nor smokes.
    if (dt <= 0) return;
    if (m_Estragado)
        Efeitos();
    else
        Desgastar(dt);
}

// Load of 0.5 or more adds load times seconds: 0.8 held for 5 s adds 4. Anything lower, or no
// active limiter, wears nothing and lets the sum recover at k_Recuperacao per second, down to
// zero.
void MotorEstragado::Desgastar(float dt) {
    if (m_Corte && m_Corte->isActiveAndEnabled()) {
        if (const float carga = m_Corte->CargaNoEscapamento(); carga >= 0.5f) {
            m_Castigo += carga * dt;
            if (m_Castigo >= SegundosParaEstragar) Estragar();
            return;
        }
    }
    if (m_Castigo > 0) m_Castigo = math::max(0.0f, m_Castigo - k_Recuperacao * dt);
}

void MotorEstragado::Estragar() {
    m_Castigo = 0;
    // The event comes back into AoMudarEstado before this call returns, and that is where
    // m_Estragado and the power change.
    Definir(m_Id, true);
    if (m_Ponte && m_Ponte->Montado())
        KelsaTrabalhos::AvisoDeAcao::Segurar("O MOTOR ESTRAGOU! LEVE A MOTO NA VADAREZ", 4);
}

// Smoke and oil

void MotorEstragado::Efeitos() {
    // If the material could not be made, the setup is tried again on the next frame.
    if (!m_Fumaca && !MontarEfeitos()) return;
    const bool ligado = m_Som && m_Som->isActiveAndEnabled() && m_Som->Ligada();
    Vec3 motor, cima, frente;
    Motor(motor, cima, frente);

    // Heat counts with the engine off too, so a hot exhaust goes on smoking after the engine
    // stops. At a heat of 0.5 the rate is 6 with the engine running and 3.5 without.
    const float taxa = (ligado ? 2.5f : 0) + 7 * (m_Escapamento ? m_Escapamento->Calor() : 0);
    // Small changes are not passed on to the particle system, except the one to zero. A fall from
    // 0.15 to 0 is below the threshold, and without the second test the smoke would never quite
    // stop.
    if (math::abs(taxa - m_TaxaDaFumaca) > 0.2f || (taxa <= 0 && m_TaxaDaFumaca > 0)) {
        m_Fumaca->rate = taxa;
        m_TaxaDaFumaca = taxa;
    }
    if (taxa > 0) m_Fumaca->transform()->setPosition(motor + cima * 0.18f + frente * 0.04f);

    if (ligado && Time::now() >= m_ProximaGota) {
        const Vec3 velocidade = m_Corpo ? m_Corpo->velocity() : Vec3{};
        const float r = Random::range(0.45f, 0.9f);
        // Zero up to 2 m/s and one from 15 m/s. At 8.5 m/s it is 0.5, so a drawn r of 0.6 s
        // becomes 0.45 s.
        const float s = math::clamp01((velocidade.length() - 2) / 13);
        // From every 0.45..0.9 s at walking pace to every 0.3 s from 15 m/s up.
        m_ProximaGota = Time::now() + r + (0.3f - r) * s;
        Pingar(motor - cima * 0.03f, velocidade, frente);
    }
    // Outside the engine test, so drops already falling still land after the engine is switched
    // off.
    if (m_NoAr > 0) Aterrissar();
}

void MotorEstragado::Motor(Vec3& ponto, Vec3& cima, Vec3& frente) const {
    const Brivo_Pro::BikeReferences& partes = m_Moto->bikeReferences;
    // The leaning axes are preferred, so on a bike lying on its side "up" points sideways along
    // with the engine.
    const Transform& eixos = partes.LeanTransform ? *partes.LeanTransform : *transform();
    cima = eixos.up();
    frente = eixos.forward();
    // The engine is placed 55% of the way from the rear wheel to the front: 0.77 m ahead of the
    // rear one when they are 1.4 m apart.
    if (partes.RearWheel && partes.FrontWheel)
        ponto = lerp(partes.RearWheel->position(), partes.FrontWheel->position(), 0.55f);
    else
        ponto = transform()->position() + cima * 0.3f;
}

// Both outputs are filled even when the result is false: with the origin and straight up if
// nothing was hit, or with the real hit if it is steeper than about 66 degrees.
bool MotorEstragado::Chao(Vec3 origem, Vec3& ponto, Vec3& normal) const {
    ponto = origem;
    normal = Vec3::up();
    const LayerMask camadas = m_Moto ? m_Moto->bikeSettings.drivableLayerMask : Layers::kAll;
    const int quantos = Physics::raycastAll(origem, Vec3::down(), *s_Acertos, 2.5f, camadas, Triggers::Ignore);
    const RayHit* melhor = nullptr;
    for (const RayHit& acerto : std::span(*s_Acertos).first(quantos)) {
        if (!acerto.collider) continue;
        // The ray starts inside the bike, so its own colliders must be passed over. The nearest of
        // the remaining hits is picked by comparing distances, with no reliance on their order.
        if (m_Corpo && acerto.collider->body() == m_Corpo) continue;
        if (acerto.collider->transform()->isChildOf(transform().get())) continue;
        if (!melhor || acerto.distance < melhor->distance) melhor = &acerto;
    }
    if (!melhor) return false;
    ponto = melhor->point;
    normal = melhor->normal;
    return normal.y > 0.4f;
}

// Works out the landing when the drop leaves, instead of following the particle. The fall time
// comes from the height above the ground, and the bike's speed along the ground carries the
// landing point forward.
void MotorEstragado::Pingar(Vec3 fonte, Vec3 velocidade, Vec3 frente) {
    Vec3 chao, normal;
    if (!Chao(fonte, chao, normal)) return;
    // The height is measured along the ground's normal, with a floor of 5 cm that keeps the fall
    // at about 0.1 s or longer. A height of 0.5 m gives about 0.32 s, and at 10 m/s the drop lands
    // some 3.2 m further on.
    const float altura = math::max(dot(fonte - chao, normal), 0.05f);
    const float queda = std::sqrt(2 * altura / k_Gravidade);
    Vec3 rasante = velocidade;
    if (normal.lengthSquared() > 1e-8f) rasante -= normal * dot(velocidade, normal);
    const float rapidez = rasante.length();
    Vec3 cai = chao, normalDaCaida = normal;
    if (rapidez > 0.5f) {
        cai = chao + rasante * queda;
        Vec3 outroChao, outraNormal;
        // Probing from one metre off the estimated point finds ground that rises ahead as well as
        // ground that falls away. If nothing suitable is found, the estimate on the first surface
        // stands.
        if (Chao(cai + normal, outroChao, outraNormal)) {
            cai = outroChao;
            normalDaCaida = outraNormal;
        }
    }
    // The particle lives exactly as long as the computed fall, so it vanishes when its stain
    // appears.
    if (m_Gotas) m_Gotas->emit(1, {.position = fonte, .velocity = velocidade, .lifetime = queda});
    // The particle falls anyway; only six landings are followed at once.
    if (m_NoAr >= k_GotasNoAr) return;
    const int i = m_NoAr++;
    m_CaiEm[size_t(i)] = cai;
    m_NormalEm[size_t(i)] = normalDaCaida;
    // Below 0.5 m/s the direction of travel is too weak to use, so the bike's forward, laid onto
    // the ground, takes its place.
    m_FrenteEm[size_t(i)] = rapidez > 0.5f ? rasante / rapidez : frente - normalDaCaida * dot(frente, normalDaCaida);
    m_CaiQuando[size_t(i)] = Time::now() + queda;
    m_Rapidez[size_t(i)] = rapidez;
}

void MotorEstragado::Aterrissar() {
    for (int i = 0; i < m_NoAr;) {
        const size_t s = size_t(i);
        if (Time::now() < m_CaiQuando[s]) {
            ++i;
            continue;
        }
        if (const Ref<ManchasDeOleo> manchas = ManchasDeOleo::Garantir())
            manchas->Pingar(m_CaiEm[s], m_NormalEm[s], m_FrenteEm[s], m_Rapidez[s]);
        // The last drop fills the freed slot and i stays put, so the moved one is checked in this
        // same pass. The five arrays describe one drop per index and must be copied together.
        const size_t ultima = size_t(--m_NoAr);
        m_CaiEm[s] = m_CaiEm[ultima];
        m_NormalEm[s] = m_NormalEm[ultima];
        m_FrenteEm[s] = m_FrenteEm[ultima];
        m_CaiQuando[s] = m_CaiQuando[ultima];
        m_Rapidez[s] = m_Rapidez[ultima];
    }
}

Asset<Material> MotorEstragado::GarantirMaterial() {
    if (*s_Particula) return *s_Particula;
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    // The catalogue's shader is preferred, and the lookup by name is the fallback. If both fail
    // nothing is stored, so a later call can try again.
    const Asset<Shader> shader = catalogo && catalogo->ShaderDaPoeira ? catalogo->ShaderDaPoeira
                                                                      : Shader::find("Kelsa/Moto/Particula da Raspada");
    if (!shader) return nullptr;
    const Asset<Material> material = Material::create(shader, "Fumaca e oleo do motor estragado");
    material->setFloat("_Origem", 1);
    material->setFloat("_Destino", 10);
    material->setFloat("_Intensidade", 1);
    // These factors blend premultiplied colour: the source is added as it is and the background is
    // dimmed by the source's alpha.
    material->setBlend(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
    return *s_Particula = material;
}

bool MotorEstragado::MontarEfeitos() {
    if (!GarantirMaterial()) return false;
    m_Fumaca = Sistema("Fumaca do motor estragado", 60);
    m_Gotas = Sistema("Gotas de oleo", 12);

    ParticleSystem& f = *m_Fumaca;
    f.lifetime = {1.6f, 2.6f};
    f.speed = {0.03f, 0.12f};
    f.size = {0.1f, 0.18f};
    f.color = Color(0.8f, 0.8f, 0.78f, 0.26f);
    f.gravity = -0.03f;
    f.shape.kind = EmitterKind::Sphere;
    f.shape.radius = 0.07f;
    f.drift = {Vec3{-0.06f, 0.18f, -0.06f}, Vec3{0.06f, 0.36f, 0.06f}};
    // A puff grows to 4.5 times its starting size, so one of 0.1 m ends at 0.45 m. Its alpha below
    // peaks at 15% of its life, is down to 0.6 at 60% and reaches zero at the end, so it neither
    // pops in nor cuts off.
    f.sizeOverLife = Curve::linear(0, 1, 1, 4.5f);
    f.colorOverLife = Gradient{{{Color::white(), 0}, {Color::white(), 1}}, {{0, 0}, {1, 0.15f}, {0.6f, 0.6f}, {0, 1}}};
    f.facing = ParticleFacing::Camera;

    ParticleSystem& g = *m_Gotas;
    g.lifetime = 0.25f;
    g.speed = 0.0f;
    g.size = 0.018f;
    g.color = Color(0.05f, 0.04f, 0.02f, 0.95f);
    g.gravity = 1;
    g.shape.kind = EmitterKind::Point;
    g.facing = ParticleFacing::Camera;

    f.play();
    g.play();
    return true;
}

Ref<ParticleSystem> MotorEstragado::Sistema(std::string_view nome, int maximo) {
    // Takes the shared material directly, so GarantirMaterial must have succeeded before this is
    // called, as MontarEfeitos makes sure.
    const Ref<ParticleSystem> p = EmissorSob(object().get(), std::string(nome), maximo, true, *s_Particula);
    p->looping = true;
    p->scalesParticles = false;
    return p;
}

// Keeps the particle system for later use. The remembered rate is zeroed along with the real one;
// otherwise Efeitos could take a new rate for one already set and not write it.
void MotorEstragado::PararFumaca() {
    if (m_Fumaca) m_Fumaca->rate = 0;
    m_TaxaDaFumaca = 0;
}

} // namespace KelsaBikeIntegration
