/*
 * Builds the screens of the four job apps. Each public function adds its app to the screen and
 * hands it to a JobScreen, whose constructor lays out what they share: header, statistics, the
 * panels for each state and the shift button. The function then asks the same JobScreen for the
 * lines that its own offer and running job need. Building leaves references to the labels, buttons
 * and panels in the app's fields, and the value labels start out empty. The JobScreen itself is
 * gone once the function returns.
 */
#include "content/phone/Apps.h"

#include "content/phone/Look.h"
#include "game/phone/apps/dispatch/AppCarreto.h"
#include "game/phone/apps/dispatch/AppEletricista.h"
#include "game/phone/apps/dispatch/AppEncomendas.h"
#include "game/phone/apps/dispatch/AppEntregaJa.h"

namespace content::phone {
namespace {

using namespace KelsaCelular;
using enum TextAlign;

// The statistics card ends at 238 and the shift button starts at 768, so a panel from 250 to 756
// leaves a gap of 12 on both sides.
constexpr float kPanelTop = 250;
constexpr float kPanelHeight = 506;
constexpr float kPadding = 20;
constexpr float kLineWidth = kInner - 2 * kPadding;
// Buttons 76 high end at 486, which leaves kPadding below them in a panel 506 high.
constexpr float kButtonsTop = 410;

/// What tells one dispatcher's screen from another's.
struct Brand {
    const char* name;
    // Fills the header, the searching disc, the offer's tile and the dot of the first stop.
    Color color;
    // Names the picture drawn in the header, on the offline and searching discs and on the offer's
    // tile.
    const char* glyph;
    const char* counted; ///< The caption of the number of jobs.
    const char* invitation;
    const char* searching;
    const char* offer;
    // Last, so that a brand can leave it out and get this text; only parcelsApp gives its own.
    const char* waiting = "Pode guardar o celular: ele toca quando chegar uma oferta.";
};

/// Builds what all dispatchers' screens have, and then the lines of each one's offer and running job.
class JobScreen {
public:
    // The panels have to be built here, because the public methods put their lines into the panels
    // that the app already refers to.
    JobScreen(UiRect& screen, AppDespachante& app, const Brand& brand) : m_screen(screen), m_app(app), m_brand(brand) {
        addHeader();
        addStatistics();
        app.m_PainelOffline = notice("Painel Offline", kRaised, "Você está offline.", brand.invitation,
                                     &app.m_TituloOffline, &app.m_ConviteOffline);
        app.m_PainelProcurando =
            notice("Painel Procurando", brand.color, brand.searching, brand.waiting, nullptr, &app.m_TextoProcurando);
        // The app also gets the waiting words by themselves, besides the label that first shows
        // them.
        app.m_EsperaProcurando = brand.waiting;
        addOffer();
        addRunningJob();
        addReceipt();
        // The label starts empty; the app holds button, face and label separately.
        const Pill shift = pill(&screen, "Turno", {kMargin, 768, kInner, 72}, "", kGreen);
        app.m_BotaoDeTurno = shift.button;
        app.m_FundoDoTurno = shift.face;
        app.m_TextoDoTurno = shift.label;
    }

    Ref<Picture> offerIcon() const { return m_offerIcon; }
    Ref<Label> offerHeading() { return line(m_app.m_PainelDaOferta, "Nome", {kPadding, 124, kLineWidth, 46}, "", 38); }
    /// A stop on the offer's route, with a figure at its right if `figure` is given.
    Ref<Label> offerStop(int row, std::string_view caption, Ref<Label>* figure = nullptr) {
        const SceneEntity* card = m_app.m_PainelDaOferta;
        // Row 0 starts at 180 and row 1 at 256, ending at 322. A third would start at 332 and run
        // into the distance at 334.
        const float y = 180 + 76.0f * row;
        box(card, "Ponto", {kPadding, y + 8, 16, 16}, row == 0 ? m_brand.color : kGreen, 8);
        // Joins this dot to the one above. For row 1 it runs from 209 to 259, between a dot that
        // ends at 204 and one that starts at 264, and its 4 units are centred on the dots' 16.
        if (row > 0) box(card, "Traco", {kPadding + 6, y - 47, 4, 50}, kRaised, 0);
        line(card, "Rotulo", {50, y, 240, 30}, caption, 23, kFaint);
        // The parameter hides the static figure() inside this method. The measure starts at 300,
        // clear of the caption, which ends at 290.
        if (figure) *figure = line(card, "Medida", {300, y, 148, 30}, "", 26, kFaint, Right);
        return line(card, "Endereco", {50, y + 28, 398, 38}, "", 30);
    }
    Ref<Label> offerList() {
        // Takes the space of the two stops, from 180 to 326, so an offer has either this list or
        // stops.
        return paragraph(m_app.m_PainelDaOferta, "Enderecos", {kPadding, 180, kLineWidth, 146}, "", 29, kText, TopLeft);
    }
    Ref<Label> offerDistance() { return figure(m_app.m_PainelDaOferta, "DISTÂNCIA", {kPadding, 334, 200, 64}); }

