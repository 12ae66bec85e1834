/*
 * Queues ten creation functions for the stage after the first scene, so a call to install builds
 * none of the controls itself.
 */
#include "game/controls/Install.h"

#include "game/controls/BotaoDeBater.h"
#include "game/controls/BotaoDeBuzina.h"
#include "game/controls/BotaoDeCamera.h"
#include "game/controls/BotoesDeMontar.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/CursorSoltoNoCelular.h"
#include "game/controls/GavetaDoVeiculo.h"
#include "game/controls/ModoPC.h"
#include "game/controls/OlharPorArraste.h"
#include "game/controls/ToqueAPeNoCelular.h"

namespace KelsaControles {

void install() {
    // The braced list deduces a single element type, so each entry needs the same signature; one
    // with a parameter would not compile.
    for (const auto criar : {ModoPC::CriarSozinho, CursorSoltoNoCelular::Garantir, CursorComF1::CriarSozinho,
                             OlharPorArraste::CriarSozinho, ToqueAPeNoCelular::Garantir, BotoesDeMontar::CriarSozinho,
                             GavetaDoVeiculo::CriarSozinho, BotaoDeBater::CriarSozinho, BotaoDeBuzina::CriarSozinho,
                             BotaoDeCamera::CriarSozinho})
        Startup::add(StartupStage::AfterFirstScene, criar);
}

} // namespace KelsaControles
