#pragma once

#include "engine/Prelude.h"

namespace KelsaBlitz {
class LugarDaBlitz;
class PolicialDaBlitz;
} // namespace KelsaBlitz

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace KelsaGuincho {

/// What a road block hands to the impound scene for one removal; the scene keeps it until it ends.
class DadosDaRemocao {
public:
    /// The road block's place; may be null.
    const KelsaBlitz::LugarDaBlitz* Lugar = nullptr;
    /// Root of the road block's objects; its direct children named "Cone" are the cones.
    Ref<SceneObject> Blitz;
    /// The officer who questioned the player; he escorts him to the police car.
    Ref<KelsaBlitz::PolicialDaBlitz> Policial;
    /// The officer posted at the escort car's boot.
    Ref<KelsaBlitz::PolicialDaBlitz> Guarda;
    /// Rides or drives the vehicle up the flatbed; may be null or one of the other two.
    Ref<KelsaBlitz::PolicialDaBlitz> Piloto;
    /// The escort's police car; may be null.
    Ref<SceneObject> Viatura;
    /// Required.
    Ref<KelsaVeiculos::VeiculoDaGaragem> Veiculo;
    std::string NomeDoVeiculo;
    bool ComCnh = false;
    int Pontos = 0;
    /// Decided by the road block before the impound starts: telling the registry of the seizure clears the stolen
    /// flag, so nobody may ask it again afterwards.
    bool Roubada = false;
};

} // namespace KelsaGuincho
