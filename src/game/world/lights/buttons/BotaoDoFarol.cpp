/*
 * Shows one round touch button, adopted from the interface or built on first showing, and holds
 * its press in a static flag until someone collects it. `Mostrar` builds, activates and paints;
 * `onPress` raises the flag, and `ConsumirToque` reads and clears it. The instance lives in a
 * static reference, so a later `Mostrar` makes a new one when the old is gone.
 */
#include "game/world/lights/buttons/BotaoDoFarol.h"

#include "engine/ui/Ui.h"
#include "game/hud/HudNq2.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/world/Botoes.h"
#include "game/world/lights/buttons/LugarDosBotoes.h"

namespace KelsaLuzes {
namespace {

constexpr const char* kNome = "Botao Farol";
constexpr Vec2 k_Posicao{400, 460};
constexpr float k_Diametro = 150;
constexpr Color k_Apagado{0.12f, 0.13f, 0.16f, 0.85f};
constexpr Color k_Aceso{0.98f, 0.82f, 0.28f, 0.95f};
constexpr Color kTextoAceso{0.15f, 0.12f, 0.05f};

Static<Ref<BotaoDoFarol>> s_Botao;
Static<bool> s_Tocou;

/// Light grey, with a brighter rim.
Asset<Sprite> Circulo() {
    return KelsaMundo::Desenhar("Circulo do farol", 128, [](Vec2 ponto) {
        // The grey rises to white between radius 56.5 and 58.5, and the alpha runs out at 63.5,
        // which leaves a soft edge one pixel wide.
        const float raio = distance(ponto, {64, 64});
        return Color::grey(math::lerp(200, 255, (raio - 56.5f) * 0.5f) / 255).withAlpha(63.5f - raio);
    });
}

} // namespace

void BotaoDoFarol::Mostrar(bool mostrar, bool aceso) {
    if (mostrar && !s_Botao) MontarNaCena();
    // Comes before the return below, so that the press is dropped even when there is no button.
    if (!mostrar) s_Tocou = false;
    if (!s_Botao) return;
    s_Botao->object()->setActive(mostrar);
    if (mostrar) s_Botao->Pintar(aceso);
}

bool BotaoDoFarol::ConsumirToque() {
    // Several presses between two calls count as one.
    return std::exchange(*s_Tocou, false);
}

Ref<BotaoDoFarol> BotaoDoFarol::MontarNaCena() {
    *s_Botao = AcharNaCena();
    if (!s_Botao) *s_Botao = Construir();
    // An adopted button has not been through `Construir`, so its parts are looked up here for both
    // cases. The label may be missing; `Pintar` then colours only the disc.
    s_Botao->m_Fundo = s_Botao->get<Picture>();
    const Ref<Transform> texto = s_Botao->transform()->find("Texto");
    s_Botao->m_Texto = texto ? texto->get<Label>() : nullptr;
    KelsaHud::HudNq2::VestirAgora(s_Botao->transform());
    s_Botao->object()->setActive(false);
    return s_Botao;
}

void BotaoDoFarol::Zerar() {
    *s_Botao = nullptr;
    s_Tocou = false;
}

void BotaoDoFarol::onPress(PointerEvent&) {
    s_Tocou = true;
}

void BotaoDoFarol::onDestroy() {
    // Set only when `GrupoDosControles` had to make a canvas for this button, which must not
    // outlive it.
    destroy(m_CanvasProprio);
}

Ref<BotaoDoFarol> BotaoDoFarol::AcharNaCena() {
    for (const Ref<SceneObject>& objeto : AchadosNaUI(kNome)) {
        if (const Ref<BotaoDoFarol> botao = objeto->get<BotaoDoFarol>()) return botao;
    }
    return nullptr;
}

Ref<BotaoDoFarol> BotaoDoFarol::Construir() {
    Ref<SceneObject> canvas;
    const Ref<Transform> pai = GrupoDosControles("Controles do Farol", canvas);
    const Ref<Picture> fundo = ui::picture(
        pai, kNome, Placement::at(anchor::kBottomLeft, k_Posicao, {k_Diametro, k_Diametro}), Circulo(), k_Apagado);
    fundo->setTouchable(true);
    ui::label(fundo, "Texto", Placement::fill(), "FAROL", 33)->setFont(KelsaTrabalhos::RecursosDaConclusao::Fonte());
    const Ref<BotaoDoFarol> botao = fundo->add<BotaoDoFarol>();
    botao->m_CanvasProprio = canvas;
    return botao;
}

void BotaoDoFarol::Pintar(bool aceso) {
    // `m_Pintado` starts empty and so equals neither state: the first call paints whatever colours
    // an adopted button came with.
    if (!m_Fundo || m_Pintado == aceso) return;
    m_Pintado = aceso;
    m_Fundo->setColor(aceso ? k_Aceso : k_Apagado);
    if (m_Texto) m_Texto->setColor(aceso ? kTextoAceso : Color::white());
}

} // namespace KelsaLuzes
