#include "Commands.h"
#include "Driver.h"
#include "engine/ui/UiRect.h"
#include "game/hud/CatalogoDoHud.h"
#include "game/hud/NotificacaoNoMinimapa.h"
#include "game/phone/Celular.h"
#include "game/phone/photo/CameraDrone.h"

namespace drive {
namespace {

using KelsaHud::NotificacaoNoMinimapa;

Static<int> s_Opened;

/// A card over the minimap, as a caller would send one; its button counts in `toast_opened`.
void showToast(const Step& step) {
    const std::string reason(NotificacaoNoMinimapa::PorQueNao());
    if (!NotificacaoNoMinimapa::Mostrando() && !reason.empty()) throw StepFailed("no card may show: " + reason);
    NotificacaoNoMinimapa::Mostrar(step.text(0), nullptr, step.text(1), {[] { ++*s_Opened; }});
}

} // namespace

void addHudCommands(Driver& driver) {
    driver.addCommand("toast SENDER TEXT", showToast);
    driver.addField("toast", NotificacaoNoMinimapa::Opacidade);
    driver.addField("toast_opened", [] { return double(*s_Opened); });
    // Whether the card on show shares no pixel with the minimap; null without one.
    driver.addField("toastclear", []() -> Json {
        const Ref<UiRect> card = NotificacaoNoMinimapa::Cartao();
        const Ref<SceneObject> map = Find::byName(KelsaHud::CatalogoDoHud::k_PainelDoMinimapa);
        if (!card || !NotificacaoNoMinimapa::Mostrando() || !map || !map->get<UiRect>()) return Json();
        return !card->screenRect().overlaps(map->get<UiRect>()->screenRect());
    });
    // The screens that lie over the game and close by their own buttons.
    driver.addField("phone", [] {
        const Ref<KelsaCelular::Celular> phone = KelsaCelular::Celular::Instancia();
        return phone && phone->Ligado();
    });
    driver.addField("photo", KelsaCelular::CameraDrone::Aberta);
}

} // namespace drive