    /// The running job's title, instruction, pay and address.
    void jobLines(Ref<Label>& heading, Ref<Label>& status, Ref<Label>& pay, Ref<Label>& address) {
        // From the top down: heading, status to 130, the strip for steps or bar, address from 166,
        // then pay from 246. The left half of the pay's row is left for customer(), which
        // electricianApp doesn't call.
        const SceneEntity* card = m_app.m_PainelEmAndamento;
        heading = line(card, "Nome", {kPadding, 16, kLineWidth, 48}, "", 40);
        status = paragraph(card, "Status", {kPadding, 64, kLineWidth, 66}, "", 29, kFaint, TopLeft);
        address = figure(card, "ENDEREÇO", {kPadding, 166, kLineWidth, 68});
        pay = figure(card, "PAGAMENTO", {248, 246, 200, 68}, Right);
        pay->setColor(kGreen);
    }
    Ref<Label> customer() { return figure(m_app.m_PainelEmAndamento, "CLIENTE", {kPadding, 246, 224, 68}); }
    void steps(int count) {
        // Each step is followed by a gap of 8. Adding one gap to the width before dividing lets
        // the last gap fall outside, so the last step ends exactly at the right padding for any
        // count.
        const float pitch = (kLineWidth + 8) / float(count);
        for (int i = 0; i < count; ++i)
            m_app.m_Progresso.push_back(box(m_app.m_PainelEmAndamento, "Etapa " + std::to_string(i),
                                            {kPadding + pitch * i, 138, pitch - 8, 12}, kRaised, 6));
    }
    // Lies in the same strip as the steps, so a screen calls one or the other.
    void bar() { m_app.m_Barra = progressBar(m_app.m_PainelEmAndamento, {kPadding, 140, kLineWidth, 10}); }
    // Optional: parcelsApp leaves it out. It ends at 414, above the cancel button at 428.
    void action() {
        const Pill button = pill(m_app.m_PainelEmAndamento, "Acao", {kPadding, 334, kLineWidth, 80}, "", kGreen);
        m_app.m_BotaoDeAcao = button.button;
        m_app.m_FundoDaAcao = button.face;
        m_app.m_TextoDaAcao = button.label;
    }

private:
    /// A caption over a value, which is returned.
    static Ref<Label> figure(const SceneEntity* parent, std::string_view caption, Rect area, TextAlign align = Left) {
        // The caption takes the top 26 units and the value the rest, so an area 64 high leaves 38
        // for the value.
        line(parent, "Rotulo", {area.x, area.y, area.width, 26}, caption, 22, kFaint, align);
        return line(parent, "Valor", {area.x, area.y + 26, area.width, area.height - 26}, "", 33, kText, align);
    }

    Ref<SceneObject> panel(std::string name) {
        // Every panel gets the same rectangle, so they lie on top of one another and are meant to
        // be seen one at a time.
        return box(&m_screen, std::move(name), {kMargin, kPanelTop, kInner, kPanelHeight})->object();
    }

    void addHeader() {
        // The band reaches down to 190 and the statistics card starts at 148, so the two overlap
        // by 42.
        const Ref<Picture> header = box(&m_screen, "Cabecalho", {0, 0, kWidth, 190}, m_brand.color, 0);
        image(header, "Marca", {kMargin, 22, 52, 52}, m_brand.glyph);
        line(header, "Titulo", {90, 18, 226, 60}, m_brand.name, 50)->setBold(true);
        // Children are placed from their parent's corner, so the dot at 16 is 16 units into the
        // chip. The chip and today's earnings both end at 494.
        const Ref<Picture> chip = box(header, "Selo", {324, 26, 170, 44}, Color(0, 0, 0, 0.55f), 22);
        m_app.m_BolinhaDaSituacao = box(chip, "Bolinha", {16, 14, 16, 16}, kRaised, 8);
        m_app.m_Situacao = line(chip, "Situacao", {38, 0, 120, 44}, "", 27, kText, Center);
        line(header, "Rotulo", {kMargin, 88, 220, 48}, "Ganhos de hoje", 30, Color::white().withAlpha(0.9f));
        m_app.m_GanhosDeHoje = line(header, "Hoje", {250, 86, 244, 52}, "", 46, kText, Right);
    }

