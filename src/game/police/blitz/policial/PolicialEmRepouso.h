#pragma once

#include "game/vehicles/services/sleep/Dorminhoco.h"

namespace KelsaBlitz {

class PolicialDaBlitz;

/// A road-block officer standing at his post. Asleep, far from the player and the camera, he keeps the pose he was
/// showing, gestures and all, with his animator frozen; whatever would move him wakes him first.
class PolicialEmRepouso final : public KelsaVeiculos::Dorminhoco {
public:
    explicit PolicialEmRepouso(Ref<PolicialDaBlitz> policial);
    bool Valido() const override { return bool(m_Policial); }
    bool ChaveLigada() const override;

private:
    bool Quieto() const override;
    bool PrecisaAcordar() const override;
    void Dormir() override;
    void Acordar() override;

    Ref<PolicialDaBlitz> m_Policial;
    KelsaVeiculos::PecasDesligadas m_Desligadas;
};

} // namespace KelsaBlitz
