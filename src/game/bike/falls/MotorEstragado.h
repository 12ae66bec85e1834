#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// The wear of an engine that is kept on its limiter.
class MotorEstragado : public Behaviour {
public:
    static bool Estragado(Ref<LqmBikeDriveSource> moto);
    static bool LuzDaInjecao(Ref<LqmBikeDriveSource> moto);
};

} // namespace KelsaBikeIntegration
