/*
 * Toggles a car's stereo while keeping the live sound and the stored setting in agreement. The
 * workshop's other entry points answer here as closed: nothing opens, no key counts as pressed and
 * no map point is given.
 */
#include "engine/platform/Files.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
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
    // The live stereo decides when there is one; the stored setting serves only without it. A
    // stereo that is on while the setting says off is therefore switched off.
    const bool ligar = !(som ? som->Ligado() : tuning->Config.Som.Ligado);
    tuning->Config.Som.Ligado = ligar;
    if (som) {
        // The start-up flag follows the new state too, so the stereo and the saved setting agree.
        som->SetTocarAoIniciar(ligar);
        ligar ? som->Ligar() : som->Desligar();
    }
    // With the screen closed, no footer button would save the change, so it is written at once.
    if (!Aberta()) tuning->Salvar();
}

} // namespace KelsaVadarez

namespace KelsaVadarez {

bool Vadarez::Apertou(engine::Key tecla) {
    return false;
}
void Vadarez::CriarSozinho() {}
void Vadarez::NoBoot() {}
void Vadarez::AoCarregarCena(Scene cena, LoadMode modo) {}
Ref<Vadarez> Vadarez::Instancia() {
    return s_Instancia;
}
void Vadarez::Fechar() {}
void Vadarez::PedirAbrir() {}
void Vadarez::AlternarSomDoCarro() {}
void Vadarez::Vista(CameraDaVadarez::Vista vista) {}
void Vadarez::VistaDaPeca(const PecaDaMoto* peca) {}
bool Vadarez::Abrir(Vekt_CarController* carro) {
    return false;
}
bool Vadarez::AbrirMoto(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte) {
    return false;
}
void Vadarez::EsconderOHud(bool esconder) {}
void Vadarez::onCreate() {}
void Vadarez::onUpdate() {}
void Vadarez::onDestroy() {}

} // namespace KelsaVadarez
