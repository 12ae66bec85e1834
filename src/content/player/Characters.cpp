#include "content/player/Characters.h"

#include "engine/animation/AnimationClip.h"
#include "engine/ui/Font.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/emotes/AparenciaDosEmotes.h"

namespace content {
namespace {

using KelsaEmotes::AparenciaDosEmotes;
using KelsaPersonagem::CatalogoDePersonagens;

Asset<CatalogoDePersonagens> buildCatalogue() {
    const auto idle = [](int number) { return Resources::load<AnimationClip>(fmt::format("Clips/Idle{}", number)); };
    const auto catalogue = makeAsset<CatalogoDePersonagens>();
    catalogue->IdlePadrao = idle(1);
    catalogue->Personagens = {
        {"kelsa", "Kelsa", "Nasceu no bairro e conhece cada reta boa de grau.", idle(1)},
        {"base", "Básico", "Vista do seu jeito no guarda-roupa.", idle(1)},
        {"drake", "Drake", "Sempre na régua, até em cima da moto.", idle(2)},
        {"mandraka", "Mandraka", "Chega de óculos escuros e sai na frente.", idle(3)},
        {"skinframengo", "Craque", "Camisa dez no campo e no asfalto.", idle(2)},
        {"vozozurovo", "Vovô", "Já empinava antes de você nascer.", idle(3)},
    };
    return catalogue;
}

} // namespace

void installCharacters() {
    Resources::define<CatalogoDePersonagens>(CatalogoDePersonagens::Caminho, buildCatalogue);
    Resources::define<AparenciaDosEmotes>(AparenciaDosEmotes::NoResources, [] {
        const auto look = makeAsset<AparenciaDosEmotes>();
        look->Fonte = Font::display();
        return look;
    });
}

} // namespace content
