#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace ZavivuvAzuv {

/// Which of the game's rules the player breaks at this moment: a steep wheelie, no helmet, a car's stereo on.
class Infracoes {
public:
    static constexpr std::string_view k_Grau = "dando grau";
    static constexpr std::string_view k_SemCapacete = "sem capacete";
    static constexpr std::string_view k_SomAlto = "som alto";

    /// Degrees; a steeper wheelie is an infraction.
    static inline Static<float> AnguloDeGrau{15};
    /// A bike he rides that is not one of his garage's, when a mission installs it.
    static inline Static<std::function<Ref<KelsaBikeIntegration::LqmBikeDriveSource>()>> MotoDeFora;
    /// Whether he counts as wearing a helmet; the helmet on his head or a work uniform, unless replaced.
    static inline Static<std::function<bool()>> TemCapacete;

    /// The infraction's text, or empty.
    static std::string_view Atual();
    static bool CapacetePadrao();
};

} // namespace ZavivuvAzuv
