/*
 * Supplies the two aircraft descriptions, a plane and a helicopter, that the sky system turns into
 * flights. Both are written over the struct's defaults, so a field left out here keeps the
 * header's value.
 */
#include "game/boot/ambience/Aeronave.h"

namespace KelsaSom {

std::vector<Aeronave> Aeronave::Padrao() {
    constexpr Color vermelha = Color::red(), verde(0.1f, 1, 0.3f), branca(1, 0.97f, 0.9f);
    // Name, sound key, pitch and waits come from the defaults. The white flashing lights sit in
    // pairs at one point with different phases, so each side gives a double flash; at 1.1 flashes
    // a second and a lit share of 0.08, each is on for about 0.07 seconds.
    const Aeronave aviao{
        .Velocidade = {65, 85},
        .Altura = {300, 520},
        .DistanciaLateral = {180, 480},
        .MeiaRota = 1800,
        .AlcanceCheio = 80,
        .AlcanceMaximo = 900,
        .Luzes = {{{0.3052f, -0.0708f, 0.0435f}, vermelha, 0.4f},
                  {{-0.3052f, -0.0708f, 0.0435f}, verde, 0.4f},
                  {{0, -0.2835f, 0.0501f}, branca, 0.3f},
                  {{0.306f, -0.076f, 0.0435f}, branca, 0.55f, 1.1f, 0.08f, 0},
                  {{0.306f, -0.076f, 0.0435f}, branca, 0.55f, 1.1f, 0.08f, 0.2f},
                  {{-0.306f, -0.076f, 0.0435f}, branca, 0.55f, 1.1f, 0.08f, 0},
                  {{-0.306f, -0.076f, 0.0435f}, branca, 0.55f, 1.1f, 0.08f, 0.2f},
                  {{0, 0.05f, 0.007f}, vermelha, 0.5f, 1, 0.12f, 0}},
    };
    // Rotor speeds are in degrees: 1100 is about three turns a second, 2000 about five and a half.
    const Aeronave helicoptero{
        .Nome = "Helicoptero",
        .ChaveDoSom = "amb.helicoptero",
        .Tom = {0.92f, 1.04f},
        .Espera = {75, 190},
        .PrimeiraEspera = 60,
        .Velocidade = {33, 45},
        .Altura = {60, 120},
        .DistanciaLateral = {60, 200},
        .MeiaRota = 900,
        .AlcanceCheio = 70,
        .AlcanceMaximo = 800,
        .Helices = {{"Helice Principal", 1100}, {"HeliceTraseira", 2000}},
        .Luzes = {{{0.0125f, -0.055f, 0.0125f}, vermelha, 0.25f},
                  {{-0.0125f, -0.055f, 0.0125f}, verde, 0.25f},
                  {{0, -0.0835f, 0.0016f}, branca, 0.25f},
                  {{0, -0.0796f, 0.029f}, vermelha, 0.35f, 1.2f, 0.15f, 0},
                  {{0, 0.01f, -0.0125f}, vermelha, 0.35f, 1.2f, 0.15f, 0.5f}},
    };
    return {aviao, helicoptero};
}

} // namespace KelsaSom
