/*
 * Runs the screen on which the player picks the paint of the police cars or bikes. While he stands
 * at the spot the action is offered; the first opening builds the interface, later ones show it
 * again, and the preview vehicle lives only from opening to closing. Changing page rebuilds the
 * cards and restarts the routine that loads the preview model. A pick goes to the car or bike
 * code, and the cards are then coloured from what that code reports as current. While an import is
 * running the player can't close, change page or pick, and callbacks that come later first check
 * that the screen still exists.
 */
#include "game/police/TelaDaViatura.h"

#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/BotaoVoltar.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/menu/showcase/PreviaDeVeiculo.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/vehicles/SkinDaViatura.h"
#include "game/workshop/DownloadDeTextura.h"
#include "game/workshop/ImagensDaVadarez.h"

namespace ZavivuvAzuv {
namespace {

using enum TextAlign;
using KelsaAnuncios::Anuncios;
using KelsaControles::CursorComF1;
using KelsaVadarez::ImagemDaVadarez;
using KelsaVadarez::ImagensDaVadarez;

constexpr Color k_Branco{1, 1, 1, 1};
// From the top of one card to the top of the next, gap included.
constexpr float k_Passo = TelaDaViatura::k_AlturaDoCartao + TelaDaViatura::k_Vao;
constexpr float k_LarguraDaLista = 560;
constexpr float k_LarguraDaVitrine = 1490;
constexpr const char* k_Secao = "viatura";

Placement Em(float x, float y, float largura, float altura) {
    return Placement::topLeft(x, y, largura, altura);
}

Color T(Color cor) {
    return KelsaUI::TemaDaInterface::Cor(cor);
}

void Tocar(std::string_view som) {
    KelsaSom::Som::Tocar(som, KelsaSom::CategoriaDeSom::Interface);
}

// Takes the first font whose file name starts with "Teko", else the fallback. "a/b/Teko-X" is cut
// to "Teko-X"; in a path without a slash the search gives npos, which plus 1 wraps to 0, so the
// whole path is compared.
Asset<Font> AcharFonte() {
    for (const std::string& caminho : Resources::list<Font>("")) {
        const std::string_view nome = std::string_view(caminho).substr(caminho.find_last_of('/') + 1);
        if (nome.starts_with("Teko")) return Resources::load<Font>(caminho);
    }
    return KelsaTrabalhos::RecursosDaConclusao::Fonte();
}

} // namespace

// Only the component and its font are made here; the widgets wait for the first Abrir, and Montar
// needs the font by then.
Ref<TelaDaViatura> TelaDaViatura::Criar(const SceneEntity* pai) {
    const Ref<TelaDaViatura> tela = SceneObject::create("Viatura (interface)", pai)->add<TelaDaViatura>();
    tela->m_Fonte = AcharFonte();
    return tela;
}

bool TelaDaViatura::Aberta() const {
    return m_Aberta;
}

// False before the first opening, when there is no tab yet. It reads the tab's own flag, so it can
// be true while the screen is closed.
bool TelaDaViatura::AbaDaMotoVisivel() const {
    return m_AbaMoto.Fundo && m_AbaMoto.Fundo->object()->activeSelf();
}

// Leaving the spot closes the screen at once, except during an import, when it stays open for the
// answer.
void TelaDaViatura::JogadorNoPonto(bool dentro) {
    m_Dentro = dentro;
    if (!dentro && m_Aberta && !m_Ocupado) Fechar();
}

void TelaDaViatura::onUpdate() {
    // A close asked for by key or by the back button is done here, at the start of an update.
    // Returning at once keeps this same update from reading k_Tecla, which also opens the screen.
    if (std::exchange(m_FecharNoProximo, false)) return Fechar();
    if (m_Aberta) {
        // Zero in m_AvisoAte means no message is waiting to be hidden. Unscaled time lets a
        // message expire even when game time is slowed or stopped.
        if (!m_Ocupado && (Anuncios::TeclaParaOJogo(Key::Escape) || Anuncios::TeclaParaOJogo(k_Tecla)))
            m_FecharNoProximo = true;
        else if (m_AvisoAte > 0 && Time::unscaledNow() >= m_AvisoAte) {
            m_AvisoAte = 0;
            m_Aviso->object()->setActive(false);
        }
        return;
    }
    if (!m_Dentro) return;
    // Button and key both lead to Abrir, which ignores a second call once the screen is open.
    KelsaTrabalhos::AcaoNoLugar::Oferecer(this, KelsaTrabalhos::AcaoNoLugar::Lugar, "VIATURA", "MODIFICAR",
                                          {this, &TelaDaViatura::Abrir}, KelsaTrabalhos::IconesDeAcao::Viatura());
    if (Anuncios::TeclaParaOJogo(k_Tecla)) Abrir();
}

// Does nothing when already open or when the player has left the spot. Montar has to come first,
// since the lines after it use the widgets it makes.
void TelaDaViatura::Abrir() {
    if (m_Aberta || !m_Dentro) return;
    if (!m_Tela) Montar();
    m_Aberta = true;
    m_Tela->setActive(true);
    m_AvisoAte = 0;
    m_Aviso->object()->setActive(false);
    // Remembers whether this screen was the one to free the cursor, so that closing gives back
    // only what was taken here, even if the mode changes meanwhile.
    m_SoltouCursor = KelsaControles::ModoPC::Ativo();
    if (m_SoltouCursor) CursorComF1::Liberar(true);
    // The widgets outlive each closing, so the theme may have changed since they were coloured.
    // The base colours kept in m_Neutros are run through it again.
    for (const Neutro& neutro : m_Neutros)
        if (neutro.Grafico) neutro.Grafico->setColor(T(neutro.Cor));
    // Fechar destroyed the last preview, so each opening makes a new one and hands it to the drag
    // control. The screen can go on without it: both loading routines check m_Previa before use.
    if (!m_Previa) {
        guarded("the police-vehicle preview", [this] {
            m_Previa = KelsaMenu::PreviaDeVeiculo::Criar(m_Vitrine, T(k_Cartao));
            m_Vitrine->get<KelsaMenu::ArrastarParaGirar>()->Previa = m_Previa;
        });
    }
    m_AbaMoto.Fundo->object()->setActive(*KelsaBoot::ProximaAtualizacao::MotosDaPolicia);
    // Each opening starts on the car page. The call also fills the list and starts the model load,
    // which is why the preview is made before it.
    MostrarAba(false);
    Tocar("ui.notificacao");
}

// The load is stopped before the preview goes, so the routine can't resume and show a model in it.
// The member is emptied along with the object, which tells the next Abrir to make another.
void TelaDaViatura::Fechar() {
    if (!m_Aberta) return;
    m_Aberta = false;
    m_Carga.stop();
    if (m_Previa) destroy(std::exchange(m_Previa, nullptr)->object());
    if (m_Vitrine) m_Vitrine->setTexture(nullptr);
    m_Tela->setActive(false);
    DevolverOCursor();
}

// The flag is cleared as it is read, so Fechar followed by onDestroy gives the cursor back once.
void TelaDaViatura::DevolverOCursor() {
    if (std::exchange(m_SoltouCursor, false)) CursorComF1::Liberar(false);
}

// Also covers a screen destroyed while open, when Fechar never ran.
void TelaDaViatura::onDestroy() {
    DevolverOCursor();
    m_Carga.stop();
    if (m_Previa) destroy(m_Previa->object());
    if (m_Tela) destroy(m_Tela);
}

// Builds everything switched off; Abrir shows it. Positions are laid out for a canvas of 2200 by
// 1080: the list spans 50 to 610 and the showcase 660 to 2150, which leaves 50 at either side.
void TelaDaViatura::Montar() {
    m_Tela = ui::overlay("Tela da Viatura", 950, CanvasScaling::blend({2200, 1080}, 0.5f), this)->object();
    m_Tela->setActive(false);
    // The full background takes touches, so that they don't fall through to what lies beneath the
    // screen.
    Registrar(ui::panel(m_Tela, "Fundo", Placement::fill(), k_Fundo))->setTouchable(true);
    const Ref<UiRect> conteudo = KelsaUI::AjusteDoBloco::Criar(KelsaUI::AreaSegura::Criar(m_Tela));

    const auto texto = [this](const SceneEntity* pai, std::string nome, const Placement& lugar, std::string_view t,
                              float tamanho, Color cor, TextAlign alinhamento) {
        const Ref<Label> rotulo = ui::label(pai, std::move(nome), lugar, t, tamanho, cor, alinhamento, m_Fonte);
        rotulo->setTouchable(false);
        rotulo->setMarkup(true);
        return rotulo;
    };
    Registrar(texto(conteudo, "Titulo", Em(211, 22, 1100, 150), "VIATURA DA POLÍCIA", 94, k_Tinta, TopLeft));
    MontarVoltar(conteudo);
    m_Subtitulo = Registrar(texto(conteudo, "Subtitulo", Em(1250, 128, 900, 56), "", 34, k_Cinza, TopRight));
    // Each tab is 440 wide: this one ends at 1690, and the next runs from 1710 to 2150, flush with
    // the right edge of the showcase.
    m_AbaViatura = MontarAba(conteudo, "VIATURA", 1250, false);
    m_AbaMoto = MontarAba(conteudo, "MOTO ROCAM", 1710, true);

    const Ref<ScrollView> lista = ui::scrollView(conteudo, "Lista", Em(50, 190, k_LarguraDaLista, 746));
    lista->edges = ScrollView::Edges::Clamped;
    lista->wheelStep = 40;
    m_Lista = lista->content();
    m_Lista->object()->setName("Cartoes");
    MontarVitrine(conteudo);
}

void TelaDaViatura::MontarVoltar(const Ref<UiRect>& pai) {
    const KelsaUI::BotaoVoltar voltar = KelsaUI::BotaoVoltar::Criar(pai.get(), k_BotaoVoltar, m_Fonte);
    // The button's graphics join m_Neutros with their base colours, so that Abrir can theme them
    // again.
    for (const KelsaUI::BotaoVoltar::Cor& cor : voltar.Cores) m_Neutros.push_back({cor.Grafico, cor.Base});
    // Only asks for the close: closing inside the click would switch the button off while its own
    // event is still running.
    voltar.Botao->clicked.add(this, [this] {
        Pointers::select(nullptr);
        if (!m_Ocupado) m_FecharNoProximo = true;
    });
}

// The colours given here last only until MostrarAba, which colours both tabs by page before the
// screen is seen.
TelaDaViatura::Aba TelaDaViatura::MontarAba(const Ref<UiRect>& pai, std::string_view texto, float x, bool moto) {
    Aba aba;
    aba.Fundo = ui::panel(pai, "Aba " + std::string(texto), Em(x, 30, 440, 86), k_Cartao);
    ui::makeButton(aba.Fundo, {this, [this, moto] {
                                   Pointers::select(nullptr);
                                   // A touch on the tab already shown is ignored, so it neither
                                   // rebuilds the list nor restarts the load.
                                   if (m_Ocupado || moto == m_NaMoto) return;
                                   MostrarAba(moto);
                                   Tocar("ui.notificacao");
                               }});
    aba.Rotulo = ui::label(aba.Fundo, "Rotulo", Placement::fill(), texto, 44, k_Tinta, Center, m_Fonte);
    aba.Rotulo->setTouchable(false);
    return aba;
}

// The frame is 746 high: the model takes the top 606, a strip covers the last 10 of those, and the
// 140 left hold the name, the hint and the import button.
void TelaDaViatura::MontarVitrine(const Ref<UiRect>& pai) {
    const Ref<Picture> quadro = Registrar(ui::panel(pai, "Vitrine", Em(660, 190, k_LarguraDaVitrine, 746), k_Cartao));
    m_Vitrine = ui::node(quadro, "Render", Em(0, 0, k_LarguraDaVitrine, 606))->add<RawPicture>();
    m_Vitrine->setTouchable(true);
    m_Vitrine->add<KelsaMenu::ArrastarParaGirar>();

    // These labels lie over the picture that is dragged to turn the vehicle; being untouchable,
    // they let the drag through.
    const auto texto = [this, &quadro](std::string nome, const Placement& lugar, std::string_view t, float tamanho,
                                       Color cor, TextAlign alinhamento) {
        const Ref<Label> rotulo = ui::label(quadro, std::move(nome), lugar, t, tamanho, cor, alinhamento, m_Fonte);
        rotulo->setTouchable(false);
        rotulo->setMarkup(true);
        return rotulo;
    };
    Registrar(texto("Dica", Em(36, 24, 700, 50), "ARRASTE PARA GIRAR", 34, k_Cinza, TopLeft));
    m_Carregando =
        Registrar(texto("Carregando", Em(0, 263, k_LarguraDaVitrine, 80), "CARREGANDO...", 48, k_Cinza, Center));
    ui::panel(quadro, "Faixa", Em(0, 596, k_LarguraDaVitrine, 10), k_Roxo);
    m_NomeGrande = Registrar(texto("Nome", Em(40, 606, 860, 84), "", 72, k_Tinta, BottomLeft));
    m_Dica = Registrar(texto("Molde", Em(42, 692, 900, 50),
                             "SUA IMAGEM VAI NA PINTURA: ELA TEM DE SEGUIR O MOLDE DA VIATURA", 28, k_Cinza, TopLeft));
    // Avisar sets its text and colour with each message, so the ones given here are never seen.
    m_Aviso = texto("Aviso", Em(0, 516, k_LarguraDaVitrine, 70), "", 42, k_Verde, Center);
    m_Aviso->object()->setActive(false);

    m_ImportarFundo = ui::panel(quadro, "Importar", Em(930, 618, 520, 116), k_Roxo);
    m_Importar = m_ImportarFundo->object();
    ui::makeButton(m_ImportarFundo, {this, [this] {
                                         Pointers::select(nullptr);
                                         Importar();
                                     }});
    m_ImportarRotulo =
        ui::label(m_ImportarFundo, "Rotulo", Placement::fill(), "IMPORTAR IMAGEM", 50, k_Branco, Center, m_Fonte);
    m_ImportarRotulo->setTouchable(false);
    // Sits under the frame, not in it: 750 is past the frame's 746. With the frame's top at 190 it
    // ends at 190 + 750 + 92 = 1032, still within the 1080 of the layout.
    const Ref<Picture> baixar = ui::panel(quadro, "Baixar textura", Em(930, 750, 520, 92), k_Azul);
    m_Baixar = baixar->object();
    ui::makeButton(baixar, {this, [this] {
                                Pointers::select(nullptr);
                                BaixarMolde();
                            }});
    const Ref<Label> rotulo =
        ui::label(baixar, "Rotulo", Placement::fill(), "BAIXAR TEXTURA", 40, k_Branco, Center, m_Fonte);
    rotulo->setTouchable(false);
}

// Abrir calls this even when the page stays the same, and that is how the cards and the preview
// are refreshed at each opening. With the bikes switched off, a request for their page shows the
// cars instead.
void TelaDaViatura::MostrarAba(bool moto) {
    if (moto && !*KelsaBoot::ProximaAtualizacao::MotosDaPolicia) moto = false;
    // A page's word speaks of that page alone.
    if (moto != m_NaMoto) {
        m_AvisoAte = 0;
        m_Aviso->object()->setActive(false);
    }
    m_NaMoto = moto;
    for (const auto& [aba, escolhida] : {std::pair{&m_AbaViatura, !moto}, std::pair{&m_AbaMoto, moto}}) {
        aba->Fundo->setColor(escolhida ? k_Roxo : T(k_Cartao));
        aba->Rotulo->setColor(escolhida ? k_Branco : T(k_Tinta));
    }
    m_Subtitulo->setText(moto ? "A PINTURA VALE PARA TODAS AS MOTOS DA ROCAM" : "A SKIN VALE PARA TODAS AS VIATURAS");
    // Importing, the mould and its hint concern the car's paint alone, so the bike page hides
    // them.
    m_Importar->setActive(!moto);
    m_Baixar->setActive(!moto);
    m_Dica->object()->setActive(!moto);
    RefazerLista();
    Recarregar();
}

// Destroys the old cards and stacks new ones downwards, k_Passo apart, then sets the content
// height, by which the list scrolls, from the number of cards.
void TelaDaViatura::RefazerLista() {
    for (const Item& item : m_Itens)
        if (item.Fundo) destroy(item.Fundo->object());
    m_Itens.clear();
    float y = 0;
    // The bike page has two fixed cards, at 0 and k_Passo, hence a height of two steps.
    if (m_NaMoto) {
        MontarItem(k_RocamSP, "ROCAM SP", "SÃO PAULO",
                   Resources::load<Texture>("ZavivuvAzuv/MotoPolicial/copbike/rocam_sp"), 0);
        MontarItem(k_RocamRJ, "ROCAM RJ", "RIO DE JANEIRO",
                   Resources::load<Texture>("ZavivuvAzuv/MotoPolicial/copbike/rocam_rj"), k_Passo);
        m_Lista->setHeight(2 * k_Passo);
        return Pintar();
    }
    bool temOriginal = false;
    if (const Asset<SkinsDaViatura> catalogo = SkinsDaViatura::Catalogo())
        for (const SkinsDaViatura::Skin& skin : catalogo->Skins) {
            // An entry without an id could not be found again by Achar, so it gets no card.
            if (skin.Id.empty()) continue;
            temOriginal = temOriginal || skin.Id == SkinDaViatura::Original;
            MontarItem(skin.Id, skin.Nome, skin.Id == SkinDaViatura::Original ? "ORIGINAL" : "PRONTA", skin.Textura, y);
            y += k_Passo;
        }
    // The original must stay on offer even with no catalogue, or with one that doesn't list it;
    // its card then has no thumbnail.
    if (!temOriginal) {
        MontarItem(SkinDaViatura::Original, "ORIGINAL", "PRONTA", nullptr, y);
        y += k_Passo;
        // Moves the new card from last to first in m_Itens: a, b, original becomes original, a, b.
        // Its place on screen stays the y it was built with.
        std::rotate(m_Itens.begin(), m_Itens.end() - 1, m_Itens.end());
    }
    // Counts only the pictures that get a card: with an imported, another and an imported one, the
    // cards read 1 and 2. The number is worked out anew at each rebuild and stored nowhere.
    int numero = 0;
    for (const ImagemDaVadarez& imagem : ImagensDaVadarez::Lista("", false, k_Secao)) {
        if (!imagem.Importada) continue;
        MontarItem(imagem.Id, fmt::format("SUA IMAGEM {}", ++numero), "IMPORTADA",
                   ImagensDaVadarez::Miniatura(imagem.Id), y);
        y += k_Passo;
    }
    m_Lista->setHeight(y);
    Pintar();
}

// Colours go straight through the theme here; cards are rebuilt at each opening, so they need no
// place in m_Neutros.
void TelaDaViatura::MontarItem(const std::string& id, const std::string& nome, std::string_view tipo,
                               Asset<Texture> miniatura, float y) {
    Item item;
    item.Id = id;
    const std::string mostrado = nome.empty() ? text::upper(id) : nome;
    item.Fundo = ui::panel(m_Lista, "Skin " + id, Em(0, y, k_LarguraDaLista, k_AlturaDoCartao), T(k_Cartao));
    // The handler holds its own copies of id and name, because m_Itens is cleared and refilled
    // while the screen lives.
    const Ref<Button> botao = ui::makeButton(item.Fundo, {this, [this, id, mostrado] {
                                                              Pointers::select(nullptr);
                                                              Escolher(id, mostrado);
                                                          }});
    botao->tints.hovered = Color::grey(0.96f);
    botao->tints.pressed = Color::grey(0.82f);
    botao->tints.selected = Color::white();
    item.Faixa = ui::panel(item.Fundo, "Faixa", Em(0, 0, 14, k_AlturaDoCartao), k_Branco);
    const Ref<Picture> quadro = ui::panel(item.Fundo, "Quadro", Em(30, 15, 240, 120), Color(0, 0, 0, 0.85f));
    if (miniatura) {
        const Ref<RawPicture> imagem = ui::node(quadro, "Miniatura", Em(2, 2, 236, 116))->add<RawPicture>();
        imagem->setTexture(miniatura);
        imagem->setTouchable(false);
    }
    item.Nome = ui::label(item.Fundo, "Nome", Em(290, 6, 260, 80), mostrado, 50, T(k_Tinta), BottomLeft, m_Fonte);
    // Shrinks a long name from 50 down to 30 at the least, to fit the 260 beside the thumbnail.
    item.Nome->setAutoSize(30, 50);
    item.Tipo = ui::label(item.Fundo, "Tipo", Em(292, 88, 260, 50), tipo, 32, T(k_Cinza), TopLeft, m_Fonte);
    for (const Ref<Label>& t : {item.Nome, item.Tipo}) {
        t->setTouchable(false);
        t->setMarkup(true);
    }
    m_Itens.push_back(std::move(item));
}

// Asks the car or bike code what is current instead of trusting the last touch, so a refused pick
// leaves the old card marked. If no card matches, the large name is emptied.
void TelaDaViatura::Pintar() {
    const std::string atual = m_NaMoto ? MontagemDaMotoPolicial::PinturaEscolhida() : SkinDaViatura::Atual();
    std::string grande;
    for (const Item& item : m_Itens) {
        const bool escolhido = item.Id == atual;
        item.Fundo->setColor(escolhido ? k_Roxo : T(k_Cartao));
        item.Nome->setColor(escolhido ? k_Branco : T(k_Tinta));
        item.Tipo->setColor(escolhido ? k_Branco.withAlpha(0.8f) : T(k_Cinza));
        item.Faixa->object()->setActive(escolhido);
        if (escolhido) grande = item.Nome->text();
    }
    m_NomeGrande->setText(grande);
}

void TelaDaViatura::Escolher(const std::string& id, const std::string& nome) {
    if (m_Ocupado) return;
    if (m_NaMoto) {
        // The answer may come later, so the callback holds a reference it can test for a destroyed
        // screen, and looks at the page again instead of assuming the bikes are still shown.
        MontagemDaMotoPolicial::EscolherPintura(id, [tela = Ref<TelaDaViatura>(this), nome](bool ok) {
            if (!tela) return;
            // Back on the car page by now, the bike's word would stand over the wrong page.
            if (tela->m_NaMoto)
                tela->Avisar(ok ? nome + " EM TODAS AS MOTOS" : "NÃO DEU PARA ABRIR ESSA PINTURA",
                             ok ? k_Verde : k_Laranja);
            Tocar(ok ? "ui.notificacao" : "ui.erro");
            tela->Pintar();
            // CarregarMoto builds its model with the paint chosen at that moment, so a new pick
            // needs a new model.
            if (tela->m_NaMoto) tela->Recarregar();
        });
        return;
    }
    // A value here is the reason for refusal; an empty one means the skin was applied and stored.
    if (const std::optional<std::string> recusa = SkinDaViatura::Escolher(id)) {
        Avisar("NÃO DEU: " + text::upper(*recusa), k_Laranja);
        Tocar("ui.erro");
    } else {
        Avisar(nome + " EM TODAS AS VIATURAS", k_Verde);
        Tocar("ui.notificacao");
    }
    Pintar();
}

// A new message replaces the one on show and starts its own time: at 100 with 6 seconds, it is
// hidden by the first update from 106 on.
void TelaDaViatura::Avisar(std::string_view texto, Color cor, float segundos) {
    m_Aviso->setText(texto);
    m_Aviso->setColor(cor);
    m_Aviso->object()->setActive(true);
    m_AvisoAte = Time::unscaledNow() + segundos;
}

void TelaDaViatura::Importar() {
    if (m_NaMoto || m_Ocupado) return;
    if (!ImagensDaVadarez::PodeImportar()) return Avisar("IMPORTAR NÃO FUNCIONA NESTE APARELHO", k_Laranja);
    // Set before the call: if the answer came from inside it, setting the flag afterwards would
    // leave the screen busy for good.
    m_Ocupado = true;
    m_ImportarRotulo->setText("ABRINDO A GALERIA...");
    ImagensDaVadarez::Importar(
        [tela = Ref<TelaDaViatura>(this)](std::string id, std::string erro) {
            if (!tela) return;
            // Freed before anything else, because Escolher below does nothing while the screen is
            // busy.
            tela->m_Ocupado = false;
            tela->m_ImportarRotulo->setText("IMPORTAR IMAGEM");
            // No id and no error ends quietly; only a stated error is shown.
            if (id.empty()) {
                if (!erro.empty()) {
                    tela->Avisar("A IMAGEM NÃO VEIO: " + text::upper(KelsaIdioma::FalhaDeArquivo(erro)), k_Laranja);
                    Tocar("ui.erro");
                }
                return;
            }
            // The list is rebuilt before the pick, so that the new picture has a card for Pintar
            // to mark.
            tela->RefazerLista();
            tela->Escolher(id, "SUA IMAGEM");
        },
        k_Secao);
}

// The mould is the original livery's texture in the catalogue, whatever skin is worn now.
void TelaDaViatura::BaixarMolde() {
    Asset<Texture> molde;
    if (const Asset<SkinsDaViatura> catalogo = SkinsDaViatura::Catalogo())
        if (const SkinsDaViatura::Skin* original = catalogo->Achar(SkinDaViatura::Original)) molde = original->Textura;
    KelsaVadarez::DownloadDeTextura::Baixar(
        molde, "Viatura_molde", [tela = Ref<TelaDaViatura>(this)](bool ok, std::string texto) {
            // Come after he turned to the bike page, the word would speak of the wrong page.
            if (!tela || tela->m_NaMoto) return;
            tela->Avisar(ok ? "TEXTURA PRONTA PARA SALVAR" : texto, tela->m_Aviso->color(), 6);
        });
}

// Stops the load in progress first, so that a slow one can't put its model over that of the page
// chosen later.
void TelaDaViatura::Recarregar() {
    m_Carga.stop();
    m_Carga = startRoutine(m_NaMoto ? CarregarMoto() : CarregarCarro());
}

Routine TelaDaViatura::CarregarCarro() {
    m_Carregando->setText("CARREGANDO...");
    m_Carregando->object()->setActive(true);
    auto carga = Resources::loadTemplateAsync(k_ModeloDaVitrine);
    co_await carga;
    Ref<SceneObject> modelo = carga->result;
    // The reserve model is tried only when the first one gives nothing.
    if (!modelo) {
        carga = Resources::loadTemplateAsync(k_ModeloReserva);
        co_await carga;
        modelo = carga->result;
    }
    // Checked after the waits, since the preview may never have been made.
    if (!m_Previa) co_return;
    if (!modelo) co_return m_Carregando->setText("NÃO ACHEI A VIATURA");
    m_Previa->Mostrar(modelo);
    m_Carregando->object()->setActive(false);
}

Routine TelaDaViatura::CarregarMoto() {
    m_Carregando->setText("CARREGANDO...");
    m_Carregando->object()->setActive(true);
    // The model is built in one blocking call, so a frame is let through first for the loading
    // text to be drawn.
    co_await nextFrame();
    Ref<SceneObject> modelo;
    // A failure to build is logged and leaves the model null, which then shows as a message in the
    // showcase.
    try {
        modelo = MontagemDaMotoPolicial::ModeloParaVitrine(MontagemDaMotoPolicial::PinturaEscolhida());
    } catch (const std::exception& e) {
        Log::warning("[ZavivuvAzuv] a moto da vitrine falhou: {}", e.what());
    }
    // This model was made for this showing alone and is destroyed at every exit below, the early
    // ones included. CarregarCarro shows a loaded template instead and must not destroy it.
    const Finally descartar([&modelo] { destroy(modelo); });
    if (!m_Previa) co_return;
    if (!modelo) co_return m_Carregando->setText("NÃO ACHEI A MOTO");
    m_Previa->Mostrar(modelo);
    m_Carregando->object()->setActive(false);
}

std::vector<std::pair<std::string, std::string>> TelaDaViatura::Cartoes() const {
    std::vector<std::pair<std::string, std::string>> cartoes;
    for (const Item& item : m_Itens) cartoes.emplace_back(item.Id, item.Nome->text());
    // Sorts by place on screen, as m_Itens may hold another order after the rotation in
    // RefazerLista. With y growing upwards, cards at 0 and -170 get the keys 0 and 170, so the
    // upper one comes first.
    std::ranges::sort(cartoes, {}, [this](const auto& c) {
        for (const Item& item : m_Itens)
            if (item.Id == c.first) return -item.Fundo->uiRect()->position().y;
        return 0.f;
    });
    return cartoes;
}

// Like the readers below, it can be called before the first opening, when the widgets don't exist:
// it gives 0, the others empty text.
float TelaDaViatura::AlturaDaLista() const {
    return m_Lista ? m_Lista->size().y : 0;
}

std::string TelaDaViatura::NomeGrande() const {
    return m_NomeGrande ? std::string(m_NomeGrande->text()) : "";
}

// A hidden label keeps its old text, so only one switched on counts as a message.
std::string TelaDaViatura::Aviso() const {
    return m_Aviso && m_Aviso->object()->activeSelf() ? std::string(m_Aviso->text()) : "";
}

std::string TelaDaViatura::RotuloDoImportar() const {
    return m_ImportarRotulo ? std::string(m_ImportarRotulo->text()) : "";
}

// After a failed load this gives the failure text, because the label stays on; once a model is
// shown it is empty.
std::string TelaDaViatura::TextoCarregando() const {
    return m_Carregando && m_Carregando->object()->activeSelf() ? std::string(m_Carregando->text()) : "";
}

} // namespace ZavivuvAzuv
