#pragma once

#include "engine/Prelude.h"
#include "game/hud/TelasPorCima.h"

namespace engine {
class ScreenControl;
}

namespace KelsaControles {

/// Owns the mouse pointer: locked and hidden so that it turns the camera, or free to click. F1 switches, and panels
/// free it while they are open. On a desktop a free pointer also stops the character's input, but for while it holds
/// one of the touch controls on foot.
class CursorComF1 : public Behaviour {
public:
    static bool Livre();
    static bool PresoPeloJogador();
    /// For a panel: true as it opens, false as it closes. Nothing without keyboard and mouse.
    static void Liberar(bool livre);
    /// For a device that cannot capture the pointer.
    static void DesistirDoMouse();
    /// Locks and hides the pointer, or frees and shows it, and nothing else.
    static void Travar(bool travado);

    static void CriarSozinho();

    void onUpdate();
    void onDisable();

private:
    void Alternar();
    void AcompanharOJogo();
    void NasMaosDoMouse();
    bool UmControleAPeSeguro();

    Ref<SceneObject> m_Jogador; ///< The one that the pointer was first locked for.
    KelsaHud::TelasPorCima m_Telas;
    bool m_TravarNaVolta = false;
    bool m_NaMao = false;
    Ref<Transform> m_GrupoAPe;
    Transient<std::vector<Ref<ScreenControl>>> m_ControlesAPe;
};

} // namespace KelsaControles
