#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {
class MercadoDoMotoca;
}

namespace content {

/// The C4 model the market shows.
void installBlackMarket();

/// The black-market seller's screen under the mission's object: its own overlay canvas, the card with its shadow and
/// outline, both balances, the tabs, the T, C4 and ZJ6 rows with their preview surfaces, the laundering page with
/// the amount field, "TUDO" and "LAVAR", and the message line. Closed until the seller's action opens it.
Ref<KelsaXJ6::MercadoDoMotoca> addBlackMarket(SceneObject& mission);

} // namespace content
