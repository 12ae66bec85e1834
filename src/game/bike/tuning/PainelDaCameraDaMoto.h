/*
 * Declares the camera strip's layout constants, its open and close controls, and the static
 * helpers that map an item number from 0 to 4 to a field, range, step and text. Garantir supplies
 * the one instance, Mostrar and Esconder start and end a session, and the private methods build
 * the widgets and keep them in step with the bike's stored setting.
 */
#pragma once

#include "game/bike/tuning/FaixaDoTopo.h"

namespace engine {
class Button;
class Font;
class Label;
class Slider;
class UiRect;
} // namespace engine

namespace KelsaPersonagem {
struct AjusteDaCameraDaMoto;
} // namespace KelsaPersonagem

namespace KelsaUI {
class TelaConfiguracoes;
} // namespace KelsaUI

namespace KelsaCelular {

class Celular;

/// A strip across the top of the screen that tunes the first-person view of the bike he rides, live.
class PainelDaCameraDaMoto : public Behaviour {
public:
    static constexpr int kOrder = -1000;
    // Adding an item means extending k_Rotulos, the tables in Minimo and Maximo, and the cases in
    // Ler, Gravar, PassoDe and Formatar; the grid has six places, one of them the footer.
    static constexpr int k_Itens = 5;
    static constexpr int k_Ordem = 910;
    static constexpr float k_Largura = 1180, k_Altura = 300, k_DoTopo = 104, k_Margem = 24, k_Vao = 16;
    static constexpr float k_AlturaDaCelula = 100;
    static constexpr float k_IntervaloDaOlhada = 0.25f;
    static constexpr std::array<const char*, k_Itens> k_Rotulos{"FOV", "FRENTE / TRÁS", "ESQUERDA / DIREITA",
                                                                "CIMA / BAIXO", "ROTAÇÃO"};

    static Ref<PainelDaCameraDaMoto> Instancia();
    /// The panel, made when missing. Null without a phone.
    static Ref<PainelDaCameraDaMoto> Garantir(Ref<Celular> celular = nullptr);
    static void Zerar();

    // Active means opened by Mostrar; an active strip may still be invisible while something
    // covers it.
    bool Ativa() const { return m_Ativa; }
    bool Visivel() const { return m_Visivel; }
    const std::string& Chave() const { return m_Chave; }

    void Mostrar();
    /// "FECHAR".
    void Esconder();
    /// "PADRÃO".
    void Restaurar();
    // The sign is -1 or 1 and is multiplied by the item's step.
    void Passo(int item, int sinal);
    void MudarItem(int item, float valor);

    static float Ler(const KelsaPersonagem::AjusteDaCameraDaMoto& ajuste, int item);
    // Changes only the struct passed in; storing it is left to CameraPorMoto. An unknown item
    // changes nothing.
    static void Gravar(KelsaPersonagem::AjusteDaCameraDaMoto& ajuste, int item, float valor);
    static float Minimo(int item);
    static float Maximo(int item);
    static float PassoDe(int item);
    static float PadraoDoCampo();
    static std::string Formatar(int item, float valor);

    void onCreate();
    void onUpdate();
    void onDestroy();
    void onPause(bool pausado);

private:
    void Montar(Ref<Celular> celular);
    void MontarItem(int item, const Ref<UiRect>& grade, float x, float y, float w);
    void AplicarVisibilidade(bool visivel);
    void Preencher();
    void AoMudarACamera();
    void AoAbrirConfiguracoes(Ref<KelsaUI::TelaConfiguracoes> tela);

    Asset<Font> m_Fonte;
    Ref<SceneObject> m_Painel;
    Ref<Label> m_Moto;
    Ref<Label> m_Aviso;
    Ref<SceneObject> m_Grade;
    Ref<Button> m_Padrao;
    Ref<Label> m_TextoDoPadrao;
    std::array<Ref<Slider>, k_Itens> m_Deslizantes;
    std::array<Ref<Label>, k_Itens> m_Valores;
    // Key of the bike last seen, empty when he rides none; refreshed by onUpdate while the strip
    // is active.
    std::string m_Chave;
    bool m_Ativa = false;
    bool m_Visivel = false;
    bool m_Escrevendo = false;
    bool m_FecharOCelular = false;
    // Remembers that first person was turned on by the panel, so that Esconder can undo it.
    bool m_LigouAPrimeira = false;
    double m_ProximaOlhada = 0;
    FaixaDoTopo::Cursor m_Cursor;
    // Set once onCreate accepts this panel as the instance; onDestroy does nothing without it.
    bool m_Registrada = false;
    Ref<KelsaUI::TelaConfiguracoes> m_Configuracoes;
};

} // namespace KelsaCelular
