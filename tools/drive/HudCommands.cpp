#include "Commands.h"
#include "Driver.h"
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
    // The screens that lie over the game and close by their own buttons.
    driver.addField("phone", [] {
        const Ref<KelsaCelular::Celular> phone = KelsaCelular::Celular::Instancia();
        return phone && phone->Ligado();
    });
    driver.addField("photo", KelsaCelular::CameraDrone::Aberta);
}

} // namespace drive
