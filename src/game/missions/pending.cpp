#include "game/missions/MissaoDoCelular.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/cena/GestosDeConversa.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/ConsertoNaBancada.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MissaoNoCelular.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/ObjetivoNaTela.h"
#include "game/missions/motoca/SonsDaMissao.h"

namespace KelsaMissaoMotoca {

Ref<MissaoDoMotoca> MissaoDoMotoca::Instancia() {
    return s_Instancia;
}

std::optional<std::string> MissaoDoMotoca::ObjetivoAtual() const {
    return std::nullopt;
}

// What the bench scenes call of the bench repair: no weld point, no welding.

Vec3 ConsertoNaBancada::PontoDeSolda(int i, Vec3 deOnde) const {
    return deOnde;
}

void ConsertoNaBancada::Soldar(bool sim, Vec3 alvo, float progresso) {}

} // namespace KelsaMissaoMotoca
