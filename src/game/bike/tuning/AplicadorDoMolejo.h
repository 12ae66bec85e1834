#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BikerAnimationController;
}

namespace KelsaBikeIntegration {

/// Writes the body spring's settings into the rider of the ridden bike.
class AplicadorDoMolejo : public Behaviour {
public:
    /// It exists and a rider is paired.
    static bool TemMoto();
    /// The paired bike's name, or "".
    static std::string NomeDaPareada();
    static Ref<Brivo_Pro::BikerAnimationController> BonecoPareado();
    /// Applies the current settings at once.
    static void AplicarAgora();
    /// A kick of the paired rider's body peaking at that local offset (x side, y up, z forward, metres).
    static void Sacudir(Vec3 picoLocal);
};

} // namespace KelsaBikeIntegration
