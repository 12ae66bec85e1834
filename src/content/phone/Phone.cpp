/*
 * Assembles the phone: a canvas with the opening button, the device and a notice banner, all
 * inside the safe area. The `Celular` component is added first, and the functions here then fill
 * its fields with the objects they make. Each entry of the app table becomes a screen, built by
 * its own function, and an icon on the home screen. The canvas stays inactive until all of this is
 * in place. Positions given to `Placement::at` have y up, unlike the rectangles of `Look.h`, so a
 * negative y goes down from a top anchor.
 */
#include "content/phone/Phone.h"

#include "content/phone/Apps.h"
#include "content/phone/Look.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/CelularNq2.h"
#include "game/phone/shell/IconeDoCelular.h"

namespace content {
namespace {

using namespace phone;
using KelsaCelular::Celular;
using KelsaCelular::CelularNq2;

constexpr int kSortOrder = 70; // Over the touch controls and the action banner.
constexpr float kIconSide = 120;
// The height that gives content `kWidth` wide the same proportions as the device's screen without
// its `k_BarraA`.
constexpr float kContentHeight = kWidth * (CelularNq2::k_TelaA - CelularNq2::k_BarraA) / CelularNq2::k_TelaL;
// The gap between the safe area's right edge and the phone's body. Half of `k_CorpoL` is added
// wherever a centre is needed.
constexpr float kDeviceFromRight = 130;

/// An app that comes with the phone, in the order of the home screen.
struct App {
    const char* title;
    const char* screenName;
    Ref<KelsaCelular::AppDoCelular> (*build)(UiRect& screen);
    const char* art = nullptr; ///< For those that the device art does not know.
    const char* jobId = "";
};

// An app's place here is its index in `m_Apps`, `m_Empregos`, `m_Avisos` and `m_Icones` alike. An
// app without a job still adds its empty id, so that the four lists stay in step.
constexpr App kApps[] = {
    {"Trabalhos", "App Trabalhos", storeApp},
    {"Mapa", "App Mapa", mapApp},
    {"Banco", "App Banco", bankApp},
    {"EntregaJá", "App EntregaJa", deliveryApp, nullptr, "entregaja"},
    {"Carreto", "App Carreto", freightApp, "app_carreto", "carreto"},
    {"Mensagens", "App Mensagens", messagesApp},
    {"Telefone", "App Telefone", dialApp},
    {"Câmera", "App Camera", cameraApp},
    {"Perfil", "App Perfil", profileApp},
    {"Ajustes", "App Ajustes", settingsApp},
    {"Encomendas", "App Encomendas", parcelsApp, "app_encomendas", "encomendas"},
    {"Eletricista", "App Eletricista", electricianApp, "app_eletricista"},
};

void addIcon(Celular& phone, const App& app) {
    const std::string title = app.title;
    const Ref<Picture> icon = box(phone.m_TelaInicial, "Icone " + title, {0, 0, kIconSide, kIconSide}, kCard, 26);
    ui::makeButton(icon);
    // Negative margins widen the target and positive ones narrow it, in the order left, bottom,
    // right, top. The name hangs 6 below the icon and is 36 high, so 44 covers its 42.
    icon->setHitMargins({-16, -44, -16, -8}); // The name is part of the target.
    // The index is the number of icons so far, so this must come before the icon joins `m_Icones`
    // below. The first app gets 0 and the second 1.
    icon->add<KelsaCelular::IconeDoCelular>()->Preencher(&phone, int(phone.m_Icones.size()));
    ui::picture(icon, "Glifo", Placement::fill(Insets::all(28)), nullptr);
    const Ref<Label> name = ui::label(icon, "Nome", Placement::at(anchor::kBottom, anchor::kTop, {0, -6}, {156, 36}),
                                      title, 29, kText, TextAlign::Center, font());
    name->setAutoSize(20, 29);
    name->setShadow({.color = {0, 0, 0, 0.6f}});
    if (app.art) CelularNq2::VestirIcone(*icon->uiRect(), art(app.art));

    // The badge's centre lies 8 inside the icon's corner. Being 34 wide, it sticks out by 17 - 8 =
    // 9.
    const Placement corner = Placement::at(anchor::kTopRight, anchor::kCenter, {-8, -8}, {34, 34});
    phone.m_Avisos.push_back(ui::picture(icon, "Aviso", corner, Sprite::circle(), Color::hex(0xFF3B30)));
    phone.m_Icones.push_back(icon->uiRect());
}

void addApp(Celular& phone, const App& app) {
    const Ref<Picture> screen = ui::panel(phone.AreaDosApps(), app.screenName, Placement::fill(), kBackground);
    // Switched off before `build` adds the app's component, so that no app's screen starts out
    // open.
    screen->object()->setActive(false);
    screen->setTouchable(true);
    screen->add<UiGroup>();
    // `build` must return a real app, since the next line writes the title through it.
    phone.m_Apps.push_back(app.build(*screen->uiRect()));
    phone.m_Apps.back()->m_Titulo = app.title;
    phone.m_Empregos.push_back(app.jobId);
    addIcon(phone, app);
}

/// `CelularNq2` puts the pieces in their places on the body, and adds the status bar's pictures.
void addDevice(Celular& phone, const SceneEntity* canvas) {
    const Placement place =
        Placement::at(anchor::kRight, anchor::kCenter, {-kDeviceFromRight - CelularNq2::k_CorpoL / 2, 14},
                      {CelularNq2::k_CorpoL, CelularNq2::k_CorpoA});
    const Ref<Picture> device = ui::panel(canvas, "Aparelho", place, Color::white());
    device->setTouchable(true);
    device->setHitMargins({96, 0, 107, 52}); // The picture is wider than the body, for its shadow.
    phone.m_Aparelho = device->object();
    phone.m_Corpo = device->uiRect();
    phone.m_GrupoDoAparelho = device->add<UiGroup>();

    // The plain look of a phone that the device art does not dress; the art hides it.
    const Rect screen{CelularNq2::k_TelaX, CelularNq2::k_TelaY, CelularNq2::k_TelaL, CelularNq2::k_TelaA};
    box(device, "Papel de Parede", screen, kBackground, 36);
    const Ref<UiRect> status = ui::node(device, "Barra de Status");
    phone.m_Hora = line(status, "Hora", {38, 6, 130, 40}, "", 31);
    // The bars are 6, 12 and 18 high and stand on one base line, as each is held by its bottom
    // left corner. They are 7 wide in steps of 10, which leaves gaps of 3.
    for (int bar = 1; bar <= 3; ++bar) {
        const float height = 6.0f * float(bar);
        const Placement place =
            Placement::at(anchor::kTopRight, anchor::kBottomLeft, {-126 + 10.0f * float(bar - 1), -36}, {7, height});
        ui::panel(status, "Sinal " + std::to_string(bar), place, Color::white());
    }
    ui::panel(status, "Carcaca", Placement::at(anchor::kTopRight, anchor::kTopLeft, {-84, -16}, {46, 20}),
              Color::white().withAlpha(0.5f), 5);
    ui::panel(status, "Bateria", Placement::at(anchor::kTopRight, anchor::kTopLeft, {-81, -19}, {36, 14}),
              Color::white(), 3);

    const Ref<UiRect> content = ui::node(device, "Conteudo", Placement::topLeft(0, 0, kWidth, kContentHeight));
    // Must be set before the loop over the apps, because `addIcon` hangs every icon from it.
    phone.m_TelaInicial = ui::node(content, "Tela Inicial")->add<UiGroup>()->object();
    image(phone.m_TelaInicial, "Marca", {160, 22, 200, 56}, "marca", Color::white().withAlpha(0.85f));
    for (const App& app : kApps) addApp(phone, app);

    const Ref<Picture> back = ui::panel(device, "Barra de Voltar", {}, Color::clear());
    // The bar itself is clear and serves as the touch area, so the button's target is the pill,
    // which can be seen.
    ui::makeButton(back)->setTarget(ui::picture(back, "Pilula", Placement::centered({0, -4}, {180, 12}), nullptr));
    phone.m_BarraDeVoltar = back->object();
}

/// Outside the device, so that it shows while the phone is closed; over its top when it is open.
void addBanner(Celular& phone, const SceneEntity* canvas) {
    // Centred 5 to the left of the body's centre, with its top edge 108 below the top of the safe
    // area.
    const Placement place = Placement::at(anchor::kTopRight, anchor::kTop,
                                          {-kDeviceFromRight - CelularNq2::k_CorpoL / 2 - 5, -108}, {505, 104});
    const Ref<Picture> banner = ui::panel(canvas, "Faixa de Aviso", place, Color::hex(0xF4F5F8), 28);
    const Ref<Picture> tile = box(banner, "Tijolo", {18, 22, 60, 60}, kBlue, 16);
    image(tile, "Sino", {12, 12, 36, 36}, "sino");
    phone.m_Aviso = banner->object();
    phone.m_GrupoDoAviso = banner->add<UiGroup>();
    phone.m_TextoDoAviso = paragraph(banner, "Texto", {94, 10, 395, 84}, "", 32, Color::hex(0x16181D), TextAlign::Left);
}

} // namespace

// Registers the two sprites by name, so it has to run before anything asks for them by those
// names. The second only gives a shorter name to a sprite stored under a longer path.
void installPhone() {
    Resources::define<Sprite>(CelularNq2::MascaraEmResources,
                              [] { return CelularNq2::CantoRedondo(CelularNq2::RaioDaMascara, true); });
    Resources::define<Sprite>("Logo", [] { return Resources::load<Sprite>("KelsaInicio/Visual/Logo"); });
}

void addPhone(const SceneObject& parent) {
    // The device is as tall as the screen, whatever the screen's shape.
    const Ref<Canvas> canvas =
        ui::overlay("Canvas Celular", kSortOrder, CanvasScaling::blend(ui::kReferenceSize, 1), &parent);
    // Kept off while `Celular` is added and its fields are filled. Switched on any earlier, the
    // component would be live with references still empty.
    canvas->object()->setActive(false);
    const Ref<Celular> phone = canvas->add<Celular>();
    const Ref<UiRect> safeArea = KelsaUI::AreaSegura::Criar(canvas);
    const Placement place = Placement::at(anchor::kTopLeft, anchor::kCenter, {117, -421}, {144, 144});
    phone->m_BotaoDeAbrir = ui::makeButton(ui::picture(safeArea, "Botao do Celular", place, art("botao")));
    addDevice(*phone, safeArea);
    addBanner(*phone, safeArea);
    canvas->object()->setActive(true);
}

} // namespace content
