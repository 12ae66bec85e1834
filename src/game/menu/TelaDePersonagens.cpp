/*
 * Runs a menu screen where the player views characters, watches an advert to take the one on view,
 * and can switch to a helmets tab. Abrir builds the widgets on first use, reads the catalogue and
 * hands the chosen id to Ver, which starts Carregar for the model. AoSelecionar starts the advert
 * wait; its two callbacks end it and refresh through Atualizar, which repaints from m_Vendo,
 * m_Escolhido and m_Esperando. Changing character or tab, or closing, cancels a pending wait, but
 * is refused while that advert is on screen. Configurar must come before the first Abrir, since
 * the layout is built from what it stores.
 */
#include "game/menu/TelaDePersonagens.h"

#include "engine/core/Text.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/ads/AnuncioDeTeste.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/IndicadorDeAnuncio.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/menu/showcase/PreviaDePersonagem.h"

namespace KelsaMenu {
namespace {

using enum TextAlign;
using KelsaAnuncios::Anuncios;
using KelsaPersonagem::CatalogoDePersonagens;
using KelsaPersonagem::TelaDoGuardaRoupa;

constexpr Color k_Branco{1, 1, 1, 1};
// Distance from one card's top to the next. With cards 170 high it leaves a gap of 22, the same 22
// that Montar takes off after the last card.
constexpr float k_Passo = 192;
constexpr float k_AlturaDoCartao = 170;
constexpr float k_AlturaDaLista = 860;
constexpr float k_LarguraDaVitrine = 1490;

// Maps a light-theme colour to the current theme's. Accents such as k_Roxo are mostly used without
// it, so they keep their value whatever the theme.
Color T(Color cor) {
    return KelsaUI::TemaDaInterface::Cor(cor);
}

Placement Em(float x, float y, float largura, float altura) {
    return Placement::topLeft(x, y, largura, altura);
}

void Tocar(std::string_view som) {
    KelsaSom::Som::Tocar(som, KelsaSom::CategoriaDeSom::Interface);
}

void CoresDoCartao(Button& botao) {
    botao.tints.hovered = Color::grey(0.96f);
    botao.tints.pressed = Color::grey(0.82f);
    botao.tints.selected = Color::white();
}

// The disabled tint is white because Atualizar already gives the unusable button its own panel
// colour.
void CoresDoPrincipal(Button& botao) {
    botao.tints.pressed = Color::grey(0.82f);
    botao.tints.selected = Color::white();
    botao.tints.disabled = Color::white();
}

} // namespace

// Only stores its arguments. Canvas, back-button template and `depoisDe` are read once, by Montar,
// so changing them after the first opening moves nothing; `aoFechar` is read at every close.
void TelaDePersonagens::Configurar(Ref<UiRect> canvas, Asset<Font> fonte, Ref<Button> modeloDoVoltar,
                                   Ref<SceneObject> depoisDe, Callback<> aoFechar) {
    m_Canvas = canvas;
    m_Fonte = fonte;
    m_ModeloDoVoltar = modeloDoVoltar;
    m_DepoisDe = depoisDe;
    m_AoFechar = aoFechar;
}

bool TelaDePersonagens::Aberta() const {
    return m_Raiz && m_Raiz->activeSelf();
}

// Records the light-theme colour beside the graphic, so AplicarTema can recolour it later.
// Graphics whose colour depends on state, such as cards, tabs and the main button, stay out and
// are painted by Atualizar or PintarAbas.
template <class G> Ref<G> TelaDePersonagens::Registrar(Ref<G> grafico, Color cor) {
    m_Neutros.push_back({grafico, cor});
    return grafico;
}

// Labels ignore touches so that a press on the text reaches the button under it. Markup is on, so
// tags inside catalogue names or descriptions would be interpreted.
Ref<Label> TelaDePersonagens::Texto(const SceneEntity* pai, std::string nome, float x, float y, float w, float h,
                                    std::string_view texto, float tamanho, Color cor, TextAlign alinhamento) {
    const Ref<Label> rotulo =
        ui::label(pai, std::move(nome), Em(x, y, w, h), texto, tamanho, cor, alinhamento, m_Fonte);
    rotulo->setTouchable(false);
    rotulo->setMarkup(true);
    rotulo->setOverflow(TextOverflow::Spill);
    return rotulo;
}

// Builds the whole tree once, hidden, and leaves most colours to the AplicarTema call that Abrir
// makes afterwards. Without a canvas the tree hangs from this object.
void TelaDePersonagens::Montar() {
    const SceneEntity* pai = m_Canvas ? static_cast<const SceneEntity*>(m_Canvas.get()) : this;
    const Ref<UiRect> raiz = ui::node(pai, "Tela de Personagens");
    m_Raiz = raiz->object();
    m_Raiz->setActive(false);
    // A sibling index means something only among children of one parent, hence the check before
    // placing the screen right after m_DepoisDe.
    if (m_Canvas && m_DepoisDe && m_DepoisDe->transform()->parent() == m_Canvas->transform())
        raiz->transform()->setSiblingIndex(m_DepoisDe->transform()->siblingIndex() + 1);

    // The full-size backdrop takes touches, so a press that misses the controls does not fall
    // through to the menu behind.
    Registrar(ui::panel(raiz, "Fundo", Placement::fill(), k_Fundo), k_Fundo)->setTouchable(true);
    const Ref<UiRect> conteudo = KelsaUI::AjusteDoBloco::Criar(KelsaUI::AreaSegura::Criar(raiz));
    Registrar(Texto(conteudo, "Titulo", 211, 22, 900, 150, "PERSONAGEM", 82, k_Tinta, TopLeft), k_Tinta);
    MontarVoltar(conteudo);

    // The inner callback copies `capacetes` because it outlives this call; the two reference
    // parameters are only filled in here, for PintarAbas to use.
    const auto aba = [&](std::string_view texto, float x, bool capacetes, Ref<Picture>& fundo, Ref<Label>& rotulo) {
        fundo = ui::panel(conteudo, "Aba " + std::string(texto), Em(x, 52, 380, 100), k_Cartao);
        CoresDoCartao(*ui::makeButton(fundo, {this, [this, capacetes] {
                                                  Pointers::select(nullptr);
                                                  MostrarAba(capacetes);
                                              }}));
        rotulo = ui::label(fundo, "Rotulo", Placement::fill(), texto, 50, k_Tinta, Center, m_Fonte);
        rotulo->setTouchable(false);
    };
    aba("PERSONAGENS", 660, false, m_AbaPFundo, m_AbaPRotulo);
    aba("CAPACETES", 1060, true, m_AbaCFundo, m_AbaCRotulo);

    m_AbaPersonagens = ui::node(conteudo, "Aba Personagens");
    m_AbaCapacetesRt = ui::node(conteudo, "Aba Capacetes");
    m_AbaCapacetesRt->object()->setActive(false);

    m_Rolagem = ui::scrollView(m_AbaPersonagens, "Lista", Em(50, 190, 580, k_AlturaDaLista));
    m_Rolagem->edges = ScrollView::Edges::Clamped;
    m_Rolagem->horizontal = false;
    m_Rolagem->vertical = true;
    // A notch of a desktop's wheel moves the list by a card.
    m_Rolagem->wheelStep = k_Passo;
    const Ref<UiRect> itens = m_Rolagem->content();
    itens->object()->setName("Itens");

    m_Catalogo = CatalogoDePersonagens::Carregar();
    // Counts the cards actually built, not the catalogue entries: one with an empty id is skipped
    // without leaving a gap in the list.
    int indice = 0;
    if (m_Catalogo)
        for (const CatalogoDePersonagens::Personagem& personagem : m_Catalogo->Personagens)
            if (!personagem.Id.empty()) MontarItem(personagem.Id, personagem.Nome, personagem.Descricao, indice++);
    // Never shorter than the visible list. Four cards need 4 * 192 - 22 = 746, so the height stays
    // 860; five need 938 and the list scrolls by 78.
    itens->setHeight(math::max(k_AlturaDaLista, k_Passo * static_cast<float>(indice) - 22));

    const Ref<Picture> quadro =
        Registrar(ui::panel(m_AbaPersonagens, "Vitrine", Em(660, 190, k_LarguraDaVitrine, 746), k_Cartao), k_Cartao);
    m_Vitrine = ui::node(quadro, "Render", Em(0, 0, k_LarguraDaVitrine, 606))->add<RawPicture>();
    m_Vitrine->setColor(k_Branco);
    m_Vitrine->setTouchable(true);
    m_Vitrine->add<ArrastarParaGirar>();
    Registrar(Texto(quadro, "Dica", 36, 24, 700, 50, "ARRASTE PARA GIRAR", 34, k_Cinza, TopLeft), k_Cinza);
    m_Carregando = Registrar(
        Texto(quadro, "Carregando", 0, 263, k_LarguraDaVitrine, 80, "CARREGANDO...", 48, k_Cinza, Center), k_Cinza);
    ui::panel(quadro, "Faixa", Em(0, 596, k_LarguraDaVitrine, 10), k_Roxo);
    m_NomeGrande = Registrar(Texto(quadro, "Nome", 40, 606, 760, 84, "", 72, k_Tinta, BottomLeft), k_Tinta);
    m_DescricaoGrande = Registrar(Texto(quadro, "Descricao", 42, 692, 760, 50, "", 34, k_Cinza, TopLeft), k_Cinza);
    // Not registered for the theme, since Avisar sets its colour with each notice.
    m_Aviso = Texto(quadro, "Aviso", 0, 516, k_LarguraDaVitrine, 70, "", 46, k_Verde, Center);
    m_Aviso->object()->setActive(false);

    m_UsarFundo = ui::panel(quadro, "Principal", Em(990, 618, 460, 116), k_Roxo);
    m_Usar = ui::makeButton(m_UsarFundo, {this, [this] {
                                              Pointers::select(nullptr);
                                              AoSelecionar();
                                          }});
    CoresDoPrincipal(*m_Usar);
    m_UsarRotulo = ui::label(m_UsarFundo, "Rotulo", Placement::fill(), "SELECIONAR", 50, k_Branco, Center, m_Fonte);
    m_UsarRotulo->setTouchable(false);
    m_UsarRotulo->setMarkup(true);

    const Ref<Picture> roupa = ui::panel(quadro, "Personalizar roupa", Em(1010, 24, 440, 96), k_Roxo);
    CoresDoPrincipal(*ui::makeButton(roupa, {this, [this] {
                                                 Pointers::select(nullptr);
                                                 AbrirGuardaRoupa();
                                             }}));
    ui::label(roupa, "Rotulo", Placement::fill(), "PERSONALIZAR ROUPA", 44, k_Branco, Center, m_Fonte)
        ->setTouchable(false);
    // Kept so that Atualizar can show the wardrobe button only for the character that has one.
    m_Roupa = roupa->object();
    m_Roupa->setActive(false);
}

// Uses a copy of the template button when Configurar got one, else builds a plain one. Both paths
// end in the same click handler.
void TelaDePersonagens::MontarVoltar(const Ref<UiRect>& pai) {
    Ref<Button> botao;
    if (m_ModeloDoVoltar) {
        botao = clone(m_ModeloDoVoltar, pai.get());
        botao->object()->setName("Botao voltar");
        botao->object()->setActive(true);
        // The template's own listeners belong to its screen.
        botao->clicked.clear();
        botao->uiRect()->place(Em(50, 27, 113, 107));
        // The picture on the button's own object is its face and gets the dark colour; pictures
        // below it are white. Inactive ones are included so that they follow the theme if shown
        // later.
        for (const Ref<Picture>& imagem : botao->getAllInChildren<Picture>(Inactive::Include))
            Registrar(imagem, imagem->object() == botao->object() ? k_BotaoVoltar : k_Branco);
        for (const Ref<Label>& rotulo : botao->getAllInChildren<Label>(Inactive::Include)) Registrar(rotulo, k_Branco);
    } else {
        const Ref<Picture> face =
            Registrar(ui::panel(pai, "Botao voltar", Em(50, 27, 200, 107), k_BotaoVoltar), k_BotaoVoltar);
        botao = ui::makeButton(face);
        const Ref<Label> rotulo = ui::label(face, "Rotulo", Placement::fill(), "VOLTAR", 40, k_Branco, Center, m_Fonte);
        rotulo->setTouchable(false);
        Registrar(rotulo, k_Branco);
    }
    // Has to stay after the clone's listeners are cleared, or this handler would be removed with
    // them.
    botao->clicked.add(this, [this] {
        Pointers::select(nullptr);
        Fechar();
    });
}

// Places a card by its index, so index 2 starts at 2 * 192 = 384. Colours given here are
// provisional: Atualizar repaints every card in m_Itens.
void TelaDePersonagens::MontarItem(const std::string& id, const std::string& nome, const std::string& descricao,
                                   int indice) {
    Item item;
    item.Id = id;
    item.Fundo = ui::panel(m_Rolagem->content(), "Personagem " + id,
                           Em(0, k_Passo * static_cast<float>(indice), 560, k_AlturaDoCartao), k_Cartao);
    // The id is captured by value because the parameter refers to catalogue data that the callback
    // may outlive. Pressing the card already on view does nothing, which avoids reloading its
    // model.
    CoresDoCartao(*ui::makeButton(item.Fundo, {this, [this, id] {
                                                   Pointers::select(nullptr);
                                                   if (id != m_Vendo) Ver(id);
                                               }}));
    item.Faixa = ui::panel(item.Fundo, "Faixa", Em(0, 0, 14, k_AlturaDoCartao), k_Roxo);
    item.Nome = Texto(item.Fundo, "Nome", 40, 6, 490, 100, nome, 64, k_Tinta, BottomLeft);
    item.Descricao = Texto(item.Fundo, "Descricao", 42, 104, 300, 58, descricao, 38, k_Cinza, TopLeft);
    // The card is narrow; the whole description shows under the showcase.
    item.Descricao->setOverflow(TextOverflow::Ellipsis);
    item.EmUso = Texto(item.Fundo, "Em uso", 290, 104, 236, 58, "EM USO", 38, k_Roxo, TopRight);
    m_Itens.push_back(std::move(item));
}

// Resets what the last visit left behind and always starts on the characters tab. The order
// matters: the choice is read before it is looked up, and the showcase exists before AplicarTema
// colours it and Ver fills it. Cards come from the first opening; later ones reload the catalogue
// but do not rebuild the list.
void TelaDePersonagens::Abrir() {
    if (!m_Raiz) Montar();
    *KelsaAnuncios::AnuncioDeTeste::Fonte = m_Fonte;
    Anuncios::Preparar();
    m_Esperando = false;
    m_Aviso->object()->setActive(false);
    m_AvisoAte = 0;

    m_Catalogo = CatalogoDePersonagens::Carregar();
    LerEscolhido();
    const CatalogoDePersonagens::Personagem* escolhido = m_Catalogo ? m_Catalogo->Achar(m_Escolhido) : nullptr;

    m_Raiz->setActive(true);
    // Lets onUpdate ignore an Escape press seen in the very frame the screen opened.
    m_QuadroDeAbrir = Time::frameCount();
    m_NosCapacetes = false;
    if (m_AbaCapacetes) m_AbaCapacetes->Fechar();
    m_AbaPersonagens->object()->setActive(true);
    if (!m_Previa) CriarVitrine();
    AplicarTema();
    // With no valid choice the empty id makes Ver show the "NENHUM PERSONAGEM" state.
    Ver(escolhido ? escolhido->Id : std::string());
    Tocar("ui.notificacao");
}

// The drag control is handed the new preview each time, because DestruirVitrine discards the old
// one whenever the tab is left or the screen closes.
void TelaDePersonagens::CriarVitrine() {
    m_Previa = PreviaDePersonagem::Criar(m_Vitrine, T(k_Cartao));
    m_Vitrine->get<ArrastarParaGirar>()->Previa = m_Previa;
}

void TelaDePersonagens::DestruirVitrine() {
    if (!m_Previa) return;
    // Emptied now, so that the model and its pictures can be let go of this very frame.
    m_Previa->Mostrar(nullptr, nullptr);
    // The member is nulled before the destruction starts, so nothing reached from it can find the
    // old preview through m_Previa.
    destroy(std::exchange(m_Previa, nullptr)->object());
    if (m_Vitrine) m_Vitrine->setTexture(nullptr);
}

// Both conditions count: a wait that has not yet put an advert on screen can still be abandoned,
// and a full-screen advert without a wait of ours blocks nothing.
bool TelaDePersonagens::BloqueadoPeloAnuncio() const {
    return m_Esperando && Anuncios::MostrandoTelaCheia();
}

// Puts a character on view: texts and buttons change at once, the model follows when Carregar
// finishes. It does not return early for the id already on view, which is how Abrir and MostrarAba
// get the model back into a new showcase.
void TelaDePersonagens::Ver(const std::string& id) {
    if (BloqueadoPeloAnuncio()) return;
    // The advert was requested for the previous character, so its wait must not carry over to
    // another.
    if (id != m_Vendo) CancelarEsperaDoAnuncio();
    m_Vendo = id;

    const CatalogoDePersonagens::Personagem* entrada = m_Catalogo ? m_Catalogo->Achar(id) : nullptr;
    m_NomeGrande->setText(entrada ? std::string_view(entrada->Nome) : "NENHUM PERSONAGEM");
    m_DescricaoGrande->setText(entrada ? std::string_view(entrada->Descricao) : "");
    Atualizar();
    // Takes the previous model away now, so it does not stand under the new name during the load.
    if (m_Previa) m_Previa->Mostrar(nullptr, nullptr);

    // An empty text means that the catalogue is there but holds no such id; the message is for a
    // catalogue that did not load.
    if (!entrada) {
        m_Carregando->setText(m_Catalogo ? "" : "PERSONAGENS NÃO INSTALADOS");
        m_Carregando->object()->setActive(true);
        return;
    }
    startRoutine(Carregar(++m_Pedido, id));
}

// The id is taken by value because the routine outlives Ver's reference once it suspends. `pedido`
// is the ticket: if request 5 is still loading when another view starts request 6, 5 no longer
// equals m_Pedido and its result is dropped.
Routine TelaDePersonagens::Carregar(int pedido, std::string id) {
    m_Carregando->setText("CARREGANDO...");
    m_Carregando->object()->setActive(true);
    const auto carga = CatalogoDePersonagens::CarregarModeloAsync(id);
    co_await carga;
    // A newer view, a change of tab or a close has made this load stale.
    if (pedido != m_Pedido || !m_Previa) co_return;
    const Ref<SceneObject> modelo = carga->result;
    // The loading label stays active here and carries the failure text in place of the model.
    if (!modelo) co_return m_Carregando->setText("NÃO ACHEI O " + text::upper(id));
    // Looked up only after the wait, as the catalogue may have been read again meanwhile.
    const CatalogoDePersonagens::Personagem* entrada = m_Catalogo ? m_Catalogo->Achar(id) : nullptr;
    m_Previa->Mostrar(modelo, m_Catalogo ? m_Catalogo->IdleDe(entrada) : nullptr);
    m_Carregando->object()->setActive(false);
}

// Starts the advert that pays for the character on view. Does nothing while a wait is running,
// when nothing valid is on view, or when that character is already the chosen one.
void TelaDePersonagens::AoSelecionar() {
    if (!m_Catalogo || m_Esperando) return;
    const CatalogoDePersonagens::Personagem* entrada = m_Catalogo->Achar(m_Vendo);
    LerEscolhido();
    if (!entrada || entrada->Id == m_Escolhido) return;

    m_Esperando = true;
    // The test stays true only while the screen is open on the characters tab, still waiting and
    // still showing the same id. It copies the id, so a later change of m_Vendo makes it fail.
    m_ValidadeDoAnuncio = KelsaAnuncios::TesteDeValidade([tela = Ref<TelaDePersonagens>(this), id = entrada->Id] {
        return tela && tela->Aberta() && !tela->m_NosCapacetes && tela->m_Esperando && tela->m_Vendo == id;
    });
    Atualizar();
    Tocar("ui.clique");
    const RoutineHandle espera = startRoutine(Anuncios::AguardarRecompensado(
        {this, &TelaDePersonagens::AnuncioAcabou}, {this, &TelaDePersonagens::AnuncioIndisponivel}, m_ValidadeDoAnuncio,
        k_EsperaPeloAnuncio));
    // The routine may call back before startRoutine returns. The callback then has already cleared
    // m_Esperando, and storing the handle would leave a finished wait looking alive.
    if (m_Esperando) {
        m_EsperaDoAnuncio = espera;
        Atualizar();
    }
}

// Ends the wait first, so that Atualizar no longer sees one. The character is granted only if the
// advert was earned and the one on view is still in the catalogue; otherwise the notice tells a
// display failure from an advert left early.
void TelaDePersonagens::AnuncioAcabou(bool ganhou) {
    m_Esperando = false;
    m_EsperaDoAnuncio = nullptr;
    m_ValidadeDoAnuncio = {};
    const CatalogoDePersonagens::Personagem* entrada = m_Catalogo ? m_Catalogo->Achar(m_Vendo) : nullptr;
    if (m_Catalogo && ganhou && entrada) {
        // Copied first so that the notice does not depend on the entry after Escolher has changed
        // the choice.
        const std::string nome = entrada->Nome;
        CatalogoDePersonagens::Escolher(entrada->Id);
        LerEscolhido();
        Avisar(nome + " SELECIONADO", k_Verde);
        Tocar("ui.notificacao");
    } else {
        Avisar(Anuncios::FalhaNaUltimaExibicao() ? Anuncios::MensagemDeFalha
                                                 : "ANÚNCIO NÃO CONCLUÍDO: PERSONAGEM NÃO TROCADO",
               k_Laranja);
        Tocar("ui.erro");
    }
    Atualizar();
}

// The wait ended without an advert: same clean-up as AnuncioAcabou, but the choice is untouched
// and the button becomes pressable again.
void TelaDePersonagens::AnuncioIndisponivel() {
    m_Esperando = false;
    m_EsperaDoAnuncio = nullptr;
    m_ValidadeDoAnuncio = {};
    Avisar(Anuncios::MensagemDeFalha, k_Laranja);
    Tocar("ui.erro");
    Atualizar();
}

// Replaces any notice still showing and restarts its time. Unscaled time is used, so it expires
// even if game time is slowed or stopped: shown at 10.0, it goes at the first update after 12.2.
void TelaDePersonagens::Avisar(std::string_view texto, Color cor) {
    m_Aviso->setText(texto);
    m_Aviso->setColor(cor);
    m_Aviso->object()->setActive(true);
    m_AvisoAte = Time::unscaledNow() + k_DuracaoDoAviso;
}

// Harmless when nothing is pending: it then only resets the fields. With a live handle, Anuncios
// is told through the same validity test that the wait was started with, before the routine is
// stopped and the test cleared.
void TelaDePersonagens::CancelarEsperaDoAnuncio() {
    m_Esperando = false;
    if (m_EsperaDoAnuncio) {
        if (m_ValidadeDoAnuncio) Anuncios::CancelarEsperaRecompensado(m_ValidadeDoAnuncio);
        m_EsperaDoAnuncio.stop();
    }
    m_EsperaDoAnuncio = nullptr;
    m_ValidadeDoAnuncio = {};
}

void TelaDePersonagens::LerEscolhido() {
    const CatalogoDePersonagens::Personagem* escolhido = m_Catalogo ? m_Catalogo->Escolhido() : nullptr;
    m_Escolhido = escolhido ? escolhido->Id : std::string();
}

// Repaints everything that depends on the state, and returns at once before Montar has run. It
// does not load models or read the stored choice, so callers refresh m_Escolhido first.
void TelaDePersonagens::Atualizar() {
    if (!m_Raiz) return;
    // Read once a choice, not on every refresh: the settings store allocates.
    const CatalogoDePersonagens::Personagem* escolhido = m_Catalogo ? m_Catalogo->Achar(m_Escolhido) : nullptr;
    const std::string_view idEscolhido = escolhido ? std::string_view(escolhido->Id) : std::string_view();
    for (const Item& item : m_Itens) {
        const bool visto = item.Id == m_Vendo;
        const bool emUso = !idEscolhido.empty() && item.Id == idEscolhido;
        item.Fundo->setColor(visto ? k_Roxo : T(k_Cartao));
        item.Nome->setColor(visto ? k_Branco : T(k_Tinta));
        item.Descricao->setColor(visto ? k_Branco.withAlpha(0.8f) : T(k_Cinza));
        item.EmUso->setColor(visto ? k_Branco : k_Roxo);
        item.EmUso->object()->setActive(emUso);
        // The card on view is itself k_Roxo, so the strip of the same colour is shown only on the
        // card in use when another is on view.
        item.Faixa->object()->setActive(emUso && !visto);
    }

    const CatalogoDePersonagens::Personagem* visto = m_Catalogo ? m_Catalogo->Achar(m_Vendo) : nullptr;
    m_Roupa->setActive(*KelsaBoot::ProximaAtualizacao::GuardaRoupa && visto && visto->Id == "base");

    std::string texto;
    Color fundo = T(k_Apagado);
    Color rotulo = T(k_Tinta);
    bool pressionavel = false;
    // The order decides: the chosen character reads "SELECIONADO" even during a wait, and a
    // running wait wins over a ready advert, so the button cannot start a second one.
    if (!visto) {
        texto = "SELECIONAR";
    } else if (escolhido && escolhido->Id == visto->Id) {
        texto = "SELECIONADO";
    } else if (m_Esperando) {
        texto = Anuncios::MostrandoTelaCheia() ? "ASSISTINDO..." : Anuncios::TextoDeCarregamento();
        rotulo = T(k_Cinza);
    } else if (Anuncios::Pronto()) {
        texto = "SELECIONAR  <size=70%>ANÚNCIO</size>";
        fundo = k_Roxo;
        rotulo = k_Branco;
        pressionavel = true;
    } else {
        texto = "SELECIONAR  <size=70%>CARREGANDO</size>";
        rotulo = T(k_Cinza);
        // Still pressable without a ready advert, because AoSelecionar can wait for one to arrive.
        pressionavel = true;
    }
    m_UsarRotulo->setText(texto);
    m_UsarFundo->setColor(fundo);
    m_UsarRotulo->setColor(rotulo);
    m_Usar->setInteractable(pressionavel);
    // The advert mark belongs to any character on view that is not yet chosen, whether or not the
    // advert is ready.
    const bool comAnuncio = visto && !(escolhido && escolhido->Id == visto->Id);
    KelsaUI::IndicadorDeAnuncio::Configurar(m_Usar, m_UsarRotulo, comAnuncio, visto ? rotulo : T(k_Cinza));
}

void TelaDePersonagens::onUpdate() {
    if (!Aberta()) return;
    if (Keyboard::pressed(Key::Escape) && Time::frameCount() != m_QuadroDeAbrir && !TelaDoGuardaRoupa::Aberta()) {
        // Escape, a phone's back key too, leaves as the back button does; in the sticker editor it first leaves
        // the editor as "PRONTO" does, so its unapplied stickers are not thrown away with the screen.
        Keyboard::consume(Key::Escape);
        if (m_NosCapacetes && m_AbaCapacetes && m_AbaCapacetes->Editando())
            m_AbaCapacetes->SairDosAdesivos();
        else
            Fechar();
        return;
    }
    // The helmets tab needs none of what follows, so a notice left from the characters tab expires
    // only after coming back.
    if (m_NosCapacetes) return;
    const float agora = Time::unscaledNow();
    if (m_AvisoAte > 0 && agora > m_AvisoAte) {
        m_AvisoAte = 0;
        m_Aviso->object()->setActive(false);
    }
    // -1 stands for no wait, so its start and end count as changes too. Atualizar runs when the
    // countdown changes or a second has passed; the latter picks up an advert becoming ready. If
    // the count changes at 10.4, the next timed refresh is at 11.4.
    const int segundos = m_Esperando ? Anuncios::SegundosRestantesDaEspera() : -1;
    if (agora >= m_ProximoRelogio || segundos != m_UltimosSegundosDoAnuncio) {
        m_UltimosSegundosDoAnuncio = segundos;
        m_ProximoRelogio = agora + 1;
        Atualizar();
    }
}

// Only one tab keeps its content alive: going to the helmets destroys the character showcase, and
// coming back closes the helmets and builds it again.
void TelaDePersonagens::MostrarAba(bool capacetes) {
    if (capacetes == m_NosCapacetes || BloqueadoPeloAnuncio()) return;
    CancelarEsperaDoAnuncio();
    m_NosCapacetes = capacetes;
    if (capacetes) {
        // Makes a model load still in flight stale before its showcase goes away.
        ++m_Pedido;
        DestruirVitrine();
        m_AbaPersonagens->object()->setActive(false);
        if (!m_AbaCapacetes) {
            m_AbaCapacetes = add<AbaDeCapacetes>();
            m_AbaCapacetes->Configurar(m_AbaCapacetesRt, m_Fonte);
        }
        m_AbaCapacetes->Abrir();
    } else {
        if (m_AbaCapacetes) m_AbaCapacetes->Fechar();
        m_AbaPersonagens->object()->setActive(true);
        if (!m_Previa) CriarVitrine();
        // Moved to a local because Ver takes a reference and writes m_Vendo itself.
        const std::string vendo = std::exchange(m_Vendo, {});
        Ver(vendo);
    }
    PintarAbas();
    Tocar("ui.clique");
}

void TelaDePersonagens::PintarAbas() {
    for (const auto& [fundo, rotulo, mostrada] : {std::tuple{m_AbaPFundo, m_AbaPRotulo, !m_NosCapacetes},
                                                  std::tuple{m_AbaCFundo, m_AbaCRotulo, m_NosCapacetes}}) {
        fundo->setColor(mostrada ? k_Roxo : T(k_Cartao));
        rotulo->setColor(mostrada ? k_Branco : T(k_Tinta));
    }
}

// Repeats the conditions that show the button, so a direct call cannot open the wardrobe for
// another character or over an advert.
void TelaDePersonagens::AbrirGuardaRoupa() {
    if (!*KelsaBoot::ProximaAtualizacao::GuardaRoupa || TelaDoGuardaRoupa::Aberta() || m_Vendo != "base" ||
        BloqueadoPeloAnuncio())
        return;
    // The wardrobe stands its own showcase in the same place.
    if (m_Previa) m_Previa->object()->setActive(false);
    // Removed before being added, so the handler is registered once however often the wardrobe is
    // opened.
    TelaDoGuardaRoupa::Fechou.remove(this, &TelaDePersonagens::AoFecharGuardaRoupa);
    TelaDoGuardaRoupa::Fechou.add(this, &TelaDePersonagens::AoFecharGuardaRoupa);
    Tocar("ui.clique");
    TelaDoGuardaRoupa::Abrir();
}

void TelaDePersonagens::AoFecharGuardaRoupa() {
    TelaDoGuardaRoupa::Fechou.remove(this, &TelaDePersonagens::AoFecharGuardaRoupa);
    if (!m_Raiz) return;
    if (m_Previa) {
        m_Previa->object()->setActive(true);
        // This model was dressed before the wardrobe opened, so it is dressed again to show what
        // was changed there.
        if (m_Vendo == "base" && m_Previa->Modelo())
            KelsaPersonagem::TexturaDoPersonagem::VestirVitrine(m_Previa->Modelo());
    }
    if (!TelaDoGuardaRoupa::UltimoAviso().empty()) Avisar(TelaDoGuardaRoupa::UltimoAviso(), k_Verde);
}

// Leaves the tree built but hidden, and keeps m_Vendo. The showcase is destroyed before unused
// resources are unloaded, otherwise its model would still count as used.
void TelaDePersonagens::Fechar() {
    if (!Aberta() || BloqueadoPeloAnuncio()) return;
    CancelarEsperaDoAnuncio();
    ++m_Pedido;
    DestruirVitrine();
    if (m_AbaCapacetes) m_AbaCapacetes->Fechar();
    m_NosCapacetes = false;
    m_AbaPersonagens->object()->setActive(true);
    m_Raiz->setActive(false);
    Resources::unloadUnused();
    Tocar("ui.clique");
    // Called last, when Aberta is already false and everything has been released.
    if (m_AoFechar) m_AoFechar();
}

// Recolours from the recorded light-theme colours, not from the current ones, so repeated theme
// changes do not add up. Graphics that no longer exist are skipped.
void TelaDePersonagens::AplicarTema() {
    for (const Neutro& neutro : m_Neutros)
        if (neutro.Grafico) neutro.Grafico->setColor(T(neutro.Cor));
    if (m_Previa) m_Previa->DefinirFundo(T(k_Cartao));
    PintarAbas();
    if (m_NosCapacetes && m_AbaCapacetes) m_AbaCapacetes->AplicarTema();
    Atualizar();
}

// Empty before the first opening too, when the label has not been built.
std::string TelaDePersonagens::TextoDoAviso() const {
    return m_Aviso && m_Aviso->object()->activeSelf() ? m_Aviso->text() : "";
}

std::string TelaDePersonagens::TextoDoPrincipal() const {
    return m_UsarRotulo ? m_UsarRotulo->text() : "";
}

std::string TelaDePersonagens::TextoCarregando() const {
    return m_Carregando && m_Carregando->object()->activeSelf() ? m_Carregando->text() : "";
}

bool TelaDePersonagens::RoupaVisivel() const {
    return m_Roupa && m_Roupa->activeSelf();
}

void TelaDePersonagens::onEnable() {
    CatalogoDePersonagens::AoMudar.add(this, &TelaDePersonagens::AoMudarEscolhido);
}

void TelaDePersonagens::onDisable() {
    CatalogoDePersonagens::AoMudar.remove(this, &TelaDePersonagens::AoMudarEscolhido);
}

// The choice can change while the screen is unbuilt or hidden; LerEscolhido copes with no
// catalogue and Atualizar with no tree.
void TelaDePersonagens::AoMudarEscolhido() {
    LerEscolhido();
    Atualizar();
}

// The wardrobe's event is not owned by this screen, so the handler must be taken off here in case
// the wardrobe is still open.
void TelaDePersonagens::onDestroy() {
    CancelarEsperaDoAnuncio();
    TelaDoGuardaRoupa::Fechou.remove(this, &TelaDePersonagens::AoFecharGuardaRoupa);
    DestruirVitrine();
}

} // namespace KelsaMenu
