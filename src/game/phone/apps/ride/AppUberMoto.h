/*
 * Holds the ride app's widgets, grouped by page, next to its manager and the last state drawn. The
 * Montar methods fill the widget fields, and the drawing methods then write to them, so Montar has
 * to run first. Redesenhar picks the page and AtualizarVivo keeps its moving parts current.
 */
#pragma once

#include "game/people/GerenteDoUberMoto.h"
#include "game/phone/shell/AppDoCelular.h"

namespace engine {
// The header uses these two only inside Ref and Asset, so declaring them is enough here.
class Font;
class UiRect;
} // namespace engine

namespace KelsaCelular {

/// "Vode Vova", the ride-hailing app. It shows its manager's state and forwards the player's taps.
class AppUberMoto : public AppDoCelular {
public:
    /// Its pictures, painted once.
    struct Desenhos {
        static Asset<Sprite> Icone();
        static Asset<Sprite> Estrela();
    };

    static void Instalar();

    bool TemAviso() override;
    void AoHospedar() override;
    // A full redraw on opening makes up for the events skipped while the app was inactive.
    void AoAbrir() override { Redesenhar(); }
    void Atualizar() override;
    void TrocarDeTurno();

    static std::string Distancia(float metros);
    static std::string Comentario(int estrelas);
    /// The newest first.
    static std::string ListaDeReportes(const KelsaUber::CorridaDeMoto& corrida, int maximo);

private:
    using Estrelas = std::array<Ref<Picture>, 5>;

    // Screens.cpp
    void Montar(Asset<Font> fonte);
    void MontarCabecalho();
    void MontarOffline();
    void MontarProcurando();
    void MontarOferta();
    void MontarCorrida();
    void MontarFim();
    Ref<UiRect> NovaPagina(const char* nome);
    Callback<> NoGerente(void (KelsaUber::GerenteDoUberMoto::*acao)());

    Ref<KelsaUber::GerenteDoUberMoto> Gerente();
    KelsaUber::EstadoDaCorrida Estado();
    void Redesenhar();
    void AtualizarVivo();
    void EscreverFicha();
    void EscreverOffline();
    void EscreverOferta(const KelsaUber::CorridaDeMoto& corrida);
    void EscreverFim(const KelsaUber::CorridaDeMoto* corrida);
    void ContarAOferta();
    void AnimarAProcura();
    void AcompanharACorrida(const KelsaUber::CorridaDeMoto& corrida);
    /// A rating of 0 leaves them all unlit.
    static void PintarEstrelas(const Estrelas& estrelas, float nota);

    Asset<Font> m_Fonte;
    Ref<Label> m_Situacao, m_Nota, m_Hoje, m_Sequencia;
    Ref<Picture> m_Bolinha;
    Estrelas m_EstrelasDaNota;

    Ref<UiRect> m_TelaOffline;
    Ref<Label> m_CnhTexto, m_CnhDica, m_TextoDoTurno;
    Ref<Picture> m_CnhFundo, m_FundoDoTurno;
    // The button that sits on m_FundoDoTurno, kept apart so that taps can be switched off.
    Ref<Button> m_BotaoDoTurno;

    Ref<UiRect> m_TelaProcurando;
    Ref<Label> m_ProcurandoTexto, m_ProcurandoDica;
    Ref<Picture> m_Pulso;
    // Number of dots after the searching text, from 0 to 3.
    int m_Pontinhos = 0;

    Ref<UiRect> m_TelaOferta;
    Ref<Label> m_OfPassageiro, m_OfNotaPassageiro, m_OfEmbarque, m_OfEmbarqueDist, m_OfDestino, m_OfDestinoDist;
    Ref<Label> m_OfValor, m_OfValorDica, m_OfFatores, m_OfMotivo;
    Ref<Picture> m_OfBarra, m_OfAceitar;
    // Time of the last refusal already pulsed. It starts below any clock that counts from zero, so
    // the first refusal is taken as new.
    float m_RecusaMostradaEm = -100;

    Ref<UiRect> m_TelaCorrida;
    Ref<Label> m_CoStatus, m_CoPassageiro, m_CoDestino, m_CoValor, m_CoReportes, m_CoAlerta;
    // One bar per ride stage, indexed by the distance of the state from IndoBuscar.
    std::array<Ref<Picture>, 4> m_CoEtapas;
    Estrelas m_CoEstrelas;
    Ref<Picture> m_CoAlertaFundo;

    Ref<UiRect> m_TelaFim;
    Ref<Label> m_FimTitulo, m_FimMotivo, m_FimValor, m_FimDetalhe, m_FimReportes;
    Ref<Picture> m_FimFaixa;
    Estrelas m_FimEstrelas;

    // Null until Gerente finds one. Go through Gerente or Estado before using it.
    Ref<KelsaUber::GerenteDoUberMoto> m_Gerente;
    // The state last drawn in full, empty before the first draw.
    std::optional<KelsaUber::EstadoDaCorrida> m_Mostrado;
};

} // namespace KelsaCelular