    void addStatistics() {
        const Ref<Picture> card = box(&m_screen, "Ficha", {kMargin, 148, kInner, 90}, kRaised);
        // Only this caption differs between brands. The four columns have their own widths, from
        // 80 for the rating to 146 for the total.
        m_app.m_QuantidadeDeServicos = figure(card, m_brand.counted, {8, 12, 104, 66}, Center);
        m_app.m_Avaliacao = figure(card, "NOTA", {114, 12, 80, 66}, Center);
        m_app.m_TaxaDeAceitacao = figure(card, "ACEITAÇÃO", {196, 12, 112, 66}, Center);
        m_app.m_GanhosTotais = figure(card, "TOTAL", {312, 12, 146, 66}, Center);
    }

    Ref<SceneObject> notice(std::string name, Color disc, std::string_view heading, std::string_view words,
                            Ref<Label>* headingLine = nullptr, Ref<Label>* wordsLine = nullptr) {
        const Ref<SceneObject> card = panel(std::move(name));
        // Halo and disc share the centre 234, 159, and a corner radius of half their width makes
        // them round.
        box(card, "Halo", {119, 44, 230, 230}, disc.withAlpha(0.25f), 115);
        image(box(card, "Disco", {154, 79, 160, 160}, disc, 80), "Desenho", {34, 34, 92, 92}, m_brand.glyph);
        const Ref<Label> shownHeading =
            line(card, "Titulo", {kPadding, 304, kLineWidth, 52}, heading, 42, kText, Center);
        const Ref<Label> shownWords = paragraph(card, "Texto", {40, 364, kInner - 80, 110}, words, 29);
        // A caller that passes null gets a fixed line: the searching panel hands out only its
        // words, while the offline panel hands out both lines.
        if (headingLine) *headingLine = shownHeading;
        if (wordsLine) *wordsLine = shownWords;
        return card;
    }

    void addOffer() {
        // The middle of the card stays free here, from 124 to 326, for the heading and the stops
        // or list that each app adds later.
        const Ref<SceneObject> card = m_app.m_PainelDaOferta = panel("Painel da Oferta");
        line(card, "Titulo", {kPadding, 14, 320, 32}, m_brand.offer, 26, kFaint);
        m_app.m_OfertaPagamento = line(card, "Pagamento", {kPadding, 44, 330, 74}, "", 68, kGreen);
        m_app.m_OfertaPagamento->setBold(true);
        m_offerIcon =
            image(box(card, "Tijolo", {364, 22, 84, 84}, m_brand.color), "Desenho", {14, 14, 56, 56}, m_brand.glyph);
        // On the same row as offerDistance(), which ends at 220, well before this starts.
        m_app.m_OfertaTempo = figure(card, "TEMPO", {248, 334, 200, 64}, Right);
        m_app.m_BotaoRecusar = pill(card, "Recusar", {kPadding, kButtonsTop, 160, 76}, "RECUSAR", kRaised).button;
        m_app.m_BotaoAceitar = pill(card, "Aceitar", {192, kButtonsTop, 256, 76}, "ACEITAR", kGreen).button;
    }

    void addRunningJob() {
        m_app.m_PainelEmAndamento = panel("Painel em Andamento");
        // Ends at 486, like the offer's buttons, and is built here because every running job has
        // it.
        m_app.m_BotaoCancelar =
            pill(m_app.m_PainelEmAndamento, "Cancelar", {kPadding, 428, kLineWidth, 58}, "CANCELAR", kRaised, kRed)
                .button;
    }

    void addReceipt() {
        const Ref<SceneObject> card = m_app.m_PainelConcluido = panel("Painel Concluido");
        // Shows its own picture on green instead of the brand's, so the receipt looks the same in
        // all four apps.
        image(box(card, "Disco", {154, 70, 160, 160}, kGreen, 80), "Desenho", {34, 34, 92, 92}, "certo");
        line(card, "Titulo", {kPadding, 270, kLineWidth, 52}, "Você recebeu", 38, kFaint, Center);
        // The only label here that the app gets to fill; the heading above it is fixed.
        m_app.m_ValorRecebido = line(card, "Valor", {kPadding, 326, kLineWidth, 92}, "", 82, kGreen, Center);
    }

