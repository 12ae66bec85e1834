/*
 * Keeps a shared list of the enabled power companies and tells which car each one works with and
 * whether a car is back in its yard. A company enters the list when enabled and leaves it when
 * disabled, so shift building can simply search the list.
 */
#include "game/jobs/electrician/EmpresaDeEnergia.h"

#include "game/jobs/electrician/CarroDoEletricista.h"

namespace KelsaEletricista {
namespace {

Static<std::vector<Ref<EmpresaDeEnergia>>> s_Todas;

bool Ativo(const Ref<CarroDoEletricista>& carro) {
    return carro && carro->isActiveAndEnabled();
}

} // namespace

const std::vector<Ref<EmpresaDeEnergia>>& EmpresaDeEnergia::Todas() {
    return *s_Todas;
}

void EmpresaDeEnergia::onEnable() {
    if (s_Todas.capacity() < 2) s_Todas.reserve(2);
    // Enabling again must not list the same company twice.
    if (std::ranges::find(*s_Todas, Ref(this)) == s_Todas.end()) s_Todas.push_back(this);
}

void EmpresaDeEnergia::onDisable() {
    std::erase(*s_Todas, Ref(this));
}

const std::string& EmpresaDeEnergia::Nome() const {
    return m_Nome.empty() ? object()->name() : m_Nome;
}

Ref<Transform> EmpresaDeEnergia::Patio() const {
    // Without a yard the company's own transform serves, so Posicao() has a place to read.
    return m_Patio ? m_Patio : transform();
}

Ref<CarroDoEletricista> EmpresaDeEnergia::Carro() const {
    // The assigned car comes first. The fallback is not stored, so the assigned one is returned
    // again once it is active.
    if (Ativo(m_Carro)) return m_Carro;
    for (const Ref<CarroDoEletricista>& carro : CarroDoEletricista::Todos())
        if (Ativo(carro)) return carro;
    return nullptr;
}

bool EmpresaDeEnergia::Guardado(const Ref<CarroDoEletricista>& carro) const {
    return carro && carro->DistanciaAte(Posicao()) <= Raio() && carro->Parado();
}

} // namespace KelsaEletricista
