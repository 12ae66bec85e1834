#pragma once

#include "engine/Prelude.h"
#include "game/phone/photo/CameraEmprestada.h"

namespace engine {
class Camera;
class SoundListener;
} // namespace engine

namespace KelsaCelular {

/// How a view draws in the main camera's place.
struct AjusteDaVista {
    float acima = 5;       ///< Drawn this much deeper than the main camera.
    float campo = 0;       ///< Vertical field of view, degrees; 0 keeps the main camera's.
    float perto = 0.3f;    ///< Near clip plane, metres.
    bool ceuOuCor = false; ///< A clear mode other than sky or colour becomes sky.
    bool ouvido = false;   ///< The player hears from the view instead of the main camera.
};

/// A camera of one's own drawn in the main camera's place. It copies the main camera as it was before any other view
/// silenced it (a copy of an emptied one would draw only sky), silences it and, when asked, takes its listener. However
/// many views borrow at once and in whatever order they end, the last to give back restores what the main camera had.
class VistaEmprestada {
public:
    VistaEmprestada() = default;
    /// A copy has borrowed nothing.
    VistaEmprestada(const VistaEmprestada&) {}
    VistaEmprestada& operator=(const VistaEmprestada&) = delete;

    /// Adds the view's camera to `objeto`, untagged and drawing to the screen. Without a main camera it keeps the
    /// engine's defaults but for the adjustment, and nothing is silenced.
    Ref<Camera> Tomar(const Ref<SceneObject>& objeto, const Ref<Camera>& principal, const AjusteDaVista& ajuste);
    /// The main camera's layers and post-processing come back once no other view holds it.
    void DevolverCamera();
    /// Its listener hears again once no other view holds it.
    void DevolverOuvido();
    void Devolver() {
        DevolverCamera();
        DevolverOuvido();
    }

    /// The main camera silenced, until it is given back.
    const Ref<Camera>& Principal() const { return m_Principal; }
    bool Calou() const { return m_Emprestada.Calando(); }
    /// The main camera's listener this view switched off, until it is given back.
    const Ref<SoundListener>& OuvidoPrincipal() const { return m_OuvidoPrincipal; }

    /// How many views hold `ouvido` off now.
    static int DonosDoOuvido(const Ref<SoundListener>& ouvido);

private:
    Ref<Camera> m_Principal;
    CameraEmprestada m_Emprestada;
    Ref<SoundListener> m_OuvidoPrincipal;
};

} // namespace KelsaCelular
