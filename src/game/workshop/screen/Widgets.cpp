// The widget kit of the workshop's pages: every row, button, swatch, slider and thumbnail they are made of.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/core/Text.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/hud/HudNq2.h"
#include "game/workshop/ImagensDaVadarez.h"

#include <cmath>

namespace KelsaVadarez {
namespace {

// Botao, Amostra and Miniatura share these tints. The normal and disabled tints are both white, so
// a disabled button looks different only through the darker colours Botao picks for its background
// and text. The selected tint keeps the engine's default.
const ControlTints k_Tons{
    .normal = {1, 1, 1, 1},
    .hovered = {1.25f, 1.25f, 1.3f, 1},
    .pressed = {0.8f, 0.8f, 0.85f, 1},
    .selected = ControlTints{}.selected,
    .disabled = {1, 1, 1, 1},
};

// For text in a row of fixed height: what does not fit ends in an ellipsis instead of wrapping
// onto a second line.
void UmaLinha(const Ref<Label>& texto) {
    texto->setWrap(false);
    texto->setOverflow(TextOverflow::Ellipsis);
}

} // namespace

Ref<UiRect> PainelDaVadarez::Retangulo(std::string_view nome, const SceneEntity* pai) {
    return ui::node(pai, std::string(nome));
}

// Anchors are fractions of the parent and corners are offsets from them, so a negative cantoMax
// pulls the right or top edge inwards. With anchors {0, 0} and {1, 1} and corners {18, 0} and
// {-160, 0}, the rect runs from 18 after the left edge to 160 before the right one. A null rect is
// ignored.
void PainelDaVadarez::Encaixar(const Ref<UiRect>& rect, Vec2 ancoraMin, Vec2 ancoraMax, Vec2 cantoMin, Vec2 cantoMax) {
    if (rect) rect->place(Placement::between(ancoraMin, ancoraMax, cantoMin, cantoMax));
}

// The label starts out filling its parent; callers that need a narrower box call Encaixar on it
// afterwards. It takes no touches, so a press on a button's text reaches the button behind it.
Ref<Label> PainelDaVadarez::Texto(std::string_view nome, const SceneEntity* pai, std::string_view texto, float tamanho,
                                  Color cor, TextAlign alinhamento) {
    const Ref<Label> rotulo =
        ui::label(pai, std::string(nome), Placement::fill(), texto, tamanho, cor, alinhamento, m_Fonte);
    rotulo->setTouchable(false);
    return rotulo;
}

// Adds a row as the last child of m_Conteudo, so rows follow the order in which a page makes its
// calls. The height is fixed here through the LayoutHint and does not follow the content.
Ref<UiRect> PainelDaVadarez::Linha(float altura) {
    const Ref<UiRect> linha = Retangulo("Linha", m_Conteudo.get());
    const Ref<LayoutHint> medida = linha->object()->add<LayoutHint>();
    medida->height = {altura, altura, -1};
    return linha;
}

Ref<UiRect> PainelDaVadarez::Espaco(float altura) {
    return Linha(altura);
}

void PainelDaVadarez::Titulo(std::string_view texto) {
    const Ref<UiRect> linha = Linha(38);
    linha->object()->setName("Titulo");
    // Upper-cased as it is shown, so that it is translated as written.
    const Ref<Label> rotulo = Texto("Texto", linha.get(), texto, 21, k_TextoApagado, TextAlign::BottomLeft);
    rotulo->setUpperCase(true);
    rotulo->setMargins({4, 2, 0, 0});
    UmaLinha(rotulo);
}

// The row stays 52 high whatever the text: a long note wraps and its letters shrink from 21 down
// to 15. The label is returned so that a page can change the text later.
Ref<Label> PainelDaVadarez::Nota(std::string_view texto, Color cor) {
    const Ref<UiRect> linha = Linha(52);
    const Ref<Label> nota = Texto("Nota", linha.get(), texto, 21, cor, TextAlign::Left);
    nota->setWrap(true);
    nota->setAutoSize(15, 21);
    nota->setMargins({4, 0, 4, 0});
    return nota;
}

// As Nota, but the caller sets the height and the text starts at the top, for notes of several
// lines.
Ref<Label> PainelDaVadarez::NotaAlta(std::string_view texto, Color cor, float altura) {
    const Ref<UiRect> linha = Linha(altura);
    const Ref<Label> nota = Texto("Nota", linha.get(), texto, 21, cor, TextAlign::TopLeft);
    nota->setWrap(true);
    nota->setAutoSize(15, 21);
    nota->setMargins({4, 0, 4, 0});
    return nota;
}

// The row cannot grow with its cells, so quantos must be the number of cells the caller is going
// to add. Seven cells in 3 columns give (7 + 3 - 1) / 3 = 3 lines, that is 3 cell heights and 2
// gaps. Zero or a negative count still gives one line, and fewer than one column counts as one.
Ref<GridLayout> PainelDaVadarez::Grade(int colunas, float alturaDaCelula, int quantos) {
    colunas = std::max(colunas, 1);
    const int linhas = std::max(1, (std::max(quantos, 0) + colunas - 1) / colunas);
    const float altura = float(linhas) * alturaDaCelula + float(linhas - 1) * k_Espaco;
    // Cell widths are worked out once, here, so a list that is null or no wider than 50 is taken
    // as 476 wide.
    const float largura = m_Lista && m_Lista->width() > 50 ? m_Lista->width() : 476;
    const Ref<UiRect> linha = Linha(altura);
    linha->object()->setName("Grade");
    const Ref<GridLayout> grade = linha->object()->add<GridLayout>();
    grade->columns = colunas;
    grade->spacing = {k_Espaco, k_Espaco};
    // The gaps come off before the width is shared out: 4 columns in 476 are each (476 - 3 *
    // k_Espaco) / 4 wide.
    grade->cellSize = {(largura - float(colunas - 1) * k_Espaco) / float(colunas), alturaDaCelula};
    return grade;
}

// Works in two ways. With the page's content as parent, the button gets a row of its own with the
// given height; under any other parent, such as a grid, altura is not used and the size is left to
// that parent or the caller.
Ref<SceneObject> PainelDaVadarez::Botao(const SceneEntity* pai, std::string_view texto, bool selecionado,
                                        bool habilitado, Acao acao, float tamanhoDoTexto, const Color* cor,
                                        float altura) {
    const std::string nome = "Botao " + std::string(texto);
    const bool naLista = pai && m_Conteudo && pai->object() == m_Conteudo->object();
    const Ref<UiRect> caixa = naLista ? Linha(altura) : Retangulo(nome, pai);
    caixa->object()->setName(nome);

    const Ref<Picture> fundo = caixa->object()->add<Picture>();
    // The order matters: disabled wins over selected, and selected over the caller's colour, so
    // cor shows only on an enabled button that is not selected.
    fundo->setColor(!habilitado ? k_Apagado : selecionado ? k_Destaque : cor ? *cor : k_Botao);
    const Ref<Button> botao = ui::makeButton(fundo, {this, [this, acao = std::move(acao)] { Clique(acao); }});
    botao->tints = k_Tons;
    botao->setInteractable(habilitado);

    const Ref<Label> rotulo =
        Texto("Texto", caixa.get(), texto, tamanhoDoTexto, habilitado ? k_Texto : k_TextoApagado, TextAlign::Center);
    rotulo->setMargins({6, 0, 6, 0});
    UmaLinha(rotulo);
    return caixa->object();
}

// A list button with its name on the left and its current value on the right. It starts from
// Botao's centred label and rearranges it, so the click behaviour stays the same.
Ref<SceneObject> PainelDaVadarez::Item(std::string_view nome, std::string_view valor, Acao acao, Asset<Sprite> icone) {
    const Ref<SceneObject> item = Botao(m_Conteudo.get(), nome, false, true, std::move(acao), 27, &k_Botao, 64);
    // The icon's disc is 42 wide and centred at 33, so it ends at 54; starting the name at 68
    // leaves a gap of 14. Without an icon the name starts at 18.
    const float inicio = icone ? 68 : 18;
    if (icone) {
        const Ref<Picture> disco =
            ui::picture(item.get(), "Circulo da peca", Placement::at(anchor::kLeft, anchor::kCenter, {33, 0}, {42, 42}),
                        m_Circulo, k_Laranja);
        const Ref<Picture> desenho = ui::picture(disco.get(), "Icone da peca", Placement::fill(Insets::all(7)), icone);
        desenho->setKeepsAspect(true);
    }
    // Finds the label by the name Botao gives it. The result is used unchecked, so the two names
    // must change together.
    const Ref<Label> rotulo = item->transform()->find("Texto")->object()->get<Label>();
    Encaixar(rotulo->uiRect(), {0, 0}, {1, 1}, {inicio, 0}, {-160, 0});
    rotulo->setMargins({});
    rotulo->setAlign(TextAlign::Left);
    rotulo->setAutoSize(18, 27);

    const Ref<Label> texto = Texto("Valor", item.get(), valor, 22, k_TextoApagado, TextAlign::Right);
    // The value's column runs from 148 to 16 before the right edge. The name stops at 160, which
    // keeps 12 between them however long either text is.
    Encaixar(texto->uiRect(), {1, 0}, {1, 1}, {-148, 0}, {-16, 0});
    UmaLinha(texto);
    return item;
}

// The cell's own picture is the frame and the button, and the colour lies 5 inside it, so
// selecting a swatch only turns the frame white. The colour is drawn opaque whatever its alpha.
Ref<SceneObject> PainelDaVadarez::Amostra(const Ref<GridLayout>& grade, Color cor, bool selecionada,
                                          std::string_view rotulo, Acao acao) {
    const Ref<UiRect> celula = Retangulo("Cor", grade.get());
    const Ref<Picture> moldura = celula->object()->add<Picture>();
    moldura->setColor(selecionada ? Color::white() : k_Apagado);
    const Ref<Button> botao = ui::makeButton(moldura, {this, [this, acao = std::move(acao)] { Clique(acao); }});
    botao->tints = k_Tons;
    const Ref<Picture> miolo =
        ui::panel(celula.get(), "Miolo", Placement::fill(Insets::all(5)), Color(cor.r, cor.g, cor.b, 1));
    miolo->setTouchable(false);
    if (!rotulo.empty()) {
        // Perceived brightness picks the text colour: yellow (1, 1, 0) gives 0.886 and gets black
        // text, blue (0, 0, 1) gives 0.114 and gets white.
        const float luz = 0.299f * cor.r + 0.587f * cor.g + 0.114f * cor.b;
        const Ref<Label> texto =
            Texto("Texto", celula.get(), rotulo, 18, luz > 0.5f ? Color::black() : Color::white(), TextAlign::Center);
        UmaLinha(texto);
    }
    return celula->object();
}

// Placed from the bottom right corner of the safe area, or of the canvas if there is none, and not
// in the page's list. Its click does not go through Clique: the action runs without the vehicle
// check and no redraw follows, so the action must see to both if it needs them.
Ref<SceneObject> PainelDaVadarez::BotaoRedondo(std::string_view nome, std::string_view rotulo, Vec2 posicao,
                                               float diametro, Color cor, Acao acao, Ref<Picture>* disco) {
    const SceneEntity* pai = m_AreaSegura ? static_cast<const SceneEntity*>(m_AreaSegura.get())
                                          : static_cast<const SceneEntity*>(m_Canvas.get());
    const Ref<Picture> fundo = ui::picture(
        pai, std::string(nome), Placement::at(anchor::kBottomRight, anchor::kCenter, posicao, {diametro, diametro}),
        m_Circulo, cor);
    ui::makeButton(fundo, {this, [acao = std::move(acao)] {
                               Pointers::select(nullptr);
                               if (acao) acao();
                           }});
    const Ref<Label> texto = Texto("Texto", fundo.get(), rotulo, diametro * 0.2f, Color::white(), TextAlign::Center);
    texto->setMarkup(true);
    if (disco) *disco = fundo;
    KelsaHud::HudNq2::VestirAgora(fundo->transform());
    return fundo->object();
}

// Draws the white disc that takes its colour from each picture using it.
Asset<Sprite> PainelDaVadarez::CriarCirculo() {
    constexpr int lado = 128;
    Image imagem(lado, lado);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            // The centre of 128 pixels numbered 0 to 127 is 63.5. Alpha is full up to a distance
            // of 62.5 and zero from 63.5 on, which gives a soft edge one pixel wide: a distance of
            // 63 gives 0.5, stored as 128.
            const float distancia = std::hypot(float(x) - 63.5f, float(y) - 63.5f);
            const float alfa = std::clamp(63.5f - distancia, 0.0f, 1.0f);
            imagem.at(x, y) = Color32(255, 255, 255, uint8_t(std::lround(alfa * 255)));
        }
    const Asset<Texture> textura = Texture::create(
        std::move(imagem),
        {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false});
    textura->setName("Circulo da oficina");
    return Sprite::create(textura, {}, Sprite::kStandardPixelsPerUnit);
}

