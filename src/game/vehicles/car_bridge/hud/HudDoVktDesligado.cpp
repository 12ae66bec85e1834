/*
 * Clears the mobile controller flag in the car settings, at once when armed and again after each
 * scene load. The flag is cleared on every call, but the log line appears once until Reiniciar.
 */
#include "game/vehicles/car_bridge/hud/HudDoVktDesligado.h"

#include "game/car/settings/Vekt_Settings.h"

namespace KelsaCarIntegration {
namespace {

Static<bool> s_JaContou;

} // namespace

void HudDoVktDesligado::Reiniciar() {
    s_JaContou = false;
    Scenes::loaded.remove(&AoCarregarCena);
}

void HudDoVktDesligado::Armar() {
    // Removing first keeps a single registration when Armar is called twice.
    Scenes::loaded.remove(&AoCarregarCena);
    Scenes::loaded.add(&AoCarregarCena);
    Desligar();
}

void HudDoVktDesligado::Desligar() {
    const Asset<Vekt_Settings> ajustes = Vekt_Settings::Instance();
    // The order matters: s_JaContou is set only when the flag was really on, so a call that finds
    // it off does not use up the message.
    if (!ajustes || !std::exchange(ajustes->mobileControllerEnabled, false) || std::exchange(*s_JaContou, true)) return;
    Log::info(
        "[HudCarro] o HUD de toque do Vkt Pro estava LIGADO no asset e foi desligado em runtime. Ligado, o Vekt_MobileInputs religa o canvas dele todo quadro por cima do nosso, e o jogador ve dois jogos de acelerar, virar e frear. Quem religa a chave no asset sao os scripts de editor do proprio Vekt quando o alvo de build e Android ou iOS.");
}

} // namespace KelsaCarIntegration
