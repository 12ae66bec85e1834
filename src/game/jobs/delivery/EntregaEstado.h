#pragma once

#include <string>

namespace KelsaDelivery {

enum class EstadoDaEntrega {
    Offline = 0,
    Searching = 1,
    OfferAvailable = 2,
    GoingToRestaurant = 3,
    AtRestaurant = 4,
    OrderCollected = 5,
    GoingToCustomer = 6,
    AtCustomer = 7,
    Completed = 8,
};

/// The rules of the food delivery's states.
class EntregaEstado {
public:
    static bool Pode(EstadoDaEntrega de, EstadoDaEntrega para);
    static bool EmCorrida(EstadoDaEntrega estado);
    static bool ComPedido(EstadoDaEntrega estado);
    /// The step of the app's progress bar, or -1 outside a job.
    static int Etapa(EstadoDaEntrega estado);
    static std::string Instrucao(EstadoDaEntrega estado);
    /// For the log.
    static std::string Nome(EstadoDaEntrega estado);
};

} // namespace KelsaDelivery
