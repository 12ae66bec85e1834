#include "game/boot/menu/TelaDeCarregamento.h"

#include "game/boot/ui/Animar.h"

namespace KelsaMenu {
namespace {

// Seconds that each picture has the screen for, and the last part of them in which it gives way to the next.
constexpr float k_Vez = 4.35f;
constexpr float k_Troca = 0.35f;

} // namespace

void TelaDeCarregamento::Mostrar() {
    object()->setActive(true);
    m_LoadingRenderTime = 0;
    AtualizarRendersDoCarregamento(0);
    if (!loadingCanvasGroup) return;
    loadingCanvasGroup->setOpacity(1);
    loadingCanvasGroup->setTouchable(true);
}

void TelaDeCarregamento::SetProgress(float value, std::string_view status) {
    value = math::clamp01(value);
    if (loadingBar) loadingBar->setFillAmount(value);
    if (loadingPercent) loadingPercent->setText(fmt::format("{}%", math::roundToInt(value * 100)));
    if (loadingStatus) loadingStatus->setText(status);
}

Routine TelaDeCarregamento::FadeOutLoading(float duration) {
    if (!loadingCanvasGroup) co_return;
    loadingCanvasGroup->setTouchable(false);
    auto sumir = KelsaUI::Animar(duration, [this](float t) { loadingCanvasGroup->setOpacity(1 - t); });
    co_await sumir;
}

void TelaDeCarregamento::AtualizarRendersDoCarregamento(float delta) {
    const int quantos = int(loadingRenders.size());
    if (quantos == 0) return;
    m_LoadingRenderTime += delta;

    const float tempo = math::repeat(m_LoadingRenderTime, float(quantos) * k_Vez);
    const int atual = math::min(math::floorToInt(tempo / k_Vez), quantos - 1);
    const int proximo = (atual + 1) % quantos;
    const float mistura = quantos == 1 ? 0 : math::inverseLerp(k_Vez - k_Troca, k_Vez, tempo - k_Vez * float(atual));
    for (int i = 0; i < quantos; ++i)
        if (loadingRenders[i]) loadingRenders[i]->setOpacity(i == atual ? 1 - mistura : i == proximo ? mistura : 0);
}

} // namespace KelsaMenu
