/*
 * Passes pointer drags on to the turnable in Previa, scaled for the screen's height.
 */
#include "game/menu/showcase/ArrastarParaGirar.h"

#include "engine/platform/Window.h"

namespace KelsaMenu {
namespace {

constexpr float k_AlturaDeReferencia = 1080;

} // namespace

void ArrastarParaGirar::onDragBegin(PointerEvent&) {
    if (Previa) Previa->ComecarArraste();
}

void ArrastarParaGirar::onDrag(PointerEvent& event) {
    // On a 2160-pixel screen a 10-pixel step becomes 5; a height of 0 would divide by zero.
    const float escala = Window::height() >= 1 ? k_AlturaDeReferencia / float(Window::height()) : 1;
    if (Previa) Previa->Arrastar(escala * event.movement.x, Time::unscaledDelta());
}

void ArrastarParaGirar::Soltar() {
    if (Previa) Previa->TerminarArraste();
}

} // namespace KelsaMenu
