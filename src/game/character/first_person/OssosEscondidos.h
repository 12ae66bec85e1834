#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// Hides bones, with the hair or helmet on them, by scaling them to nearly nothing. A hidden head still casts its
/// shadow, through a stand-in that only the shadows see.
class OssosEscondidos {
public:
    /// For this frame. A bone asked for twice is hidden if either asks.
    void Pedir(Ref<Transform> osso, bool esconder);
    /// Ends the frame: any bone that was not asked for gets its scale back.
    void Aplicar();
    void RestaurarTudo();

private:
    struct Osso {
        Ref<Transform> osso;
        Vec3 escalaOriginal;
        bool pedido = false;
        bool esconder = false;
        Ref<SceneObject> sombra; ///< While hidden.
    };

    static void PorSombra(Osso& cada);

    std::vector<Osso> m_Ossos;
};

} // namespace KelsaPersonagem
