// What climbing the electrician's ladder costs, in the town: whole frames with the player on foot at the foot of a
// ladder leaning on a pole (0), climbing it (1) and resting at its top (2). What climbing and the top add to a frame
// is the ladder's share: 0.15 ms and at most one allocation. The climb is slowed so that it lasts the whole run; the
// frame does the same work at any speed.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/jobs/Escada.h"
#include "content/scenes/CityScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaEletricista::EscadaDriveSource;

/// A bare pole where he stands, the extended ladder leaning on it and the anchor a job's pole gives it.
Ref<EscadaDriveSource> ladderAhead(const Transform& him) {
    const Vec3 ahead = him.forward().flat().normalized();
    const Ref<SceneObject> place = SceneObject::create("Escada medida");
    place->transform()->setPose(him.position() + ahead * 0.45f, Quat::look(ahead));
    const Ref<SceneObject> pole = SceneObject::create("Poste", place.get());
    pole->transform()->setLocalPose({0, 4.5f, 1.7f}, Quat::identity());
    pole->transform()->setLocalScale({0.28f, 4.5f, 0.28f});
    pole->add<CapsuleCollider>();
    const Ref<Transform> ladder = content::buildExtensionLadder("Escada", place.get(), true)->transform();
    ladder->setLocalRotation(Quat::angleAxis(14, Vec3::right()));

    const Ref<SceneObject> anchor = SceneObject::create("Ancora", place.get());
    anchor->setActive(false);
    anchor->transform()->setPosition(ladder->position());
    const Ref<SceneObject> foot = SceneObject::create("Pe", anchor.get());
    const Ref<BoxCollider> reach = foot->add<BoxCollider>();
    reach->setSize({1.2f, 1.8f, 1.2f});
    reach->setTrigger(true);
    const Ref<EscadaDriveSource> source = anchor->add<EscadaDriveSource>();
    source->Configurar(ladder, SceneObject::create("Cursor", anchor.get())->transform(),
                       foot->add<onfoot::ApproachPoint>(), {pole->get<Collider>()});
    anchor->setActive(true);
    source->Armar(true);
    return source;
}

void climbFrames(benchmark::State& state) {
    bench::startCityAt(10);
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!player) throw std::runtime_error("the town has no player");
    const Ref<EscadaDriveSource> ladder = ladderAhead(*player->transform());
    ladder->m_VelocidadeDeSubida = 0.18f;
    frames(30);
    if (state.range(0) > 0) {
        if (!ladder->Subir(player)) throw std::runtime_error("the ladder refused the climb");
        for (int i = 0; i < 600 && ladder->Fase() != EscadaDriveSource::FaseDaEscada::Subindo; ++i) frames(1);
        if (ladder->Fase() != EscadaDriveSource::FaseDaEscada::Subindo) throw std::runtime_error("he never climbed");
    }
    if (state.range(0) == 2) {
        ladder->m_VelocidadeDeSubida = 9;
        for (int i = 0; i < 300 && !ladder->NoTopo(); ++i) frames(1);
        if (!ladder->NoTopo()) throw std::runtime_error("he never reached the top");
    }
    frames(60);
    bench::wholeFrames(state);
    const bool held = state.range(0) == 0   ? !ladder->EmUso()
                      : state.range(0) == 1 ? ladder->Fase() == EscadaDriveSource::FaseDaEscada::Subindo
                                            : ladder->NoTopo();
    if (!held) state.SkipWithError("the climb left its phase before the run ended");
    Loop::reset();
}
BENCHMARK(climbFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(1200)->Unit(benchmark::kMillisecond);

} // namespace
