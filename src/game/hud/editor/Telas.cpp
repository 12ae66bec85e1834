// The canvases of `EditorDoHud`.

#include "engine/ui/Pointers.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/hud/EditorDoHud.h"
#include "game/hud/editor/EstiloDoEditor.h"

namespace KelsaHud {
namespace {

using namespace estilo;

// The base of three levels: the board here, the panel one above and the notice two above, so a
// notice covers both.
constexpr int k_Ordem = 32000;
constexpr float k_Passo = 0.05f;
constexpr float k_SegundosDoAviso = 3.5f;

// The weight of 1 follows the height alone: on a screen 720 pixels high, a unit is 2/3 of a pixel
// whatever the width.
CanvasScaling PelaAltura() {
    return CanvasScaling::blend({1920, 1080}, 1);
}

Ref<Picture> Botao(const SceneEntity* pai, const std::string& texto, const Placement& lugar, Color cor,
                   Callback<> acao) {
    const Ref<Picture> face = ui::panel(pai, "Botao " + texto, lugar, cor, 10);
    // Clearing the selection keeps a pressed button from remaining the selected control.
    const Ref<Button> botao = ui::makeButton(face, [] { Pointers::select(nullptr); });
    botao->clicked.add(std::move(acao));
    // Factors on the face's colour: above 1 brightens it, below 1 darkens it.
    botao->tints.hovered = {1.2f, 1.2f, 1.25f};
    botao->tints.pressed = {0.8f, 0.8f, 0.85f};
    Texto(face, "Texto", Placement::fill(Insets::all(4)), texto, 16, 30);
    return face;
}

// Buttons are 160 wide and set 168 apart, which leaves gaps of 8; 10 + 72 + 10 fills the bar's
// height of 92.
Placement NaBarra(float x) {
    return Placement::topLeft(x, 10, 160, 72);
}

} // namespace

void EditorDoHud::Aviso(std::string_view texto) {
    // Made without `this`, unlike the editor's other canvases, so the notice is not tied to the
    // editor and removes itself when its time is up.
    const Ref<Canvas> canvas = ui::overlay("Editor do HUD (aviso)", k_Ordem + 2, PelaAltura());
    const Ref<Picture> caixa = ui::panel(canvas, "Caixa", Placement::centered({}, {1100, 160}), k_Fundo, 16);
    Texto(caixa, "Texto", Placement::fill(Insets::all(20)), texto, 34, 34)->setWrap(true);
    destroy(canvas->object(), k_SegundosDoAviso);
}

void EditorDoHud::Construir() {
    const Ref<Canvas> quadro = ui::overlay("Editor do HUD (fantasmas)", k_Ordem, CanvasScaling(), this);
    // Created before the layers and so behind them: it receives the taps that no handle takes and
    // clears the choice. Without tints, the board does not flash when touched.
    ui::makeButton(ui::panel(quadro, "Fundo", Placement::fill(), k_Quadro), {this, [this] { m_Escolhido = nullptr; }})
        ->tints = ControlTints::none();
    // Creation order is drawing order, so the handles must come last to lie above the art and the
    // frames.
    m_Camadas = {ui::node(quadro, "Referencias"), ui::node(quadro, "Copias"), ui::node(quadro, "Molduras"),
                 ui::node(quadro, "Alvos")};

    m_Painel = ui::overlay("Editor do HUD (painel)", k_Ordem + 1, PelaAltura(), this)->uiRect();
    ConstruirABarra(KelsaUI::AreaSegura::Criar(m_Painel));
    ConstruirOMiniPainel();
}

void EditorDoHud::ConstruirABarra(Ref<UiRect> area) {
    const Ref<Picture> barra = ui::panel(area, "Barra", Placement::at(anchor::kTop, {0, -8}, {1060, 92}), k_Fundo, 16);
    m_BarraGrupo = barra->add<UiGroup>();
    m_Barra = barra->uiRect();

    // The tab's number is its index in `m_Abas`. The inner lambda copies `contexto`, since it runs
    // long after this call has ended.
    const auto aba = [&](const char* texto, float x, ContextoDoHud contexto) {
        m_Abas[int(contexto)] = Botao(barra, texto, NaBarra(x), k_Botao, {this, [this, contexto] { Ir(contexto); }});
    };
    aba("A PÉ", 10, ContextoDoHud::APe);
    aba("MOTO", 178, ContextoDoHud::Moto);
    aba("CARRO", 346, ContextoDoHud::Carro);
    // Keeps the label and not the face, so that the button's words can be changed later.
    m_Restaurar =
        Botao(barra, "RESTAURAR", NaBarra(554), k_Vermelho, {this, &EditorDoHud::Restaurar})->getInChildren<Label>();
    Botao(barra, "SAIR", NaBarra(722), k_Botao, {this, [this] { Fechar(false); }});
    Botao(barra, "SALVAR", NaBarra(890), k_Verde, {this, [this] { Fechar(true); }});
}

void EditorDoHud::ConstruirOMiniPainel() {
    const Ref<Picture> fundo = ui::panel(m_Painel, "Mini painel", Placement::centered({}, {440, 290}), k_Fundo, 16);
    // Stops touches between the buttons from falling through to the board, where they would clear
    // the choice or drag a piece.
    fundo->setTouchable(true);
    m_Mini = fundo->uiRect();
    m_Nome = Texto(m_Mini, "Nome", Placement::topLeft(12, 8, 416, 44), "", 14, 26, k_Laranja);
    m_Tamanho = Passo("TAMANHO", 58, true);
    m_Opacidade = Passo("OPACIDADE", 134, false);
    Botao(m_Mini, "PADRÃO", Placement::topLeft(120, 210, 200, 64), k_Botao, {this, &EditorDoHud::Padrao});
    m_Mini->object()->setActive(false);
}

/// A row of the mini panel; returns the text of its value.
Ref<Label> EditorDoHud::Passo(const char* rotulo, float y, bool escala) {
    // `escala` picks what both buttons change: size when true, opacity when false. Each press
    // passes 0.05 up or down to `Mudar`.
    Texto(m_Mini, rotulo, Placement::topLeft(14, y, 130, 68), rotulo, 14, 22, k_TextoApagado)
        ->setAlign(TextAlign::Left);
    Botao(m_Mini, "-", Placement::topLeft(148, y, 80, 68), k_Botao,
          {this, [this, escala] { Mudar(escala, -k_Passo); }});
    Botao(m_Mini, "+", Placement::topLeft(346, y, 80, 68), k_Botao, {this, [this, escala] { Mudar(escala, k_Passo); }});
    return Texto(m_Mini, "Valor", Placement::topLeft(232, y, 110, 68), "100%", 28, 28);
}

} // namespace KelsaHud
