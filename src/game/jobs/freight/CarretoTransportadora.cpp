/*
 * Keeps the list of enabled depots and finds the truck a job will use. Depots add and remove
 * themselves as they are enabled and disabled, so readers of the list see no disabled one.
 */
#include "game/jobs/freight/CarretoTransportadora.h"

#include "game/jobs/freight/CarretoCaminhao.h"

namespace KelsaCarreto {
namespace {

// Only a first reservation: a fifth depot is still added, and the vector grows.
constexpr size_t k_Capacidade = 4;

Static<std::vector<Ref<CarretoTransportadora>>> s_Todas;

} // namespace

const std::vector<Ref<CarretoTransportadora>>& CarretoTransportadora::Todas() {
    return s_Todas;
}

void CarretoTransportadora::onEnable() {
    if ((*s_Todas).empty()) (*s_Todas).reserve(k_Capacidade);
    s_Todas.push_back(this);
}

void CarretoTransportadora::onDisable() {
    std::erase(*s_Todas, this);
}

Ref<CarretoCaminhao> CarretoTransportadora::Primeiro(const std::vector<Ref<CarretoCaminhao>>& caminhoes) {
    for (const Ref<CarretoCaminhao>& caminhao : caminhoes)
        if (caminhao && caminhao->isActiveAndEnabled()) return caminhao;
    return nullptr;
}

Ref<CarretoCaminhao> CarretoTransportadora::AcharCaminhao() const {
    const Ref<CarretoCaminhao> proprio = Primeiro(m_Caminhoes);
    return proprio ? proprio : Primeiro(CarretoCaminhao::Todos());
}

// Raio() is never below 3, so an m_Raio of 0 still leaves a yard to park in.
bool CarretoTransportadora::Guardado(const CarretoCaminhao& caminhao) const {
    return caminhao.DistanciaAte(Posicao()) <= Raio() && caminhao.Parado();
}

} // namespace KelsaCarreto
