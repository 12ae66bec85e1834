#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// A bike held still while something else carries it: its body kinematic and at rest, its controller off, and its
/// drive source told not to send it back as lost. Keeps what it changed, so that thawing gives the bike back as it was.
/// Any of the three may be null; the caller keeps its own references and passes the same ones both ways.
class MotoCongelada {
public:
    bool Congelada() const { return m_Congelada; }

    /// False when already frozen.
    bool Congelar(const Ref<RigidBody>& corpo, const Ref<Brivo_Pro::BrivoBikeController>& lqm,
                  const Ref<LqmBikeDriveSource>& ponte);
    /// With `reporPose` the body first takes its transform's pose, where the carrier left it. False when not frozen.
    /// Physics is not synced: the caller does that once its own undoing is done.
    bool Descongelar(const Ref<RigidBody>& corpo, const Ref<Brivo_Pro::BrivoBikeController>& lqm,
                     const Ref<LqmBikeDriveSource>& ponte, bool reporPose = true);

private:
    bool m_Congelada = false;
    bool m_EraCinematico = false;
    bool m_Interpolacao = false;
    bool m_Deteccao = false; ///< Continuous.
    bool m_LqmLigado = true;
    bool m_Recuperava = true;
};

} // namespace KelsaBikeIntegration
