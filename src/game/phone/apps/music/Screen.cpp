/*
 * Builds the music app's widgets once, in code, and stores those that the refresh code later
 * writes to. Montar takes the font and shapes from the phone first, then lays out the playing
 * card, sliders, tabs, list and link window from the top down. Small helpers make the labels,
 * panels and buttons, and tie the presses to the app's handlers. Rows are not built here in
 * advance: EscreverLista asks NovaLinha for one when the list outgrows the pool.
 */
#include "game/phone/apps/music/AppSpotfile.h"

#include "engine/ui/Masks.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/music/EstiloDoSpotfile.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace EstiloDoSpotfile;
using namespace PecasDoMolejo;
using enum TextAlign;

constexpr float k_DensidadeDoCanto = 2; ///< The icons' corners, drawn at half their radius.
// The glyph's side as a share of the button's shorter side: 0.55 of 48 is 26.4.
constexpr float k_ParteDoDesenho = 0.55f;
constexpr float k_MaiorGanho = 10; ///< Decibels.
constexpr int k_MaiorLink = 600;

// Screen places are given as rectangles measured from the parent's top left corner, with y growing
// downwards.
Placement Em(Rect lugar) {
    return Placement::topLeft(lugar.x, lugar.y, lugar.width, lugar.height);
}

} // namespace

Ref<Picture> AppSpotfile::Redonda(std::string nome, const SceneEntity* pai, Rect lugar, Color cor) const {
    const Ref<Picture> imagem = ui::panel(pai, std::move(nome), Em(lugar), cor);
    // Without the phone's rounded sprite the panel keeps its square corners.
    if (m_Canto) imagem->setSliced(m_Canto, k_DensidadeDoCanto);
    return imagem;
}

// The phone's own rounded icon and round badge give the app its shapes, so that it looks of a piece with the phone.
void AppSpotfile::AcharOsDesenhos(const Celular& celular) {
    // Hidden pictures are searched too, since a badge or icon need not be showing while the app is
    // built.
    for (const Ref<Picture>& imagem : celular.getAllInChildren<Picture>(Inactive::Include)) {
        if (!imagem->sprite()) continue;
        const std::string& nome = imagem->object()->name();
        // The first match wins, and only a sliced sprite will do, because Redonda stretches it to
        // panels of many sizes.
        if (!m_Canto && imagem->mode() == Picture::Mode::Sliced && nome.starts_with("Icone"))
            m_Canto = imagem->sprite();
        if (!m_Circulo && nome == "Aviso") m_Circulo = imagem->sprite();
    }
}

Ref<Label> AppSpotfile::Rotulo(std::string nome, const SceneEntity* pai, Rect lugar, std::string_view texto,
                               float tamanho, Color cor, TextAlign alinhamento) const {
    return ui::label(pai, std::move(nome), Em(lugar), texto, tamanho, cor, alinhamento, m_Fonte);
}

Ref<Button> AppSpotfile::BotaoComTexto(std::string nome, const SceneEntity* pai, Rect lugar, Color cor,
                                       std::string_view texto, Color corDoTexto, Callback<> acao, float tamanho) const {
    const Ref<Picture> fundo = Redonda(std::move(nome), pai, lugar, cor);
    // Covers the whole button so that the centred text sits in its middle. PintarAba finds the
    // label by this name.
    Rotulo("Texto", fundo, {{}, lugar.size()}, texto, tamanho, corDoTexto, Center);
    return Botao(fundo, std::move(acao));
}

