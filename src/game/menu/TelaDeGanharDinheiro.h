#pragma once

#include "engine/Prelude.h"

#include "engine/ui/TextStyle.h"
#include "game/ads/Anuncios.h"
#include "game/menu/Montagem.h"

#include <array>

namespace engine {
class Button;
class Font;
class Graphic;
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaMenu {

/// The card over the menu on which he earns money: a rewarded advert once an hour, and a reward once for following
/// each of the game's pages.
class TelaDeGanharDinheiro : public Behaviour {
public:
    /// A followed page.
    struct Conta {
        std::string_view Usuario; ///< Without "@".
        std::string_view Url;
        int Centavos = 0;
    };

    static const std::array<Conta, 3> k_Contas;
    static constexpr int CentavosPorAnuncio = 100000;
    static constexpr int k_TetoPorConta = 50000;
    static inline Static<int> IntervaloDoAnuncio{3600}; ///< Seconds between two paid adverts.
    static constexpr float k_EsperaDoSeguir = 5;
    static constexpr std::string_view k_Chave = "KelsaEconomia.";

    void Configurar(Ref<UiRect> canvas, Asset<Font> fonte, Ref<SceneObject> depoisDe);
    void Abrir();
    /// Not while its advert is on screen.
    void Fechar();
    bool Aberta() const;

    static bool Resgatada(const Conta& conta);
    /// Whole seconds until an advert pays again, 0..`IntervaloDoAnuncio`.
    static int FaltaParaOAnuncio();
    /// "59:59", "0:05", "1:00:00".
    static std::string Relogio(int segundos);
    static std::string TextoDoIntervalo();

    void AoConta(int i);
    void AoAnuncio();
    void Avisar(const std::string& texto, Color cor);
    void CancelarEsperaDoAnuncio();

    void onUpdate();
    void onDestroy();

private:
    /// One row's button.
    struct Linha {
        Ref<Picture> Botao;
        Ref<Label> Rotulo;
        Ref<Button> Clique;
    };

    /// A graphic that follows the theme, with its colour in the light one.
    struct Neutro {
        Ref<Graphic> Grafico;
        Color Cor;
    };

    void Montar();
    Linha MontarLinha(const SceneEntity* pai, float y, const std::string& titulo, std::string_view detalhe,
                      int centavos, Callback<> acao);
    Ref<Label> Texto(std::string nome, const SceneEntity* pai, std::string_view texto, TextAlign alinhamento,
                     float tamanho, Color cor, Vec2 pos, Vec2 tam);
    template <class T> Ref<T> Registrar(Ref<T> grafico, Color cor) {
        m_Neutros.push_back({grafico, cor});
        return grafico;
    }
    void Atualizar();
    /// The stored time of the next paid advert, in ticks; none when there is none or it is no time.
    static std::optional<int64_t> ProximoGuardado();
    static int FaltaPara(std::optional<int64_t> proximo);
    montagem::Relance Relance() const;
    static void Pintar(Linha& l, std::string_view texto, Color cor, Color corDoTexto, bool ativo);
    void AnuncioAcabou(bool ganhou);
    void AnuncioIndisponivel();

    Ref<UiRect> m_Canvas;
    Asset<Font> m_Fonte;
    Ref<SceneObject> m_DepoisDe;

    Ref<SceneObject> m_Raiz;
    Ref<Label> m_Saldo;
    Ref<Label> m_Aviso;
    float m_AvisoAte = 0; ///< Unscaled; 0 while none shows.
    std::array<Linha, 3> m_Contas;
    Linha m_Anuncio;
    std::array<float, 3> m_ResgatarDepoisDe{}; ///< Real time from which each reward may be claimed; 0 until opened.
    std::vector<Neutro> m_Neutros;
    std::vector<std::pair<Ref<Label>, int>> m_Premios; ///< Each row's reward, in centavos.

    bool m_Assistindo = false;
    RoutineHandle m_EsperaDoAnuncio;
    Transient<KelsaAnuncios::TesteDeValidade> m_ValidadeDoAnuncio;
    float m_ProximoRelogio = 0;
    int m_UltimoSegundoDoAnuncio = -1;
    std::optional<int64_t> m_Proximo; ///< As stored, read again on every refresh that draws.
    montagem::Relance m_Relance;      ///< What the last refresh drew from.
};

} // namespace KelsaMenu
