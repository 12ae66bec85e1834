/*
 * Splits the start-up of the character systems into two stages. The functions that clear static
 * state run at the earliest one, and those that create the systems wait until the first scene is
 * there. The creators depend on that order: CriarSozinho, for one, works on the static instance
 * pointer that the same class's NoBoot clears.
 */
#include "game/character/Install.h"

#include "game/character/JogadorAtivo.h"
#include "game/character/JogadorNaoEmpurra.h"
#include "game/character/OlharSemVirarAtras.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/RetratoDoPersonagem.h"
#include "game/character/SemArmas.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/emotes/PainelDeEmotes.h"
#include "game/character/first_person/CameraPorMoto.h"
#include "game/character/outfit/AcessoriosDoBase.h"
#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/AjusteNaCabeca.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/MateriaisDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/TexturaDoPersonagem.h"

namespace KelsaPersonagem {

void install() {
    // A braced list deduces a single pointer type, so a function added here needs the same
    // signature as the others.
    for (auto zerar : {JogadorAtivo::NoBoot, PrimeiraPessoa::Reiniciar, CameraPorMoto::Zerar, JogadorNaoEmpurra::NoBoot,
                       OlharSemVirarAtras::NoBoot, RetratoDoPersonagem::Reiniciar, SemArmas::NoBoot,
                       KelsaEmotes::PainelDeEmotes::NoBoot, AjusteNaCabeca::NoBoot, AcessoriosDoBase::Reiniciar,
                       AdesivosDoCapacete::NoBoot, Capacete::Reiniciar, Balaclava::Reiniciar})
        Startup::add(StartupStage::Earliest, zerar);
    Startup::add(StartupStage::Earliest, TelaDoGuardaRoupa::Zerar);
    // Every run reads the outfit afresh.
    for (auto zerar : {PecasDeCima::Reiniciar, PecasDeBaixo::Reiniciar, PecasDoPe::Reiniciar, PecasDoBase::Reiniciar,
                       MateriaisDoPersonagem::Zerar, TexturaDoPersonagem::Zerar, CustomizacaoDoPersonagem::Zerar})
        Startup::add(StartupStage::Earliest, zerar);
    // PrimeiraPessoa::NoBoot belongs here although other functions of that name are resets: it
    // creates the system, and Reiniciar is what clears it.
    for (auto criar : {PrimeiraPessoa::NoBoot, JogadorNaoEmpurra::CriarSozinho, OlharSemVirarAtras::CriarSozinho,
                       SemArmas::Comecar, KelsaEmotes::PainelDeEmotes::CriarSozinho, Capacete::Boot, Balaclava::Boot})
        Startup::add(StartupStage::AfterFirstScene, criar);
}

} // namespace KelsaPersonagem
