#pragma once

#include "engine/Prelude.h"

namespace engine {
class UiGroup;
}

namespace KelsaAutoEscola {

/// The game's black screen, eased in and out in unscaled time so that it runs in slow motion and under the pause. It
/// hides a teleport or a cut; it never blocks touches, and while it is not clear the HUD hides and toasts wait.
class CortinaDaAula : public Behaviour {
public:
    /// Above the HUD and every screen of the lessons.
    static constexpr int k_Ordem = 995;

    /// To black. Await it inside your own routine: the fade is hosted by its caller and stops with it.
    static Routine Fechar(float segundos);
    /// Back to clear.
    static Routine Abrir(float segundos);
    /// Hosts the routine on the curtain, which outlives its caller and every scene load.
    static RoutineHandle Rodar(Routine rotina);
    /// Clear at once, if the curtain exists; a running fade goes on.
    static void Limpar();

    /// 0 clear, 1 black; 0 before the curtain exists.
    static float Opacidade();
    static Ref<CortinaDaAula> Instancia();

    static void Zerar();

    void onCreate();
    void onDestroy();

private:
    static Ref<CortinaDaAula> Garantir();
    static Routine Esmaecer(float alvo, float segundos);
    void Pintar(float opacidade);

    Ref<UiGroup> m_Grupo;
};

} // namespace KelsaAutoEscola
