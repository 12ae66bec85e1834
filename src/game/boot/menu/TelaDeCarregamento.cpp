#include "game/boot/menu/TelaDeCarregamento.h"

#include "game/boot/ui/Animar.h"
#include "game/boot/ui/Pecas.h"

namespace KelsaMenu {
namespace {

// Seconds that each picture has the screen for, and the last part of them in which it gives way to the next.
constexpr float k_Vez = 4.35f;
constexpr float k_Troca = 0.35f;
/// Before the next picture begins to show: time enough for a worker to read it from its file, and no more, since it is
/// held whole from then until it reaches the chip.
constexpr float k_Antes = 0.25f;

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
    const bool proximoLogo = tempo - k_Vez * float(atual) >= k_Vez - k_Troca - k_Antes;
    for (int i = 0; i < quantos; ++i) {
        if (!loadingRenders[i]) continue;
        loadingRenders[i]->setOpacity(i == atual ? 1 - mistura : i == proximo ? mistura : 0);
        const Ref<Picture> imagem = loadingRenders[i]->get<Picture>();
        if (imagem && i < std::ssize(loadingArt))
            KelsaUI::SegurarArte(*imagem, loadingArt[size_t(i)], i == atual || (i == proximo && proximoLogo));
    }
}

} // namespace KelsaMenu
