/*
 * Holds the texts and steps of the delivery states and the rules for moving between them. The
 * range and neighbour tests compare the enum's numbers, so inserting or reordering states changes
 * their results.
 */
#include "game/jobs/delivery/EntregaEstado.h"

#include "game/jobs/dispatch/Despachante.h"

namespace KelsaDelivery {
namespace {

using enum EstadoDaEntrega;

constexpr LinhaDoEstado k_Linhas[] = {
    {"Offline", -1, "Você está offline"},
    {"Searching", -1, "Procurando entregas próximas..."},
    {"OfferAvailable", -1, "Nova entrega disponível!"},
    {"GoingToRestaurant", 0, "Vá até o restaurante"},
    {"AtRestaurant", 1, "Aguardando retirada do pedido"},
    {"OrderCollected", 2, "Pedido retirado"},
    {"GoingToCustomer", 2, "Leve o pedido até o cliente"},
    {"AtCustomer", 2, "Entregue o pedido ao cliente"},
    {"Completed", 3, "Entrega concluída"},
};

LinhaDoEstado LinhaDe(EstadoDaEntrega estado) {
    return LinhaDoEstadoEm(k_Linhas, estado);
}

} // namespace

bool EntregaEstado::Pode(EstadoDaEntrega de, EstadoDaEntrega para) {
    const bool avanca = int(para) == int(de) + 1;
    // Walking away undoes an arrival: AtRestaurant (4) may return to GoingToRestaurant (3), and
    // AtCustomer (7) to GoingToCustomer (6). From OrderCollected (5) there is no such step back.
    const bool recua = (de == AtRestaurant || de == AtCustomer) && int(para) == int(de) - 1;
    // PodeDespachar has the final say, with the delivery's own steps passed in as one flag.
    return PodeDespachar(de, para, avanca || recua);
}

bool EntregaEstado::EmCorrida(EstadoDaEntrega estado) {
    return estado >= GoingToRestaurant && estado <= AtCustomer;
}

bool EntregaEstado::ComPedido(EstadoDaEntrega estado) {
    return estado >= OrderCollected && estado <= AtCustomer;
}

int EntregaEstado::Etapa(EstadoDaEntrega estado) {
    return LinhaDe(estado).Etapa;
}

std::string EntregaEstado::Instrucao(EstadoDaEntrega estado) {
    return LinhaDe(estado).Instrucao;
}

std::string EntregaEstado::Nome(EstadoDaEntrega estado) {
    return LinhaDe(estado).Nome;
}

} // namespace KelsaDelivery
