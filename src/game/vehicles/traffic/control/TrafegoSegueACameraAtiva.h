#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
}

class Qzt_TrafficSpawner;

namespace KelsaVeiculos {

/// Hands the spawners whichever camera draws the game, so that no car appears in front of the player.
class TrafegoSegueACameraAtiva : public Behaviour {
public:
    static constexpr int kOrder = -100;

    /// The main camera if it draws to the screen, else the topmost that does; may be null.
    static Ref<Camera> CameraAtiva();
    static void CriarSozinho();
    static void NoBoot();

    void onUpdate();

private:
    std::vector<Ref<Qzt_TrafficSpawner>> m_Spawners;
    float m_ProcurarEm = 0;
};

} // namespace KelsaVeiculos
