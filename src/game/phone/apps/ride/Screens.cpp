/*
 * Builds the app's header and its five pages from labels, pictures and buttons, and keeps in
 * fields those that change later. Montar stores the font and then runs the six building steps,
 * which all use it. The pages share one area under the header and start switched off, until
 * Redesenhar turns on the one for the current state. Taps go to TrocarDeTurno or, through
 * NoGerente, straight to the manager.
 */
#include "game/phone/apps/ride/AppUberMoto.h"

#include "game/boot/language/TradutorDeTextos.h"
#include "game/phone/apps/ride/EstiloDoUber.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace EstiloDoUber;
using namespace PecasDoMolejo;
using enum TextAlign;
using KelsaUber::GerenteDoUberMoto;

constexpr Color k_Branco = Color::white();
// The bottom buttons end at 584 + 84 = 668, inside the page height of 680.
constexpr float k_TopoDosBotoes = 584;
constexpr float k_AlturaDosBotoes = 84;
constexpr float k_EntreOsBotoes = 16;
// (472 - 16) x 0.38 = 173.28, which leaves 282.72 for the accept button, the larger of the two.
constexpr float k_LarguraDoRecusar = (k_Dentro - k_EntreOsBotoes) * 0.38f;

/// "a 441 m" is "441 m away" in English: the distance to the pick-up has a pattern of its own.
const KelsaIdioma::TradutorDeTextos::NoContexto k_NaDistancia = [] {
    KelsaIdioma::TradutorDeTextos::NoContexto filtro;
    filtro.Contexto = "distancia";
    return filtro;
}();

Ref<Picture> Figura(std::string nome, const SceneEntity* pai, float x, float y, float lado, Color cor,
                    Asset<Sprite> desenho) {
    // One side serves as width and height, so the drawing is not stretched.
    const Ref<Picture> figura = Imagem(std::move(nome), pai, x, y, lado, lado, cor);
    figura->setSprite(std::move(desenho));
    return figura;
}

// passo runs from one star's left edge to the next, so the gap is passo - lado: the header's 27
// and 24 leave 3 units.
std::array<Ref<Picture>, 5> Fileira(const SceneEntity* pai, float x, float y, float passo, float lado) {
    std::array<Ref<Picture>, 5> estrelas;
    for (int i = 0; i < std::ssize(estrelas); ++i)
        estrelas[i] = Figura("Estrela " + std::to_string(i), pai, x + passo * i, y, lado, k_Ouro,
                             AppUberMoto::Desenhos::Estrela());
    return estrelas;
}

/// A button along the bottom of a screen.
Ref<Picture> Rodape(const char* nome, const SceneEntity* tela, Color cor, Callback<> acao, float x = k_Margem,
                    float largura = k_Dentro) {
    // The picture is returned, not the button, so that callers can recolour it, pulse it or put a
    // caption on it.
    const Ref<Picture> fundo = Imagem(nome, tela, x, k_TopoDosBotoes, largura, k_AlturaDosBotoes, cor, 24);
    Botao(fundo, std::move(acao));
    return fundo;
}

Ref<Label> Legenda(const Asset<Font>& fonte, const SceneEntity* botao, std::string_view texto, float tamanho,
                   Color cor) {
    // The caption fills the button and is centred, so it fits whatever width Rodape was given.
    return ui::label(botao, "Texto", Placement::fill(), texto, tamanho, cor, Center, fonte);
}

// For the complaint lists, whose wrapped lines may need more height than the box has: the excess
// is cut and does not run over the button below.
Ref<Label> Cortar(Ref<Label> texto) {
    texto->setOverflow(TextOverflow::Cut);
    return Quebrar(texto);
}

} // namespace

Callback<> AppUberMoto::NoGerente(void (GerenteDoUberMoto::*acao)()) {
    // The manager is looked up at the tap and not while building, since it may not exist yet when
    // Montar runs. If there is still none, the tap does nothing.
    return {this, [this, acao] {
                if (const Ref<GerenteDoUberMoto> gerente = Gerente()) (*gerente.*acao)();
            }};
}

Ref<UiRect> AppUberMoto::NovaPagina(const char* nome) {
    const Ref<UiRect> tela =
        ui::node(this, std::string("Tela ") + nome, Placement::topLeft(0, k_TopoDoCorpo, k_Largura, 680));
    // Off from the start, or the five pages would lie on top of one another until the first
    // redraw.
    Ligar(tela, false);
    return tela;
}

void AppUberMoto::Montar(Asset<Font> fonte) {
    // Stored first, because the steps below read m_Fonte.
    m_Fonte = std::move(fonte);
    MontarCabecalho();
    MontarOffline();
    MontarProcurando();
    MontarOferta();
    MontarCorrida();
    MontarFim();
}

