/*
 * Sounds and lights the pops of a motorcycle exhaust: a request starts a clip on one of three
 * voices and throws a short burst of flash, flame and smoke. Garantir finds or builds the object
 * under the exhaust tip, and Montar adds the voices before the emitters, so a bike without the
 * particle shader still pops aloud. Estourar emits its flame at once or queues it for
 * onLateUpdate; both ways end in Emitir, which splits the particles between two flame emitters
 * through Lingua. The two materials are static, shared between exhausts until Zerar drops them.
 */
#include "game/bike/tuning/EscapeDoZevova.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "framework/clip_engine/FnxEngineSound.h"
#include "game/bike/engine/Comum.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/stunts/CatalogoDeManobras.h"

#include <cmath>

namespace KelsaZevova {

using KelsaBikeIntegration::CorteDeGiro;

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int Arredondar(float valor) {
    return int(std::nearbyint(double(valor)));
}

// A scale near zero answers 1, which avoids a division by zero or a huge counter-scale.
float Inverso(float escala) {
    return std::abs(escala) < 0.0001f ? 1 : 1 / escala;
}

Gradient CorDaChama(Color inicio, Color meio, float quando, Color fim) {
    return Gradient{{{inicio, 0}, {meio, quando}, {fim, 1}}, {{1, 0}, {0.9f, 0.5f}, {0, 1}}};
}

// Lingua rewrites lifetime, speed and size before each burst from these same base ranges, so a
// change to one of those numbers belongs in both places.
void ComoChama(ParticleSystem& s) {
    s.lifetime = {0.05f, 0.11f};
    s.speed = {1.5f, 3.5f};
    s.size = {0.05f, 0.1f};
    s.color = Color::white();
    s.shape.kind = EmitterKind::Cone;
    s.shape.angle = 8;
    s.shape.radius = 0.012f;
    s.shape.offset = {0, 0, 0.02f};
    s.sizeOverLife = Curve::smooth({{0, 0.6f}, {0.3f, 1}, {1, 0.3f}});
    s.facing = ParticleFacing::Stretched;
    s.velocityScale = 0.035f;
    s.lengthScale = 1.1f;
}

} // namespace

// Garantir and Remover search by name under this parent, so both must ask here to reach the same
// object.
Ref<Transform> EscapeDoZevova::Pai(const CorteDeGiro& corte) {
    return corte.ponteira ? corte.ponteira : corte.transform();
}

Ref<EscapeDoZevova> EscapeDoZevova::Garantir(Ref<CorteDeGiro> corte) {
    if (!corte) return nullptr;
    const Ref<Transform> pai = Pai(*corte);
    if (const Ref<Transform> achado = pai->find(k_Nome)) {
        if (const Ref<EscapeDoZevova> escape = achado->get<EscapeDoZevova>()) return escape;
        // A child with the name but without the component would be the one a later search by name
        // finds, so it goes before the new one is made.
        destroyNow(achado->object().get());
    }
    const Ref<SceneObject> objeto = SceneObject::create(std::string(k_Nome), pai.get());
    const Ref<EscapeDoZevova> escape = objeto->add<EscapeDoZevova>();
    escape->Montar(corte);
    return escape;
}

void EscapeDoZevova::Remover(Ref<CorteDeGiro> corte) {
    if (!corte) return;
    if (const Ref<Transform> achado = Pai(*corte)->find(k_Nome)) destroy(achado->object().get());
}

// With the pair emptied, the next Materiais call builds new materials.
void EscapeDoZevova::Zerar() {
    *s_Aditivo = nullptr;
    *s_Fumaca = nullptr;
}

