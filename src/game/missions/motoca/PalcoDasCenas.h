#pragma once

#include "engine/Prelude.h"

#include "game/missions/motoca/SonsDaMissao.h"

#include <string>

namespace onfoot {
class ApproachPoint;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaMissaoMotoca {

/// What the story mission's scenes share of their stage: where the Motoca stands, how the player is put down, the
/// recipe's sounds by field.
struct PalcoDasCenas {
    /// The chop-shop seller's character, who plays the Motoca; null without the chop shop.
    static Ref<SceneObject> Motoca();
    /// Teleports through the locomotion, so that its physics follow; a running crouch keeps running.
    static void Colocar(const Ref<SceneObject>& j, Vec3 pos, Quat giro);
    /// Degrees about the vertical of a direction.
    static float Rumo(Vec3 direcao);
    /// +1 for zero and above.
    static float Sinal(float x) { return x >= 0 ? 1.0f : -1.0f; }
    static void Som2D(Asset<SoundClip> ReceitaDaMissao::*campo, float volume);
    static void SomEm(Asset<SoundClip> ReceitaDaMissao::*campo, Vec3 onde, float volume, float alcance);
    /// A clear mount point on his side, else any clear one.
    static Ref<onfoot::ApproachPoint> PontoDeMontar(const Ref<KelsaBikeIntegration::LqmBikeDriveSource>& ponte,
                                                    const Ref<SceneObject>& j);
    /// Gets him on the bike by code, as a rider who chose it.
    static void Montar(const Ref<SceneObject>& j, const Ref<KelsaBikeIntegration::LqmBikeDriveSource>& ponte);
    /// The catalogue's name of the mission bike, else its id.
    static std::string NomeDaMoto();
};

} // namespace KelsaMissaoMotoca
