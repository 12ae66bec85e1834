/*
 * Turns a scene object into a crate that breaks after ten axe blows and unlocks a hidden bike.
 * Boot registers the installer, which adds the component when the game scene is entered. From then
 * on the crate looks up the active player's inventory once a second and listens to its item event.
 * An axe used within reach counts as a blow and shakes the crate; the tenth swells it, swaps it
 * for loose pieces and hands over the bike. The original position and scale, stored at creation,
 * are what both animations work from.
 */
#include "game/vehicles/crate/CaixaDaMotoRara.h"

#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/items/Inventory.h"
#include "game/boot/CenaDeJogo.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/crate/PedacosDaCaixa.h"

namespace KelsaVeiculos {
namespace {

using KelsaPersonagem::JogadorAtivo;

constexpr std::string_view k_Moto = "s1000rr";
constexpr int k_Golpes = 10;
// Metres.
constexpr float k_Alcance = 1.9f;
constexpr float k_AlturaDoGolpe = 1;
constexpr float k_Encostado = 0.35f; ///< Closer than this, it does not matter where he faces.
constexpr float k_TremorMinimo = 0.015f;
// Grows with the blows: the first shakes by 0.015 + 0.03 * 1/10 = 0.018 m, the ninth by 0.042 m.
constexpr float k_TremorAMais = 0.03f;
// Seconds.
constexpr float k_EntreGolpes = 0.3f;
constexpr float k_AteOMachadoChegar = 0.2f;
constexpr float k_DuracaoDoTremor = 0.18f;
constexpr float k_DuracaoDoInchaco = 0.12f;
constexpr float k_OlharACada = 1;

// 0.25 allows about 75 degrees to either side.
constexpr float k_DeFrente = 0.25f; ///< The cosine of how far he may face away.
constexpr float k_Inchaco = 0.12f;

const CatalogoDeVeiculos::Veiculo* MotoRara() {
    const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar();
    return catalogo ? catalogo->Achar(k_Moto) : nullptr;
}

bool EhOMachado(const Asset<onfoot::ItemType>& item) {
    return item && (text::equalsIgnoreCase(item->name(), "Sword") || text::containsIgnoreCase(item->name(), "Machado"));
}

void Instalar() {
    // getOrAdd keeps a second entry from putting two components on the same crate.
    if (const Ref<SceneObject> caixa = Find::byName(CaixaDaMotoRara::NomeNaCena)) caixa->getOrAdd<CaixaDaMotoRara>();
}

void EntregarAMoto() {
    const CatalogoDeVeiculos::Veiculo* moto = MotoRara();
    PosseDeVeiculos::Desbloquear(moto);
    const std::string nome = moto ? moto->Nome : "MOTO RARA";
    Log::info("[CaixaMoto] quebrada com o machado: {} desbloqueada.", nome);
    KelsaTrabalhos::TelaDeConclusao::MostrarMensagem("PARABÉNS!", fmt::format("VOCÊ ACHOU UMA MOTO RARA: {}", nome),
                                                     "ELA JÁ ESTÁ NA SUA GARAGEM PARA ALUGAR E NO MENU PARA COMPRAR");
}

} // namespace

void CaixaDaMotoRara::Boot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Instalar);
}

void CaixaDaMotoRara::onCreate() {
    const CatalogoDeVeiculos::Veiculo* moto = MotoRara();
    if (!moto)
        Log::warning("[CaixaMoto] a moto rara '{}' nao esta no catalogo de veiculos: a caixa fica so de enfeite.",
                     k_Moto);
    // An already unlocked secret bike means the crate was broken before, so it hides itself at
    // once.
    if (moto && moto->Secreto && PosseDeVeiculos::Desbloqueado(moto)) return object()->setActive(false);
    m_Colisor = getInChildren<Collider>();
    // AoAlcance measures against this collider, so one is added when the model has none.
    if (!m_Colisor) m_Colisor = add<BoxCollider>();
    m_PosicaoOriginal = transform()->position();
    m_EscalaOriginal = transform()->localScale();
}

