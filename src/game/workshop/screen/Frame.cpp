// The workshop screen's frame: building it, opening and closing, the page switch with its camera views, the footer
// with the guard against leaving unsaved, saving behind an advert, and the work of each frame.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Masks.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/workshop/PainelVorniskDaR1250.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace KelsaVadarez {
namespace {

using Pagina = PainelDaVadarez::Pagina;

// The sticker pages serve the car too, despite their names: TampaDosAdesivos acts on them just
// when a car is open.
bool NosAdesivos(Pagina pagina) {
    return pagina == Pagina::MotoAdesivos || pagina == Pagina::MotoAdesivoImagem;
}

void Limpar(const Ref<UiRect>& pai) {
    if (!pai) return;
    // Deactivated at once, so that the layout forced below no longer counts what is going.
    for (const Ref<Transform>& filho : pai->transform()->childrenCopy()) {
        filho->object()->setActive(false);
        destroy(filho->object().get());
    }
}

} // namespace

// Builds the whole widget tree once; m_Raiz marks it as built, so each entry point can call this
// freely. Buttons and panel end up inactive, and MostrarBotao, MostrarBotaoDoSom, Abrir and
// AbrirMoto switch them on.
void PainelDaVadarez::Construir() {
    if (m_Raiz) return;
    m_Fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    m_Circulo = CriarCirculo();

    m_Canvas = ui::overlay("Canvas da Vadarez", 900, CanvasScaling::blend({1920, 1080}, 0.5f));
    m_Raiz = m_Canvas->object();
    m_Raiz->keepAcrossScenes();
    // Esconder may have run before there was a canvas, so the flag it left is applied here.
    m_Canvas->setEnabled(!m_Escondido);
    m_AreaSegura = KelsaUI::AreaSegura::Criar(m_Canvas.get());

    m_BotaoVadarez = BotaoRedondo("Botao Vadarez", "VADAREZ", {-150, 520}, 150, k_Laranja, [] {
        if (const Ref<Vadarez> vadarez = Vadarez::Instancia()) vadarez->PedirAbrir();
    });
    m_BotaoSom = BotaoRedondo(
        // Left of the car HUD's column of buttons, which it would otherwise cover.
        "Botao Som do Carro", "SOM", {-300, 690}, 120, k_Verde,
        [] {
            if (const Ref<Vadarez> vadarez = Vadarez::Instancia()) vadarez->AlternarSomDoCarro();
        },
        &m_FundoDoBotaoSom);
    m_BotaoVadarez->setActive(false);
    m_BotaoSom->setActive(false);

    const Ref<Picture> painel =
        ui::panel(m_AreaSegura.get(), "Painel da Vadarez",
                  {{1, 0}, {1, 1}, anchor::kRight, {-k_Margem, 0}, {k_Largura, -2 * k_Margem}}, k_Fundo);
    painel->setTouchable(true); // the orbit must not start under the panel
    m_Painel = painel->uiRect();

    m_Titulo = Texto("Titulo", m_Painel.get(), "VADAREZ", 38, k_Texto, TextAlign::Left);
    m_Titulo->setUpperCase(true); // a part's name, translated as written
    // The bands of the panel, measured from its edges: title 12 to 62 down, rule 65 to 68, list
    // from 78 down to 140 above the bottom, notice 136 to 96, footer buttons 86 to 16. Moving one
    // means checking its neighbours.
    Encaixar(m_Titulo->uiRect(), {0, 1}, {1, 1}, {20, -62}, {-20, -12});
    m_Subtitulo = Texto("Carro", m_Painel.get(), "", 24, k_TextoApagado, TextAlign::Right);
    Encaixar(m_Subtitulo->uiRect(), {0, 1}, {1, 1}, {20, -62}, {-20, -12});
    m_Subtitulo->setWrap(false);
    m_Subtitulo->setOverflow(TextOverflow::Ellipsis);
    const Ref<Picture> filete = ui::panel(m_Painel.get(), "Filete", {}, k_Laranja);
    Encaixar(filete->uiRect(), {0, 1}, {1, 1}, {20, -68}, {-20, -65});

    const Ref<Picture> lista = ui::panel(m_Painel.get(), "Lista", {}, Color(1, 1, 1, 0));
    // The picture is fully transparent; it is there to take touches, so a drag that starts between
    // two rows still lands on the list.
    lista->setTouchable(true);
    m_Lista = lista->uiRect();
    Encaixar(m_Lista, {0, 0}, {1, 1}, {12, 140}, {-12, -78});
    lista->object()->add<RectClip>();
    m_Conteudo = ui::node(lista.get(), "Conteudo", {{0, 1}, {1, 1}, anchor::kTop, {}, {0, 0}});
    const Ref<StackLayout> coluna = m_Conteudo->object()->add<StackLayout>();
    coluna->direction = StackLayout::Direction::Column;
    coluna->spacing = k_Espaco;
    coluna->padding = {0, 8, 0, 4};
    coluna->expandsWidths = true;
    // The column stretches to the list's width by its anchors, but its height has to follow its
    // rows, since that height is what the scroll view scrolls over.
    m_Conteudo->object()->add<FitContent>()->height = FitContent::Fit::Preferred;
    m_Rolagem = lista->object()->add<ScrollView>();
    m_Rolagem->setContent(m_Conteudo);
    m_Rolagem->horizontal = false;
    m_Rolagem->edges = ScrollView::Edges::Clamped;
    m_Rolagem->wheelStep = 30;

    // m_Rodape is the one-line notice that Avisar writes; m_Rodapes, just below, is the box that
    // holds the footer buttons.
    m_Rodape = Texto("Aviso", m_Painel.get(), "", 22, k_TextoApagado, TextAlign::Center);
    Encaixar(m_Rodape->uiRect(), {0, 0}, {1, 0}, {16, 96}, {-16, 136});
    m_Rodape->setAutoSize(15, 22);
    m_Rodapes = Retangulo("Rodape", m_Painel.get());
    Encaixar(m_Rodapes, {0, 0}, {1, 0}, {16, 16}, {-16, 86});

    ConstruirEditorDeAdesivos();
    m_Painel->object()->setActive(false);
}

