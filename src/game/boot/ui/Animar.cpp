/*
 * Steps a callback once a frame on unscaled time; a zero duration goes straight to 1.
 */
#include "game/boot/ui/Animar.h"

namespace KelsaUI {

Routine Animar(float duracao, std::function<void(float)> passo) {
    for (float relogio = 0; relogio < duracao;) {
        relogio += Time::unscaledDelta();
        passo(math::clamp01(relogio / duracao));
        co_await nextFrame();
    }
    passo(1);
}

} // namespace KelsaUI
