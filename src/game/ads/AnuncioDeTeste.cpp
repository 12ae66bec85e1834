#include "game/ads/AnuncioDeTeste.h"

#include "engine/ui/Font.h"
#include "game/ads/Anuncios.h"
#include "game/ads/TelaDoAnuncioDeTeste.h"

namespace KelsaAnuncios {

Static<Asset<Font>> AnuncioDeTeste::Fonte;

void AnuncioDeTeste::MostrarRecompensado(Callback<bool> fim) {
    const Ref<Canvas> tela = ui::overlay("Anuncio de Teste", TelaDoAnuncioDeTeste::k_OrdemDaTela);
    tela->object()->keepAcrossScenes();
    tela->add<TelaDoAnuncioDeTeste>()->Comecar(Fonte, std::move(fim));
    // Or the watchdog would take the screen for one that never opened.
    Anuncios::OTelaCheiaAbriu(Anuncios::SessaoDaTelaCheia());
}

} // namespace KelsaAnuncios
