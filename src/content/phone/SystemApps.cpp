/*
 * Builds the screens of the phone's own apps, one function for each. Each adds its app's component
 * to the screen it receives, lays out pictures and labels with the shared look, stores in the
 * component's fields those that it will need, and returns it. Labels whose words depend on the
 * game start empty, while fixed words are written here. Repeated rows are all made at once, in the
 * order of their index, so that the app can reuse them. Rectangles count from the parent's
 * top-left corner, in a screen 520 wide.
 */
#include "content/phone/Apps.h"

#include "content/phone/Look.h"
#include "engine/ui/ScrollView.h"
#include "game/jobs/services/LojaDeEmpregos.h"
#include "game/phone/apps/AppAjustes.h"
#include "game/phone/apps/AppBanco.h"
#include "game/phone/apps/AppCamera.h"
#include "game/phone/apps/AppMapa.h"
#include "game/phone/apps/AppMensagens.h"
#include "game/phone/apps/AppPerfil.h"
#include "game/phone/apps/AppTelefone.h"
#include "game/phone/apps/AppTrabalhos.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace content::phone {
namespace {

using namespace KelsaCelular;
using enum TextAlign;

constexpr Color kBankOrange = Color::hex(0xF57C00);
constexpr int kStatementRows = 6;
constexpr int kMessageRows = 6;

// The legend ends at 78 + 36 = 114, which leaves 6 above the list.
constexpr float kStoreListTop = 120;
// From the top of one card to the next: 246 of card and 16 of space.
constexpr float kStoreRowStep = 262;
constexpr float kStoreRowGap = 12;

// `list` is the scrolling content, not the view around it. `index` sets both the card's place and
// the job whose icon it shows, so it must be below `Quantos()`. Card 2 starts at 12 + 2 * 262 =
// 536.
AppTrabalhos::Linha storeRow(UiRect& list, int index) {
    const Ref<Picture> card = box(&list, "Linha " + std::to_string(index),
                                  {kMargin, kStoreRowGap + index * kStoreRowStep, kInner, kStoreRowStep - 16});
    AppTrabalhos::Linha row;
    row.Raiz = card->object();
    row.Tijolo = box(card, "Tijolo", {20, 20, 92, 92}, kRaised, 22);
    row.Glifo = image(row.Tijolo, "Glifo", {16, 16, 60, 60}, KelsaTrabalhos::LojaDeEmpregos::Ler(index).Icone);
    row.Cargo = line(card, "Cargo", {130, 22, 322, 46}, "", 38);
    row.App = line(card, "App", {130, 70, 322, 36}, "", 28, kFaint);
    row.Descricao = paragraph(card, "Descricao", {20, 124, 262, 98}, "", 26, kFaint, Left);
    // Ends at 296 + 152 = 448, which leaves the same 20 at the right of the card as its tile has
    // at the left. The description stops at 282, 14 short of the button.
    const Pill button = pill(card, "Botao", {296, 144, 152, 60}, "", kGreen);
    row.Botao = button.button;
    row.FundoDoBotao = button.face;
    row.TextoDoBotao = button.label;
    row.Barra = progressBar(card, {20, 226, kInner - 40, 6});
    // `progressBar` returns the fill, whose parent is the track. Keeping the track's object lets
    // the app hide both at once.
    row.GrupoDaBarra = row.Barra->transform()->parent()->object();
    return row;
}

/// A picture and a line, in the middle of a list that has nothing yet.
Ref<UiRect> emptyState(UiRect& screen, float y, std::string_view artName, std::string_view words) {
    const Ref<UiRect> group = ui::node(&screen, "Vazio", Placement::topLeft(kMargin, y, kInner, 190));
    image(group, "Desenho", {kInner / 2 - 45, 10, 90, 90}, artName, Color::hex(0x3A404E));
    paragraph(group, "Texto", {0, 116, kInner, 70}, words, 29);
    return group;
}

// `area` has to be square, or the circle is stretched into an oval.
Ref<Button> roundButton(const SceneEntity* parent, std::string name, Rect area, Color color) {
    const Ref<Picture> face = box(parent, std::move(name), area, color, 0);
    face->setSprite(Sprite::circle());
    return ui::makeButton(face);
}

} // namespace

