#pragma once

#include "engine/Prelude.h"
#include "game/police/Habilitacao.h"

namespace engine {
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaAutoEscola {

/// The full screen that opens at the start point: a card for each lesson, with its route's size, its rule and the
/// licence held, and the button that starts the card chosen.
class PainelDaAutoEscola : public Behaviour {
public:
    static constexpr int k_Ordem = 950;
    // Those that pass through the interface's theme are marked so.
    static constexpr Color k_Fundo{0.878f, 0.882f, 0.89f, 1};  // theme
    static constexpr Color k_Cartao{1, 1, 1, 1};               // theme
    static constexpr Color k_Tinta{0.149f, 0.149f, 0.149f, 1}; // theme
    static constexpr Color k_Cinza{0.46f, 0.46f, 0.46f, 1};    // theme
    static constexpr Color k_Verde{0.063f, 0.788f, 0.333f, 1};
    static constexpr Color k_Azul{0.17f, 0.45f, 0.85f, 1};      // theme
    static constexpr Color k_Laranja{1, 0.529f, 0.043f, 1};     // theme
    static constexpr Color k_Escuro{0.141f, 0.141f, 0.141f, 1}; // theme
    static constexpr Color k_Desligado{0.72f, 0.72f, 0.74f, 1};

    static void Abrir(Callback<TipoDeAula> aoEscolher, Callback<> aoFechar);
    static bool Aberto();
    static Ref<PainelDaAutoEscola> Instancia();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    struct Cartao {
        TipoDeAula Tipo = TipoDeAula::Carro;
        Ref<UiRect> Raiz;
        Ref<Picture> Fundo;
        Ref<UiRect> Faixa;
        Ref<Picture> Marca;
        Ref<Label> Nome;
        Ref<Label> Situacao;
        Ref<Label> Detalhe;
        Color Cor;
    };

    void Mostrar();
    void Montar();
    void MontarCartao(const Ref<UiRect>& area, TipoDeAula tipo, std::string_view titulo, std::string_view explica,
                      Color cor, float x);
    void Medir();
    void Encaixar();
    void Preencher();
    void Escolher(TipoDeAula tipo);
    void Comecar();
    void Fechar(bool desistiu);

    Callback<TipoDeAula> m_AoEscolher;
    Callback<> m_AoFechar;
    Ref<SceneObject> m_Tela;
    Ref<UiRect> m_Area;
    Ref<UiRect> m_Fileira;
    std::vector<Cartao> m_Cartoes;
    TipoDeAula m_Escolhido = TipoDeAula::Carro;
    Ref<Picture> m_ComecarFundo;
    Ref<Label> m_ComecarRotulo;
    std::array<int, 2> m_Quantos{};
    std::array<float, 2> m_Metros{};
    bool m_SoltouCursor = false;
};

} // namespace KelsaAutoEscola
