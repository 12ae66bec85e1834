#pragma once

#include "engine/Prelude.h"

namespace engine {
class Light;
}

namespace KelsaLuzes {

/// Lights the room or the stretch of tunnel around it after dusk. The player gets his share from `PostesDeLuz`.
class LuzDeTeto : public Behaviour {
public:
    float forca = 1;
    /// In metres. It casts no shadows, so this should end not far beyond the walls.
    float alcance = 5;

    void onCreate();
    void onUpdate();

private:
    Ref<Light> m_Luz;
};

} // namespace KelsaLuzes
