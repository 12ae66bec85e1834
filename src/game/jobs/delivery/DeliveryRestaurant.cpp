/*
 * Keeps the list of enabled restaurants and finds a destination for an order, either drawn beyond
 * a minimum distance or simply the farthest.
 */
#include "game/jobs/delivery/DeliveryRestaurant.h"

#include "game/jobs/dispatch/Sorteio.h"

namespace KelsaDelivery {
namespace {

Static<std::vector<Ref<DeliveryRestaurant>>> s_Todos;

} // namespace

const std::vector<Ref<DeliveryRestaurant>>& DeliveryRestaurant::Todos() {
    return s_Todos;
}

void DeliveryRestaurant::Configurar(std::string_view nome, std::string_view endereco, float raio) {
    if (!nome.empty()) m_Nome = nome;
    if (!endereco.empty()) m_Endereco = endereco;
    if (raio > 0) m_RaioDeRetirada = raio;
}

Ref<DeliveryDestination> DeliveryRestaurant::SortearDestino(float distanciaMinima) const {
    return Sortear(Candidatos(), [&](const DeliveryDestination& destino) {
        // Both sides are squared, which spares a square root per candidate: a minimum of 200
        // compares against 40000.
        return (destino.Posicao() - Posicao()).lengthSquared() >= math::square(distanciaMinima);
    });
}

Ref<DeliveryDestination> DeliveryRestaurant::MaisLonge() const {
    Ref<DeliveryDestination> maisLonge;
    // Below any distance, so that a destination at 0 m can still be chosen.
    float maior = -1;
    for (const Ref<DeliveryDestination>& destino : Candidatos()) {
        // Unlike the shared list, m_Destinos may hold empty or disabled entries.
        if (!destino || !destino->isActiveAndEnabled()) continue;
        const float metros = distance(destino->Posicao(), Posicao());
        if (metros <= maior) continue;
        maior = metros;
        maisLonge = destino;
    }
    return maisLonge;
}

void DeliveryRestaurant::onEnable() {
    s_Todos.push_back(this);
}

void DeliveryRestaurant::onDisable() {
    std::erase(*s_Todos, this);
}

const std::vector<Ref<DeliveryDestination>>& DeliveryRestaurant::Candidatos() const {
    // A filled list never falls back to the whole town, even if its entries are all disabled.
    return m_Destinos.empty() ? DeliveryDestination::Todos() : m_Destinos;
}

} // namespace KelsaDelivery
