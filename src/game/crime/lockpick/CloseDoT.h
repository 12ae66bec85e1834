#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"
#include "game/crime/CloseContado.h"

#include <array>

namespace KelsaXJ6 {

/// The close-up that takes over the screen while the player works the T in an ignition: it films the T's head and his
/// hands from the bike's far side at chest height, swoops in as it starts, keeps out of walls and jolts as a slap
/// lands. The main camera is silenced while it shows, not destroyed.
class CloseDoT : public CloseContado<CloseDoT> {
public:
    /// After the tool driver has placed the T in the same frame.
    static constexpr int kOrder = 32650;
    static constexpr float k_Entrada = 0.6f;

    /// Null without a main camera or a player.
    static Ref<CloseDoT> Ligar(Ref<Transform> jogador);
    /// The count and the last one woken cleared.
    static void Zerar();
    /// A short vertical jolt of the last one woken.
    static void Tremer(float amplitude);

    void onCreate();
    void onLateUpdate();
    void onDestroy();

private:
    void Posicionar();
    /// Where the wheel reaches the middle of the screen (a screen narrow for its layout), the view turns just enough
    /// to bring the T's head clear of it, and keeps that turn to the end.
    void FugirDaRoda(Vec3 ponto, Vec3 olhar);

    static inline Static<std::array<RayHit, 12>> s_Toques;
    static inline Static<Ref<CloseDoT>> s_Atual;

    Ref<Transform> m_Jogador;
    float m_Desde = 0;
    float m_Tremor = 0;
    float m_TremorDesde = -10;
    /// Degrees the view is turned right, about the vertical.
    float m_Desvio = 0;
};

} // namespace KelsaXJ6
