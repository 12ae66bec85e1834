#pragma once

#include "engine/Prelude.h"
#include "game/ads/Anuncios.h"

#include <functional>
#include <optional>

namespace engine {
class Button;
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaXJ6 {

class BotaoDeAnuncioXJ6;

/// The stolen-bike mission's screen side: its objective on the action prompt's strip, its notices, the context
/// action of the place he stands at, and the chop shop's sale card, where the parts sell for dirty money or, after a
/// rewarded advert, for twice that. It also builds the rectangles, pictures and texts of the crime screens.
class PainelDaXJ6 : public Behaviour {
public:
    static constexpr Color Fundo{0.035f, 0.066f, 0.077f, 0.98f};
    static constexpr Color Cartao{0.1f, 0.15f, 0.17f, 1};
    static constexpr Color Ambar{0.29f, 0.9f, 0.79f, 1};
    static constexpr Color Vermelho{1, 0.39f, 0.4f, 1};
    static constexpr Color Verde{0.43f, 0.96f, 0.73f, 1};
    static constexpr Color Cinza{0.67f, 0.76f, 0.77f, 1};
    static constexpr Color Sujo{0.89f, 0.72f, 0.45f, 1};
    static constexpr std::string_view NomeDaVenda = "Venda do desmanche";

    /// Null on success, else the refusal to show.
    using Vender = std::function<std::optional<std::string>(bool dobro)>;

    // Set by the scene: the modal root (open while active), the rounded image whose sprite the card borrows, and the
    // text whose font it borrows.
    Ref<SceneObject> m_Modal;
    Ref<Picture> m_Botao;
    Ref<Label> m_Titulo;

    /// A named rectangle of that size at that position from its parent's centre.
    static Ref<UiRect> Ret(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho);
    /// A rectangle filled with one colour; it lets touches through.
    static Ref<Picture> Imagem(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, Color cor);
    /// A line of text in the default font, centred or on the left of the middle line; it lets touches through.
    static Ref<Label> Texto(std::string nome, std::string_view texto, const SceneEntity* pai, bool centrado,
                            Vec2 posicao, Vec2 tamanho, float corpo, Color cor);

    bool Aberto() const;
    /// Held on the prompt for 4 s and published as a notice.
    void Aviso(std::string_view texto, bool sucesso);
    /// The current objective on the prompt's strip; said once while it stays the same.
    void Hud(std::string_view titulo, std::string_view descricao);
    /// Offers the place's action for this frame.
    void Contexto(std::string_view rotulo, Callback<> acao);
    /// Opens the sale card of a finished batch.
    void Venda(std::string_view nomeDaMoto, int centavos, Vender vender, Callback<> fechar);
    void Fechar();
    void onDestroy();
    void CancelarEspera();

    Ref<UiRect> CartaoDaVenda() const { return m_VendaCartao; }
    Ref<Label> RecadoDaVenda() const { return m_VendaRecado; }
    bool EsperandoAnuncio() const { return m_EsperandoAnuncio; }
    void VenderNormal();
    void AssistirDobro();

    void onUpdate();

private:
    void Montar();
    void Carregando(bool sim);
    void Recado(std::string_view texto, bool erro);
    bool NaVenda() const;
    const std::string& Descricao(std::string_view rotulo);
    Ref<Picture> Redondo(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, Color cor);

    Transient<Callback<>> m_Fechar;
    float m_Entrada = 0;
    float m_ErroAte = 0;
    std::string m_HudMensagem;
    std::string m_HudTitulo, m_HudDescricao, m_HudTexto;
    bool m_TemHudTexto = false;
    Ref<SceneObject> m_Venda;
    Ref<UiRect> m_VendaCartao;
    Ref<BotaoDeAnuncioXJ6> m_VendaEfeito;
    Ref<Label> m_VendaDescricao, m_VendaValor, m_VendaChamada, m_VendaDobro, m_VendaNormal, m_VendaRecado;
    Ref<Button> m_VendaPremiado, m_VendaVender;
    Transient<Vender> m_Vender;
    bool m_EsperandoAnuncio = false;
    // A desktop's sale card frees the pointer for its buttons, as the other panels do, and gives it back.
    bool m_SoltouCursor = false;
    int m_NumeroDaEspera = 0;
    Transient<KelsaAnuncios::TesteDeValidade> m_ValidadeDoAnuncio;
    // The last description offered, so that an unchanged offer builds no text.
    std::string m_RotuloDaOferta, m_DescricaoDaOferta;
    int m_ChaveDaOferta = -1;
};

} // namespace KelsaXJ6
