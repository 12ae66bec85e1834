#pragma once

#include "engine/Prelude.h"

#include <map>

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaZevova {

/// Brings the module onto the ridden bike, or the garage bike that carries it while he walks: hands its setting and
/// exhaust to the rev limiter, takes them away when the module is out, and re-applies the power when its map changes.
class AplicadorDoZevova : public Behaviour {
public:
    /// Before the gearbox, the rev limiter and the controller.
    static constexpr int kOrder = -20;
    static constexpr float k_Procura = 1; ///< Seconds between searches of the garage.

    static inline Static<Ref<AplicadorDoZevova>> s_Instancia;

    static void CriarSozinho();
    static void Zerar();

    void onCreate();
    void onEnable();
    void onDisable();
    void onDestroy();
    void onUpdate();
    void onPause(bool pausado);
    void onQuit();

private:
    using Ponte = Ref<KelsaBikeIntegration::LqmBikeDriveSource>;

    void Ligar(Ponte ponte);
    void AoMudar(const std::string& id);
    void EsquecerMortas();

    Ponte m_Montada;
    std::map<EntityId, Ponte> m_Motos;
    std::map<EntityId, float> m_Fator;
    std::vector<EntityId> m_Mortas;
    float m_ProximaProcura = 0;
    bool m_ArteCarregada = false;
};

} // namespace KelsaZevova
