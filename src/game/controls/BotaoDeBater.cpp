/*
 * Puts a strike button in the on-foot group and shows it while the player has an item equipped.
 * The update retries the construction until that group exists, then checks the inventory four
 * times a second instead of every frame. The press itself goes out through the ScreenButton as the
 * trigger's control path, so whatever reads that control does the striking.
 */
#include "game/controls/BotaoDeBater.h"

#include "engine/ui/Picture.h"
#include "engine/ui/ScreenControls.h"
#include "framework/onfoot/items/Inventory.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/ControlesDeToque.h"
#include "game/hud/HudNq2.h"

namespace KelsaControles {
namespace {

constexpr const char* k_Nome = "Botao Bater";
constexpr const char* k_Gatilho = "<Gamepad>/rightTrigger";
constexpr float k_EntreConferencias = 0.25f;

Static<Ref<BotaoDeBater>> s_Instancia;

} // namespace

void BotaoDeBater::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Botao de Bater", CriarSozinho);
}

bool BotaoDeBater::ItemNaMao() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<onfoot::Inventory> inventario = jogador ? jogador->get<onfoot::Inventory>() : nullptr;
    // No player, no inventory and nothing equipped all count as an empty hand.
    return inventario && inventario->equipped();
}

void BotaoDeBater::onUpdate() {
    if (!m_Botao && HoraDeTentar()) Construir();
    if (!m_Botao || Time::unscaledNow() < m_ProximaConferencia) return;
    m_ProximaConferencia = Time::unscaledNow() + k_EntreConferencias;
    m_Botao->setActive(ItemNaMao());
}

void BotaoDeBater::Construir() {
    const Ref<Transform> grupo = ControlesDeToque::Grupo(ControlesDeToque::k_GrupoAPe);
    if (!grupo) return;
    // A button already in the group is adopted, not doubled.
    if (const Ref<Transform> pronto = grupo->find(k_Nome)) {
        m_Botao = pronto->object();
        return;
    }
    const Placement lugar = Placement::at(anchor::kBottomRight, anchor::kCenter, {-398, 332}, {180, 180});
    m_Botao = NovaImagem(*grupo, k_Nome, lugar, "bater")->object();
    // Hidden until the inventory check in onUpdate decides.
    m_Botao->setActive(false);
    m_Botao->add<ScreenButton>()->setControlPath(k_Gatilho);
    KelsaHud::HudNq2::VestirAgora(m_Botao->transform());
}

} // namespace KelsaControles
