/*
 * Makes the gear and clutch buttons and tracks the one finger that holds each. A press is also
 * marked separately, for a reader to consume, and being disabled, losing focus or pausing drops
 * both the finger and the mark.
 */
#include "game/controls/BotaoDoCambio.h"

#include "engine/ui/Ui.h"
#include "game/hud/HudNq2.h"

namespace KelsaControles {

using KelsaHud::HudNq2;

Ref<BotaoDoCambio> BotaoDoCambio::Criar(Ref<Transform> pai, const std::string& nome, std::string_view arte,
                                        Vec2 centroNoPsd, float lado) {
    if (!pai) return nullptr;
    if (const Ref<Transform> pronto = pai->find(nome); pronto && pronto->get<BotaoDoCambio>())
        return pronto->get<BotaoDoCambio>();

    // The mock-up's y runs down and the anchor's runs up: 470 of 1080 becomes 610.
    const Vec2 centro(centroNoPsd.x, HudNq2::AlturaDoPsd - centroNoPsd.y);
    const Ref<Picture> imagem = ui::picture(
        pai, nome, Placement::at(anchor::kBottomLeft, anchor::kCenter, centro, {lado, lado}), HudNq2::Sprite(arte));
    imagem->setTouchable(true);
    const Ref<BotaoDoCambio> botao = imagem->add<BotaoDoCambio>();
    botao->object()->setActive(false);
    HudNq2::VestirAgora(botao->transform());
    return botao;
}

void BotaoDoCambio::Soltar() {
    m_Dedo = k_SemDedo;
    m_QuadroDoAperto.Esquecer();
}

void BotaoDoCambio::onPress(PointerEvent& evento) {
    if (m_Dedo != k_SemDedo) return;
    m_Dedo = evento.id;
    m_QuadroDoAperto.Marcar();
}

void BotaoDoCambio::onRelease(PointerEvent& evento) {
    // The press mark stays, for a reader that has yet to consume it.
    if (evento.id == m_Dedo) m_Dedo = k_SemDedo;
}

void BotaoDoCambio::onFocus(bool comFoco) {
    if (!comFoco) Soltar();
}

void BotaoDoCambio::onPause(bool pausado) {
    if (pausado) Soltar();
}

} // namespace KelsaControles
