/*
 * Keeps the music app's measures and colours in one place, shared by the code that builds the
 * screen and the code that refreshes it.
 */
#pragma once

#include "engine/Prelude.h"

namespace KelsaCelular::EstiloDoSpotfile {

constexpr float k_Margem = 26;
constexpr float k_Dentro = 468;
// From one row's top to the next; the cards are 52 high, which leaves a gap of 6.
constexpr float k_AlturaDaLinha = 58;
constexpr float k_LarguraDoNome = 432;
// Starting at 18, the name ends at 396, short of the remove button at 410.
constexpr float k_LarguraAoLadoDoRemover = 378;

constexpr Color k_Verde = Color::hex(0x1ED760);
constexpr Color k_Fundo = Color::hex(0x0B0C0F);
constexpr Color k_Cartao = Color::hex(0x15171C);
constexpr Color k_CartaoClaro = Color::hex(0x1F222A);
constexpr Color k_CartaoTocando = Color::hex(0x1B2A20);
constexpr Color k_Apagado = Color::hex(0x2A2D34);
constexpr Color k_Texto = Color::hex(0xF2F3F5);
constexpr Color k_TextoFraco = Color::hex(0x8A8F99);
constexpr Color k_TextoApagado = Color::hex(0x5A5F69);
constexpr Color k_Erro = Color::hex(0xE63028);

} // namespace KelsaCelular::EstiloDoSpotfile
