#pragma once

#include "game/controls/ApertoLongo.h"
#include "game/hud/panels/Estado.h"
#include "game/hud/panels/kit/Montagem.h"
#include "game/hud/panels/widgets/Vevir.h"

namespace KelsaPainel {

class EstadoDaVevir : public EstadoDoPainel {
public:
    static constexpr const char* k_Prefixo = "KelsaPainel.Vevir.";
    static constexpr float k_EntreGravacoes = 120;

    enum class Passo { Nenhum, Hora, Minuto, Brilho };

    int ModoInformacao = 0; ///< The clock, the consumption or its average.
    int ModoOdometro = 0;
    int OffsetMinutos = 0; ///< From the world's clock.
    int Brilho = 5;        ///< 1..5.
    Passo PassoAjuste = Passo::Nenhum;
    int HoraEmAjuste = 0, MinutoEmAjuste = 0, BrilhoEmAjuste = 0;
    float UltimaAcaoAjuste = 0; ///< Unscaled.

    bool EmAjuste() const { return PassoAjuste != Passo::Nenhum; }
    int MinutoDoRelogio() const { return ModuloDia(MinutosDoMundo() + OffsetMinutos); }
    /// Keeps the clock or the brightness, whichever is being set.
    void Confirmar();

    void Ler() override;
    void Conferir(float kmh) override;

private:
    void Escrever() const override;
    void AoDesligar() override;
};

/// SEL steps the clock field and SET the odometer. Holding SET zeroes the trip; holding both opens the settings.
class ControlesVevir : public Behaviour {
public:
    void Preparar(Ref<Moto> moto, Ref<Graphic> sel, Ref<Graphic> set);
    void onUpdate();
    void onDisable();

private:
    static bool ShiftSegurado();
    void ClicouSel();
    void ClicouSet();
    void SegurouSet();

    Ref<Moto> m_Moto;
    Ref<Button> Sel, Set;
    Ref<KelsaControles::ApertoLongo> SelLongo, SetLongo;
    bool m_GastarSel = false, m_GastarSet = false, m_ComboDisparou = false, m_SelAnterior = false;
    float m_ComboDesde = -1, m_ProximoSel = -1;
};

/// A blue-lit negative LCD under a row of warning lights.
class TelaDaVevir : public Mostrador, public ComEstado<EstadoDaVevir> {
public:
    TelaDaVevir(Ref<Moto> moto, const Lugar& lugar);

    static void SelecionarInformacao(Ref<Moto> moto);
    static void SelecionarOdometro(Ref<Moto> moto);
    static void ZerarTrip(Ref<Moto> moto);
    static void EntrarAjuste(Ref<Moto> moto);
    static void IncrementarAjuste(Ref<Moto> moto);
    static void AvancarAjuste(Ref<Moto> moto);

private:
    void Desenhar(Ref<Moto> moto, const Leitura& leitura) override;
    void AtualizarInformacao(const Estado& e, bool teste);
    void MontarLcd();
    void MontarLuzes();
    Ref<Graphic> Tecla(const std::string& legenda, Vec2 centro);

    Ref<UiGroup> m_Conteudo;
    Ref<NumeroVevir> m_Velocidade;
    Ref<FitaRpmVevir> m_Fita;
    Ref<DigitosVevir> m_Relogio, m_Odometro;
    Ref<Label> m_Marcha, m_ModoOdometro, m_ModoInformacao, m_UnidadeInformacao;
    Ref<Graphic> m_N, m_TextoAbs, m_SetaEsquerda, m_SetaDireita, m_Abs, m_FarolAlto, m_Mil;
    std::array<Ref<Graphic>, 8> m_Combustivel;
    float m_RpmSuave = 0;
};

} // namespace KelsaPainel
