#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Drives a police car or bike in a chase.
class PoliceChaseForKqoVehicleAI : public Behaviour {
public:
    /// The target; found when empty.
    Ref<SceneObject> PlayerToChase;

    /// Every enabled chase unit, in the order they were enabled.
    static const std::vector<Ref<PoliceChaseForKqoVehicleAI>>& Ativas();
    /// Cars count one each, bikes in pairs: cars + (bikes + 1) / 2.
    static int Unidades();
    Ref<Behaviour> Motorista() const;
    /// It has lost sight of the player.
    bool Procurando() const;
    /// Leaves the pursuit: switched off when it belongs to the scene's reserve, destroyed otherwise.
    void Recolher();
    /// Applies a star profile (clamped to 1..5).
    void AplicarNivel(int estrelas);
};

} // namespace ZavivuvAzuv