// Starts a car visit. The order matters: the snapshot needs m_Tuning set, the width is measured
// with the panel active, and Ir draws a footer that already asks Pendente. A null tuning leaves
// the panel without content, because Redesenhar stops when there is no vehicle.
void PainelDaVadarez::Abrir(Ref<Vadarez> vadarez, Ref<TuningDoCarro> tuning, std::shared_ptr<PortaMalas> porta) {
    Construir();
    m_Vadarez = vadarez;
    m_Tuning = tuning;
    m_Porta = std::move(porta);
    m_Moto = nullptr;
    m_PecaAtual = nullptr;
    m_FecharNoProximo = false;
    m_PortaAntesDosAdesivos = false;
    m_Aberto = true;
    ReiniciarAdesivos();
    m_Painel->object()->setActive(true);
    // Named as the garage and the share note name it, never by its object's key.
    m_Subtitulo->setText(NomeDoCarroAberto());
    TirarFoto();
    AjustarLargura();
    Ir(Pagina::Principal);
}

void PainelDaVadarez::AbrirMoto(Ref<Vadarez> vadarez, Ref<PecasDaMoto> moto) {
    Construir();
    m_Vadarez = vadarez;
    m_Tuning = nullptr;
    m_Porta = nullptr;
    m_Moto = moto;
    // Runs before TirarFoto, so whatever it changes on the moto belongs to the starting state and
    // doesn't count as an unsaved change.
    if (moto) PainelVorniskDaR1250::Preparar(*moto);
    m_PecaAtual = nullptr;
    m_SalvarMotoAte = 0;
    m_Importando = false;
    ReiniciarAdesivos();
    m_FecharNoProximo = false;
    m_Aberto = true;
    m_Painel->object()->setActive(true);
    m_Subtitulo->setText(NomeDaMoto(moto.get()));
    TirarFoto();
    AjustarLargura();
    Ir(Pagina::MotoPrincipal);
    OferecerGuardado();
}

