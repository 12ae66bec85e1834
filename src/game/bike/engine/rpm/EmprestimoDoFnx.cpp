/*
 * Overrides the clip engine's load source, volume, pitch and crackles, and keeps what it found so
 * that it can be put back. Scaling starts from the kept value, so repeated calls don't compound.
 */
#include "game/bike/engine/rpm/EmprestimoDoFnx.h"

#include "framework/clip_engine/ExhaustCrackle.h"

namespace KelsaBikeIntegration {

void EmprestimoDoFnx::ImporCarga(Fnx& fnx, float carga) {
    if (!m_ModoDaCargaOriginal) m_ModoDaCargaOriginal = std::exchange(fnx.loadSource, clip_engine::LoadSource::Fed);
    fnx.engineLoad = carga;
}

bool EmprestimoDoFnx::VolumeAindaENosso(const Fnx& fnx) const {
    return m_VolumeBase && math::approximately(fnx.masterVolume, m_VolumeEscrito);
}

void EmprestimoDoFnx::ModularVolume(Fnx& fnx, float fator) {
    // A volume changed by someone else becomes the new base: after writing 0.4, finding 0.6 means
    // that 0.6 is scaled from now on.
    if (!VolumeAindaENosso(fnx)) m_VolumeBase = fnx.masterVolume;
    fnx.masterVolume = m_VolumeEscrito = *m_VolumeBase * fator;
}

void EmprestimoDoFnx::DevolverACarga(Fnx& fnx) {
    if (m_ModoDaCargaOriginal) fnx.loadSource = *m_ModoDaCargaOriginal;
    // Someone else's later change is left alone.
    if (VolumeAindaENosso(fnx)) fnx.masterVolume = *m_VolumeBase;
    m_ModoDaCargaOriginal.reset();
    m_VolumeBase.reset();
}

void EmprestimoDoFnx::ModularTom(Fnx& fnx, float fator) {
    if (!m_TomDoFnx) m_TomDoFnx = fnx.pitchMultiplier;
    fnx.pitchMultiplier = fator * *m_TomDoFnx;
    m_TomMexido = true;
}

void EmprestimoDoFnx::DevolverOTom(Fnx& fnx) {
    // The kept pitch is not cleared, so later calls scale the same original.
    if (std::exchange(m_TomMexido, false)) fnx.pitchMultiplier = *m_TomDoFnx;
}

void EmprestimoDoFnx::SilenciarEstouros(const Fnx& fnx, bool mudo) {
    if (!m_Estouros) {
        m_Estouros.emplace();
        for (const auto& achado : fnx.getAllInChildren<clip_engine::ExhaustCrackle>(Inactive::Include))
            m_Estouros->push_back({achado});
    }
    if (std::exchange(m_EstourosMudos, mudo) == mudo) return;
    for (Estouro& estouro : *m_Estouros) {
        if (!estouro.componente) continue;
        // Remembered so that a crackle already off stays off after unmuting.
        if (mudo) estouro.ligado = estouro.componente->enabled();
        estouro.componente->setEnabled(!mudo && estouro.ligado);
    }
}

} // namespace KelsaBikeIntegration
