#include "engine/platform/Files.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace KelsaVadarez {

bool Vadarez::Aberta() {
    return false;
}

} // namespace KelsaVadarez

namespace KelsaVadarez {

bool Vadarez::PontoNoMapa(Vec3& ponto) {
    return false;
}

// As the workshop does while its screen is closed, less its banner: the phone's play button goes through here.
void Vadarez::AlternarSom(Ref<TuningDoCarro> tuning) {
    if (!tuning) return;
    const Ref<MontagemDoSom> montagem = tuning->Som();
    const Ref<KelsaSomAutomotivo::SomAutomotivo> som = montagem ? montagem->Som() : nullptr;
    const bool ligar = !(som ? som->Ligado() : tuning->Config.Som.Ligado);
    tuning->Config.Som.Ligado = ligar;
    if (som) {
        som->SetTocarAoIniciar(ligar);
        ligar ? som->Ligar() : som->Desligar();
    }
    if (!Aberta()) tuning->Salvar();
}

} // namespace KelsaVadarez
