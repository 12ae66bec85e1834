#pragma once

#include "game/boot/start/PainelDoInicio.h"

namespace KelsaInicio {

/// The notice, shown once, that nothing in the game is to be tried outside it.
class AvisoDeFiccao : public PainelDoInicio {
public:
    /// Raise it to show the notice to every player again.
    static constexpr int VersaoDoAvisoDeFiccao = 1;

    static bool Visto();
    static Ref<AvisoDeFiccao> Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca);

private:
    void EntenderFiccao();
};

} // namespace KelsaInicio
