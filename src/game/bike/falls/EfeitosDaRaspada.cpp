/*
 * Makes the sparks, crumbs, hiss and cracks of a part scraping along the ground, and synthesizes
 * the two sounds when no clips are given. Emitters and sound sources hang from one root object,
 * which is moved to the contact point. Raspar and Parar start and stop the sparks but merely set
 * targets for the hiss, so Atualizar has to run every frame for it to be heard, change or fade.
 * Estalo fires a single burst by itself. Without a shader there are no emitters, and the sounds
 * still work.
 */
#include "game/bike/falls/EfeitosDaRaspada.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"

namespace KelsaBikeIntegration {
namespace {

// Samples per second of the generated clips, so this many samples last one second.
constexpr int k_Taxa = 22050;

} // namespace

void EfeitosDaRaspada::Normalizar(std::vector<float>& dados, float pico) {
    // The tiny floor keeps silent data from dividing by zero. Quiet data is scaled up to the peak
    // as well.
    float maior = 1e-6f;
    for (const float x : dados) maior = math::max(maior, math::abs(x));
    for (float& x : dados) x *= pico / maior;
}

Asset<SoundClip> EfeitosDaRaspada::GerarChiado() {
    // One second of sound plus 2756 samples, or 0.125 s, which are blended into the start to hide
    // the loop.
    constexpr int k_Emenda = 2756, k_Total = k_Taxa + k_Emenda;
    // A fixed seed gives the same noise on every run.
    Rng sorteio(1807);
    std::vector<float> bruto(k_Total);
    float l = 0, h = 0, estalo = 0, alvo = 1, envelope = 1;
    for (int i = 0; i < k_Total; ++i) {
        const float r = sorteio.value();
        // The chance per sample works out at about 140 crackles a second. Each then loses 7% per
        // sample, so it halves in roughly ten.
        if (sorteio.value() < 140.0f / k_Taxa) estalo = 0.55f + 0.45f * sorteio.value();
        // Picks a new loudness about every 50 ms; the envelope creeps towards it, so the hiss
        // wavers without steps.
        if (i % 1100 == 0) alvo = 0.6f + 0.4f * sorteio.value();
        const float n = 2 * r - 1;
        estalo *= 0.93f;
        // A low-pass followed by a high-pass leaves the middle of the noise. `h` needs the old
        // `l`, so `l` must be updated after it.
        const float novo = l + (n - l) * 0.63f;
        h = (h + novo - l) * 0.75f;
        l = novo;
        envelope += (alvo - envelope) * 0.002f;
        bruto[size_t(i)] = (0.9f * h + 0.8f * estalo * n) * envelope;
    }
    std::vector<float> amostras(k_Taxa);
    for (int j = 0; j < k_Taxa; ++j) {
        const float a = bruto[size_t(j)];
        if (j < k_Emenda) {
            const float t = float(j) / k_Emenda;
            // The first sample is taken wholly from bruto[k_Taxa], which directly follows the
            // clip's last sample, so the loop joins without a click. Over the blend the clip's own
            // start takes over.
            amostras[size_t(j)] = t * a + (1 - t) * bruto[size_t(k_Taxa + j)];
        } else {
            amostras[size_t(j)] = a;
        }
    }
    Normalizar(amostras, 0.7f);
    return SoundClip::fromSamples("Chiado do para-barro", std::move(amostras), 1, k_Taxa);
}

Asset<SoundClip> EfeitosDaRaspada::GerarEstalo() {
    constexpr int k_Total = 3087;
    Rng sorteio(4242);
    std::vector<float> amostras(k_Total);
    float l = 0;
    for (int i = 0; i < k_Total; ++i) {
        const float r = sorteio.value();
        const float t = float(i) / k_Taxa;
        l += ((2 * r - 1) - l) * 0.5f;
        // A 140 Hz thump plus softened noise. After the clip's 0.14 s both have decayed to under
        // 2%, so it can end without an audible cut.
        amostras[size_t(i)] = 0.5f * std::exp(-30 * t) * std::sin(math::kTau * 140 * t) + std::exp(-38 * t) * l;
    }
    Normalizar(amostras, 0.85f);
    return SoundClip::fromSamples("Estalo do para-barro", std::move(amostras), 1, k_Taxa);
}

EfeitosDaRaspada::EfeitosDaRaspada(Asset<Shader> shader, Asset<SoundClip> somDeRaspar, Asset<SoundClip> somDaQuebra,
                                   Asset<SoundGroup> grupo, float volumeDoChiado, float volumeDoEstalo,
                                   std::string_view nome)
    : m_VolumeDoChiado(volumeDoChiado), m_VolumeDoEstalo(volumeDoEstalo) {
    m_Raiz = SceneObject::create(fmt::format("Raspada ({})", nome));
    if (shader) {
        m_MaterialDaFaisca = Material::create(shader, "Faisca (raspada)");
        m_MaterialDaFaisca->setFloat("_Intensidade", 2.2f);
        m_MaterialDaFaisca->setFloat("_Faisca", 1);
        m_MaterialDaFaisca->setFloat("_Origem", 1);
        m_MaterialDaFaisca->setFloat("_Destino", 10);
        m_MaterialDaFaisca->setBlend(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
        m_MaterialDoFarelo = Material::create(shader, "Farelo (raspada)");
        m_MaterialDoFarelo->setFloat("_Intensidade", 1);
        m_MaterialDoFarelo->setFloat("_Origem", 1);
        m_MaterialDoFarelo->setFloat("_Destino", 10);
        m_MaterialDoFarelo->setBlend(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
        // The emitters take their materials on creation, so both materials have to exist by now.
        m_Faiscas = CriarEmissor(true);
        m_Farelo = CriarEmissor(false);
    } else {
        Log::warning("[ParaBarro] shader das particulas ausente: a raspada fica sem faisca.");
    }
    if (!somDeRaspar) somDeRaspar = m_ClipGerado = GerarChiado();
    m_Chiado = CriarFonte(grupo);
    m_Chiado->setClip(somDeRaspar);
    m_Chiado->setLooping(true);
    m_Estalos = CriarFonte(grupo);
    // CriarFonte leaves the volume at 0, which suits the hiss that fades in. Nothing fades this
    // source, so it is opened here and each crack brings its own volume.
    m_Estalos->setVolume(1);
    m_SomDaQuebra = somDaQuebra ? somDaQuebra : (m_EstaloGerado = GerarEstalo());
    m_SomDaQuebra->load();
}

// Destruir may already have been called; it clears the root, so a second run destroys nothing
// twice.
EfeitosDaRaspada::~EfeitosDaRaspada() {
    Destruir();
}

Ref<SoundSource> EfeitosDaRaspada::CriarFonte(Asset<SoundGroup> grupo) {
    const Ref<SoundSource> fonte = m_Raiz->add<SoundSource>();
    fonte->setPlaysOnEnable(false);
    fonte->setSpatialBlend(1);
    fonte->setRolloff(Rolloff::Logarithmic);
    fonte->setMinDistance(1.5f);
    fonte->setMaxDistance(40);
    fonte->setDopplerLevel(0);
    fonte->setPriority(110);
    fonte->setVolume(0);
    if (grupo) fonte->setGroup(grupo);
    return fonte;
}

Ref<ParticleSystem> EfeitosDaRaspada::CriarEmissor(bool faiscas) {
    const Ref<ParticleSystem> p = SceneObject::create(faiscas ? "Faiscas" : "Farelo", m_Raiz)->add<ParticleSystem>();
    ParticleSystem& s = *p;
    s.stop();
    s.clear();
    s.playsOnEnable = false;
    // Particles already in the air stay where they were thrown while the root moves on with the
    // bike.
    s.worldSpace = true;
    // Nothing flows by itself: sparks wait for Raspar to set a rate, and crumbs come just from the
    // bursts in Estalo.
    s.rate = 0;
    s.duration = 1;
    if (faiscas) {
        s.looping = true;
        s.lifetime = {0.12f, 0.32f};
        s.speed = {1.8f, 5};
        s.size = {0.012f, 0.026f};
        s.color = {Color(1, 0.9f, 0.55f, 1), Color(1, 0.5f, 0.12f, 1)};
        s.gravity = 1.6f;
        s.maxParticles = k_MaxFaiscas;
        s.shape.kind = EmitterKind::Cone;
        s.shape.angle = 32;
        s.shape.radius = 0.02f;
        s.colorOverLife =
            Gradient{{{Color(1, 0.95f, 0.7f), 0}, {Color(1, 0.55f, 0.15f), 0.5f}, {Color(0.9f, 0.2f, 0.05f), 1}},
                     {{1, 0}, {0.9f, 0.6f}, {0, 1}}};
        s.facing = ParticleFacing::Stretched;
        s.velocityScale = 0.03f;
        s.lengthScale = 1;
        s.thinnest = ParticleSettings::kThread;
    } else {
        s.looping = false;
        s.lifetime = {0.45f, 0.95f};
        s.speed = {1.2f, 3.5f};
        s.size = {0.01f, 0.026f};
        s.color = {Color(0.06f, 0.06f, 0.06f, 1), Color(0.2f, 0.2f, 0.2f, 1)};
        s.gravity = 2.4f;
        s.maxParticles = k_MaxFarelo;
        s.shape.kind = EmitterKind::Hemisphere;
        s.shape.radius = 0.03f;
        s.colorOverLife = Gradient{{{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 0.7f}, {0, 1}}};
    }
    Barato(s, faiscas ? m_MaterialDaFaisca : m_MaterialDoFarelo);
    return p;
}

void EfeitosDaRaspada::Barato(ParticleSystem& sistema, Asset<Material> material) {
    sistema.setMaterial(std::move(material));
    sistema.setShadowMode(ShadowMode::Off);
    sistema.setReceivesShadows(false);
}

void EfeitosDaRaspada::Posicionar(Vec3 ponto, Vec3 tras) {
    if (!m_Raiz) return;
    const Ref<Transform> t = m_Raiz->transform();
    t->setPosition(ponto);
    // For a level `tras` of length 1 this points about 37 degrees upwards. The check below covers
    // the case where the two parts cancel and leave no direction.
    const Vec3 d = tras * 0.8f + Vec3::up() * 0.6f;
    if (d.lengthSquared() > 1e-4f) t->setRotation(Quat::look(d.normalized(), Vec3::up()));
}

void EfeitosDaRaspada::Raspar(Vec3 ponto, Vec3 tras, float velocidade, float tensao) {
    Posicionar(ponto, tras);
    tensao = math::clamp01(tensao);
    if (m_Faiscas) {
        // At speed 5 and tension 0.5 this gives 5 * 7 * 1.5 = 52.5 sparks a second, up to a cap of
        // 90.
        const float taxa = math::min(velocidade * 7 * (1 + tensao), 90.0f);
        // Small changes are ignored, so the emitter is not rewritten for every flicker in speed.
        if (math::abs(taxa - m_TaxaAtual) > 2) {
            m_Faiscas->rate = taxa;
            m_TaxaAtual = taxa;
        }
        // Started just on the change from not emitting, so calling this every frame does not
        // restart the sparks.
        if (!m_Emitindo) m_Faiscas->play();
    }
    m_Emitindo = true;
    // Speed 3 without tension gives 0.25 + 0.35 = 0.6 of the set volume; from speed 7.8 it is
    // full.
    m_VolumeAlvo = math::clamp01(velocidade / 12 + 0.35f + 0.4f * tensao) * m_VolumeDoChiado;
    m_PitchAlvo = 0.85f + 0.5f * math::clamp01(velocidade / 20) + 0.45f * tensao;
}

// Moves the effects without turning them or touching the hiss, unlike Raspar.
void EfeitosDaRaspada::Seguir(Vec3 ponto) {
    if (m_Raiz) m_Raiz->transform()->setPosition(ponto);
}

// The soft stop: sparks in flight live out their time and Atualizar fades the hiss.
void EfeitosDaRaspada::Parar() {
    if (m_Emitindo && m_Faiscas) m_Faiscas->stop();
    m_Emitindo = false;
    m_VolumeAlvo = 0;
}

// The hard stop: cuts the sound without a fade and removes the sparks already in flight.
void EfeitosDaRaspada::PararJa() {
    if (m_Chiado) m_Chiado->stop();
    m_Volume = m_VolumeAlvo = 0;
    if (m_Faiscas) {
        m_Faiscas->stop();
        m_Faiscas->clear();
    }
    m_Emitindo = false;
    m_TaxaAtual = -1;
}

void EfeitosDaRaspada::Atualizar(float dt) {
    if (!m_Chiado) return;
    if (m_VolumeAlvo <= 0 && m_Volume <= 0 && !m_Chiado->isPlaying()) return;
    // Full volume takes 0.1 s to build up and 0.2 s to die away, which avoids clicks when contact
    // flickers.
    m_Volume = math::moveTowards(m_Volume, m_VolumeAlvo, (m_VolumeAlvo > m_Volume ? 10 : 5) * dt);
    if (m_Volume > 0.001f) {
        if (!m_Chiado->isPlaying() && m_Chiado->clip()) {
            m_Chiado->play();
            // Starts at a random place in the first 90% of the clip, so repeated short scrapes do
            // not sound alike.
            m_Chiado->setTime(Random::range(0.0f, 0.9f) * m_Chiado->clip()->length());
        }
        m_Chiado->setVolume(m_Volume);
        m_Chiado->setPitch(math::moveTowards(m_Chiado->pitch(), m_PitchAlvo, 2 * dt));
    } else {
        m_Volume = 0;
        if (m_Chiado->isPlaying()) m_Chiado->stop();
    }
}

void EfeitosDaRaspada::Estalo(Vec3 ponto, Vec3 tras, float forca, bool quebra) {
    Posicionar(ponto, tras);
    // A force of 0.5 throws 7 sparks, and a very weak one rounds to none. A break throws 24
    // whatever its force, plus crumbs.
    const int faiscas = quebra ? 24 : math::roundToInt(forca * 14);
    if (faiscas >= 1) {
        if (m_Faiscas) m_Faiscas->emit(faiscas);
        if (quebra && m_Farelo) m_Farelo->emit(16);
    }
    if (forca > 0.02f && m_SomDaQuebra && m_Estalos) {
        // A break sounds higher than a knock, and the random range keeps repeats from sounding
        // identical.
        m_Estalos->setPitch(quebra ? Random::range(1.35f, 1.6f) : Random::range(0.95f, 1.15f));
        m_Estalos->playOnce(m_SomDaQuebra, (quebra ? 1 : 0.35f + 0.65f * forca) * m_VolumeDoEstalo);
    }
}

void EfeitosDaRaspada::Destruir() {
    // The emitters and sources live on or under the root, so they go with it.
    if (m_Raiz) destroy(m_Raiz.get());
    m_Raiz = nullptr;
    m_MaterialDaFaisca = m_MaterialDoFarelo = nullptr;
    m_ClipGerado = m_EstaloGerado = nullptr;
}

} // namespace KelsaBikeIntegration
