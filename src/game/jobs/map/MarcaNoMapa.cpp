/*
 * Enabled marks add themselves to one shared list and leave it when disabled, and a shared counter
 * moves with each change so that readers can tell when to read the list again.
 */
#include "game/jobs/map/MarcaNoMapa.h"

namespace KelsaMapa {
namespace {

Static<std::vector<Ref<MarcaNoMapa>>> s_Todas;
Static<int> s_Versao;

} // namespace

const std::vector<Ref<MarcaNoMapa>>& MarcaNoMapa::Todas() {
    return s_Todas;
}

int MarcaNoMapa::Versao() {
    return s_Versao;
}

void MarcaNoMapa::DefinirCategoria(CategoriaDoMapa categoria) {
    m_Categoria = categoria;
    // A disabled mark is not in the list, so readers have nothing to refresh.
    if (isActiveAndEnabled()) ++s_Versao;
}

void MarcaNoMapa::onEnable() {
    s_Todas.push_back(this);
    ++s_Versao;
}

void MarcaNoMapa::onDisable() {
    std::erase(*s_Todas, this);
    ++s_Versao;
}

} // namespace KelsaMapa
