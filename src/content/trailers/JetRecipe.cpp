// Nothing in this file is translated: it names resources.

#include "content/trailers/JetRecipe.h"

#include "content/trailers/JetTrailer.h"
#include "engine/audio/SoundClip.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace content {

// Registers, under the path constant that ProdutoDoJet holds, a builder that fills a new recipe
// asset with one model template and three sound clips.
void installJetRecipe() {
    Resources::define<KelsaJet::ReceitaDoJet>(std::string(KelsaJet::ProdutoDoJet::CaminhoDaReceita), [] {
        const Asset<KelsaJet::ReceitaDoJet> receita = makeAsset<KelsaJet::ReceitaDoJet>();
        // Shares its key with installJetTrailer, which defines this template from jetTrailerModel.
        receita->Modelo = Resources::loadTemplate(kJetTrailerTemplate);
        // These clips are found by literal path, so a renamed resource must be renamed here too.
        receita->Rampa = Resources::load<SoundClip>("Jet/Sons/Rampa");
        receita->Basculante = Resources::load<SoundClip>("Jet/Sons/Basculante");
        receita->Guincho = Resources::load<SoundClip>("Jet/Sons/Guincho");
        return receita;
    });
}

} // namespace content