AppRef storeApp(UiRect& screen) {
    const Ref<AppTrabalhos> app = screen.add<AppTrabalhos>();
    title(&screen, "Trabalhos");
    app->m_Legenda =
        line(&screen, "Legenda", {kMargin, 78, kInner, 36}, "Baixe um aplicativo e comece a ganhar.", 29, kFaint)
            ->object();
    // The way to end it beside the title, the job's name where the legend was.
    const Ref<UiRect> job = ui::node(&screen, "Em servico", Placement::topLeft(kMargin, 16, kInner, 98));
    app->m_NomeDoServico = line(job, "Nome", {0, 62, kInner, 36}, "", 29, kRed);
    app->m_Encerrar = pill(job, "Encerrar", {kInner - 236, 4, 236, 54}, "ENCERRAR SERVIÇO", kRed).button;
    app->m_EmServico = job->object();
    app->m_EmServico->setActive(false);
    // The rows scroll between the legend and the back bar, by a drag or the wheel, as the phone's other lists do.
    const Ref<ScrollView> list =
        KelsaCelular::PecasDoMolejo::Lista("Lista", &screen, Placement::fill({0, kBackBarHeight, 0, kStoreListTop}));
    // Counted once, as the screen is built, so a job added to the shop later gets no row.
    const int rows = KelsaTrabalhos::LojaDeEmpregos::Quantos();
    // Three jobs give 12 + 3 * 262 = 798. The last card ends at 782, so 16 of space remain under
    // it.
    list->content()->setHeight(kStoreRowGap + float(rows) * kStoreRowStep);
    for (int i = 0; i < rows; ++i) app->m_Linhas.push_back(storeRow(*list->content(), i));
    return app;
}

AppRef mapApp(UiRect& screen) {
    const Ref<AppMapa> app = screen.add<AppMapa>();
    title(&screen, "Mapa");
    // The map takes the whole of this, and so stays clear of the back bar.
    const Ref<UiRect> page = ui::node(&screen, "Pagina", Placement::fill({0, kBackBarHeight, 0, 0}));
    const Ref<Picture> frame = box(page, "Moldura", {kMargin, 96, kInner, 720});
    app->m_AreaDoMapa = ui::node(frame, "Area do Mapa");
    // The city's picture goes on the map area's own object, so moving or resizing that area does
    // the same to the picture.
    app->m_Cidade = app->m_AreaDoMapa->add<Picture>();
    // Both dots start with no size at the frame's centre, and cannot be seen until they are given
    // one.
    const Placement dot = Placement::centered({}, {0, 0});
    app->m_PontoDoJogador = ui::picture(frame, "Ponto do Jogador", dot, Sprite::circle());
    app->m_PontoDoAlvo = ui::picture(frame, "Ponto do Alvo", dot, Sprite::circle());
    app->m_SemMapa =
        line(&screen, "Sem Mapa", {kMargin, 420, kInner, 50}, "Mapa indisponível", 34, kFaint, Center)->object();
    return app;
}

AppRef bankApp(UiRect& screen) {
    const Ref<AppBanco> app = screen.add<AppBanco>();
    title(&screen, "Banco");
    const Ref<Picture> card = image(&screen, "Cartao", {kMargin, 88, kInner, 166}, "cartao");
    app->m_NomeDoBanco = line(card, "Banco", {22, 12, 300, 34}, "Vidiz Uvo", 30);
    app->m_Saldo = line(card, "Saldo", {22, 46, 400, 74}, "", 68);
    app->m_Saldo->setBold(true);
    // The same label as `m_Saldo`, kept a second time as a rectangle.
    app->m_RetanguloDoSaldo = app->m_Saldo->uiRect();
    app->m_SaldoSujo = line(card, "Sujo", {22, 122, 424, 32}, "", 25, Color::white().withAlpha(0.85f));

    const Ref<Picture> account = box(&screen, "Acao Conta", {kMargin, 268, kInner, 96});
    image(account, "Desenho", {22, 24, 48, 48}, "escudo", kBankOrange);
    line(account, "Nome", {88, 12, 360, 38}, "Conta digital", 32);
    line(account, "Texto", {88, 50, 360, 32}, "Seus pagamentos caem aqui na hora.", 26, kFaint);

    line(&screen, "Secao", {kMargin, 378, kInner, 34}, "EXTRATO", 26, kFaint);
    for (int i = 0; i < kStatementRows; ++i) {
        // Rows are 65 high in steps of 71, so 6 lies between them. The last, number 5, runs from
        // 771 to 836.
        const Ref<Picture> row =
            box(&screen, "Linha " + std::to_string(i), {kMargin, 416 + i * 71.0f, kInner, 65}, kCard, 16);
        // The values follow the order of the fields in the app's `Linha`: rectangle, label, time,
        // amount. The three texts have the same type, so swapping two would still compile.
        app->m_Linhas.push_back({row->uiRect(), line(row, "Rotulo", {18, 4, 262, 32}, "", 28),
                                 line(row, "Quando", {18, 35, 262, 26}, "", 22, kFaint),
                                 line(row, "Valor", {284, 0, 166, 65}, "", 30, kText, Right)});
    }
    // Spans 520 to 710, on top of rows 1 to 4, so it is meant to be seen only when those are
    // hidden.
    app->m_ExtratoVazio = emptyState(screen, 520, "recibo", "Nenhuma movimentação ainda.");
    return app;
}

