#pragma once

#include "engine/Prelude.h"

namespace KelsaSom {

/// The interface sounds that no screen asks for: a click for every press on a control, and coins when money comes in.
class SonsDaInterface : public Behaviour {
public:
    static void NoBoot();
    static void CriarSozinho();

    void onEnable();
    void onDisable();
    void onUpdate();
    void onDestroy();

private:
    void Clicou(Vec2 posicao);
    void AoMudarSaldo();

    int m_Saldo = 0; ///< The balance last seen, in centavos.
};

} // namespace KelsaSom
