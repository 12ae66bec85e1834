/*
 * Watches the pointer and the wallet, and plays the matching interface sounds through Som.
 * onUpdate() reports new presses to Clicou(), which finds the control under the pointer and picks
 * a sound by object names. The wallet's event leads to AoMudarSaldo(), which compares the balance
 * with the last one seen. Renaming a canvas or a button can therefore change its sound.
 */
#include "game/boot/sound/SonsDaInterface.h"

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Pointers.h"
#include "game/boot/sound/Som.h"
#include "game/controls/ControlesDeToque.h"
#include "game/economy/Carteira.h"

namespace KelsaSom {
namespace {

using KelsaControles::ControlesDeToque;
using KelsaEconomia::Carteira;

constexpr std::string_view k_Voltar[] = {"voltar", "fechar", "cancelar", "sair", "recusar", "back", "close"};

Static<Ref<SonsDaInterface>> s_Instancia;
Static<std::vector<UiHit>> s_Acertos;

bool TemNomeDeVoltar(const Transform* objeto) {
    if (!objeto) return false;
    const std::string nome = text::lower(objeto->name());
    // A word may stand anywhere in the name, in any case: "BotaoFechar" becomes "botaofechar" and
    // matches "fechar".
    return std::ranges::any_of(k_Voltar, [&](std::string_view palavra) { return text::contains(nome, palavra); });
}

} // namespace

void SonsDaInterface::NoBoot() {
    *s_Instancia = nullptr;
}

void SonsDaInterface::CriarSozinho() {
    if (s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Sons da Interface");
    objeto->keepAcrossScenes();
    *s_Instancia = objeto->add<SonsDaInterface>();
}

void SonsDaInterface::onEnable() {
    // Removing first keeps the listener single even if it was already there.
    Carteira::AoMudar.remove(this, &SonsDaInterface::AoMudarSaldo);
    Carteira::AoMudar.add(this, &SonsDaInterface::AoMudarSaldo);
    // Read again on every enabling, so money that came in while this was disabled does not chime
    // at the next change.
    m_Saldo = Carteira::Centavos();
}

void SonsDaInterface::onDisable() {
    Carteira::AoMudar.remove(this, &SonsDaInterface::AoMudarSaldo);
}

void SonsDaInterface::onDestroy() {
    if (s_Instancia.get() == this) *s_Instancia = nullptr;
}

void SonsDaInterface::onUpdate() {
    if (Mouse::pressed(MouseButton::Left) && !Mouse::locked()) Clicou(Mouse::position());
    // On a touch screen the primary pointer is the oldest finger.
    const std::span<const Touch> dedos = Input::touches();
    // Where a touch is also reported as a mouse press, both calls fall in one frame, and the
    // repeat guard in SomDoJogo lets the same key through once.
    if (!dedos.empty() && dedos.front().phase == TouchPhase::Began) Clicou(dedos.front().position);
}

void SonsDaInterface::Clicou(Vec2 posicao) {
    if (!Pointers::enabled()) return;
    Pointers::hitsAt(posicao, *s_Acertos);
    if (s_Acertos.empty()) return;
    // Only the first hit counts. If it has no usable control above it, the press is silent,
    // whatever lies behind.
    const Ref<SceneObject> tocado = s_Acertos.front().object;
    if (tocado->getInParent<ControlesDeToque>(Inactive::Include)) return;

    const Ref<Canvas> canvas = tocado->getInParent<Canvas>();
    const std::string_view tela = canvas ? std::string_view(canvas->root()->name()) : "";
    if (text::contains(tela, "HUD do Carro")) return;
    const Ref<Control> controle = tocado->getInParent<Control>();
    if (!controle || !controle->usable()) return;

    // The parent's name counts too, for a control with a plain name inside a group named after
    // closing.
    if (TemNomeDeVoltar(controle->transform()) || TemNomeDeVoltar(controle->transform()->parent()))
        Som::Tocar("ui.voltar");
    else
        Som::Tocar(text::contains(tela, "Celular") ? "ui.toque" : "ui.clique");
}

void SonsDaInterface::AoMudarSaldo() {
    const int saldo = Carteira::Centavos();
    // Only a rise chimes, but every change is stored: 500 to 300 is silent, and 300 to 350 then
    // plays.
    if (saldo > m_Saldo) Som::Tocar("ui.dinheiro");
    m_Saldo = saldo;
}

} // namespace KelsaSom