AppRef messagesApp(UiRect& screen) {
    const Ref<AppMensagens> app = screen.add<AppMensagens>();
    title(&screen, "Mensagens");
    for (int i = 0; i < kMessageRows; ++i) {
        const Ref<Picture> row = box(&screen, "Linha " + std::to_string(i), {kMargin, 94 + i * 124.0f, kInner, 114});
        // A radius of 34 is half of the 68 wide box, which makes it a circle.
        image(box(row, "Avatar", {16, 23, 68, 68}, kBlue, 34), "Desenho", {15, 15, 38, 38}, "maleta");
        app->m_Linhas.push_back({row->object(), line(row, "Autor", {100, 10, 352, 34}, "", 30),
                                 paragraph(row, "Texto", {100, 46, 352, 62}, "", 27, kFaint, TopLeft)});
    }
    app->m_Vazio = emptyState(screen, 320, "balao", "Nenhuma mensagem ainda.")->object();
    return app;
}

AppRef dialApp(UiRect& screen) {
    // Runs parallel to `AppTelefone::k_Rotulos`: entry i is the small print under symbol i. There
    // must be as many symbols as entries, since the loop below counts these.
    constexpr const char* letters[] = {"", "abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz", "", "+", ""};
    constexpr float side = 112;
    // Three columns span 64 to 456, which leaves 64 on both sides. Key 7, with "tuv", is in column
    // 1 and row 2, at x 204 and y 436.
    const auto keyAt = [](int column, int row) { return Rect(64 + column * 140.0f, 176 + row * 130.0f, side, side); };

    const Ref<AppTelefone> app = screen.add<AppTelefone>();
    app->m_Visor = line(&screen, "Visor", {kMargin, 56, kInner, 84}, "", 60, kText, Center);
    for (int i = 0; i < std::ssize(letters); ++i) {
        const std::string symbol(1, AppTelefone::k_Rotulos[i]);
        const Ref<Button> key = roundButton(&screen, "Tecla " + symbol, keyAt(i % 3, i / 3), kRaised);
        // A key without letters gets a box of 88, which with 12 above and below centres the symbol
        // in the 112 of the key. With letters the box is 68, so the symbol sits higher and makes
        // room for them.
        line(key, "Simbolo", {0, 12, side, *letters[i] ? 68 : 88.0f}, symbol, 58, kText, Center);
        line(key, "Letras", {0, 72, side, 26}, letters[i], 21, kFaint, Center)->setUpperCase(true);
        // Pushed in the order of the symbols, so a key's index in `m_Teclas` is also that of its
        // symbol.
        app->m_Teclas.push_back(key);
    }
    // Row 4 is the one below the twelve keys, at 176 + 4 * 130 = 696. The call button takes the
    // middle column and the erase button the right one.
    app->m_BotaoChamar = roundButton(&screen, "Chamar", keyAt(1, 4), kGreen);
    image(app->m_BotaoChamar, "Desenho", {28, 28, 56, 56}, "fone");
    app->m_BotaoApagar = roundButton(&screen, "Apagar", keyAt(2, 4), Color::clear());
    image(app->m_BotaoApagar, "Desenho", {28, 28, 56, 56}, "apagar", kFaint);
    return app;
}

