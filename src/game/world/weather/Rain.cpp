// The weather's rain, lightning and thunder.

#include "engine/audio/Audio.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/world/Servico.h"
#include "game/world/weather/ConfiguracaoClima.h"
#include "game/world/weather/RaioVisualMobile.h"
#include "game/world/weather/RespingosDaChuva.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaClima {
namespace {

constexpr float kSemChuva = 0.001f;
constexpr float kPesoDaChuvaLeve = 0.48f;
constexpr float kRampaDoPeso = 0.5f;
constexpr float kRampaDoVolume = 0.35f;
// At full weight with a limit of 400 this emits 540 a second; drops live 1.1 seconds, so the limit
// is reached. Light rain, at 0.48, emits 259 and stays below it.
constexpr float kEmissaoPorParticula = 1.35f;
constexpr float kTetoMaisAlto = 25;
constexpr float kQuedaDoFlash = 8;
constexpr float kVelocidadeDoSom = 343;

} // namespace

int SistemaClimatico::MaximoDeParticulas() const {
    if (!m_Config) return 400;
    const int nivel = Quality::index();
    const int maximo = nivel < 1    ? m_Config->ParticulasNoBaixo
                       : nivel == 1 ? m_Config->ParticulasNoMedio
                                    : m_Config->ParticulasNoAlto;
    // The light mode keeps 72% but no fewer than 120: 400 becomes 288, and 150 becomes 120 rather
    // than 108.
    return m_ModoMuitoLeve ? math::max(120, math::roundToInt(maximo * 0.72f)) : maximo;
}

void SistemaClimatico::CriarChuva() {
    const Ref<SceneObject> objeto = SceneObject::create("Chuva leve mobile", this);
    const float lado = m_Config ? m_Config->AreaDaChuva : 24;
    m_Chuva = objeto->add<ParticleSystem>();
    ParticleSystem& gotas = *m_Chuva;
    // Drops already in the air keep their own place when AtualizarChuva moves the emitter along
    // with the camera.
    gotas.worldSpace = true;
    gotas.lifetime = 1.1f;
    gotas.speed = 0.0f;
    gotas.size = {0.018f, 0.032f};
    gotas.color = Color(0.96f, 0.96f, 0.96f, 0.68f);
    gotas.maxParticles = MaximoDeParticulas();
    gotas.drift = Vec3(0, -26, 0);
    gotas.shape.kind = EmitterKind::Box;
    gotas.shape.size = {lado, 0.5f, lado};
    gotas.rate = 0;
    gotas.facing = ParticleFacing::Stretched;
    gotas.lengthScale = 9;
    gotas.velocityScale = 0.04f;
    gotas.setShadowMode(ShadowMode::Off);
    gotas.setReceivesShadows(false);
    const Asset<Shader> shader =
        m_Config && m_Config->ShaderDaChuva ? m_Config->ShaderDaChuva : Shader::find("Kelsa/Clima/Chuva Mobile");
    if (shader) {
        gotas.setMaterial(Material::create(shader, "Chuva Kelsa (runtime)"));
        gotas.material()->setBaseColor({0.92f, 0.92f, 0.92f, 0.46f});
    }

    m_AudioChuva = objeto->add<SoundSource>();
    m_AudioChuva->setLooping(true);
    m_AudioChuva->setVolume(0);
    m_AudioChuva->setReverbZoneMix(0);
    if (m_Config) m_AudioChuva->setClip(m_Config->SomDeChuvaLeve);
    SceneObject::create("Respingos da chuva", this)->add<RespingosDaChuva>()->SetChuva(m_Chuva);
    // Comes last because both calls use m_AudioChuva unchecked; it brings the new objects in line
    // with weather already under way.
    Chuvoso() ? AtivarChuva() : DesativarChuva();
}

void SistemaClimatico::CriarTempestade() {
    m_RaioVisual = SceneObject::create("Raio visual mobile", this)->add<RaioVisualMobile>();
    // Prepared here so that the first flash finds its line and material ready.
    m_RaioVisual->Preparar();

    m_AudioTrovao = SceneObject::create("Trovao distante", this)->add<SoundSource>();
    m_AudioTrovao->setSpatialBlend(0.25f);
    m_AudioTrovao->setMinDistance(35);
    m_AudioTrovao->setMaxDistance(900);
    m_AudioTrovao->setDopplerLevel(0);
    const Ref<LowPassEffect> abafado = m_AudioTrovao->add<LowPassEffect>();
    abafado->cutoff = 2400;
    abafado->resonance = 1.15f;
}

void SistemaClimatico::AtivarChuva() {
    // AtualizarChuva calls this on every frame of uncovered rain, so the flag keeps play from
    // being repeated.
    if (m_ChuvaAtiva || !m_Chuva) return;
    m_ChuvaAtiva = true;
    m_Chuva->play();
    if (m_AudioChuva->clip()) m_AudioChuva->play();
}

