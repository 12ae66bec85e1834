#pragma once

#include "game/ads/Anuncios.h"

/// What the files of this folder share. The rest of the game goes through `Anuncios`.
namespace KelsaAnuncios {

inline constexpr float k_Desligado = -1;
inline constexpr float k_MuitoAntes = -1000;

/// Every advert deadline is in real time: the game is often frozen under an advert.
inline float Agora() {
    return float(Time::real());
}

inline bool EhInicioOuMenu(Scene cena) {
    return cena.name() == "Inicio" || cena.name() == "Menu";
}

/// Set in the facade's file, and read by the waits.
extern Static<float> s_UltimoAnuncio;

inline bool DentroDoIntervalo() {
    return Agora() - s_UltimoAnuncio < Anuncios::IntervaloMinimo;
}

/// Makes any running wait stale.
void ReiniciarEsperas();

} // namespace KelsaAnuncios
