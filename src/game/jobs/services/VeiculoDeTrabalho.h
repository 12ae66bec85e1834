#pragma once

#include "game/jobs/services/VeiculosDeTrabalho.h"

namespace KelsaTrabalhos {

/// Marks the root of a vehicle that a job has lent.
class VeiculoDeTrabalho : public Behaviour {
public:
    std::string Emprego;
    bool SaidaPedida = false;
    float SaidaPedidaEm = 0;
    bool SairAoDescer = false; ///< It leaves as soon as nobody uses it, however near the player is.

    /// Keeps the time of an earlier request.
    void PedirSaida();
    /// False when nobody drives it.
    bool Dirigido() const;
    void MandarOMotoristaSair() const;

    void onEnable() { VeiculosDeTrabalho::Registrar(this); }
    void onDisable() { VeiculosDeTrabalho::Tirar(this); }
};

} // namespace KelsaTrabalhos
