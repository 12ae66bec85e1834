/*
 * Maps the Tiger dashboard's art: rectangles that cut the sheet into sprites, and positions and
 * sizes for setting them on the face. The two groups use different units and origins, so a value
 * from one cannot stand in for the other.
 */
#pragma once

#include "engine/Prelude.h"

namespace KelsaPainel {

/// Where things lie on the Tiger's sheet, in pixels from its lower left corner, and on its face, in millimetres from
/// the centre.
namespace ArteDaTiger {

inline constexpr const char* k_Tela = "PainelTiger/Tela";
inline constexpr const char* k_Folha = "PainelTiger/Luzes";
inline constexpr Vec2 k_TamanhoDaFolha{2048, 1024};

// Both strips end at 458 + 566 = 1024, the top of the sheet.
inline constexpr Rect k_RFita{0, 458, 625, 566}, k_RFitaVermelha{640, 458, 625, 566};
inline constexpr Rect k_RApagada{1088, 296, 128, 128};
inline constexpr Rect k_RLogo{1280, 930, 464, 94}, k_RFundoTft{1280, 728, 222, 136};

// Cells of 128 with gaps of 8. The eighth, at `i` = 7, starts at 952 and ends at 1080, just before
// `k_RApagada`.
constexpr Rect RLuz(int i) {
    return {136.0f * i, 296, 128, 128};
}

inline constexpr std::string_view k_Letras = "0123456789N-";

// Cells of 80 with gaps of 8, so `i` = 10 starts at 880.
constexpr Rect RDigito(int i) {
    return {88.0f * i, 120, 80, 144};
}

inline constexpr Vec2 k_CentroDaFita{-0.236, 1.097}, k_CaixaDaFita{86.786, 78.576};
inline constexpr float k_AnguloDoZero = 163.8143f, k_GrausPorMil = 12.3344f;
// 44 segments at 4 per thousand cover 11 thousand, about 135.7 degrees in all.
inline constexpr int k_SegmentosPorMil = 4, k_Segmentos = 44;
inline constexpr Vec2 k_UltimoDigito{8.166, 17.049}, k_TamanhoDoDigito{8.007, 12.566};
inline constexpr Vec2 k_Marcha{-21.78, 13.733}, k_TamanhoDaMarcha{3.844, 6.031};
inline constexpr Vec2 k_Tft{-1.171, -18.516}, k_TamanhoDoTft{70.946, 37.836}, k_TamanhoDoLogo{46.443, 8.203};
inline constexpr Vec2 k_TamanhoDaLuz{11.21, 9.773};

struct Luz {
    const char* nome;
    Vec2 centro;
};

inline constexpr Luz k_Luzes[] = {{"SetaEsq", {-51.506, -1.478}}, {"Alto", {-50.854, -11.169}},
                                  {"Abs", {-48.948, -20.64}},     {"Oleo", {-45.598, -29.957}},
                                  {"SetaDir", {50.238, -1.116}},  {"Neutro", {49.354, -10.8}},
                                  {"Injecao", {46.957, -20.279}}, {"Farol", {43.47, -29.73}}};

} // namespace ArteDaTiger

} // namespace KelsaPainel
