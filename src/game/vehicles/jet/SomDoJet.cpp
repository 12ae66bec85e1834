/*
 * Gives the jet ski its sound. At the start it makes one looping source for each engine layer, one
 * for the water and one for the winch, plus a source for single effects. Each frame it follows the
 * jet's state, starting or stopping the engine loops when riding begins or ends and easing volumes
 * and pitches towards their targets. Splashes and the winch are triggered by calls from outside.
 */
#include "game/vehicles/jet/SomDoJet.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "game/boot/sound/Som.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaJet {
namespace {

float FatorDosEfeitos() {
    return KelsaSom::Som::Fator(KelsaSom::CategoriaDeSom::Efeitos);
}

} // namespace

// A triangle around the layer's centre, silent from 0.3 away, with its peak at 0.55 of f. At speed
// 0.5 and f = 1, the layer centred on 0.38 gets 0.33 and the one on 0.66 about 0.26, so neighbours
// overlap. The layer must be 0 to 3.
float SomDoJet::VolumeDoMotor(int camada, float rotacao, float f) {
    const float c = k_Centros[size_t(camada)];
    return f * math::clamp01(1 - std::abs(rotacao - c) / 0.3f) * 0.55f;
}

// In the water the pitch goes from 0.78 at 0.3 below the centre, through 0.93 on it, to 1.08 at
// 0.3 above, and is held at those ends.
float SomDoJet::TomDoMotor(int camada, float rotacao, bool bicoNaAgua) {
    const float c = k_Centros[size_t(camada)];
    // Each layer rises through its band; out of the water the engine runs 6 % higher.
    return (bicoNaAgua ? 1.0f : 1.06f) * (0.78f + 0.3f * math::clamp01((rotacao - c) / 0.3f * 0.5f + 0.5f));
}

Ref<SoundSource> SomDoJet::Fonte(Asset<SoundClip> clipe, bool repete) {
    const Ref<SoundSource> fonte = object()->add<SoundSource>();
    fonte->setClip(std::move(clipe));
    fonte->setLooping(repete);
    fonte->setPlaysOnEnable(false);
    fonte->setSpatialBlend(1);
    fonte->setMinDistance(4);
    fonte->setMaxDistance(90);
    fonte->setRolloff(Rolloff::Linear);
    fonte->setDopplerLevel(0.3f);
    fonte->setVolume(0);
    return fonte;
}

void SomDoJet::onStart() {
    m_Jet = object()->get<JetSki>();
    const Asset<ReceitaDoJet> receita = ProdutoDoJet::Receita();
    // The sources then stay null, and the null checks in NoQuadro, Baque and Guincho make each of
    // them return early.
    if (!receita) return;
    const std::array<Asset<SoundClip>, 4> motor = {receita->MotorMarcha, receita->MotorBaixo, receita->MotorMedio,
                                                   receita->MotorAlto};
    for (size_t i = 0; i < motor.size(); ++i) m_Motor[i] = Fonte(motor[i], true);
    m_Agua = Fonte(receita->AguaCorrendo, true);
    m_Guincho = Fonte(receita->Guincho, true);
    m_Efeitos = Fonte(nullptr, false);
}

void SomDoJet::NoQuadro() {
    // The first engine source tells whether onStart got its recipe.
    if (!m_Jet || !m_Motor[0]) return;
    const JetSki& jet = *m_Jet;
    const float f = FatorDosEfeitos();
    const float dt = Time::delta();

    // Acts only on the change. m_Ligado starts false, so a jet that nobody rides does not play the
    // switch-off sound at the start.
    if (jet.Pilotado != m_Ligado) {
        m_Ligado = jet.Pilotado;
        for (const Ref<SoundSource>& fonte : m_Motor) {
            if (!fonte || !fonte->clip()) continue;
            if (m_Ligado) {
                // Apart in phase, so that the four loops never beat together.
                fonte->play();
                fonte->setTime(Random::range(0, math::max(fonte->clip()->length() - 0.1f, 0.1f)));
            } else {
                fonte->stop();
            }
        }
        if (m_Ligado) {
            if (m_Agua && m_Agua->clip() && !m_Agua->isPlaying()) m_Agua->play();
        } else if (const Asset<ReceitaDoJet> receita = ProdutoDoJet::Receita(); receita && receita->MotorDesligar) {
            m_Efeitos->playOnce(receita->MotorDesligar, f * 0.6f);
        }
    }

    const float rpm = jet.RotacaoDoMotor;
    for (size_t i = 0; i < m_Motor.size(); ++i) {
        SoundSource& fonte = *m_Motor[i];
        if (!fonte.clip()) continue;
        // Once the fade is below hearing the volume snaps to 0 and the layer is skipped until
        // someone rides again.
        if (!jet.Pilotado && fonte.volume() < 0.001f) {
            fonte.setVolume(0);
            continue;
        }
        const float alvo = jet.Pilotado ? VolumeDoMotor(int(i), rpm, f) : 0;
        // Closes a share of the gap each frame, about 13 % at 60 frames a second. The clamp keeps
        // a frame longer than 0.125 s from overshooting.
        fonte.setVolume(fonte.volume() + (alvo - fonte.volume()) * math::clamp01(8 * dt));
        fonte.setPitch(TomDoMotor(int(i), rpm, jet.BicoNaAgua));
    }

    if (m_Agua && m_Agua->clip()) {
        SoundSource& agua = *m_Agua;
        // Full at 70 km/h. At 35 km/h with Molhado at 0.5 or more, the target is 0.30 of the
        // effects level.
        const float a = math::clamp01(jet.VelocidadeKmh / 70);
        const float alvo =
            jet.Estado() == JetSki::Fase::NaAgua ? f * (a * 0.5f + 0.05f) * math::clamp01(jet.Molhado * 2) : 0;
        agua.setVolume(agua.volume() + (alvo - agua.volume()) * math::clamp01(5 * dt));
        agua.setPitch(0.85f + 0.4f * a);
        if (alvo > 0.01f && !agua.isPlaying()) {
            agua.play();
        } else if (alvo <= 0.01f && agua.isPlaying() && agua.volume() < 0.001f) {
            agua.stop();
            agua.setVolume(0);
        }
    }

    // Set every frame, so a change of the effects level reaches a winch that is already running.
    if (m_Guincho && m_Guincho->isPlaying()) m_Guincho->setVolume(f * 0.5f);
}

void SomDoJet::Baque(float forca) {
    if (!m_Efeitos || Time::now() < m_Proximo) return;
    const Asset<ReceitaDoJet> receita = ProdutoDoJet::Receita();
    if (!receita) return;
    Asset<SoundClip> clipe;
    if (forca > 0.6f && receita->Mergulho)
        clipe = receita->Mergulho;
    else if (!receita->Respingos.empty())
        clipe = receita->Respingos[size_t(Random::rangeInt(0, int(receita->Respingos.size())))];
    if (!clipe) return;
    // The wait starts only when a clip was found, so a call without one does not hold back the
    // next.
    m_Proximo = Time::now() + k_EntreRespingos;
    m_Efeitos->playOnce(clipe, (0.35f + 0.65f * math::clamp01(forca)) * FatorDosEfeitos());
}

void SomDoJet::Guincho(bool ligar) {
    if (!m_Guincho || !m_Guincho->clip()) return;
    if (!ligar) {
        m_Guincho->stop();
        return;
    }
    // Set before playing, because NoQuadro touches the winch's volume only while it plays.
    m_Guincho->setVolume(FatorDosEfeitos() * 0.5f);
    m_Guincho->play();
}

} // namespace KelsaJet
