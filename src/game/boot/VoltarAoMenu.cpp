/*
 * Takes the player from the city back to the menu behind a black curtain, and puts the game's
 * lasting objects away until the next entry. Voltar leaves at once, or asks first when dirty money
 * is pending; both ways lead to Sair, which loads the menu with its activation held and starts the
 * routine that does the rest. The root objects noted in the menu stay on, those of the city and
 * the minimap are destroyed, and the remaining active ones are switched off and remembered. The
 * next entry switches these on again.
 */
#include "game/boot/VoltarAoMenu.h"

#include "engine/audio/Audio.h"
#include "engine/core/Text.h"
#include "engine/input/Mouse.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Refill.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "framework/minimap/HalvikMarksCanvas.h"
#include "framework/minimap/HalvikMarksSceneManager.h"
#include "framework/minimap/HalvikMarksSystem.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/menu/AvisoDaFuga.h"
#include "game/boot/menu/BotaoDoMenu.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/boot/ui/Animar.h"
#include "game/crime/DinheiroSujo.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaUI {
namespace {

using KelsaBoot::CenaDeJogo;
using KelsaXJ6::DinheiroSujo;

constexpr int k_OrdemDaCortina = 5000;

// Seconds.
constexpr float k_Fade = 0.3f;
constexpr float k_EntreAnotacoes = 1;

Static<Ref<VoltarAoMenu>> s_Instancia;
Static<std::unordered_set<Ref<SceneObject>>> s_DoMenuTambem;

/// Adverts go on in the menu, whenever their objects were made. A type's name holds its namespace on every compiler.
bool DeSdk(const SceneObject& raiz) {
    return std::ranges::any_of(raiz.components(), [](const Component* componente) {
        return text::containsAny(typeid(*componente).name(), {"KelsaAnuncios", "ad_service"});
    });
}

// Inactive children count too, or a hidden map would be switched off and kept instead of
// destroyed.
bool DoMinimapa(const SceneObject& raiz) {
    return raiz.getInChildren<minimap::HalvikMarksSystem>(Inactive::Include) ||
           raiz.getInChildren<minimap::HalvikMarksCanvas>(Inactive::Include) ||
           raiz.getInChildren<minimap::HalvikMarksSceneManager>(Inactive::Include);
}

Ref<UiGroup> MontarCortina(const SceneEntity* pai) {
    const Ref<Canvas> cortina =
        ui::overlay("Cortina do menu", k_OrdemDaCortina, CanvasScaling::blend({1920, 1080}), pai);
    // Takes the touches, so that nothing under the curtain can be pressed.
    ui::panel(cortina, "Preto", Placement::fill(), Color::black())->setTouchable(true);
    ui::label(cortina, "Texto", Placement::fill(), "VOLTANDO AO MENU...", 44, Color::white(), TextAlign::Center,
              KelsaTrabalhos::RecursosDaConclusao::Fonte());
    return cortina->add<UiGroup>();
}

} // namespace

Static<int> VoltarAoMenu::Voltas;
Static<int> VoltarAoMenu::BotoesColocados;

// False does not always mean refused: it is also the answer when the question is shown, and the
// departure may still follow once the player accepts.
bool VoltarAoMenu::Voltar(Callback<> aoSair) {
    if (!s_Instancia || Voltando()) return false;
    if (DinheiroSujo::Pendente() <= 0) return s_Instancia->Sair(std::move(aoSair));
    s_Instancia->Perguntar(std::move(aoSair));
    return false;
}

bool VoltarAoMenu::Voltando() {
    return s_Instancia && s_Instancia->m_Voltando;
}

Scene VoltarAoMenu::CenaPersistente() {
    return s_Instancia ? s_Instancia->object()->scene() : Scene();
}

void VoltarAoMenu::ManterNoMenu(Ref<SceneObject> raiz) {
    if (raiz) s_DoMenuTambem.insert(std::move(raiz));
}

