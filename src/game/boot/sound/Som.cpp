/*
 * Passes play requests on to the one SomDoJogo, which is created on demand, so callers need no
 * set-up of their own. Clipe() and Fator() bypass it and read the library and the audio settings
 * directly.
 */
#include "game/boot/sound/Som.h"

#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/sound/SomDoJogo.h"
#include "game/boot/sound/SonsDaInterface.h"
#include "game/character/JogadorAtivo.h"

namespace KelsaSom {
namespace {

constexpr float k_AlturaDasMaos = 1.1f;
constexpr float k_AlcanceNoJogador = 20;

} // namespace

void Som::Instalar() {
    // The resets belong to the earliest stage and the creations to a later one. The other way
    // round, NoBoot() would forget an object that had just been made.
    Startup::add(StartupStage::Earliest, BibliotecaDeSons::NoBoot);
    Startup::add(StartupStage::Earliest, SomDoJogo::NoBoot);
    Startup::add(StartupStage::Earliest, SonsDaInterface::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, SomDoJogo::CriarSozinho);
    Startup::add(StartupStage::AfterFirstScene, SonsDaInterface::CriarSozinho);
}

void Som::Tocar(std::string_view chave, CategoriaDeSom categoria, float volume) {
    SomDoJogo::Garantir()->Tocar2D(chave, categoria, volume);
}

void Som::TocarEm(std::string_view chave, Vec3 onde, float volume, float alcance, CategoriaDeSom categoria) {
    SomDoJogo::Garantir()->Tocar3D(chave, onde, volume, alcance, categoria);
}

void Som::NoJogador(std::string_view chave, float volume) {
    // The height is added to the root's position: a root at y = 2 sounds from y = 3.1. Without an
    // active player there is no place to play from, so the effect is played flat.
    if (const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz())
        TocarEm(chave, raiz->position() + Vec3::up() * k_AlturaDasMaos, volume, k_AlcanceNoJogador);
    else
        Tocar(chave, CategoriaDeSom::Efeitos, volume);
}

Asset<SoundClip> Som::Clipe(std::string_view chave, float& volume) {
    volume = 1;
    const Asset<BibliotecaDeSons> biblioteca = BibliotecaDeSons::Instancia();
    if (!biblioteca) return nullptr;
    const BibliotecaDeSons::Entrada* entrada = nullptr;
    Asset<SoundClip> clipe = biblioteca->Sortear(chave, entrada);
    // A clip implies an entry, since Sortear() returns null without one, so this dereference needs
    // no check of its own.
    if (clipe) volume = entrada->Volume;
    return clipe;
}

float Som::Fator(CategoriaDeSom categoria) {
    using KelsaUI::ConfiguracoesAudio;
    return categoria == CategoriaDeSom::Ambiente ? ConfiguracoesAudio::FatorAmbiente()
                                                 : ConfiguracoesAudio::FatorEfeitos();
}

} // namespace KelsaSom
