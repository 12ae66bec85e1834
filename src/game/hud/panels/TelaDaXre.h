/*
 * Declares a panel, the odometer state it keeps for a bike and the mesh of its rev tape. The panel
 * inherits its drawing hook from Mostrador and its access to the state from ComEstado, which takes
 * the state type as a parameter.
 */
#pragma once

#include "game/hud/panels/Estado.h"
#include "game/hud/panels/kit/Montagem.h"

namespace KelsaPainel {

struct EstadoDaXre : EstadoDoPainel {
    static constexpr const char* k_Prefixo = "KelsaPainel.Xre.";
    static constexpr float k_EntreGravacoes = 30;
    int Modo = 0; ///< Of the odometer.
};

class FitaRpmXre : public FitaDoPainel {
public:
    /// On the LCD's grid.
    static Vec2 PosicaoNumero(int i);

protected:
    void buildMesh(UiMesh& vh) override;
};

/// A white-on-black LCD. SEL steps the odometer, and holding RESET zeroes the trip.
class TelaDaXre : public Mostrador, public ComEstado<EstadoDaXre> {
public:
    TelaDaXre(Ref<Moto> moto, const Lugar& lugar);

    // Static, so the button callbacks need just the bike and hold no pointer to the panel.
    static void SelecionarOdometro(Ref<Moto> moto);
    static void ZerarTrip(Ref<Moto> moto);

private:
    void Desenhar(Ref<Moto> moto, const Leitura& leitura) override;
    void MontarLcd();
    void MontarLuzes();
    void MontarBotoes(Ref<Moto> moto);

    Ref<UiGroup> m_Conteudo;
    Ref<NumeroXre> m_Velocidade;
    Ref<FitaRpmXre> m_Fita;
    Ref<DigitosXre> m_Relogio, m_Odometro;
    Ref<Label> m_ModoOdometro;
    Ref<Graphic> m_N, m_TextoAbs, m_Abs, m_FarolAlto, m_Setas, m_Mil;
    std::array<Ref<Graphic>, 8> m_Combustivel;
    Ref<Button> m_BotaoSel, m_BotaoReset;
    // Fraction of the rev scale, carried from one draw to the next for smoothing.
    float m_RpmSuave = 0;
};

} // namespace KelsaPainel
