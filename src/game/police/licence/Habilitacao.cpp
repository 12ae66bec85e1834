/*
 * Keeps the exam results of each TipoDeAula in Settings: whether it was passed, the best time and
 * the number of attempts. Aprovar writes and saves before it raises AoAprovar, so listeners
 * already find the licence held. Suspender removes only the pass, while Esquecer removes all three
 * values.
 */
#include "game/police/Habilitacao.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"

namespace KelsaAutoEscola {

Static<Event<TipoDeAula>> Habilitacao::AoAprovar;

std::string_view NomeDoTipo(TipoDeAula tipo) {
    return tipo == TipoDeAula::Moto ? "Moto" : "Carro";
}

std::string Habilitacao::Chave(TipoDeAula tipo, std::string_view sufixo) {
    // For Moto and ".melhor" the key is k_Chave followed by "Moto.melhor". The names from
    // NomeDoTipo are thus part of the save, and changing them loses the stored results.
    return fmt::format("{}{}{}", k_Chave, NomeDoTipo(tipo), sufixo);
}

bool Habilitacao::Tem(TipoDeAula tipo) {
    return Settings::getInt(Chave(tipo, ".aprovado")) != 0;
}

bool Habilitacao::TemAlguma() {
    return std::ranges::any_of(k_Tipos, Tem);
}

float Habilitacao::MelhorTempo(TipoDeAula tipo) {
    return Settings::getFloat(Chave(tipo, ".melhor"));
}

int Habilitacao::Tentativas(TipoDeAula tipo) {
    return Settings::getInt(Chave(tipo, ".tentativas"));
}

void Habilitacao::ContarTentativa(TipoDeAula tipo) {
    Settings::setInt(Chave(tipo, ".tentativas"), Tentativas(tipo) + 1);
    Settings::save();
}

bool Habilitacao::Aprovar(TipoDeAula tipo, float segundos) {
    // Read before the write below, so the return value is true only when the licence was not
    // already held.
    const bool tinha = Tem(tipo);
    Settings::setInt(Chave(tipo, ".aprovado"), 1);
    const float melhor = MelhorTempo(tipo);
    // Zero or less means no time is stored yet. With 80 stored, 75 replaces it and 90 does not.
    if (melhor <= 0 || segundos < melhor) Settings::setFloat(Chave(tipo, ".melhor"), segundos);
    Settings::save();
    // A failing listener stops the rest of this approval, which stands.
    guarded("the licence's listeners", [&] { AoAprovar.raiseUnguarded(tipo); });
    return !tinha;
}

int Habilitacao::Suspender() {
    int tinha = 0;
    for (const TipoDeAula tipo : k_Tipos) {
        if (Tem(tipo)) ++tinha;
        Settings::remove(Chave(tipo, ".aprovado"));
    }
    Settings::save();
    return tinha;
}

void Habilitacao::Esquecer() {
    for (const TipoDeAula tipo : k_Tipos)
        for (const std::string_view sufixo : {".aprovado", ".melhor", ".tentativas"})
            Settings::remove(Chave(tipo, sufixo));
    Settings::save();
}

std::string Habilitacao::Relogio(float segundos) {
    const double s = std::max(0.0, double(segundos));
    const int64_t minutos = int64_t(std::floor(s / 60));
    // 125.9 seconds give 2 minutes and 5 whole seconds, shown as "2:05".
    const int64_t resto = int64_t(std::floor(s - 60.0 * double(minutos)));
    return fmt::format("{}:{:02}", minutos, resto);
}

void Habilitacao::Zerar() {
    AoAprovar.clear();
}

} // namespace KelsaAutoEscola