bool EscapeDoZevova::Materiais() {
    // The pair is stored together at the end, so a failure leaves both empty and the next exhaust
    // built tries again.
    if (*s_Aditivo && *s_Fumaca) return true;
    const Asset<KelsaBikeIntegration::CatalogoDeManobras> catalogo =
        KelsaBikeIntegration::CatalogoDeManobras::Carregar();
    const Asset<Shader> shader =
        catalogo && catalogo->ShaderDaPoeira ? catalogo->ShaderDaPoeira : Shader::find(k_Shader);
    if (!shader) return false;
    const Asset<Material> fogo = Material::create(shader, "Fogo do escape (Zevova)");
    fogo->setFloat("_Origem", 1);
    fogo->setFloat("_Destino", 1);
    fogo->setFloat("_Intensidade", 2.6f);
    // One plus One adds the flame's light to what is behind it, while the smoke below also dims
    // the background by its alpha.
    fogo->setBlend(BlendFactor::One, BlendFactor::One);
    const Asset<Material> fumaca = Material::create(shader, "Fumaca do escape (Zevova)");
    fumaca->setFloat("_Origem", 1);
    fumaca->setFloat("_Destino", 10);
    fumaca->setFloat("_Intensidade", 1);
    fumaca->setBlend(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
    *s_Aditivo = fogo;
    *s_Fumaca = fumaca;
    return true;
}

// Runs once, on the object Garantir has just made: it adds components without looking for earlier
// ones, so a second call would double the voices and emitters.
void EscapeDoZevova::Montar(Ref<CorteDeGiro> corte) {
    // Sizes below are in metres whatever the bike's scale.
    const Ref<Transform> pai = transform()->parent();
    const Vec3 escala = pai ? pai->worldScale() : Vec3{1, 1, 1};
    transform()->setLocalPose({}, Quat::identity());
    // Under a parent scaled 0.5 this becomes 2, and the product is 1.
    transform()->setLocalScale({Inverso(escala.x), Inverso(escala.y), Inverso(escala.z)});

    const Ref<KelsaBikeIntegration::LqmBikeEngineSound> som =
        corte ? corte->get<KelsaBikeIntegration::LqmBikeEngineSound>() : nullptr;
    const Ref<clip_engine::FnxEngineSound> fnx = som ? som->Fnx() : nullptr;
    for (Ref<SoundSource>& fonte : m_Fontes) {
        fonte = object()->add<SoundSource>();
        fonte->setPlaysOnEnable(false);
        fonte->setLooping(false);
        KelsaBikeIntegration::SoarComoOMotor(*fonte, fnx);
        // Comes after SoarComoOMotor, so a near distance set there is raised to at least 1 and a
        // larger one is kept.
        fonte->setMinDistance(math::max(fonte->minDistance(), 1));
        fonte->setDopplerLevel(0);
        fonte->setPriority(64);
    }
    m_Inicio = {-10, -10, -10};

    // On this early return the emitters stay null; Emitir and Lingua test for that, and the voices
    // above work on.
    if (!Materiais()) {
        Log::warning("[Zevova] shader \"Kelsa/Moto/Particula da Raspada\" ausente: o escape pipoca sem fogo.");
        return;
    }
    m_Clarao = Emissor("Clarao", {0, 0, 0.03f}, 4, false, *s_Aditivo);
    ParticleSystem& clarao = *m_Clarao;
    clarao.lifetime = {0.035f, 0.06f};
    clarao.speed = 0.0f;
    clarao.size = {0.14f, 0.22f};
    clarao.color = k_ClaraoLaranja;
    clarao.shape.kind = EmitterKind::Point;

    m_Chama = Emissor("Chama", {}, 40, false, *s_Aditivo);
    ComoChama(*m_Chama);
    m_Chama->colorOverLife = CorDaChama({1, 0.97f, 0.8f}, {1, 0.62f, 0.15f}, 0.35f, {0.85f, 0.2f, 0.04f});
    m_ChamaAzul = Emissor("Chama Azul", {}, 40, false, *s_Aditivo);
    ComoChama(*m_ChamaAzul);
    m_ChamaAzul->colorOverLife = CorDaChama({0.45f, 0.65f, 1}, {1, 0.88f, 0.5f}, 0.3f, {1, 0.58f, 0.16f});

    m_Fumaca = Emissor("Fumaca", {0, 0, 0.04f}, 12, true, *s_Fumaca);
    ParticleSystem& fumaca = *m_Fumaca;
    fumaca.lifetime = {0.45f, 0.8f};
    fumaca.speed = {0.3f, 0.8f};
    fumaca.size = {0.06f, 0.1f};
    fumaca.color = Color(0.09f, 0.09f, 0.09f, 0.35f);
    fumaca.gravity = -0.05f;
    fumaca.shape.kind = EmitterKind::Cone;
    fumaca.shape.angle = 15;
    fumaca.shape.radius = 0.02f;
    fumaca.colorOverLife = Gradient{{{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {0, 1}}};
    fumaca.sizeOverLife = Curve::linear(0, 1, 1, 3);
}

Ref<ParticleSystem> EscapeDoZevova::Emissor(std::string_view nome, Vec3 onde, int maximo, bool doMundo,
                                            const Asset<Material>& material) {
    const Ref<ParticleSystem> p =
        KelsaBikeIntegration::EmissorSob(object().get(), std::string(nome), maximo, doMundo, material);
    p->transform()->setLocalPosition(onde);
    p->looping = false;
    p->scalesParticles = true;
    p->emitting = false;
    p->facing = ParticleFacing::Camera;
    return p;
}

// Sound and flame are decided separately: a missing clip or a refused voice still lets the flame
// out.
void EscapeDoZevova::Estourar(Asset<SoundClip> clipe, float volume, float tom, float fogo, float atrasoDaChama,
                              float azul) {
    // Montar fills the voices together, so the first stands for the three.
    if (clipe && m_Fontes[0]) {
        int voz = -1;
        for (int i = 0; i < k_Vozes && voz < 0; ++i)
            if (!m_Fontes[i]->isPlaying()) voz = i;
        const bool todasTocando = voz < 0;
        if (todasTocando) {
            voz = 0;
            // With no voice free, the one that started longest ago is the candidate to be cut.
            for (int i = 1; i < k_Vozes; ++i)
                if (m_Inicio[i] < m_Inicio[voz]) voz = i;
        }
        const float agora = Time::now();
        // If the oldest voice began at 4.00 s, a pop at 4.10 stays silent, as 0.10 is under
        // k_VozNova (0.15), and one at 4.20 takes the voice over.
        if (!todasTocando || agora - m_Inicio[voz] >= k_VozNova) {
            SoundSource& fonte = *m_Fontes[voz];
            if (fonte.isPlaying()) fonte.stop();
            fonte.setClip(clipe);
            fonte.setVolume(math::clamp01(volume));
            fonte.setPitch(tom);
            fonte.play();
            m_Inicio[voz] = agora;
        }
    }
    if (fogo < 0.02f) return;
    if (atrasoDaChama <= 0) return Emitir(fogo, azul);
    // A full queue drops this flame, though its sound may already be playing.
    if (m_ChamasPendentes >= k_ChamasNaFila) return;
    // The three arrays share one index, so an entry must be written, and later moved, in all of
    // them.
    m_ChamaEm[m_ChamasPendentes] = Time::now() + atrasoDaChama;
    m_ChamaForca[m_ChamasPendentes] = fogo;
    m_ChamaQuantoAzul[m_ChamasPendentes] = azul;
    ++m_ChamasPendentes;
}

void EscapeDoZevova::Emitir(float fogo, float azul) {
    fogo = math::clamp(fogo, 0, 1.5f);
    if (fogo < 0.02f) return;
    azul = math::clamp01(azul);
    if (m_Clarao) {
        const float k = 0.9f + 0.5f * fogo;
        m_Clarao->size = {0.14f * k, 0.22f * k};
        m_Clarao->color = engine::lerp(k_ClaraoLaranja, k_ClaraoAzul, azul);
        m_Clarao->emit(1);
    }
    // A strength of 1 gives 3 + 5 = 8 pieces; with azul at 0.25, two go to the blue flame and six
    // to the orange one.
    const int n = math::clamp(Arredondar(3 + 5 * fogo), 2, 10);
    // Without a blue emitter the count is 0, and the orange flame gets the whole burst.
    const int azuis = m_ChamaAzul ? Arredondar(azul * float(n)) : 0;
    Lingua(m_Chama, fogo, n - azuis);
    Lingua(m_ChamaAzul, fogo, azuis);
    if (fogo > 0.35f && m_Fumaca) m_Fumaca->emit(1);
}

void EscapeDoZevova::Lingua(ParticleSystem* emissor, float fogo, int quantas) {
    if (!emissor || quantas < 1) return;
    // Strength 0.6 gives factor 1 and the base sizes; strength 1 gives 1.2, so pieces of 0.06 to
    // 0.12.
    const float tamanho = 0.7f + 0.5f * fogo;
    const float rapidez = 0.8f + 0.5f * fogo;
    const float vida = 0.8f + 0.6f * fogo;
    emissor->size = {tamanho * 0.05f, tamanho * 0.1f};
    emissor->speed = {rapidez * 1.5f, rapidez * 3.5f};
    emissor->lifetime = {vida * 0.05f, vida * 0.11f};
    emissor->emit(quantas);
}

void EscapeDoZevova::onLateUpdate() {
    const float agora = Time::now();
    // The index advances only past flames not yet due, because a removal brings another entry into
    // the same slot.
    for (int i = 0; i < m_ChamasPendentes;) {
        if (agora < m_ChamaEm[i]) {
            ++i;
            continue;
        }
        Emitir(m_ChamaForca[i], m_ChamaQuantoAzul[i]);
        // The last entry fills the gap: with A, B, C queued and A due, C moves to slot 0 and is
        // tested next. Order in the queue is lost, which is harmless as each entry has its own
        // time.
        const int ultima = --m_ChamasPendentes;
        m_ChamaEm[i] = m_ChamaEm[ultima];
        m_ChamaForca[i] = m_ChamaForca[ultima];
        m_ChamaQuantoAzul[i] = m_ChamaQuantoAzul[ultima];
    }
}

void EscapeDoZevova::onDisable() {
    // Dropping the queue keeps old flames from firing when the exhaust is enabled again.
    m_ChamasPendentes = 0;
    for (const Ref<SoundSource>& fonte : m_Fontes)
        if (fonte && fonte->isPlaying()) fonte->stop();
}

} // namespace KelsaZevova
