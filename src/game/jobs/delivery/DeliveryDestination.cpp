/*
 * Keeps the list of enabled destinations, which each one joins in onEnable and leaves in
 * onDisable, and draws a customer's name for an order.
 */
#include "game/jobs/delivery/DeliveryDestination.h"

namespace KelsaDelivery {
namespace {

Static<std::vector<Ref<DeliveryDestination>>> s_Todos;

} // namespace

const std::vector<Ref<DeliveryDestination>>& DeliveryDestination::Todos() {
    return s_Todos;
}

void DeliveryDestination::Configurar(std::string_view endereco, float raio) {
    if (!endereco.empty()) m_Endereco = endereco;
    if (raio > 0) m_RaioDeEntrega = raio;
}

std::string DeliveryDestination::SortearCliente() const {
    const std::string nome = m_Clientes.empty() ? "" : m_Clientes[Random::rangeInt(0, int(m_Clientes.size()))];
    // Covers an empty list and also a blank entry drawn from a filled one.
    return nome.empty() ? "Cliente" : nome;
}

void DeliveryDestination::onEnable() {
    s_Todos.push_back(this);
}

void DeliveryDestination::onDisable() {
    std::erase(*s_Todos, this);
}

} // namespace KelsaDelivery
