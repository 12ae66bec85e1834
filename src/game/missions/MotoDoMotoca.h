#pragma once

#include "engine/Prelude.h"

namespace KelsaMissaoMotoca {

/// The story mission's wrecked bike.
class MotoDoMotoca : public Behaviour {
public:
    /// Why that vehicle cannot be ridden yet, if it is this one.
    static std::optional<std::string> Bloqueia(Ref<SceneObject> veiculo);
    /// The object is the wrecked bike or a part of it; the workshop never offers it.
    static bool EhDoMotoca(const SceneEntity* veiculo);
};

} // namespace KelsaMissaoMotoca
