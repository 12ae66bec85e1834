/*
 * Vibrates the device when the controls settings allow it and at least 0.2 seconds have passed
 * since the last time.
 */
#include "game/boot/ui/Vibracao.h"

#include "engine/platform/Device.h"
#include "game/boot/settings/ConfiguracoesControles.h"

namespace KelsaUI {
namespace {

constexpr float k_Descanso = 0.2f; ///< Seconds.

// Far enough back that the first request is not held off.
Static<float> s_Ultima{-999};

} // namespace

void Vibracao::Tocar() {
    if (!ConfiguracoesControles::VibracaoLigada() || Time::unscaledNow() - s_Ultima < k_Descanso) return;
    s_Ultima = Time::unscaledNow();
    Device::current().vibrate();
}

} // namespace KelsaUI