void SistemaClimatico::DesativarChuva() {
    m_Chuva->stop();
    m_Chuva->clear();
    m_AudioChuva->stop();
    m_ChuvaAtiva = false;
    // Emission is never negative, so -1 differs by more than 0.5 from the next value and makes
    // AtualizarChuva write the rate again.
    m_UltimaEmissao = -1;
}

void SistemaClimatico::AtualizarCobertura() {
    // Cover goes on being checked while the weight fades; once dry, the state is reset so that the
    // next rain doesn't begin as covered.
    if (!Chuvoso() && m_PesoChuva <= kSemChuva) {
        m_Coberto = false;
        return;
    }
    if (!KelsaMundo::ChegouAHora(m_ProximaCobertura, m_ModoMuitoLeve ? 0.5f : 0.25f) || !CameraAtiva()) return;
    const Vec3 origem = m_Camera->transform()->position() + Vec3::up() * 0.2f;
    m_Coberto =
        Physics::raycast(origem, Vec3::up(), kTetoMaisAlto, Physics::kDefaultMask, Triggers::Ignore).has_value();
    // The weight may take two seconds to fade, so drops already in flight are removed at once
    // under a roof.
    if (m_Coberto && m_Chuva) m_Chuva->clear();
}

void SistemaClimatico::AtualizarChuva() {
    if (!m_Chuva) return;
    float alvo = 0;
    // A roof gives the same target as dry weather, so the rain fades out and later back in: at 0.5
    // a second, heavy rain takes two seconds and light rain just under one.
    if (Chuvoso() && !m_Coberto) {
        alvo = m_Clima == TipoDeClima::ChuvaForte ? 1 : kPesoDaChuvaLeve;
        AtivarChuva();
    }
    if (m_ChuvaAtiva && CameraAtiva()) {
        m_Chuva->transform()->setPosition(m_Camera->transform()->position() + Vec3::up() * m_Config->AlturaDaChuva);
    }
    m_PesoChuva = math::moveTowards(m_PesoChuva, alvo, kRampaDoPeso * Time::delta());
    const float emissao = m_PesoChuva * MaximoDeParticulas() * kEmissaoPorParticula;
    if (math::abs(emissao - m_UltimaEmissao) > 0.5f) m_Chuva->rate = m_UltimaEmissao = emissao;
    AtualizarSomDaChuva();
    // Waits until the weight has run down, so the rain thins out instead of vanishing.
    if (alvo == 0 && m_PesoChuva <= kSemChuva && m_ChuvaAtiva) DesativarChuva();
}

void SistemaClimatico::AtualizarSomDaChuva() {
    SoundSource& fonte = *m_AudioChuva;
    const Asset<SoundClip>& som =
        m_Clima == TipoDeClima::ChuvaForte ? m_Config->SomDeChuvaForte : m_Config->SomDeChuvaLeve;
    if (fonte.clip() != som) {
        fonte.setClip(som);
        if (som) fonte.play();
    } else if (m_ChuvaAtiva && som && m_PesoChuva > kSemChuva && !fonte.isPlaying() && !Audio::isPaused()) {
        // Revives a loop that has stopped while the rain is active; paused audio is left alone,
        // since a silent source is expected then.
        fonte.play();
    }
    const float volume = m_Config->VolumeDaChuva * m_PesoChuva * KelsaUI::ConfiguracoesAudio::FatorAmbiente();
    // Unscaled time lets the volume follow the settings even while the game's clock stands still.
    fonte.setVolume(math::moveTowards(fonte.volume(), volume, kRampaDoVolume * Time::unscaledDelta()));
}

void SistemaClimatico::AtualizarRelampago() {
    // Comes before the return so that a flash fades even if the storm ends; from 1.4 it takes
    // 0.175 seconds.
    m_Flash = math::moveTowards(m_Flash, 0, kQuedaDoFlash * Time::delta());
    if (m_Clima != TipoDeClima::ChuvaForte || Time::unscaledNow() < m_ProximoRelampago) return;
    m_Flash = Random::range(0.9f, 1.4f);
    const Ref<Camera> camera = CameraAtiva();
    Vec3 ponto = (camera ? camera->transform() : transform())->position();
    float distancia = 180;
    // Overwrites ponto and distancia, which place and delay the thunder below; the values set
    // above serve when there is no bolt object.
    if (m_RaioVisual) m_RaioVisual->Disparar(camera, math::clamp01(m_Flash), ponto, distancia);
    if (m_AudioTrovao && m_Config->SomDeTrovao) {
        m_AudioTrovao->transform()->setPosition(ponto);
        m_AudioTrovao->setClip(m_Config->SomDeTrovao);
        m_AudioTrovao->setPitch(Random::range(0.68f, 0.84f));
        m_AudioTrovao->setVolume(Random::range(0.72f, 0.95f) * KelsaUI::ConfiguracoesAudio::FatorAmbiente());
        // Sound lags behind light: a distance of 180 gives a delay of about 0.52 seconds.
        m_AudioTrovao->playAfter(math::clamp(distancia / kVelocidadeDoSom, 0.18f, 1.8f));
    }
    m_ProximoRelampago = Time::unscaledNow() + Random::range(18, 48);
}

} // namespace KelsaClima
