#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Placement.h"
#include "engine/ui/TextStyle.h"

namespace engine {
class Button;
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaEconomia {

/// What the bank's and the mansion's full-screen panels share: the screen, the palette and the building blocks.
/// Everything is laid out from the top-left corner of a 2200 x 1080 block.
class PainelDeCompra : public Behaviour {
public:
    bool EstaAberto() const { return m_Tela && m_Tela->activeSelf(); }
    bool TemTela() const { return bool(m_Tela); }
    /// Just after a page appears, so that the tap that brought it cannot press one of its buttons too.
    bool Travado() const { return Time::unscaledNow() - m_TrocouEm < k_TravaDoToque; }

protected:
    struct Botao {
        Ref<Picture> Fundo;
        Ref<Label> Rotulo;
    };

    static constexpr float k_TravaDoToque = 0.35f;
    static constexpr float k_TempoDeConfirmar = 3;
    static constexpr float k_TempoDoAviso = 3.5f;
    static constexpr float k_Raio = 22;
    static constexpr Color k_Verde{0.063f, 0.788f, 0.333f};
    static constexpr Color k_Vermelho{0.86f, 0.16f, 0.16f};
    static constexpr Color k_Escuro = Color::grey(0.141f);
    static constexpr Color k_Cartao = Color::white();
    static constexpr Color k_Tinta = Color::grey(0.149f);
    static constexpr Color k_Cinza = Color::grey(0.46f);

    /// The colour in the current theme.
    static Color T(Color cor);
    static Placement Pos(const Rect& lugar) { return Placement::topLeft(lugar.x, lugar.y, lugar.width, lugar.height); }
    static Ref<Picture> Cartao(std::string nome, const SceneEntity* pai, Rect lugar);
    static Ref<Label> Texto(std::string nome, const SceneEntity* pai, std::string_view conteudo, float tamanho,
                            Color cor, TextAlign alinhamento, Rect lugar);
    /// A text that wraps.
    static Ref<Label> Paragrafo(std::string nome, const SceneEntity* pai, std::string_view conteudo, float tamanho,
                                Color cor, TextAlign alinhamento, Rect lugar);
    static void PintarBotao(const Botao& botao, std::string_view rotulo, Color cor, Color corDoRotulo = Color::white());
    static void Som(std::string_view chave);
    /// Clears the interface's selection.
    static void Solte();

    /// Builds it closed. The labels of its buttons shrink from that size.
    void MontarATela(std::string nome, Color fundo, float tamanhoDosRotulos);
    Botao NovoBotao(std::string nome, const SceneEntity* pai, Rect lugar, Color cor, std::string_view rotulo,
                    Callback<> acao) const;
    /// Puts the phone and the banner away, and frees the cursor.
    void MostrarATela();
    void EsconderATela();
    void TravarOToque() { m_TrocouEm = Time::unscaledNow(); }
    /// The back key was pressed for this panel, once the tap lock is over; it is taken from the rest of the game.
    bool VoltouPelaTecla();
    /// True once after each change of the balance, and once after opening.
    bool SaldoMudou();

    Ref<UiRect> m_Conteudo;

private:
    Ref<SceneObject> m_Tela;
    std::optional<int> m_SaldoMostrado;
    float m_TamanhoDosRotulos = 0;
    float m_TrocouEm = -10;
    bool m_SoltouCursor = false;
};

} // namespace KelsaEconomia
