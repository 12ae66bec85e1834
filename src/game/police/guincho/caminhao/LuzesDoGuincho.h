#pragma once

#include "game/world/lights/vehicle/LuzesDoVeiculo.h"

namespace KelsaGuincho {

/// The flatbed's headlamps and tail lamps, lit while the impound has the truck out, by day as a working truck drives.
/// Its model marks each lamp with an object named "headlights" or "taillights" that faces the way the lamp shines;
/// the platform's own tail lamps ride on it as it tilts and slides.
class LuzesDoGuincho : public KelsaLuzes::LuzesDoVeiculo {
public:
    static constexpr std::string_view k_Farol = "headlights";
    static constexpr std::string_view k_Lanterna = "taillights";

    bool FarolLigado() const override;
    bool Freando() const override { return false; }
    bool DoJogador() const override { return false; }
    /// The lamps it found on the model.
    int Lampadas() const { return int(m_Farois.size() + m_Lanternas.size()); }

protected:
    void MontarLampadas() override;
};

} // namespace KelsaGuincho
