/*
 * Registers the script commands and fields for the fruit delivery job. The commands stand the
 * player at the trunk or at the client's door, or play the route through to its end. That last one
 * runs its steps as script lines, among them the `fruit trunk` and `fruit client` registered here,
 * and lets the job's own state pick the next step. A command that can't go on throws StepFailed,
 * while the fields look the job up at each reading and give null when there is nothing to tell.
 */
#include "Commands.h"
#include "Driver.h"
#include "Seen.h"
#include "Spot.h"

#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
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

// Throws rather than returning null, so the commands can use the result unchecked. The fields call
// Instancia() themselves, since a missing job is an ordinary reading for them.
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
    // Measured from the lid when there is one, otherwise from the car's origin. With the car
    // facing +z and the lid at z = 10, he stands at z = 8.7. Only x and z are used: the height is
    // the car's, so a raised lid doesn't lift him.
    const Vec3 rear = (lid ? lid->position() : car->position()) - car->forward() * 1.3f;
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!player) throw StepFailed("there is no player");
    standPlayer(*player->get<onfoot::CharacterMotor>(), {rear.x, car->position().y, rear.z},
                Quat::look(car->forward()));
}

/// Stands him on foot at the current client's door.
void atClient(const Step&) {
    const Ref<KelsaDelivery::DeliveryDestination> stop = manager()->ParadaAtual();
    if (!stop) throw StepFailed("the fruit job has no route");
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!player) throw StepFailed("there is no player");
    // He keeps the way he was facing; only his place changes.
    standPlayer(*player->get<onfoot::CharacterMotor>(), stop->Posicao(), player->transform()->rotation());
}

// False while the job has no car yet, but a missing job throws, even from inside a wait.
bool inTheCar() {
    const Ref<FrutasManager> job = manager();
    return job->m_Carro && job->m_Carro->Dirigindo();
}

// Judged by the first BikeDrive found, not by the job's car: with none, or an inactive one, he
// counts as on foot. The delivery waits on this after he leaves the car.
bool onFoot() {
    const Ref<KelsaBikeIntegration::BikeDrive> drive = Find::first<KelsaBikeIntegration::BikeDrive>();
    return !drive || !drive->isActive();
}

