/*
 * Builds the menu's canvas in code and fills in the fields of its KelsaMenuController, which is
 * returned to the caller. The controller is made first, because the main panel, the beta notice
 * and the loading screen are added under it and store their buttons, labels and roots on it. They
 * are added back to front, so the notice lies over the menu and the loading screen over both.
 * Sizes are in units of a 1920 by 1080 reference canvas. What a press does is not decided here:
 * the buttons are only made and handed over.
 */
#include "content/screens/MenuScreen.h"

#include "game/boot/menu/KelsaMenuController.h"
#include "game/boot/menu/TelaDeCarregamento.h"
#include "game/boot/pause/EstiloDoPause.h"
#include "game/boot/start/VisualDeCarregamento.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/DerivaDaArte.h"
#include "game/boot/ui/Pecas.h"

namespace content {
namespace {

using namespace KelsaUI;
using KelsaMenu::KelsaMenuController;
using KelsaMenu::TelaDeCarregamento;

constexpr Color kYellow{1, 0.78f, 0};
constexpr Color kNight = Color::hex(0x15121D);
constexpr Color kPlate = Color::hex(0x221C30, 0.94f);
constexpr Color kCard = Color::white();
constexpr Color kInk = Color::grey(0.149f);

// Distance kept from the sides of the safe area by the button column, the wallet and the notice
// line.
constexpr float kEdge = 90;
constexpr float kButtonWidth = 560;
constexpr float kButtonHeight = 104;
constexpr float kPlayHeight = 160;
constexpr float kButtonGap = 16;
constexpr float kCorner = 14;

// The name is appended with no separator, so k_Pasta has to end in one itself.
Asset<Sprite> illustration(std::string_view name) {
    return Resources::load<Sprite>(std::string(KelsaInicio::VisualDeCarregamento::k_Pasta).append(name));
}

Ref<Label> heading(const SceneEntity* parent, std::string name, const Placement& placement, std::string_view text,
                   float size, Color color, TextAlign align = TextAlign::Left) {
    return ui::label(parent, std::move(name), placement, text, size, color, align, Font::display());
}

/// The column of buttons, filled from the top.
class ButtonColumn {
public:
    // `top` is where the first button goes, measured down from the top of `parent`; m_top then
    // moves on with every button added.
    ButtonColumn(Ref<UiRect> parent, float top) : m_parent(parent), m_top(top) {}

    // The one tall button: a yellow face with dark text and icon, where the others have a dark
    // face, white text and an icon in their own accent.
    Ref<Button> addMain(const char* name, std::string_view text, const char* icon) {
        return add(name, text, icon, kPlayHeight, kYellow, kNight, kNight);
    }

    Ref<Button> add(const char* name, std::string_view text, const char* icon, Color accent) {
        return add(name, text, icon, kButtonHeight, kPlate, Color::white(), accent);
    }

private:
    // Both public methods end here, so the order of calls is the order on screen. Icon and text
    // scale with the height: 160 gives an icon of 89.6 and text of 96, 104 gives 58.24 and 62.4.
    // The icon's centre and the text's left edge stay fixed, which lines them up down the column;
    // the larger icon ends at 78 + 44.8 = 122.8, clear of the text at 146.
    Ref<Button> add(const char* name, std::string_view text, const char* icon, float height, Color face, Color ink,
                    Color accent) {
        constexpr float iconCentre = 78, textLeft = 146;
        const Ref<Picture> plate =
            ui::panel(m_parent, name, Placement::topLeft(0, m_top, kButtonWidth, height), face, kCorner);
        m_top += height + kButtonGap;

        const Placement iconPlace =
            Placement::at(anchor::kLeft, anchor::kCenter, {iconCentre, 0}, Vec2::one() * height * 0.56f);
        ui::picture(plate, "Icone", iconPlace, Resources::load<Sprite>(icon), accent);
        const float size = height * 0.6f;
        // A long word shrinks to as little as half the size before it runs out of room.
        heading(plate, "Rotulo", Placement::fill({textLeft, 0, 24, 0}), text, size, ink)->setAutoSize(size / 2, size);
        return BotaoSemRealce(plate, nullptr);
    }

