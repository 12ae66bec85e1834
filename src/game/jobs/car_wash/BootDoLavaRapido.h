#pragma once

#include "engine/Prelude.h"

namespace KelsaLavaRapido {

/// Brings the car wash into each city it enters, while its flag is on.
class BootDoLavaRapido {
public:
    /// Registers `Criar` as a city boot.
    static void NoBoot();
    static void Criar();
    /// The first root named "AreaLavaRapido", or a root's direct child of that name.
    static Ref<SceneObject> AcharArea();
};

} // namespace KelsaLavaRapido
