#include "engine/platform/Files.h"
#include "game/workshop/AcessoriosDoGuidao.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/Vadarez.h"

namespace KelsaVadarez {

bool Vadarez::Aberta() {
    return false;
}

} // namespace KelsaVadarez

namespace KelsaVadarez {

void AcessoriosDoGuidao::ReaplicarSetas() {}

void AcessoriosDoGuidao::Preparar(PecasDaMoto* pecas) {}

void AcessoriosDoGuidao::PrepararAqui(PecasDaMoto& pecas) {}

void AcessoriosDoGuidao::AplicarAjustes(PecasDaMoto* pecas) {}

void AcessoriosDoGuidao::AplicarAjustes() {}

void AcessoriosDoGuidao::AoMudarOpcao(Ref<PecasDaMoto> pecas, const PecaDaMoto* peca, const OpcaoDaPeca* opcao) {}

bool AcessoriosDoGuidao::PretoOuPrata(PecasDaMoto* pecas, const PecaDaMoto* peca) {
    return false;
}

bool AcessoriosDoGuidao::EhPreto(Color cor) {
    return cor.r + cor.g + cor.b < 0.6f;
}

void AcessoriosDoGuidao::Zerar() {}

void AcessoriosDoGuidao::onStart() {}

std::string AcessoriosDoGuidao::Chave(std::string_view nome) {
    return std::string(nome);
}

const TabelaDosAcessorios::Moto* TabelaDosAcessorios::Da(std::string_view id) {
    return nullptr;
}

bool Vadarez::PontoNoMapa(Vec3& ponto) {
    return false;
}

void Vadarez::AlternarSom(Ref<TuningDoCarro> tuning) {}

} // namespace KelsaVadarez
