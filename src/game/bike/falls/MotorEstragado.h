#pragma once

#include "engine/Prelude.h"

#include <map>

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// The wear of an engine that is kept on its limiter.
class MotorEstragado : public Behaviour {
public:
    static constexpr int PrecoDoConsertoEmCentavos = 60000;
    static constexpr std::string_view k_Chave = "KelsaMotor.v1.estragado.";

    /// Raised with the bike id whenever a bike's engine breaks or is mended.
    static inline Static<Event<const std::string&>> AoMudar;
    /// The stored flag of each bike id read so far.
    static inline Static<std::map<std::string, bool, std::less<>>> s_Estado;

    static bool Estragado(Ref<LqmBikeDriveSource> moto);
    static bool LuzDaInjecao(Ref<LqmBikeDriveSource> moto);
    /// Mends that bike's engine for good; nothing when it was not broken.
    static void Consertar(std::string_view idDaMoto);
};

} // namespace KelsaBikeIntegration
