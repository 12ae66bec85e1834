#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class Label;
class Picture;
class Sprite;
class UiGroup;
class UiRect;
} // namespace engine

namespace ZavivuvAzuv {

/// The wanted level at the top centre: five stars, the progress to the next one, and the red arrest bar "CERCADO".
class HudDaProcura : public Behaviour {
public:
    float TamanhoDaEstrela = 34;
    float Espaco = 6;
    Color CorAcesa{1, 0.84f, 0.2f, 1};
    Color CorApagada{1, 1, 1, 0.16f};
    Color CorDaBarra{0.9f, 0.12f, 0.12f, 1};

    /// The star, 128 pixels square, drawn once for the whole program.
    static Asset<Sprite> Estrela();
    /// Whether the point lies inside the star's outline, in -1..1 with the first tip up.
    static bool Dentro(Vec2 ponto);
    static void ZerarEstrela();

    Ref<Canvas> Tela() const { return m_Canvas; }

    void onCreate();
    void onLateUpdate();
    void onDestroy();

private:
    float Largura() const { return 5 * TamanhoDaEstrela + 4 * Espaco; }
    void Montar();

    Ref<Canvas> m_Canvas;
    Ref<UiGroup> m_Grupo;
    std::array<Ref<Picture>, 5> m_Estrelas;
    Ref<Picture> m_Progresso;
    Ref<Picture> m_FundoCercado;
    Ref<Picture> m_Cercado;
    Ref<Label> m_Rotulo;
    Ref<UiRect> m_Bloco;
    float m_Alpha = 0;
    float m_Descida = -1;
};

} // namespace ZavivuvAzuv
