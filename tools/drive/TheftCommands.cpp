#include "Commands.h"
#include "Driver.h"
#include "ScreenTargets.h"
#include "engine/input/SimulatedInput.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/roubo/DesafioDaMicha.h"

namespace drive {
namespace {

using KelsaXJ6::DesafioDaMicha;
using KelsaXJ6::MissaoDaXJ6;

constexpr float kBesideTheBike = 2;
/// Seconds a tap may wait for the needle to come round, slowly, after a miss.
constexpr float kNeedleWait = 6;

/// The bike waiting to be stolen, and its mission.
Ref<SceneObject> waitingBike(Ref<MissaoDaXJ6>& missao) {
    missao = MissaoDaXJ6::Instancia();
    if (!missao || missao->Estado != MissaoDaXJ6::Fase::Procurar || !missao->m_Moto) return nullptr;
    return missao->m_Moto;
}

const DesafioDaMicha* runningChallenge() {
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    if (!missao || missao->Estado != MissaoDaXJ6::Fase::Micha || !missao->m_Desafio) return nullptr;
    return missao->m_Desafio.get();
}

/// Where the needle will stand when a press made now is judged, from the mark, signed the way it travels: a key is
/// read after next frame's move, a finger's press before it.
float judgedFromMark(const DesafioDaMicha& d, bool finger) {
    return d.Sentido() * DesafioDaMicha::Diferenca(d.Angulo(), d.Alvo()) +
           (finger ? 0 : d.Velocidade() * Time::delta());
}

/// Whether a press made now lands well inside the window (or, for a miss, well outside it even for a late touch).
bool needleReady(bool hit, bool finger) {
    const DesafioDaMicha* d = runningChallenge();
    const Ref<KelsaXJ6::AnimacaoDoT> t = KelsaXJ6::AnimacaoDoT::Instancia();
    if (!d || !t || !t->Pronto() || d->Terminou()) return false;
    const float half = d->Janela() / 2 + DesafioDaMicha::RaioDoPonto;
    const float at = judgedFromMark(*d, finger);
    return hit ? std::abs(at) < half - 2 : std::abs(at) > half + d->Velocidade() * DesafioDaMicha::AtrasoDoToque + 8;
}

/// Waits for the needle to be well inside the window, or well outside it even for a late touch, and taps with Space,
/// or with a finger on the tap button on a phone.
void tapTheLock(Driver& driver, bool hit) {
    if (!runningChallenge()) throw StepFailed("no lock-pick is running");
    const auto ready = [&] { return needleReady(hit, driver.options().phone); };
    // Clear of the lock-out after the last tap, with a frame to spare.
    driver.run(DesafioDaMicha::k_Trava + 0.05);
    if (!driver.runUntil(ready, kNeedleWait)) throw StepFailed("the T is not ready for a tap");
    const DesafioDaMicha* d = runningChallenge();
    const int before = d->Acertos() + d->Erros();
    if (driver.options().phone) {
        // By finger on a phone: a key would tell the game that a keyboard is plugged in.
        constexpr int kFinger = 1000;
        const Vec2 at = locate("Bater");
        SimulatedInput::fingerDown(kFinger, at);
        driver.frame();
        SimulatedInput::fingerUp(kFinger, at);
    } else {
        SimulatedInput::key(Key::Space, true);
        driver.frame();
        SimulatedInput::key(Key::Space, false);
    }
    driver.frame();
    const DesafioDaMicha* after = runningChallenge();
    // A sixth hit or a third miss ends the challenge in the same frame.
    if (after && after == d && after->Acertos() + after->Erros() == before) throw StepFailed("the tap was not taken");
}

} // namespace

void addTheftCommands(Driver& driver) {
    // For scripts about something else: no bike waits at the kerb to be stolen, and nothing of the mission runs.
    driver.addCommand("theft on|off", [](const Step& step) {
        const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
        if (!missao) throw StepFailed("there is no stolen-bike mission here");
        missao->setEnabled(step.isOn(0));
    });
    driver.addCommand("approach", [&driver](const Step&) {
        waitForTheRelease(driver);
        Ref<MissaoDaXJ6> missao;
        const Ref<SceneObject> moto = waitingBike(missao);
        if (!moto) throw StepFailed("no bike waits to be stolen");
        const Ref<KelsaBikeIntegration::BikeDrive> drive = Find::first<KelsaBikeIntegration::BikeDrive>();
        if (!drive) throw StepFailed("there is no player in this scene");
        if (drive->isActive()) throw StepFailed("he is not on foot");
        const Transform& body = *moto->transform();
        const Vec3 side = -body.right().flat().normalized();
        drive->Locomocao().place(body.position() + side * kBesideTheBike, Quat::look(-side, Vec3::up()));
        driver.run(0.2);
    });
    driver.addCommand("lockpick hit|miss", [&driver](const Step& step) {
        tapTheLock(driver, step.choice(0, {"miss", "hit"}) == 1);
    });
    driver.addField("steal", []() -> Json {
        Ref<MissaoDaXJ6> missao;
        const Ref<SceneObject> moto = waitingBike(missao);
        const Ref<KelsaBikeIntegration::BikeDrive> drive = Find::first<KelsaBikeIntegration::BikeDrive>();
        if (!moto || !drive) return Json();
        Json bike = Json::object();
        bike.add("id", missao->m_ModeloAtual);
        bike.add("distance", distance(moto->transform()->position(), drive->Locomocao().position()));
        return bike;
    });
    driver.addField("lockpick", []() -> Json {
        const DesafioDaMicha* d = runningChallenge();
        if (!d) return Json();
        Json challenge = Json::object();
        challenge.add("hits", d->Acertos());
        challenge.add("misses", d->Erros());
        return challenge;
    });
    // For a real window's play, which sends its own Space once this reads true.
    driver.addField("needle", []() -> Json { return runningChallenge() ? Json(needleReady(true, false)) : Json(); });
}

} // namespace drive
