#pragma once

#include "engine/Prelude.h"

namespace engine {
class Button;
class Canvas;
class Label;
class Picture;
class Sprite;
class Texture;
class UiRect;
} // namespace engine

namespace KelsaBlitz {

/// The card through which the questioning officer talks to the player: a police-blue header, the place, the officer's
/// words, a coloured seal and up to three answers. Built in code, hidden until a block opens it.
class PainelDaBlitz : public Behaviour {
public:
    struct Botao {
        Botao(std::string rotulo, Color cor, std::function<void()> acao, bool ativo = true)
            : Rotulo(std::move(rotulo)), Cor(cor), Ativo(ativo), Acao(std::move(acao)) {}
        std::string Rotulo;
        Color Cor;
        bool Ativo = true;
        std::function<void()> Acao;
    };

    static constexpr Color Verde{0.063f, 0.788f, 0.333f, 1};
    static constexpr Color Vermelho{0.86f, 0.16f, 0.16f, 1};
    static constexpr Color AzulDaPolicia{0.063f, 0.25f, 0.62f, 1};
    static constexpr Color Azul{0.17f, 0.45f, 0.85f, 1};
    static constexpr Color Laranja{1, 0.529f, 0.043f, 1};
    static constexpr Color Escuro{0.141f, 0.141f, 0.141f, 1};
    static constexpr Color Desligado{0.72f, 0.72f, 0.74f, 1};

    static constexpr float k_LarguraDoCartao = 1580;
    // Tall enough that the seal stands clear of the buttons under it.
    static constexpr float k_AlturaDoCartao = 560;
    static constexpr float k_MargemDeBaixo = 36;

    /// A card covers the screen: the HUD hides meanwhile.
    static bool Aberto();
    static void Zerar();

    void Abrir(std::string_view lugar);
    void Mostrar(std::string_view fala, std::string_view selo, Color corDoSelo, const std::vector<Botao>& botoes);
    /// The words followed by dots that count up while something is looked up.
    void Consultar(std::string_view fala);
    void Fechar();

    // What it shows, for the driver and the tests.
    std::string Fala() const;
    std::string Selo() const;
    std::vector<std::string> Rotulos() const;
    /// Presses the button with that label, as a tap would; false when none is shown and clickable.
    bool Tocar(std::string_view rotulo);

    void onCreate();
    void onUpdate();
    void onDestroy();

    /// The disc and the rounded card as alpha masks; public for their tests.
    static float AlfaDoCirculo(int lado, int x, int y);
    static float AlfaDoArredondado(int lado, int raio, int x, int y);

private:
    struct PecaDoBotao {
        Ref<UiRect> Raiz;
        Ref<Picture> Fundo;
        Ref<Button> Botao;
        Ref<Label> Rotulo;
        std::function<void()> Acao;
    };

    void Montar();
    /// White, with the shape in the alpha; the texture is kept to be destroyed with the card.
    Asset<Sprite> CriarCirculo(int lado);
    Asset<Sprite> CriarArredondado(int lado, int raio);
    void PorBotoes(const std::vector<Botao>& botoes);
    void Clicou(int i);
    void Animar(float t);
    void Desselecionar();

    static inline Static<bool> s_Aberto;

    Asset<Texture> m_TexCirculo;
    Asset<Texture> m_TexArredondado;
    Asset<Sprite> m_Circulo;
    Asset<Sprite> m_Arredondado;
    Ref<Canvas> m_Tela;
    Ref<Picture> m_Escuro;
    Ref<Picture> m_Cartao;
    Ref<Label> m_Lugar;
    Ref<Label> m_Fala;
    Ref<Label> m_Saldo;
    Ref<Label> m_SeloTexto;
    Ref<Picture> m_Selo;
    Transient<std::vector<PecaDoBotao>> m_Botoes;
    float m_AbriuEm = -10;
    bool m_Consultando = false;
    std::string m_FalaBase;
    float m_ProximoPonto = 0;
    int m_Pontos = 0;
    bool m_SoltouCursor = false;
};

} // namespace KelsaBlitz
