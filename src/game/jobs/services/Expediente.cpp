/*
 * Decides whether day-only work is open and words the wait when it is not. Everything rests on the
 * weather system's clock: the wait is derived from the current hour and the length of a game day,
 * and the message is built from that wait.
 */
#include "game/jobs/services/Expediente.h"

#include "game/world/weather/SistemaClimatico.h"

namespace KelsaTrabalhos {
namespace {

using KelsaClima::SistemaClimatico;

constexpr float k_HorasPorDia = 24;

} // namespace

float Expediente::Hora() {
    return SistemaClimatico::HoraAtual();
}

bool Expediente::Aberto() {
    if (!SistemaClimatico::Instancia()) return true;
    // Under this weather the hour is not consulted, so work is open at night too.
    if (SistemaClimatico::ClimaAtual() == KelsaClima::TipoDeClima::NubladoOriginal) return true;
    return Hora() >= Abertura && Hora() < Fechamento;
}

bool Expediente::HoraTravada() {
    return SistemaClimatico::HoraFixada >= 0;
}

float Expediente::MinutosParaAbrir() {
    const float segundosPorDia = SistemaClimatico::SegundosPorDia();
    if (Aberto() || HoraTravada() || segundosPorDia <= 0) return 0;
    const float hora = Hora();
    // After closing, the wait runs through midnight: at 22 it is 24 - 22 + 6 = 8 game hours, at 3
    // it is 3. With a day of 1440 real seconds, 8 hours come to 8 minutes.
    const float horas = hora >= Fechamento ? k_HorasPorDia - hora + Abertura : Abertura - hora;
    return segundosPorDia * math::max(horas, 0) / k_HorasPorDia / 60;
}

std::string Expediente::Mensagem() {
    if (HoraTravada())
        return "Este trabalho só funciona de dia. Mude o HORÁRIO nas configurações (JOGO) para AUTO ou DIA.";
    const float minutos = MinutosParaAbrir();
    // Also covers the 0 that stands for an unknown wait; above that the minutes round up, so 3.2
    // reads as 4.
    if (minutos < 1) return "Espere amanhecer para trabalhar aqui.";
    return "Espere amanhecer para trabalhar aqui (faltam " + std::to_string(math::ceilToInt(minutos)) + " min).";
}

} // namespace KelsaTrabalhos
