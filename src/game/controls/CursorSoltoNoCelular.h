#pragma once

#include "engine/Prelude.h"

namespace KelsaControles {

/// On a phone, undoes any lock of the pointer that the player did not ask for, since a locked pointer drags nothing.
class CursorSoltoNoCelular : public Behaviour {
public:
    static constexpr int kOrder = -1000;

    static void Garantir();

    void onCreate();
    void onUpdate() { Soltar(); }

private:
    static void Soltar();
};

} // namespace KelsaControles
