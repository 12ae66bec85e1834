#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
} // namespace engine

namespace KelsaPersonagem {

class PecasDoCapacete;

/// How a helmet sits on one head.
class AjusteNaCabeca {
public:
    struct Ajuste {
        bool Medido = false;
        Vec3 Posicao;
        Quat Giro;
        float Escala = 1;
    };
    static Ajuste Medir(const Ref<Animator>& anim);
    /// The helmet's local matrix on the head bone.
    static Mat4 MatrizLocal(const Ajuste& ajuste, const PecasDoCapacete& pecas);
};

} // namespace KelsaPersonagem