    UiRect& m_screen;
    AppDespachante& m_app;
    // A copy, because the callers pass a temporary that is gone after the constructor, and
    // offerStop still needs the color.
    Brand m_brand;
    // Set by addOffer for offerIcon(), which only deliveryApp asks for.
    Ref<Picture> m_offerIcon;
};

} // namespace

AppRef deliveryApp(UiRect& screen) {
    const Ref<AppEntregaJa> app = screen.add<AppEntregaJa>();
    JobScreen job(screen, *app,
                  {"EntregaJá", Color::hex(0xE63028), "entrega", "ENTREGAS",
                   "Fique online para receber pedidos dos restaurantes.", "Procurando pedidos...", "NOVO PEDIDO"});
    app->m_OfertaIcone = job.offerIcon();
    app->m_OfertaRestaurante = job.offerHeading();
    // The first stop carries a figure of its own at its right, apart from the whole distance
    // below.
    app->m_OfertaRetirada = job.offerStop(0, "RETIRADA", &app->m_OfertaDistanciaAteRetirada);
    app->m_OfertaDestino = job.offerStop(1, "DESTINO");
    app->m_OfertaDistanciaTotal = job.offerDistance();
    job.jobLines(app->m_CorridaRestaurante, app->m_CorridaStatus, app->m_CorridaPagamento, app->m_CorridaDestino);
    app->m_CorridaCliente = job.customer();
    // Four steps, added to m_Progresso from left to right, so index 0 is the leftmost.
    job.steps(4);
    job.action();
    return app;
}

AppRef parcelsApp(UiRect& screen) {
    const Ref<AppEncomendas> app = screen.add<AppEncomendas>();
    JobScreen job(screen, *app,
                  {"Encomendas", Color::hex(0x7B4BD6), "caixa", "ROTAS",
                   "Pegue uma rota a pé no galpão de encomendas, de dia.", "Procurando rotas...", "NOVA ROTA",
                   // Routes are taken only at the warehouse's job point, never offered on the phone.
                   "As rotas saem do galpão de encomendas: vá até lá a pé."});
    app->m_OfertaParadas = job.offerHeading();
    // The only stop, so no connecting line is drawn, and no figure is asked for.
    app->m_OfertaGalpao = job.offerStop(0, "RETIRADA");
    app->m_OfertaDistancia = job.offerDistance();
    job.jobLines(app->m_RotaProgresso, app->m_RotaStatus, app->m_RotaPagamento, app->m_RotaEndereco);
    app->m_RotaCliente = job.customer();
    // A bar instead of steps, and no action button follows, so the space between pay and cancel
    // stays empty.
    job.bar();
    return app;
}

AppRef freightApp(UiRect& screen) {
    const Ref<AppCarreto> app = screen.add<AppCarreto>();
    JobScreen job(screen, *app,
                  {"Carreto", Color::hex(0x2E6BE0), "caminhao", "FRETES",
                   "Fique online para receber fretes de mudança.", "Procurando fretes...", "NOVO FRETE"});
    app->m_OfertaTransportadora = job.offerHeading();
    // The figure beside the first stop goes to m_OfertaComodos here, where deliveryApp puts a
    // distance.
    app->m_OfertaOrigem = job.offerStop(0, "RETIRADA", &app->m_OfertaComodos);
    app->m_OfertaDestino = job.offerStop(1, "DESTINO");
    app->m_OfertaDistancia = job.offerDistance();
    job.jobLines(app->m_FreteTitulo, app->m_FreteStatus, app->m_FretePagamento, app->m_FreteEndereco);
    app->m_FreteCliente = job.customer();
    job.steps(6);
    job.action();
    return app;
}

AppRef electricianApp(UiRect& screen) {
    const Ref<AppEletricista> app = screen.add<AppEletricista>();
    JobScreen job(screen, *app,
                  {"Eletricista", Color::hex(0xD18A00), "raio", "CHAMADOS",
                   "Fique online para receber alertas de queda de energia.", "Aguardando alertas...", "NOVO ALERTA"});
    app->m_OfertaPostes = job.offerHeading();
    // A single label for all the addresses, in place of separate stops.
    app->m_OfertaEnderecos = job.offerList();
    app->m_OfertaDistancia = job.offerDistance();
    job.jobLines(app->m_TurnoProgresso, app->m_TurnoStatus, app->m_TurnoPagamento, app->m_TurnoEndereco);
    // Progress is a bar, as for parcels, but this job does have the action button.
    job.bar();
    job.action();
    return app;
}

} // namespace content::phone