void VoltarAoMenu::CriarSozinho() {
    if (s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Voltar ao Menu");
    objeto->keepAcrossScenes();
    objeto->add<VoltarAoMenu>();
}

void VoltarAoMenu::onCreate() {
    if (s_Instancia) return destroy(object());
    *s_Instancia = this;
    Scenes::loaded.add(this, &VoltarAoMenu::AoCarregar);
    CenaDeJogo::AntesDeEntrar.add(this, &VoltarAoMenu::AoComecarOJogo);
    TelaConfiguracoes::AntesDeAbrir.add(this, &VoltarAoMenu::AoAbrirConfiguracoes);
    TelaConfiguracoes::AoAbrir.add(this, &VoltarAoMenu::AoAbrirConfiguracoes);
    // When the city is already active its load event has passed, so its roots are noted now.
    if (CenaDeJogo::Ativa()) AnotarOsDaCena(Scenes::active());
}

void VoltarAoMenu::onUpdate() {
    // Noting stops for good once a game has begun, because roots that appear later may be the
    // game's own systems and would wrongly be spared.
    if (m_JogoComecou || Time::unscaledNow() < m_ProximaAnotacao || CenaDeJogo::Ativa()) return;
    m_ProximaAnotacao = Time::unscaledNow() + k_EntreAnotacoes;
    AnotarOsDoMenu();
}

void VoltarAoMenu::onDestroy() {
    Scenes::loaded.remove(this, &VoltarAoMenu::AoCarregar);
    CenaDeJogo::AntesDeEntrar.remove(this, &VoltarAoMenu::AoComecarOJogo);
    TelaConfiguracoes::AntesDeAbrir.remove(this, &VoltarAoMenu::AoAbrirConfiguracoes);
    TelaConfiguracoes::AoAbrir.remove(this, &VoltarAoMenu::AoAbrirConfiguracoes);
}

void VoltarAoMenu::Perguntar(Callback<> aoSair) {
    if (!m_Aviso) m_Aviso = AvisoDaFuga::Montar(this);
    m_Aviso->Mostrar({this, [this, aoSair] { Sair(aoSair); }});
}

bool VoltarAoMenu::Sair(Callback<> aoSair) {
    // Checked here as well as in Voltar, since the question's answer comes straight to this
    // method.
    if (m_Voltando) return false;
    if (m_Aviso) m_Aviso->Fechar();

    // Nothing is given up until the menu is known to be on its way.
    const std::shared_ptr<SceneLoad> carga = Scenes::loadAsync(CenaDoMenu);
    if (!carga) {
        Log::warning("[Menu] nao consegui carregar {}", CenaDoMenu);
        return false;
    }
    // The routine lets the menu activate only after the curtain has closed and the game is put
    // away.
    carga->holdActivation(true);
    guarded("leaving for the menu", aoSair);
    startRoutine(VoltarRotina(carga));
    return true;
}

Routine VoltarAoMenu::VoltarRotina(std::shared_ptr<SceneLoad> carga) {
    m_Voltando = true;
    Voltas += 1;
    TelaEmTransicao::Ligar(this);
    DinheiroSujo::PerderPendente("voltou ao menu no meio da fuga");
    Settings::save();

    MostrarCortina(true);
    auto fechar = Animar(k_Fade, [this](float t) { m_GrupoDaCortina->setOpacity(t); });
    co_await fechar;

    KelsaControles::Pausa::Despausar();
    // Despausar gives back the scale from before the pause, which may be slow motion, and does
    // nothing when there was no pause. The menu needs 1 either way.
    Time::setScale(1);
    Audio::setPaused(false);
    // Has to come before the menu activates: a lasting root that the menu added would be in none
    // of the sets yet and would be switched off with the game.
    DesligarOJogo();
    carga->holdActivation(false);
    co_await carga;
    Resources::unloadUnused();

    Mouse::setLocked(false);
    Mouse::setVisible(true);
    auto abrir = Animar(k_Fade, [this](float t) { m_GrupoDaCortina->setOpacity(1 - t); });
    co_await abrir;
    MostrarCortina(false);
    // Lowered only after the curtain is gone, so another return is refused until then.
    m_Voltando = false;
    TelaEmTransicao::Desligar(this);
}

// The spared roots are tested first, then those to destroy. A root that is already inactive is
// left out of m_Desligados, or Religar would switch on something the game had turned off itself.
// With one city root, one active system and one inactive system, one is destroyed, one is
// remembered and one is untouched.
void VoltarAoMenu::DesligarOJogo() {
    m_Desligados.clear();
    int apagados = 0;
    for (const Ref<SceneObject>& raiz : object()->scene().roots()) {
        if (!raiz || raiz == object() || m_DoMenu.contains(raiz) || s_DoMenuTambem.contains(raiz) || DeSdk(*raiz))
            continue;
        if (m_DaCena.contains(raiz) || DoMinimapa(*raiz)) {
            destroy(raiz);
            ++apagados;
        } else if (raiz->activeSelf()) {
            m_Desligados.push_back(raiz);
            raiz->setActive(false);
        }
    }
    Log::info("[Menu] voltando ao menu: {} sistemas do jogo desligados ate a proxima partida, {} objetos da cidade "
              "apagados (ela traz de novo).",
              m_Desligados.size(), apagados);
}

void VoltarAoMenu::Religar() {
    if (m_Desligados.empty()) return;
    int religados = 0;
    // The list is emptied before any object wakes, so the second of the two calls made on an entry
    // finds nothing to do. Objects destroyed in the meantime are skipped.
    for (const Ref<SceneObject>& raiz : std::exchange(m_Desligados, {})) {
        if (!raiz) continue;
        raiz->setActive(true);
        ++religados;
    }
    Log::info("[Menu] entrando no jogo de novo: {} sistemas do jogo religados.", religados);
}

void VoltarAoMenu::MostrarCortina(bool mostrar) {
    if (!m_GrupoDaCortina) m_GrupoDaCortina = MontarCortina(this);
    // Transparent in both cases: a curtain being shown starts from here and the fade raises it.
    m_GrupoDaCortina->setOpacity(0);
    m_GrupoDaCortina->object()->setActive(mostrar);
}

void VoltarAoMenu::AnotarOsDoMenu() {
    // Looked at every second in the menu: a kept list, so that it costs no allocation.
    refill::roots(object()->scene(), m_RaizesLidas);
    for (const Ref<SceneObject>& raiz : m_RaizesLidas) m_DoMenu.insert(raiz);
}

void VoltarAoMenu::AnotarOsDaCena(Scene cena) {
    m_JogoComecou = true;
    const std::vector<Ref<SceneObject>> raizes = cena.roots();
    // Replaces the earlier set, whose roots belonged to the previous load.
    m_DaCena = Raizes(raizes.begin(), raizes.end());
}

void VoltarAoMenu::AoComecarOJogo() {
    // A last look before the boots create their systems, since the note from onUpdate may be up to
    // a second old. On later entries it is skipped, because the switched-off systems are among the
    // roots by then and would pass for the menu's.
    if (!m_JogoComecou) AnotarOsDoMenu();
    m_JogoComecou = true;
    Religar();
}

void VoltarAoMenu::AoCarregar(Scene cena, LoadMode) {
    if (!CenaDeJogo::EhDeJogo(cena)) return;
    AnotarOsDaCena(cena);
    // Covers an entry where the objects are still off; after AntesDeEntrar has been handled the
    // list is already empty.
    Religar();
}

void VoltarAoMenu::AoAbrirConfiguracoes(Ref<TelaConfiguracoes> tela) {
    if (CenaDeJogo::Ativa()) BotoesColocados += BotaoDoMenu::ColocarBotoes(*tela);
}

} // namespace KelsaUI
