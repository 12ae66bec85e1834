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

// What the bench scenes call of the bench repair: no weld point, no welding.

Vec3 ConsertoNaBancada::PontoDeSolda(int i, Vec3 deOnde) const {
    return deOnde;
}

void ConsertoNaBancada::Soldar(bool sim, Vec3 alvo, float progresso) {}

// What the director calls of the bench repair: none is made, so the repair waits.

Ref<ConsertoNaBancada> ConsertoNaBancada::Criar(Ref<MotoDoMotoca> moto, Vec3 bancada, float rumo) {
    return nullptr;
}

const std::vector<ConsertoNaBancada::Passo>& ConsertoNaBancada::Passos() const {
    static const std::vector<Passo> nenhum;
    return nenhum;
}

int ConsertoNaBancada::Total() const {
    return 0;
}

bool ConsertoNaBancada::Segurando() const {
    return false;
}

void ConsertoNaBancada::MontarPilha(int aPartirDe) {}

Routine ConsertoNaBancada::Voar(std::string id, float duracao) {
    co_return;
}

Vec3 ConsertoNaBancada::PontoDoPasso(int i) const {
    return Vec3::zero();
}

bool ConsertoNaBancada::AMao(int i, Ref<SceneObject> jogador, bool podeTrabalhar) {
    return false;
}

void ConsertoNaBancada::EsconderAMao() {}

void ConsertoNaBancada::MacaricoNaMao(bool sim) {}

void ConsertoNaBancada::Maquina(bool ligada, Vec3 onde) {}

} // namespace KelsaMissaoMotoca