void CaixaDaMotoRara::onUpdate() {
    // Unscaled time keeps the lookup going at the same pace when game time is slowed or stopped.
    if (m_Quebrada || Time::unscaledNow() < m_ProximaOlhada) return;
    m_ProximaOlhada = Time::unscaledNow() + k_OlharACada;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<onfoot::Inventory> itens = jogador ? jogador->get<onfoot::Inventory>() : nullptr;
    // The active player can change, so the subscription follows his inventory. A player without
    // one gives null, which only drops the old subscription.
    if (itens == m_JogadorComEvento) return;
    DesligarOEvento();
    m_JogadorComEvento = itens;
    if (itens) itens->itemUsed.add(this, &CaixaDaMotoRara::AoUsarItem);
}

void CaixaDaMotoRara::DesligarOEvento() {
    if (m_JogadorComEvento) m_JogadorComEvento->itemUsed.remove(this, &CaixaDaMotoRara::AoUsarItem);
    // Clearing the reference makes repeated calls harmless, and lets onUpdate subscribe again if
    // the crate is enabled later.
    m_JogadorComEvento = nullptr;
}

void CaixaDaMotoRara::AoUsarItem(Asset<onfoot::ItemType> item) {
    // m_UltimoGolpe starts at -10, so the first blow is never held back by the interval. A swing
    // out of reach leaves it untouched.
    if (m_Quebrada || !m_Colisor || !EhOMachado(item) || Time::now() - m_UltimoGolpe < k_EntreGolpes) return;
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!jogador || !AoAlcance(*jogador)) return;

    m_UltimoGolpe = Time::now();
    // The previous shake must end before the next one starts, or two routines would move the crate
    // at once. It also puts the crate back in place before it bursts.
    PararDeTremer();
    if (++m_Golpes >= k_Golpes)
        startRoutine(Quebrar());
    else
        m_Tremendo = startRoutine(Tremer(k_TremorMinimo + k_TremorAMais * float(m_Golpes) / k_Golpes));
}

bool CaixaDaMotoRara::AoAlcance(const Transform& jogador) const {
    const Vec3 origem = jogador.position() + Vec3::up() * k_AlturaDoGolpe;
    // Flattened, so only the horizontal distance to the nearest point counts.
    const Vec3 ateACaixa = (m_Colisor->closestPoint(origem) - origem).flat();
    const float distancia = ateACaixa.length();
    return distancia <= k_Alcance &&
           (distancia <= k_Encostado || dot(jogador.forward(), ateACaixa.normalized()) >= k_DeFrente);
}

void CaixaDaMotoRara::PararDeTremer() {
    m_Tremendo.stop();
    transform()->setPosition(m_PosicaoOriginal);
}

Routine CaixaDaMotoRara::Tremer(float forca) {
    co_await seconds(k_AteOMachadoChegar);
    for (float t = 0; t < k_DuracaoDoTremor;) {
        t += Time::delta();
        const Vec3 desvio{Random::range(-1, 1), 0, Random::range(-1, 1)};
        // The shake fades in a straight line: halfway through, at 0.09 s, half of `forca` is left.
        // The last step may run past the end, so the exact position is restored after the loop.
        transform()->setPosition(m_PosicaoOriginal + desvio * (forca * (1 - t / k_DuracaoDoTremor)));
        co_await nextFrame();
    }
    transform()->setPosition(m_PosicaoOriginal);
}

Routine CaixaDaMotoRara::Quebrar() {
    m_Quebrada = true;
    DesligarOEvento();
    co_await seconds(k_AteOMachadoChegar);
    for (float t = 0; t < k_DuracaoDoInchaco;) {
        t += Time::delta();
        // Clamped so that a long frame cannot swell it beyond 1.12 times its original scale.
        transform()->setLocalScale(m_EscalaOriginal * (1 + k_Inchaco * math::clamp01(t / k_DuracaoDoInchaco)));
        co_await nextFrame();
    }
    // The pieces take their bounds and material from the crate's renderer, so they are made while
    // the crate is still active. Nothing is awaited after it is switched off, so the reward
    // follows in the same step.
    SoltarPedacos();
    object()->setActive(false);
    EntregarAMoto();
}

void CaixaDaMotoRara::SoltarPedacos() {
    if (const Ref<Renderer> desenho = getInChildren<Renderer>())
        PedacosDaCaixa::Soltar(desenho->bounds(), desenho->material());
    else
        PedacosDaCaixa::Soltar({transform()->position(), Vec3::one()}, nullptr);
}

} // namespace KelsaVeiculos
