#pragma once

#include "game/boot/start/PainelDoInicio.h"

namespace KelsaInicio {

/// What a game started on a profile that another game still plays shows in place of the start: it plays none of it,
/// since the last of the two to save would wipe out what the other kept, and the player leaves by SAIR or the back
/// key.
class AvisoDePerfilEmUso : public PainelDoInicio {
public:
    static constexpr const char* k_Titulo = "JOGO JÁ ABERTO";
    static constexpr const char* k_Texto =
        "O Kelsa já está aberto neste aparelho com o mesmo progresso salvo. Jogar os dois ao mesmo tempo faria um "
        "apagar o que o outro salvou.\n\nVolte para o jogo que já está aberto, ou feche-o e abra o Kelsa de novo.";

    /// In place of the whole start, none of whose hooks run: the translator, which one of them would install, and
    /// the scene of this card.
    static void Abrir();
    static Ref<AvisoDePerfilEmUso> Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca);

    void onUpdate();
};

} // namespace KelsaInicio
