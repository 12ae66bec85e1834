#include "game/workshop/stereo/AjusteDoSom.h"

#include "engine/platform/Settings.h"

namespace KelsaSomAutomotivo {
namespace {

struct Valores {
    bool Lido = false;
    float Volume = 1;
    float Grave = 0;
    float Agudo = 0;
    bool MinhasMusicas = false;
};
Static<Valores> s_Valores;

std::string Chave(std::string_view nome) {
    return std::string(AjusteDoSom::k_Chave) + std::string(nome);
}

Valores& Lidos() {
    Valores& v = *s_Valores;
    if (!std::exchange(v.Lido, true)) {
        v.Volume = Settings::getFloat(Chave("volume"), 1);
        v.Grave = Settings::getFloat(Chave("grave"), 0);
        v.Agudo = Settings::getFloat(Chave("agudo"), 0);
        v.MinhasMusicas = Settings::getInt(Chave("minhas"), 0) == 1;
    }
    return v;
}

void Gravar() {
    const Valores& v = *s_Valores;
    Settings::setFloat(Chave("volume"), v.Volume);
    Settings::setFloat(Chave("grave"), v.Grave);
    Settings::setFloat(Chave("agudo"), v.Agudo);
    Settings::setInt(Chave("minhas"), v.MinhasMusicas ? 1 : 0);
    AjusteDoSom::AoMudar.raise();
}

} // namespace

float AjusteDoSom::Volume() {
    return Lidos().Volume;
}

void AjusteDoSom::SetVolume(float volume) {
    Lidos().Volume = math::clamp01(volume);
    Gravar();
}

float AjusteDoSom::Grave() {
    return Lidos().Grave;
}

void AjusteDoSom::SetGrave(float db) {
    Lidos().Grave = std::clamp(db, GraveMinimo, GraveMaximo);
    Gravar();
}

float AjusteDoSom::Agudo() {
    return Lidos().Agudo;
}

void AjusteDoSom::SetAgudo(float db) {
    Lidos().Agudo = std::clamp(db, AgudoMinimo, AgudoMaximo);
    Gravar();
}

bool AjusteDoSom::MinhasMusicas() {
    return Lidos().MinhasMusicas;
}

void AjusteDoSom::SetMinhasMusicas(bool minhas) {
    Lidos().MinhasMusicas = minhas;
    Gravar();
}

void AjusteDoSom::Salvar() {
    Settings::save();
}

void AjusteDoSom::Reiniciar() {
    AoMudar.clear();
    s_Valores.Lido = false;
}

} // namespace KelsaSomAutomotivo
