/*
 * Runs the main menu: onCreate connects the scene's buttons, finds the balance label and
 * subscribes it to money and language changes. Opening a screen usually hides the main panel,
 * which comes back through the screen's callback or, for the settings, through a check in
 * onUpdate. Play goes through an advert first and then starts LoadGameplay. The flags for loading
 * and for a pending advert, with the beta notice, decide which taps are ignored.
 */
#include "game/boot/menu/KelsaMenuController.h"

#include "engine/ui/Pointers.h"
#include "game/ads/Anuncios.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/menu/TelaDeCarregamento.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/economy/Carteira.h"
#include "game/menu/TelaDeGanharDinheiro.h"
#include "game/menu/TelaDePersonagens.h"
#include "game/menu/TelaDeVeiculos.h"

namespace KelsaMenu {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaEconomia::Carteira;
using KelsaIdioma::Idioma;

constexpr float k_DuracaoDoAviso = 1.6f;

Ref<Label> AcharSaldo(const SceneObject& painel) {
    // The parent's name is checked too, so that a "Saldo" label elsewhere in the panel isn't taken
    // for the wallet's.
    for (const Ref<Label>& texto : painel.getAllInChildren<Label>(Inactive::Include))
        if (texto->name() == "Saldo" && texto->transform()->parent()->name() == "Carteira") return texto;
    return nullptr;
}

Ref<Button> AcharVoltar(const SceneObject& configuracoes) {
    for (const Ref<Button>& botao : configuracoes.getAllInChildren<Button>(Inactive::Include))
        if (botao->name() == "Botao voltar") return botao;
    return nullptr;
}

} // namespace

void KelsaMenuController::onCreate() {
    // The time scale is global, so a slowed or paused game would otherwise carry over into the
    // menu.
    Time::setScale(1);
    if (betaPanel) betaPanel->setActive(true);
    loadingRoot->object()->setActive(false);
    if (notice) notice->object()->setActive(false);

    // Buttons missing from the scene are passed over, so a menu without one of them still works.
    const auto ligar = [this](const Ref<Button>& botao, void (KelsaMenuController::*acao)()) {
        if (botao) botao->clicked.add(this, acao);
    };
    ligar(betaCloseButton, &KelsaMenuController::CloseBetaNotice);
    ligar(playButton, &KelsaMenuController::Play);
    ligar(vehiclesButton, &KelsaMenuController::OpenVehicles);
    ligar(characterButton, &KelsaMenuController::OpenCharacters);
    ligar(settingsButton, &KelsaMenuController::OpenSettings);
    ligar(quitButton, &KelsaMenuController::Quit);

    if (mainPanel) m_BalanceText = AcharSaldo(*mainPanel);
    Carteira::AoMudar.add(this, &KelsaMenuController::RefreshBalance);
    Idioma::AoMudar.add(this, &KelsaMenuController::RefreshBalance); // Each language writes money in its own way.
    RefreshBalance();
    // Needs m_BalanceText, found above, because it reaches the wallet's other pieces through that
    // label's parent.
    WireEarnMoneyButton();
    Anuncios::Preparar();
}

void KelsaMenuController::onUpdate() {
    // The settings screen is not given a callback here, so its closing is noticed by its root
    // turning inactive.
    if (!m_WaitingForSettingsClose || !settingsRoot || settingsRoot->activeSelf()) return;
    m_WaitingForSettingsClose = false;
    MostrarPainel(true);
}

void KelsaMenuController::onDestroy() {
    // These events outlive the menu, so a subscription left behind would call into a destroyed
    // controller.
    Carteira::AoMudar.remove(this, &KelsaMenuController::RefreshBalance);
    Idioma::AoMudar.remove(this, &KelsaMenuController::RefreshBalance);
}

void KelsaMenuController::Play() {
    if (Ocupado()) return;
    // Set before the request, so that further taps on Play are ignored until DepoisDoAnuncio
    // clears it.
    m_WaitingForAd = true;
    Anuncios::IntersticialOuSegue({this, &KelsaMenuController::DepoisDoAnuncio});
}

