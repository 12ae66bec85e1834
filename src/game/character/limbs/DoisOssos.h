#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// How far a two-bone reach may close and open, |a - b| + `folga` up to `alcance` × (a + b), and whether the end bone
/// keeps its rotation against the middle one.
struct LimitesDoAlcance {
    float folga = 0.001f;
    float alcance = 0.995f;
    bool manterAPonta = true;
};

/// The one two-bone reach of posed limbs: an arm (shoulder, elbow, hand) or a leg (thigh, knee, foot) brought to a
/// target with its middle joint bent towards a pole, over whatever the animation made of it this frame.
struct DoisOssos {
    /// Turns the root and middle bones, blended by `peso`; nothing when the target lies on the root or the pole on the
    /// line to it. True when it turned them.
    static bool Resolver(Transform& raiz, Transform& meio, Transform& ponta, Vec3 alvo, Vec3 polo, float peso = 1,
                         LimitesDoAlcance limites = {});
};

} // namespace KelsaPersonagem
