/*
 * Decides whether adverts may be requested from the Conduct switch and an integer kept in the
 * settings, and shows the form that writes that integer. With consent not required, the stored
 * answer plays no part. An error reaches done straight from answer(), while success through the
 * form waits for the player to choose a button.
 */
#include "framework/ad_service/Consent.h"

#include "engine/platform/Settings.h"
#include "framework/ad_service/AdScreen.h"

namespace ad_service::consent {
namespace {

constexpr const char* kAnswerKey = "AdService.consent";

// These numbers are written to the settings, so reordering them would change the meaning of
// answers already stored.
enum Answer { kUnanswered, kAccepted, kRefused };

Answer storedAnswer() {
    const int stored = Settings::getInt(kAnswerKey);
    return stored == kAccepted || stored == kRefused ? Answer(stored) : kUnanswered;
}

void showForm(const Done& done) {
    const Ref<AdScreen> screen = AdScreen::open(
        "ANÚNCIOS E PRIVACIDADE",
        "O jogo pode mostrar anúncios, alguns com recompensa. Você permite? Dá para mudar depois, nas configurações.");
    const auto choose = [done](Answer choice) {
        return [done, choice] {
            // Stored before done runs, so canRequestAds() already gives the new answer inside the
            // callback.
            Settings::setInt(kAnswerKey, choice);
            Settings::save();
            done({});
        };
    };
    screen->addButton("Recusar Anuncios", "NÃO PERMITIR", choose(kRefused));
    screen->addButton("Permitir Anuncios", "PERMITIR", choose(kAccepted));
}

} // namespace

void update(Done done) {
    answer(conduct().consent, std::move(done));
}

bool isRequired() {
    return conduct().consentRequired && storedAnswer() == kUnanswered;
}

bool canRequestAds() {
    return !conduct().consentRequired || storedAnswer() == kAccepted;
}

bool needsPrivacyOptions() {
    return conduct().consentRequired;
}

void showFormIfRequired(Done done) {
    // Even with no form to show, done goes through answer(), so it comes on a later frame and can
    // still carry the network error.
    if (isRequired())
        showPrivacyOptions(std::move(done));
    else
        answer(Response::Ok, std::move(done));
}

void showPrivacyOptions(Done done) {
    answer(conduct().consent, [done](const Error& error) { error ? done(error) : showForm(done); });
}

} // namespace ad_service::consent
