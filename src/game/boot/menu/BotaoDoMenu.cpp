/*
 * Adds a third button, which leads back to the menu, to settings pages that have a "Restaurar" and
 * "Aplicar" pair. ColocarBotoes finds the pairs, and Colocar clones the first button and shares
 * the row's width among the three. The clone gets a BotaoDoMenu, whose AoClicar arms on the first
 * tap and leaves on the second, while onUpdate keeps the label in step with that state.
 */
#include "game/boot/menu/BotaoDoMenu.h"

#include "engine/ui/Ui.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/crime/DinheiroSujo.h"

namespace KelsaUI {
namespace {

constexpr float k_EsperaDoSegundoToque = 3;
/// A child no narrower than its button by more than this follows the button's width.
constexpr float k_MaiorRecuo = 40;
constexpr float k_MenorLetra = 26;

void Redimensionar(UiRect& botao, float x, float largura) {
    const float antiga = botao.size().x;
    botao.setPosition({x, botao.position().y});
    botao.setSize({largura, botao.size().y});

    for (const Transform* filho : botao.transform()->children()) {
        const Ref<UiRect> peca = filho->get<UiRect>();
        // Children with stretched anchors already follow the button's width by themselves.
        if (!peca || peca->anchorMin().x != peca->anchorMax().x) continue;
        // The child keeps its inset: in a button going from 300 to 200, a child of 280 has an
        // inset of 20 and becomes 180. Wider children, and those more than 40 narrower, such as
        // icons, keep their size.
        const float recuo = antiga - peca->size().x;
        if (recuo < 0 || recuo > k_MaiorRecuo) continue;

        peca->setSize({largura - recuo, peca->size().y});
        if (const Ref<Label> texto = peca->get<Label>(); texto && !texto->style().autoSize)
            texto->setAutoSize(math::min(texto->fontSize(), k_MenorLetra), texto->fontSize());
    }
}

} // namespace

int BotaoDoMenu::ColocarBotoes(const SceneEntity& tela) {
    int colocados = 0;
    for (const Ref<Button>& botao : tela.getAllInChildren<Button>(Inactive::Include)) {
        const Ref<Transform> pagina = botao->transform()->parent();
        // A page that already has a "Menu" child is skipped, so calling this again adds no second
        // button.
        if (botao->name() != "Restaurar" || !pagina || pagina->find("Menu")) continue;
        const Ref<Transform> aplicar = pagina->find("Aplicar");
        if (aplicar && aplicar->get<UiRect>() && Colocar(botao->uiRect(), aplicar->get<UiRect>())) ++colocados;
    }
    return colocados;
}

bool BotaoDoMenu::Colocar(Ref<UiRect> restaurar, Ref<UiRect> aplicar) {
    const float inicio = restaurar->position().x;
    const float fim = aplicar->position().x + aplicar->size().x;
    const float vao = aplicar->position().x - (inicio + restaurar->size().x);
    // A negative gap means that the two overlap or stand in the other order, and the row can't be
    // divided.
    if (vao < 0 || fim <= inicio) return false;

    // Cloned before any resizing, so the copy starts with the old width that Redimensionar needs
    // to work out the insets.
    const Ref<UiRect> menu = clone(restaurar, restaurar->transform()->parent());
    menu->object()->setName("Menu");
    menu->transform()->setSiblingIndex(restaurar->transform()->siblingIndex());

    // The outer edges and the gap stay as they were. With buttons of 310 at 0 and 330, the gap is
    // 20 and the end 640, so each gets (640 - 40) / 3 = 200, at 0, 220 and 440.
    const float largura = (fim - inicio - 2 * vao) / 3;
    Redimensionar(*menu, inicio, largura);
    Redimensionar(*restaurar, inicio + largura + vao, largura);
    Redimensionar(*aplicar, inicio + 2 * (largura + vao), largura);

    const Ref<BotaoDoMenu> botao = menu->add<BotaoDoMenu>();
    botao->m_Rotulo = menu->getInChildren<Label>(Inactive::Include);
    botao->onUpdate();
    // Listeners that came with the copy are dropped, or a tap on "Menu" could also do what
    // "Restaurar" does.
    menu->get<Button>()->clicked.clearAll();
    menu->get<Button>()->clicked.add(botao, &BotaoDoMenu::AoClicar);
    return true;
}

void BotaoDoMenu::onUpdate() {
    if (m_Rotulo) m_Rotulo->setText(Armado() ? "TOCAR DE NOVO" : "MENU");
}

void BotaoDoMenu::AoClicar() {
    if (VoltarAoMenu::Voltando()) return;
    // With robbery money at stake, the warning asks for the second tap.
    if (Armado() || KelsaXJ6::DinheiroSujo::Pendente() > 0)
        VoltarAoMenu::Voltar();
    else
        m_ArmadoAte = Time::real() + k_EsperaDoSegundoToque;
}

} // namespace KelsaUI
