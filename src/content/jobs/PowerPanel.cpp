#include "content/jobs/Electrician.h"

#include "engine/ui/Ui.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/electrician/PainelDeEnergia.h"

namespace content {
namespace {

using KelsaEletricista::PainelDeEnergia;

constexpr int kSortOrder = 66; // Over the touch controls and the action banner, under the phone.
constexpr Vec2 kCard{1560, 900};
constexpr float kMargin = 48;
constexpr Color kCabinet = Color::hex(0x262B33);
constexpr Color kTrim = Color::hex(0xF2B705);
constexpr Color kStrip = Color::hex(0xE9ECEF);
constexpr Color kTest = Color::hex(0x2F6FDB);

// The wiring's cards, and the lines between them, share one parent measured from its top-left corner.
constexpr Vec2 kWiring{980, 560};
constexpr Vec2 kWire{360, 110};
constexpr float kWireStep = 150;
constexpr Vec2 kTerminal{280, 96};
constexpr float kTerminalLeft = kWiring.x - kTerminal.x;
constexpr float kTerminalStep = 116;

constexpr float kColumnLeft = kMargin + kWiring.x + 60;
constexpr float kColumnWidth = kCard.x - kMargin - kColumnLeft;
constexpr float kWiringTop = 190;

Ref<Picture> card(const SceneEntity* parent, std::string name, const Placement& where, float radius = 16) {
    return ui::panel(parent, std::move(name), where, Color::hex(0x14171C), radius);
}

Ref<Label> text(const SceneEntity* parent, const char* name, const Placement& where, float size,
                TextAlign align = TextAlign::Left) {
    const Ref<Label> label = ui::label(parent, name, where, "", size, Color::white(), align, Font::display());
    label->setAutoSize(size * 0.6f, size);
    return label;
}

void addWires(PainelDeEnergia& panel, const Ref<UiRect>& wiring) {
    // First, so that the cards cover the lines' ends.
    for (int i = 0; i < PainelDeEnergia::Fios; ++i) {
        const Ref<Picture> line =
            ui::panel(wiring, "Linha " + std::to_string(i + 1), Placement::topLeft(0, 0, 2, 6), Color::white(), 3);
        panel.m_Linhas[size_t(i)] = line->uiRect();
        panel.m_ImagemDasLinhas[size_t(i)] = line;
        line->object()->setActive(false);
    }
    for (int i = 0; i < PainelDeEnergia::Fios; ++i) {
        const Ref<Picture> face =
            card(wiring, "Fio " + std::to_string(i + 1), Placement::topLeft(0, float(i) * kWireStep, kWire.x, kWire.y));
        panel.m_Fios[size_t(i)] = ui::makeButton(face);
        panel.m_FundoDosFios[size_t(i)] = face;
        panel.m_CorDosFios[size_t(i)] = ui::panel(face, "Cor", Placement::topLeft(20, 25, 60, 60), Color::white(), 12);
        panel.m_RotuloDosFios[size_t(i)] = text(face, "Rotulo", Placement::topLeft(100, 0, 240, kWire.y), 36);
    }
    for (int j = 0; j < PainelDeEnergia::Terminais; ++j) {
        const Ref<Picture> face =
            card(wiring, "Terminal " + std::to_string(j + 1),
                 Placement::topLeft(kTerminalLeft, float(j) * kTerminalStep, kTerminal.x, kTerminal.y));
        panel.m_Terminais[size_t(j)] = ui::makeButton(face);
        panel.m_FundoDosTerminais[size_t(j)] = face;
        panel.m_PontoDosTerminais[size_t(j)] =
            ui::panel(face, "Ponto", Placement::topLeft(22, 24, 48, 48), Color::white(), 24);
        panel.m_RotuloDosTerminais[size_t(j)] =
            text(face, "Rotulo", Placement::topLeft(88, 0, kTerminal.x - 100, kTerminal.y), 32);
    }
}

void addFusesAndButtons(PainelDeEnergia& panel, const Ref<Picture>& cabinet) {
    panel.m_Carga = text(cabinet, "Carga", Placement::topLeft(kColumnLeft, kWiringTop, kColumnWidth, 64), 38);
    constexpr float kGap = 18;
    constexpr float kFuse = (kColumnWidth - 2 * kGap) / PainelDeEnergia::Fusiveis;
    for (int k = 0; k < PainelDeEnergia::Fusiveis; ++k) {
        const Ref<Picture> face = card(cabinet, "Fusivel " + std::to_string(k + 1),
                                       Placement::topLeft(kColumnLeft + float(k) * (kFuse + kGap), 280, kFuse, 130));
        // The fuse's glass body, with its caps.
        ui::panel(face, "Vidro", Placement::topLeft(kFuse / 2 - 34, 14, 68, 40), Color::hex(0xBFD4E0, 0.35f), 10);
        for (const float x : {kFuse / 2 - 44, kFuse / 2 + 30})
            ui::panel(face, "Tampa", Placement::topLeft(x, 18, 14, 32), Color::hex(0xB8BCC4), 4);
        panel.m_Fusiveis[size_t(k)] = ui::makeButton(face);
        panel.m_FundoDosFusiveis[size_t(k)] = face;
        panel.m_RotuloDosFusiveis[size_t(k)] =
            text(face, "Rotulo", Placement::topLeft(0, 62, kFuse, 60), 36, TextAlign::Center);
    }
    panel.m_BotaoTestar = ui::button(cabinet, "Testar o painel",
                                     Placement::topLeft(kColumnLeft, 450, kColumnWidth, 104), "TESTAR", kTest);
    const Ref<Picture> conclude = ui::panel(
        cabinet, "Concluir o painel", Placement::topLeft(kColumnLeft, 574, kColumnWidth, 104), panel.m_Apagado, 20);
    ui::label(conclude, "Rotulo", Placement::fill(), "CONCLUIR", 44, Color::white(), TextAlign::Center,
              Font::display());
    panel.m_BotaoConcluir = ui::makeButton(conclude);
    panel.m_FundoDoConcluir = conclude;
}

} // namespace

void addPowerPanel(const SceneEntity* parent) {
    const Ref<Canvas> canvas =
        ui::overlay("Painel de Energia", kSortOrder, CanvasScaling::blend(ui::kReferenceSize), parent);
    // Inactive while the city is built, so the panel wakes with its fields set.
    canvas->object()->setActive(false);
    const auto panel = canvas->add<PainelDeEnergia>();
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(canvas);
    // Takes the taps that would otherwise look around or steer behind it.
    const Ref<Picture> shade = ui::panel(area, "Fundo", Placement::fill(), Color::hex(0x000000, 0.55f));
    shade->setTouchable(true);
    panel->m_Painel = shade->object();

    const Ref<Picture> cabinet = ui::panel(shade, "Quadro", Placement::centered({0, 0}, kCard), kCabinet, 28);
    ui::panel(cabinet, "Faixa", Placement::topLeft(0, 0, kCard.x, 14), kTrim, 7);
    panel->m_Titulo = text(cabinet, "Titulo", Placement::topLeft(kMargin, 34, kCard.x - 2 * kMargin - 240, 70), 48);
    panel->m_BotaoFechar =
        ui::button(cabinet, "Fechar o painel", Placement::topLeft(kCard.x - kMargin - 220, 34, 220, 76), "FECHAR",
                   Color::hex(0x4A505B));
    panel->m_Subtitulo = ui::label(cabinet, "Instrucoes", Placement::topLeft(kMargin, 112, kCard.x - 2 * kMargin, 70),
                                   "", 28, Color::hex(0xC9CED6), TextAlign::Left);
    panel->m_Subtitulo->setWrap(true);

    const Ref<UiRect> wiring =
        ui::node(cabinet, "Fiacao", Placement::topLeft(kMargin, kWiringTop, kWiring.x, kWiring.y));
    addWires(*panel, wiring);
    addFusesAndButtons(*panel, cabinet);

    const Ref<Picture> strip =
        ui::panel(cabinet, "Faixa do status", Placement::topLeft(kMargin, 790, kCard.x - 2 * kMargin, 80), kStrip, 14);
    panel->m_Status = ui::label(strip, "Status", Placement::fill({24, 4, 24, 4}), "", 32, panel->m_Apagado,
                                TextAlign::Left, Font::find("Fonts/RobotoMedium"));
    panel->m_Status->setWrap(true);
    panel->m_Status->setAutoSize(20, 32);
    canvas->object()->setActive(true);
}

} // namespace content
