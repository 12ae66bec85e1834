#pragma once

#include "engine/Prelude.h"

namespace KelsaDelivery {

/// Gives a waypoint its coloured indicator on the screen and on the compass bar. A null object is ignored.
class NavegacaoDaEntrega {
public:
    /// Paints the icons once they exist, which takes a frame or more.
    class PinturaAtrasada : public Behaviour {
    public:
        static constexpr int kOrder = 32201; // Right after the icons are made, so that none is seen white.

        Color Cor = Color::white();
        int m_Frames = 0; ///< Tried in vain.

        void onLateUpdate();
    };

    static void Marcar(Ref<SceneObject> objeto, Color cor);
    static void Desmarcar(Ref<SceneObject> objeto);
    static void Repintar(Ref<SceneObject> objeto, Color cor);

private:
    static void PintarIcones(SceneObject& objeto, Color cor);
};

} // namespace KelsaDelivery
