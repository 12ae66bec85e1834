/*
 * Passes one button's presses, releases and destruction on to `BotoesDoPisca` with its position,
 * and recolours its disc and icon on request.
 */
#include "game/world/lights/buttons/BotaoDoPisca.h"

#include "engine/ui/Picture.h"
#include "game/world/lights/buttons/BotoesDoPisca.h"

namespace KelsaLuzes {
namespace {

constexpr Color k_FundoLigado{0.36f, 0.22f, 0.02f, 0.92f};
constexpr Color k_IconeAceso{1, 0.66f, 0.1f};
constexpr Color k_IconeLigadoApagado{0.62f, 0.38f, 0.06f};

} // namespace

void BotaoDoPisca::Iniciar(int qual, Ref<Picture> fundo, Ref<Picture> icone) {
    m_Qual = qual;
    m_Fundo = fundo;
    m_Icone = icone;
}

void BotaoDoPisca::Pintar(bool ligado, bool pisca, bool aceso, bool conjugada) {
    // Packs the four flags into 0 to 15, so the initial -1 matches none; a lit hazard gives 1 + 2
    // + 4 = 7. An unchanged key skips the repaint.
    const int chave = ligado + 2 * pisca + 4 * aceso + 8 * conjugada;
    if (!m_Fundo || !m_Icone || std::exchange(m_Pintado, chave) == chave) return;
    m_Fundo->setColor(ligado ? k_FundoLigado : k_Fundo);
    m_Icone->setColor(pisca && aceso ? k_IconeAceso : pisca || conjugada ? k_IconeLigadoApagado : k_IconeApagado);
}

void BotaoDoPisca::Descartar() {
    // Must be set before the destruction, because `onDestroy` hands this button to `AoDestruir`,
    // which reads it.
    m_Sobra = true;
    destroy(object());
}

void BotaoDoPisca::onPress(PointerEvent&) {
    BotoesDoPisca::Apertou(m_Qual);
}

void BotaoDoPisca::onRelease(PointerEvent&) {
    BotoesDoPisca::Soltou(m_Qual);
}

void BotaoDoPisca::onDestroy() {
    BotoesDoPisca::AoDestruir(*this);
}

} // namespace KelsaLuzes