/// Drives to each client in turn by the GPS, and hands over his crates one by one from the trunk to the door by the
/// banner's buttons, as a player would, until every crate is delivered or the time is up.
void deliver(Driver& driver, double seconds) {
    using enum KelsaFrutas::EstadoDaFruta;
    const Ref<FrutasManager> job = manager();
    // Checked only between steps, so a step already begun may run past it; the waits inside have
    // limits of their own.
    const double deadline = Time::now() + seconds;
    const auto waitFor = [&](const std::function<bool()>& condition, double most, const char* what) {
        if (!driver.runUntil(condition, most)) throw StepFailed(std::string("the fruit job is stuck: ") + what);
    };
    // Each crate must be in exactly one of four places. Of 12 crates, 0 on the ground, 7 in the
    // trunk, 1 in his hands and 4 delivered add up; a crate lost or counted twice on the way
    // breaks the sum.
    const auto countedOnce = [&] {
        const FrutasManager::Contagem c = job->Contar();
        if (c.Chao + c.Mala + c.Maos + c.Entregues != job->Total())
            throw StepFailed(fmt::format("the crates no longer add up to {}: {} on the ground, {} in the trunk, {} in "
                                         "his hands and {} delivered",
                                         job->Total(), c.Chao, c.Mala, c.Maos, c.Entregues));
    };
    // Each pass reads the state afresh and does the one step it calls for. Nothing here counts
    // crates or clients to decide what comes next: the job does, by the state it moves to.
    while (job->Estado() != Voltando) {
        countedOnce();
        if (Time::now() > deadline)
            throw StepFailed(
                fmt::format("the fruit job still has clients: it is {}", KelsaFrutas::NomeDoEstado(job->Estado())));
        switch (job->Estado()) {
        case IndoParaParada: {
            bool getsIn = false;
            // By the driver's door, or by the other one when something stands at it, as a police bike stopped
            // beside the car does.
            for (const char* side : {"left", "right"}) {
                // Ends the loop once the first door has worked, and also before any door is tried
                // when he already sits in the car, which leaves getsIn false.
                if (inTheCar()) break;
                getsIn = true;
                // From behind its trunk, the nearest door is the job's car's, not that of a car parked at the client's.
                driver.execute("fruit trunk");
                driver.execute(std::string("door ") + side);
                driver.run(0.3);
                driver.execute("key F");
                // The result is ignored on purpose: a failure at the left door leads on to the
                // right one, and the check after the loop decides.
                driver.runUntil(inTheCar, 8);
            }
            if (!inTheCar()) throw StepFailed("the fruit job is stuck: he did not get into the car");
            // Only a driver who has just got in needs this second before setting off.
            if (getsIn) driver.run(1);
            driver.execute("cruise 35 400 15");
            waitFor([&] { return job->Estado() == NaParada; }, 15, "the car is not at the client");
            break;
        }
        case NaParada:
            if (!onFoot()) {
                driver.execute("key F");
                waitFor(onFoot, 8, "he did not get out of the car");
            }
            driver.execute("fruit trunk");
            // A tap looks for its target at once and doesn't wait, so this gives the button up to
            // 3 seconds to appear.
            driver.execute("expect " + seen("PEGAR CAIXA") + " 3");
            driver.execute("tap " + seen("PEGAR CAIXA"));
            waitFor([&] { return job->Estado() == LevandoCaixa; }, 3, "no crate came out of the trunk");
            break;
        case LevandoCaixa:
            driver.run(0.5);
            driver.execute("fruit client");
            driver.execute("expect " + seen("ENTREGAR CAIXA") + " 3");
            driver.execute("tap " + seen("ENTREGAR CAIXA"));
            // Until the client's thanks have been read, nothing else shows.
            driver.run(2.6);
            break;
        // Fails at once in a state with no step to take, where another pass would run no frame and
        // change nothing.
        default: throw StepFailed("the fruit job is not on its route");
        }
    }
    // The pass that delivers the last crate ends the loop before the check at its top, so the
    // final count is made here.
    countedOnce();
}

} // namespace

void addFruitCommands(Driver& driver) {
    driver.addCommand("fruit trunk|client|deliver [S]", [&driver](const Step& step) {
        const int action = step.choice(0, {"trunk", "client", "deliver"});
        // Without S the whole route gets 300 seconds.
        if (action == 2)
            deliver(driver, step.count() > 1 ? step.number(1) : 300);
        else if (action == 1)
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
    // The first match wins, in the order crate, firewood, ladder; null means none of them is in
    // his hands.
    driver.addField("carrying", [] {
        const Ref<FrutasManager> found = FrutasManager::Instancia();
        if (found && found->Maos() && found->Maos()->Segurando()) return Json(std::string("caixa"));
        const Ref<KelsaLenhador::LenhadorManager> lumberjack = KelsaLenhador::LenhadorManager::Instancia();
        if (lumberjack && lumberjack->Segurando()) return Json(std::string("lenha"));
        return ladderInHands() ? Json(std::string("escada")) : Json();
    });
    driver.addField("fruit_route", [] {
        const Ref<FrutasManager> found = FrutasManager::Instancia();
        if (!found || found->Paradas().empty()) return Json();
        Json route = Json::object();
        // Counts from one: with 2 of 5 stops done it gives 3. After the last, 5 + 1 is capped to
        // 5.
        route.set("stop", std::min(found->Feitas() + 1, int(found->Paradas().size())));
        route.set("stops", int(found->Paradas().size()));
        route.set("crates", found->QuantidadeDaVez());
        route.set("given", found->EntreguesNaParada());
        route.set("km", found->Metros() / 1000);
        route.set("pay", found->CentavosDaVolta());
        return route;
    });
    // The same four counts that the delivery checks against the total.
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
