/*
 * Builds the work record on the first request, under its own key prefix, and returns the stored
 * one after that.
 */
#include "game/jobs/delivery/PerfilDoEntregador.h"

namespace KelsaDelivery {
namespace {

constexpr const char* k_Chave = "KelsaDelivery.perfil.";

Static<std::optional<KelsaTrabalhos::FichaDeTrabalho>> s_Ficha;

} // namespace

KelsaTrabalhos::FichaDeTrabalho& PerfilDoEntregador::Ficha() {
    return s_Ficha ? s_Ficha.value() : s_Ficha.emplace(k_Chave, "entregas");
}

} // namespace KelsaDelivery
