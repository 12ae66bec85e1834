#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// The rider's left hand reaching for the ignition key and turning it.
class ChaveDaMoto : public Behaviour {
public:
    /// On any bike.
    static bool Girando();
    static bool GirandoNa(Ref<LqmBikeDriveSource> moto);
    /// 0..1: how far the rider's hand is at that bike's key.
    static float PesoDaMaoNaChave(Ref<LqmBikeDriveSource> moto);
    /// During an arrest the key cannot be turned.
    static bool Travada();
    /// Runs `acao` as the key turns, or at once when the rider cannot make the gesture.
    static void Girar(Ref<LqmBikeDriveSource> moto, Callback<> acao);
};

} // namespace KelsaBikeIntegration
