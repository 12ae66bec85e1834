#include "game/vehicles/jet/TelaDoJet.h"

#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"

namespace KelsaJet {
namespace {

Static<Ref<TelaDoJet>> s_Instancia;

} // namespace

Ref<TelaDoJet> TelaDoJet::Garantir() {
    if (*s_Instancia) return *s_Instancia;
    SceneObject::create("Tela do jet")->add<TelaDoJet>();
    return *s_Instancia;
}

Ref<TelaDoJet> TelaDoJet::Instancia() {
    return *s_Instancia;
}

void TelaDoJet::NoBoot() {
    *s_Instancia = nullptr;
}

Routine TelaDoJet::Escurecer(float segundos) {
    Routine fade = Garantir()->Cortina(1, segundos);
    co_await fade;
}

Routine TelaDoJet::Clarear(float segundos) {
    Routine fade = Garantir()->Cortina(0, segundos);
    co_await fade;
}

float TelaDoJet::Escuridao() {
    const Ref<TelaDoJet> tela = *s_Instancia;
    return tela && tela->m_Cortina && tela->m_Cortina->object()->activeSelf() ? tela->m_Cortina->opacity() : 0.0f;
}

void TelaDoJet::onCreate() {
    *s_Instancia = this;
    object()->setLayer(ui::kLayer);
    object()->add<UiRect>();
    const Ref<Canvas> tela = object()->add<Canvas>();
    tela->setSortOrder(k_Ordem);
    tela->setSortsItself(true);
    tela->setScaling(CanvasScaling::blend({1440, 810}, 0.5f));
    const auto cortina = ui::panel(this, "Cortina", Placement::between({0, 0}, {1, 1}), Color::black());
    m_Cortina = cortina->object()->add<UiGroup>();
    m_Cortina->setOpacity(0);
    m_Cortina->setInteractable(false);
    m_Cortina->setTouchable(false);
    cortina->object()->setActive(false);
}

void TelaDoJet::onDestroy() {
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

Routine TelaDoJet::Cortina(float alvo, float segundos) {
    const Ref<UiGroup> cortina = m_Cortina;
    if (!cortina) co_return;
    cortina->object()->setActive(true);
    const float inicio = cortina->opacity();
    float passado = 0;
    while (passado < segundos) {
        passado += Time::unscaledDelta();
        if (!cortina) co_return;
        cortina->setOpacity(inicio + (alvo - inicio) * math::clamp01(passado / math::max(segundos, 0.01f)));
        co_await nextFrame();
    }
    if (!cortina) co_return;
    cortina->setOpacity(alvo);
    if (alvo <= 0) cortina->object()->setActive(false);
}

} // namespace KelsaJet
