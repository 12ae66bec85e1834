#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaAutoEscola {

enum class TipoDeParada : int32_t;

/// The banner at the top of the screen during an exam: time left, points done, the bike's rule and hint, the car's
/// skid meter and a give-up button. It only reads the exam, but for that button.
class HudDaAula : public Behaviour {
public:
    static constexpr int k_Ordem = 870;
    static constexpr Color k_Fundo{0, 0, 0, 0.55f};
    static constexpr Color k_Aviso{1, 0.33f, 0.26f, 1};
    static constexpr Color k_Prancha{0.25f, 0.8f, 1, 1};
    static constexpr Color k_Tolerancia{1, 0.62f, 0.12f, 1};
    static constexpr Color k_Pare{1, 0.3f, 0.24f, 1};
    static constexpr Color k_Contando{1, 0.84f, 0.25f, 1};
    static constexpr Color k_Siga{0.2f, 0.95f, 0.45f, 1};
    /// The banner drops this much further while the wanted stars show.
    static constexpr float k_AlturaDasEstrelas = 110;

    /// Shows it, building it the first time.
    static void Garantir();
    static void Fechar();
    static Ref<HudDaAula> Instancia();
    /// How far down from the top of the screen, in pixels, what it shows there reaches: the banner, the skid meter
    /// and the hint. 0 while it is hidden.
    static float FundoNaTela();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    void Montar();
    void Desistir();
    void Dica(std::string_view texto, Color cor);

    Ref<Canvas> m_Canvas;
    Ref<Label> m_Relogio;
    Ref<Label> m_Pontos;
    Ref<Label> m_Regra;
    Ref<Label> m_Dica;
    Ref<UiRect> m_Preenchida;
    Ref<UiRect> m_Tarja;
    Ref<UiRect> m_Derrapagem;
    Ref<Picture> m_DerrapagemCheia;
    Ref<UiRect> m_DerrapagemBarra;
    Ref<Label> m_DerrapagemTexto;
    int m_SegundoEscrito = -1;
    int m_FeitosEscritos = -1;
    int m_TotalEscrito = -1;
    int m_ParadaEscrita = -1;
    bool m_RampaEscrita = false;
    bool m_RelogioVermelho = false;
    std::string m_DicaDaParada;
    std::string m_DicaEscrita;
    Color m_CorDaDica;
    float m_DerrapagemEscrita = -1;
};

} // namespace KelsaAutoEscola
