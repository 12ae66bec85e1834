#include "game/workshop/parts/ConfiguracaoDaMoto.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaVadarez {

bool PecasDaMoto::SemCustomizacao() const {
    return true;
}

std::string PecasDaMoto::Id() const {
    return name();
}

ConfiguracaoDaMoto ConfiguracaoDaMoto::Carregar(std::string_view idDaMoto) {
    return {};
}

const PinturaDaPeca* ConfiguracaoDaMoto::Achar(std::string_view idDaPeca) const {
    return nullptr;
}

const PecaDaMoto* PecasDaMoto::Peca(std::string_view idDaPeca) const {
    return nullptr;
}

const OpcaoDaPeca* PecasDaMoto::OpcaoAtual(std::string_view idDaPeca) const {
    return nullptr;
}

} // namespace KelsaVadarez
