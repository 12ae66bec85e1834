#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class ScreenStick;
class UiRect;
struct Touch;
} // namespace engine

namespace KelsaControles {

class ControlesDeToque;

/// On a phone, drives the walking stick from the raw touches, over an area larger than the stick, so that a thumb that
/// lands beside it still walks. A free mouse pointer's left button walks it as one more finger.
class AndarPorToque : public Behaviour {
public:
    static constexpr int kOrder = -25; // Between the widgets and their controller.

    /// Null on a desktop, where the stick has only the interface's events.
    static Ref<AndarPorToque> Montar(Ref<ControlesDeToque> controles, Ref<SceneObject> grupoAPe);
    /// The finger that walks; -1 for the mouse.
    static std::optional<int> Dedo();
    static bool NaArea(Vec2 naTela);
    static std::string Diagnostico();

    void onUpdate();
    void onDisable() { Soltar(); }
    void onFocus(bool comFoco);

private:
    void Preparar();
    bool PodeAndar() const;
    bool EhDoAndar(Vec2 naTela) const;
    bool AreaRecebeToque() const;
    void Pegar(const Touch& toque);
    void Seguir();
    void SeguirOMouse();
    void Soltar();

    Ref<ControlesDeToque> m_Controles;
    Ref<UiRect> m_Andar;
    Ref<UiRect> m_Area;
    Ref<Transform> m_AreaDaCamera;
    Ref<ScreenStick> m_Alavanca;
    PointerEvent m_Ponteiro;
    std::optional<int> m_Dedo;
};

} // namespace KelsaControles
