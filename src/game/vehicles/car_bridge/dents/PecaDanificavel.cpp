/*
 * Swaps a panel between its intact and dented sets of renderers. Danificar and Reparar go through
 * Trocar, which ignores a request for the current state and raises AoMudar after a real change.
 * Preencher and onCreate call Mostrar directly, so they raise nothing.
 */
#include "game/vehicles/car_bridge/dents/PecaDanificavel.h"

#include "engine/render/Renderer.h"

namespace KelsaCarIntegration {

void PecaDanificavel::Preencher(Desenhos ok, Desenhos dam, std::vector<Ref<Collider>> colisores) {
    m_Ok = std::move(ok);
    m_Dam = std::move(dam);
    m_Colisores = std::move(colisores);
    // Brings the new renderers into line with the state already held.
    Mostrar(m_Danificada);
}

Bounds PecaDanificavel::LimitesMundo() const {
    std::optional<Bounds> limites;
    for (const Ref<Renderer>& desenho : m_Ok) {
        if (!desenho) continue;
        // Starting from the first live renderer keeps the origin out of the box.
        if (!limites) limites = desenho->bounds();
        limites->encapsulate(desenho->bounds());
    }
    return limites.value_or(Bounds(transform()->position(), {}));
}

void PecaDanificavel::Mostrar(bool danificada) {
    m_Danificada = danificada;
    for (const Ref<Renderer>& desenho : m_Ok)
        if (desenho) desenho->setEnabled(!danificada);
    for (const Ref<Renderer>& desenho : m_Dam)
        if (desenho) desenho->setEnabled(danificada);
}

void PecaDanificavel::Trocar(bool danificada) {
    if (danificada == m_Danificada) return;
    Mostrar(danificada);
    AoMudar.raise(this);
}

} // namespace KelsaCarIntegration
