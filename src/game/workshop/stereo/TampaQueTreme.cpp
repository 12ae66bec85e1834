/*
 * Each late update looks up the vehicle's stereo, eases a low-pass filter on its sound source by
 * how far the trunk lid is open, then turns the lid's panels by a small angle that follows the
 * bass. The turn is added on top of whatever pose the panel already has: m_MinhaUltima holds what
 * was last added to each panel, so the next frame can swap it for the new turn.
 */
#include "game/workshop/stereo/TampaQueTreme.h"

#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_PartConstraint.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/stereo/AltoFalante.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace KelsaSomAutomotivo {

Ref<TampaQueTreme> TampaQueTreme::Garantir(Ref<SceneObject> veiculo) {
    return veiculo ? veiculo->transform()->getOrAdd<TampaQueTreme>() : nullptr;
}

void TampaQueTreme::onLateUpdate() {
    const double agora = Time::unscaledNowPrecise();
    // Until a trunk is found the search repeats at most once a second, on unscaled time.
    if (!m_Porta && agora >= m_ProximaBusca) {
        m_ProximaBusca = agora + 1;
        m_Carro = get<Vekt_CarController>();
        auto porta = KelsaVadarez::PortaMalas::De(m_Carro.get());
        if (porta && porta->Existe()) {
            m_Porta = std::move(porta);
            m_MinhaUltima.assign(size_t(m_Porta->QuantasFolhas()), Quat::identity());
        }
    }
    const Ref<SomAutomotivo> som = SomAutomotivo::DoVeiculo(object());
    // Runs before the trunk test, so a vehicle with no trunk found is muffled too, as if closed.
    Abafar(som);
    if (!m_Porta) return;
    const KelsaVadarez::PortaMalas& porta = *m_Porta;
    const float g = som ? som->Grave() : 0;
    if (porta.Progresso() > 0.02f || porta.Mexendo() || g < graveMinimo || intensidade <= 0) return Desfazer();

    // With g 0.5, intensidade 1 and a tremble of 1, the defaults give 0.5 * (0.2 + 0.25) = 0.225
    // degrees.
    const float angulo = g * intensidade * (empurrao + tremida * AltoFalante::Tremida());
    for (int i = 0; i < porta.QuantasFolhas() && i < int(m_MinhaUltima.size()); ++i) {
        const Ref<Transform> pivo = porta.PivoDaFolha(i);
        if (!pivo) continue;
        const Quat q = Quat::angleAxis(angulo, porta.EixoDaFolha(i));
        // Taking out the last turn and adding the new one in a single step keeps turns from piling
        // up.
        Girar(porta, i, *pivo, m_MinhaUltima[i].inverse() * q);
        m_MinhaUltima[i] = q;
    }
}

void TampaQueTreme::Girar(const KelsaVadarez::PortaMalas& porta, int folha, Transform& pivo, const Quat& giro) {
    // A panel with a body of its own is drawn through its constraint, as the trunk turns it: turning its pivot would
    // knock that body against the panels beside it and keep a parked car awake.
    if (const Ref<Vekt_PartConstraint> preso = porta.PresoDaFolha(folha))
        preso->rotationOffset = preso->rotationOffset * giro;
    else
        pivo.setLocalRotation(pivo.localRotation() * giro);
}

void TampaQueTreme::Desfazer() {
    const KelsaVadarez::PortaMalas* porta = m_Porta.get();
    for (size_t i = 0; i < m_MinhaUltima.size(); ++i) {
        if (std::abs(dot(m_MinhaUltima[i], Quat::identity())) > 0.999999f) continue;
        if (const Ref<Transform> pivo = porta ? porta->PivoDaFolha(int(i)) : nullptr)
            Girar(*porta, int(i), *pivo, m_MinhaUltima[i].inverse());
        m_MinhaUltima[i] = Quat::identity();
    }
}

void TampaQueTreme::Abafar(Ref<SomAutomotivo> som) {
    const Ref<SomAutomotivo> principal = som ? som->Principal() : nullptr;
    const Ref<SoundSource> fonte = principal ? principal->Fonte() : nullptr;
    if (!abafarFechado || !fonte) return LimparOFiltro();
    if (!m_Filtro || m_Filtro->object() != fonte->object()) {
        LimparOFiltro();
        m_Filtro = fonte->get<LowPassEffect>();
        // A filter already on the source is borrowed; only one added here is destroyed later.
        m_FiltroMeu = !m_Filtro;
        if (!m_Filtro) {
            m_Filtro = fonte->transform()->add<LowPassEffect>();
            m_Filtro->cutoff = corteAberto;
        }
        m_Filtro->resonance = 1;
    }
    const float p = m_Porta ? math::clamp01(m_Porta->Progresso()) : 0;
    // Smoothstep, then a blend of logarithms so that the sweep sounds even: half open gives s =
    // 0.5 and a target near 4450, between 900 and 22000.
    const float s = 3 * p * p - 2 * p * p * p;
    const float fechado = std::log(std::max(corteFechado, 10.0f));
    const float alvo = std::exp(fechado + (std::log(std::max(corteAberto, 10.0f)) - fechado) * s);
    // Independent of frame rate: about 63% of the remaining way is covered in tempoDoAbafo
    // seconds.
    const float k = std::clamp(1 - std::exp(-Time::delta() / std::max(tempoDoAbafo, 0.01f)), 0.0f, 1.0f);
    const float atual = std::log(std::max(m_Filtro->cutoff, 10.0f));
    m_Filtro->cutoff = std::exp(atual + (std::log(alvo) - atual) * k);
    // The cutoff nears corteAberto without reaching it, so the filter switches off a little
    // earlier.
    m_Filtro->setEnabled(m_Filtro->cutoff < 21000);
}

void TampaQueTreme::LimparOFiltro() {
    if (m_Filtro) {
        if (m_FiltroMeu) {
            destroy(m_Filtro.get());
        } else {
            m_Filtro->cutoff = corteAberto;
        }
    }
    m_Filtro = nullptr;
    m_FiltroMeu = false;
}

void TampaQueTreme::onDisable() {
    Desfazer();
    LimparOFiltro();
}

} // namespace KelsaSomAutomotivo
