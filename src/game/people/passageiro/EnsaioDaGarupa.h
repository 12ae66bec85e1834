#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaUber {

class GarupaDaMoto;
class PassageiroDeMoto;

/// A passenger set down beside a bike, who walks round it to a free side, climbs on once it stands still, rides, and
/// on request gets off and walks away: the ride without the job around it, for the driver and the tests.
class EnsaioDaGarupa : public Behaviour {
public:
    enum class Fase : int32_t { Indo = 0, Sentado = 1, Descendo = 2, Saindo = 3, Longe = 4 };

    /// Null, with the reason, without a bike, a body or the clips.
    static Ref<EnsaioDaGarupa> Comecar(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto, const std::string& skin,
                                       std::string& motivo);
    static const char* Nome(Fase fase);

    void onUpdate();
    void onDestroy();

    /// He gets off once the bike stands still.
    void Descer() { m_QuerDescer = true; }
    Fase Atual() const { return m_Fase; }
    Ref<PassageiroDeMoto> Passageiro() const { return m_Passageiro; }

private:
    Ref<PassageiroDeMoto> m_Passageiro;
    std::shared_ptr<GarupaDaMoto> m_Garupa;
    Fase m_Fase = Fase::Indo;
    bool m_QuerDescer = false;
};

} // namespace KelsaUber
