/*
 * Scales a centred block of fixed design size to fit its parent, shrinking it but not enlarging
 * it. Ajustar does the work and skips it while the parent's size is practically unchanged.
 */
#include "game/boot/ui/AjusteDoBloco.h"

namespace KelsaUI {
namespace {

constexpr float k_EscalaMinima = 0.1f;
constexpr float k_MenorMudanca = 0.1f;

} // namespace

Ref<UiRect> AjusteDoBloco::Criar(const SceneEntity* pai, std::string nome) {
    const Ref<UiRect> bloco = ui::node(pai, std::move(nome), Placement::centered({}, ui::kReferenceSize));
    bloco->add<AjusteDoBloco>();
    return bloco;
}

void AjusteDoBloco::onEnable() {
    // Forgets the last size, so that enabling measures again even if the parent is the same.
    m_UltimoPai = {};
    Ajustar();
}

void AjusteDoBloco::Ajustar() {
    const Ref<UiRect> pai = uiRect()->parentRect();
    if (!pai) return;
    const Vec2 espaco = pai->rect().size();
    if (espaco.x <= 1 || espaco.y <= 1 || (espaco - m_UltimoPai).length() < k_MenorMudanca) return;

    m_UltimoPai = espaco;
    uiRect()->setSize(m_TamanhoDoDesenho);
    // With no margin, a design of 2000 by 1000 in a space of 1000 by 800 gives 0.5 and 0.8; the
    // smaller, 0.5, keeps both sides inside.
    const Vec2 cabe = espaco / (m_TamanhoDoDesenho + Vec2::one() * (2 * m_Folga));
    const float escala = math::clamp(math::min(cabe.x, cabe.y), k_EscalaMinima, 1);
    transform()->setLocalScale({escala, escala, 1});
}

} // namespace KelsaUI
