#pragma once

#include "game/vehicles/services/sleep/Dorminhoco.h"

namespace engine {
class Renderer;
}
namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaVeiculos {

/// One of the player's bikes. Asleep, its unseen rider rig is off, and later its fenders; its body keeps running.
class MotoEstacionada final : public Dorminhoco {
public:
    /// Metres: far enough that nobody sees a rider stop breathing. The police's parked bikes and road-block officers
    /// sleep at the same distances.
    static constexpr float k_Dorme = 35;
    static constexpr float k_Acorda = 25;

    MotoEstacionada(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto, float agora);
    bool Valido() const override { return bool(m_Moto); }
    bool ChaveLigada() const override;

private:
    bool Quieto() const override;
    bool PodeDormir(float agora) const override;
    bool PrecisaAcordar() const override;
    void Dormir() override;
    void Acordar() override;
    void DormindoA4Hz() override;
    bool Largada() const;
    float Rapidez() const;

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;
    Ref<Animator> m_Piloto;
    Ref<Component> m_Animacao; ///< The rider's animation, when the bike has one.
    std::vector<Ref<Renderer>> m_RenderersDoPiloto;
    std::vector<Ref<Component>> m_ParaBarros;
    float m_RegistradaEm;
    float m_ParaBarroDormeApos; ///< Seconds without a rider, by when the scrape trails have faded.
    PecasDesligadas m_PilotoDesligado;
    PecasDesligadas m_ParaBarroDesligado;
    bool m_ParaBarroDormindo = false;
};

} // namespace KelsaVeiculos
