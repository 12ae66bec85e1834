#include "Commands.h"
#include "Driver.h"

#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/fruit/FrutasManager.h"
#include "game/jobs/lumberjack/LenhadorManager.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace drive {
namespace {

using KelsaFrutas::FrutasManager;

Ref<FrutasManager> manager() {
    const Ref<FrutasManager> found = FrutasManager::Instancia();
    if (!found) throw StepFailed("there is no fruit job in this scene");
    return found;
}

/// Stands him on foot just behind the fruit car's trunk, facing it.
void behindTrunk(const Step&) {
    const Ref<FrutasManager> job = manager();
    if (!job->m_Carro) throw StepFailed("the fruit job has no car yet");
    const Ref<Transform> car = job->m_Carro->transform();
    const Ref<Transform> lid = job->TampaDaMala();
    const Vec3 rear = (lid ? lid->position() : car->position()) - car->forward() * 1.3f;
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!player) throw StepFailed("there is no player");
    player->get<onfoot::CharacterMotor>()->place({rear.x, car->position().y, rear.z}, Quat::look(car->forward()));
}

/// Stands him on foot at the current client's door.
void atClient(const Step&) {
    const Ref<KelsaDelivery::DeliveryDestination> stop = manager()->ParadaAtual();
    if (!stop) throw StepFailed("the fruit job has no route");
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!player) throw StepFailed("there is no player");
    player->get<onfoot::CharacterMotor>()->place(stop->Posicao(), player->transform()->rotation());
}

} // namespace

void addFruitCommands(Driver& driver) {
    driver.addCommand("fruit trunk|client", [](const Step& step) {
        if (step.choice(0, {"trunk", "client"}) == 1)
            atClient(step);
        else
            behindTrunk(step);
    });
    driver.addField("fruit", [] {
        const Ref<FrutasManager> found = FrutasManager::Instancia();
        return found ? Json(std::string(KelsaFrutas::NomeDoEstado(found->Estado()))) : Json();
    });
    driver.addField(
        "job", [] { return KelsaTrabalhos::Trabalhos::Ocupado() ? Json(KelsaTrabalhos::Trabalhos::Dono()) : Json(); });
    driver.addField("carrying", [] {
        const Ref<FrutasManager> found = FrutasManager::Instancia();
        if (found && found->Maos() && found->Maos()->Segurando()) return Json(std::string("caixa"));
        const Ref<KelsaLenhador::LenhadorManager> lumberjack = KelsaLenhador::LenhadorManager::Instancia();
        return lumberjack && lumberjack->Segurando() ? Json(std::string("lenha")) : Json();
    });
    driver.addField("fruit_route", [] {
        const Ref<FrutasManager> found = FrutasManager::Instancia();
        if (!found || found->Paradas().empty()) return Json();
        Json route = Json::object();
        route.set("stop", std::min(found->Feitas() + 1, int(found->Paradas().size())));
        route.set("stops", int(found->Paradas().size()));
        route.set("crates", found->QuantidadeDaVez());
        route.set("given", found->EntreguesNaParada());
        route.set("km", found->Metros() / 1000);
        route.set("pay", found->CentavosDaVolta());
        return route;
    });
    driver.addField("crates", [] {
        const Ref<FrutasManager> found = FrutasManager::Instancia();
        if (!found) return Json();
        const FrutasManager::Contagem c = found->Contar();
        Json crates = Json::object();
        crates.set("ground", c.Chao);
        crates.set("trunk", c.Mala);
        crates.set("hands", c.Maos);
        crates.set("delivered", c.Entregues);
        return crates;
    });
}

} // namespace drive