    Ref<UiRect> m_parent;
    float m_top;
};

void addButtons(KelsaMenuController& menu, const UiRect& area) {
    using namespace EstiloDoPause;
    // The height of 940 just holds the column: the buttons start at 290 under the logo, the main
    // one takes 160 + 16, three more take 104 + 16, and the last ends at 826 + 104 = 930. Another
    // button would need a taller column or smaller measures.
    const Ref<UiRect> column = ui::node(&area, "Botoes", Placement::at(anchor::kLeft, {kEdge, 0}, {kButtonWidth, 940}));
    ui::picture(column, "Logo", Placement::topLeft(-24, 0, 660, 264), illustration("Logo"));

    ButtonColumn buttons(column, 290);
    menu.playButton = buttons.addMain("Jogar", "JOGAR", "PauseNq2/icone_retomar");
    menu.vehiclesButton = buttons.add("Veiculos", "VEÍCULOS", "Interface/veiculos", k_Verde);
    menu.characterButton = buttons.add("Personagem", "PERSONAGEM", "Interface/personagem", k_Azul);
    menu.settingsButton = buttons.add("Configuracoes", "CONFIGURAÇÕES", "PauseNq2/icone_config", k_Laranja);
    menu.quitButton = buttons.add("Sair", "SAIR", "Interface/sair", Color::hex(0xFF5A6A));
}

void addWallet(const UiRect& area) {
    const Ref<Picture> wallet =
        ui::panel(&area, "Carteira", Placement::at(anchor::kTopRight, {-kEdge, -60}, {480, 104}), kPlate, kCorner);
    ui::picture(wallet, "Icone", Placement::topLeft(24, 22, 60, 60), Resources::load<Sprite>("Interface/carteira"),
                kYellow);
    heading(wallet, "Saldo", Placement::topLeft(100, 0, 266, 104), "", 60, Color::white(), TextAlign::Center)
        ->setAutoSize(26, 60);
    // The plus sign is a separate picture on the wallet, not a child of this square, so the two
    // are centred by hand: 386 + 84 / 2 and 400 + 56 / 2 both give 428. Move them together.
    ui::panel(wallet, "Mais Fundo", Placement::topLeft(386, 10, 84, 84), EstiloDoPause::k_Verde, kCorner - 4);
    ui::picture(wallet, "Mais", Placement::topLeft(400, 24, 56, 56), Resources::load<Sprite>("Interface/mais"));
}

void addMainPanel(KelsaMenuController& menu) {
    const Ref<UiRect> panel = ui::node(&menu, "Painel Principal");
    menu.mainPanel = panel->object();
    // The path is stored beside the picture loaded from it, so the two have to name the same file.
    menu.mainArtPath = std::string(KelsaInicio::VisualDeCarregamento::k_Pasta).append("Orla");
    menu.mainArt = ArteDeFundo(panel, "Arte", Resources::load<Sprite>(menu.mainArtPath));
    menu.mainArt->add<DerivaDaArte>();
    // Darkens the left half only, where the buttons stand, and is added after the art but before
    // the safe area so that it lies between them.
    ui::panel(panel, "Sombra", Placement::between({0, 0}, {0.5f, 1}), kNight.withAlpha(0.85f))
        ->setSprite(Resources::load<Sprite>("Interface/sombra"));

    const Ref<UiRect> area = AreaSegura::Criar(panel);
    addButtons(menu, *area);
    addWallet(*area);
    menu.notice = heading(area, "Aviso", Placement::at(anchor::kBottomRight, {-kEdge, 30}, {1200, 80}), "", 56, kYellow,
                          TextAlign::Right);
    menu.notice->setOutline(0.2f, kNight);
}

void addBetaNotice(KelsaMenuController& menu) {
    const Ref<Picture> veil = ui::panel(&menu, "Aviso Beta", Placement::fill(), kNight.withAlpha(0.72f));
    // The veil takes touches over the whole screen, so that a press beside the card does not reach
    // the menu's buttons behind it.
    veil->setTouchable(true);
    menu.betaPanel = veil->object();

    // The same white card as the notices of the first start.
    const Ref<Picture> card =
        ui::panel(AjusteDoBloco::Criar(AreaSegura::Criar(veil)), "Cartao", Placement::centered({}, {1120, 620}), kCard);
    heading(card, "Titulo", Placement::topLeft(70, 50, 980, 120), "VERSÃO BETA", 104, kInk);
    ui::panel(card, "Filete", Placement::topLeft(70, 176, 980, 8), kYellow);
    ui::label(card, "Texto", Placement::topLeft(70, 222, 980, 210),
              "O Kelsa ainda está em construção. Você pode topar com falhas, e muita coisa ainda vai mudar. Obrigado "
              "por acelerar com a gente desde o começo!",
              40, kInk, TextAlign::TopLeft)
        ->setWrap(true);

    // The right edge, 630 + 420 = 1050, meets that of the text and the yellow rule, 70 + 980.
    const Ref<Picture> close = ui::panel(card, "Fechar Beta", Placement::topLeft(630, 450, 420, 110), kYellow);
    heading(close, "Rotulo", Placement::fill(), "VAMOS LÁ", 62, kInk, TextAlign::Center);
    menu.betaCloseButton = BotaoSemRealce(close, nullptr);
}

void addLoadingScreen(KelsaMenuController& menu) {
    const Ref<Picture> backdrop = ui::panel(&menu, "Carregamento", Placement::fill(), kNight);
    backdrop->setTouchable(true);
    // One component is stored twice: as the menu's loadingRoot and as `screen`, through which the
    // rest of its fields are filled in.
    const Ref<TelaDeCarregamento> screen = menu.loadingRoot = backdrop->add<TelaDeCarregamento>();
    // This group covers the whole screen, while every illustration below gets a group of its own,
    // so one picture can fade without the others.
    screen->loadingCanvasGroup = backdrop->add<UiGroup>();
    // The city's scanners look up places by name in every loaded scene, and the menu's stays loaded while the city
    // comes up: a picture named "Garagem" became a garage on the map.
    for (const char* name : {"Vadarez", "Garagem", "Orla"}) {
        // loadingRenders and loadingArt grow together: the same index gives a picture's group and
        // its path, so an entry added to one needs its partner in the other.
        screen->loadingRenders.push_back(
            ArteDeFundo(backdrop, std::string("Arte ") + name, illustration(name))->add<UiGroup>());
        screen->loadingArt.push_back(std::string(KelsaInicio::VisualDeCarregamento::k_Pasta).append(name));
    }
    ui::panel(backdrop, "Rodape", Placement::between({0, 0}, {1, 0.17f}), kNight.withAlpha(0.9f));

    const Ref<UiRect> area = AreaSegura::Criar(backdrop);
    ui::picture(area, "Logo", Placement::topLeft(kEdge - 16, 60, 440, 176), illustration("Logo"));
    // Status and percentage share this strip, one aligned left and the other right, so a very long
    // status would run into the number.
    const Placement line = Placement::between({0.055f, 0.075f}, {0.945f, 0.15f});
    screen->loadingStatus = heading(area, "Estado", line, "", 54, Color::white());
    screen->loadingPercent = heading(area, "Porcento", line, "", 68, kYellow, TextAlign::Right);

    const Ref<Picture> rail = ui::panel(area, "Trilho", Placement::between({0.055f, 0.05f}, {0.945f, 0.064f}),
                                        Color::white().withAlpha(0.15f));
    // The bar spans the whole rail and shows progress by how much of it is filled from the left,
    // not by its width.
    screen->loadingBar = ui::panel(rail, "Barra", Placement::fill(), kYellow);
    screen->loadingBar->setFill(Fill::from(Fill::Origin::Left));
}

} // namespace

Ref<KelsaMenuController> addMenuScreen() {
    // Apart from the canvas, which follows the player into the city.
    CameraDeFundo(nullptr, kNight);

    const Ref<KelsaMenuController> menu =
        ui::overlay("Menu", 0, CanvasScaling::expand({1920, 1080}))->add<KelsaMenuController>();
    // The order of these three calls is the stacking order; the loading screen goes last because
    // it has to cover the rest.
    addMainPanel(*menu);
    addBetaNotice(*menu);
    addLoadingScreen(*menu);
    return menu;
}

} // namespace content
