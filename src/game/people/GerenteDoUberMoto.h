#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaUber {

/// Runs the ride-hailing job.
class GerenteDoUberMoto : public Behaviour {
public:
    /// A passenger is getting on or off, so the bike must stand still.
    static bool TravaAMoto();
    /// A passenger is on the parked bike or in the way; it tells the player to wait.
    static bool BloqueiaMontar(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
    /// A passenger must get off first, and is asked to.
    static bool SeguraADescida(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
};

} // namespace KelsaUber