Ref<Picture> AppSpotfile::BotaoComDesenho(std::string nome, const SceneEntity* pai, Rect lugar, Asset<Sprite> desenho,
                                          bool emDestaque, Callback<> acao) const {
    // The highlighted button uses the phone's round shape in green; the others are rounded panels.
    const Ref<Picture> fundo = emDestaque ? ui::picture(pai, std::move(nome), Em(lugar), m_Circulo, k_Verde)
                                          : Redonda(std::move(nome), pai, lugar, k_Cartao);
    // Placed again by its centre, so that a change of scale acts about the middle. The place {116,
    // 118, 52, 48} has its centre at 142, 142, and y is negated because offsets from the anchor
    // grow upwards.
    fundo->uiRect()->place(
        Placement::at(anchor::kTopLeft, anchor::kCenter, {lugar.center().x, -lugar.center().y}, lugar.size()));
    Botao(fundo, std::move(acao));
    const float lado = k_ParteDoDesenho * std::min(lugar.width, lugar.height);
    return ui::picture(fundo, "Desenho", Placement::centered({}, {lado, lado}), std::move(desenho),
                       emDestaque ? k_Fundo : k_Texto);
}

void AppSpotfile::Montar(Ref<Celular> celular) {
    // The font and shapes must be found before anything is drawn, because the helpers below read
    // them from the members.
    m_Fonte = FonteDoCelular(celular);
    AcharOsDesenhos(*celular);

    const Ref<Picture> logo = ui::picture(this, "Logo", Em({k_Margem, 22, 44, 44}), m_Circulo, k_Verde);
    // A glyph of 26 with 9 on either side fills the logo's 44, so it sits in the centre.
    ui::picture(logo, "Nota", Em({9, 9, 26, 26}), Desenhos::Nota(), k_Fundo);
    Rotulo("Titulo", this, {82, 18, 300, 52}, "Spotfile", 40, k_Texto);
    m_Situacao = Rotulo("Situacao", this, {k_Margem, 72, k_Dentro, 30}, "-", 22, k_TextoFraco);
    MontarTocando();

    // Volume runs smoothly from 0 to 1, while bass and treble move in whole decibels from -10 to
    // 10. Each call also hands back the label for the value.
    m_Volume = LinhaDeAjuste(298, "VOLUME", 0, 1, false, m_ValorVolume);
    m_Grave = LinhaDeAjuste(356, "GRAVES", -k_MaiorGanho, k_MaiorGanho, true, m_ValorGrave);
    m_Agudo = LinhaDeAjuste(414, "AGUDOS", -k_MaiorGanho, k_MaiorGanho, true, m_ValorAgudo);

    // The tabs start in the faded colours; Atualizar paints the chosen one through PintarAba.
    m_AbaRadio = BotaoComTexto("Aba Radio", this, {k_Margem, 478, 230, 48}, k_Apagado, "RÁDIO DO JOGO", k_TextoFraco,
                               {this, [this] { EscolherAba(false); }});
    m_AbaMinhas = BotaoComTexto("Aba Minhas", this, {264, 478, 230, 48}, k_Apagado, "MINHAS MÚSICAS", k_TextoFraco,
                                {this, [this] { EscolherAba(true); }});
    m_BotaoArquivo = BotaoComTexto("Importar arquivo", this, {k_Margem, 536, 230, 44}, k_Cartao, "+ ARQUIVO", k_Verde,
                                   {this, &AppSpotfile::ImportarArquivo});
    BotaoComTexto("Colar link", this, {264, 536, 230, 44}, k_Cartao, "+ LINK", k_Verde,
                  {this, &AppSpotfile::AbrirJanelaDoLink});

    m_Rolagem = Lista("Lista", this, Em({k_Margem, 592, k_Dentro, 290}));
    // Lies inside the list's area, and EscreverLista shows it when there are no rows.
    m_ListaVazia = Quebrar(Rotulo("Vazia", m_Rolagem, {10, 20, 448, 120}, "-", 22, k_TextoApagado, Top));
    // Comes last, so that the window lies over what was built before it.
    MontarJanelaDoLink();
}

