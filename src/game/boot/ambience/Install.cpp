/*
 * Hooks the ambience systems into start-up: their static state is reset at the earliest stage, and
 * they are created after the first scene.
 */
#include "game/boot/ambience/Install.h"

#include "game/boot/ambience/AeronavesNoCeu.h"
#include "game/boot/ambience/AmbienteSonoro.h"
#include "game/boot/ambience/PassarosNoCeu.h"
#include "game/boot/ambience/PassosDoJogador.h"
#include "game/boot/ambience/TrafegoComSomReal.h"
#include "game/boot/ambience/ZonaDoJogador.h"

namespace KelsaSom {
namespace {

// Each type needs static NoBoot and CriarSozinho functions. The folds run left to right, so hooks
// are added in the order of the type list.
template <class... Sistemas> void registrar() {
    (Startup::add(StartupStage::Earliest, Sistemas::NoBoot), ...);
    (Startup::add(StartupStage::AfterFirstScene, Sistemas::CriarSozinho), ...);
}

} // namespace

void installAmbience() {
    registrar<ZonaDoJogador, AmbienteSonoro, PassosDoJogador, AeronavesNoCeu, PassarosNoCeu, TrafegoComSomReal>();
    Startup::add(StartupStage::AfterFirstScene, AeronavesNoCeu::PrepararOsSons);
}

} // namespace KelsaSom
