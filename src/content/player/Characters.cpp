/*
 * Registers three assets under the resource paths that the game's own classes name: the catalogue
 * of playable characters, the first-person camera tuning and the look of the emote panel.
 * installCharacters() hands over a build function for each path, and each function fills a fresh
 * asset in code. Player.cpp calls it from installPlayer(), beside the definitions of the player's
 * graph and template.
 */
#include "content/player/Characters.h"

#include "engine/animation/AnimationClip.h"
#include "engine/ui/Font.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/emotes/AparenciaDosEmotes.h"
#include "game/character/first_person/AjusteDaPrimeiraPessoa.h"

namespace content {
namespace {

using KelsaEmotes::AparenciaDosEmotes;
using KelsaPersonagem::AjusteDaPrimeiraPessoa;
using KelsaPersonagem::CatalogoDePersonagens;

Asset<CatalogoDePersonagens> buildCatalogue() {
    // Maps a number to a clip path, so idle(2) loads "Clips/Idle2". The base layer's idle states
    // play these same three clips.
    const auto idle = [](int number) { return Resources::load<AnimationClip>(fmt::format("Clips/Idle{}", number)); };
    const auto catalogue = makeAsset<CatalogoDePersonagens>();
    catalogue->IdlePadrao = idle(1);
    // The first entry's id, "kelsa", is also the skin name that skinTemplates() moves to the front
    // of the models.
    catalogue->Personagens = {
        {"kelsa", "Kelsa", "Nasceu no bairro e conhece cada reta boa de grau.", idle(1)},
        {"base", "Direzo", "Vista do seu jeito no guarda-roupa.", idle(1)},
        {"drake", "Drake", "Sempre na régua, até em cima da moto.", idle(2)},
        {"mandraka", "Mandraka", "Chega de óculos escuros e sai na frente.", idle(3)},
        {"skinframengo", "Craque", "Camisa dez no campo e no asfalto.", idle(2)},
        {"vozozurovo", "Vovô", "Já empinava antes de você nascer.", idle(3)},
    };
    return catalogue;
}

/// Our riders lean over their bars. From high above the neck, framing the hands would leave no horizon in the picture.
Asset<AjusteDaPrimeiraPessoa> buildFirstPersonTuning() {
    const auto tuning = makeAsset<AjusteDaPrimeiraPessoa>();
    tuning->alturaAcimaDoPescoco = 0.15f;
    tuning->frente = -0.12f;
    tuning->maosAcimaDaBorda = 7;
    tuning->inclinarNoMaximo = 28;
    return tuning;
}

} // namespace

void installCharacters() {
    Resources::define<CatalogoDePersonagens>(CatalogoDePersonagens::Caminho, buildCatalogue);
    Resources::define<AjusteDaPrimeiraPessoa>(AjusteDaPrimeiraPessoa::CaminhoNoResources, buildFirstPersonTuning);
    Resources::define<AparenciaDosEmotes>(AparenciaDosEmotes::NoResources, [] {
        const auto look = makeAsset<AparenciaDosEmotes>();
        // Only the font is set here.
        look->Fonte = Font::display();
        return look;
    });
}

} // namespace content
