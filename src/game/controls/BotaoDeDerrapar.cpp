/*
 * Builds the hand-brake button on demand and reports whether it is held. Valor() is the way in:
 * while no button is known it may call Construir(), which adopts or makes one in the vehicle's
 * group, and then it reads that button's value.
 */
#include "game/controls/BotaoDeDerrapar.h"

#include "engine/ui/Pointers.h"
#include "engine/ui/Ui.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/ControlesDeToque.h"
#include "game/hud/HudNq2.h"
#include "game/hud/SpriteDesenhado.h"
#include "game/jobs/services/IconesDeAcao.h"

namespace KelsaControles {
namespace {

constexpr const char* k_Nome = "Derrapar";
constexpr Vec2 k_Posicao(-470, 70);
constexpr float k_Diametro = 160;
constexpr int k_QuadrosEntreTentativas = 120;

Static<Ref<BotaoDeToque>> s_Botao;
/// The scene in which building was last tried.
Static<Scene> s_Tentou;

} // namespace

float BotaoDeDerrapar::Valor() {
    // Building fails while the group is missing, so tries are limited to a change of scene or a
    // frame number divisible by 120.
    if (!s_Botao && (*s_Tentou != Scenes::active() || Time::frameCount() % k_QuadrosEntreTentativas == 0)) {
        s_Tentou = Scenes::active();
        Construir();
    }
    return s_Botao && s_Botao->isActiveAndEnabled() ? s_Botao->Valor() : 0;
}

void BotaoDeDerrapar::Construir() {
    const Ref<Transform> grupo = ControlesDeToque::Grupo(ControlesDeToque::k_GrupoDoVeiculo);
    if (!grupo) return;
    // An object of that name without the component does not count, and building goes on.
    if (const Ref<Transform> pronto = grupo->find(k_Nome)) s_Botao = pronto->get<BotaoDeToque>();
    if (s_Botao) return;

    const Ref<Picture> circulo =
        ui::picture(grupo, k_Nome, Placement::at(anchor::kBottomRight, k_Posicao, {k_Diametro, k_Diametro}),
                    KelsaHud::SpriteDeCirculo("Circulo do derrapar", 62.5f), {0, 0, 0, 0.45f});
    circulo->setTouchable(true);
    ui::picture(circulo, "Glifo", Placement::between({0.2f, 0.2f}, {0.8f, 0.8f}),
                KelsaTrabalhos::IconesDeAcao::Carregar("derrapar"), {1, 1, 1, 0.85f});
    s_Botao = circulo->add<BotaoDeToque>();
    // Zero rates make the value jump between 0 and 1. The circle already has its resting colour,
    // which is recorded here.
    s_Botao->Preencher(0, 0, circulo);
    KelsaHud::HudNq2::VestirAgora(circulo->transform());
    if (!Pointers::enabled()) Log::warning("[Controles] sem EventSystem: o DERRAPAR nao vai receber toque.");
}

} // namespace KelsaControles
