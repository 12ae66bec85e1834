/*
 * Decides which steps a parcel route may take and gives each state its group, its line for the
 * player and its name. The dispatcher asks Pode before it changes state, and the range and table
 * look-ups rest on the enum's values running from 0 to 10 without gaps.
 */
#include "game/jobs/dispatch/Despachante.h"
#include "game/jobs/parcels/EncomendasManager.h"

namespace KelsaEncomendas {

using enum EstadoDaEncomenda;

bool EncomendaEstado::Pode(EstadoDaEncomenda de, EstadoDaEncomenda para) {
    // Forward one step, and back where he has to try again: the van driven off before loading, the doors left or the
    // parcel put back, the next stop after a hand-over.
    const bool avanca = int(para) == int(de) + 1;
    // AtWarehouse to GoingToStop, 4 to 5, counts as a step forward, while HoldingParcel back to
    // GoingToStop, 8 to 5, counts only because it is listed here.
    const bool recua = (de == AtWarehouse && para == GoingToWarehouse) || (de == AtStop && para == GoingToStop) ||
                       (de == AtRearDoors && para == AtStop) ||
                       (de == HoldingParcel && (para == GoingToStop || para == AtStop));
    return KelsaDelivery::PodeDespachar(de, para, avanca || recua);
}

bool EncomendaEstado::EmRota(EstadoDaEncomenda estado) {
    return estado >= GoingToWarehouse && estado <= ReturningVan;
}

bool EncomendaEstado::PrecisaDaVan(EstadoDaEncomenda estado) {
    // The two states in between, at the rear doors and with the parcel, are done on foot.
    return estado == GoingToStop || estado == AtStop || estado == ReturningVan;
}

bool EncomendaEstado::ComPacote(EstadoDaEncomenda estado) {
    return estado == HoldingParcel;
}

std::string EncomendaEstado::Instrucao(EstadoDaEncomenda estado) {
    constexpr const char* k_Linhas[] = {
        "Você está offline",
        "Procurando rotas...",
        "Nova rota disponível!",
        "Vá até o galpão buscar a van",
        "Carregue a van e entre nela",
        "Dirija até o endereço",
        "Desça e vá até as portas traseiras",
        "Abra a porta e pegue o pacote",
        "Leve o pacote até a porta do cliente",
        "Devolva a van no galpão",
        "Rota concluída",
    };
    // A value outside the enum gives an empty text, negative ones too, since the cast makes them
    // huge.
    return size_t(estado) < std::size(k_Linhas) ? k_Linhas[size_t(estado)] : "";
}

std::string EncomendaEstado::Nome(EstadoDaEncomenda estado) {
    constexpr const char* k_Nomes[] = {"Offline",       "Searching",    "OfferAvailable", "GoingToWarehouse",
                                       "AtWarehouse",   "GoingToStop",  "AtStop",         "AtRearDoors",
                                       "HoldingParcel", "ReturningVan", "Completed"};
    return size_t(estado) < std::size(k_Nomes) ? k_Nomes[size_t(estado)] : "";
}

} // namespace KelsaEncomendas
