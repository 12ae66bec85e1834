#pragma once

#include "engine/Prelude.h"

/// The wheels that a car can be given in place of its own.
class Vekt_ChangableWheels : public Resource {
public:
    struct ChangableWheels {
        Ref<SceneObject> wheel; ///< A template.
    };

    static Asset<Vekt_ChangableWheels> Instance();

    std::vector<ChangableWheels> wheels;
};
