#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaBikeIntegration {

/// Keeps a fallen rider out of walls and slopes.
class CorpoCaidoNoChao : public Behaviour {
public:
    /// The point, or where a wall stops a sphere on its way there from the character.
    static Vec3 SemAtravessar(Ref<LqmBikeDriveSource> ponte, Ref<SceneObject> personagem, Vec3 ponto, float raio);
};

} // namespace KelsaBikeIntegration