void PainelDaVadarez::Fechar() {
    AvisarZevovaAoSair();
    m_Aberto = false;
    m_FecharNoProximo = false;
    if (m_Painel) m_Painel->object()->setActive(false);
    // Has to come before the vehicle references are cleared below: both Pendente and Descartar
    // reach the config through them.
    if (Pendente()) Descartar();
    FecharAdesivos();
    FecharCompartilhar();
    m_Foto.clear();
    m_TemFoto = false;
    m_SairSemSalvarAte = 0;
    // A note belongs to the visit that showed it: its timer only runs while open.
    m_AvisoAte = 0;
    if (m_Rodape) m_Rodape->setText("");
    m_Tuning = nullptr;
    m_Porta = nullptr;
    m_Moto = nullptr;
    m_PecaAtual = nullptr;
    m_SalvarMotoAte = 0;
    m_Importando = false;
    m_BarraDoGrave = nullptr;
    m_TextoDoGrave = nullptr;
}

// Hiding switches off the canvas alone; page, snapshot and vehicle stay. onUpdate stands still
// meanwhile, but deadlines are absolute times, so one that passed while hidden takes effect on the
// first update after showing.
void PainelDaVadarez::Esconder(bool esconder) {
    if (esconder == m_Escondido) return;
    m_Escondido = esconder;
    if (m_Canvas) m_Canvas->setEnabled(!esconder);
}

void PainelDaVadarez::MostrarBotao(bool mostrar) {
    if (!mostrar && !m_Raiz) return; // asked every frame: hiding never builds
    Construir();
    if (m_BotaoVadarez->activeSelf() != mostrar) m_BotaoVadarez->setActive(mostrar);
}

void PainelDaVadarez::MostrarBotaoDoSom(bool mostrar, bool ligado) {
    if (!mostrar && !m_Raiz) return;
    Construir();
    if (m_BotaoSom->activeSelf() != mostrar) m_BotaoSom->setActive(mostrar);
    if (mostrar && m_FundoDoBotaoSom) m_FundoDoBotaoSom->setColor(ligado ? k_Verde : Color(0.25f, 0.25f, 0.28f, 0.92f));
}

// Publishes in FatiaDaTela the share of the width that the panel covers. A panel plus margin of
// 480 in a parent of 1920 gives 0.25; 240 would give 0.125 and is raised to 0.18. A parent not yet
// laid out, with a width of 1 or less, leaves the old value.
void PainelDaVadarez::AjustarLargura() {
    if (!m_Painel) return;
    Layout::settle(m_Raiz.get());
    const Ref<UiRect> pai = m_Painel->parentRect();
    if (pai && pai->width() > 1) FatiaDaTela = std::clamp((m_Painel->width() + k_Margem) / pai->width(), 0.18f, 0.5f);
}

PainelDaVadarez::Pagina PainelDaVadarez::PaginaInicial() const {
    return m_Moto ? Pagina::MotoPrincipal : Pagina::Principal;
}

bool PainelDaVadarez::TemVeiculo() const {
    return m_Tuning || m_Moto;
}

// Closes an open trunk on entering the sticker pages and opens it again on leaving them. Going
// from one sticker page to the other keeps the memory, since the trunk is already shut and the
// flag isn't touched. A trunk found closed stays closed afterwards.
void PainelDaVadarez::TampaDosAdesivos(Pagina para) {
    if (!m_Tuning || !m_Porta || !m_Porta->Existe()) return;
    if (NosAdesivos(para)) {
        if (m_Porta->Aberta()) {
            m_Porta->NaHora(false);
            m_PortaAntesDosAdesivos = true;
        }
    } else if (std::exchange(m_PortaAntesDosAdesivos, false)) {
        m_Porta->Abrir(true);
    }
}

