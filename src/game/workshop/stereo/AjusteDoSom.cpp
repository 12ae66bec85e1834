/*
 * Keeps one in-memory copy of the player's sound settings in front of the settings store. Every
 * getter and setter calls Ler first, so a setter that changes one value does not write the other
 * three back as defaults. Setters then store all four values through Gravar, which raises AoMudar;
 * flushing the store is left to Salvar.
 */
#include "game/workshop/stereo/AjusteDoSom.h"

#include "engine/platform/Settings.h"

namespace KelsaSomAutomotivo {
namespace {

Static<bool> s_Lido;
Static<float> s_Volume{1};
Static<float> s_Grave;
Static<float> s_Agudo;
Static<bool> s_MinhasMusicas;

void Ler() {
    if (std::exchange(*s_Lido, true)) return;
    *s_Volume = Settings::getFloat("KelsaSom.Spotfile.volume", 1);
    *s_Grave = Settings::getFloat("KelsaSom.Spotfile.grave", 0);
    *s_Agudo = Settings::getFloat("KelsaSom.Spotfile.agudo", 0);
    *s_MinhasMusicas = Settings::getInt("KelsaSom.Spotfile.minhas", 0) == 1;
}

void Gravar() {
    Settings::setFloat("KelsaSom.Spotfile.volume", *s_Volume);
    Settings::setFloat("KelsaSom.Spotfile.grave", *s_Grave);
    Settings::setFloat("KelsaSom.Spotfile.agudo", *s_Agudo);
    Settings::setInt("KelsaSom.Spotfile.minhas", *s_MinhasMusicas ? 1 : 0);
    // Raised after the values are stored, and also when the new value equals the old one, since
    // nothing compares them.
    AjusteDoSom::AoMudar.raise();
}

} // namespace

float AjusteDoSom::Volume() {
    Ler();
    return *s_Volume;
}

void AjusteDoSom::SetVolume(float volume) {
    Ler();
    *s_Volume = math::clamp01(volume);
    Gravar();
}

float AjusteDoSom::Grave() {
    Ler();
    return *s_Grave;
}

void AjusteDoSom::SetGrave(float db) {
    Ler();
    *s_Grave = std::clamp(db, GraveMinimo, GraveMaximo);
    Gravar();
}

float AjusteDoSom::Agudo() {
    Ler();
    return *s_Agudo;
}

void AjusteDoSom::SetAgudo(float db) {
    Ler();
    *s_Agudo = std::clamp(db, AgudoMinimo, AgudoMaximo);
    Gravar();
}

bool AjusteDoSom::MinhasMusicas() {
    Ler();
    return *s_MinhasMusicas;
}

void AjusteDoSom::SetMinhasMusicas(bool minhas) {
    Ler();
    *s_MinhasMusicas = minhas;
    Gravar();
}

void AjusteDoSom::Salvar() {
    Settings::save();
}

// Listeners are dropped, and the cached values stay in place until the next access reads the store
// again.
void AjusteDoSom::Reiniciar() {
    AoMudar.clear();
    *s_Lido = false;
}

} // namespace KelsaSomAutomotivo
