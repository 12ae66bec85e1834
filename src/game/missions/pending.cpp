#include "game/missions/MotoDoMotoca.h"

namespace KelsaMissaoMotoca {

std::optional<std::string> MotoDoMotoca::Bloqueia(Ref<SceneObject> veiculo) {
    return std::nullopt;
}

} // namespace KelsaMissaoMotoca
