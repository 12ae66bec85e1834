/*
 * Gives the app's layout, drawing and pictures one set of measures and colours to share.
 */
#pragma once

#include "engine/Prelude.h"

namespace KelsaCelular::EstiloDoUber {

constexpr float k_Largura = 520;
constexpr float k_Margem = 24;
// The width between the side margins: 520 - 2 x 24 = 472.
constexpr float k_Dentro = k_Largura - 2 * k_Margem;
// Where the pages begin, ten units below the header card, which ends at 72 + 86 = 158.
constexpr float k_TopoDoCorpo = 168;

constexpr Color k_Fundo = Color::hex(0x0E0F12);
constexpr Color k_Cartao = Color::hex(0x1A1C21);
constexpr Color k_CartaoClaro = Color::hex(0x24272E);
constexpr Color k_Verde = Color::hex(0x1FBF6A);
constexpr Color k_VerdeEscuro = Color::hex(0x0F5A33);
constexpr Color k_FundoVerde = Color::hex(0x12301F);
constexpr Color k_Rubro = Color::hex(0xE5484D);
constexpr Color k_RubroClaro = Color::hex(0xFF9B9E);
constexpr Color k_FundoRubro = Color::hex(0x3A1416);
constexpr Color k_Ouro = Color::hex(0xFFC531);
constexpr Color k_EstrelaApagada = Color::hex(0x3A3D45);
constexpr Color k_Texto = Color::hex(0xF2F3F5);
constexpr Color k_Fraco = Color::hex(0x8D929C);
constexpr Color k_Cinza = Color::hex(0x4A4E57);

} // namespace KelsaCelular::EstiloDoUber
