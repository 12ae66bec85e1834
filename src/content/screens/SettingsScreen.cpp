/*
 * Builds the settings screen as a closed overlay: a backdrop, a header with buttons, and a column
 * of tabs beside one page area. addSettingsScreen makes the frame, then addTabs walks kTabs and
 * has addTab build a button and a page for each entry. Each page is filled through the entry's
 * function pointer, which adds the page's component and stores in its fields the controls that
 * SettingsRows creates. The game's own components receive all these references at the end and run
 * the screen from there.
 */
#include "content/screens/SettingsScreen.h"

#include "content/screens/SettingsRows.h"
#include "game/boot/pause/EstiloDoPause.h"
#include "game/boot/settings/NavegacaoDeAbas.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/boot/settings/pages/TelaAudio.h"
#include "game/boot/settings/pages/TelaControles.h"
#include "game/boot/settings/pages/TelaGraficos.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/TemaDaInterface.h"

namespace content {
namespace {

using namespace KelsaUI;
using namespace KelsaUI::EstiloDoPause;

/// Over the pause screen, which stays open beneath.
constexpr int kSortOrder = 120;
// Left between tab buttons, so the third one's top is k_PainelY + 2 * (k_BotaoA + 12).
constexpr float kTabGap = 12;
/// The audio page closes up to this once it has added its siren row.
constexpr float kAudioStep = 84;

// The rows are given no positions here, so the order of the calls is the order on the page. The
// component is added first so that each new control can go straight into its field.
void fillAudioPage(Ref<UiRect> page, Color accent) {
    SettingsRows rows(page, accent, kAudioStep);
    const Ref<TelaAudio> audio = page->add<TelaAudio>();
    audio->m_Geral = rows.addSlider("VOLUME GERAL");
    audio->m_Musica = rows.addSlider("MÚSICA");
    audio->m_Efeitos = rows.addSlider("EFEITOS");
    audio->m_Motor = rows.addSlider("SOM DO MOTOR");
    audio->m_Ambiente = rows.addSlider("SOM AMBIENTE");
    audio->m_Mudo.Seletor = rows.addChoice("TODO O SOM", {"COM SOM", "MUDO"});
    audio->m_Botoes = rows.addFooter();
}

// Each half of the graphics page has a node and a SettingsRows of its own, so its rows are laid
// out independently of the other half's. The node is kept in m_PaginaBasico so that the component
// can show or hide the half as a whole. Nothing here hides either half.
void fillBasicGraphics(TelaGraficos& graphics, Color accent) {
    const Ref<UiRect> half = ui::node(&graphics, "Basico");
    SettingsRows rows(half, accent);
    graphics.m_PaginaBasico = half->object();
    graphics.m_Qualidade.Seletor = rows.addChoice("QUALIDADE", {"BAIXA", "MÉDIA", "ALTA"});
    graphics.m_Fps.Seletor = rows.addChoice("QUADROS POR SEGUNDO", {"30", "60"});
    graphics.m_Sombras.Seletor = rows.addChoice("SOMBRAS", {"LIGADO", "DESLIGADO"});
    graphics.m_Reflexos.Seletor = rows.addChoice("REFLEXOS", {"LIGADO", "DESLIGADO"});
    graphics.m_Resolucao = rows.addSlider("RESOLUÇÃO");
    graphics.m_Distancia = rows.addSlider("DISTÂNCIA DE VISÃO");
}

void fillAdvancedGraphics(TelaGraficos& graphics, Color accent) {
    const Ref<UiRect> half = ui::node(&graphics, "Avancado");
    SettingsRows rows(half, accent);
    graphics.m_PaginaAvancado = half->object();
    graphics.m_QualidadeSombra.Seletor = rows.addChoice("QUALIDADE DAS SOMBRAS", {"BAIXA", "MÉDIA", "ALTA"});
    graphics.m_Antisserrilhado.Seletor = rows.addChoice("ANTISSERRILHADO", {"DESLIGADO", "SIMPLES", "MÁXIMO"});
    graphics.m_Texturas.Seletor = rows.addChoice("TEXTURAS", {"BAIXA", "MÉDIA", "ALTA"});
    graphics.m_Neblina = rows.addSlider("NEBLINA");
    graphics.m_PosProcessamento.Seletor = rows.addChoice("PÓS-PROCESSAMENTO", {"LIGADO", "DESLIGADO"});
    // Last, since not every quality level offers it.
    graphics.m_Oclusao.Seletor = rows.addChoice("OCLUSÃO DE AMBIENTE", {"LIGADO", "DESLIGADO"});
}

// The title choice and the footer sit on the page itself, outside both halves, so they serve
// whichever half is showing. Neither call changes the row builder, which is why it can be const
// here and not in the other pages.
void fillGraphicsPage(Ref<UiRect> page, Color accent) {
    const SettingsRows rows(page, accent);
    const Ref<TelaGraficos> graphics = page->add<TelaGraficos>();
    graphics->m_Pagina.Seletor = rows.addTitleChoice({"BÁSICO", "AVANÇADO"});
    fillBasicGraphics(*graphics, accent);
    fillAdvancedGraphics(*graphics, accent);
    graphics->m_Botoes = rows.addFooter();
}

/// The game splits the gearbox row in two, and lifts the last row to the title.
void fillControlsPage(Ref<UiRect> page, Color accent) {
    SettingsRows rows(page, accent);
    const Ref<TelaControles> controls = page->add<TelaControles>();
    controls->m_TipoDeDirecao.Seletor = rows.addChoice("TIPO DE DIREÇÃO", {"SETAS", "ANALÓGICO", "ALAVANCA"});
    controls->m_SensibilidadeDirecao = rows.addSlider("SENSIBILIDADE DA DIREÇÃO");
    controls->m_SensibilidadeCamera = rows.addSlider("SENSIBILIDADE DA CÂMERA");
    // Off comes first here, while the graphics switches begin with LIGADO, so option 0 has the
    // opposite sense.
    controls->m_Vibracao.Seletor = rows.addChoice("VIBRAÇÃO", {"DESLIGADO", "LIGADO"});
    controls->m_Marcha.Seletor = rows.addChoice("CÂMBIO DO CARRO", {"MANUAL", "AUTOMÁTICO"});
    controls->m_Personalizar = rows.addButton("BOTÕES NA TELA", "PERSONALIZAR");
    controls->m_Botoes = rows.addFooter();
}

// All that sets one tab apart from another. The fill pointer lets addTab treat every page alike,
// so a new tab needs only a fill function and an entry in kTabs.
struct Tab {
    const char* title;
    const char* pageName;
    const char* icon;
    Color accent;
    void (*fill)(Ref<UiRect> page, Color accent);
};

// The order here is the order of the buttons from top to bottom and of the indices given to the
// tab bar. The first entry is the one open at the start.
constexpr Tab kTabs[] = {
    {"ÁUDIO", "Painel Audio", "Interface/audio", k_Verde, fillAudioPage},
    {"GRÁFICOS", "Painel Graficos", "Interface/graficos", k_Laranja, fillGraphicsPage},
    {"CONTROLES", "Painel Controles", "Interface/controles", k_Roxo, fillControlsPage},
};

// Every page takes the same rectangle, so only one may be active at a time. Index 0 is left active
// and the others are switched off. The returned record ties the button's parts to the page it
// opens.
NavegacaoDeAbas::Aba addTab(const UiRect& sheet, const Tab& tab, int index) {
    const float top = k_PainelY + (k_BotaoA + kTabGap) * float(index);
    const BotaoDaColuna button = Acao(&sheet, top, tab.title, Resources::load<Sprite>(tab.icon), tab.accent, false);
    button.Fundo->object()->setName(fmt::format("Aba {}", tab.title));
    button.Rotulo->object()->setName("Nome");

    const Placement place = Placement::topLeft(k_PainelX, k_PainelY, k_PainelL, k_PainelA);
    const Ref<UiRect> page = ui::panel(&sheet, tab.pageName, place, k_Branco)->uiRect();
    page->object()->setActive(index == 0);
    // A temporary builder is enough for the title, since the fill function makes its own for the
    // rows.
    SettingsRows(page, tab.accent).addTitle(tab.title);
    tab.fill(page, tab.accent);
    return {button.Botao, button.Fundo, button.Icone, button.Rotulo, page->object()};
}

Ref<NavegacaoDeAbas> addTabs(UiRect& sheet) {
    std::vector<NavegacaoDeAbas::Aba> tabs;
    // The size is read before the new tab is pushed, so the indices run 0, 1, 2.
    for (const Tab& tab : kTabs) tabs.push_back(addTab(sheet, tab, int(tabs.size())));
    const Ref<NavegacaoDeAbas> bar = sheet.add<NavegacaoDeAbas>();
    // The 0 must agree with the page that addTab leaves active.
    bar->Preencher(std::move(tabs), 0);
    return bar;
}

} // namespace

Ref<SceneObject> addSettingsScreen(const SceneEntity* parent) {
    const Ref<SceneObject> root =
        ui::overlay("Tela de Configuracoes", kSortOrder, CanvasScaling::blend(ui::kReferenceSize), parent)->object();
    // Switched off before anything is built beneath it, so the half-made screen is never shown.
    // The caller opens it by activating the returned root.
    root->setActive(false);
    // On the root and not on the sheet, so it also covers the margins outside the safe area. Being
    // touchable, it catches touches meant for nothing above it before they reach the pause screen.
    ui::panel(root, "Fundo", Placement::fill(), k_Pagina)->setTouchable(true);
    const Ref<UiRect> sheet = AjusteDoBloco::Criar(AreaSegura::Criar(root), "Folha");
    sheet->get<AjusteDoBloco>()->m_Folga = 0;

    // The game puts the language flags between the title and these two.
    const Ref<Button> back = Cabecalho(sheet, "Botao voltar", "CONFIGURAÇÕES");
    // Ends at 1246 + 520 = 1766, which leaves 17 units before the theme button at 1783. Widening
    // this one means moving that one.
    const auto privacy = stripedButton(sheet, "Privacidade", Placement::topLeft(1246, 35, 520, 90),
                                       "ANÚNCIOS E PRIVACIDADE", k_Branco, k_Azul);
    const auto theme = stripedButton(sheet, "Tema", Placement::topLeft(1783, 35, 367, 90), "", k_Branco, k_Escuro);

    // The tabs are built as an argument of this call, so they come after the backdrop and the
    // header buttons under their parents.
    root->add<TelaConfiguracoes>()->Preencher(back, addTabs(*sheet), root, privacy.Botao);
    root->add<TemaDaInterface>()->Preencher(root, theme.Botao, theme.Rotulo);
    return root;
}

} // namespace content
