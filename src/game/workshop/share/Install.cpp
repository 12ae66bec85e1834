/*
 * Runs the picture store's boot step, queues its LimparSobras for the earliest stage, then
 * installs the desktop picker.
 */
#include "game/workshop/share/Install.h"

#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/share/EscolhaNoComputador.h"

namespace KelsaVadarez {

void installArquivos() {
    ImagensDaVadarez::NoBoot();
    Startup::add(StartupStage::Earliest, ImagensDaVadarez::LimparSobras);
    EscolhaNoComputador::Instalar();
}

} // namespace KelsaVadarez
