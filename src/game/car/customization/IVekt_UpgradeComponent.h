#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;

/// An upgrade manager. It is told of its car when that is created, after the car's parts.
class IVekt_UpgradeComponent {
public:
    virtual ~IVekt_UpgradeComponent() = default;
    virtual void Initialize(Ref<Vekt_CarController> car) = 0;
};
