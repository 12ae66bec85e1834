#pragma once

#include "engine/Prelude.h"
#include "game/jobs/car_wash/Ferramenta.h"

#include <array>
#include <functional>
#include <optional>
#include <set>

namespace engine {
class Canvas;
class Label;
class Picture;
class UiGroup;
class UiRect;
} // namespace engine

namespace KelsaXJ6 {
class BotaoDeAnuncioXJ6;
}

namespace KelsaLavaRapido {

/// The car wash's screen: the washing panel while a tool is in hand (the three steps, a button a tool, the hold to
/// wash, ENTREGAR and the crosshair), which moves off the HUD pieces it would cover and hands them back when it
/// closes, and the pay card. The job pushes its values and hears its buttons through the five events.
class PainelDoLavaRapido : public Behaviour {
public:
    // The screen's palette.
    static constexpr Color Amarelo{1, 0.78f, 0.16f, 1};
    static constexpr Color Verde{0.30f, 0.86f, 0.45f, 1};
    static constexpr Color Escuro{0, 0, 0, 0.55f};
    static constexpr Color Apagado{1, 1, 1, 0.45f};
    static constexpr Color FundoDoCartao{0.035f, 0.066f, 0.077f, 0.97f};
    static constexpr Color Contorno{0.21f, 0.31f, 0.32f, 1};
    static constexpr Color Cartao{0.07f, 0.12f, 0.13f, 1};
    static constexpr Color Cinza{0.67f, 0.76f, 0.77f, 1};
    static constexpr Color Ambar{0.98f, 0.72f, 0.20f, 1};
    static constexpr Color Vermelho{1, 0.36f, 0.36f, 1};
    static constexpr float k_Folga = 8;
    static constexpr std::array<const char*, 3> k_Nomes{"ESPUMA", "ÁGUA", "SOPRADOR"};
    static constexpr std::array<std::string_view, 7> k_ServemParaLavar{
        "pe.andar", "pe.correr", "pe.pular", "primeira.pessoa", "pausa", "celular", "pe.montar"};
    static constexpr std::array<Vec2, 9> k_NoTopo{
        {{0, 0}, {0, -80}, {0, -160}, {-300, 0}, {300, 0}, {-300, -80}, {300, -80}, {-560, 0}, {560, 0}}};
    static constexpr std::array<Vec2, 9> k_EmBaixo{
        {{0, 0}, {-300, 0}, {300, 0}, {0, 130}, {-300, 130}, {300, 130}, {0, 260}, {-560, 0}, {560, 0}}};
    static constexpr std::array<Vec2, 8> k_DoLavar{
        {{0, 0}, {0, 190}, {0, -190}, {-200, 0}, {-200, 190}, {-200, -190}, {-400, 0}, {150, 0}}};

    std::function<void(Ferramenta)> AoEscolher;
    std::function<void(bool)> AoSegurarLavar;
    std::function<void()> AoEntregar;
    std::function<void()> AoReceber;
    std::function<void()> AoReceberEmDobro;

    static Ref<PainelDoLavaRapido> Criar();

    void MostrarLavagem(bool sim);
    void Atualizar(Ferramenta atual, bool ligada, float espumado, float limpo, float seco, float agindoResta,
                   Ferramenta sugerida, float qualidade);
    bool Coberto() const { return m_Coberto; }
    void SetCoberto(bool coberto);
    void MostrarPagamento(bool carro, float qualidade, int valor, int caixinha, bool semPagar, bool temValor);
    void Carregando(bool sim);
    void Recado(std::string_view texto, bool erro);
    void EsconderPagamento();
    bool PagamentoAberto() const;
    /// The pay card's top edge (its outline included), in shares of the screen's height from the bottom; the card
    /// keeps its place while hidden.
    std::optional<float> TopoDoCartao() const;
    void TocarDobro();
    void TocarReceber();
    void ApertouLavar();
    void SoltouLavar();
    bool SegurandoLavar() const { return m_SegurandoLavar; }
    Ref<SceneObject> BotaoLavar() const;
    Ref<SceneObject> BotaoDaFerramenta(int f) const;
    /// The blocks' rectangles on the screen: the steps with ENTREGAR, the tool buttons, the wash button.
    void Faixas(std::vector<Rect>& saida) const;

    bool LavagemNaTela() const { return m_LavagemNaTela; }
    const std::set<std::string>& Afastei() const { return m_Afastei; }
    /// The container of the gold double-pay button, which the advert button fills.
    Ref<UiRect> LugarDoDobro() const { return m_Dobro; }

    void onDestroy();

private:
    struct Passo {
        Ref<Picture> Fundo, Icone, Visto;
        Ref<Label> Texto;
        std::string Escrito;
    };
    struct BotaoDeFerramenta {
        Ref<Picture> Fundo, Anel, Icone;
        Ref<Label> Nome;
        Ref<Picture> Tecla; ///< The cap that names its key while the keyboard is in use.
    };

    void Montar();
    void MontarLavagem(const Ref<UiRect>& area);
    void MontarPagamento(const Ref<UiRect>& area);
    void SoltarSeSegurando();
    void DevolverOHud();
    void DevolverOCursor();
    void ArrumarNoHud();
    Rect NaTela(const UiRect& rt) const;
    Rect Base(const UiRect& rt, Vec2 deFabrica) const;
    Vec2 Escolher(std::span<const Vec2> candidatos, const std::vector<Rect>& postos, Rect bloco, float escala,
                  Rect area) const;

    Ref<Canvas> m_Canvas;
    Ref<UiGroup> m_Grupo;
    Ref<UiRect> m_Lavagem;
    Ref<UiRect> m_Pagamento;
    bool m_LavagemNaTela = false;
    bool m_Coberto = false;
    bool m_SegurandoLavar = false;
    bool m_SoltouCursor = false; ///< The pay card freed the pointer, and gives it back as it closes.
    float m_ProximoArranjo = 0;
    std::set<std::string> m_Afastei;

    Vec2 m_TopoDeFabrica, m_EntregarDeFabrica, m_LavarDeFabrica;
    std::array<Vec2, 3> m_FerDeFabrica{};

    Ref<UiRect> m_Etapas;
    std::array<Passo, 3> m_Passos;
    Ref<UiRect> m_Barra;
    std::array<BotaoDeFerramenta, 3> m_Ferramentas;
    Ref<Picture> m_LavarFundo, m_LavarAnel, m_LavarIcone;
    Ref<Label> m_LavarRotulo;
    Ref<SceneObject> m_Entregar;
    Ref<SceneObject> m_Mira;

    Ref<Label> m_Titulo, m_Linha, m_Porcentagem, m_Valor, m_Caixinha, m_Recado, m_RotuloReceber;
    Ref<Picture> m_BarraDaNota;
    Ref<SceneObject> m_LinhaDaCaixinha;
    Ref<UiRect> m_Dobro;
    Ref<KelsaXJ6::BotaoDeAnuncioXJ6> m_Ouro;
    Ref<SceneObject> m_Receber;
};

} // namespace KelsaLavaRapido
