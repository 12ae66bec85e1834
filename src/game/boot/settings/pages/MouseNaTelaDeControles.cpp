/*
 * Fits a key drawing and a sentence between the section title and the customise button of a
 * controls page. Criar measures that gap in the page's own units, builds the row once and leaves
 * it inactive. Mostrar later finds it by name and decides whether it is seen, so a page where it
 * was never built needs no special care.
 */
#include "game/boot/settings/pages/MouseNaTelaDeControles.h"

#include "game/boot/settings/pages/TelaControles.h"
#include "game/controls/ModoPC.h"

namespace KelsaUI {
namespace {

constexpr const char* k_Nome = "Linha SETINHA DO MOUSE"; // not translated
constexpr float k_FolgaDoTitulo = 40;
constexpr float k_FolgaDoBotao = 34;
constexpr float k_LarguraMinima = 296;
constexpr float k_LarguraDaTecla = 78;
constexpr float k_AlturaDaTecla = 58;
constexpr float k_Borda = 3;
constexpr float k_Espaco = 18;
constexpr float k_TamanhoDaTecla = 40;
constexpr float k_TamanhoDaFrase = 40;
constexpr float k_TamanhoMinimo = 26;

// The values are indices into worldCorners(), so their order matters.
enum Quina { k_BaixoEsquerda, k_CimaEsquerda };

/// In the page's own space.
Vec3 Canto(const UiRect& peca, Quina quina, const Transform& painel) {
    // Title and button may sit under different parents, so their corners are brought into one
    // space before being compared.
    return painel.inverseTransformPoint(peca.worldCorners()[quina]);
}

/// A strip of the row's full height.
Placement Prender(float x, float largura) {
    return {anchor::kBottomLeft, anchor::kTopLeft, anchor::kLeft, {x, 0}, {largura, 0}};
}

/// Drawn like the button turned inside out.
void MontarTecla(const UiRect& linha, const Label& titulo, const UiRect& botao) {
    const Ref<Graphic> face = botao.get<Graphic>();
    const Ref<Label> letras = botao.getInChildren<Label>(Inactive::Include);
    // The key takes the button's face colour for border and text and the button's lettering colour
    // for its inside. Without a face the title's colour serves, and without lettering the inside
    // is white.
    const Color cor = face ? face->color() : titulo.color();

    const Ref<Picture> tecla = ui::panel(&linha, "Tecla", Prender(0, k_LarguraDaTecla), cor);
    // Inset by 3 on each side, so the panel behind shows through as the border.
    ui::panel(tecla, "Miolo", Placement::fill(Insets::all(k_Borda)), letras ? letras->color() : Color::white());
    ui::label(tecla, "Texto", Placement::fill(), "F1", k_TamanhoDaTecla, cor, TextAlign::Center, titulo.font());
}

void CriarSemGuarda(TelaControles& pagina) {
    const Transform& painel = *pagina.transform();
    const Ref<Label> titulo = PecaDe<Label>(pagina, "Titulo da secao");
    // An existing row of this name ends the call, so building twice adds nothing.
    if (painel.find(k_Nome) || !pagina.get<UiRect>() || !titulo || !pagina.BotaoPersonalizar()) return;
    const UiRect& botao = *pagina.BotaoPersonalizar()->uiRect();

    // Converts the title's text width into page units. The lower bound avoids a division by zero
    // when the page is scaled to nothing.
    const float escala = titulo->transform()->worldScale().x / math::max(painel.worldScale().x, 0.00001f);
    const float esquerda =
        Canto(*titulo->uiRect(), k_BaixoEsquerda, painel).x + titulo->preferredWidth() * escala + k_FolgaDoTitulo;
    // With the title starting at 0 and 400 wide, the row starts at 440; a button at 800 leaves 800
    // - 34 - 440 = 326, enough for the minimum of 296.
    const float largura = Canto(botao, k_BaixoEsquerda, painel).x - k_FolgaDoBotao - esquerda;
    if (largura < k_LarguraMinima) return;
    // The button's vertical middle, whatever its pivot.
    const float meio = (Canto(botao, k_BaixoEsquerda, painel).y + Canto(botao, k_CimaEsquerda, painel).y) / 2;

    const Ref<UiRect> linha = ui::node(&pagina, k_Nome, Placement::centered({}, {largura, k_AlturaDaTecla}));
    // The row is placed by its centre, so half the width is added to the left edge.
    linha->transform()->setLocalPosition({esquerda + largura / 2, meio, 0});
    MontarTecla(*linha, *titulo, botao);

    // The sentence starts at 78 + 18 = 96, which leaves it at least 200 units.
    constexpr float recuo = k_LarguraDaTecla + k_Espaco;
    ui::label(linha, "Frase", Prender(recuo, largura - recuo), "MOSTRA OU ESCONDE A SETINHA DO MOUSE", k_TamanhoDaFrase,
              titulo->color(), TextAlign::Left, titulo->font())
        ->setAutoSize(k_TamanhoMinimo, k_TamanhoDaFrase);
    // Stays hidden until Mostrar has checked the device.
    linha->object()->setActive(false);
}

} // namespace

void MouseNaTelaDeControles::Garantir(Ref<SceneObject> raiz) {
    if (!raiz) return;
    for (const Ref<TelaControles>& pagina : raiz->getAllInChildren<TelaControles>(Inactive::Include)) Criar(*pagina);
}

void MouseNaTelaDeControles::Criar(TelaControles& pagina) {
    // A failure here costs only the hint, and the remaining pages are still handled.
    try {
        CriarSemGuarda(pagina);
    } catch (const std::exception& erro) {
        Log::warning("[KelsaUI] a linha da SETINHA DO MOUSE nao foi criada na aba CONTROLES: {}", erro.what());
    }
}

void MouseNaTelaDeControles::Mostrar(const TelaControles& pagina) {
    if (const Ref<Transform> linha = pagina.transform()->find(k_Nome))
        linha->object()->setActive(KelsaControles::ModoPC::NoAparelho());
}

} // namespace KelsaUI