void AppSpotfile::MontarTocando() {
    const Ref<Picture> cartao = Redonda("Tocando agora", this, {k_Margem, 108, k_Dentro, 176}, k_Cartao);
    m_Origem = Rotulo("Origem", cartao, {20, 12, 428, 26}, "RÁDIO DO JOGO", 20, k_Verde);
    m_NomeDaFaixa = Rotulo("Faixa", cartao, {20, 34, 428, 50}, "-", 30, k_Texto);
    // A long name ends in an ellipsis instead of running out of the card.
    m_NomeDaFaixa->setOverflow(TextOverflow::Ellipsis);
    m_NomeDaFaixa->setMarkup(false); // Names come from the player's files.
    // The fill starts with both anchors at the left edge, so it has no width until EscreverTocando
    // moves the right one.
    m_Progresso = ui::panel(Imagem("Barra", cartao, 20, 86, 428, 6, k_Apagado), "Cheio",
                            Placement::between({0, 0}, {0, 1}), k_Verde);
    m_TempoAgora = Rotulo("Agora", cartao, {20, 94, 100, 24}, "0:00", 18, k_TextoFraco);
    m_TempoTotal = Rotulo("Total", cartao, {348, 94, 100, 24}, "--:--", 18, k_TextoFraco, Right);
    BotaoComDesenho("Anterior", cartao, {116, 118, 52, 48}, Desenhos::Anterior(), false, {this, [this] { Pular(-1); }});
    // The glyph is kept, not the button, because EscreverTocando swaps its sprite between play and
    // pause.
    m_IconeDoPlay = BotaoComDesenho("Play", cartao, {204, 114, 60, 56}, Desenhos::Play(), true,
                                    {this, &AppSpotfile::TocarOuPausar});
    BotaoComDesenho("Proxima", cartao, {300, 118, 52, 48}, Desenhos::Proxima(), false, {this, [this] { Pular(1); }});
}

// Builds a title, a value label and a slider made of a track, a fill and a handle. The value label
// is returned through the last parameter, and the caller keeps the slider itself.
Ref<Slider> AppSpotfile::LinhaDeAjuste(float y, const std::string& rotulo, float minimo, float maximo, bool inteiro,
                                       Ref<Label>& valor) {
    Rotulo("Rotulo " + rotulo, this, {k_Margem, y, 200, 26}, rotulo, 22, k_TextoFraco);
    valor = Rotulo("Valor " + rotulo, this, {344, y, 150, 26}, "-", 22, k_Texto, Right);
    const Ref<Picture> raiz = Imagem("Slider " + rotulo, this, k_Margem, y + 26, k_Dentro, 30, Color::clear());
    raiz->setTouchable(true); // The whole row takes the finger.
    // A strip 8 units high across the middle of the row, used for both the track and its fill so
    // that they coincide.
    const Placement faixa = Placement::between(anchor::kLeft, anchor::kRight, {0, -4}, {0, 4});
    ui::panel(raiz, "Fundo", faixa, k_Apagado);
    const Ref<Picture> cheio = ui::panel(ui::node(raiz, "Area cheia", faixa), "Cheio", Placement::fill(), k_Verde);
    // The inset of 12 at each end keeps the handle's travel inside the row; half its width is 15,
    // so it overhangs the strip by 3.
    const Ref<UiRect> curso = ui::node(raiz, "Area do pegador", Placement::fill({12, 0, 12, 0}));
    const Ref<Picture> pegador = ui::picture(curso, "Pegador", {.size = {30, 0}}, m_Circulo, k_Texto);

    const Ref<Slider> slider = raiz->add<Slider>();
    slider->setFill(cheio->uiRect());
    slider->setHandle(pegador->uiRect());
    slider->setTarget(pegador);
    slider->setRange(minimo, maximo);
    slider->setWholeNumbers(inteiro);
    // Connected after the range is set. A change raised earlier would run AoMudarSlider, which
    // reads all three sliders while some are still unassigned.
    slider->changed.add(this, &AppSpotfile::AoMudarSlider);
    return slider;
}

