#include "Commands.h"
#include "Driver.h"
#include "Spot.h"

#include "engine/input/SimulatedInput.h"
#include "engine/render/Camera.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"

namespace drive {
namespace {

using KelsaLavaRapido::Ferramenta;
using KelsaLavaRapido::FerramentasDoLavador;
using KelsaLavaRapido::GerenteDoLavaRapido;

constexpr double kMostSeconds = 120;
/// He stands this far in front of the machine's panel, as a washer reaches for the tool on its hook.
constexpr float kBeforeTheMachine = 1.1f;
constexpr float kCloseEnough = 0.5f;

Ref<FerramentasDoLavador> tools() {
    const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
    return job ? job->Ferramentas() : nullptr;
}

void stick(Vec2 value) {
    SimulatedInput::pad("leftStick/x", value.x);
    SimulatedInput::pad("leftStick/y", value.y);
}

/// Walks him by the left stick to the machine, then waits until the job has put the tools in his hands.
void takeTools(Driver& driver) {
    const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
    if (!job) throw StepFailed("there is no car wash in this city");
    const Ref<KelsaLavaRapido::MaquinaDaLavadora> machine = job->Maquina();
    if (!machine || !tools()) throw StepFailed("the car wash has no washing machine");
    const Vec3 target = machine->transform()->position() + machine->transform()->forward() * kBeforeTheMachine;
    walkingTo(target, kCloseEnough);
    bool arrived = false;
    const bool held = driver.runUntil(
        [&] {
            const Ref<Transform> player = KelsaPersonagem::JogadorAtivo::Raiz();
            const Ref<Camera> camera = Camera::main();
            if (!player || !camera) return false;
            Vec3 way = target - player->position();
            way.y = 0;
            arrived = arrived || way.length() < kCloseEnough;
            if (arrived) {
                stick({});
            } else {
                const Transform& view = *camera->transform();
                Vec3 right = view.right(), ahead = view.forward();
                right.y = ahead.y = 0;
                const Vec2 push(dot(way, right.normalized()), dot(way, ahead.normalized()));
                stick(push.normalized() * std::min(1.f, 0.4f + way.length()));
            }
            // Within the hose's reach the job hands the tools over anywhere; he still goes to the machine, as a
            // washer takes them off its hook.
            const Ref<FerramentasDoLavador> now = tools();
            return arrived && now && now->NaMao();
        },
        kMostSeconds);
    stick({});
    if (!held)
        throw StepFailed(arrived ? "he stands at the machine, but the tools never came to his hands"
                                 : "he could not walk to the washing machine");
}

} // namespace

void addWasherCommands(Driver& driver) {
    driver.addSubcommand("wash tools", [&driver](const Step&) { takeTools(driver); });
    // The tool in his hands, or null while it hangs on the machine.
    driver.addField("tool", []() -> Json {
        const Ref<FerramentasDoLavador> t = tools();
        if (!t || !t->NaMao()) return Json();
        switch (t->Atual()) {
        case Ferramenta::Espuma: return "Espuma";
        case Ferramenta::Agua: return "Agua";
        default: return "Soprador";
        }
    });
}

} // namespace drive
