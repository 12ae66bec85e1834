#pragma once

#include "game/world/lights/vehicle/LuzesDoVeiculo.h"

class Vekt_CarController;
class Vekt_Light;
class Vekt_Lights;

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaLuzes {

/// A car's lamps and light buttons. The state is the car's own `Vekt_Lights`; a car that brings lamp objects of its
/// own gets none from here.
class LuzesDoCarro : public LuzesDoVeiculo {
public:
    static Ref<LuzesDoCarro> DoJogadorAgora();

    bool FarolLigado() const override;
    bool Freando() const override;
    bool DoJogador() const override;
    bool Operante() const override;
    bool FarolAlto() const override;
    bool DeRe() const override;
    Pisca EstadoDoPisca() const override;
    void DesligarSeta() override;
    float RelogioDoPisca() const override;
    /// While one headlight's glass is whole.
    bool FrenteInteira() const override;
    bool SetasDianteirasInteiras() const override { return true; }
    /// While one tail lamp's glass is whole.
    bool LanternaInteira() const override;

    void AlternarAlerta();
    void AlternarSeta(bool esquerda);

    void onCreate();
    void onEnable();
    void onDisable();
    void onLateUpdate();

protected:
    void MontarLampadas() override;
    void AoJogadorSair() override;

private:
    Ref<Vekt_Lights> Luzes() const;
    void AoApertarAlertaDoVkt();
    void LerBotoes();
    void EsconderBotoes();
    void DarVidros();
    void ApagarAsQuebradas();

    Ref<Vekt_CarController> m_Carro;
    Ref<KelsaCarIntegration::VektDriveSource> m_Ponte;
    bool m_TemLuzesDoVkt = false;
    bool m_MostrandoFarol = false;
    /// Each lamp with the glass that its damage breaks, found as the lamps are made rather than every frame.
    std::vector<std::pair<Ref<LampadaDeVeiculo>, Ref<Vekt_Light>>> m_Vidros;
};

} // namespace KelsaLuzes
