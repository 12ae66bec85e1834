/*
 * Fixed answers for the drone camera and the selfie: neither counts as open, opening and closing
 * change nothing, and Fotografar returns an empty optional.
 */
#include "game/phone/photo/CameraDrone.h"
#include "game/phone/photo/SelfieDoCelular.h"

namespace KelsaCelular {

bool CameraDrone::Aberta() {
    return false;
}

bool SelfieDoCelular::Ativa() {
    return false;
}

void SelfieDoCelular::Abrir(Ref<Behaviour> app, Ref<SceneObject> visor) {}

void SelfieDoCelular::Fechar(Ref<Behaviour> app) {}

std::optional<std::string> SelfieDoCelular::Fotografar(Ref<Behaviour> app, const std::string& nome) {
    return std::nullopt;
}

} // namespace KelsaCelular
