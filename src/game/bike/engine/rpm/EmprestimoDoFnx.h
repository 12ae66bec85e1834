#pragma once

#include "framework/clip_engine/FnxEngineSound.h"

namespace clip_engine {
class ExhaustCrackle;
}

namespace KelsaBikeIntegration {

/// Borrows a clip engine's load, volume, pitch and crackle for a while, and gives each back as it was.
class EmprestimoDoFnx {
public:
    using Fnx = clip_engine::FnxEngineSound;

    void ImporCarga(Fnx& fnx, float carga);
    void ModularVolume(Fnx& fnx, float fator);
    /// The volume too, unless someone else has set it meanwhile.
    void DevolverACarga(Fnx& fnx);
    void ModularTom(Fnx& fnx, float fator);
    void DevolverOTom(Fnx& fnx);
    void SilenciarEstouros(const Fnx& fnx, bool mudo);

private:
    struct Estouro {
        Ref<clip_engine::ExhaustCrackle> componente;
        bool ligado = true;
    };

    bool VolumeAindaENosso(const Fnx& fnx) const;

    std::optional<clip_engine::LoadSource> m_ModoDaCargaOriginal; ///< Set while the load is ours.
    std::optional<float> m_VolumeBase;
    float m_VolumeEscrito = 0;
    std::optional<float> m_TomDoFnx;
    bool m_TomMexido = false;
    std::optional<std::vector<Estouro>> m_Estouros;
    bool m_EstourosMudos = false;
};

} // namespace KelsaBikeIntegration
