/*
 * Loads an advert as a shared object and shows it as an AdScreen, turning the screen's callbacks
 * into the advert's events. Those callbacks and the pending answer hold a shared pointer to the
 * advert, so it outlives a handle that the game drops early.
 */
#include "framework/ad_service/FullScreenAd.h"

#include "framework/ad_service/AdScreen.h"

namespace ad_service {

void FullScreenAd::load(Format format, const std::string& unitId, std::function<void(Handle, const Error&)> loaded) {
    answerLoad([format, loaded](const Error& error) {
        loaded(error ? nullptr : std::make_shared<FullScreenAd>(format), error);
    });
}

void FullScreenAd::show() {
    // The first call spends the advert whatever the response; a second gets Fail and so raises
    // failedToOpen.
    const Response response = std::exchange(m_spent, true) ? Response::Fail : conduct().shows;
    answer(response,
           [self = shared_from_this()](const Error& error) { error ? self->failedToOpen.raise(error) : self->open(); });
}

void FullScreenAd::open() {
    const Handle self = shared_from_this();
    const bool pays = m_format == Format::Rewarded;
    const Ref<AdScreen> screen =
        AdScreen::open(pays ? "ANÚNCIO PREMIADO" : "ANÚNCIO",
                       "Este espaço é de um anúncio. Nenhuma rede de anúncios está ligada a esta versão do jogo.");
    screen->addButton("Fechar Anuncio", "FECHAR", [self] { self->closed.raise(); });
    // Closing after 3 of the 5 seconds raises closed without rewarded, because the countdown runs
    // in the screen's own update.
    if (pays) screen->countDown(kRewardSeconds, [self] { self->rewarded.raise(); });
    opened.raise();
}

void FullScreenAd::destroy() {
    m_spent = true;
    for (AnyEvent* event : std::initializer_list<AnyEvent*>{&opened, &rewarded, &closed, &failedToOpen}) event->clear();
}

} // namespace ad_service
