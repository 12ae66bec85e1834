/*
 * Passes each new contact to the current listener and logs its exceptions, keeping them out of the
 * physics callback.
 */
#include "game/people/corrida/BatidaDaMoto.h"

#include "engine/physics/Contact.h"

namespace KelsaUber {

void BatidaDaMoto::onContactBegin(const Contact& contato) {
    if (!AoBater) return;
    try {
        AoBater(contato);
    } catch (const std::exception& erro) {
        Log::warning("[Uber] a batida da moto falhou: {}", erro.what());
    }
}

} // namespace KelsaUber
