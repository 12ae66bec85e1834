/*
 * Keeps the list of enabled warehouses and tells which van serves one and whether it is back.
 * Warehouses join the list on enabling and leave it on disabling, and the dispatcher takes its
 * warehouse from there.
 */
#include "game/jobs/parcels/GalpaoDeEncomendas.h"

#include "game/jobs/parcels/VanDeEncomendas.h"

namespace KelsaEncomendas {
namespace {

Static<std::vector<Ref<GalpaoDeEncomendas>>> s_Todos;

bool Servindo(const Ref<VanDeEncomendas>& van) {
    return van && van->object()->activeInHierarchy() && van->enabled();
}

} // namespace

const std::vector<Ref<GalpaoDeEncomendas>>& GalpaoDeEncomendas::Todos() {
    return *s_Todos;
}

std::string GalpaoDeEncomendas::Nome() const {
    return m_Nome.empty() ? name() : m_Nome;
}

void GalpaoDeEncomendas::UsarPatio(Ref<Transform> ponto) {
    if (ponto) m_Patio = ponto;
}

Ref<VanDeEncomendas> GalpaoDeEncomendas::Van() const {
    // Its own van comes first; when that is off, any van in service stands in.
    if (Servindo(m_Van)) return m_Van;
    for (const Ref<VanDeEncomendas>& van : VanDeEncomendas::Todas())
        if (Servindo(van)) return van;
    return nullptr;
}

bool GalpaoDeEncomendas::Guardada(const Ref<VanDeEncomendas>& van) const {
    return van && van->DistanciaAte(Posicao()) <= Raio() && van->Parada();
}

void GalpaoDeEncomendas::onEnable() {
    // A second enabling must not list the warehouse twice.
    if (std::find(s_Todos.begin(), s_Todos.end(), Ref<GalpaoDeEncomendas>(this)) != s_Todos.end()) return;
    s_Todos.reserve(2);
    s_Todos.push_back(this);
}

void GalpaoDeEncomendas::onDisable() {
    std::erase(*s_Todos, this);
}

} // namespace KelsaEncomendas
