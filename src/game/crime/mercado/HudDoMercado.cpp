/*
 * Shows how many of three items the player carries, as a row of icons with counts beside the
 * minimap. It creates itself once a game scene is active and redraws when either registry reports
 * a change. A late update, slowed to twice a second, finds the minimap and keeps the row at its
 * upper right corner, falling back to a fixed place when the minimap is hidden. With all three
 * counts at zero the row is transparent and that tracking rests.
 */
#include "game/crime/HudDoMercado.h"

#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/RegistroDoBloqueador.h"
#include "game/hud/HudNq2.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaXJ6 {
namespace {

using KelsaBloqueador::RegistroDoBloqueador;

Static<Ref<HudDoMercado>> s_Instancia;

/// The icon's sprite; the T's older name "micha" serves too.
Asset<Sprite> Icone(std::string_view nome, std::string_view caminho) {
    // The second path is tried just for the T. If nothing loads, the warning is logged and a null
    // sprite is returned, so the HUD is still built.
    Asset<Sprite> s = Resources::load<Sprite>(caminho);
    if (!s && caminho == "Inventario/t") s = Resources::load<Sprite>("Inventario/micha");
    if (!s) Log::warning("[HudDoMercado] sem o sprite de '{}' em Resources/Inventario.", nome);
    return s;
}

void Ativar(const Ref<SceneObject>& objeto, bool ativo) {
    if (objeto && objeto->activeSelf() != ativo) objeto->setActive(ativo);
}

} // namespace

void HudDoMercado::Instalar() {
    // The instance is cleared at the earliest stage, ahead of CriarSozinho, which refuses to
    // create a HUD while one is set.
    Startup::add(StartupStage::Earliest, NoBoot);
    Startup::add(StartupStage::AfterFirstScene, CriarSozinho);
}

void HudDoMercado::NoBoot() {
    s_Instancia = nullptr;
}

Ref<HudDoMercado> HudDoMercado::Instancia() {
    return s_Instancia;
}

void HudDoMercado::CriarSozinho() {
    using KelsaBoot::CenaDeJogo;
    // Outside a game scene it books itself for the next entry and leaves. The checks below then
    // make a repeated call harmless.
    if (!CenaDeJogo::Ativa()) return CenaDeJogo::AoEntrar(CriarSozinho);
    if (!CenaDeJogo::EhDeJogo(Scenes::active()) || *s_Instancia) return;
    s_Instancia = SceneObject::create("HUD do Mercado")->add<HudDoMercado>();
}

// Offsets from the top left corner, shrunk along with the main HUD. At full size this is (598,
// -27), at the 0.5 floor (307, -13.5); negative y goes down.
Vec2 HudDoMercado::LugarDeFabrica() {
    const float encolher = std::clamp(KelsaHud::HudNq2::Encolher(), 0.5f, 1.0f);
    return {16 + 582 * encolher, -27 * encolher};
}

void HudDoMercado::onCreate() {
    Montar();
}

// Refreshes right after subscribing, since changes made while it was disabled were not heard.
void HudDoMercado::onEnable() {
    RegistroDaXJ6::Mudou.add(this, &HudDoMercado::AoMudar);
    RegistroDoBloqueador::Mudou.add(this, &HudDoMercado::AoMudar);
    Atualizar();
}

void HudDoMercado::onDisable() {
    RegistroDaXJ6::Mudou.remove(this, &HudDoMercado::AoMudar);
    RegistroDoBloqueador::Mudou.remove(this, &HudDoMercado::AoMudar);
}

void HudDoMercado::onDestroy() {
    // The test keeps a second HUD, when destroyed, from clearing the pointer to the one in use.
    if (*s_Instancia == this) s_Instancia = nullptr;
}

void HudDoMercado::Montar() {
    if (m_Montado) return;
    m_Canvas = ui::overlay("Canvas do Mercado", 940, CanvasScaling::blend({1920, 1080}, 1), object().get());
    m_Grupo = m_Canvas->add<UiGroup>();
    // The row is display only: the group and its parts refuse touches, so taps aren't caught by
    // it. It starts transparent until a count is above zero.
    m_Grupo->setInteractable(false);
    m_Grupo->setTouchable(false);
    m_Grupo->setOpacity(0);
    m_Area = KelsaUI::AreaSegura::Criar(m_Canvas.get());
    m_Area->object()->setName("Area segura");
    m_Pilula = ui::node(m_Area.get(), "Michas e Bombas",
                        Placement::at(anchor::kTopLeft, anchor::kTopLeft, LugarDeFabrica(), {112, k_Altura}));
    Asset<Font> fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    const auto par = [&](int i, const char* icone, const char* contagem, std::string_view sprite, Ref<Picture>& imagem,
                         Ref<Label>& texto) {
        // Icon, shadow and label start at the same spot; Atualizar spreads them out along the row.
        const Placement esquerda = Placement::at(anchor::kLeft, anchor::kLeft, {}, {k_Icone, k_Icone});
        const Asset<Sprite> s = Icone(icone, sprite);
        // The drop shadow follows the icon's alpha: the same sprite, dark, drawn just before it.
        m_Sombras[size_t(i)] = ui::picture(m_Pilula.get(), fmt::format("{} (sombra)", icone), esquerda, s, CorDaSombra);
        m_Sombras[size_t(i)]->setTouchable(false);
        m_Sombras[size_t(i)]->setKeepsAspect(true);
        imagem = ui::picture(m_Pilula.get(), icone, esquerda, s);
        imagem->setTouchable(false);
        imagem->setKeepsAspect(true);
        texto =
            ui::label(m_Pilula.get(), contagem, Placement::at(anchor::kLeft, anchor::kLeft, {}, {k_Texto, k_Altura}),
                      "x0", k_Fonte, Color::white(), TextAlign::Left, fonte ? fonte : nullptr);
        texto->setWrap(false);
        // With wrapping off, a count wider than its box runs on past the edge instead of breaking
        // or being cut.
        texto->setOverflow(TextOverflow::Spill);
        texto->setTouchable(false);
        texto->setShadow({CorDaSombra, {0.05f, -0.05f}, 0.03f, 0.06f});
    };
    par(0, "Micha", "Michas", "Inventario/t", m_Micha, m_Michas);
    par(1, "Bomba", "Bombas", "Inventario/bomba", m_Bomba, m_Bombas);
    par(2, "Bloqueador", "Bloqueadores", "Inventario/bloqueador", m_Bloqueador, m_Bloqueadores);
    // Set before the call below, because Atualizar returns at once while it is false.
    m_Montado = true;
    Atualizar();
}

