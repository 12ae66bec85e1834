// The lumberjack's axe: given, put away and taken back, each swing aimed at a tree, and the blows that fell it.

#include "engine/core/Text.h"
#include "framework/onfoot/items/Inventory.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/lumberjack/ArvoreLenhaAlvo.h"
#include "game/jobs/lumberjack/LenhadorManager.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace KelsaLenhador {

using KelsaPersonagem::JogadorAtivo;
using enum EstadoDoLenhador;

namespace {

constexpr float k_ConferirDepois = 2;
constexpr float k_UmAtaqueACada = 0.5f;
// Seconds a swing waits for a blow to reach its tree before `ConferirGolpePendente` counts one
// itself.
constexpr float k_SemImpacto = 0.8f;
constexpr float k_FolgaDoImpacto = 0.6f;
constexpr float k_EntreGolpes = 0.35f;
constexpr float k_Encostado = 0.5f;
// Cosine of the widest angle off the player's forward at which a tree can be aimed at: 0.2 is
// about 78 degrees to either side.
constexpr float k_DeFrente = 0.2f;

} // namespace

// Looked up afresh on each call, so a new player object gives its own inventory; null without a
// player.
Ref<onfoot::Inventory> LenhadorManager::Inventario() const {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    return jogador ? jogador->get<onfoot::Inventory>() : nullptr;
}

// The first match in load order is kept for later calls. A failed search keeps nothing, so the
// next call goes through every item type again.
Asset<onfoot::ItemType> LenhadorManager::Machado() {
    if (m_Machado) return m_Machado;
    // The same test as the rare bike's crate: the type's own name, or ours.
    for (const Asset<onfoot::ItemType>& item : Resources::loadAll<onfoot::ItemType>(""))
        if (item && (item->name() == m_ItemDoMachado || text::containsIgnoreCase(item->name(), "Machado")))
            return m_Machado = item;
    return nullptr;
}

void LenhadorManager::EquiparOMachado() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return;
    const Ref<onfoot::Inventory> itens = Inventario();
    const Asset<onfoot::ItemType> machado = Machado();
    if (!itens || !machado) {
        engine::Log::warning("[Lenhador] nao da para dar o machado: {}{}",
                             itens ? "" : "o jogador nao tem inventario; ",
                             machado ? "" : "item '" + m_ItemDoMachado + "' nao encontrado; ");
        return;
    }
    // The axe is added only when the player has none, and the flag records that. `TirarOMachado`
    // relies on it to leave an axe the player already had.
    if (itens->amountOf(machado) < 1) {
        itens->addItem(machado);
        m_AdicioneiOMachado = true;
    }
    itens->equip(machado);
    KelsaSom::Som::NoJogador("machado.puxar", 1);
    SoOPrimeiroAtaque(machado);
    m_ConferirMachadoEm = Time::now() + k_ConferirDepois;
    LigarOEventoDoGolpe(jogador);
}

// Leaves the axe in the inventory and the swing event attached. Only a held axe is unequipped, so
// another item in hand stays there; the -1 cancels a check still due.
void LenhadorManager::GuardarOMachado() {
    const Ref<onfoot::Inventory> itens = JogadorAtivo::Objeto() ? Inventario() : nullptr;
    const Asset<onfoot::ItemType> machado = itens ? Machado() : nullptr;
    if (itens && machado) {
        if (itens->equipped() == machado) itens->unequip();
        KelsaSom::Som::NoJogador("machado.guardar", 1);
    }
    m_ConferirMachadoEm = -1;
}

void LenhadorManager::TirarOMachado() {
    // Put away first, so that the axe is no longer in hand when it is removed.
    GuardarOMachado();
    const Ref<onfoot::Inventory> itens = Inventario();
    if (m_AdicioneiOMachado && itens && Machado()) itens->removeItem(Machado(), 1);
    m_AdicioneiOMachado = false;
}

void LenhadorManager::LigarOEventoDoGolpe(Ref<SceneObject> jogador) {
    // The same player returns early, or the handler would be added again for one inventory. A null
    // player goes on, and only detaches.
    if (jogador && jogador == m_JogadorComEvento) return;
    DesligarOEventoDoGolpe();
    const Ref<onfoot::Inventory> itens = jogador ? jogador->get<onfoot::Inventory>() : nullptr;
    if (!itens) return;
    itens->itemUsed.add(this, &LenhadorManager::AoUsarItem);
    m_JogadorComEvento = jogador;
    m_InventarioComEvento = itens;
}

void LenhadorManager::DesligarOEventoDoGolpe() {
    // Detaches from the inventory stored on attaching, since the current player's may be another
    // one by now.
    if (m_InventarioComEvento) m_InventarioComEvento->itemUsed.remove(this, &LenhadorManager::AoUsarItem);
    m_InventarioComEvento = nullptr;
    m_JogadorComEvento = nullptr;
}

void LenhadorManager::SoOPrimeiroAtaque(const Asset<onfoot::ItemType>& item) {
    // Every swing of ours plays the one attack already: an item has no combos or extra attack states to turn off.
    (void)item;
}

