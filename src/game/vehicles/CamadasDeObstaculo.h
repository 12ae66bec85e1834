#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// Which layers are solid to cameras and to placement tests.
class CamadasDeObstaculo {
public:
    /// The world, without vehicles or people.
    static LayerMask Mascara();
    static LayerMask SoVeiculos();
    static LayerMask ComVeiculos() { return Mascara() | SoVeiculos(); }
    /// How far a sphere must rise to clear the vehicles it touches, those under the two roots aside.
    static float SubidaParaSairDeVeiculo(Vec3 ponto, float raio, Ref<Transform> ignorar = nullptr,
                                         Ref<Transform> ignorarTambem = nullptr);
};

} // namespace KelsaVeiculos