// The way to change page: it settles the trunk, picks the camera view, switches the sticker editor
// on or off and draws from the top. Setting m_Pagina directly would skip all of that.
void PainelDaVadarez::Ir(Pagina pagina) {
    TampaDosAdesivos(pagina);
    m_Pagina = pagina;
    // A confirmation half given on the old page must not carry over to the new one.
    m_ConfirmarAte = 0;
    using enum CameraDaVadarez::Vista;
    switch (pagina) {
    case Pagina::Rodas:
    case Pagina::Pneus:
    case Pagina::Tamanho:
        if (m_Vadarez) m_Vadarez->Vista(Roda);
        break;
    case Pagina::Suspensao:
        if (m_Vadarez) m_Vadarez->Vista(Lado);
        break;
    case Pagina::Cambagem:
        if (m_Vadarez) m_Vadarez->Vista(Frente);
        break;
    case Pagina::Som:
        if (m_Vadarez) m_Vadarez->Vista(PortaMalas);
        break;
    case Pagina::MotoPeca:
        if (m_Vadarez) m_Vadarez->VistaDaPeca(m_PecaAtual);
        break;
    case Pagina::MotoAdesivos:
    case Pagina::MotoAdesivoImagem:
        // When the 2D view doesn't open, the switch ends here, and this call neither turns the
        // editor on nor draws the page.
        if (!AbrirAVista2D()) return;
        break;
    default:
        if (m_Vadarez) m_Vadarez->Vista(Orbita);
        break;
    }
    LigarEditorDeAdesivos(pagina == Pagina::MotoAdesivos);
    Redesenhar(true);
}

namespace {

// The default covers the car's start page, and also MotoPeca when no part is chosen; with a part,
// Redesenhar uses the part's own name instead.
std::string TituloDa(Pagina pagina) {
    switch (pagina) {
    case Pagina::Rodas: return "RODAS";
    case Pagina::Pneus: return "PNEUS";
    case Pagina::Tamanho: return "TAMANHO DA RODA";
    case Pagina::Suspensao: return "SUSPENSÃO";
    case Pagina::Cambagem: return "CAMBAGEM";
    case Pagina::Pintura: return "PINTURA";
    case Pagina::Som: return "SOM AUTOMOTIVO";
    case Pagina::MotoPrincipal: return "VADAREZ DA MOTO";
    case Pagina::MotoZevova: return PainelDaVadarez::NomeDoModulo();
    case Pagina::MotoAdesivos: return "ADESIVOS";
    case Pagina::MotoAdesivoImagem: return "IMAGEM DO ADESIVO";
    case Pagina::MotoImportar: return "IMPORTAR";
    default: return "VADAREZ";
    }
}

} // namespace

// Rebuilds the current page from nothing, so pointers to its rows don't survive a call. With
// doTopo false the reader stays at the same relative height, as after a save.
void PainelDaVadarez::Redesenhar(bool doTopo) {
    if (!m_Conteudo || !TemVeiculo()) return;
    // Read before the rows go, since clearing them changes the height the fraction refers to. 1 is
    // the top.
    const float rolagem = m_Rolagem ? m_Rolagem->scrollFraction().y : 1;
    Limpar(m_Conteudo);
    // The bar and its text are rows of the page just cleared; onUpdate would otherwise go on
    // resizing a destroyed bar. The page that shows them has to set them again.
    m_BarraDoGrave = nullptr;
    m_TextoDoGrave = nullptr;
    m_Titulo->setText(m_Pagina == Pagina::MotoPeca && m_PecaAtual ? m_PecaAtual->Nome : TituloDa(m_Pagina));
    if (NosAdesivos(m_Pagina)) {
        // A sticker page that fails has given the pages up and drawn the start page itself.
        if (!MontarPaginaDosAdesivos()) return;
    } else {
        MontarPagina();
    }
    Rodapes();
    // The fraction set next only means something once the new rows have given the content its
    // height.
    Layout::settle(m_Raiz.get());
    if (m_Rolagem) {
        m_Rolagem->stop();
        m_Rolagem->setVerticalFraction(doTopo ? 1 : rolagem);
    }
}

// The sticker pages don't come through here, because Redesenhar sends them to
// MontarPaginaDosAdesivos. An unlisted page falls back to the car's start page.
void PainelDaVadarez::MontarPagina() {
    switch (m_Pagina) {
    case Pagina::Rodas: return Rodas();
    case Pagina::Pneus: return Pneus();
    case Pagina::Tamanho: return PaginaDoTamanho();
    case Pagina::Suspensao: return Suspensao();
    case Pagina::Cambagem: return Cambagem();
    case Pagina::Pintura: return Pintura();
    case Pagina::Som: return Som();
    case Pagina::MotoPrincipal: return MotoPrincipal();
    case Pagina::MotoPeca: return MotoPeca();
    case Pagina::MotoZevova: return MotoZevova();
    case Pagina::MotoImportar: return MotoImportar();
    default: return Principal();
    }
}

