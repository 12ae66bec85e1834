#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {
class PecasDaMoto;
class TuningDoCarro;
} // namespace KelsaVadarez

namespace drive {

class Driver;

/// What the workshop's commands act on, as a workshop page would find it.

/// The parts of the bike he rides, else of the nearest bike with parts; null without one.
Ref<KelsaVadarez::PecasDaMoto> bikeParts();
/// The parts of the bike he rides; null on foot or in a car.
Ref<KelsaVadarez::PecasDaMoto> riddenBikeParts();
/// The driven car's tuning as it is; null without one.
Ref<KelsaVadarez::TuningDoCarro> drivenCarTuning();
/// The driven car's tuning, added as the workshop adds it when it opens on a car, once its wheels are ready; null
/// when he drives no car.
Ref<KelsaVadarez::TuningDoCarro> drivenTuning(Driver& driver);

} // namespace drive
