#pragma once

#include "engine/Prelude.h"
#include "engine/core/DateTime.h"

namespace engine {
class Font;
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaEconomia {
class ContratoDeFinanciamento;
} // namespace KelsaEconomia

namespace KelsaCelular {

/// The bank app's financing card: the running contract, with buttons to pay and to settle it, or the way to the branch.
class CartaoDeFinanciamento : public Behaviour {
public:
    /// `aoMedir` is told how far down the card ends, at every redraw.
    static Ref<CartaoDeFinanciamento> Criar(const SceneEntity* app, Asset<Font> fonte, Callback<float> aoMedir);

    void AoAbrir();
    void Atualizar();
    void PagarPeloApp();
    /// The first press only asks for a second.
    void QuitarPeloApp();
    void RotaAteOBanco();

private:
    using Contrato = KelsaEconomia::ContratoDeFinanciamento;

    /// A coloured box with a text on it.
    struct Etiqueta {
        Ref<Picture> Fundo;
        Ref<Label> Texto;

        void Mostrar(std::string_view texto, Color fundo, Color cor) const;
    };

    void MontarComContrato(const Asset<Font>& fonte);
    void MontarSemContrato(const Asset<Font>& fonte);
    void AoMudarOFinanciamento() { RefazerFinanciamento(true); }
    void RefazerFinanciamento(bool forcar);
    void EscreverBotoes(const Contrato& contrato, DateTime hoje) const;
    /// Shows an outcome in place of the instalment line for a while, with its sound.
    void Recado(std::string texto, bool deuCerto);

    Callback<float> m_AoMedir;
    Ref<UiRect> m_FinCom;
    Ref<UiRect> m_FinSem;
    Ref<Label> m_FinNome;
    Ref<Label> m_FinLinha;
    Etiqueta m_FinSelo;
    Etiqueta m_FinPagar;
    Etiqueta m_FinQuitar;

    std::string m_FinAssinatura;
    std::string m_FinRecado;
    Color m_FinCorDoRecado;
    float m_FinRecadoAte = 0;
    bool m_FinConfirmandoQuitar = false;
    float m_FinConfirmarAte = 0;
};

} // namespace KelsaCelular