void AppUberMoto::MontarCabecalho() {
    Texto(m_Fonte, "Titulo", this, k_Margem, 14, 300, 50, "Vode Vova", 44, k_Texto, Left);
    m_Bolinha = Imagem("Bolinha", this, 346, 33, 14, 14, k_Cinza, 7);
    m_Situacao = Encolher(Texto(m_Fonte, "Situacao", this, 366, 18, 130, 44, "OFFLINE", 30, k_Fraco, Left), 22);
    // The card hangs on the app and not on a page, so the rating and the day's total stay in view
    // whichever page is on.
    const Ref<Picture> ficha = Imagem("Ficha", this, k_Margem, 72, k_Dentro, 86, k_Cartao, 18);
    m_EstrelasDaNota = Fileira(ficha, 16, 13, 27, 24);
    m_Nota = Encolher(Texto(m_Fonte, "Nota", ficha, 156, 6, 64, 38, "NOVO", 32, k_Texto, Left), 20);
    m_Hoje = Encolher(Texto(m_Fonte, "Hoje", ficha, 228, 6, 228, 38, "", 26, k_Fraco, Right), 15);
    m_Sequencia = Encolher(Texto(m_Fonte, "Sequencia", ficha, 16, 46, 440, 32, "", 24, k_Fraco, Left), 16);
}

void AppUberMoto::MontarOffline() {
    const Ref<UiRect> tela = m_TelaOffline = NovaPagina("Offline");
    Figura("Moto", tela, 185, 6, 150, k_Branco, Desenhos::Icone());
    Encolher(
        Texto(m_Fonte, "Titulo", tela, k_Margem, 166, k_Dentro, 44, "Leve passageiros na garupa", 36, k_Texto, Center),
        24);
    Quebrar(Texto(
        m_Fonte, "Dica", tela, k_Margem, 212, k_Dentro, 120,
        "O trabalho que mais paga na cidade. Pilote bem: o passageiro dá as estrelas, e as estrelas decidem quanto você ganha.",
        25, k_Fraco, Top));
    // The colour is just a starting one: EscreverOffline repaints the card by licence, and hides
    // it while the job is still to come. Its two texts are children and go with it.
    m_CnhFundo = Imagem("Cnh", tela, k_Margem, 344, k_Dentro, 96, k_Cartao, 16);
    m_CnhTexto =
        Encolher(Texto(m_Fonte, "CnhTexto", m_CnhFundo, 18, 8, 436, 40, "HABILITAÇÃO DE MOTO", 30, k_Texto, Left), 22);
    m_CnhDica = Encolher(Texto(m_Fonte, "CnhDica", m_CnhFundo, 18, 48, 436, 40, "", 23, k_Fraco, Left), 16);
    Quebrar(Texto(
        m_Fonte, "Regras", tela, k_Margem, 452, k_Dentro, 110,
        "Diva, passar raspando nos carros e demorar demais tiram estrelas. Fugir da polícia com o passageiro: 0 estrela e nada recebido.",
        22, k_Fraco, Top));
    // The same handler as the searching page's "FICAR OFFLINE" button; TrocarDeTurno asks the
    // manager which way to switch.
    m_FundoDoTurno = Rodape("Turno", tela, k_Verde, {this, &AppUberMoto::TrocarDeTurno});
    // Rodape put the button on this picture, so it is fetched back from there for EscreverOffline.
    m_BotaoDoTurno = m_FundoDoTurno->get<Button>();
    m_TextoDoTurno = Legenda(m_Fonte, m_FundoDoTurno, "FICAR ONLINE", 38, k_Branco);
}

void AppUberMoto::MontarProcurando() {
    const Ref<UiRect> tela = m_TelaProcurando = NovaPagina("Procurando");
    // A corner radius of 90 on a side of 180 makes a full circle. The motorbike is its child,
    // centred by 25 + 130 + 25, so the pulse set in AnimarAProcura scales both together.
    m_Pulso = Imagem("Pulso", tela, 170, 40, 180, 180, k_VerdeEscuro, 90);
    Figura("Moto", m_Pulso, 25, 25, 130, k_Branco, Desenhos::Icone());
    m_ProcurandoTexto =
        Texto(m_Fonte, "Texto", tela, k_Margem, 250, k_Dentro, 50, "Procurando passageiros", 36, k_Texto, Center);
    m_ProcurandoDica = Quebrar(Texto(m_Fonte, "Dica", tela, k_Margem, 304, k_Dentro, 110, "", 24, k_Fraco, Top));
    Legenda(m_Fonte, Rodape("Offline", tela, k_Cinza, {this, &AppUberMoto::TrocarDeTurno}), "FICAR OFFLINE", 36,
            k_Branco);
}

