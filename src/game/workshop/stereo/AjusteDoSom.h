#pragma once

#include "engine/Prelude.h"

namespace KelsaSomAutomotivo {

/// The player's settings for every stereo, kept in the settings store. Bass and treble are in decibels.
class AjusteDoSom {
public:
    static constexpr const char* k_Chave = "KelsaSom.Spotfile.";
    static constexpr float GraveMinimo = -10, GraveMaximo = 10, AgudoMinimo = -10, AgudoMaximo = 10;

    static inline Static<Event<>> AoMudar;

    // Stored values are used as read; only the setters clamp.
    static float Volume();
    static void SetVolume(float volume);
    static float Grave();
    static void SetGrave(float db);
    static float Agudo();
    static void SetAgudo(float db);
    /// His own library plays in place of the game's songs.
    static bool MinhasMusicas();
    static void SetMinhasMusicas(bool minhas);
    /// Flushes the settings store.
    static void Salvar();
    static void Reiniciar();
};

} // namespace KelsaSomAutomotivo
