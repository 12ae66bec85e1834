/*
 * Gives the delivery job a static front to one shared work record: each call goes through
 * `Ficha()`, so whichever comes first creates it.
 */
#pragma once

#include "game/jobs/services/FichaDeTrabalho.h"

namespace KelsaDelivery {

/// The courier's work record.
class PerfilDoEntregador {
public:
    static KelsaTrabalhos::FichaDeTrabalho& Ficha();
    // Returned by reference, so a listener subscribes to the record's own event and not to a copy.
    static Event<>& AoMudar() { return Ficha().AoMudar; }

    static int Entregas() { return Ficha().Servicos(); }
    static int GanhosTotais() { return Ficha().GanhosTotais(); }
    static int GanhosDoDia() { return Ficha().GanhosDoDia(); }
    static std::string TextoDoDia() { return Ficha().TextoDoDia(); }
    static std::string TextoTotal() { return Ficha().TextoTotal(); }
    static float Avaliacao() { return Ficha().Avaliacao(); }
    static float TaxaDeAceitacao() { return Ficha().TaxaDeAceitacao(); }

    static void ContarOferta() { Ficha().ContarOferta(); }
    static void ContarAceite() { Ficha().ContarAceite(); }
    static void ContarCancelamento() { Ficha().ContarCancelamento(); }
    // `centavos` is the pay for this delivery, which the record takes as one service.
    static void ContarEntrega(int centavos) { Ficha().ContarServico(centavos); }
    static void Reiniciar() { Ficha().Reiniciar(); }
};

} // namespace KelsaDelivery
