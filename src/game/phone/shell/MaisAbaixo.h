#pragma once

#include "engine/Prelude.h"

namespace engine {
class ScrollView;
} // namespace engine

namespace KelsaCelular {

class Celular;

/// Under the home grid, while icons lie below its view: a chevron, and a badge while one of those icons shows its own,
/// so that an app scrolled out of sight is still found.
class MaisAbaixo : public Behaviour {
public:
    static constexpr int kOrder = 30100; // After the scroll view has moved the grid this frame.

    Ref<Celular> m_Celular;
    Ref<ScrollView> m_Rolagem;
    float m_AlturaDaLinha = 0; ///< An icon with its name, as the grid lays it out.
    Ref<SceneObject> m_Seta;
    Ref<SceneObject> m_Aviso;

    /// Runs only while the home screen shows.
    void onLateUpdate();
};

} // namespace KelsaCelular
