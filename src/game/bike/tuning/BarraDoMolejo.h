#pragma once

#include "game/bike/tuning/FaixaDoTopo.h"

namespace engine {
class Button;
class Font;
class Label;
class Picture;
class Slider;
} // namespace engine

namespace KelsaBikeIntegration {
class ItemDoMolejo;
}

namespace KelsaCelular {

class Celular;

/// The one item of the body spring that the adjust bar edits: the row last tapped in the app, kept between runs.
class EscolhaDoMolejo {
public:
    static constexpr const char* k_Chave = "KelsaMolejo.v1.item";

    /// The chosen item, else the catalogue's first; none only for an empty catalogue.
    static const KelsaBikeIntegration::ItemDoMolejo* Item();
    static void Escolher(const KelsaBikeIntegration::ItemDoMolejo* item);
    static bool NoCatalogo(const KelsaBikeIntegration::ItemDoMolejo* item);
    static void Zerar();
};

/// The body spring's adjust bar across the top of the screen while riding: one setting at a time, two tests, back to
/// the app and close. It steps aside while another screen covers the game.
class BarraDoMolejo : public Behaviour {
public:
    static constexpr int kOrder = -1000;
    static constexpr int k_Ordem = 910;
    static constexpr float k_Largura = 760, k_Altura = 250, k_DoTopo = 124;
    static constexpr float k_IntervaloDaOlhada = 0.25f;

    static Ref<BarraDoMolejo> Instancia();
    /// Makes the bar for that phone when missing; none without a phone.
    static Ref<BarraDoMolejo> Garantir(Ref<Celular> celular = nullptr);
    static void Zerar();
    /// The tests kick only a seated rider whose spring is on.
    static bool PodeTestar();

    /// Closes the phone and shows the bar on that item, else on the chosen one.
    void Mostrar(const KelsaBikeIntegration::ItemDoMolejo* item = nullptr);
    /// Switched on, whether or not something covers it now.
    bool Ativa() const { return m_Ativa; }
    bool Visivel() const { return m_Visivel; }
    const KelsaBikeIntegration::ItemDoMolejo* Item() const { return m_Item; }
    /// "FECHAR".
    void Esconder();
    /// "CELULAR": back to the body spring's app.
    void VoltarAoCelular();
    /// "<" and ">": through every item of every tab, wrapping at both ends.
    void TrocarItem(int sinal);
    void PassoDoItem(int sinal);
    void Testar(int teste);

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    void Montar(Ref<Celular> celular);
    void AplicarVisibilidade(bool visivel);
    void Preencher();
    void PintarTestes();
    void AoMudarOMolejo();
    void AoAbrirConfiguracoes(Ref<KelsaUI::TelaConfiguracoes> tela);

    Asset<Font> m_Fonte;
    Ref<SceneObject> m_Painel;
    Ref<Label> m_Rotulo;
    Ref<Label> m_Valor;
    Ref<Button> m_Anterior;
    Ref<Button> m_Proximo;
    Ref<Button> m_Menos;
    Ref<Button> m_Mais;
    Ref<Slider> m_Deslizante;
    Ref<SceneObject> m_Seletor;
    std::array<Ref<Picture>, 2> m_Opcoes;
    std::array<Ref<Label>, 2> m_TextosDasOpcoes;
    Ref<Button> m_Buraco;
    Ref<Button> m_Freada;
    Ref<Label> m_TextoDoBuraco;
    Ref<Label> m_TextoDaFreada;
    const KelsaBikeIntegration::ItemDoMolejo* m_Item = nullptr;
    const KelsaBikeIntegration::ItemDoMolejo* m_ItemMontado = nullptr;
    bool m_Ativa = false;
    bool m_Visivel = false;
    bool m_Escrevendo = false;
    bool m_PodeTestar = false;
    bool m_TestesPintados = false;
    double m_ProximaOlhada = 0;
    FaixaDoTopo::Cursor m_Cursor;
    Ref<KelsaUI::TelaConfiguracoes> m_Configuracoes;
    bool m_Registrada = false;
};

} // namespace KelsaCelular