// Works out which buttons the present state calls for, then changes as little as possible on
// screen. It can be called after any change of page, pending edits, saving or exit question. A new
// state that alters what a button does must also alter its label, since labels are all that is
// compared.
void PainelDaVadarez::Rodapes() {
    if (!m_Rodapes) return;
    struct Um {
        const char* Texto;
        Color Cor;
        Acao Faz;
    };
    std::vector<Um> botoes;
    // The page is read when the button is tapped, not when it is built, so a VOLTAR kept across
    // pages still goes to the right place. From the image page it goes back one step, to the
    // stickers.
    if (m_Pagina != PaginaInicial())
        botoes.push_back({"VOLTAR", k_Botao, [this] {
                              Ir(m_Pagina == Pagina::MotoAdesivoImagem ? Pagina::MotoAdesivos : PaginaInicial());
                          }});
    const Acao sair = [this] { PedirSair(); };
    if (Pendente()) {
        // The button stays tappable while it reads SALVANDO...; SalvarComAnuncio ignores the tap.
        botoes.push_back({m_Salvando ? "SALVANDO..." : "SALVAR", k_Verde, [this] { SalvarComAnuncio(); }});
        if (m_SairSemSalvarAte > Time::unscaledNow())
            botoes.push_back({"SAIR SEM SALVAR?", k_Vermelho, sair});
        else
            botoes.push_back({"SAIR", k_Laranja, sair});
    } else {
        botoes.push_back({m_Pagina == PaginaInicial() ? "SAIR DA VADAREZ" : "SAIR", k_Laranja, sair});
    }
    // The same buttons are kept: one built again under a finger that is pressing it loses the tap.
    if (std::ranges::equal(BotoesDoRodape(), botoes, {}, {}, [](const Um& um) { return std::string(um.Texto); }))
        return;
    // So is a button that stays, by its label, over where it stood, as VOLTAR when SALVAR comes in beside it.
    std::vector<Ref<SceneObject>> antigos;
    for (const Ref<Transform>& filho : m_Rodapes->transform()->childrenCopy()) {
        if (filho->object()->activeSelf()) antigos.push_back(filho->object());
    }
    const float n = float(botoes.size());
    const float tamanho = botoes.size() < 3 ? 28 : 24;
    // Finds an old button with the same label whose middle falls in the new slot. From VOLTAR,
    // SAIR to VOLTAR, SALVAR, SAIR, the old middles 0.25 and 0.75 lie in the slots 0 to 0.33 and
    // 0.67 to 1, so both are kept and only SALVAR is built.
    const auto fica = [&](const Um& um, float de, float ate) -> Ref<SceneObject> {
        for (Ref<SceneObject>& antigo : antigos) {
            const Ref<UiRect> caixa = antigo ? antigo->get<UiRect>() : nullptr;
            const Ref<Label> rotulo = antigo ? antigo->getInChildren<Label>() : nullptr;
            if (!caixa || !rotulo || rotulo->text() != um.Texto) continue;
            const float meio = (caixa->anchorMin().x + caixa->anchorMax().x) / 2;
            if (meio < de || meio > ate) continue;
            // Taking the entry out keeps it from being claimed twice, and what is still in antigos
            // at the end is exactly what must be removed.
            return std::exchange(antigo, nullptr);
        }
        return nullptr;
    };
    std::vector<Ref<SceneObject>> novos;
    for (std::size_t i = 0; i < botoes.size(); ++i) {
        const float de = float(i) / n, ate = float(i + 1) / n;
        Ref<SceneObject> botao = fica(botoes[i], de, ate);
        if (!botao)
            botao = Botao(m_Rodapes.get(), botoes[i].Texto, false, true, botoes[i].Faz, tamanho, &botoes[i].Cor);
        // Inner edges give up 4 each, which makes a gap of 8 between neighbours, while the outer
        // edges stay flush with the box.
        const float esquerda = i > 0 ? 4 : 0, direita = i + 1 < botoes.size() ? 4 : 0;
        Encaixar(botao->get<UiRect>(), {de, 0}, {ate, 1}, {esquerda, 0}, {-direita, 0});
        // A longer translation shrinks rather than lose its end.
        if (const Ref<Label> rotulo = botao->getInChildren<Label>()) {
            // Kept buttons need this as well: they may come from a row of another count, and the
            // size drops from 28 to 24 at three buttons.
            rotulo->setFontSize(tamanho);
            rotulo->setAutoSize(16, tamanho);
        }
        novos.push_back(botao);
    }
    for (const Ref<SceneObject>& antigo : antigos) {
        if (!antigo) continue;
        antigo->setActive(false);
        destroy(antigo.get());
    }
    // In the order they read, as the list of the footer's labels reads them.
    for (std::size_t i = 0; i < novos.size(); ++i) novos[i]->transform()->setSiblingIndex(int(i));
}

