/*
 * Loads, repairs, stores and announces the player's HUD layout. The first call to Dados reads the
 * saved text and keeps the result in s_Dados; Salvar replaces it, writes it out and then raises
 * AoMudar. Both routes go through Sanear, which migrates first and then forces the values into
 * range, so readers can index the per-context lists without checking their length. A layout
 * repaired on load is not written back until the next Salvar.
 */
#include "game/hud/AjustesDoHud.h"

#include "engine/platform/Settings.h"
#include "game/hud/CatalogoDoHud.h"

namespace KelsaHud {
namespace {

Static<std::optional<DadosDoHud>> s_Dados;

auto DoElemento(std::string_view id, int contexto) {
    return [=](const AjusteDoElemento& ajuste) { return ajuste.Id == id && ajuste.Contexto == contexto; };
}

DadosDoHud Carregar() {
    const std::string texto = Settings::getString(AjustesDoHud::k_Chave);
    if (texto.empty()) return {};
    // Unreadable text falls back to the same default as no text: version 5 with no pieces.
    const Result<DadosDoHud> lido = json::read<DadosDoHud>(texto);
    if (!lido) Log::warning("[Hud] layout salvo ilegivel, voltando ao padrao: {}", lido.error());
    return lido.valueOr({});
}

/// Each step falls through to the next.
void Migrar(DadosDoHud& d) {
    if (d.Versao <= 1) {
        if (std::erase_if(d.Elementos, [](const auto& a) { return a.Id == "minimapa" || a.Id == "bussola"; }))
            Log::info(
                "[Hud] ajuste antigo do minimapa descartado (era medido com o mapa inteiro): ele volta ao lugar original.");
        d.Versao = 2;
    }
    if (d.Versao == 2) {
        if (!d.Elementos.empty())
            Log::info("[Hud] HUD novo (Nq2): os ajustes do HUD antigo foram descartados, tudo volta ao lugar do PSD.");
        // The default carries version 5, so the 3 has to be set by hand for the later steps to
        // run. A layout saved as version 1 goes through 2, 3 and 4 to 5 and arrives empty.
        d = {};
        d.Versao = 3;
    }
    if (d.Versao == 3) {
        // An id the catalogue does not know is kept here; Sanear drops it at the end.
        const auto fixo = [](const AjusteDoElemento& a) {
            const ElementoDoCatalogo* def = CatalogoDoHud::Achar(a.Id);
            return def && !def->Ajustavel;
        };
        if (std::erase_if(d.Elementos, fixo))
            Log::info(
                "[Hud] o editor agora so mexe nos botoes essenciais: os ajustes dos outros voltaram ao lugar de fabrica.");
        d.Versao = 4;
    }
    if (d.Versao == 4) {
        std::erase_if(d.Elementos, [](const auto& a) { return a.Id == "cameras"; });
        d.Versao = 5;
    }
}

/// What is not a number would make the piece vanish, so it reads as 1.
void Limitar(float& valor, float minimo, float maximo) {
    valor = std::isnan(valor) ? 1 : math::clamp(valor, minimo, maximo);
}

void Limitar(std::vector<float>& porContexto, float minimo, float maximo) {
    // A list of the wrong length is replaced whole: {1.5, 0.8} becomes {1, 1, 1}, not a padded
    // copy.
    if (porContexto.size() != DadosDoHud::k_Contextos) porContexto.assign(DadosDoHud::k_Contextos, 1);
    for (float& valor : porContexto) Limitar(valor, minimo, maximo);
}

} // namespace

void AjusteDoElemento::fields(JsonFields& field) {
    field("Id", Id);
    field("Contexto", Contexto);
    field("TemPosicao", TemPosicao);
    field("Canto", Canto);
    field("Dx", Dx);
    field("Dy", Dy);
    field("Escala", Escala);
    field("Opacidade", Opacidade);
}

void DadosDoHud::fields(JsonFields& field) {
    field("Versao", Versao);
    field("Elementos", Elementos);
    field("EscalaGeral", EscalaGeral);
    field("OpacidadeGeral", OpacidadeGeral);
}

int DadosDoHud::ChaveDe(const ElementoDoCatalogo& def, ContextoDoHud contexto) {
    return def.Compartilhado ? AjusteDoElemento::k_Compartilhado : int(contexto);
}

const AjusteDoElemento* DadosDoHud::Achar(std::string_view id, int contexto) const {
    const auto achado = std::ranges::find_if(Elementos, DoElemento(id, contexto));
    return achado == Elementos.end() ? nullptr : &*achado;
}

// Adding may move the vector's storage, which invalidates earlier pointers from Achar and
// references from here.
AjusteDoElemento& DadosDoHud::Garantir(std::string_view id, int contexto) {
    const auto achado = std::ranges::find_if(Elementos, DoElemento(id, contexto));
    if (achado != Elementos.end()) return *achado;
    return Elementos.emplace_back(AjusteDoElemento{.Id = std::string(id), .Contexto = contexto});
}

void DadosDoHud::Tirar(std::string_view id, int contexto) {
    std::erase_if(Elementos, DoElemento(id, contexto));
}

Static<Event<>> AjustesDoHud::AoMudar;

const DadosDoHud& AjustesDoHud::Dados() {
    if (!s_Dados.has_value()) Sanear(s_Dados.emplace(Carregar()));
    return s_Dados.value();
}

// Taken by value because emplace destroys the old layout, which may be the one Dados handed out.
// Listeners run last, so they read the new one.
void AjustesDoHud::Salvar(DadosDoHud novo) {
    Sanear(s_Dados.emplace(std::move(novo)));
    Settings::setString(k_Chave, json::write(s_Dados.value()));
    Settings::save();
    AoMudar.raise();
}

void AjustesDoHud::Sanear(DadosDoHud& d) {
    Migrar(d);
    Limitar(d.EscalaGeral, Minimo, Maximo);
    Limitar(d.OpacidadeGeral, OpacidadeMinima, 1);
    for (AjusteDoElemento& ajuste : d.Elementos) {
        ajuste.Canto = std::clamp(ajuste.Canto, Ancora::EsqBaixo, Ancora::MeioCima);
        Limitar(ajuste.Escala, Minimo, Maximo);
        Limitar(ajuste.Opacidade, OpacidadeMinima, 1);
        // Only the position is given up; scale and opacity stay.
        if (!std::isfinite(ajuste.Dx) || !std::isfinite(ajuste.Dy)) ajuste.TemPosicao = false;
    }
    std::erase_if(d.Elementos, [](const AjusteDoElemento& ajuste) { return !CatalogoDoHud::Achar(ajuste.Id); });
}

} // namespace KelsaHud
