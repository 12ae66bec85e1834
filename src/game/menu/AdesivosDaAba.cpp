// The helmet tab's sticker editor: the helmet flat from one side, the working list's stickers as tiles, the actions
// on the selected one and its sliders, and the projection of what changed a moment later.
#include "game/menu/AbaDeCapacetes.h"

#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/boot/sound/Som.h"
#include "game/menu/showcase/PreviaDeCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/screen/ToqueDosAdesivos.h"

#include <cmath>

namespace KelsaMenu {
namespace {

using enum TextAlign;
using KelsaPersonagem::AdesivosDoCapacete;
using KelsaPersonagem::PecasDoCapacete;
using KelsaVadarez::ImagensDaVadarez;
using Papel = KelsaVadarez::ToqueDosAdesivos::Papel;

// White for labels, and the neutral tint that lets a tile's texture show in its own colours.
constexpr Color k_Branco{1, 1, 1, 1};
constexpr int k_Maximo = AdesivosDoCapacete::k_Maximo;
constexpr float k_Menor = 0.03f;
constexpr float k_Maior = 0.35f;
// The ratio of the largest size to the smallest, 0.35 / 0.03, with its natural logarithm on the
// next line. Both feed the slider conversions, so a change to k_Menor or k_Maior must be carried
// into these two numbers.
constexpr float k_Razao = 11.666667f;
constexpr float k_LnRazao = 2.4567358f;
// Tiles start 120 apart and are 116 wide, which leaves a gap of 4 between neighbours.
constexpr float k_PassoDoAdesivo = 120;
constexpr float k_LadoDoAdesivo = 116;
constexpr float k_Borda = 4;
constexpr float k_LadoDaAlca = 44;
constexpr float k_Margem = 6;
constexpr float k_LarguraDoNovo = 190;
// The strip begins just right of the new tile, so that its first tile stands where it always has.
constexpr float k_InicioDaFaixa = k_Margem + k_LarguraDoNovo + 4;
constexpr std::array<float, 5> k_XDasAcoes{40, 240, 440, 640, 840};

void Tocar(std::string_view som) {
    KelsaSom::Som::Tocar(som, KelsaSom::CategoriaDeSom::Interface);
}

} // namespace

// ---- Pure helpers --------------------------------------------------------------------------------------------------

float AbaDeCapacetes::Normalizar(float graus) {
    // fmod keeps the sign of its input, so r lies strictly between -360 and 360 and one correction
    // is enough. The result falls in (-180, 180]: 270 becomes -90, and -180 becomes 180, so a half
    // turn has a single spelling.
    float r = std::fmod(graus, 360.0f);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

// Snaps an angle to the nearest quarter turn when it lies within folga degrees of it, and
// otherwise returns it normalized. With a folga of 3, 88 becomes 90 and 80 stays 80. The gap is
// folded to the short way round, and the snapped value is normalized again, so -179 goes to -180
// and comes out as 180.
float AbaDeCapacetes::Imantar(float graus, float folga) {
    const float g = Normalizar(graus);
    const float n = 90 * std::nearbyint(g / 90);
    float diferenca = std::clamp((n - g) - 360 * std::floor((n - g) / 360), 0.0f, 360.0f);
    if (diferenca > 180) diferenca -= 360;
    return std::abs(diferenca) <= folga ? Normalizar(n) : g;
}

// The scale is exponential, so equal steps of the slider multiply the size by equal factors and
// small stickers get as fine a control as large ones. 0 gives 0.03, 1 gives 0.35, and the middle
// gives about 0.102 rather than the arithmetic mean of 0.19.
float AbaDeCapacetes::BarraParaTamanho(float valor) {
    return k_Menor * std::pow(k_Razao, std::clamp(valor, 0.0f, 1.0f));
}

// Inverse of BarraParaTamanho. The size is clamped before the logarithm, so zero or a negative
// size never reaches it; a size of 0.06 gives ln 2 / 2.4567, about 0.28. A size outside the range
// reads as the nearest end of the slider.
float AbaDeCapacetes::TamanhoParaBarra(float tamanho) {
    return std::clamp(std::log(std::clamp(tamanho, k_Menor, k_Maior) / k_Menor) / k_LnRazao, 0.0f, 1.0f);
}

// Keeps a sticker's centre near the helmet's box in the current view. The centre may pass the edge
// by half of MeiaMedida, a quarter of the full size, so a sticker can hang over the rim without
// being lost. With no preview or no box the sticker is left as it is.
void AbaDeCapacetes::Prender(Adesivo& adesivo) const {
    Rect caixa;
    if (!m_Previa || !m_Previa->CaixaNaVista(caixa)) return;
    const Vec2 h = adesivo.MeiaMedida() * 0.5f;
    adesivo.Centro.x = std::clamp(adesivo.Centro.x, caixa.x - h.x, caixa.x + caixa.width + h.x);
    adesivo.Centro.y = std::clamp(adesivo.Centro.y, caixa.y - h.y, caixa.y + caixa.height + h.y);
}

// Gives the origin when there is no preview or the box cannot be had, so callers get a usable
// point either way.
Vec2 AbaDeCapacetes::CentroDaVista() const {
    Rect caixa;
    if (!m_Previa || !m_Previa->CaixaNaVista(caixa)) return {};
    return {caixa.x + caixa.width / 2, caixa.y + caixa.height / 2};
}

// Null without a preview; callers test the result before using it.
Ref<AdesivosDoCapacete> AbaDeCapacetes::Decalques() const {
    return m_Previa ? AdesivosDoCapacete::De(m_Previa->Capacete()) : nullptr;
}

// Compares addresses, not contents: a duplicate with equal values is still another sticker. Null
// is never in the list.
bool AbaDeCapacetes::NaLista(const Adesivo* adesivo) const {
    return adesivo && std::ranges::any_of(m_Adesivos, [adesivo](const auto& a) { return a.get() == adesivo; });
}

bool AbaDeCapacetes::NaVista(const Adesivo& adesivo) const {
    return adesivo.QualVista() == static_cast<int>(m_Vista);
}

// ---- Building ------------------------------------------------------------------------------------------------------

Ref<Slider> AbaDeCapacetes::LinhaDaBarra(std::string nome, const SceneEntity* pai, std::string_view rotulo,
                                         Vec2 posicao, Ref<SceneObject>& raiz) {
    // One labelled slider in a 460 by 56 row: the label takes the first 150 and the bar the 300
    // that begin at 160. The row's object goes back through raiz, so that label and bar can be
    // shown and hidden together.
    const Ref<UiRect> linha = ui::node(pai, std::move(nome));
    Posicionar(*linha, posicao, {460, 56});
    raiz = linha->object();
    Registrar(Texto("Rotulo", linha, rotulo, Left, 34, k_Tinta, {0, 0}, {150, 56}), k_Tinta);

    const float largura = 460 - 160;
    const Ref<Picture> barra = ui::panel(linha, "Barra", Placement::topLeft(160, 0, largura, 56), k_Nada);
    // The whole 300 by 56 bar takes the touch, while the thin track, the fill and the handle
    // decline it. A finger need not land on the 10-high track.
    barra->setTouchable(true);
    // The track is 36 shorter than the bar, 18 at either side. That is half the handle's width, so
    // at 0 and at 1 the handle still ends inside the bar.
    const Placement faixa = Placement::centered({}, {largura - 36, 10});
    const Ref<Picture> trilho = ui::panel(barra, "Trilho", faixa, T(k_Apagado));
    trilho->setTouchable(false);
    m_Neutros.push_back({trilho, k_Apagado});
    const Ref<UiRect> area = ui::node(barra, "Fill Area", faixa);
    const Ref<Picture> cheio = ui::panel(area, "Fill", Placement::fill(), k_Roxo);
    cheio->setTouchable(false);
    // The slider stretches the handle across its area's height: the area is as high as the handle.
    const Ref<UiRect> curso =
        ui::node(barra, "Handle Slide Area", Placement::between(anchor::kLeft, anchor::kRight, {18, -18}, {-18, 18}));
    const Ref<Picture> alca = ui::panel(curso, "Handle", Placement::centered({}, {36, 0}), k_Roxo);
    alca->setTouchable(false);

    const Ref<Slider> slider = barra->object()->add<Slider>();
    slider->setDirection(Slider::Direction::LeftToRight);
    slider->setRange(0, 1);
    slider->setFill(cheio->uiRect());
    slider->setHandle(alca->uiRect());
    slider->setTarget(barra);
    return slider;
}

void AbaDeCapacetes::MontarEditor(const Ref<Picture>& cartao) {
    // Touches on the bare picture area and on the two frame handles arrive at the same AoTocar;
    // the Papel set on each receiver tells them apart.
    const Ref<Picture> area =
        ui::panel(cartao, "Editor de adesivos", Placement::topLeft(0, 0, k_Largura, k_Vitrine3D), k_Nada);
    area->setTouchable(true);
    const auto toque = [this](const Ref<SceneObject>& objeto, Papel papel) {
        const Ref<KelsaVadarez::ToqueDosAdesivos> receptor = objeto->add<KelsaVadarez::ToqueDosAdesivos>();
        receptor->Qual = papel;
        receptor->Aviso = {this, [this](int p, int fase, const PointerEvent& e) { AoTocar(p, fase, e); }};
    };
    toque(area->object(), Papel::Area);
    m_Editor = area->uiRect();
    m_Editor->object()->setActive(false);

    // Anchored at the top left but pivoted on its centre, so AtualizarMoldura can place it by the
    // sticker's centre and turn it about that point. The 100 by 100 here is just a starting size.
    m_Moldura = ui::node(area, "Moldura", Placement::at(anchor::kTopLeft, anchor::kCenter, {}, {100, 100}));
    // A border strip is pinned to two corners of one frame edge and given its thickness by
    // offsets, so it follows the frame's size and stays 4 thick. The top strip, for example, runs
    // from y offset -4 to 0 along y = 1.
    const auto borda = [this](Vec2 de, Vec2 ate, Vec2 menor, Vec2 maior) {
        ui::panel(m_Moldura, "Borda", Placement::between(de, ate, menor, maior), k_Roxo)->setTouchable(false);
    };
    borda({0, 1}, {1, 1}, {0, -k_Borda}, {0, 0});
    borda({0, 0}, {1, 0}, {0, 0}, {0, k_Borda});
    borda({0, 0}, {0, 1}, {0, 0}, {k_Borda, 0});
    borda({1, 0}, {1, 1}, {-k_Borda, 0}, {0, 0});
    // Round handles with a white rim, so they read over any paint.
    const auto alca = [&](std::string nome, Vec2 ancora, Vec2 posicao, Color cor, Papel papel) {
        const Ref<Picture> fundo = ui::picture(
            m_Moldura, std::move(nome), Placement::at(ancora, anchor::kCenter, posicao, {k_LadoDaAlca, k_LadoDaAlca}),
            Sprite::circle());
        fundo->setTouchable(true);
        // The coloured disc is inset by 4 to leave the white rim, and declines touches so that the
        // full 44-wide circle behind it answers as one handle.
        ui::picture(fundo, "Miolo", Placement::fill(Insets::all(4)), Sprite::circle(), cor)->setTouchable(false);
        toque(fundo->object(), papel);
    };
    alca("Alca tamanho", anchor::kBottomRight, {}, k_Laranja, Papel::Tamanho);
    // Set 44 above the middle of the top edge, clear of the border. As a child of the frame it
    // turns with the sticker, and so does the size handle on the corner.
    alca("Alca giro", anchor::kTop, {0, k_LadoDaAlca}, k_Azul, Papel::Giro);
    m_Moldura->object()->setActive(false);

    const Botao pronto = BotaoSimples(
        "Pronto", cartao, "PRONTO", [this] { SairDosAdesivos(); }, {1274, 20}, {180, 68}, k_Verde, k_Branco, 38);
    // m_SoAdesivos gathers the roots of the editor's pieces on the card. The tab's ordinary
    // content shares that card, so a new editor control must join this list directly or sit under
    // a root that does.
    m_SoAdesivos.push_back(pronto.Fundo->object());
    // The loop index is cast to Vista, so k_NomesDasVistas must stay in the enum's order. Buttons
    // start 180 apart and are 170 wide; the last runs from 756 to 926, well short of the done
    // button at 1274.
    for (int vista = 0; vista < 5; ++vista) {
        const Botao botao = BotaoSimples(
            std::string("Vista ") + k_NomesDasVistas[vista], cartao, k_NomesDasVistas[vista],
            [this, vista] { TrocarVista(static_cast<Vista>(vista)); }, {36 + 180.f * static_cast<float>(vista), 20},
            {170, 68}, k_Apagado, k_Tinta, 36);
        m_VistaFundo[vista] = botao.Fundo;
        m_VistaRotulo[vista] = botao.Rotulo;
        m_SoAdesivos.push_back(botao.Fundo->object());
    }
    const Ref<Label> titulo = Registrar(
        Texto("Adesivos (titulo)", cartao, "ADESIVOS", BottomLeft, 40, k_Tinta, {40, 428}, {400, 46}), k_Tinta);
    m_SoAdesivos.push_back(titulo->object());

    // The new tile stands beside the strip rather than in it: the strip scrolls to the newest sticker, and at the
    // limit a tile scrolled away would hide its own refusal.
    const Ref<Picture> novo = ui::panel(
        cartao, "Novo",
        Placement::topLeft(36 + k_Margem, 478 + (k_LadoDoAdesivo - k_Mini) / 2, k_LarguraDoNovo, k_Mini), T(k_Apagado));
    m_Neutros.push_back({novo, k_Apagado});
    Cores(*ui::makeButton(novo, {this, [this] {
                                     Pointers::select(nullptr);
                                     AoNovoAdesivo();
                                 }}));
    Texto("Rotulo", novo, "+ NOVO", Center, 40, k_Roxo, {0, 0}, {k_LarguraDoNovo, k_Mini});
    m_NovoAdesivo = novo->object();
    m_SoAdesivos.push_back(m_NovoAdesivo);

    // The strip starts at 36 + 200 = 236, just past the new tile that ends at 232, and is 1218
    // wide, so it ends at 1454 in line with the done button.
    m_RolagemDosAdesivos =
        ui::scrollView(cartao, "Lista de adesivos",
                       Placement::topLeft(36 + k_InicioDaFaixa, 478, 1418 - k_InicioDaFaixa, k_LadoDoAdesivo), k_Nada);
    m_RolagemDosAdesivos->horizontal = true;
    m_RolagemDosAdesivos->vertical = false;
    m_RolagemDosAdesivos->edges = ScrollView::Edges::Clamped;
    m_RolagemDosAdesivos->wheelStep = 40;
    m_TrilhoDosAdesivos = m_RolagemDosAdesivos->content();
    m_TrilhoDosAdesivos->object()->setName("Adesivos");
    // Width 0 is a placeholder: MontarMiniaturasDeAdesivos sets it from the number of tiles.
    m_TrilhoDosAdesivos->place(Placement{anchor::kLeft, anchor::kLeft, anchor::kLeft, {}, {0, k_LadoDoAdesivo}});
    m_SoAdesivos.push_back(m_RolagemDosAdesivos->object());

    // The actions, sliders and note hang under this one node, so its entry in m_SoAdesivos covers
    // them all.
    const Ref<UiRect> painel = ui::node(cartao, "Painel dos adesivos");
    Esticar(*painel);
    m_SoAdesivos.push_back(painel->object());
    ui::panel(painel, "Faixa", Placement::topLeft(0, 596, k_Largura, 10), k_Roxo)->setTouchable(false);
    // Captures by reference, including the local painel, which holds because it is called only
    // while this method runs. The stored callbacks capture this alone.
    const auto acao = [&](int i, std::string nome, std::string_view rotulo, std::function<void()> fazer, Color fundo,
                          Color corDoRotulo) {
        return BotaoSimples(std::move(nome), painel, rotulo, std::move(fazer), {k_XDasAcoes[i], 616}, {190, 56}, fundo,
                            corDoRotulo, 32);
    };
    m_Espelhar = acao(
        0, "Espelhar", "ESPELHAR", [this] { AoEspelhar(); }, k_Apagado, k_Tinta);
    m_OutroLado = acao(
        1, "Outro lado", "OUTRO LADO", [this] { AoOutroLado(); }, k_Apagado, k_Tinta);
    m_Duplicar = acao(
        2, "Duplicar", "DUPLICAR", [this] { AoDuplicar(); }, k_Apagado, k_Tinta);
    m_ApagarAdesivo = acao(
        3, "Apagar adesivo", "APAGAR", [this] { AoApagarAdesivo(); }, k_Vermelho, k_Branco);
    m_TirarTodos = acao(
        4, "Tirar todos", "TIRAR TODOS", [this] { AoTirarTodos(); }, k_Apagado, k_Tinta);

    m_BarraDoTamanho = LinhaDaBarra("Tamanho", painel, "TAMANHO", {40, 684}, m_BarraDoTamanhoRaiz);
    m_BarraDoGiro = LinhaDaBarra("Giro", painel, "GIRO", {520, 684}, m_BarraDoGiroRaiz);
    // The handlers also hear values set from code, which is why SincronizarBarras raises a flag
    // that both of them check.
    m_BarraDoTamanho->changed.add(this, [this](float valor) { AoMudarABarraDoTamanho(valor); });
    m_BarraDoGiro->changed.add(this, [this](float valor) { AoMudarABarraDoGiro(valor); });
    // The note shares the sliders' row at y = 684. It has the full width while they are hidden,
    // and AtualizarControlesDosAdesivos moves it aside when a selection brings them up. It is
    // created last, so its presence shows that the rest of the editor was built.
    m_NotaDosAdesivos = Registrar(Texto("Nota", painel, "", Left, 32, k_Cinza, {40, 684}, {1410, 56}), k_Cinza);
}

// ---- Tiles and controls --------------------------------------------------------------------------------------------

void AbaDeCapacetes::DestruirMiniaturasDeAdesivos() {
    // Destroying the frame object takes its picture and button along. Clearing the list then
    // releases the tiles' shared hold on their stickers.
    for (const MiniaturaDeAdesivo& miniatura : m_MiniaturasDeAdesivos)
        if (miniatura.Moldura) destroy(miniatura.Moldura->object());
    m_MiniaturasDeAdesivos.clear();
}

// Rebuilds the strip from m_Adesivos in list order. Needed when stickers are added or removed or a
// texture arrives; a change of selection or mirroring needs only AtualizarMiniaturasDeAdesivos.
void AbaDeCapacetes::MontarMiniaturasDeAdesivos() {
    if (!m_TrilhoDosAdesivos) return;
    DestruirMiniaturasDeAdesivos();
    const auto naFaixa = [](float x, float largura, float altura) {
        return Placement::at(anchor::kLeft, anchor::kLeft, {x, 0}, {largura, altura});
    };
    float x = k_Margem;
    for (const std::shared_ptr<Adesivo>& adesivo : m_Adesivos) {
        MiniaturaDeAdesivo miniatura;
        miniatura.Adesivo = adesivo;
        miniatura.Moldura =
            ui::panel(m_TrilhoDosAdesivos, "Adesivo", naFaixa(x, k_LadoDoAdesivo, k_LadoDoAdesivo), k_Nada);
        // The callback holds the sticker weakly so that a button does not keep a removed one
        // alive. If it is gone, lock gives null and Selecionar treats that as no selection.
        Cores(*ui::makeButton(miniatura.Moldura, {this, [this, fraco = std::weak_ptr<Adesivo>(adesivo)] {
                                                      Pointers::select(nullptr);
                                                      Selecionar(fraco.lock());
                                                      Tocar("ui.clique");
                                                  }}));
        miniatura.Imagem =
            ui::node(miniatura.Moldura, "Imagem", Placement::centered({}, {100, 100}))->add<RawPicture>();
        // Prefers the loaded sticker picture, then its thumbnail, and failing both shows a plain
        // muted square. AjeitarProporcoes rebuilds the strip when the texture of a sticker it is
        // waiting for arrives.
        Asset<Texture> textura = ImagensDaVadarez::AdesivoPronto(adesivo->Imagem);
        if (!textura) textura = ImagensDaVadarez::Miniatura(adesivo->Imagem);
        miniatura.Imagem->setTexture(textura);
        miniatura.Imagem->setColor(textura ? k_Branco : T(k_Apagado));
        // Starting at 1 with a width of -1 reads the texture from right to left, which mirrors the
        // tile without a second image.
        miniatura.Imagem->setUv(adesivo->Espelhar ? Rect(1, 0, -1, 1) : Rect(0, 0, 1, 1));
        miniatura.Imagem->setTouchable(false);
        m_MiniaturasDeAdesivos.push_back(std::move(miniatura));
        x += k_PassoDoAdesivo;
    }
    // x already stands one step past the last tile. Three tiles give 6 + 360 + 12 = 378, while the
    // last one ends at 362.
    m_TrilhoDosAdesivos->setWidth(x + 12);
    AtualizarMiniaturasDeAdesivos();
}

void AbaDeCapacetes::AtualizarMiniaturasDeAdesivos() {
    for (const MiniaturaDeAdesivo& miniatura : m_MiniaturasDeAdesivos) {
        miniatura.Moldura->setColor(miniatura.Adesivo == m_AdesivoAtual ? k_Roxo : k_Nada);
        miniatura.Imagem->setUv(miniatura.Adesivo->Espelhar ? Rect(1, 0, -1, 1) : Rect(0, 0, 1, 1));
    }
}

void AbaDeCapacetes::AtualizarControlesDosAdesivos() {
    if (!m_NotaDosAdesivos) return;
    const bool selecao = m_AdesivoAtual != nullptr;
    // Both OUTRO LADO and DUPLICAR add a sticker, so they need free room as well as a selection.
    // The handlers test the limit again themselves.
    const bool cabe = static_cast<int>(m_Adesivos.size()) < k_Maximo;
    m_BarraDoTamanhoRaiz->setActive(selecao);
    m_BarraDoGiroRaiz->setActive(selecao);
    m_Espelhar.Componente->setInteractable(selecao);
    m_ApagarAdesivo.Componente->setInteractable(selecao);
    m_OutroLado.Componente->setInteractable(selecao && cabe);
    m_Duplicar.Componente->setInteractable(selecao && cabe);
    m_TirarTodos.Componente->setInteractable(!m_Adesivos.empty());

    // The order matters: an empty list comes before the missing selection it implies, and the
    // warning about lying off the helmet makes sense only with a sticker selected.
    if (m_Adesivos.empty())
        m_NotaDosAdesivos->setText("NENHUM ADESIVO: TOQUE EM + NOVO");
    else if (!selecao)
        m_NotaDosAdesivos->setText("TOQUE NUM ADESIVO PARA MEXER NELE");
    else if (m_ForaDoCapacete)
        m_NotaDosAdesivos->setText("FORA DO CAPACETE: ARRASTE PARA CIMA DELE");
    else
        m_NotaDosAdesivos->setText("ARRASTE O ADESIVO");
    if (selecao) {
        // With the sliders showing, the second row ends at 520 + 460 = 980, so the note gets the
        // 450 from 1000 on, aligned right.
        Posicionar(*m_NotaDosAdesivos->uiRect(), {1000, 684}, {450, 56});
        m_NotaDosAdesivos->setAlign(Right);
        SincronizarBarras(*m_AdesivoAtual);
    } else {
        Posicionar(*m_NotaDosAdesivos->uiRect(), {40, 684}, {1410, 56});
        m_NotaDosAdesivos->setAlign(Left);
    }
    AtualizarMoldura();
}

void AbaDeCapacetes::SincronizarBarras(const Adesivo& adesivo) {
    if (!m_BarraDoTamanho) return;
    // Without this flag, showing a sticker would edit it. A turn of 88 maps to the slider and back
    // to 88, which AoMudarABarraDoGiro would snap to 90, marking the list as changed as well.
    m_SincronizandoBarras = true;
    m_BarraDoTamanho->setValue(TamanhoParaBarra(adesivo.Tamanho));
    // Maps (-180, 180] onto the slider: -90 gives 0.25, 0 gives the middle and 180 gives 1.
    m_BarraDoGiro->setValue((Normalizar(adesivo.Giro) + 180) / 360);
    m_SincronizandoBarras = false;
}

void AbaDeCapacetes::AtualizarVistas() {
    if (!m_VistaFundo[0]) return;
    for (int vista = 0; vista < 5; ++vista) {
        const bool atual = vista == static_cast<int>(m_Vista);
        m_VistaFundo[vista]->setColor(atual ? k_Roxo : T(k_Apagado));
        m_VistaRotulo[vista]->setColor(atual ? k_Branco : T(k_Tinta));
    }
}

void AbaDeCapacetes::AtualizarMoldura() {
    if (!m_Moldura) return;
    // The frame shows only while editing, with a selected sticker that belongs to the side in view
    // and a preview that is in its flat mode.
    const bool mostrar = m_Editando && m_AdesivoAtual && NaVista(*m_AdesivoAtual) && m_Previa && m_Previa->Em2D();
    // Switched only on a real change, because AtualizarAdesivos runs this on each of its calls
    // while editing.
    if (m_Moldura->object()->activeSelf() != mostrar) m_Moldura->object()->setActive(mostrar);
    if (!mostrar) return;
    const Adesivo& adesivo = *m_AdesivoAtual;
    const Vec2 centro = m_Previa->VistaParaLocal(adesivo.Centro);
    const Vec2 meia = adesivo.MeiaMedida();
    const float unidades = m_Previa->UnidadesPorMetro();
    m_Moldura->setPosition(centro);
    // Sticker measures are scaled to interface units and doubled from half to full. The floor of 8
    // keeps a tiny sticker's frame from collapsing to nothing.
    m_Moldura->setSize({std::max(8.0f, 2 * meia.x * unidades), std::max(8.0f, 2 * meia.y * unidades)});
    // Turned as the picture shows the side, which may look at it mirrored.
    const Vec2 eixo(math::cosDeg(adesivo.Giro), math::sinDeg(adesivo.Giro));
    // Projects a second point 0.01 along the sticker's own x axis and measures the angle between
    // the two projections. On a side shown mirrored left to right, a turn of 30 comes out as 150
    // on screen, which adesivo.Giro alone would miss.
    const Vec2 naTela = m_Previa->VistaParaLocal(adesivo.Centro + eixo * 0.01f) - centro;
    // If both points land on the same spot there is no direction to measure, so the sticker's own
    // angle stands in.
    const float graus = naTela.lengthSquared() > 1e-12f ? math::atan2Deg(naTela.y, naTela.x) : adesivo.Giro;
    m_Moldura->transform()->setLocalRotation(Quat::angleAxis(graus, Vec3(0, 0, 1)));
}

std::string AbaDeCapacetes::TextoDaNota() const {
    return m_NotaDosAdesivos && m_Editando ? m_NotaDosAdesivos->text() : "";
}

Ref<SceneObject> AbaDeCapacetes::Moldura() const {
    return m_Moldura ? m_Moldura->object() : nullptr;
}

Ref<SceneObject> AbaDeCapacetes::MiniaturaDe(const std::shared_ptr<Adesivo>& adesivo) const {
    for (const MiniaturaDeAdesivo& miniatura : m_MiniaturasDeAdesivos)
        if (miniatura.Adesivo == adesivo && miniatura.Moldura) return miniatura.Moldura->object();
    return nullptr;
}

// ---- Entering, leaving, views and selection ------------------------------------------------------------------------

void AbaDeCapacetes::EntrarNosAdesivos() {
    // Needs a helmet in view and its preview; a second call while editing does nothing.
    if (!ModeloVisto() || !m_Previa || !m_Previa->Capacete() || m_Editando) return;
    // Set before the refreshes below, since AtualizarMoldura reads it to decide whether the frame
    // may show.
    m_Editando = true;
    m_AdesivoAtual = nullptr;
    TerminarGesto();
    m_Previa->Capacete()->FecharTudo(true);
    m_Previa->Mostrar2D(m_Vista);
    MostrarModo();
    AtualizarPecas();
    AtualizarVistas();
    MontarMiniaturasDeAdesivos();
    AtualizarControlesDosAdesivos();
    m_RolagemDosAdesivos->setHorizontalFraction(0);
    Tocar("ui.clique");
}

void AbaDeCapacetes::SairDosAdesivos() {
    // Harmless outside the editor, so AoExportar and AplicarPacote can call it without asking
    // first.
    if (!m_Editando) return;
    m_Editando = false;
    TerminarGesto();
    m_AdesivoAtual = nullptr;
    if (m_Previa) m_Previa->Sair2D();
    // The selection is already null here, so a pending projection takes Recompor's full-reload
    // path and is done now instead of waiting for its time.
    if (m_RecomporPendente) Recompor();
    MostrarModo();
    AtualizarPecas();
    Atualizar();
}

void AbaDeCapacetes::TrocarVista(Vista vista) {
    if (!m_Editando || !m_Previa) return;
    // Any drag ends before the view changes, because its positions belong to the side being left.
    TerminarGesto();
    m_Vista = vista;
    m_Previa->Mostrar2D(vista);
    // Changing the side drops a selection that lies elsewhere. Selecionar works the other way
    // round and moves the view to the sticker.
    if (m_AdesivoAtual && !NaVista(*m_AdesivoAtual)) {
        m_AdesivoAtual = nullptr;
        AtualizarMiniaturasDeAdesivos();
    }
    AtualizarVistas();
    AtualizarControlesDosAdesivos();
    Tocar("ui.clique");
}

void AbaDeCapacetes::Selecionar(const std::shared_ptr<Adesivo>& adesivo) {
    m_AdesivoAtual = adesivo;
    // The off-helmet flag described the previous selection. It is cleared here, and the next
    // Recompor works it out for this one.
    m_ForaDoCapacete = false;
    if (adesivo && !NaVista(*adesivo) && m_Previa) {
        m_Vista = static_cast<Vista>(adesivo->QualVista());
        m_Previa->Mostrar2D(m_Vista);
        AtualizarVistas();
    }
    AtualizarControlesDosAdesivos();
    AtualizarMiniaturasDeAdesivos();
}

// ---- The list ------------------------------------------------------------------------------------------------------

void AbaDeCapacetes::AoNovoAdesivo() {
    // One import at a time: the flag stays up until the reply, whichever way that ends.
    if (!m_Editando || m_ImportandoAdesivo) return;
    if (static_cast<int>(m_Adesivos.size()) >= k_Maximo)
        return Avisar("MÁXIMO DE " + std::to_string(k_Maximo) + " ADESIVOS", k_Laranja);
    if (!ImagensDaVadarez::PodeImportar()) return Avisar("IMPORTAR NÃO FUNCIONA NESTE APARELHO", k_Laranja);
    m_ImportandoAdesivo = true;
    const Ref<AbaDeCapacetes> eu(this);
    ImagensDaVadarez::Importar(
        [eu](std::string id, std::string erro) {
            if (!eu) return;
            eu->m_ImportandoAdesivo = false;
            // An empty id with an empty error passes without a notice; a notice appears only when
            // there is an error to tell.
            if (id.empty()) {
                if (!erro.empty()) eu->Avisar(text::upper(KelsaIdioma::FalhaDeArquivo(erro)), k_Laranja);
                return;
            }
            if (eu->m_Editando && eu->Aberta()) eu->CriarAdesivo(id);
        },
        ImagensDaVadarez::SecaoCapacete);
}

void AbaDeCapacetes::CriarAdesivo(const std::string& imagem) {
    // Checked again because the list can grow while the import is pending: duplicating a sticker
    // is not held back by it.
    if (static_cast<int>(m_Adesivos.size()) >= k_Maximo) return;
    auto adesivo = std::make_shared<Adesivo>();
    adesivo->Imagem = imagem;
    adesivo->Vista = static_cast<int32_t>(m_Vista);
    adesivo->Tamanho = k_TamanhoNovo;
    adesivo->Proporcao = 1;
    adesivo->Centro = CentroDaVista();
    adesivo->Onde = 1;
    // Width over height, so a 512 by 256 picture gives 2. Until the texture is loaded the sticker
    // stays square and waits in m_SemProporcao for AjeitarProporcoes.
    if (const Asset<Texture> textura = ImagensDaVadarez::AdesivoPronto(imagem))
        adesivo->Proporcao = static_cast<float>(textura->width()) / static_cast<float>(std::max(1, textura->height()));
    else
        m_SemProporcao.insert(adesivo);
    Acrescentar(std::move(adesivo));
}

void AbaDeCapacetes::Acrescentar(std::shared_ptr<Adesivo> adesivo) {
    m_Adesivos.push_back(adesivo);
    // Selected before the strip is rebuilt, so the new tile is created already highlighted. The
    // scroll to the end must follow the rebuild, which sets the strip's width.
    Selecionar(adesivo);
    MontarMiniaturasDeAdesivos();
    m_RolagemDosAdesivos->setHorizontalFraction(1);
    MudouOAdesivo();
}

void AbaDeCapacetes::AoEspelhar() {
    if (!m_AdesivoAtual) return;
    m_AdesivoAtual->Espelhar = !m_AdesivoAtual->Espelhar;
    AtualizarMiniaturasDeAdesivos();
    MudouOAdesivo();
}

void AbaDeCapacetes::AoOutroLado() {
    if (!m_AdesivoAtual || static_cast<int>(m_Adesivos.size()) >= k_Maximo) return;
    // Acrescentar selects the new sticker, and the view follows if it lies on another side.
    Acrescentar(m_AdesivoAtual->NoOutroLado());
}

void AbaDeCapacetes::AoDuplicar() {
    if (!m_AdesivoAtual || static_cast<int>(m_Adesivos.size()) >= k_Maximo) return;
    std::shared_ptr<Adesivo> copia = m_AdesivoAtual->Copia();
    // Shifted a little so the copy does not lie exactly over the original, then held near the
    // helmet in case the original was already at the limit.
    copia->Centro += Vec2(0.02f, -0.02f);
    Prender(*copia);
    Acrescentar(std::move(copia));
}

void AbaDeCapacetes::AoApagarAdesivo() {
    if (!m_AdesivoAtual) return;
    // A copy of the pointer keeps the sticker alive and identifiable while the list, the waiting
    // set and the selection let go of it.
    const std::shared_ptr<Adesivo> apagado = m_AdesivoAtual;
    std::erase(m_Adesivos, apagado);
    m_SemProporcao.erase(apagado);
    Selecionar(nullptr);
    MontarMiniaturasDeAdesivos();
    MudouOAdesivo();
}

void AbaDeCapacetes::AoTirarTodos() {
    if (m_Adesivos.empty()) return;
    m_Adesivos.clear();
    m_SemProporcao.clear();
    Selecionar(nullptr);
    MontarMiniaturasDeAdesivos();
    MudouOAdesivo();
}

void AbaDeCapacetes::AoMudarABarraDoTamanho(float valor) {
    if (m_SincronizandoBarras || !m_AdesivoAtual) return;
    m_AdesivoAtual->Tamanho = BarraParaTamanho(valor);
    // The permitted overhang depends on the size, so a centre that was valid before may need
    // pulling in after shrinking.
    Prender(*m_AdesivoAtual);
    MudouOAdesivo();
}

void AbaDeCapacetes::AoMudarABarraDoGiro(float valor) {
    if (m_SincronizandoBarras || !m_AdesivoAtual) return;
    // The slider spans -180 to 180 and catches quarter turns within 3 degrees: 0.745 gives 88.2,
    // which becomes 90.
    m_AdesivoAtual->Giro = Imantar(360 * valor - 180, 3);
    MudouOAdesivo();
}

// ---- Projection ----------------------------------------------------------------------------------------------------

void AbaDeCapacetes::MudouOAdesivo() {
    // Marks the list as changed and schedules one projection. Later changes do not push the
    // deadline back, so a long drag is still projected from time to time instead of only at its
    // end. Atualizar runs just for the first unsaved change, when the flag goes up.
    const bool antes = m_AdesivosMudaram;
    m_AdesivosMudaram = true;
    if (!m_RecomporPendente) {
        m_RecomporPendente = true;
        m_RecomporEm = Time::unscaledNow() + k_RefazerACada;
    }
    if (!antes) Atualizar();
}

void AbaDeCapacetes::Recompor() {
    m_RecomporPendente = false;
    const Ref<AdesivosDoCapacete> decalques = Decalques();
    if (!decalques) return;
    // With no selected sticker in the list, as after a deletion, the whole list is reloaded.
    // Otherwise only the selected one is projected again, and Camadas then gets the full list.
    if (!m_AdesivoAtual || !NaLista(m_AdesivoAtual.get())) return decalques->Carregar(m_Adesivos);
    // A result of 0 means the projection met no part of the helmet. The controls are refreshed
    // only when that answer flips, to change the note.
    const bool fora = decalques->Atualizar(m_AdesivoAtual) == 0;
    decalques->Camadas(m_Adesivos);
    if (fora != m_ForaDoCapacete) {
        m_ForaDoCapacete = fora;
        AtualizarControlesDosAdesivos();
    }
}

void AbaDeCapacetes::AjeitarProporcoes() {
    if (m_SemProporcao.empty()) return;
    const Ref<PecasDoCapacete> capacete = m_Previa ? m_Previa->Capacete() : nullptr;
    const Ref<AdesivosDoCapacete> decalques = capacete ? capacete->get<AdesivosDoCapacete>() : nullptr;
    for (auto it = m_SemProporcao.begin(); it != m_SemProporcao.end(); ++it) {
        // Copied out of the set on purpose: erasing the entry below would leave a reference to it
        // dangling.
        const std::shared_ptr<Adesivo> adesivo = *it;
        Asset<Texture> textura = decalques ? decalques->TexturaDe(adesivo.get()) : nullptr;
        if (!textura) textura = ImagensDaVadarez::AdesivoPronto(adesivo->Imagem);
        if (!textura) continue;
        adesivo->Proporcao = static_cast<float>(textura->width()) / static_cast<float>(std::max(1, textura->height()));
        m_SemProporcao.erase(it);
        if (NaLista(adesivo.get()) && decalques) decalques->Atualizar(adesivo);
        if (m_Editando) MontarMiniaturasDeAdesivos();
        // The erase has invalidated the iterator, so the loop must stop here. One sticker is
        // settled per call, and the others wait for the next.
        return;
    }
}

void AbaDeCapacetes::AtualizarAdesivos() {
    AjeitarProporcoes();
    // Outside the editor a pending projection runs at once; inside it waits for the time set by
    // MudouOAdesivo. The frame is refreshed on each call while editing so that it keeps up with
    // the sticker and the preview.
    if (!m_Editando) {
        if (m_RecomporPendente) Recompor();
        return;
    }
    if (m_RecomporPendente && Time::unscaledNow() >= m_RecomporEm) Recompor();
    AtualizarMoldura();
}

} // namespace KelsaMenu