// A new notice replaces the one showing and restarts its time; onUpdate clears it.
void PainelDaVadarez::Avisar(std::string_view texto, Color cor, float segundos) {
    if (!m_Rodape) return;
    m_Rodape->setText(texto);
    m_Rodape->setColor(cor);
    m_AvisoAte = Time::unscaledNow() + segundos;
}

std::string PainelDaVadarez::TextoDoAviso() const {
    return m_Rodape && m_Rodape->isVisible() ? m_Rodape->shownText() : std::string();
}

std::vector<std::string> PainelDaVadarez::BotoesDoRodape() const {
    std::vector<std::string> rotulos;
    if (!m_Rodapes) return rotulos;
    for (Transform* filho : m_Rodapes->transform()->children()) {
        // A button that Rodapes has just removed is inactive but may still be among the children,
        // so it is left out.
        if (!filho->object()->activeSelf()) continue;
        if (const Ref<Label> rotulo = filho->getInChildren<Label>()) rotulos.push_back(rotulo->text());
    }
    return rotulos;
}

namespace {

std::string Assinatura(const Ref<TuningDoCarro>& tuning, const Ref<PecasDaMoto>& moto) {
    if (tuning) return tuning->Config.Assinatura();
    if (moto) return moto->Config().Assinatura();
    return {};
}

} // namespace

// Compares the config's signature with the one taken by TirarFoto, so an edit that is undone by
// hand stops counting as pending. m_TemFoto is kept apart from the text, as an empty snapshot
// would not tell whether one was taken.
bool PainelDaVadarez::Pendente() const {
    return m_TemFoto && TemVeiculo() && Assinatura(m_Tuning, m_Moto) != m_Foto;
}

// Makes the present config the saved state: called on opening and after a save. It also withdraws
// an exit question, which has lost its subject.
void PainelDaVadarez::TirarFoto() {
    m_TemFoto = TemVeiculo();
    m_Foto = Assinatura(m_Tuning, m_Moto);
    m_SairSemSalvarAte = 0;
}

void PainelDaVadarez::Descartar() {
    if (m_Tuning)
        m_Tuning->Descartar();
    else if (m_Moto)
        m_Moto->Descartar();
    m_Foto.clear();
    m_TemFoto = false;
}

// With unsaved changes the first tap only asks, and the second within 3 seconds leaves. A tap at
// 10 arms it until 13: one at 12 closes, one at 13 asks again. Ignored while a save is waiting on
// the advert.
void PainelDaVadarez::PedirSair() {
    if (m_Salvando) return;
    const float agora = Time::unscaledNow();
    if (Pendente() && !(m_SairSemSalvarAte > agora)) {
        m_SairSemSalvarAte = agora + 3;
        Avisar("Você tem modificações não salvas. Toque de novo para sair sem salvar.", k_Aviso, 3);
        Rodapes();
        return;
    }
    if (m_Vadarez) m_Vadarez->Fechar();
}

void PainelDaVadarez::SalvarComAnuncio() {
    if (m_Salvando || !Pendente()) return;
    // Set before the call, so that a callback run at once can clear it without being overwritten
    // afterwards.
    m_Salvando = true;
    KelsaAnuncios::Anuncios::IntersticialOuSegue(
        {this, [this, tuning = m_Tuning, moto = m_Moto] { AoSalvar(tuning, moto); }});
    Rodapes();
}