// The label takes the first 30% of the line and the track the rest. A background sprite is shown
// in its own colours, hence the white; without one the track is plain grey.
Ref<Slider> PainelDaVadarez::Barra(std::string_view rotulo, float valor, Asset<Sprite> fundo) {
    constexpr float kAlturaDaLinha = 52, kAlturaDoTrilho = 22;
    const Ref<UiRect> linha = Linha(kAlturaDaLinha);
    linha->object()->setName("Barra " + std::string(rotulo));
    const Ref<Label> texto = Texto("Rotulo", linha.get(), rotulo, 22, k_TextoApagado, TextAlign::Left);
    Encaixar(texto->uiRect(), {0, 0}, {0.3f, 1}, {4, 0}, {0, 0});
    UmaLinha(texto);

    const Ref<Picture> trilho =
        ui::panel(linha.get(), "Trilho", {}, fundo ? Color::white() : Color(0.24f, 0.24f, 0.28f, 1));
    if (fundo) trilho->setSprite(fundo);
    trilho->setTouchable(true);
    // A thumb is far taller than the thin track: the whole line takes it.
    const float sobra = (kAlturaDaLinha - kAlturaDoTrilho) / 2;
    // Negative margins enlarge the touch area: (52 - 22) / 2 = 15 above and below turns the 22 of
    // the track into the line's 52.
    trilho->setHitMargins({0, -sobra, 0, -sobra});
    Encaixar(trilho->uiRect(), {0.3f, 0.5f}, {1, 0.5f}, {8, -kAlturaDoTrilho / 2}, {-12, kAlturaDoTrilho / 2});
    const Ref<UiRect> area = Retangulo("Area", trilho.get());
    // The handle moves inside an area that ends 11 before each end of the track. With its aspect
    // kept, the circle is drawn 18 wide, so its half of 9 does not stick out at 0 or 1.
    Encaixar(area, {0, 0}, {1, 1}, {11, 0}, {-11, 0});
    const Ref<Picture> alca =
        ui::picture(area.get(), "Alca", Placement::centered({}, {40, 18}), m_Circulo, Color::white());
    alca->setTouchable(true);
    alca->setKeepsAspect(true);

    const Ref<Slider> barra = trilho->object()->add<Slider>();
    barra->setDirection(Slider::Direction::LeftToRight);
    barra->setRange(0, 1);
    barra->setHandle(alca->uiRect());
    barra->setTarget(alca);
    // Set after the range, and silently, so that building the page does not count as the player
    // moving the slider.
    barra->setValueSilently(std::clamp(valor, 0.0f, 1.0f));
    return barra;
}

