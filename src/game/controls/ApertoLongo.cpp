/*
 * Times one primary press and fires the callback from the update, while the finger is still down.
 * The release then leaves a mark that tells the owner to drop the click.
 */
#include "game/controls/ApertoLongo.h"

namespace KelsaControles {

void ApertoLongo::onPress(PointerEvent& evento) {
    if (!evento.primary() || Segurando()) return;
    m_Dedo = evento.id;
    m_Disparou = false;
    m_Desde = Time::unscaledNow();
}

void ApertoLongo::onRelease(PointerEvent& evento) {
    if (evento.id != m_Dedo) return;
    // A short press stores false, which also clears a mark nobody consumed.
    m_GastarOClique = std::exchange(m_Disparou, false);
    m_Dedo = k_SemDedo;
}

void ApertoLongo::onUpdate() {
    if (!Segurando() || m_Disparou || Time::unscaledNow() - m_Desde < Segundos) return;
    m_Disparou = true;
    if (AoSegurar) AoSegurar();
}

void ApertoLongo::onDisable() {
    m_Disparou = m_GastarOClique = false;
    m_Dedo = k_SemDedo;
}

} // namespace KelsaControles