void AppUberMoto::MontarOferta() {
    const Ref<UiRect> tela = m_TelaOferta = NovaPagina("Oferta");
    Texto(m_Fonte, "Titulo", tela, k_Margem, 0, k_Dentro, 44, "NOVA CORRIDA", 36, k_Verde, Left);
    const Ref<Picture> trilho = Imagem("BarraFundo", tela, k_Margem, 46, k_Dentro, 8, k_CartaoClaro, 4);
    // Starts as wide as its track; ContarAOferta then shortens it as the offer runs out.
    m_OfBarra = Imagem("Barra", trilho, 0, 0, k_Dentro, 8, k_Verde, 4);

    const Ref<Picture> cartao = Imagem("Cartao", tela, k_Margem, 66, k_Dentro, 360, k_Cartao, 18);
    m_OfPassageiro = Encolher(Texto(m_Fonte, "Passageiro", cartao, 18, 10, 332, 44, "", 36, k_Texto, Left), 22);
    Figura("Estrela", cartao, 362, 20, 24, k_Ouro, Desenhos::Estrela());
    m_OfNotaPassageiro = Texto(m_Fonte, "NotaPassageiro", cartao, 390, 10, 70, 44, "", 30, k_Texto, Left);

    // A radius of 8 on a side of 16 gives a round dot. The destination's radius of 3 gives a
    // nearly square one, so the two differ in shape as well as colour.
    Imagem("PinoEmbarque", cartao, 20, 74, 16, 16, k_Verde, 8);
    Texto(m_Fonte, "RotEmbarque", cartao, 46, 62, 200, 30, "EMBARQUE", 22, k_Fraco, Left);
    m_OfEmbarqueDist = Texto(m_Fonte, "DistEmbarque", cartao, 302, 62, 152, 30, "", 22, k_Fraco, Right);
    // Only an address is handed over, so the filter has to outlive the label; k_NaDistancia lives
    // until the program ends.
    m_OfEmbarqueDist->setFilter(&k_NaDistancia);
    m_OfEmbarque = Encolher(Texto(m_Fonte, "Embarque", cartao, 46, 90, 408, 36, "", 27, k_Texto, Left), 18);
    // Joins the two pins: its middle, 26 + 2, matches theirs, 20 + 8, and it ends at 162, the
    // centre of the destination pin.
    Imagem("Linha", cartao, 26, 96, 4, 66, k_CartaoClaro);
    Imagem("PinoDestino", cartao, 20, 154, 16, 16, k_Ouro, 3);
    Texto(m_Fonte, "RotDestino", cartao, 46, 142, 200, 30, "DESTINO", 22, k_Fraco, Left);
    m_OfDestinoDist = Texto(m_Fonte, "DistDestino", cartao, 302, 142, 152, 30, "", 22, k_Fraco, Right);
    m_OfDestino = Encolher(Texto(m_Fonte, "Destino", cartao, 46, 170, 408, 36, "", 27, k_Texto, Left), 18);

    Imagem("Divisor", cartao, 18, 222, 436, 2, k_CartaoClaro);
    m_OfValor = Encolher(Texto(m_Fonte, "Valor", cartao, 18, 230, 296, 70, "", 62, k_Verde, Left), 34);
    m_OfValorDica = Texto(m_Fonte, "ValorDica", cartao, 318, 230, 136, 70, "", 22, k_Fraco, Right);
    m_OfFatores = Quebrar(Texto(m_Fonte, "Fatores", cartao, 18, 302, 436, 50, "", 22, k_Fraco, TopLeft));
    // Holds the refusal text that ContarAOferta writes. It ends at 490 + 84 = 574, ten units above
    // the buttons.
    m_OfMotivo = Quebrar(Texto(m_Fonte, "Motivo", tela, k_Margem, 490, k_Dentro, 84, "", 24, k_Rubro, Center));

    const Ref<Picture> recusar =
        Rodape("Recusar", tela, k_CartaoClaro, NoGerente(&GerenteDoUberMoto::Recusar), k_Margem, k_LarguraDoRecusar);
    Legenda(m_Fonte, recusar, "RECUSAR", 32, k_Texto);
    // What the refuse button and the gap take up. The accept button gets the rest, so the pair
    // ends at the right margin: 24 + 189.28 + 282.72 = 496. Changing the share in
    // k_LarguraDoRecusar keeps that true.
    const float tomado = k_LarguraDoRecusar + k_EntreOsBotoes;
    m_OfAceitar =
        Rodape("Aceitar", tela, k_Verde, NoGerente(&GerenteDoUberMoto::Aceitar), k_Margem + tomado, k_Dentro - tomado);
    Legenda(m_Fonte, m_OfAceitar, "ACEITAR", 38, k_Branco);
}

