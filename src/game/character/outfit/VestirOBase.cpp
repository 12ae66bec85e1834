/*
 * Dresses the object it sits on with the saved customization, once on enable and again when the
 * texture or piece events are raised; a change of pieces is ignored while the wardrobe is open.
 */
#include "game/character/outfit/VestirOBase.h"

#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/TexturaDoPersonagem.h"

namespace KelsaPersonagem {

void VestirOBase::onEnable() {
    TexturaDoPersonagem::Mudou.add(this, &VestirOBase::Vestir);
    PecasDoBase::Mudou.add(this, &VestirOBase::TrocouAsPecas);
    Vestir();
}

// Must mirror onEnable, or a disabled component would still be called.
void VestirOBase::onDisable() {
    TexturaDoPersonagem::Mudou.remove(this, &VestirOBase::Vestir);
    PecasDoBase::Mudou.remove(this, &VestirOBase::TrocouAsPecas);
}

void VestirOBase::Vestir() {
    TexturaDoPersonagem::VestirTudo(object(), CustomizacaoDoPersonagem::Salva());
}

void VestirOBase::TrocouAsPecas() {
    // The wardrobe dresses its own showcase while it is open.
    if (!TelaDoGuardaRoupa::Aberta()) Vestir();
}

void VestirOBase::VestirPecas() {
    Vestir();
}

} // namespace KelsaPersonagem