void HudDoMercado::Atualizar() {
    Atualizar(RegistroDaXJ6::Michas(), RegistroDaXJ6::Bombas(), RegistroDoBloqueador::Quantos());
}

void HudDoMercado::Atualizar(int michas, int bombas) {
    Atualizar(michas, bombas, RegistroDoBloqueador::Quantos());
}

// Lays the row out from the left with a running x. An item with no stock is hidden and doesn't
// advance x, so the others close up.
void HudDoMercado::Atualizar(int michas, int bombas, int bloqueadores) {
    if (!m_Montado) return;
    float x = 0;
    const auto item = [&x](const Ref<Picture>& icone, const Ref<Picture>& sombra, const Ref<Label>& texto,
                           int quantos) {
        const bool mostrar = quantos > 0;
        Ativar(icone->object(), mostrar);
        Ativar(sombra->object(), mostrar);
        Ativar(texto->object(), mostrar);
        if (!mostrar) return;
        const std::string escrito = fmt::format("x{}", quantos);
        // Compared first, so an unchanged count doesn't set the label again.
        if (texto->text() != escrito) texto->setText(escrito);
        icone->uiRect()->setPosition({x, 0});
        sombra->uiRect()->setPosition({x + 1.5f, -1.5f});
        texto->uiRect()->setPosition({x + k_Icone + k_Vao, 0});
        x += k_Icone + k_Vao + k_Texto + k_EntreItens;
    };
    item(m_Micha, m_Sombras[0], m_Michas, michas);
    item(m_Bomba, m_Sombras[1], m_Bombas, bombas);
    item(m_Bloqueador, m_Sombras[2], m_Bloqueadores, bloqueadores);
    // Takes off the gap added after the last item. With nothing shown x is 0 and the difference
    // would be negative, so the width falls back to one icon.
    m_Pilula->setSize({std::max(x - k_EntreItens, k_Icone), k_Altura});
    m_Grupo->setOpacity(michas < 1 && bombas < 1 && bloqueadores < 1 ? 0 : 1);
}

void HudDoMercado::EncostarEm(Ref<UiRect> minimapa, Ref<Camera> camera) {
    m_Minimapa = minimapa;
    m_CameraDoMinimapa = camera;
    // Forgetting the old measure makes Encostar place the row even if the new minimap has the same
    // corner.
    m_UltimaMedida.reset();
    m_Encostado = false;
    Encostar();
}

void HudDoMercado::onLateUpdate() {
    if (!m_Montado || m_Grupo->opacity() <= 0) return;
    // Unscaled time keeps the tracking going while the game is paused.
    const float agora = Time::unscaledNow();
    if (agora < m_ProximaMedida) return;
    m_ProximaMedida = agora + 0.5f;
    if (!m_Minimapa) {
        if (agora < m_ProximaBusca) return;
        // The search by name is held to once in three seconds, as it may go on failing while no
        // minimap exists.
        m_ProximaBusca = agora + 3;
        const Ref<SceneObject> achado = Find::byName("Minimap Panel");
        const Ref<UiRect> r = achado ? achado->get<UiRect>() : nullptr;
        if (!r) return;
        const Ref<engine::Canvas> dele = r->canvas();
        EncostarEm(r, dele ? dele->camera() : nullptr);
        return;
    }
    Encostar();
}

void HudDoMercado::Encostar() {
    if (m_Minimapa && m_Minimapa->object()->activeInHierarchy()) {
        const Rect tela = m_Minimapa->screenRect();
        // A rectangle this small has no usable corner, so the row stays where it is until a later
        // measure.
        if (tela.width < 2 || tela.height < 2) return;
        const Vec2 canto{tela.xMax(), tela.yMax()};
        // Movement under half a pixel is ignored once the row has been attached.
        if (m_Encostado && m_UltimaMedida && std::abs(canto.x - m_UltimaMedida->xMax()) < 0.5f &&
            std::abs(canto.y - m_UltimaMedida->yMax()) < 0.5f)
            return;
        m_UltimaMedida = tela;
        const std::optional<Vec2> ponto = m_Area->fromScreen(canto, m_Canvas ? m_Canvas->camera().get() : nullptr);
        if (!ponto) return;
        const Rect area = m_Area->rect();
        // Turns the area's local point into an offset from its top left corner. If the area's left
        // edge is -960 and its top 540, a point at (-600, 500) gives 360 plus the gap, and -40.
        m_Pilula->setPosition({ponto->x - area.x + k_AoLadoDoMinimapa, ponto->y - area.yMax()});
        m_Encostado = true;
        return;
    }
    // Goes back to the fixed place once; after the reset, further calls with the minimap hidden do
    // nothing.
    if (m_Encostado || m_UltimaMedida) {
        m_Pilula->setPosition(LugarDeFabrica());
        m_UltimaMedida.reset();
        m_Encostado = false;
    }
}

} // namespace KelsaXJ6
