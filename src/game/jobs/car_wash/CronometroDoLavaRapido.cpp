/*
 * Adds up elapsed nanoseconds and allocation counts between paired start and stop calls into
 * shared totals; the caller holds both start readings, so nested passes would count the inner one
 * twice.
 */
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"

#include <chrono>

namespace KelsaLavaRapido {
namespace {

int64_t Agora() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t Alocadas() {
    uint64_t (*contador)() = *CronometroDoLavaRapido::ContadorDeAlocacoes;
    return contador ? int64_t(contador()) : 0;
}

} // namespace

int64_t CronometroDoLavaRapido::Comecar(int64_t& bytes) {
    if (!*Ligado) {
        bytes = 0;
        return 0;
    }
    bytes = Alocadas();
    return Agora();
}

void CronometroDoLavaRapido::Parar(int64_t t0, int64_t b0) {
    // A zero start marks a pass begun while off; subtracting it would add the whole clock reading
    // to the total.
    if (t0 == 0 || !*Ligado) return;
    *Ticks += Agora() - t0;
    *Bytes += Alocadas() - b0;
}

void CronometroDoLavaRapido::Zerar() {
    *Ticks = 0;
    *Bytes = 0;
}

double CronometroDoLavaRapido::Ms() {
    return double(*Ticks) / 1e6;
}

} // namespace KelsaLavaRapido
