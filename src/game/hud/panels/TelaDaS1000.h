/*
 * Declares the stored state of a sport-bike panel and the touch screen that shows it. The screen's
 * actions are static and take the bike, so they reach the state through it and need no screen
 * object. Drawing receives the state as const and only reads it.
 */
#pragma once

#include "game/hud/panels/Estado.h"
#include "game/hud/panels/kit/Montagem.h"
#include "game/hud/panels/widgets/S1000.h"

namespace KelsaPainel {

class EstadoDaS1000 : public EstadoDoPainel {
public:
    static constexpr const char* k_Prefixo = "KelsaPainel.S1000.";
    static constexpr float k_EntreGravacoes = 30;

    // Latched by Conferir and cleared each time the ignition comes on, so the check is repeated on
    // every start.
    bool DtcConcluido = false;
    int ModoOdometro = 0; ///< The total, two trips, the tank and the range.
    // An index into k_Modos; 4 is RACE PRO 1, the first mode that shows the DTC box.
    int Modo = 4;         ///< Of riding.
    bool Formato24 = true;
    bool Imperial = false;

    void Ler() override;
    void Conferir(float kmh) override;

private:
    void Escrever() const override;
    void AoLigar() override { DtcConcluido = false; }
};

/// A touch screen: the riding mode, the information line and the clock answer to taps and long presses.
class TelaDaS1000 : public Mostrador, public ComEstado<EstadoDaS1000> {
public:
    TelaDaS1000(Ref<Moto> moto, const Lugar& lugar);

    // These share one signature so that MontarBotoes can pass them as plain function pointers.
    static void SelecionarOdometro(Ref<Moto> moto);
    static void ZerarTrip(Ref<Moto> moto);
    static void SelecionarModo(Ref<Moto> moto);
    static void AlternarFormatoHorario(Ref<Moto> moto);
    static void AlternarUnidade(Ref<Moto> moto);

private:
    void Desenhar(Ref<Moto> moto, const Leitura& leitura) override;
    void DesenharGiro(const Estado& e);
    void DesenharInformacao(const Estado& e);
    void DesenharLuzes(const Estado& e, const Leitura& leitura);
    void MontarTela();
    void MontarLuzes();
    void MontarBotoes(Ref<Moto> moto);

    Ref<UiGroup> m_Conteudo;
    Ref<NumeroS1000> m_Velocidade, m_GiroNumerico;
    Ref<FitaRpmS1000> m_Fita;
    Ref<Label> m_Marcha, m_Relogio, m_Modo, m_ModoOdometro, m_Odometro, m_UnidadeVelocidade;
    // One label for each even thousand from 0 to 14, at index thousand / 2.
    std::array<Ref<Label>, 8> m_NumerosRpm;
    Ref<Graphic> m_SetaEsquerda, m_SetaDireita, m_Abs, m_TextoAbs, m_FarolAlto, m_Mil, m_Dtc;
    Ref<AvisoDtcS1000> m_Geral;
    Ref<SceneObject> m_Tanque, m_DtcBox;
    std::vector<Ref<Button>> m_Botoes;
    float m_RpmSuave = 0;
};

} // namespace KelsaPainel