void KelsaMenuController::DepoisDoAnuncio() {
    m_WaitingForAd = false;
    // Keeps a second load from starting if one is already under way when the advert step ends.
    if (!m_Loading) startRoutine(LoadGameplay());
}

template <class Tela> void KelsaMenuController::AbrirNoLugarDoPainel() {
    if (Ocupado()) return;
    // The screen is created and configured on its first opening and then reused, as a component of
    // this same object.
    Ref<Tela> tela = get<Tela>();
    if (!tela) {
        tela = add<Tela>();
        // On closing, the screen brings the panel back unless a load has begun, when the panel
        // must stay hidden behind the loading screen.
        tela->Configurar(AreaDoCanvas(), Fonte(), settingsRoot ? AcharVoltar(*settingsRoot) : nullptr, mainPanel,
                         {this, [this] { MostrarPainel(!m_Loading); }});
    }
    MostrarPainel(false);
    tela->Abrir();
}

void KelsaMenuController::OpenVehicles() {
    AbrirNoLugarDoPainel<TelaDeVeiculos>();
}

void KelsaMenuController::OpenCharacters() {
    AbrirNoLugarDoPainel<TelaDePersonagens>();
}

void KelsaMenuController::OpenEarnMoney() {
    if (Ocupado()) return;
    Pointers::select(nullptr);
    // Unlike the vehicle and character screens, this one leaves the main panel showing.
    if (!get<TelaDeGanharDinheiro>()) add<TelaDeGanharDinheiro>()->Configurar(AreaDoCanvas(), Fonte(), mainPanel);
    get<TelaDeGanharDinheiro>()->Abrir();
}

void KelsaMenuController::OpenSettings() {
    if (BetaOpen() || m_Loading || !settingsRoot) return;
    MostrarPainel(false);
    // The screen drops its old edits before it shows, so it activates itself.
    if (const auto tela = settingsRoot->get<KelsaUI::TelaConfiguracoes>()) tela->Abrir();
    settingsRoot->setActive(true);
    m_WaitingForSettingsClose = true;
}

void KelsaMenuController::CloseBetaNotice() {
    if (betaPanel) betaPanel->setActive(false);
    Pointers::select(nullptr);
}

void KelsaMenuController::ShowNotice(std::string message) {
    if (!notice || m_Loading) return;
    // The earlier routine would otherwise hide the new message too soon: with notices at 0 s and 1
    // s, the second would vanish at 1.6 s instead of 2.6 s.
    m_NoticeRoutine.stop();
    m_NoticeRoutine = startRoutine(Avisar(std::move(message)));
}

// The text is taken by value because the routine outlives the call that starts it, and a reference
// could dangle.
Routine KelsaMenuController::Avisar(std::string message) {
    notice->setText(message);
    notice->object()->setActive(true);
    // Real seconds, so the notice still goes away if the time scale is zero.
    co_await realSeconds(k_DuracaoDoAviso);
    notice->object()->setActive(false);
}

void KelsaMenuController::RefreshBalance() {
    if (m_BalanceText) m_BalanceText->setText(Carteira::Texto());
}

Ref<UiRect> KelsaMenuController::AreaDoCanvas() const {
    return getInParent<Canvas>()->uiRect();
}

void KelsaMenuController::MostrarPainel(bool mostrar) {
    if (mainPanel) mainPanel->setActive(mostrar);
}

void KelsaMenuController::WireEarnMoneyButton() {
    if (!m_BalanceText) return;
    const Ref<Transform> carteira = m_BalanceText->transform()->parent();
    const Ref<Transform> fundo = carteira->find("Mais Fundo");
    if (!fundo || !fundo->get<Picture>()) return;
    // The plus sign lets touches through, so that they land on the background picture, which
    // becomes the button.
    if (const Ref<Transform> sinal = carteira->find("Mais"); sinal && sinal->get<Graphic>())
        sinal->get<Graphic>()->setTouchable(false);

    const Ref<Button> botao = ui::makeButton(fundo->get<Picture>(), {this, &KelsaMenuController::OpenEarnMoney});
    botao->tints.hovered = Color::grey(0.92f);
    botao->tints.pressed = Color::grey(0.75f);
    botao->tints.selected = Color::white();
}

} // namespace KelsaMenu
