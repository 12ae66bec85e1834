#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Picture;
class Sprite;
} // namespace engine

namespace KelsaBikeIntegration {

/// The round on-screen "RL" button of the rear lift, one for the whole game. Its ring runs from green to red as the
/// lift nears the balance angle.
class BotaoDoRL : public Widget, public PressListener {
public:
    static constexpr std::string_view k_Grupo = "Controles do veiculo";
    static constexpr Vec2 k_Posicao{-310, 280};
    static constexpr float k_Diametro = 150;
    static constexpr Color k_Normal{0.62f, 0.40f, 0.05f, 0.88f};
    static constexpr Color k_Apertado{1.0f, 0.72f, 0.12f, 0.96f};
    static constexpr Color k_AnelParado{1, 1, 1, 0.55f};
    static constexpr int k_Degraus = 8;

    static Ref<BotaoDoRL> Botao();
    static bool Segurando();
    static void Mostrar(bool mostrar);
    static void Mostrar(bool mostrar, Key tecla);
    /// The share of the balance angle that the lift has reached.
    static void Indicar(float fracao);
    static void Zerar();
    /// The colour of a ring step, 0 parked to 8 red.
    static Color CorDoDegrau(int degrau);

    void Rotular(Key tecla);
    void Soltar();
    Ref<Picture> Anel() const { return m_Anel; }

    void onPress(PointerEvent& evento) override;
    void onRelease(PointerEvent& evento) override;
    void onDisable();
    void onFocus(bool focado);
    void onPause(bool pausado);
    void onDestroy();

private:
    static void Construir();
    static Asset<Sprite> Circulo(std::string nome, float espessura);
    void Pintar(bool apertado);

    Ref<Picture> m_Fundo;
    Ref<Picture> m_Anel;
    Ref<Label> m_Texto;
    int m_Dedo = std::numeric_limits<int>::min();
    bool m_Pintado = false;
    int m_Degrau = -1;
    Key m_Tecla = Key::E;
    Ref<SceneObject> m_CanvasProprio;
};

} // namespace KelsaBikeIntegration
