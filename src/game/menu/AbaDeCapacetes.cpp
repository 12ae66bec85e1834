/*
 * Builds and runs the helmet tab of the menu: a list of helmets, a turning preview, a strip of
 * paints and the buttons that use, export and import. Configurar has to come before Abrir, which
 * builds the widgets on its first call and keeps them; Fechar destroys only the preview and the
 * thumbnails. Ver loads a helmet with the paint and stickers stored for the current Dono into
 * shared state, and Atualizar redraws the widgets from that state and the catalogue. Looking at a
 * helmet or paint stores nothing; AoUsar writes the choice.
 */
#include "game/menu/AbaDeCapacetes.h"

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/menu/showcase/PreviaDeCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"

namespace KelsaMenu {
namespace {

using enum TextAlign;
using KelsaPersonagem::AdesivosDoCapacete;
using KelsaPersonagem::ModeloDeCapacete;
using KelsaPersonagem::PecasDoCapacete;
using KelsaPersonagem::PinturasDoCapacete;

constexpr Color k_Branco{1, 1, 1, 1};
// A row of 170 and a gap of 22.
constexpr float k_Passo = 192;
constexpr float k_AlturaDaLinha = 170;
constexpr float k_AlturaDaLista = 782;
// Just after the two fixed tiles: the second starts at 212 and is 240 wide, ending at 452, and 10
// more are left free.
constexpr float k_PrimeiraPintura = 462;
constexpr float k_LadoDaPintura = 116;
constexpr std::array<const char*, 3> k_NomesDasPecas{"VISEIRA", "QUEIXEIRA", "ÓCULOS"};
// Each button is 220 wide with a gap of 16, so the next starts 236 further on. The stickers button
// at 526 continues the same row to the left.
constexpr std::array<float, 3> k_XDasPecas{762, 998, 1234};
constexpr std::array<const char*, 2> k_NomesDosDonos{"PILOTO", "PARCEIRO"};

void Tocar(std::string_view som) {
    KelsaSom::Som::Tocar(som, KelsaSom::CategoriaDeSom::Interface);
}

// The squared distance tolerates rounding but not a real change: one step of 1/255 in a single
// channel gives about 1.5e-5, far above the limit.
bool Iguais(Color a, Color b) {
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

/// At that offset from the strip's left edge, centred on its height.
Placement NaFaixa(float x, float largura, float altura) {
    return Placement::at(anchor::kLeft, anchor::kLeft, {x, 0}, {largura, altura});
}

} // namespace

// The result holds for the theme at the moment of the call, so a widget coloured with it has to be
// coloured again when the theme changes.
Color AbaDeCapacetes::T(Color cor) {
    return KelsaUI::TemaDaInterface::Cor(cor);
}

void AbaDeCapacetes::Configurar(Ref<UiRect> aba, Asset<Font> fonte) {
    m_Aba = aba;
    m_Fonte = fonte;
}

// Reads the flag on the tab's own object, which Abrir and Fechar set; false before Configurar.
bool AbaDeCapacetes::Aberta() const {
    return m_Aba && m_Aba->object()->activeSelf();
}

// Looked up by id on each call instead of keeping a pointer. Callers must expect null: the
// catalogue may not have loaded, or the id may be empty or unknown.
const ModeloDeCapacete* AbaDeCapacetes::ModeloVisto() const {
    return m_Catalogo ? m_Catalogo->Achar(m_Vendo) : nullptr;
}

bool AbaDeCapacetes::EmUso(std::string_view id) const {
    const ModeloDeCapacete* escolhido = Catalogo::EscolhidoDe(m_Dono);
    return escolhido && !id.empty() && escolhido->Id == id;
}

// Building helpers.

void AbaDeCapacetes::Posicionar(UiRect& rt, Vec2 posicao, Vec2 tamanho) {
    rt.place(Placement::topLeft(posicao.x, posicao.y, tamanho.x, tamanho.y));
}

void AbaDeCapacetes::Esticar(UiRect& rt) {
    rt.place(Placement::fill());
}

void AbaDeCapacetes::Cores(Button& botao) {
    botao.tints.hovered = Color::grey(0.96f);
    botao.tints.pressed = Color::grey(0.82f);
    botao.tints.selected = Color::white();
    botao.tints.disabled = Color::white().withAlpha(0.45f);
}

// Keeps the colour before theming. AplicarTema maps from this original each time; storing a mapped
// colour would send it through the theme twice.
template <class G> Ref<G> AbaDeCapacetes::Registrar(Ref<G> grafico, Color cor) {
    m_Neutros.push_back({grafico, cor});
    return grafico;
}

Ref<Picture> AbaDeCapacetes::Imagem(std::string nome, const SceneEntity* pai, Color cor) {
    const Ref<Picture> imagem = ui::panel(pai, std::move(nome), Placement::fill(), cor);
    imagem->setTouchable(false);
    return imagem;
}

Ref<Label> AbaDeCapacetes::Texto(std::string nome, const SceneEntity* pai, std::string_view texto,
                                 TextAlign alinhamento, float tamanho, Color cor, Vec2 posicao, Vec2 tamanhoDoQuadro) {
    const Ref<Label> rotulo =
        ui::label(pai, std::move(nome), Placement::fill(), texto, tamanho, cor, alinhamento, m_Fonte);
    Posicionar(*rotulo->uiRect(), posicao, tamanhoDoQuadro);
    // Labels sit on top of buttons and cards, so they let touches through to what lies beneath.
    rotulo->setTouchable(false);
    rotulo->setOverflow(TextOverflow::Spill);
    return rotulo;
}

AbaDeCapacetes::Botao AbaDeCapacetes::BotaoSimples(std::string nome, const SceneEntity* pai, std::string_view rotulo,
                                                   std::function<void()> acao, Vec2 posicao, Vec2 tamanho, Color fundo,
                                                   Color corDoRotulo, float tamanhoDoTexto) {
    Botao botao;
    botao.Fundo = ui::panel(pai, std::move(nome), Placement::fill(), fundo);
    Posicionar(*botao.Fundo->uiRect(), posicao, tamanho);
    // The button gives up the selection before its action runs, so it does not stay selected after
    // a click.
    botao.Componente = ui::makeButton(botao.Fundo, {this, [acao = std::move(acao)] {
                                                        Pointers::select(nullptr);
                                                        acao();
                                                    }});
    Cores(*botao.Componente);
    botao.Rotulo =
        ui::label(botao.Fundo, "Rotulo", Placement::fill(), rotulo, tamanhoDoTexto, corDoRotulo, Center, m_Fonte);
    botao.Rotulo->setTouchable(false);
    // Only the neutral colours follow the theme. A purple or red button with a white label is not
    // registered and keeps its colours.
    if (Iguais(fundo, k_Apagado)) Registrar(botao.Fundo, fundo);
    if (Iguais(corDoRotulo, k_Tinta)) Registrar(botao.Rotulo, corDoRotulo);
    return botao;
}

// Runs once, from the first Abrir. The catalogue is loaded before the list that reads it, and
// MostrarModo comes last because it switches objects the showcase has put in m_SoNormal.
void AbaDeCapacetes::Montar() {
    m_Montada = true;
    m_Catalogo = Catalogo::Carregar();
    // The buttons start at 50 and 340; each is 270 wide, which leaves 20 between them.
    for (int dono = 0; dono < 2; ++dono)
        m_Donos[dono] = BotaoSimples(
            std::string("Dono ") + k_NomesDosDonos[dono], m_Aba, k_NomesDosDonos[dono],
            [this, dono] { EscolherDono(static_cast<Dono>(dono)); }, {50 + 290.f * static_cast<float>(dono), 190},
            {270, 56}, k_Apagado, k_Tinta, 38);
    MontarLista();
    MontarVitrine();
    MostrarModo();
}

void AbaDeCapacetes::MontarLista() {
    const Ref<ScrollView> lista =
        ui::scrollView(m_Aba, "Lista de capacetes", Placement::topLeft(50, 268, 580, k_AlturaDaLista), k_Nada);
    lista->horizontal = false;
    lista->vertical = true;
    lista->edges = ScrollView::Edges::Clamped;
    // A notch of a desktop's wheel moves the list by a card.
    lista->wheelStep = k_Passo;
    const Ref<UiRect> itens = lista->content();
    itens->object()->setName("Itens");

    int linha = 0;
    // Without a catalogue the list stays empty, and Ver explains why in the showcase.
    if (m_Catalogo)
        for (const ModeloDeCapacete& modelo : m_Catalogo->Capacetes) {
            // An entry with no model or no id gets no row. The row counter moves only for rows
            // really made, so a skipped entry leaves no gap.
            if (!modelo.Molde || modelo.Id.empty()) continue;
            Item item;
            item.Id = modelo.Id;
            item.Fundo = ui::panel(itens, "Capacete " + modelo.Id, Placement::fill(), k_Cartao);
            Posicionar(*item.Fundo->uiRect(), {0, k_Passo * static_cast<float>(linha)}, {560, k_AlturaDaLinha});
            // The click keeps its own copy of the id, not a reference into the catalogue. Sticker
            // editing ends before the other helmet is shown, and a tap on the helmet already in
            // view does nothing.
            Cores(*ui::makeButton(item.Fundo, {this, [this, id = modelo.Id] {
                                                   Pointers::select(nullptr);
                                                   if (id == m_Vendo) return;
                                                   SairDosAdesivos();
                                                   Ver(id);
                                                   Tocar("ui.clique");
                                               }}));
            // The row's parts are not registered for the theme: their colours depend on which
            // helmet is seen and used, so Atualizar sets them.
            item.Faixa = ui::panel(item.Fundo, "Faixa", Placement::topLeft(0, 0, 14, k_AlturaDaLinha), k_Roxo);
            item.Nome = Texto("Nome", item.Fundo, modelo.Nome.empty() ? modelo.Id : modelo.Nome, BottomLeft, 64,
                              k_Tinta, {40, 6}, {490, 100});
            item.Descricao =
                Texto("Descricao", item.Fundo, modelo.Descricao, TopLeft, 32, k_Cinza, {42, 104}, {360, 58});
            item.EmUso = Texto("Em uso", item.Fundo, "EM USO", TopRight, 38, k_Roxo, {390, 104}, {136, 58});
            // The row is narrow; the whole description shows under the showcase.
            item.Descricao->setOverflow(TextOverflow::Ellipsis);
            m_Itens.push_back(std::move(item));
            ++linha;
        }
    // The gap after the last row is taken off, and the content is never shorter than the view:
    // five rows need 960 - 22 = 938, while three need 554 and get 782.
    itens->setHeight(math::max(k_AlturaDaLista, k_Passo * static_cast<float>(linha) - 22));
}

void AbaDeCapacetes::MontarVitrine() {
    const Ref<Picture> cartao =
        Registrar(ui::panel(m_Aba, "Vitrine de capacetes", Placement::topLeft(660, 190, k_Largura, k_Altura), k_Cartao),
                  k_Cartao);
    m_Vitrine = ui::node(cartao, "Render", Placement::topLeft(0, 0, k_Largura, k_Vitrine3D))->add<RawPicture>();
    m_Vitrine->setColor(k_Branco);
    m_Vitrine->setTouchable(true);
    // It gets its preview in Abrir, since the preview lives only while the tab is open.
    m_Vitrine->add<ArrastarParaGirar>();

    m_Dica = Registrar(Texto("Dica", cartao, "ARRASTE PARA GIRAR", TopLeft, 34, k_Cinza, {36, 24}, {600, 50}), k_Cinza);
    m_Vazio = Registrar(Texto("Vazio", cartao, "", Center, 48, k_Cinza, {0, 175}, {k_Largura, 80}), k_Cinza);
    for (int parte = 0; parte < 3; ++parte) {
        m_Pecas[parte] = BotaoSimples(
            std::string("Ver ") + k_NomesDasPecas[parte], cartao, k_NomesDasPecas[parte],
            [this, parte] { AoTocarNaPeca(static_cast<Parte>(parte)); }, {k_XDasPecas[parte], 20}, {220, 68}, k_Apagado,
            k_Tinta, 38);
        // Hidden until AtualizarPecas finds that the helmet in the preview has this piece.
        m_Pecas[parte].Fundo->object()->setActive(false);
    }
    const Botao adesivos = BotaoSimples(
        "Adesivos", cartao, "ADESIVOS", [this] { EntrarNosAdesivos(); }, {526, 20}, {220, 68}, k_Roxo, k_Branco, 38);
    m_BotaoAdesivos = adesivos.Fundo->object();
    m_Aviso = Texto("Aviso", cartao, "", Center, 44, k_Verde, {0, 360}, {k_Largura, 64});
    m_Aviso->object()->setActive(false);

    const Ref<Label> pinturas =
        Registrar(Texto("Pinturas", cartao, "PINTURAS", BottomLeft, 40, k_Tinta, {40, 428}, {400, 46}), k_Tinta);
    // The extra parent keeps two conditions apart. MostrarModo switches this node with the editing
    // mode, while Atualizar switches the button inside for imported paints; with one object,
    // leaving the editor would show the button for the wrong paints.
    const Ref<UiRect> apagarRaiz = ui::node(cartao, "Apagar (raiz)");
    Esticar(*apagarRaiz);
    const Botao apagar = BotaoSimples(
        "Apagar pintura", apagarRaiz, "APAGAR", [this] { AoApagar(); }, {1260, 428}, {190, 50}, k_Vermelho, k_Branco,
        34);
    m_Apagar = apagar.Fundo->object();
    m_Apagar->setActive(false);

    m_RolagemDasPinturas =
        ui::scrollView(cartao, "Lista de pinturas", Placement::topLeft(36, 478, 1418, k_LadoDaPintura), k_Nada);
    m_RolagemDasPinturas->horizontal = true;
    m_RolagemDasPinturas->vertical = false;
    m_RolagemDasPinturas->edges = ScrollView::Edges::Clamped;
    m_RolagemDasPinturas->wheelStep = 40;
    m_TrilhoDasPinturas = m_RolagemDasPinturas->content();
    m_TrilhoDasPinturas->object()->setName("Pinturas");
    // The width starts at zero and is set by MontarMiniaturas once the number of paints is known.
    m_TrilhoDasPinturas->place(Placement{anchor::kLeft, anchor::kLeft, anchor::kLeft, {}, {0, k_LadoDaPintura}});

    const Ref<UiRect> rodape = ui::node(cartao, "Rodape");
    Esticar(*rodape);
    ui::panel(rodape, "Faixa", Placement::topLeft(0, 596, k_Largura, 10), k_Roxo);
    m_NomeGrande = Registrar(Texto("Nome", rodape, "", BottomLeft, 72, k_Tinta, {40, 606}, {520, 84}), k_Tinta);
    m_DescricaoGrande = Registrar(Texto("Descricao", rodape, "", TopLeft, 34, k_Cinza, {42, 692}, {520, 50}), k_Cinza);
    // The file buttons stand right of them.
    m_NomeGrande->setOverflow(TextOverflow::Ellipsis);
    m_DescricaoGrande->setOverflow(TextOverflow::Ellipsis);
    m_Exportar = BotaoSimples(
        "Exportar", rodape, "EXPORTAR", [this] { AoExportar(); }, {580, 618}, {190, 116}, k_Apagado, k_Tinta, 34);
    m_Importar = BotaoSimples(
        "Importar arquivo", rodape, "IMPORTAR", [this] { AoImportarArquivo(); }, {780, 618}, {190, 116}, k_Apagado,
        k_Tinta, 34);
    const Botao principal = BotaoSimples(
        "Principal", rodape, "USAR CAPACETE", [this] { AoUsar(); }, {990, 618}, {460, 116}, k_Roxo, k_Branco, 50);
    m_Usar = principal.Componente;
    m_UsarFundo = principal.Fundo;
    m_UsarRotulo = principal.Rotulo;
    // This button is not dimmed when disabled: Atualizar already gives that state its own
    // background and label colours.
    m_Usar->tints = {};
    m_Usar->tints.pressed = Color::grey(0.82f);
    m_Usar->tints.selected = Color::white();
    m_Usar->tints.disabled = Color::white();

    // What disappears while stickers are edited. MostrarModo switches the whole list, so a new
    // widget meant only for normal viewing has to be added here.
    m_SoNormal = {
        m_Dica->object(), m_BotaoAdesivos, pinturas->object(), apagarRaiz->object(), m_RolagemDasPinturas->object(),
        rodape->object()};
    MontarEditor(cartao);
}

void AbaDeCapacetes::Abrir() {
    if (!m_Aba) return;
    if (!m_Montada) Montar();
    m_Aba->object()->setActive(true);
    // A message left from the last visit is removed, and the zero time tells onUpdate that none is
    // running.
    m_Aviso->object()->setActive(false);
    m_AvisoAte = 0;

    // Fechar destroys the preview, so each opening after it makes a new one and must hand it to
    // the drag component again.
    if (!m_Previa) {
        m_Previa = PreviaDeCapacete::Criar(m_Vitrine, T(k_Cartao));
        m_Vitrine->get<ArrastarParaGirar>()->Previa = m_Previa;
        // Given as a share of the showcase's height, not in interface units.
        m_Previa->MargemDeCima2D = k_MargemDeCima / k_Vitrine3D;
    }
    m_Editando = false;
    MostrarModo();
    AplicarTema();
    AtualizarDono();

    // The current Dono's helmet comes first, then the catalogue's general choice. With neither,
    // the empty id makes Ver show that there is no helmet.
    const ModeloDeCapacete* mostrar = Catalogo::EscolhidoDe(m_Dono);
    if (!mostrar) mostrar = Catalogo::Escolhido();
    Ver(mostrar ? mostrar->Id : std::string());
    // Skipped while an earlier file is still being opened.
    if (!m_AbrindoArquivo) AbrirGuardado();
}

// Leaves sticker editing while the preview still exists, then drops what is needed only while the
// tab is open. The list, showcase and buttons stay, hidden, for the next Abrir.
void AbaDeCapacetes::Fechar() {
    SairDosAdesivos();
    DestruirMiniaturasDeAdesivos();
    m_SemProporcao.clear();
    m_AdesivoAtual = nullptr;
    // The member is emptied before the object is destroyed, so later checks of m_Previa find none.
    if (m_Previa) destroy(std::exchange(m_Previa, nullptr)->object());
    if (m_Vitrine) m_Vitrine->setTexture(nullptr);
    if (m_Aba) m_Aba->object()->setActive(false);
    for (const Miniatura& miniatura : m_Miniaturas)
        if (miniatura.Moldura) destroy(miniatura.Moldura->object());
    m_Miniaturas.clear();
    for (const Ref<SceneObject>& fixa : {m_ImportarTile, m_BaixarTile})
        if (fixa) destroy(fixa);
    m_Adesivos.clear();
    // Comes after the preview and the thumbnails that displayed the paints have been given up.
    PinturasDoCapacete::Liberar(nullptr);
    KelsaVadarez::ImagensDaVadarez::LiberarDepois();
}

// Shows a helmet and replaces all state tied to the previous one. TerminarGesto runs first, while
// m_Vendo and m_Adesivos still belong to the old helmet. An empty or unknown id leads to the empty
// showcase.
void AbaDeCapacetes::Ver(const std::string& id) {
    TerminarGesto();
    m_Vendo = id;
    // The list is read again: a selection of the old one would edit nothing on screen.
    m_AdesivoAtual = nullptr;
    m_SemProporcao.clear();
    const ModeloDeCapacete* modelo = ModeloVisto();
    m_NomeGrande->setText(modelo ? std::string_view(modelo->Nome) : "NENHUM CAPACETE");
    m_DescricaoGrande->setText(modelo ? std::string_view(modelo->Descricao) : "");
    // Only a missing catalogue gets this text. With a catalogue but no helmet found, the name line
    // alone says so.
    m_Vazio->setText(m_Catalogo ? "" : "CAPACETES NÃO INSTALADOS");
    m_Vazio->object()->setActive(!modelo);

    if (modelo) {
        const std::string guardada = Catalogo::PinturaDe(m_Dono, modelo->Id);
        // A stored paint that no longer exists falls back to the empty name, so the rest of the
        // tab never works with a paint that is gone.
        m_PinturaVista = PinturasDoCapacete::Existe(modelo, guardada) ? guardada : std::string();
        m_Adesivos = AdesivosDoCapacete::Ler(m_Dono, modelo->Id);
        if (static_cast<int>(m_Adesivos.size()) > AdesivosDoCapacete::k_Maximo)
            m_Adesivos.resize(AdesivosDoCapacete::k_Maximo);
        // The list has just been read from the store, so there is nothing to apply yet.
        m_AdesivosMudaram = false;
        // The helmet goes into the preview before CarregarDecalques, which puts the stickers on
        // the helmet it finds there.
        if (m_Previa) m_Previa->Mostrar(modelo, PinturasDoCapacete::Textura(*modelo, m_PinturaVista));
        CarregarDecalques();
        MontarMiniaturas(modelo);
        m_RolagemDasPinturas->setHorizontalFraction(0);
    } else {
        m_PinturaVista.clear();
        m_Adesivos.clear();
        m_AdesivosMudaram = false;
        if (m_Previa) m_Previa->Mostrar(nullptr, nullptr);
        MontarMiniaturas(nullptr);
    }
    if (m_Editando) {
        MontarMiniaturasDeAdesivos();
        AtualizarControlesDosAdesivos();
    }
    // Needed for the empty case above all, where MontarMiniaturas returns before its own refresh.
    Atualizar();
}

// Changes only the preview. When the paint differs from the stored one of a helmet in use, the
// refresh turns the main button into APLICAR.
void AbaDeCapacetes::VerPintura(const std::string& pintura) {
    const ModeloDeCapacete* modelo = ModeloVisto();
    if (!modelo) return;
    m_PinturaVista = pintura;
    if (m_Previa) m_Previa->Mostrar(modelo, PinturasDoCapacete::Textura(*modelo, pintura));
    Atualizar();
}

void AbaDeCapacetes::CarregarDecalques() {
    const Ref<PecasDoCapacete> capacete = m_Previa ? m_Previa->Capacete() : nullptr;
    if (!capacete) return;
    // With no stickers and no component there is nothing to draw or to clear. An existing
    // component still gets the empty list, so that it does not go on showing earlier stickers.
    if (m_Adesivos.empty() && !capacete->get<AdesivosDoCapacete>()) return;
    AdesivosDoCapacete::De(capacete)->Carregar(m_Adesivos);
}

// Rebuilds the whole paint strip, fixed tiles first. With no helmet it only removes the old tiles
// and shrinks the strip to nothing.
void AbaDeCapacetes::MontarMiniaturas(const ModeloDeCapacete* modelo) {
    for (const Miniatura& miniatura : m_Miniaturas)
        if (miniatura.Moldura) destroy(miniatura.Moldura->object());
    m_Miniaturas.clear();
    for (const Ref<SceneObject>& fixa : {m_ImportarTile, m_BaixarTile})
        if (fixa) destroy(fixa);
    if (!modelo) {
        m_TrilhoDasPinturas->setWidth(0);
        return;
    }

    // Tiles are coloured through the theme here and not registered: they are rebuilt for each
    // helmet viewed, and m_Neutros would grow by more entries every time.
    const auto fixa = [this](std::string nome, float x, float largura, std::function<void()> acao) {
        const Ref<Picture> fundo =
            ui::panel(m_TrilhoDasPinturas, std::move(nome), NaFaixa(x, largura, k_Mini), T(k_Apagado));
        Cores(*ui::makeButton(fundo, {this, [acao = std::move(acao)] {
                                          Pointers::select(nullptr);
                                          acao();
                                      }}));
        return fundo;
    };
    // Starts at 6 and is 190 wide, so it ends at 196; the next tile follows 16 later, at 212.
    const Ref<Picture> importar = fixa("Importar", 6, 190, [this] { AoImportar(); });
    Texto("Mais", importar, "+", Center, 60, k_Roxo, {0, 2}, {190, 56});
    Texto("Rotulo", importar, "IMPORTAR", Center, 32, T(k_Tinta), {0, 56}, {190, 44});
    m_ImportarTile = importar->object();
    const Ref<Picture> baixar = fixa("Baixar textura", 212, 240, [this] { BaixarTextura(); });
    Texto("Rotulo", baixar, "BAIXAR\nTEXTURA", Center, 32, T(k_Tinta), {5, 2}, {230, 100});
    m_BaixarTile = baixar->object();

    float x = k_PrimeiraPintura;
    for (const std::string& pintura : PinturasDoCapacete::Lista(modelo)) {
        Miniatura miniatura;
        miniatura.Pintura = pintura;
        miniatura.Moldura =
            ui::panel(m_TrilhoDasPinturas, "Pintura " + pintura, NaFaixa(x, k_LadoDaPintura, k_LadoDaPintura), k_Nada);
        // The name is captured by copy, because the list being walked does not outlive this
        // function.
        Cores(*ui::makeButton(miniatura.Moldura, {this, [this, pintura] {
                                                      Pointers::select(nullptr);
                                                      VerPintura(pintura);
                                                      Tocar("ui.clique");
                                                  }}));
        const Ref<RawPicture> imagem =
            ui::node(miniatura.Moldura, "Miniatura", Placement::centered({}, {100, 100}))->add<RawPicture>();
        const Asset<Texture> mini = PinturasDoCapacete::Miniatura(*modelo, pintura);
        imagem->setTexture(mini);
        // With no thumbnail, the picture becomes a plain square in the theme's neutral colour.
        imagem->setColor(mini ? k_Branco : T(k_Apagado));
        imagem->setTouchable(false);
        const Ref<Picture> marca =
            ui::panel(miniatura.Moldura, "Em uso",
                      Placement::at(anchor::kTopRight, anchor::kTopRight, {-8, -8}, {26, 26}), k_Verde);
        miniatura.Marca = marca->object();
        m_Miniaturas.push_back(std::move(miniatura));
        x += k_PassoMini;
    }
    // x already stands where a further thumbnail would begin, so the width covers the last one
    // plus a small margin.
    m_TrilhoDasPinturas->setWidth(x + 12);
    Atualizar();
}

// Lit is always purple and white; unlit follows the theme, so it must be painted again after a
// theme change.
void AbaDeCapacetes::PintarBotao(const Botao& botao, bool ligado) {
    botao.Fundo->setColor(ligado ? k_Roxo : T(k_Apagado));
    botao.Rotulo->setColor(ligado ? k_Branco : T(k_Tinta));
}

// Recomputes the looks from the current state instead of patching them, so it can be called after
// any change. Before the widgets exist it does nothing.
void AbaDeCapacetes::Atualizar() {
    if (!m_Montada) return;
    const ModeloDeCapacete* escolhido = Catalogo::EscolhidoDe(m_Dono);
    const ModeloDeCapacete* visto = ModeloVisto();
    for (const Item& item : m_Itens) {
        const bool vendo = item.Id == m_Vendo;
        const bool emUso = escolhido && escolhido->Id == item.Id;
        item.Fundo->setColor(vendo ? k_Roxo : T(k_Cartao));
        item.Nome->setColor(vendo ? k_Branco : T(k_Tinta));
        item.Descricao->setColor(vendo ? k_Branco.withAlpha(0.8f) : T(k_Cinza));
        item.EmUso->setColor(vendo ? k_Branco : k_Roxo);
        item.EmUso->object()->setActive(emUso);
        // The purple strip marks the helmet in use. On the row being viewed the whole card is
        // purple and the strip would not show, so only the text marks it there.
        item.Faixa->object()->setActive(emUso && !vendo);
    }

    const bool vistoEmUso = visto && escolhido && escolhido->Id == visto->Id;
    const std::string guardada = visto ? Catalogo::PinturaDe(m_Dono, visto->Id) : std::string();
    for (const Miniatura& miniatura : m_Miniaturas) {
        miniatura.Moldura->setColor(miniatura.Pintura == m_PinturaVista ? k_Roxo : k_Nada);
        // A paint is marked only if its helmet is also the one in use; a paint remembered for
        // another helmet gets no mark.
        miniatura.Marca->setActive(vistoEmUso && miniatura.Pintura == guardada);
    }
    // Only imported paints can be deleted.
    m_Apagar->setActive(PinturasDoCapacete::EhImportada(m_PinturaVista));
    // While stickers are edited MostrarModo has hidden this button, and a refresh must not bring
    // it back.
    if (!m_Editando) m_BotaoAdesivos->setActive(visto != nullptr);
    m_Exportar.Fundo->object()->setActive(visto != nullptr);
    // Exporting and opening a file block each other: while either runs, both file buttons are
    // disabled.
    m_Exportar.Componente->setInteractable(visto && !m_Exportando && !m_AbrindoArquivo);
    m_Exportar.Rotulo->setText(m_Exportando ? "EXPORTANDO..." : "EXPORTAR");
    m_Importar.Componente->setInteractable(!m_Exportando && !m_AbrindoArquivo);
    m_Importar.Rotulo->setText(m_AbrindoArquivo ? "ABRINDO..." : "IMPORTAR");

    const auto principal = [this](std::string_view texto, Color fundo, Color rotulo, bool ligado) {
        m_UsarRotulo->setText(texto);
        m_UsarFundo->setColor(fundo);
        m_UsarRotulo->setColor(rotulo);
        m_Usar->setInteractable(ligado);
    };
    // The cases run from least to most settled. If the helmet is in use with paint A stored and B
    // is viewed, the button offers APLICAR; once B is stored and no sticker change is pending, it
    // reads EM USO and is disabled.
    if (!visto)
        principal("USAR CAPACETE", T(k_Apagado), T(k_Tinta), false);
    else if (!vistoEmUso)
        principal("USAR CAPACETE", k_Roxo, k_Branco, true);
    else if (guardada != m_PinturaVista || m_AdesivosMudaram)
        principal("APLICAR", k_Roxo, k_Branco, true);
    else
        principal("EM USO", T(k_Apagado), T(k_Tinta), false);
}

// Stores what is on view for the current Dono: stickers, paint and helmet, each only if it
// changed.
void AbaDeCapacetes::AoUsar() {
    const ModeloDeCapacete* modelo = ModeloVisto();
    if (!modelo) return;
    SairDosAdesivos();
    const ModeloDeCapacete* escolhido = Catalogo::EscolhidoDe(m_Dono);
    // Both comparisons are made before anything is written; after the paint is stored, novaPintura
    // would come out false.
    const bool outroCapacete = !escolhido || escolhido->Id != modelo->Id;
    const bool novaPintura = Catalogo::PinturaDe(m_Dono, modelo->Id) != m_PinturaVista;
    // Stickers are written before the choices are announced, so that whoever reacts reads the new
    // ones.
    if (m_AdesivosMudaram) {
        AdesivosDoCapacete::Gravar(m_Dono, modelo->Id, m_Adesivos);
        m_AdesivosMudaram = false;
    }
    // Copied first: a stored choice tells listeners that may look the catalogue up again.
    const std::string id = modelo->Id;
    const std::string nome = modelo->Nome;
    // The paint goes before the helmet, so it is already stored when the helmet choice is
    // announced.
    if (novaPintura) Catalogo::EscolherPintura(m_Dono, id, m_PinturaVista);
    if (outroCapacete) Catalogo::Escolher(m_Dono, id);
    // When only the stickers changed, neither call above has run, so the change has to be
    // announced here.
    if (!novaPintura && !outroCapacete) Catalogo::AvisarMudanca();
    Avisar(outroCapacete ? nome + " SELECIONADO" : "APLICADO", k_Verde);
    Tocar("ui.notificacao");
    Atualizar();
}

void AbaDeCapacetes::EscolherDono(Dono dono) {
    if (dono == m_Dono) return;
    // Editing is left while m_Dono still names the one whose stickers were being edited.
    SairDosAdesivos();
    m_Dono = dono;
    AtualizarDono();
    Tocar("ui.clique");
    const ModeloDeCapacete* escolhido = Catalogo::EscolhidoDe(dono);
    // A Dono without a helmet keeps seeing the current one, now with the paint and stickers stored
    // for that Dono.
    Ver(escolhido ? escolhido->Id : std::string(m_Vendo));
}

void AbaDeCapacetes::AtualizarDono() {
    if (!m_Montada) return;
    for (int dono = 0; dono < 2; ++dono) PintarBotao(m_Donos[dono], static_cast<Dono>(dono) == m_Dono);
}

// Asks the preview's helmet again each time, so the buttons follow pieces that are missing or have
// been opened. During editing the result is false for all three, which hides them.
void AbaDeCapacetes::AtualizarPecas() {
    const Ref<PecasDoCapacete> capacete = m_Previa ? m_Previa->Capacete() : nullptr;
    for (int parte = 0; parte < 3; ++parte) {
        const Parte qual = static_cast<Parte>(parte);
        const bool tem = !m_Editando && capacete && capacete->Tem(qual);
        m_Pecas[parte].Fundo->object()->setActive(tem);
        if (tem) PintarBotao(m_Pecas[parte], capacete->Aberta(qual));
    }
}

void AbaDeCapacetes::AoTocarNaPeca(Parte parte) {
    const Ref<PecasDoCapacete> capacete = m_Previa ? m_Previa->Capacete() : nullptr;
    // Pieces stay as they are while stickers are being edited.
    if (!capacete || m_Editando) return;
    capacete->Alternar(parte);
    Tocar("ui.clique");
}

// Switches between viewing and editing according to m_Editando, so that flag has to be set first.
// The m_Moldura frame is hidden in both modes.
void AbaDeCapacetes::MostrarModo() {
    for (const Ref<SceneObject>& objeto : m_SoNormal)
        if (objeto) objeto->setActive(!m_Editando);
    for (const Ref<SceneObject>& objeto : m_SoAdesivos)
        if (objeto) objeto->setActive(m_Editando);
    if (m_Editor) m_Editor->object()->setActive(m_Editando);
    if (m_Moldura) m_Moldura->object()->setActive(false);
}

void AbaDeCapacetes::Avisar(std::string_view texto, Color cor) {
    m_Aviso->setText(texto);
    m_Aviso->setColor(cor);
    m_Aviso->object()->setActive(true);
    // Unscaled time lets the message expire even when game time is slowed or stopped. A new
    // message replaces the old one and starts the full duration again.
    m_AvisoAte = Time::unscaledNow() + k_DuracaoDoAviso;
}

void AbaDeCapacetes::AplicarTema() {
    // A registered widget may be gone by now, so each is checked before it is coloured.
    for (const Neutro& neutro : m_Neutros)
        if (neutro.Grafico) neutro.Grafico->setColor(T(neutro.Cor));
    if (m_Previa) m_Previa->DefinirFundo(T(k_Cartao));
    // The loop above has just painted the Dono buttons neutral, the selected one included, so its
    // purple must be restored afterwards. Atualizar does the same for colours that depend on the
    // viewed helmet.
    AtualizarDono();
    AtualizarVistas();
    Atualizar();
}

void AbaDeCapacetes::onUpdate() {
    if (!Aberta()) return;
    // Zero means no message is waiting, so the label is hidden once and then left alone.
    if (m_AvisoAte > 0 && Time::unscaledNow() > m_AvisoAte) {
        m_AvisoAte = 0;
        m_Aviso->object()->setActive(false);
    }
    AtualizarAdesivos();
    // Run each frame because the pieces' state belongs to the preview's helmet, not to this tab.
    if (!m_Editando) AtualizarPecas();
}

void AbaDeCapacetes::onDestroy() {
    // Covers a tab destroyed while still open; after Fechar there is no preview left to destroy.
    if (m_Previa) destroy(m_Previa->object());
}

// Empty when the label is hidden, even though the label still holds its last text.
std::string AbaDeCapacetes::TextoDoAviso() const {
    return m_Aviso && m_Aviso->object()->activeSelf() ? m_Aviso->text() : "";
}

std::string AbaDeCapacetes::TextoDoPrincipal() const {
    return m_UsarRotulo ? m_UsarRotulo->text() : "";
}

std::string AbaDeCapacetes::TextoVazio() const {
    return m_Vazio && m_Vazio->object()->activeSelf() ? m_Vazio->text() : "";
}

// The names in the order of the strip, without the two fixed tiles; empty while the tab is closed.
std::vector<std::string> AbaDeCapacetes::Pinturas() const {
    std::vector<std::string> pinturas;
    for (const Miniatura& miniatura : m_Miniaturas) pinturas.push_back(miniatura.Pintura);
    return pinturas;
}

float AbaDeCapacetes::LarguraDasPinturas() const {
    return m_TrilhoDasPinturas ? m_TrilhoDasPinturas->size().x : 0;
}

} // namespace KelsaMenu