Ref<SceneObject> PainelDaVadarez::Miniatura(const Ref<GridLayout>& grade, const ImagemDaVadarez& imagem,
                                            bool selecionada, Acao acao) {
    const Ref<UiRect> celula = Retangulo("Imagem " + imagem.Nome, grade.get());
    const Ref<Picture> fundo = celula->object()->add<Picture>();
    fundo->setColor(selecionada ? k_Destaque : k_Botao);
    const Ref<Button> botao = ui::makeButton(fundo, {this, [this, acao = std::move(acao)] { Clique(acao); }});
    botao->tints = k_Tons;

    // There may be no thumbnail. The name then takes the whole cell, larger, centred and wrapped,
    // instead of one line below the picture.
    const Asset<Texture> miniatura = ImagensDaVadarez::Miniatura(imagem.Id);
    if (miniatura) {
        const Ref<UiRect> caixa = Retangulo("Caixa", celula.get());
        // The 30 left at the bottom is the strip for the name. The inner rect then fits the
        // picture's proportions into what remains.
        Encaixar(caixa, {0, 0}, {1, 1}, {6, 30}, {-6, -6});
        const Ref<UiRect> quadro = Retangulo("Miniatura", caixa.get());
        const Ref<RawPicture> figura = quadro->object()->add<RawPicture>();
        figura->setTexture(miniatura);
        figura->setTouchable(false);
        const Ref<FitAspect> proporcao = quadro->object()->add<FitAspect>();
        proporcao->mode = FitAspect::Mode::InsideParent;
        // The height is raised to at least 1 so that the ratio never divides by zero.
        proporcao->ratio = float(miniatura->width()) / float(std::max(miniatura->height(), 1));
    }
    const Ref<Label> nome = Texto("Nome", celula.get(), imagem.Molde ? imagem.Nome + "  (molde)" : imagem.Nome,
                                  miniatura ? 18 : 22, k_Texto, miniatura ? TextAlign::Bottom : TextAlign::Center);
    nome->setMargins({8, 4, 8, 4});
    nome->setWrap(!miniatura);
    nome->setOverflow(TextOverflow::Ellipsis);
    return celula->object();
}

// Common path for clicks on Botao, Amostra and Miniatura. The selection is cleared even when the
// click is then dropped, for want of a vehicle or while clicks are ignored. The redraw comes after
// the action so that the page shows the new values, and it happens even if the action is empty.
void PainelDaVadarez::Clique(const Acao& acao) {
    Pointers::select(nullptr);
    if (!TemVeiculo() || IgnorandoCliques()) return;
    if (acao) acao();
    Redesenhar(false);
}

} // namespace KelsaVadarez
