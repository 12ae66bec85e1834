/*
 * Builds the fixed list of HUD pieces once and answers lookups on it. Small helpers fill in the
 * kinds of piece that differ in canvas, context and sharing, and `Montar` joins them and then
 * marks the ones that the player may move. `HudNq2`, `BuscaDoHud` and the editor read the same
 * elements, and some of them compare or store their addresses.
 */
#include "game/hud/CatalogoDoHud.h"

#include "game/boot/settings/ConfiguracoesControles.h"

namespace KelsaHud {
namespace {

using enum OndeAparece;
using enum Ancora;
using KelsaUI::EstadoControles;
using Elemento = ElementoDoCatalogo;

constexpr const char* k_Controles = CatalogoDoHud::k_Controles;
constexpr const char* k_Carro = CatalogoDoHud::k_Carro;
constexpr const char* k_Marcas = CatalogoDoHud::k_Marcas;

// The ids that `Montar` marks as `Ajustavel`. A piece left out, such as "pausa" or "minimapa",
// stays false, and an entry that matches no id has no effect, so the spelling must agree with the
// list in `Montar`.
constexpr std::string_view k_Ajustaveis[] = {"pe.andar",
                                             "pe.pular",
                                             "pe.correr",
                                             "pe.bater",
                                             "procura",
                                             "pe.emotes",
                                             "vei.esquerda",
                                             "vei.direita",
                                             "vei.redonda",
                                             "vei.lateral",
                                             "vei.acelerar",
                                             "vei.frear",
                                             "vei.grau",
                                             "moto.corte",
                                             "vei.derrapar",
                                             "moto.rl",
                                             "moto.manobras",
                                             "reboque",
                                             "carro.marcha.subir",
                                             "carro.marcha.descer",
                                             "vei.embreagem",
                                             "moto.marcha.subir",
                                             "moto.marcha.descer",
                                             "pe.montar",
                                             "capacete",
                                             "celular",
                                             "primeira.pessoa",
                                             "drone",
                                             "capacete.viseira",
                                             "capacete.queixeira",
                                             "capacete.oculos",
                                             "balaclava"};

// Gives a path from the canvas root, so "Pular" becomes "Area segura/Controles a pe/Pular". It has
// no leading "*", so the object must stand exactly there.
std::string NoGrupoAPe(std::string_view nome) {
    return fmt::format("Area segura/Controles a pe/{}", nome);
}

std::string NoVeiculo(std::string_view nome) {
    return fmt::format("Area segura/Controles do veiculo/{}", nome);
}

// A piece with one path and a separate setting for each context. The braces fill
// `ElementoDoCatalogo` by position, so reordering that struct's fields would break these helpers.
Elemento Peca(const char* id, const char* nome, const char* canvas, std::string caminho, OndeAparece onde) {
    return {id, nome, canvas, {std::move(caminho)}, onde};
}

// Shows in every context under a single setting. Several paths may be given, as for
// "primeira.pessoa", whose two buttons share one entry.
Elemento Compartilhada(const char* id, const char* nome, const char* canvas, std::vector<std::string> caminhos) {
    return {id, nome, canvas, std::move(caminhos), Todos, true};
}

// The editor shows such a piece only while the player's steering form equals `direcao`, so the
// arrows, the round stick and the side lever do not appear together there.
Elemento DeDirecao(const char* id, const char* nome, const char* caminho, int direcao) {
    return {id, nome, k_Controles, {NoVeiculo(caminho)}, Veiculos, false, direcao};
}

// Takes the element by value, fills in its box and returns it, so it can wrap another helper's
// result. A width above 0 is what makes `TemFantasma` true.
Elemento ComCaixa(Elemento elemento, Vec2 tamanho, Ancora canto, Vec2 doCanto) {
    elemento.Tamanho = tamanho;
    elemento.Canto = canto;
    elemento.DoCanto = doCanto;
    return elemento;
}

/// A button that code builds when it is needed, on any canvas.
Elemento Avulsa(const char* id, const char* nome, std::vector<std::string> caminhos, OndeAparece onde, Vec2 tamanho,
                Ancora canto, Vec2 doCanto) {
    return ComCaixa({id, nome, "", std::move(caminhos), onde}, tamanho, canto, doCanto);
}

// Belongs to the bike context, and the flag also makes the editor leave it out when the steering
// form is `k_Analogico`.
Elemento Grau() {
    Elemento grau = Peca("vei.grau", "GRAU", k_Controles, NoVeiculo("Diva"), Moto);
    grau.SomeNaRedonda = true;
    return grau;
}

Elemento Tarja() {
    Elemento tarja = Compartilhada("tarja", "AÇÕES (TARJA)", "Canvas Celular", {"*Tarja de Acao"});
    // Centred, 230 units from the bottom and at 0.8 of its size. `HudNq2::Padrao` turns to this
    // value only when its layout table has no row for the id.
    tarja.Padrao = AjusteDoElemento{"tarja", AjusteDoElemento::k_Compartilhado, true, MeioBaixo, 0, 230, 0.8f};
    return tarja;
}

// The order of the list is also the order in which the editor adds its copies. Ids must be unique,
// since `Achar` returns the first that matches and the player's settings are looked up by id.
std::vector<Elemento> Montar() {
    std::vector<Elemento> todos = {
        Peca("pe.andar", "ANALÓGICO DE ANDAR", k_Controles, NoGrupoAPe("Andar"), APe),
        Peca("pe.pular", "PULAR", k_Controles, NoGrupoAPe("Pular"), APe),
        Peca("pe.correr", "CORRER", k_Controles, NoGrupoAPe("Correr"), APe),
        ComCaixa(Peca("pe.bater", "BATER", k_Controles, NoGrupoAPe("Botao Bater"), APe), {180, 180}, DirBaixo,
                 {398, 332}),
        DeDirecao("vei.esquerda", "SETA ESQUERDA", "Direcao por setas/Esquerda", EstadoControles::k_Setas),
        DeDirecao("vei.direita", "SETA DIREITA", "Direcao por setas/Direita", EstadoControles::k_Setas),
        DeDirecao("vei.redonda", "DIREÇÃO REDONDA", "Direcao redonda", EstadoControles::k_Analogico),
        DeDirecao("vei.lateral", "DIREÇÃO LATERAL", "Direcao lateral", EstadoControles::k_Alavanca),
        Peca("vei.acelerar", "ACELERAR", k_Controles, NoVeiculo("Acelerar"), Veiculos),
        Peca("vei.frear", "FREAR", k_Controles, NoVeiculo("Frear"), Veiculos),
        Grau(),
        Avulsa("vei.derrapar", "DERRAPAR", {"*Derrapar"}, Veiculos, {160, 160}, DirBaixo, {550, 150}),
        Peca("vei.velocimetro", "VELOCÍMETRO", "Canvas Velocimetro", "Area segura/Velocimetro Simples", Veiculos),
        Peca("carro.marcha.subir", "PASSAR MARCHA", k_Carro, "Dashboard/Gears/Content/Gear Shift Up", Carro),
        Peca("carro.marcha.descer", "REDUZIR", k_Carro, "Dashboard/Gears/Content/Gear Shift Down", Carro),
        Avulsa("moto.manobras", "MANOBRAS", {"*Botao das Manobras"}, Moto, {240, 84}, DirBaixo, {190, 470}),
        Avulsa("pe.emotes", "EMOTES", {"*Botao Emotes"}, APe, {112, 112}, DirBaixo, {76, 280}),
        Avulsa("moto.corte", "CORTE DE GIRO", {"*Botao Corte de Giro"}, Moto, {110, 110}, EsqBaixo, {230, 460}),
        Avulsa("moto.rl", "RL", {"*Botao RL"}, Moto, {130, 130}, DirBaixo, {310, 280}),
        Avulsa("vei.embreagem", "EMBREAGEM", {"*Botao Embreagem"}, Moto, {150, 150}, EsqBaixo, {440, 610}),
        Avulsa("moto.marcha.subir", "PASSAR MARCHA", {"*Botao Marcha Cima"}, Moto, {115, 115}, EsqBaixo, {650, 680}),
        Avulsa("moto.marcha.descer", "REDUZIR", {"*Botao Marcha Baixo"}, Moto, {115, 115}, EsqBaixo, {650, 545}),
        Avulsa("portao", "PORTÃO", {"*Botao Portao"}, Todos, {100, 100}, DirBaixo, {80, 580}),
        Avulsa("pe.garagem", "GARAGEM", {"*Botao Garagem"}, APe, {100, 100}, DirBaixo, {80, 460}),
        Avulsa("pe.montar", "SUBIR / DESCER", {"*Botao Montar"}, Todos, {110, 110}, DirCima, {1017, 421}),
        Compartilhada("pausa", "PAUSA", k_Controles, {"Area segura/Sempre/Pause"}),
        Compartilhada("minimapa", "MINIMAPA", k_Marcas, {CatalogoDoHud::k_PainelDoMinimapa}),
        Compartilhada("bussola", "BÚSSOLA", k_Marcas, {"Compass Bar Panel"}),
        Compartilhada("celular", "CELULAR", "Canvas Celular", {"*Botao do Celular"}),
        Avulsa("reboque", "CARRETINHA", {"*Botao Engatar Carretinha", "*Botao Soltar Carretinha"}, Carro, {112, 112},
               DirCima, {85, 561}),
        Avulsa("capacete", "CAPACETE", {"*Botao CAPACETE"}, Todos, {87, 78}, EsqCima, {117, 553}),
        Avulsa("capacete.viseira", "VISEIRA", {"*Botao VISEIRA"}, Todos, {64, 58}, EsqCima, {82, 641}),
        Avulsa("capacete.queixeira", "QUEIXEIRA", {"*Botao QUEIXEIRA"}, Todos, {64, 58}, EsqCima, {82, 716}),
        Avulsa("capacete.oculos", "ÓCULOS DO CAPACETE", {"*Botao OCULOS"}, Todos, {64, 58}, EsqCima, {82, 791}),
        Avulsa("balaclava", "BALACLAVA", {"*Botao BALACLAVA"}, Todos, {87, 78}, EsqCima, {252, 553}),
        Avulsa("portamalas", "PORTA-MALAS", {"*Botao Porta-Malas"}, APe, {87, 78}, EsqCima, {252, 421}),
        Tarja(),
        Compartilhada("drone", "DRONE", "Canvas do modo foto", {"*Botao DRONE"}),
        Compartilhada("primeira.pessoa", "CÂMERA", "", {"*Botao PRIMEIRA PESSOA", "*Botao CAMERAS"}),
        Peca("procura", "ESTRELAS DA POLÍCIA", "HUD da Procura", "*Estrelas", Todos),
        Compartilhada("fuga", "TEMPO DE FUGA", "HUD do Tempo de Fuga", {"*Tempos"}),
        Compartilhada("grau", "TEMPO DE GRAU", "HUD do Tempo de Diva", {"*Tempos"}),
        ComCaixa(Compartilhada("mercado", "T E BOMBAS", "HUD do Mercado", {"*Michas e Bombas"}), {234, 64}, EsqCima,
                 {641, 56}),
    };
    // Done in one pass after the list is complete, so the helpers need not know about it.
    for (Elemento& elemento : todos) elemento.Ajustavel = std::ranges::count(k_Ajustaveis, elemento.Id) > 0;
    return todos;
}

} // namespace

// The vector is built on the first call and never changes, so the address of an element identifies
// it for the whole run. `BuscaDoHud` uses that address as a map key and the editor compares it to
// find live pieces; returning copies would break both.
const std::vector<ElementoDoCatalogo>& CatalogoDoHud::Todos() {
    static const std::vector<ElementoDoCatalogo> todos = Montar();
    return todos;
}

// Compares ids exactly, case included, and gives null for an unknown one, so callers must check
// the result.
const ElementoDoCatalogo* CatalogoDoHud::Achar(std::string_view id) {
    const auto achado = std::ranges::find(Todos(), id, &ElementoDoCatalogo::Id);
    return achado == Todos().end() ? nullptr : &*achado;
}

// "*Botao RL" gives "Botao RL", and "Area segura/Sempre/Pause" gives "Pause". A path without a
// slash, such as "Compass Bar Panel", comes back whole because `npos` + 1 wraps to 0. The result
// is a view into the argument and must not outlive it.
std::string_view CatalogoDoHud::NomeDoCaminho(std::string_view caminho) {
    return caminho.substr(caminho.starts_with('*') ? 1 : caminho.rfind('/') + 1);
}

} // namespace KelsaHud
