// The tables of `HudNq2`: which art each control wears, and where each piece goes by default.

#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/ui/Sprite.h"
#include "game/bike/engine/BotaoDoCorte.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/controls/BotoesDeMontar.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/hud/HudNq2.h"

namespace KelsaHud {
namespace {

using enum Ancora;
using KelsaPersonagem::Capacete;
using Visual = HudNq2::Visual;
using Arte = decltype(Visual::Arte);

// This is the folder prefix that `Sprite` puts before a bare art name, so "bater" is loaded as
// "HudNq2/bater". The tables below hold bare names for that reason.
constexpr const char* k_Pasta = "HudNq2/";
constexpr std::string_view k_Generico = "generico";
constexpr std::string_view k_Controles = CatalogoDoHud::k_Controles;
// Left empty on purpose: `VisualDe` and `VisualNoEditor` take an empty canvas as a match for any
// canvas. It suits buttons that the catalogue does not tie to one canvas.
constexpr std::string_view k_Qualquer;
constexpr bool k_ComEstado = true;

// Sprites already loaded, keyed by bare art name. The transparent `std::less<>` lets `Sprite` look
// one up by `string_view` without building a string for each call.
Static<std::map<std::string, Asset<Sprite>, std::less<>>> s_Sprites;

// The lambda keeps the view, not a copy of the text, so the name must outlive the table. The
// callers pass string literals, which do.
Arte Fixa(std::string_view nome) {
    return [=](ContextoDoHud) { return nome; };
}

// Only `Carro` picks the second name. On foot, as on a bike, the first is returned, so a control
// drawn outside a vehicle still has art.
Arte PorVeiculo(std::string_view naMoto, std::string_view noCarro) {
    return [=](ContextoDoHud contexto) { return contexto == ContextoDoHud::Carro ? noCarro : naMoto; };
}

// The condition runs on each call of the art function, not when the table is built, so one row
// follows a state that changes during play. It is a plain function pointer, so it can carry no
// captured state.
Arte Enquanto(bool (*condicao)(), std::string_view sim, std::string_view nao) {
    return [=](ContextoDoHud) { return condicao() ? sim : nao; };
}

// The art shows what a press would do next: with the visor open the row gives "viseira_fechar",
// and with it closed "viseira".
Arte DaParte(Capacete::Parte parte, std::string_view aberta, std::string_view fechada) {
    return [=](ContextoDoHud) { return Capacete::ParteAberta(parte) ? aberta : fechada; };
}

// Built on the first call and never changed afterwards, so the pointers that `VisualDe` hands out
// stay valid. Row order counts, since both searches stop at the first match. A size left as `{}`
// means that `VisualNoEditor` keeps the catalogue's size.
const std::vector<Visual>& Visuais() {
    static const std::vector<Visual> k_Visuais = {
        {"Andar", k_Controles, Fixa("analogico_anel"), {338, 338}, false, HudNq2::Tipo::Analogico},
        {"Direcao redonda", k_Controles, Fixa("analogico_anel"), {}, false, HudNq2::Tipo::AlavancaRedonda},
        {"Esquerda", k_Controles, Fixa("direcao_esq"), {207, 216}},
        {"Direita", k_Controles, Fixa("direcao_dir"), {204, 214}},
        {"Pular", k_Controles, Fixa("pular"), {175, 175}},
        {"Correr", k_Controles, Fixa("correr"), {178, 179}},
        {"Botao Bater", k_Controles, Fixa("bater"), {180, 182}},
        {"Acelerar", k_Controles, PorVeiculo("acelerar_moto", "acelerar_carro"), {186, 185}},
        {"Frear", k_Controles, PorVeiculo("frear_moto", "frear_carro"), {185, 185}},
        {"Diva", k_Controles, Fixa("grau"), {184, 184}},
        {"Derrapar", k_Controles, PorVeiculo("derrapar_moto", "derrapar_carro"), {180, 180}},
        {"Botao Buzina", k_Controles, Fixa("buzina"), {140, 75}},
        {"Pause", k_Controles, Fixa("pause"), {85, 94}},
        {"Botao Ligar Moto", k_Qualquer, Fixa("ligar"), {74, 93}, k_ComEstado},
        {"Botao Ligar Carro", k_Qualquer, Fixa("ligar"), {74, 93}, k_ComEstado},
        {"Botao Engatar Carretinha", k_Qualquer, Fixa("engatar"), {112, 112}},
        {"Botao Soltar Carretinha", k_Qualquer, Fixa("soltar"), {112, 112}},
        {"Botao Som do Carro", k_Qualquer, Fixa("som"), {112, 112}, k_ComEstado},
        {"Botao das Manobras", k_Qualquer, Fixa("manobras"), {112, 112}, k_ComEstado},
        {"Botao Emotes", k_Qualquer, Fixa("emotes"), {112, 112}, k_ComEstado},
        {"Botao Farol", k_Qualquer, Fixa("farol"), {113, 88}, k_ComEstado},
        {"Botao Seta Esquerda", k_Qualquer, Fixa("seta_esq"), {85, 111}, k_ComEstado},
        {"Botao Seta Direita", k_Qualquer, Fixa("seta_dir"), {80, 106}, k_ComEstado},
        {"Botao Alerta", k_Qualquer, Fixa("alerta"), {86, 75}, k_ComEstado},
        {"Botao Corte de Giro",
         k_Qualquer,
         Enquanto(KelsaBikeIntegration::BotaoDoCorte::TwoStepPronto, "corte_2step", "corte"),
         {150, 150}},
        {"Botao RL", k_Qualquer, Fixa("rl"), {186, 186}},
        {"Botao Embreagem", k_Qualquer, Fixa("embreagem"), {150, 150}},
        {"Botao Marcha Cima", k_Qualquer, Fixa("marcha_cima"), {115, 115}},
        {"Botao Marcha Baixo", k_Qualquer, Fixa("marcha_baixo"), {115, 115}},
        {"Botao Dinamometro", k_Qualquer, Fixa("acelerar_moto"), {186, 185}},
        {"Botao PRIMEIRA PESSOA", k_Qualquer, Fixa("camera"), {87, 68}},
        {"Botao CAMERAS", k_Qualquer, Fixa("camera"), {87, 68}},
        {"Botao DRONE", k_Qualquer, Fixa("foto"), {89, 119}},
        {"Botao Portao", k_Qualquer, Fixa("portao"), {112, 112}},
        {"Botao Garagem", k_Qualquer, Fixa("garagem"), {112, 112}},
        {"Botao CAPACETE", k_Qualquer, Enquanto(Capacete::Posto, "capacete_tirar", "capacete"), {87, 78}},
        {"Botao VISEIRA", k_Qualquer, DaParte(Capacete::Parte::Viseira, "viseira_fechar", "viseira"), {64, 58}},
        {"Botao QUEIXEIRA", k_Qualquer, DaParte(Capacete::Parte::Queixeira, "queixeira_fechar", "queixeira"), {64, 58}},
        {"Botao OCULOS", k_Qualquer, DaParte(Capacete::Parte::Oculos, "oculos_guardar", "oculos"), {64, 58}},
        {"Botao BALACLAVA",
         k_Qualquer,
         Enquanto(KelsaPersonagem::Balaclava::Posta, "balaclava_tirar", "balaclava"),
         {87, 78}},
        {"Botao Porta-Malas", k_Qualquer, Fixa("porta_malas"), {87, 78}},
        {"Botao Montar", k_Qualquer, [](ContextoDoHud) { return KelsaControles::BotoesDeMontar::Arte(); }, {110, 110}},
        {"Botao do Celular", "Canvas Celular", Fixa("celular"), {144, 144}},
        {"Gear Shift Up", CatalogoDoHud::k_Carro, Fixa("marcha_cima"), {}},
        {"Gear Shift Down", CatalogoDoHud::k_Carro, Fixa("marcha_baixo"), {}},
    };
    return k_Visuais;
}

/// A piece's place on the mock-up. The first that matches its id and context holds.
struct Lugar {
    std::string_view Id;
    Vec2 Centro;
    Ancora Canto;
    OndeAparece Onde = OndeAparece::Todos;
    Vec2 Caixa{}; ///< It is scaled to fit this, if there is one.
};

// Centres are in mock-up units from its top left corner, with y growing downwards; `DesvioDe`
// turns them into offsets from the anchor. An id may have several rows for different contexts, as
// "vei.derrapar" and "tarja" do. The order of such rows matters, because in a context that none of
// them includes, `Padrao` takes the first row with that id.
constexpr Lugar k_Layout[] = {
    {"pe.andar", {338, 796}, EsqBaixo},
    {"pe.pular", {2030.5f, 627.5f}, DirBaixo},
    {"pe.correr", {1981, 902.5f}, DirBaixo},
    {"pe.bater", {1802, 748}, DirBaixo},
    {"pe.montar", {2114.5f, 429}, DirCima},
    {"pe.garagem", {1603, 446}, DirCima},
    {"vei.esquerda", {233.5f, 785}, EsqBaixo},
    {"vei.direita", {584, 787}, EsqBaixo},
    {"vei.redonda", {338, 796}, EsqBaixo},
    {"vei.lateral", {400, 870}, EsqBaixo},
    {"vei.acelerar", {1934, 891.5f}, DirBaixo},
    {"vei.frear", {1695.5f, 891.5f}, DirBaixo},
    {"vei.grau", {2007, 688}, DirBaixo},
    {"moto.rl", {1801, 669}, DirBaixo},
    {"vei.derrapar", {1591, 666}, DirBaixo, OndeAparece::Moto},
    {"vei.derrapar", {1614, 678}, DirBaixo, OndeAparece::Carro},
    {"moto.manobras", {2114.5f, 561}, DirCima},
    {"reboque", {2114.5f, 561}, DirCima},
    {"pe.emotes", {2124, 800}, DirBaixo},
    {"moto.corte", {1379, 668}, DirBaixo},
    {"vei.embreagem", {440, 470}, EsqBaixo},
    {"moto.marcha.subir", {650, 400}, EsqBaixo},
    {"moto.marcha.descer", {650, 535}, EsqBaixo},
    {"carro.marcha.subir", {650, 400}, EsqBaixo},
    {"carro.marcha.descer", {650, 535}, EsqBaixo},
    // The gate's button stands over its door (`CentralDosPortoes`), wherever the camera sees it.
    {"pausa", {2110.5f, 75}, DirCima},
    {"primeira.pessoa", {2113.5f, 188}, DirCima},
    {"drone", {2114.5f, 294}, DirCima},
    {"celular", {117, 421}, EsqCima},
    {"capacete", {117, 553}, EsqCima},
    {"balaclava", {252, 553}, EsqCima},
    {"capacete.viseira", {82, 641}, EsqCima},
    {"capacete.queixeira", {82, 716}, EsqCima},
    {"capacete.oculos", {82, 791}, EsqCima},
    {"portamalas", {252, 421}, EsqCima},
    {"minimapa", {307.5f, 174.5f}, EsqCima, OndeAparece::Todos, HudNq2::k_TamanhoDoMinimapa},
    {"tarja", {1100, 850}, MeioBaixo, OndeAparece::APe, {1094, 96}},
    {"tarja", {1144.5f, 850}, MeioBaixo, OndeAparece::Veiculos, {872, 96}},
};

// The ids for which `SobOMinimapa` answers true. Each has a row in `k_Layout` anchored to
// `EsqCima` with a centre lower than the minimap's, so a piece added to that column needs an entry
// in both tables.
constexpr std::string_view k_SobOMinimapa[] = {
    "celular", "portamalas", "capacete", "capacete.viseira", "capacete.queixeira", "capacete.oculos", "balaclava"};

/// From a point of the mock-up to the offsets from its anchor.
Vec2 DesvioDe(const Lugar& lugar) {
    const auto [x, y] = lugar.Centro;
    // These three tests sort the anchor by side. One that none of them names, such as `EsqBaixo`,
    // counts as left and bottom.
    const bool direita = lugar.Canto == DirBaixo || lugar.Canto == DirCima;
    const bool meio = lugar.Canto == MeioBaixo || lugar.Canto == MeioCima;
    const bool cima = lugar.Canto == EsqCima || lugar.Canto == DirCima || lugar.Canto == MeioCima;
    // Left, right, top and bottom offsets grow inwards from their own edge, while a middle anchor
    // gives a signed distance from the centre line. "celular" at (117, 421) on `EsqCima` stays
    // (117, 421); "pe.andar" at (338, 796) on `EsqBaixo` becomes 338 and `AlturaDoPsd` - 796.
    return {direita ? HudNq2::LarguraDoPsd - x
            : meio  ? x - HudNq2::LarguraDoPsd / 2
                    : x,
            cima ? y : HudNq2::AlturaDoPsd - y};
}

} // namespace

// Looks in the cache first, then loads, then falls back to the generic art. An empty name gives
// null at once, without the fallback, so a caller can ask for no art at all.
Asset<Sprite> HudNq2::Sprite(std::string_view nome) {
    if (nome.empty()) return nullptr;
    if (const auto guardado = s_Sprites.find(nome); guardado != s_Sprites.end()) return guardado->second;
    // The type is written `engine::Sprite` because inside this class the plain name `Sprite` means
    // this method.
    const auto sprite = Resources::load<engine::Sprite>(k_Pasta + std::string(nome));
    // The test on `k_Generico` ends the recursion: were the generic art itself missing, the call
    // would otherwise repeat itself without end. The fallback is not stored under the missing
    // name, so a later request tries to load that name again.
    if (!sprite) return nome == k_Generico ? nullptr : Sprite(k_Generico);
    return s_Sprites[std::string(nome)] = sprite;
}

// The names that `ArteEmConjuntos` puts in its first group. The array is static, so the returned
// span stays valid after the call. A listed name only sorts art found in the folder; it loads
// nothing here.
std::span<const std::string_view> HudNq2::ArteDaChegada() {
    // The touch controls on foot and on a bike, the side column, the drawer; a car's and the outfit's come later.
    static constexpr std::string_view k_Arte[] = {
        "acelerar_moto", "alerta",          "analogico_anel", "analogico_bola", "bater",         "buzina",
        "camera",        "celular",         "correr",         "corte",          "derrapar_moto", "direcao_dir",
        "direcao_esq",   "direcao_lateral", "embreagem",      "emotes",         "farol",         "foto",
        "frear_moto",    "garagem",         "grau",           "ligar",          "manobras",      "marcha_baixo",
        "marcha_cima",   "montar_moto",     "pause",          "policia",        "pular",         "rl",
        "seta_dir",      "seta_esq"};
    return k_Arte;
}

// Holds both faces of each button whose art changes with the outfit, such as "oculos" and
// "oculos_guardar". A new pair in `Visuais` should be entered here whole, or its two faces land in
// different groups.
std::span<const std::string_view> HudNq2::ArteDoCapacete() {
    static constexpr std::string_view k_Arte[] = {"balaclava", "balaclava_tirar", "capacete",  "capacete_tirar",
                                                  "oculos",    "oculos_guardar",  "queixeira", "queixeira_fechar",
                                                  "viseira",   "viseira_fechar"};
    return k_Arte;
}

// Returns three groups in a fixed order, arrival, outfit and the rest, and a group with no art is
// still there, empty. Callers can therefore index the result without checking its size.
std::vector<std::vector<std::string>> HudNq2::ArteEmConjuntos() {
    // The helmet's and the balaclava's buttons stand beside the riding controls; a car's and the rest come later.
    std::vector<std::vector<std::string>> conjuntos(3);
    for (const std::string& caminho : Resources::list<engine::Sprite>(PastaDaArte)) {
        // Keeps what follows the last slash. With no slash, `rfind` gives `npos`, and adding 1
        // wraps it to 0, so the whole path is the name.
        std::string nome = caminho.substr(caminho.rfind('/') + 1);
        const auto em = [&](std::span<const std::string_view> lista) { return std::ranges::count(lista, nome) > 0; };
        // The lists are tried in order, so a name in both would go to the first. "capacete" is
        // found in the second list and goes to group 1; "frear_carro" is in neither and goes to
        // group 2. The index is worked out before `push_back` empties `nome`.
        conjuntos[em(ArteDaChegada()) ? 0 : em(ArteDoCapacete()) ? 1 : 2].push_back(std::move(nome));
    }
    return conjuntos;
}

// The object's name must match exactly, but the row's canvas need only be part of the real canvas
// name, in any case. Null means that the table has no art for this object.
const Visual* HudNq2::VisualDe(std::string_view nome, std::string_view canvas) {
    for (const Visual& visual : Visuais())
        if (visual.Nome == nome && (visual.Canvas.empty() || text::containsIgnoreCase(canvas, visual.Canvas)))
            return &visual;
    return nullptr;
}

// The safe area's width in layout units over the mock-up's width, kept from 0.5 to 1. A screen
// with 80% of that width gives 0.8, one with 30% gives 0.5, and a wider one gives 1, so the layout
// never grows past its drawn size.
float HudNq2::Encolher() {
    return math::clamp(Device::current().safeArea().width / AplicadorDoHud::Unidade() / LarguraDoPsd, 0.5f, 1);
}

bool HudNq2::SobOMinimapa(std::string_view id) {
    return std::ranges::count(k_SobOMinimapa, id) > 0;
}

// Finds the row for the id and context, then any row for the id, and last the catalogue's own
// default, which may be empty. `EditorDoHud` starts the player's edits from this result.
std::optional<AjusteDoElemento> HudNq2::Padrao(const ElementoDoCatalogo& def, ContextoDoHud contexto, Vec2 basePx) {
    // A context past either end takes the nearest one's place.
    const auto noJogo = ContextoDoHud(math::clamp(int(contexto), int(ContextoDoHud::APe), int(ContextoDoHud::Carro)));
    // For "vei.derrapar" in a car this skips the `Moto` row and stops at x 1614. On foot neither
    // row fits, and the second search below takes the `Moto` one at x 1591.
    auto lugar = std::ranges::find_if(
        k_Layout, [&](const Lugar& cada) { return cada.Id == def.Id && Inclui(cada.Onde, noJogo); });
    // A vehicle's button still on show for the frames after he is thrown off keeps the vehicle's place, rather than
    // falling back to where it was built, over the pedals.
    if (lugar == std::end(k_Layout)) lugar = std::ranges::find(k_Layout, def.Id, &Lugar::Id);
    if (lugar == std::end(k_Layout)) return def.Padrao;

    // The offset shrinks by the same factor as the piece, which keeps the gaps between pieces in
    // proportion: at 0.8, "pausa" stands 60 units from the top instead of 75.
    const Vec2 desvio = DesvioDe(*lugar) * Encolher();
    float escala = Encolher();
    // A base size of a pixel or less counts as not measured yet, and dividing by it would give a
    // huge or infinite scale.
    if (lugar->Caixa.x > 0 && basePx.x > 1 && basePx.y > 1) {
        // `Caixa` is in layout units and `basePx` in pixels, hence the factor. The smaller ratio
        // wins so that the piece fits both ways undistorted: a 1094 by 96 box around a 547 by 96
        // piece, at one pixel a unit, gives 2 and 1, so 1 is used.
        const Vec2 folga = lugar->Caixa * AplicadorDoHud::Unidade() / basePx;
        escala *= math::min(folga.x, folga.y);
    }
    return AjusteDoElemento{def.Id, AjusteDoElemento::k_Compartilhado, true, lugar->Canto, desvio.x, desvio.y, escala};
}

// Tries the piece's paths in order and returns the art of the first that has a button row, so
// "reboque" shows "engatar" rather than "soltar". `tamanho` is set even when the result is null.
Asset<Sprite> HudNq2::VisualNoEditor(const ElementoDoCatalogo& def, ContextoDoHud contexto, Vec2& tamanho) {
    tamanho = def.Tamanho;
    for (const std::string& caminho : def.Caminhos) {
        const std::string_view nome = CatalogoDoHud::NomeDoCaminho(caminho);
        // Here the catalogue's canvas may be empty as well, and then the name alone decides, since
        // there is no live canvas to compare with.
        const auto visual = std::ranges::find_if(Visuais(), [&](const Visual& cada) {
            return cada.Nome == nome &&
                   (def.Canvas.empty() || cada.Canvas.empty() || text::containsIgnoreCase(def.Canvas, cada.Canvas));
        });
        // The end test must come first, as the second reads through the iterator. Sticks are
        // skipped, so "pe.andar" ends with null.
        if (visual == Visuais().end() || visual->Especie != Tipo::Botao) continue;

        if (visual->Tamanho.x > 0 && visual->Tamanho.y > 0) tamanho = visual->Tamanho;
        // The table's row for this button asks `BotoesDeMontar` and ignores the context. The
        // editor needs the art of the tab being edited, so it chooses by `contexto` instead.
        return Sprite(nome == "Botao Montar" ? PorVeiculo("montar_moto", "montar_carro")(contexto)
                                             : visual->Arte(contexto));
    }
    return nullptr;
}

} // namespace KelsaHud