AppSpotfile::Linha AppSpotfile::NovaLinha(int indice) {
    Linha linha;
    // The index fixes the row's place for good: row 3 starts at 3 * 58 = 174.
    linha.Fundo = Redonda("Faixa " + std::to_string(indice), m_Rolagem->content(),
                          {0, float(indice) * k_AlturaDaLinha, k_Dentro, 52}, k_CartaoClaro);
    // Captures the index, not a track, and TocarLinha looks up what stands there at the time of
    // the press.
    Botao(linha.Fundo, {this, [this, indice] { TocarLinha(indice); }});
    // The label is 58 high on a card of 52, so starting 3 above leaves 3 below and keeps the text
    // centred.
    linha.Nome = Rotulo("Nome", linha.Fundo, {18, -3, k_LarguraDoNome, k_AlturaDaLinha}, "-", 26, k_Texto);
    linha.Nome->setOverflow(TextOverflow::Ellipsis);
    // A track's name is shown letter for letter, even if it contains markup signs.
    linha.Nome->setMarkup(false);
    // Made for each row, then shown or hidden by EscreverLista, since radio tracks cannot be
    // removed.
    linha.Remover = BotaoComTexto("Remover", linha.Fundo, {410, 5, 48, 42}, k_Apagado, "X", k_Erro,
                                  {this, [this, indice] { RemoverLinha(indice); }}, 26);
    return linha;
}

void AppSpotfile::MontarJanelaDoLink() {
    m_JanelaDoLink = ui::panel(this, "Janela do link", Placement::fill(), Color::black().withAlpha(0.78f));
    // The dark backdrop takes the touches, so the buttons beneath it cannot be pressed while the
    // window is open.
    m_JanelaDoLink->setTouchable(true);
    // Built hidden; AbrirJanelaDoLink resets its texts before showing it.
    Ligar(m_JanelaDoLink, false);
    const Ref<Picture> cartao = Redonda("Cartao", m_JanelaDoLink, {k_Margem, 250, k_Dentro, 340}, k_Cartao);
    Rotulo("Titulo", cartao, {22, 16, 424, 40}, "COLAR LINK DE MÚSICA", 30, k_Texto);
    m_MensagemDoLink = Quebrar(Rotulo("Mensagem", cartao, {22, 60, 424, 64}, "-", 20, k_TextoFraco, TopLeft));

    const Ref<Picture> campo = Redonda("Campo", cartao, {22, 132, 424, 60}, k_CartaoClaro);
    campo->setTouchable(true);
    const Ref<UiRect> area = ui::node(campo, "Area", Placement::fill({14, 6, 14, 6}));
    // Links are often longer than the field, and the clip keeps their text inside it.
    area->add<RectClip>();
    m_CampoDoLink = campo->add<TextField>();
    m_CampoDoLink->characterLimit = k_MaiorLink;
    m_CampoDoLink->setLabel(ui::label(area, "Texto", Placement::fill(), "", 24, k_Texto, Left, m_Fonte));
    m_CampoDoLink->setPlaceholder(
        ui::label(area, "Dica", Placement::fill(), "https://...mp3", 24, k_TextoApagado, Left, m_Fonte));

    BotaoComTexto("Colar", cartao, {22, 208, 136, 54}, k_Apagado, "COLAR", k_Texto, {this, &AppSpotfile::ColarLink});
    // Just hides the window; a link that is already being opened goes on.
    BotaoComTexto("Cancelar", cartao, {166, 208, 136, 54}, k_Apagado, "CANCELAR", k_Texto,
                  {this, [this] { Ligar(m_JanelaDoLink, false); }});
    // Kept in a member because AdicionarLink disables it while a link is being opened.
    m_BotaoAdicionar = BotaoComTexto("Adicionar", cartao, {310, 208, 136, 54}, k_Verde, "ADICIONAR", k_Fundo,
                                     {this, &AppSpotfile::AdicionarLink});
    Quebrar(Rotulo("Aviso", cartao, {22, 276, 424, 50}, "Precisa de internet. A música toca direto do link.", 18,
                   k_TextoApagado, TopLeft));
}

} // namespace KelsaCelular
