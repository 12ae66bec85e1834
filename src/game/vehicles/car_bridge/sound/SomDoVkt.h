#pragma once

#include "engine/Prelude.h"

class Vekt_Audio;

namespace engine {
class SoundClip;
}

namespace KelsaCarIntegration {

/// Keeps a car's own engine sounds quiet while another voice plays, and gives them back.
class SomDoVkt {
public:
    /// Everything does nothing without it.
    Ref<Vekt_Audio> audio;

    void CalarAsCamadas(bool calar);
    void CalarAPartida(bool calar);
    void TomarOsCliquesDaTroca();
    void TomarOsCliquesDoLimitador();
    void DevolverOsCliques();

private:
    using Clipes = std::optional<std::vector<Asset<SoundClip>>>;
    Clipes m_Troca, m_Limitador;
};

} // namespace KelsaCarIntegration
