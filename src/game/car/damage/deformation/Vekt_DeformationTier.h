#pragma once

/// How much soft body a car may afford: `Full` and `Softened` solve, `Legacy` leaves the dents to the damage part,
/// `Dormant` has even freed its islands.
enum class Vekt_DeformationTier { Full, Softened, Legacy, Dormant };
