/*
 * Shows the player's emotes as a grid that slides in from the right, and a separate screen button
 * that toggles it. Recarregar loads and sorts the clips, MontarLinhas makes one tile for each, and
 * a click or a digit key leads to Escolher, which passes the clip to TocadorDeEmote. m_Aberto is
 * the wanted state; Animar moves the panel towards it and hides the canvas once it is fully out.
 * m_SoltouOCursor records that the panel freed the mouse cursor, so that Fechar gives back only
 * what Abrir took. Tiles and clips share their indices and must be rebuilt together.
 */
#include "game/character/emotes/PainelDeEmotes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Text.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Masks.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/ui/InterfacePronta.h"
#include "game/boot/ui/Pictogramas.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/emotes/AparenciaDosEmotes.h"
#include "game/character/emotes/TocadorDeEmote.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/crime/ControleDoDrone.h"
#include "game/hud/HudNq2.h"
#include "game/phone/Celular.h"
#include "game/police/Captura.h"

namespace KelsaEmotes {
namespace {

using KelsaControles::CursorComF1;
using KelsaControles::Pausa;
using KelsaPersonagem::JogadorAtivo;

constexpr Vec2 k_TelaDeReferencia{1920, 1080};
// Must hold a full row: 3 cells of 96 and 2 gaps of 8 make 304, and the list has 340 less 12 on
// either side, which is 316.
constexpr float k_Largura = 340;
constexpr float k_Lado = 96;
constexpr float k_Espaco = 8;
constexpr float k_Margem = 28;
constexpr float k_AlturaDoTopo = 72;
constexpr float k_AlturaDoRodape = 44;
constexpr int k_PorLinha = 3;
constexpr int k_FileirasVisiveis = 4;
constexpr int k_Atalhos = 9;

// In seconds.
constexpr float k_Deslize = 0.16f;
constexpr float k_DuracaoDoAviso = 2.5f;
constexpr float k_IntervaloDoBotao = 0.25f;

constexpr Color k_Fundo{0.07f, 0.07f, 0.09f, 0.92f};
constexpr Color k_Linha{0.16f, 0.16f, 0.19f, 0.95f};
constexpr Color k_Destaque{0.2f, 0.45f, 0.75f, 0.98f};
constexpr Color k_Texto{0.94f, 0.94f, 0.94f};
constexpr Color k_TextoApagado{0.62f, 0.64f, 0.68f};
constexpr Color k_Aviso{1, 0.72f, 0.3f};

constexpr const char* k_Dica = "Ande para parar o emote";

Static<Ref<PainelDeEmotes>> s_Instancia;

// The canvas outlives a scene change, so whoever creates it must also destroy it, as onDestroy
// does.
Ref<SceneObject> NovaTela(std::string nome, int ordem) {
    const Ref<SceneObject> tela =
        ui::overlay(std::move(nome), ordem, CanvasScaling::blend(k_TelaDeReferencia))->object();
    tela->keepAcrossScenes();
    return tela;
}

Placement ComMargem(float margem) {
    return Placement::fill({margem, margem, margem, margem});
}

Asset<Sprite> IconeDa(const AnimationClip& clipe, int indice) {
    const Asset<Sprite> icone = Resources::load<Sprite>(PainelDeEmotes::PastaDosIcones + clipe.name());
    // The fallback depends on the place in the sorted list, so a clip without its own icon may get
    // another one when clips are added.
    return icone ? icone : KelsaUI::Pictogramas::Emote(indice);
}

bool Apertou(int digito) {
    // Counts on the digit keys having consecutive codes, in the main row and on the keypad.
    return Keyboard::pressed(Key(int(Key::Digit0) + digito)) || Keyboard::pressed(Key(int(Key::Keypad0) + digito));
}

} // namespace

void PainelDeEmotes::NoBoot() {
    // Only the reference is dropped here; the object is not destroyed. CriarSozinho can then make
    // a new panel.
    s_Instancia = nullptr;
}

void PainelDeEmotes::CriarSozinho() {
    // Outside a game scene it hands itself over as the callback for entering one. Alternar then
    // finds no instance and does nothing.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (!s_Instancia)
        s_Instancia = KelsaUI::InterfacePronta::Criar<PainelDeEmotes>("PainelDeEmotes", "Painel de Emotes");
}

bool PainelDeEmotes::Aberto() {
    return s_Instancia && s_Instancia->m_Aberto;
}

void PainelDeEmotes::Alternar() {
    CriarSozinho();
    if (Aberto())
        s_Instancia->Fechar();
    else if (s_Instancia)
        s_Instancia->Abrir();
}

void PainelDeEmotes::onStart() {
    // Alternar may create the panel and open it in one call, so Abrir can have built the canvas
    // before this runs. For the same reason the root below takes m_Aberto and not plain false.
    if (!m_Raiz) Construir();
    // Behind the loading screen its clips would be baked while the player waits: the list is made once it has gone,
    // or by the first opening.
    m_ListaAdiada = KelsaUI::TelaEmTransicao::Ativa();
    if (!m_ListaAdiada) Recarregar();
    m_Raiz->setActive(m_Aberto);
    ConstruirBotao();
    // Hidden until CuidarDoBotao decides, which happens at the first update because
    // m_ProximaConferida starts at 0.
    m_BotaoNaTela->setActive(false);
}

void PainelDeEmotes::onDestroy() {
    // Both canvases are objects of their own and would stay on screen without this. Fechar then
    // returns the cursor if the panel was holding it.
    destroy(m_CanvasDoBotao);
    destroy(m_Raiz);
    Fechar();
}

void PainelDeEmotes::Abrir() {
    const auto celular = KelsaCelular::Celular::Instancia();
    // The test for the player also protects Redesenhar, which uses him without checking again.
    if (Time::scale() <= 0 || ZavivuvAzuv::Captura::Prendendo() || !JogadorAtivo::Objeto() ||
        (celular && celular->Ligado()))
        return;
    if (!m_Raiz) Construir();
    Recarregar();
    m_Aberto = true;
    m_Raiz->setActive(true);
    Rodape(m_Clipes.empty() ? "Pasta vazia: KelsaEmotes/Resources/Emotes" : k_Dica, k_TextoApagado);
    m_AvisoAte = 0;
    Redesenhar();

    // The cursor is freed only if it was locked and hidden, so closing never captures one that was
    // already free. If the panel still holds it from an earlier opening, it is not freed a second
    // time.
    if (!KelsaControles::ModoPC::Ativo() || !Mouse::locked() || Mouse::visible() || m_SoltouOCursor) return;
    CursorComF1::Liberar(true);
    m_SoltouOCursor = true;
}

void PainelDeEmotes::Fechar() {
    m_Aberto = false;
    // The flag is cleared as it is read, so calling this again, or on a closed panel, leaves the
    // cursor alone.
    if (std::exchange(m_SoltouOCursor, false)) CursorComF1::Liberar(false);
}

void PainelDeEmotes::Escolher(int indice) {
    if (indice < 0 || indice >= int(m_Clipes.size())) return;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    // A refusal keeps the panel open and shows its reason in the footer for 2.5 seconds, so the
    // player can try again. It also covers a missing player, which is why De can be used below
    // without a null test.
    if (const auto motivo = TocadorDeEmote::PorQueNaoPode(jogador)) {
        m_AvisoAte = Time::unscaledNow() + k_DuracaoDoAviso;
        return Rodape(*motivo, k_Aviso);
    }
    Pointers::select(nullptr);
    Fechar();
    if (const auto erro = TocadorDeEmote::De(jogador)->Tocar(m_Clipes[indice])) Log::warning("[Emotes] {}", *erro);
}

void PainelDeEmotes::onUpdate() {
    if (m_ListaAdiada && !KelsaUI::TelaEmTransicao::Ativa()) {
        m_ListaAdiada = false;
        Recarregar();
    }
    if (Pausa::Pausado() || Time::scale() <= 0) {
        // Closes without Fechar, because that would capture the cursor while the pause still needs
        // it. The exchange is true only in the first paused frame, so later ones do not overwrite
        // what was remembered.
        if (std::exchange(m_Aberto, false)) m_DevolverAoDespausar = m_SoltouOCursor;
    } else {
        // Must come before the key is read: the other way round, a panel opened in this very frame
        // would be closed again.
        if (std::exchange(m_DevolverAoDespausar, false)) Fechar();
        if (Keyboard::pressed(m_Tecla) && !KelsaDrone::ControleDoDrone::Atual()) Alternar();
    }
    if (m_Aberto) LerTeclas();
    if (Time::unscaledNow() >= m_ProximaConferida) CuidarDoBotao();
    Animar();
    // Zero means that no notice is showing; otherwise it is the unscaled time at which the hint
    // returns.
    if (m_Aberto && m_AvisoAte > 0 && Time::unscaledNow() >= m_AvisoAte) {
        m_AvisoAte = 0;
        Rodape(k_Dica, k_TextoApagado);
    }
}

void PainelDeEmotes::LerTeclas() {
    if (Keyboard::pressed(Key::Escape) || !JogadorAtivo::Objeto()) return Fechar();
    // Key 1 picks index 0. With 5 clips only 1 to 5 react, and from the tenth clip on a click is
    // needed.
    for (int i = 0; i < math::min(k_Atalhos, int(m_Clipes.size())); ++i)
        if (Apertou(i + 1)) return Escolher(i);
}

void PainelDeEmotes::CuidarDoBotao() {
    // Four checks a second are enough for the button, and spare the vehicle test in the other
    // frames.
    m_ProximaConferida = Time::unscaledNow() + k_IntervaloDoBotao;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const bool aparece = !Pausa::Pausado() && jogador && !TocadorDeEmote::EmVeiculo(jogador);
    if (aparece && !m_BotaoNaTela) ConstruirBotao();
    if (m_BotaoNaTela) m_BotaoNaTela->setActive(aparece);
}

void PainelDeEmotes::Animar() {
    const float alvo = m_Aberto ? 1 : 0;
    if (!m_Raiz) return;
    // Unscaled time lets the slide finish during a pause. A frame of 0.016 s moves it by 0.1, so
    // the whole way takes ten such frames.
    m_Abertura = math::moveTowards(m_Abertura, alvo, Time::unscaledDelta() / k_Deslize);
    // Goes from 368, a panel width and margin beyond the right edge, to -28, which leaves the
    // margin free.
    m_Painel->setPosition({math::smoothLerp(k_Largura + k_Margem, -k_Margem, m_Abertura), 0});
    if (m_Abertura == 0 && !m_Aberto) m_Raiz->setActive(false);
}

void PainelDeEmotes::Rodape(std::string_view texto, Color cor) {
    if (!m_Rodape) return;
    m_Rodape->setText(texto);
    m_Rodape->setColor(cor);
}

void PainelDeEmotes::Construir() {
    using namespace anchor;
    const Asset<AparenciaDosEmotes> aparencia = Resources::load<AparenciaDosEmotes>(AparenciaDosEmotes::NoResources);
    m_Fonte = aparencia ? aparencia->Fonte : nullptr;
    m_Raiz = NovaTela("Canvas dos Emotes", 900);
    // The size stays empty here, since MontarLinhas sets it from the number of rows.
    const Ref<Picture> fundo =
        ui::panel(m_Raiz, "Painel dos Emotes", Placement::at(kRight, {k_Largura + k_Margem, 0}, {}), k_Fundo);
    fundo->setTouchable(true);
    m_Painel = fundo->get<UiRect>();

    ui::label(fundo, "Titulo", Placement::between(kTopLeft, kTopRight, {18, -58}, {-76, -8}), "EMOTES", 36, k_Texto,
              TextAlign::Left, m_Fonte);
    const Ref<Picture> fechar =
        ui::panel(fundo, "Botao Fechar", Placement::between(kTopRight, kTopRight, {-66, -57}, {-8, -4}), k_Linha);
    ui::makeButton(fechar, {this, &PainelDeEmotes::Fechar});
    ui::label(fechar, "X", Placement::fill(), "X", 32, k_Texto, TextAlign::Center, m_Fonte);
    ui::panel(fundo, "Filete", Placement::between(kTopLeft, kTopRight, {18, -63}, {-18, -60}), k_Destaque);
    ConstruirLista();

    m_Rodape = ui::label(fundo, "Rodape", Placement::between(kBottomLeft, kBottomRight, {18, 8}, {-18, 40}), "", 22,
                         k_TextoApagado, TextAlign::Left, m_Fonte);
    m_Rodape->setAutoSize(14, 22);
    m_Rodape->setOverflow(TextOverflow::Ellipsis);
    m_Raiz->setActive(false);
    // New canvas, no tiles: this makes the next Recarregar build them even if the clips are the
    // same as before.
    m_ListaMontada = false;
}

void PainelDeEmotes::ConstruirLista() {
    const Ref<ScrollView> lista =
        ui::scrollView(m_Painel, "Lista", Placement::fill({12, k_AlturaDoRodape, 12, k_AlturaDoTopo}));
    lista->edges = ScrollView::Edges::Clamped;
    m_Conteudo = lista->content();
    m_Conteudo->object()->setName("Conteudo");
    const Ref<GridLayout> grade = m_Conteudo->add<GridLayout>();
    grade->cellSize = {k_Lado, k_Lado};
    grade->spacing = {k_Espaco, k_Espaco};
    grade->columns = k_PorLinha;
    grade->alignment = anchor::kTop;
    // The content grows with its rows, which gives the scroll view something to scroll.
    m_Conteudo->add<FitContent>()->height = FitContent::Fit::Preferred;
}

void PainelDeEmotes::ConstruirBotao() {
    // Lets CuidarDoBotao call this again after the button was lost, without leaving a second
    // canvas behind.
    destroy(m_CanvasDoBotao);
    m_CanvasDoBotao = NovaTela("Canvas do Botao de Emotes", 61);
    const Placement lugar = Placement::at(anchor::kBottomRight, anchor::kCenter, {-86, 270}, {112, 112});
    const Ref<Picture> botao = ui::panel(m_CanvasDoBotao, "Botao Emotes", lugar, {0.1f, 0.1f, 0.12f, 0.85f});
    ui::makeButton(botao, Alternar);
    ui::picture(botao, "Icone", ComMargem(16), KelsaUI::Pictogramas::Emote(2));
    m_BotaoNaTela = botao->object();
    KelsaHud::HudNq2::VestirAgora(botao->transform());
}

void PainelDeEmotes::Recarregar() {
    std::vector<Asset<AnimationClip>> clipes = Resources::loadAll<AnimationClip>(PastaEmResources);
    std::erase_if(clipes, [](const Asset<AnimationClip>& clipe) { return clipe->name().starts_with("__preview__"); });
    // Sorts without regard to case, and names that differ only in case keep their loaded order.
    // This order also decides which digit plays which emote.
    std::ranges::stable_sort(clipes, {}, [](const Asset<AnimationClip>& clipe) { return text::upper(clipe->name()); });
    // An unchanged list keeps its tiles. The first call after Construir goes on regardless, so
    // that even an empty folder gets its message.
    if (std::exchange(m_ListaMontada, true) && clipes == m_Clipes) return;
    m_Clipes = std::move(clipes);
    MontarLinhas();
}

void PainelDeEmotes::MontarLinhas() {
    // Walks a copy because destroying a tile changes the list of children.
    for (const Ref<Transform>& linha : m_Conteudo->transform()->childrenCopy()) destroyNow(linha->object());
    m_FundosDasLinhas.clear();
    if (m_Clipes.empty())
        ui::label(m_Conteudo, "Vazio", Placement::fill(), "Nenhuma animação ainda", 22, k_TextoApagado,
                  TextAlign::Center, m_Fonte);

    for (int i = 0; i < int(m_Clipes.size()); ++i) {
        const Ref<Picture> fundo = ui::panel(m_Conteudo, "Emote " + m_Clipes[i]->name(), Placement::fill(), k_Linha);
        // The index is captured by value and stays right because a changed clip list always gets
        // new tiles.
        const Ref<Button> botao = ui::makeButton(fundo, {this, [this, i] { Escolher(i); }});
        botao->tints.hovered = {1.25f, 1.25f, 1.3f};
        botao->tints.pressed = {0.8f, 0.8f, 0.85f};
        ui::picture(fundo, "Icone", ComMargem(10), IconeDa(*m_Clipes[i], i));
        m_FundosDasLinhas.push_back(fundo);
    }

    // Rounds up: 7 clips give (7 + 2) / 3 = 3 rows. No clips still give 1 row, with room for the
    // message, and 20 clips need 7 but show 4, with the rest reached by scrolling.
    const int fileiras = math::clamp((int(m_Clipes.size()) + k_PorLinha - 1) / k_PorLinha, 1, k_FileirasVisiveis);
    // For 3 rows the height is 288 + 16 + 72 + 44 + 6 = 426.
    m_Painel->setSize(
        {k_Largura, fileiras * k_Lado + (fileiras - 1) * k_Espaco + k_AlturaDoTopo + k_AlturaDoRodape + 6});
}

void PainelDeEmotes::Redesenhar() {
    // Runs at opening only, so the highlight marks the emote that was playing at that moment. The
    // player may have no TocadorDeEmote yet, and then no tile is marked.
    const Ref<TocadorDeEmote> tocador = JogadorAtivo::Objeto()->get<TocadorDeEmote>();
    for (size_t i = 0; i < m_Clipes.size(); ++i)
        m_FundosDasLinhas[i]->setColor(tocador && tocador->Atual() == m_Clipes[i] ? k_Destaque : k_Linha);
}

} // namespace KelsaEmotes
