#pragma once

#include "engine/input/Key.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Widget.h"
#include "game/controls/Aperto.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

namespace KelsaBikeIntegration {

/// The one on-screen button that holds the rev cut. It is built when a limiter first shows it.
class BotaoDoCorte : public Widget, public PressListener {
public:
    static bool Segurando();
    /// For the HUD, which has other art for an armed two-step.
    static bool TwoStepPronto();
    static void SetTwoStep(bool pronto);
    static void Mostrar(bool mostrar);
    static void Mostrar(bool mostrar, Key tecla);

    void Rotular(Key tecla);
    void Soltar();

    void onPress(PointerEvent& evento) override;
    void onRelease(PointerEvent& evento) override;
    void onDisable() { Soltar(); }
    void onFocus(bool focado);
    void onPause(bool pausado);
    void onDestroy();

private:
    static void Construir();
    void Pintar(bool apertado);

    Ref<Picture> m_Fundo;
    Ref<Label> m_Texto;
    int m_Dedo = KelsaControles::k_SemDedo;
    bool m_Pintado = false;
    Key m_Tecla = Key::LeftCtrl;
    Ref<SceneObject> m_CanvasProprio; ///< Only where there are no touch controls to sit with.
};

} // namespace KelsaBikeIntegration
