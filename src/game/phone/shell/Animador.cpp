/*
 * Coroutine tweens that scale a rect and fade a group one step per frame. Each step adds the
 * elapsed time before computing its value, so the first frame already moves, and the last step may
 * overshoot the duration. Exact end values are therefore written after the loop.
 */
#include "game/phone/shell/Animador.h"

#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace KelsaCelular {
namespace {

void Escalar(const Ref<UiRect>& alvo, float escala) {
    if (alvo) alvo->transform()->setLocalScale(Vec3::one() * escala);
}

void Esmaecer(const Ref<UiGroup>& grupo, float opacidade) {
    if (grupo) grupo->setOpacity(opacidade);
}

} // namespace

Routine Animador::Aparecer(Ref<UiRect> alvo, Ref<UiGroup> grupo, float deEscala, float duracao) {
    for (float passou = 0; passou < duracao;) {
        passou += Time::unscaledDelta();
        const float quanto = Suave(passou / duracao);
        Esmaecer(grupo, quanto);
        Escalar(alvo, math::lerp(deEscala, 1, quanto));
        co_await nextFrame();
    }
    Esmaecer(grupo, 1);
    Escalar(alvo, 1);
}

Routine Animador::Sumir(Ref<UiRect> alvo, Ref<UiGroup> grupo, float paraEscala, float duracao) {
    for (float passou = 0; passou < duracao;) {
        passou += Time::unscaledDelta();
        const float quanto = Suave(passou / duracao);
        Esmaecer(grupo, 1 - quanto);
        Escalar(alvo, math::lerp(1, paraEscala, quanto));
        co_await nextFrame();
    }
    // Settles only the opacity. The scale stays where the last frame left it.
    Esmaecer(grupo, 0);
}

Routine Animador::Pulo(Ref<UiRect> alvo, float quanto, float duracao) {
    // Its screen may be closed in mid-bounce.
    const Finally voltar([&] { Escalar(alvo, 1); });
    for (float passou = 0; alvo && passou < duracao;) {
        passou += Time::unscaledDelta();
        // Half a sine wave: with quanto 0.1 the scale reaches 1.1 at half the duration and is back
        // at 1 at the end. The clamp stops an overshooting last step from dipping below 1.
        Escalar(alvo, 1 + quanto * std::sin(math::clamp01(passou / duracao) * math::kPi));
        co_await nextFrame();
    }
}

Routine Animador::Contar(int de, int para, float duracao, Callback<int> escrever) {
    if (!escrever) co_return;
    for (float passou = 0; de != para && passou < duracao;) {
        passou += Time::unscaledDelta();
        escrever(math::roundToInt(math::lerp(float(de), float(para), Suave(passou / duracao))));
        co_await nextFrame();
    }
    escrever(para);
}

} // namespace KelsaCelular
