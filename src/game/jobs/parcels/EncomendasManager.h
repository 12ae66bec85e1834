#pragma once

#include "engine/Prelude.h"

namespace KelsaEncomendas {

enum class EstadoDaEncomenda {
    Offline,
    Searching,
    OfferAvailable,
    GoingToWarehouse,
    AtWarehouse,
    GoingToStop,
    AtStop,
    AtRearDoors,
    HoldingParcel,
    ReturningVan,
    Completed,
};

/// The parcels job.
class EncomendasManager : public Behaviour {
public:
    static Ref<EncomendasManager> Instancia();
    EstadoDaEncomenda Estado() const;
};

} // namespace KelsaEncomendas
