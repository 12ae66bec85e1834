/*
 * Keeps the driver's record of ratings, streaks, earnings and offers, and derives from it the fare
 * factor and the streak bonus. The shared copy in s_Dados is loaded from a JSON text in Settings
 * on first use, and access through D() also rolls the daily totals over. The counting methods
 * change that copy and then call Salvar, which stores it and raises AoMudar, so listeners find the
 * values already updated.
 */
#include "game/people/PerfilDoMotorista.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/platform/Settings.h"
#include "game/boot/language/Idioma.h"
#include "game/economy/TabelaDeGanhos.h"

namespace KelsaUber {

void PerfilDoMotorista::Dados::fields(JsonFields& field) {
    field("Notas", Notas);
    field("Corridas", Corridas);
    field("CincoEstrelas", CincoEstrelas);
    field("Sequencia", Sequencia);
    field("MelhorSequencia", MelhorSequencia);
    field("Canceladas", Canceladas);
    field("Fugas", Fugas);
    field("TotalCentavos", TotalCentavos);
    field("Dia", Dia);
    field("HojeCentavos", HojeCentavos);
    field("HojeCorridas", HojeCorridas);
    field("Ofertas", Ofertas);
    field("Aceites", Aceites);
}

PerfilDoMotorista::Dados& PerfilDoMotorista::D() {
    std::optional<Dados>& dados = *s_Dados;
    if (!dados) {
        dados.emplace();
        const std::string texto = Settings::getString(k_Chave);
        if (!texto.empty()) {
            // Read into a separate object, so a text that fails halfway leaves the fresh default
            // record in place.
            Dados lido;
            if (const Status lida = json::read(texto, lido); !lida) {
                Log::warning("[Uber] ficha do motorista ilegivel, comecando de novo: {}", lida.error());
            } else {
                // A hand-edited file may hold any numbers: the ratings keep their range and their count.
                for (int32_t& nota : lido.Notas) nota = std::clamp(nota, 0, 5);
                if (int(lido.Notas.size()) > k_UltimasNotas)
                    lido.Notas.erase(lido.Notas.begin(), lido.Notas.end() - k_UltimasNotas);
                *dados = std::move(lido);
            }
        }
    }
    // Done on each access, so the daily totals drop to zero after midnight in a game left open,
    // even when they are only being read.
    VirarODia(*dados);
    return *dados;
}

void PerfilDoMotorista::VirarODia(Dados& d) {
    const std::string hoje = DateTime::localNow().format("yyyy-MM-dd");
    if (hoje == d.Dia) return;
    d.Dia = hoje;
    d.HojeCentavos = 0;
    d.HojeCorridas = 0;
}

int64_t PerfilDoMotorista::HojeCentavos() {
    return D().HojeCentavos;
}

int PerfilDoMotorista::HojeCorridas() {
    return D().HojeCorridas;
}

float PerfilDoMotorista::Media() {
    const Dados& d = D();
    if (d.Notas.empty()) return 5;
    float soma = 0;
    for (const int32_t nota : d.Notas) soma += float(nota);
    return soma / float(d.Notas.size());
}

bool PerfilDoMotorista::TemNota() {
    return int(D().Notas.size()) >= CorridasParaTerNota;
}

float PerfilDoMotorista::FatorDaNota() {
    if (!TemNota()) return 1;
    const float m = Media();
    // Straight lines that meet at the band edges, so the factor never jumps. An average of 4.65 is
    // halfway from 4.5 to 4.8 and gives 1.16; 3.5 gives 0.85. Anything under 1 stays at 0.55.
    const auto l = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
    if (m >= 4.8f) return l(1.22f, 1.30f, (m - 4.8f) / 0.2f);
    if (m >= 4.5f) return l(1.10f, 1.22f, (m - 4.5f) / 0.3f);
    if (m >= 4.0f) return l(1.00f, 1.10f, (m - 4.0f) * 2);
    if (m >= 3.0f) return l(0.70f, 1.00f, m - 3.0f);
    return l(0.55f, 0.70f, (m - 1.0f) * 0.5f);
}

float PerfilDoMotorista::BonusDaSequencia(int sequencia) {
    using KelsaEconomia::TabelaDeGanhos;
    return TabelaDeGanhos::UberBonusPorCincoEstrelas *
           float(std::clamp(sequencia, 0, TabelaDeGanhos::UberSequenciaMaxima));
}

float PerfilDoMotorista::BonusDaProxima() {
    return BonusDaSequencia(Sequencia() + 1);
}

std::string PerfilDoMotorista::TextoDaNota() {
    if (!TemNota()) return "NOVO";
    return KelsaIdioma::Idioma::Decimal(fmt::format("{:.2f}", Media()));
}

float PerfilDoMotorista::TaxaDeAceitacao() {
    const Dados& d = D();
    // With no offers yet the rate is full, which also avoids dividing by zero.
    if (d.Ofertas <= 0) return 1;
    return std::clamp(float(d.Aceites) / float(d.Ofertas), 0.0f, 1.0f);
}

void PerfilDoMotorista::ContarOferta() {
    ++D().Ofertas;
    Salvar();
}

void PerfilDoMotorista::ContarAceite() {
    ++D().Aceites;
    Salvar();
}

void PerfilDoMotorista::ContarCancelamento(bool culpaDoMotorista) {
    Dados& d = D();
    ++d.Canceladas;
    if (culpaDoMotorista) d.Sequencia = 0;
    Salvar();
}

void PerfilDoMotorista::Registrar(int estrelas, int centavosPagos) {
    Dados& d = D();
    VirarODia(d);
    d.Notas.push_back(std::clamp(estrelas, 0, 5));
    if (int(d.Notas.size()) > k_UltimasNotas) d.Notas.erase(d.Notas.begin(), d.Notas.end() - k_UltimasNotas);
    // Fewer than five stars end the streak, and fewer than one also add to Fugas. A ride that paid
    // nothing still leaves its rating, but stays out of the ride and money totals below.
    if (estrelas < 5) {
        d.Sequencia = 0;
        if (estrelas < 1) ++d.Fugas;
    } else {
        ++d.CincoEstrelas;
        ++d.Sequencia;
        d.MelhorSequencia = std::max(d.MelhorSequencia, d.Sequencia);
    }
    if (centavosPagos > 0) {
        ++d.Corridas;
        ++d.HojeCorridas;
        d.TotalCentavos += centavosPagos;
        d.HojeCentavos += centavosPagos;
    }
    Salvar();
}

void PerfilDoMotorista::Salvar() {
    try {
        const Dados vazio;
        Settings::setString(k_Chave, json::write(*s_Dados ? **s_Dados : vazio));
        Settings::save();
    } catch (...) {
        Log::warning("[Uber] a ficha do motorista nao foi gravada: {}", Log::exceptionMessage());
    }
    // Raised outside the try: a failed write is logged, yet the change in memory stands and
    // listeners still have to hear of it.
    Avisar();
}

// Overwrites the stored record too. Zerar, below, only drops the copy in memory and the listeners,
// so the next D() reads the stored text again.
void PerfilDoMotorista::Esquecer() {
    *s_Dados = Dados{};
    Salvar();
}

void PerfilDoMotorista::Avisar() {
    AoMudar.raise();
}

void PerfilDoMotorista::Zerar() {
    (*s_Dados).reset();
    AoMudar.clear();
}

} // namespace KelsaUber