void LenhadorManager::ConferirOMachado() {
    if (m_ConferirMachadoEm < 0 || Time::now() < m_ConferirMachadoEm) return;
    // One check per equip: it is disarmed before the tests below, so having left `Cortando` in the
    // meantime drops it.
    m_ConferirMachadoEm = -1;
    const Ref<onfoot::Inventory> itens = Inventario();
    const Asset<onfoot::ItemType> machado = itens ? Machado() : nullptr;
    if (m_Estado != Cortando || !machado) return;
    const std::vector<onfoot::ItemStack>& slots = itens->items();
    for (size_t slot = 0; slot < slots.size(); ++slot)
        if (slots[slot].type == machado && itens->equipped() == machado) {
            engine::Log::info("[Lenhador] machado ('{}') na mao, slot {}.", m_ItemDoMachado, slot);
            return;
        }
    if (!std::exchange(m_AvisouMachado, true))
        engine::Log::warning(
            "[Lenhador] mandei equipar a '{}' e ela nao esta na mao. O inventario do personagem precisa "
            "aceitar esse item na mao direita.",
            m_ItemDoMachado);
}

void LenhadorManager::ManterUmAtaqueSo() {
    if (m_Estado != Cortando || Time::now() < m_ProximoUmAtaque) return;
    m_ProximoUmAtaque = Time::now() + k_UmAtaqueACada;
    if (Inventario()) SoOPrimeiroAtaque(Machado());
}

void LenhadorManager::AoUsarItem(Asset<onfoot::ItemType>) {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (m_Estado != Cortando || Segurando() || !jogador) return;
    const Vec3 p = jogador->position(), f = jogador->forward();
    float melhor = m_AlcanceDoGolpe;
    Ref<ArvoreLenhaAlvo> alvo;
    for (const Ref<ArvoreLenhaAlvo>& arvore : m_Arvores) {
        if (!arvore || arvore->Derrubada()) continue;
        const float d = arvore->DistanciaAteOTronco(p);
        if (d > melhor) continue;
        const Vec3 base = arvore->Posicao();
        const Vec3 ate{base.x - p.x, 0, base.z - p.z};
        const float h = ate.length();
        // Within 0.5 of the trunk's base, direction doesn't matter. Farther out, with forward (0,
        // 0, 1), a tree at offset (1, 0, 1) gives 0.71 and is taken, while one at (2, 0, 0.2)
        // gives 0.10 and is passed over.
        const bool tomada = h <= k_Encostado || dot(h > 0.00001f ? ate / h : Vec3::zero(), f) >= k_DeFrente;
        if (!tomada) continue;
        // `melhor` starts at the reach and shrinks only here, after the facing test, so a nearer
        // tree behind the player can't hide one in front.
        melhor = d;
        alvo = arvore;
    }
    if (!alvo) return;
    // No blow is counted yet. A newer swing replaces the one pending and restarts its wait.
    m_GolpePendente = alvo;
    m_GolpePendenteEm = Time::now();
}

void LenhadorManager::ConferirGolpePendente() {
    if (!m_GolpePendente || Time::now() < m_GolpePendenteEm + k_SemImpacto) return;
    const Ref<ArvoreLenhaAlvo> arvore = std::exchange(m_GolpePendente, nullptr);
    // A swing at 10.0 gets here from 10.8 on. A blow recorded at 9.4 or later is taken as this
    // swing's and nothing is added; an older one means none landed, so the swing counts here.
    if (arvore->UltimoGolpe < m_GolpePendenteEm - k_FolgaDoImpacto) GolpeNaArvore(arvore);
}

void LenhadorManager::GolpeNaArvore(Ref<ArvoreLenhaAlvo> arvore) {
    if (m_Estado != Cortando || !arvore || arvore->Derrubada()) return;
    const float agora = Time::now();
    // Calls close together count once: after a blow at 5.0, one at 5.2 is dropped and one at 5.4
    // counts. Dropped calls leave `UltimoGolpe` alone, so they don't lengthen the wait.
    if (agora - arvore->UltimoGolpe < k_EntreGolpes) return;
    arvore->UltimoGolpe = agora;
    ++arvore->Golpes;
    if (arvore->Golpes >= m_GolpesParaDerrubar) {
        arvore->Derrubar();
        const Vec3 base = arvore->Posicao();
        KelsaSom::Som::TocarEm("arvore.estalo", base + Vec3::up() * 2, 1, 50, KelsaSom::CategoriaDeSom::Efeitos);
        KelsaSom::Som::TocarEm("arvore.cair", base + Vec3::up() * 0.5f, 1, 60, KelsaSom::CategoriaDeSom::Efeitos);
        Segurar("Árvore derrubada! Pegue a lenha.", 2);
        Log("arvore " + arvore->object()->name() + " derrubada");
        return;
    }
    Segurar("Golpe " + std::to_string(arvore->Golpes) + "/" + std::to_string(m_GolpesParaDerrubar), 0.8f);
}

} // namespace KelsaLenhador
