#pragma once

#include "engine/Prelude.h"

namespace KelsaDelivery {

/// Turns the minimap's arrow the way the character faces, while the map turns with the camera.
class SetaDoMinimapa : public Behaviour {
public:
    static constexpr int kOrder = 20000; // After the minimap has set the arrow its own way.

    Ref<Transform> m_Personagem;

    void onLateUpdate();
};

} // namespace KelsaDelivery
