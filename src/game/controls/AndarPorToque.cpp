/*
 * Picks one raw touch, or the free mouse's left button, and replays it on the on-screen stick as
 * press, drag and release. Montar finds the stick, lays an invisible wider area around it and
 * publishes the instance that the static queries read. Each update then lets go, follows the held
 * finger or looks for a new one, in that order. One stored pointer event serves the whole gesture,
 * so all its calls carry the same finger id.
 */
#include "game/controls/AndarPorToque.h"

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/input/Mouse.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScreenControls.h"
#include "engine/ui/Ui.h"
#include "game/boot/Pausa.h"
#include "game/controls/ControlesDeToque.h"
#include "game/controls/ModoPC.h"

namespace KelsaControles {
namespace {

/// How far the area reaches past each side of the walking group, as a share of its size.
constexpr float k_Sobra = 0.42f;
// Also the key by which Preparar finds an area built earlier, so mounting again does not add a
// second one.
constexpr const char* k_NomeDaArea = "Area de toque (andar)";
/// The id the interface gives the mouse's left button.
constexpr int k_DedoDoMouse = -1;

Static<Ref<AndarPorToque>> s_Ativo;

/// Its name, after those of up to three parents.
std::string CaminhoCurto(const SceneObject& objeto) {
    std::string caminho = objeto.name();
    Ref<Transform> pai = objeto.transform()->parent();
    // Parents are put in front one at a time, so an object d under a/b/c comes out as "a/b/c/d".
    for (int nivel = 0; nivel < 3 && pai; ++nivel, pai = pai->parent()) caminho = pai->name() + "/" + caminho;
    return caminho;
}

} // namespace

Ref<AndarPorToque> AndarPorToque::Montar(Ref<ControlesDeToque> controles, Ref<SceneObject> grupoAPe) {
    if (!ModoPC::ComoNoAparelho() || !controles || !grupoAPe) return nullptr;
    const Ref<Transform> achada = grupoAPe->transform()->find("Andar/Alavanca");
    const Ref<ScreenStick> alavanca = achada ? achada->get<ScreenStick>() : nullptr;
    // The parent rectangle is required because the touch area is attached to it and sized from it.
    if (!alavanca || !alavanca->uiRect()->parentRect()) {
        Log::warning(
            "[ToqueAPe] nao achei 'Andar/Alavanca' com ScreenStick em '{}': o analogico a pe so funciona pelos eventos da interface.",
            grupoAPe->name());
        return nullptr;
    }

    const Ref<AndarPorToque> andar = controles->getOrAdd<AndarPorToque>();
    andar->m_Controles = controles;
    andar->m_Alavanca = alavanca;
    andar->m_Andar = alavanca->uiRect()->parentRect();
    // May be null; EhDoAndar then accepts just the touches that hit the walking group itself.
    andar->m_AreaDaCamera = grupoAPe->transform()->find("Camera (arraste)");
    andar->Preparar();
    return andar;
}

void AndarPorToque::Preparar() {
    const Ref<Transform> pronta = m_Andar->transform()->find(k_NomeDaArea);
    m_Area = pronta ? pronta->getOrAdd<UiRect>() : ui::node(m_Andar, k_NomeDaArea);
    // The first sibling lies under the others, so the group's other controls are hit ahead of the
    // wide area.
    m_Area->transform()->setFirstSibling();
    // The anchors run from -0.42 to 1.42 of the group, so a group 300 units wide gets an area 552
    // wide.
    m_Area->place(Placement::between(Vec2::one() * -k_Sobra, Vec2::one() * (1 + k_Sobra)));
    const Ref<Picture> imagem = m_Area->getOrAdd<Picture>();
    // Zero alpha hides the picture, while touchable keeps it in the hit test.
    imagem->setColor(Color::white().withAlpha(0));
    imagem->setTouchable(true);

    // Takes the stick's own graphic out of the hit test, so the interface does not press the stick
    // with the same finger that is replayed here.
    if (const Ref<Graphic> propria = m_Alavanca->get<Graphic>()) propria->setTouchable(false);
    s_Ativo = Ref(this);
}

std::optional<int> AndarPorToque::Dedo() {
    return s_Ativo ? s_Ativo->m_Dedo : std::nullopt;
}

bool AndarPorToque::NaArea(Vec2 naTela) {
    const Ref<UiRect> area = s_Ativo ? s_Ativo->m_Area : nullptr;
    return area && area->object()->activeInHierarchy() && area->containsScreenPoint(naTela);
}

std::string AndarPorToque::Diagnostico() {
    if (!s_Ativo || !s_Ativo->m_Andar)
        return "andar por toque: NAO montado (vale o caminho antigo, pelos eventos da interface)";
    const Vec2 centro = s_Ativo->m_Andar->screenRect().center();
    // Names whatever would take a touch at the group's centre, which shows when another object
    // covers the stick.
    const Ref<SceneObject> topo = Pointers::objectAt(centro);
    return fmt::format(
        "andar por toque: montado, centro do analogico ({:.0f}, {:.0f}), por cima: {}, area ativa={}, stick ativo={}",
        centro.x, centro.y, topo ? CaminhoCurto(*topo) : "nada",
        text::boolean(s_Ativo->m_Area && s_Ativo->m_Area->object()->activeInHierarchy()),
        text::boolean(s_Ativo->m_Alavanca && s_Ativo->m_Alavanca->isActiveAndEnabled()));
}

void AndarPorToque::onUpdate() {
    if (!PodeAndar()) return Soltar();
    // The mouse goes first because its id is not a finger in the touch list: Seguir would not find
    // it and would let go at once.
    if (m_Dedo == k_DedoDoMouse) return SeguirOMouse();
    if (m_Dedo) return Seguir();
    for (const Touch& toque : Input::touches())
        if (toque.phase == TouchPhase::Began && EhDoAndar(toque.position)) return Pegar(toque);
    // A free pointer's click is one more finger; a locked one belongs to the camera.
    if (Input::touches().empty() && Mouse::present() && !Mouse::locked() && Mouse::pressed(MouseButton::Left) &&
        EhDoAndar(Mouse::position()))
        Pegar({k_DedoDoMouse, TouchPhase::Began, Mouse::position(), {}});
}

void AndarPorToque::onFocus(bool comFoco) {
    // The end of a touch may go unreported while the application is in the background, which would
    // leave the stick pushed.
    if (!comFoco) Soltar();
}

bool AndarPorToque::PodeAndar() const {
    return m_Alavanca && m_Area && m_Andar && m_Controles && m_Controles->Onde() == ControlesDeToque::Contexto::APe &&
           m_Alavanca->isActiveAndEnabled() && m_Area->object()->activeInHierarchy() && !Pausa::Pausado();
}

// A hit inside the walking group counts at once. The camera's drag surface may lie over the wide
// area, so a hit on it counts too where the two overlap. Any other object on top keeps its touch.
bool AndarPorToque::EhDoAndar(Vec2 naTela) const {
    const Ref<SceneObject> topo = Pointers::objectAt(naTela);
    if (!topo) return false;
    if (topo->transform()->isChildOf(m_Andar->transform())) return true;
    return m_AreaDaCamera && topo->transform()->isChildOf(m_AreaDaCamera) && AreaRecebeToque() &&
           m_Area->containsScreenPoint(naTela);
}

// Applies the groups' touch rules by hand, since a hit on the camera's surface says nothing about
// the groups above the wide area. Disabled groups are skipped, and one that ignores its parents
// ends the search.
bool AndarPorToque::AreaRecebeToque() const {
    for (const Ref<UiGroup>& grupo : m_Area->getAllInParent<UiGroup>()) {
        if (!grupo->enabled()) continue;
        if (!grupo->touchable()) return false;
        if (grupo->ignoresParents()) break;
    }
    return true;
}

void AndarPorToque::Pegar(const Touch& toque) {
    m_Dedo = m_Ponteiro.id = toque.finger;
    m_Ponteiro.position = m_Ponteiro.pressPosition = toque.position;
    m_Alavanca->onPress(m_Ponteiro);
}

void AndarPorToque::Seguir() {
    const auto toques = Input::touches();
    const auto toque = std::ranges::find(toques, *m_Dedo, &Touch::finger);
    // A finger that has vanished from the list ends the walk just like one reported as finished.
    if (toque == toques.end() || toque->finished()) return Soltar();
    if (toque->phase != TouchPhase::Moved) return;
    m_Ponteiro.position = toque->position;
    m_Alavanca->onDrag(m_Ponteiro);
}

void AndarPorToque::SeguirOMouse() {
    // Locking the pointer hands it to the camera, so that ends the walk even with the button still
    // down.
    if (!Mouse::held(MouseButton::Left) || Mouse::locked()) return Soltar();
    if (approximately(Mouse::position(), m_Ponteiro.position)) return;
    m_Ponteiro.position = Mouse::position();
    m_Alavanca->onDrag(m_Ponteiro);
}

void AndarPorToque::Soltar() {
    // The finger is cleared as it is tested, so repeated calls, such as one per frame during a
    // pause, send a single release.
    if (std::exchange(m_Dedo, std::nullopt) && m_Alavanca) m_Alavanca->onRelease(m_Ponteiro);
}

} // namespace KelsaControles
