#include "game/missions/CenaDaMissao.h"
#include "game/missions/MotoDoMotoca.h"
#include "game/missions/RegistroDaMissao.h"

namespace KelsaMissaoMotoca {

std::optional<std::string> MotoDoMotoca::Bloqueia(Ref<SceneObject> veiculo) {
    return std::nullopt;
}

bool MotoDoMotoca::EhDoMotoca(const SceneEntity* veiculo) {
    return false;
}

} // namespace KelsaMissaoMotoca

namespace KelsaMissoes {

bool CenaDaMissao::CameraNaTela() {
    return false;
}

bool RegistroDaMissao::EmAndamento() {
    return false;
}

bool CenaDaMissao::Rodando() {
    return false;
}

} // namespace KelsaMissoes
