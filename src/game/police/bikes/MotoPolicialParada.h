#pragma once

#include "game/vehicles/services/sleep/Dorminhoco.h"

namespace ZavivuvAzuv {

class MotoDaPolicia;
class PilotoDaMotoPolicial;

/// A police bike on its stand, such as a road block's pair. Asleep, its officer keeps his last seated pose: his
/// animator is frozen and his grips, foot and head are no longer worked out. The bike, its lights and its engine run.
class MotoPolicialParada final : public KelsaVeiculos::Dorminhoco {
public:
    explicit MotoPolicialParada(Ref<MotoDaPolicia> moto);
    bool Valido() const override { return bool(m_Moto); }
    bool ChaveLigada() const override;

private:
    bool Quieto() const override;
    bool PodeDormir(float agora) const override;
    bool PrecisaAcordar() const override;
    void Dormir() override;
    void Acordar() override;
    bool Parada() const;

    Ref<MotoDaPolicia> m_Moto;
    Ref<PilotoDaMotoPolicial> m_Piloto;
    KelsaVeiculos::PecasDesligadas m_Desligadas;
};

} // namespace ZavivuvAzuv
