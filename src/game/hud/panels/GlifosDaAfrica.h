#pragma once

#include "engine/Prelude.h"

namespace KelsaPainel {

/// Where things lie on the Africa Twin's sheet, in pixels from its lower left corner, and on its two screens, in
/// millimetres from their centres.
namespace GlifosDaAfrica {

struct Glifo {
    Rect Peca;
    Vec2 Desvio; ///< Of the piece's lower left corner from the pen.
    float Avanco;
};

struct Jogo {
    std::string_view Letras;
    float Cap; ///< The height of its capitals.
    std::vector<Glifo> Glifos;
};

const Jogo& LetraNegrita();
const Jogo& LetraDaMarcha();
const Jogo& LetraDeSegmentos();
const Jogo& LetraLeve();
const Jogo& LetraRegular();
/// "A" is the whole mark AM, and "P" is PM.
const Jogo& MeioDia();

inline constexpr const char* k_Folha = "PainelAfrica/Painel";
inline constexpr float Lado = 2048;
inline constexpr Rect Tft{0, 1056, 2048, 992}, Lcd{0, 650, 2048, 382}, Logo{0, 260, 507, 90};
inline constexpr float LogoCap = 64;

constexpr Rect RLuz(int i) {
    return {517 + 114.0f * i, 246, 104, 104};
}

inline constexpr Vec2 FaceTft{164, 79.4}, FaceLcd{166, 31};
inline constexpr Vec2 Relogio{0, 32.863}, Velocidade{37.46, -9.594}, Marcha{59.801, 2.536};
inline constexpr Vec2 Trip{-43.553, -2.206}, Media{-43.553, -25.364};
inline constexpr Vec2 VelocidadeLcd{1.078, -7.986}, Total{26.732, 4.082}, MarchaLcd{25.601, -7.461};

constexpr Rect Temperatura(int i) {
    return {Vec2{42.876f + 4.9948f * i, -20.622} - Vec2{2.238, 2.04}, {4.476, 4.08}};
}

/// The rev tape runs clockwise round an arc, and then straight to the right.
inline constexpr Vec2 CentroDoGiro{1.354, -1.103};
inline constexpr float RaioDoGiro = 18.086f, FitaDentro = 0.353f, FitaFora = 5.073f, Arco = 40.404514f;
/// How far along the tape that many thousand rpm lie.
float Comprimento(float mil);
/// The point that far along the tape, and that far outside its arc.
Vec2 NaFita(float distancia, float afastamento);

struct Luz {
    const char* nome;
    Vec2 centro;
    float tamanho;
    Color cor;
};

inline constexpr Color k_Verde{0.25, 0.95, 0.4}, k_Ambar{1, 0.66, 0.08}, k_Vermelho{1, 0.26, 0.15};
inline constexpr Luz k_Luzes[] = {
    {"SetaEsq", {-79.227, 4.607}, 5.4, k_Verde},
    {"SetaDir", {78.688, 5.656}, 5.4, k_Verde},
    {"Alto", {-78.688, -5.887}, 6, {0.25, 0.5, 1}},
    {"Farol", {-67.909, 4.082}, 5.4, k_Verde},
    {"Combustivel", {-67.37, 12.478}, 4.8, {1, 0.76, 0.16}},
    {"Neutro", {-57.884, 5.656}, 5, {0.42, 0.96, 0.5}},
    {"Oleo", {-57.884, -7.986}, 6.6, k_Vermelho},
    {"Tc", {57.669, 12.478}, 5.8, k_Ambar},
    {"TcOff", {68.448, 12.478}, 5.8, k_Ambar},
    {"Abs", {68.448, -3.788}, 6.4, k_Ambar},
    {"Cruzeiro", {57.669, -11.659}, 5.8, k_Ambar},
    {"Injecao", {57.13, 4.607}, 5.8, k_Ambar},
    {"Temperatura", {78.688, -3.788}, 5.6, k_Vermelho},
};

} // namespace GlifosDaAfrica

} // namespace KelsaPainel
