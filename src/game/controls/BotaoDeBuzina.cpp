/*
 * Sounds a horn from a source attached to the vehicle the player is using. Each frame, a released
 * button, a stopped time scale or the lack of a vehicle silences it; otherwise the source is
 * prepared for the current vehicle and kept playing. The hold is sustained by jumping back inside
 * the clip.
 */
#include "game/controls/BotaoDeBuzina.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_CarController.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/BotoesDeMontar.h"
#include "game/controls/CarroDoJogador.h"

namespace KelsaControles {
namespace {

constexpr const char* k_NomeDoSom = "Buzina (Nq2)";

// The part of the clip that repeats while the button is held.
constexpr float k_InicioDoLaco = 0.3f;
// Both limits are shares of the clip's length.
constexpr float k_FimDoLaco = 0.78f;

Static<Ref<BotaoDeBuzina>> s_Instancia;

} // namespace

void BotaoDeBuzina::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Botao de Buzina", CriarSozinho);
}

void BotaoDeBuzina::onUpdate() {
    if (!m_Botao && HoraDeTentar())
        m_Botao = BotaoDoVeiculo("Botao Buzina",
                                 Placement::at(anchor::kBottom, anchor::kCenter, {-286, 135.5f}, {140, 75}), "buzina");
    if (!m_Botao || !m_Botao->Apertado() || Time::scale() <= 0) return Parar();

    bool moto = false;
    const Ref<Transform> veiculo = Veiculo(moto);
    if (!veiculo) return Parar();
    // Changing vehicle needs a new source, clip and pitch.
    if (!m_Som || veiculo != m_Veiculo) Preparar(veiculo, moto);
    if (!m_Som->clip()) return;

    // In a clip of 2 s, playing past 1.56 s jumps back to 0.6 s, so the opening is heard once and
    // the ending is held off. If a slow frame lets the clip run out, it starts again from the
    // beginning.
    const float duracao = m_Som->clip()->length();
    if (!m_Som->isPlaying())
        m_Som->play();
    else if (m_Som->time() > duracao * k_FimDoLaco)
        m_Som->setTime(duracao * k_InicioDoLaco);
}

// A mounted bike wins over a car, and `moto` is written even when the result is null.
Ref<Transform> BotaoDeBuzina::Veiculo(bool& moto) {
    const auto montada = KelsaBikeIntegration::LqmBikeDriveSource::Montada();
    moto = bool(montada);
    if (montada) return montada->transform();
    const Ref<Vekt_CarController> carro = CarroDoJogador();
    return carro && BotoesDeMontar::EmMotoOuCarro() ? carro->transform() : nullptr;
}

void BotaoDeBuzina::Preparar(Ref<Transform> veiculo, bool moto) {
    // Must come before m_Som is replaced, or the old vehicle's horn would play on out of reach.
    Parar();
    m_Veiculo = veiculo;
    Ref<Transform> lugar = veiculo->find(k_NomeDoSom);
    if (!lugar) {
        lugar = SceneObject::create(k_NomeDoSom, veiculo)->transform();
        lugar->setLocalPosition({0, 0.8f, moto ? 0.9f : 1.8f});
    }

    m_Som = lugar->getOrAdd<SoundSource>();
    m_Som->setClip(Resources::load<SoundClip>(moto ? "HudNq2Sons/buzina_moto" : "HudNq2Sons/buzina_carro"));
    // Built-in looping would repeat the whole clip, opening and ending included.
    m_Som->setLooping(false);
    m_Som->setVolume(1);
    m_Som->setSpatialBlend(1);
    m_Som->setRolloff(Rolloff::Linear);
    m_Som->setMinDistance(6);
    m_Som->setMaxDistance(120);
    m_Som->setDopplerLevel(0);
    m_Som->setPitch(moto ? 1.35f : 1);
    if (!m_Som->clip()) Log::warning("[Buzina] nao achei o som em Resources/HudNq2Sons.");
}

void BotaoDeBuzina::Parar() {
    if (m_Som) m_Som->stop();
}

} // namespace KelsaControles