void AppUberMoto::MontarCorrida() {
    // In the order of the ride states from IndoBuscar on, because AcompanharACorrida lights the
    // bars by that index. There must be no more names than m_CoEtapas has places.
    constexpr const char* etapas[] = {"BUSCAR", "EMBARQUE", "VIAGEM", "DESTINO"};
    const Ref<UiRect> tela = m_TelaCorrida = NovaPagina("Corrida");
    m_CoStatus =
        Encolher(Quebrar(Texto(m_Fonte, "Status", tela, k_Margem, 0, k_Dentro, 76, "", 30, k_Texto, Left)), 20);
    for (int i = 0; i < std::ssize(etapas); ++i) {
        // Four columns of 118 fill the inner width of 472 exactly. A bar of 110 set in by 4 leaves
        // 8 units between neighbours.
        const float x = k_Margem + 118.0f * i;
        m_CoEtapas[i] = Imagem("Etapa " + std::to_string(i), tela, x + 4, 84, 110, 8, k_CartaoClaro, 4);
        Texto(m_Fonte, "Rotulo " + std::to_string(i), tela, x, 94, 118, 28, etapas[i], 19, k_Fraco, Center);
    }
    const Ref<Picture> cartao = Imagem("Cartao", tela, k_Margem, 132, k_Dentro, 216, k_Cartao, 18);
    m_CoPassageiro = Encolher(Texto(m_Fonte, "Passageiro", cartao, 18, 10, 436, 42, "", 34, k_Texto, Left), 22);
    m_CoDestino = Encolher(Texto(m_Fonte, "Destino", cartao, 18, 52, 436, 34, "", 24, k_Fraco, Left), 16);
    Texto(m_Fonte, "RotNota", cartao, 18, 94, 260, 30, "AVALIAÇÃO DO PASSAGEIRO", 21, k_Fraco, Left);
    m_CoEstrelas = Fileira(cartao, 18, 128, 46, 40);
    m_CoValor = Encolher(Texto(m_Fonte, "Valor", cartao, 250, 122, 204, 52, "", 40, k_Verde, Right), 24);
    Texto(m_Fonte, "RotValor", cartao, 250, 172, 204, 30, "valor com a nota de agora", 19, k_Fraco, Right);

    // The complaint text is a child of this box, so switching the box off hides both.
    m_CoAlertaFundo = Imagem("Alerta", tela, k_Margem, 358, k_Dentro, 64, k_FundoRubro, 14);
    m_CoAlerta = Encolher(Texto(m_Fonte, "Texto", m_CoAlertaFundo, 14, 0, 444, 64, "", 25, k_RubroClaro, Left), 16);
    m_CoReportes = Cortar(Texto(m_Fonte, "Reportes", tela, k_Margem, 430, k_Dentro, 140, "", 22, k_Fraco, TopLeft));
    const Ref<Picture> cancelar =
        Rodape("Cancelar", tela, k_CartaoClaro, NoGerente(&GerenteDoUberMoto::CancelarPeloMotorista));
    Legenda(m_Fonte, cancelar, "CANCELAR CORRIDA", 32, k_Rubro);
}

void AppUberMoto::MontarFim() {
    const Ref<UiRect> tela = m_TelaFim = NovaPagina("Fim");
    // Green is just the starting colour; EscreverFim paints the banner green or red by how the
    // ride ended.
    m_FimFaixa = Imagem("Faixa", tela, k_Margem, 0, k_Dentro, 76, k_Verde, 18);
    m_FimTitulo = Texto(m_Fonte, "Titulo", m_FimFaixa, 0, 0, k_Dentro, 76, "", 40, k_Branco, Center);
    m_FimEstrelas = Fileira(tela, 100, 100, 64, 56);
    m_FimMotivo =
        Encolher(Quebrar(Texto(m_Fonte, "Motivo", tela, k_Margem, 170, k_Dentro, 84, "", 27, k_Texto, Top)), 18);
    m_FimValor = Texto(m_Fonte, "Valor", tela, k_Margem, 258, k_Dentro, 80, "", 66, k_Verde, Center);
    // Needs room for more than one line, since DetalheDoPagamento puts a line break before the
    // price factor.
    m_FimDetalhe = Quebrar(Texto(m_Fonte, "Detalhe", tela, k_Margem, 340, k_Dentro, 80, "", 22, k_Fraco, Top));
    m_FimReportes =
        Cortar(Texto(m_Fonte, "Reportes", tela, k_Margem, 424, k_Dentro, 150, "", 21, k_RubroClaro, TopLeft));
}

} // namespace KelsaCelular
