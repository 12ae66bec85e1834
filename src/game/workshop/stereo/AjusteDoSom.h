#pragma once

namespace KelsaSomAutomotivo {

/// The player's settings for every stereo. Bass and treble are in decibels.
class AjusteDoSom {
public:
    static float Volume();
    static void SetVolume(float volume);
    static float Grave();
    static void SetGrave(float db);
    static float Agudo();
    static void SetAgudo(float db);
    /// His own library plays in place of the game's songs.
    static bool MinhasMusicas();
    static void SetMinhasMusicas(bool minhas);
    static void Salvar();
};

} // namespace KelsaSomAutomotivo
