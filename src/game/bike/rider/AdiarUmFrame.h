#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// Runs work that cannot be done on the spot once, after the frame's updates.
class AdiarUmFrame : public Behaviour {
public:
    /// Dropped while the game quits or returns to the menu, and when its owner is gone by then.
    static void Fazer(Callback<> acao);
    static void NoBoot();

    void onLateUpdate();

private:
    std::vector<Callback<>> m_Fila;
    std::vector<Callback<>> m_Rodando;
};

} // namespace KelsaBikeIntegration
