/*
 * Widens the touch area of sliders by changing the hit margins of their graphics. The search below
 * a root hands over one slider at a time; its track is picked first, then its handle.
 */
#include "game/boot/settings/AlvoDeToqueDosSliders.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace KelsaUI {
namespace {

/// Canvas units added above and below a track, and half of it around a handle.
constexpr float k_Folga = 36;

bool FazParteDe(const Graphic& grafico, const Ref<UiRect>& peca) {
    return peca && grafico.transform()->isChildOf(peca->transform());
}

} // namespace

void AlvoDeToqueDosSliders::Consertar(Ref<SceneObject> raiz) {
    if (!raiz) return;
    for (const Ref<Slider>& slider : raiz->getAllInChildren<Slider>(Inactive::Include)) Consertar(*slider);
}

void AlvoDeToqueDosSliders::Consertar(const Slider& slider) {
    // A track that already takes touches keeps its margins, so a second pass changes nothing here.
    if (const Ref<Graphic> trilho = Trilho(slider); trilho && !trilho->touchable()) {
        trilho->setTouchable(true);
        trilho->setHitMargins({0, -k_Folga, 0, -k_Folga});
    }
    const Ref<Graphic> pegador = slider.handle() ? slider.handle()->get<Graphic>() : nullptr;
    // Margins set elsewhere are kept; untouched ones grow by 18 units a side.
    if (pegador && pegador->hitMargins() == Insets()) pegador->setHitMargins(Insets::all(-k_Folga / 2));
}

Ref<Graphic> AlvoDeToqueDosSliders::Trilho(const Slider& slider) {
    if (const Ref<Graphic> proprio = slider.get<Graphic>()) return proprio;

    Ref<Graphic> primeiro;
    for (const Ref<Graphic>& grafico : slider.getAllInChildren<Graphic>(Inactive::Include)) {
        // The fill and the handle must not pass for the track.
        if (FazParteDe(*grafico, slider.handle()) || FazParteDe(*grafico, slider.fill())) continue;
        if (grafico->name() == "Trilho") return grafico;
        if (!primeiro) primeiro = grafico;
    }
    return primeiro;
}

} // namespace KelsaUI