AppRef cameraApp(UiRect& screen) {
    const Ref<AppCamera> app = screen.add<AppCamera>();
    app->m_Visor = ui::panel(&screen, "Visor", Placement::fill(), Color::black())->object();
    // Framing marks of a phone without the device art, which frames the viewfinder itself.
    for (const auto& [name, corner] : {std::pair{"Canto TE", anchor::kTopLeft},
                                       {"Canto TD", anchor::kTopRight},
                                       {"Canto BE", anchor::kBottomLeft},
                                       {"Canto BD", anchor::kBottomRight}}) {
        // Moves each mark 24 towards the centre from its own corner. The bottom right one has x at
        // 1 and y at 0, so it moves by -24 and 24, with y up.
        const Vec2 inward = Vec2(corner.x < 0.5f ? 24 : -24, corner.y < 0.5f ? 24 : -24);
        const Ref<UiRect> mark = ui::node(app->m_Visor, name, Placement::at(corner, corner, inward, {40, 40}));
        const Color white = Color::white().withAlpha(0.8f);
        // Two thin bars held by the same corner, one lying and one standing, form an L that opens
        // towards the centre.
        ui::panel(mark, "Lado", Placement::at(corner, corner, {}, {40, 4}), white);
        ui::panel(mark, "Lado", Placement::at(corner, corner, {}, {4, 40}), white);
    }
    // Covers the whole screen but starts clear, so nothing shows until the app colours it.
    app->m_Flash = ui::panel(&screen, "Flash", Placement::fill(), Color::clear());
    app->m_Legenda = line(&screen, "Legenda", {kMargin, 620, kInner, 40}, "", 30, kText, Center);
    app->m_Legenda->setShadow({.color = {0, 0, 0, 0.7f}});
    // The device art lifts it clear of the back bar.
    app->m_BotaoDisparo = ui::makeButton(image(&screen, "Disparo", {202, 752, 116, 116}, "disparo"));
    return app;
}

AppRef profileApp(UiRect& screen) {
    const Ref<AppPerfil> app = screen.add<AppPerfil>();
    title(&screen, "Perfil");
    image(box(&screen, "Avatar", {180, 92, 160, 160}, kBlue, 80), "Desenho", {32, 28, 96, 96}, "pessoa");
    app->m_Nome = line(&screen, "Nome", {kMargin, 264, kInner, 54}, "", 48, kText, Center);
    // The stars are 40 wide in steps of 44, from 110 to 326, and the rating in figures follows at
    // 342.
    for (int i = 0; i < 5; ++i)
        app->m_Estrelas.push_back(
            image(&screen, "Estrela " + std::to_string(i), {110 + i * 44.0f, 334, 40, 40}, "estrela"));
    app->m_Avaliacao = line(&screen, "Avaliacao", {342, 330, 110, 48}, "", 40);

    int fields = 0;
    // Each call adds the next row down and returns its value label, so the order of the calls is
    // the order on the screen. The height is worked out before the count goes up: the first row is
    // "Campo 1" at 422, the fourth "Campo 4" at 632.
    const auto field = [&](std::string_view label) {
        const float y = 422 + 70.0f * fields;
        const Ref<Picture> row = box(&screen, "Campo " + std::to_string(++fields), {kMargin, y, kInner, 62}, kCard, 16);
        line(row, "Rotulo", {20, 0, 240, 62}, label, 26, kFaint);
        return line(row, "Valor", {260, 0, 188, 62}, "", 34, kText, Right);
    };
    app->m_Entregas = field("ENTREGAS");
    app->m_GanhosTotais = field("GANHOS TOTAIS");
    app->m_TaxaDeAceitacao = field("ACEITAÇÃO");
    app->m_Saldo = field("SALDO");
    return app;
}

AppRef settingsApp(UiRect& screen) {
    const Ref<AppAjustes> app = screen.add<AppAjustes>();
    title(&screen, "Ajustes");
    const Ref<Picture> card = box(&screen, "Cartao", {kMargin, 96, kInner, 390});
    image(card, "Desenho", {164, 30, 140, 140}, "app_ajustes");
    paragraph(card, "Texto", {24, 190, 420, 80}, "Gráficos, áudio, controles e idioma do jogo.", 31);
    // 24 + 420 leaves 24 at the right of the card too. Only the button is kept, as the caption
    // does not change here.
    app->m_BotaoAbrir = pill(card, "Abrir", {24, 286, 420, 80}, "ABRIR CONFIGURAÇÕES", kBlue).button;
    // Stands outside the card, near the bottom of the screen, and is empty until the app writes to
    // it.
    app->m_Rodape = line(&screen, "Rodape", {kMargin, 790, kInner, 36}, "", 27, kFaint, Center);
    return app;
}

} // namespace content::phone