// Runs when the advert is done, by which time the visit may have ended or another vehicle may be
// open. It saves only if the vehicle the save began with is still the current one; m_Salvando is
// cleared either way, or no later save could start.
void PainelDaVadarez::AoSalvar(Ref<TuningDoCarro> tuning, Ref<PecasDaMoto> moto) {
    m_Salvando = false;
    if (tuning && tuning == m_Tuning)
        tuning->Salvar();
    else if (moto && moto == m_Moto)
        moto->Salvar();
    else
        return;
    TirarFoto();
    Avisar("Modificações salvas.", k_TextoApagado, 3);
    KelsaSom::Som::Tocar("ui.notificacao", KelsaSom::CategoriaDeSom::Interface);
    Redesenhar(false);
}

// The frame's work, in order: a close put off from the last frame, Esc, the sticker view, expired
// deadlines, the bass bar. In the deadline fields 0 means none is running.
void PainelDaVadarez::onUpdate() {
    if (!m_Aberto || m_Escondido || !TemVeiculo()) return;
    if (std::exchange(m_FecharNoProximo, false)) {
        if (m_Vadarez) m_Vadarez->Fechar();
        return;
    }
    // Esc goes back by steps: the sticker editor may use it first, then an inner page returns to
    // the start page, and on the start page it closes. That close waits one frame, so the workshop
    // still counts as open for the rest of the frame in which the key was pressed.
    if (Vadarez::Apertou(Key::Escape)) {
        if (EscDosAdesivos()) return;
        if (m_Pagina != PaginaInicial())
            Ir(PaginaInicial());
        else
            m_FecharNoProximo = true;
        return;
    }
    if (NosAdesivos(m_Pagina)) {
        if (!AdesivosNaVista2D()) return;
        if (m_Pagina == Pagina::MotoAdesivos) AtualizarEditorDeAdesivos();
    }

    const float agora = Time::unscaledNow();
    if (m_SalvarMotoAte > 0 && agora >= m_SalvarMotoAte) {
        m_SalvarMotoAte = 0;
        Rodapes();
    }
    if (m_SairSemSalvarAte > 0 && agora >= m_SairSemSalvarAte) {
        m_SairSemSalvarAte = 0;
        Rodapes();
    }
    if (m_ConfirmarAte > 0 && agora >= m_ConfirmarAte) {
        m_ConfirmarAte = 0;
        // The redraw takes a confirmation back off its button. On the sticker page it is skipped
        // during a gesture or while a bar is held, because rebuilding would destroy the control
        // under the finger.
        const bool redesenha =
            m_Pagina == PaginaInicial() || m_Pagina == Pagina::MotoPeca || m_Pagina == Pagina::MotoZevova ||
            m_Pagina == Pagina::MotoImportar ||
            (m_Pagina == Pagina::MotoAdesivos && m_Gesto == GestoDoAdesivo::Nenhum && !m_BarraApertada);
        if (redesenha) Redesenhar();
    }
    if (m_ConsertoAte > 0 && agora >= m_ConsertoAte) {
        m_ConsertoAte = 0;
        if (m_Pagina == PaginaInicial()) Redesenhar();
    }
    if (m_AvisoAte > 0 && agora > m_AvisoAte) {
        m_AvisoAte = 0;
        if (m_Rodape) m_Rodape->setText("");
    }

    // The pointer is set just while the page with the bar is drawn. The width is a share of the
    // track: a level of 0.35 on a track of 200 gives 70, and a sound system that is missing or
    // inactive gives 0.
    if (m_BarraDoGrave && m_Tuning) {
        const Ref<MontagemDoSom> montagem = m_Tuning->Som();
        const Ref<KelsaSomAutomotivo::SomAutomotivo> som = montagem ? montagem->Som() : nullptr;
        const float grave = som && som->object()->activeInHierarchy() ? std::clamp(som->Grave(), 0.0f, 1.0f) : 0;
        if (const Ref<UiRect> trilho = m_BarraDoGrave->parentRect()) m_BarraDoGrave->setWidth(trilho->width() * grave);
    }
}

// The canvas is a separate object kept across scenes, so it would outlive this component if not
// destroyed here.
void PainelDaVadarez::onDestroy() {
    if (m_Raiz) destroy(m_Raiz.get());
}

} // namespace KelsaVadarez
