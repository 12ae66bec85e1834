/*
 * Keeps a job's counters in memory and mirrors them to the settings. Reads load the record first,
 * and whatever concerns the day's earnings first checks whether the date has changed. Changes end
 * in one save that writes all the fields and then raises the event, so listeners see a complete
 * record.
 */
#include "game/jobs/services/FichaDeTrabalho.h"

#include "engine/core/DateTime.h"
#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"

namespace KelsaTrabalhos {
namespace {

int Hoje() {
    return (DateTime::today() - DateTime(1970, 1, 1)).daysPart();
}

/// Stops at the largest `int`.
void Somar(int& total, int parcela) {
    // The sum is made in double because adding two large ints would overflow before any limit
    // could apply.
    total = math::toInt(double(total) + parcela);
}

} // namespace

FichaDeTrabalho::FichaDeTrabalho(std::string chave, std::string chaveDosServicos)
    : m_Chave(chave.empty() ? "KelsaTrabalhos.ficha." : std::move(chave)),
      m_ChaveDosServicos(std::move(chaveDosServicos)) {}

int FichaDeTrabalho::Servicos() {
    Garantir();
    return m_Servicos;
}

int FichaDeTrabalho::GanhosTotais() {
    Garantir();
    return m_GanhosTotais;
}

int FichaDeTrabalho::GanhosDoDia() {
    VirarODia();
    return m_GanhosDoDia;
}

std::string FichaDeTrabalho::TextoDoDia() {
    return KelsaEconomia::Carteira::Formatar(GanhosDoDia());
}

std::string FichaDeTrabalho::TextoTotal() {
    return KelsaEconomia::Carteira::Formatar(GanhosTotais());
}

float FichaDeTrabalho::Avaliacao() {
    Garantir();
    const float servicos = m_Servicos, canceladas = m_Canceladas;
    if (servicos + canceladas < 1) return 5;
    // Nine services and one cancellation give 5 - 12 / (9 + 3) = 4. With cancellations alone the
    // fraction is 12 / 3, so the rating is 1 however many there are.
    return math::clamp(5 - 12 * canceladas / (servicos + 3 * canceladas), 1, 5);
}

float FichaDeTrabalho::TaxaDeAceitacao() {
    Garantir();
    return m_Ofertas < 1 ? 1 : math::clamp01(float(m_Aceitas) / m_Ofertas);
}

void FichaDeTrabalho::ContarServico(int centavos) {
    // The day must turn before the sum, or today's pay would be added to an earlier day's and then
    // wiped with it. Negative pay counts as zero, and the final count does the saving for all
    // three fields.
    VirarODia();
    Somar(m_GanhosDoDia, math::max(centavos, 0));
    Somar(m_GanhosTotais, math::max(centavos, 0));
    Contar(m_Servicos);
}

void FichaDeTrabalho::Reiniciar() {
    for (const auto& [nome, valor] : Campos()) *valor = 0;
    // The loop above zeroes the day as well, so it is set again here. Marking the record as loaded
    // keeps a later read from loading over it.
    m_Dia = Hoje();
    m_Carregado = true;
    Salvar();
}

std::array<std::pair<std::string, int*>, 7> FichaDeTrabalho::Campos() {
    return {{{m_ChaveDosServicos, &m_Servicos},
             {"ganhostotais", &m_GanhosTotais},
             {"ganhosdia", &m_GanhosDoDia},
             {"dia", &m_Dia},
             {"ofertas", &m_Ofertas},
             {"aceitas", &m_Aceitas},
             {"canceladas", &m_Canceladas}}};
}

void FichaDeTrabalho::Garantir() {
    if (std::exchange(m_Carregado, true)) return;
    // Set before the loop because each field's present value is its default: a record without a
    // stored day starts today.
    m_Dia = Hoje();
    for (const auto& [nome, valor] : Campos()) *valor = Settings::getInt(m_Chave + nome, *valor);
}

void FichaDeTrabalho::Salvar() {
    for (const auto& [nome, valor] : Campos()) Settings::setInt(m_Chave + nome, *valor);
    Settings::save();
    AoMudar.raise();
}

void FichaDeTrabalho::VirarODia() {
    Garantir();
    if (m_Dia == Hoje()) return;
    m_GanhosDoDia = 0;
    // Updated before saving, so a listener that asks for the day's earnings does not turn the day
    // again. A mere read can therefore save and raise the event.
    m_Dia = Hoje();
    Salvar();
}

void FichaDeTrabalho::Contar(int& contador) {
    Garantir();
    Somar(contador, 1);
    Salvar();
}

} // namespace KelsaTrabalhos
