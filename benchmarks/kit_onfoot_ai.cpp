// What ten of the on-foot kit's computer characters cost a frame in its demo yard: ten guards on their round, each
// with his sight (a scan every 0.5 s into 11 slots), his hearing (ten sensors a frame against the yard's sounds) and
// his escape areas (the spill and three more, recomputed five at a time), timed alone after each frame: their AIs,
// the hearing manager and the escape manager, not the bodies they drive. Their share is 0.5 ms a frame and no
// allocation once warmed.

#include "GameStart.h"
#include "Measure.h"
#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "game/kits/kqo/ai/Escape.h"
#include "game/kits/kqo/ai/Kqo_AI_PatrolCharacter.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/input/KqoGameManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Kqo::CharacterSystem::AI;

void kitOnFootAis(benchmark::State& state) {
    bench::startGameIn(content::kitScene::kOnFoot);
    Time::setPhysicsStep(float(bench::kFrame));
    bench::frames(30);
    const Ref<Kqo_AI_PatrolCharacter> guard = Find::first<Kqo_AI_PatrolCharacter>();
    const Ref<KqoTPS::KqoCharacterController> player = KqoTPS::KqoGameManager::PlayerController();
    if (!guard || !player || guard->EscapeAreas._allowedAreas.empty()) {
        state.SkipWithError("the yard has no guard with escape areas, or no player");
        return;
    }
    // The player waits behind the south wall, out of everybody's sight, so that they keep to their round.
    player->Teleport({0, 0, -67}, Vec3::forward());
    const Asset<Kqo::KqoTag> danger = guard->EscapeAreas._allowedAreas[0].AreaTag;
    for (const Vec3 at : {Vec3{-34, 0, 12}, Vec3{30, 0, 4}, Vec3{-8, 0, 46}}) {
        const Ref<SceneObject> marker = SceneObject::create("Perigo do ensaio");
        marker->setActive(false);
        marker->transform()->setPosition(at);
        const Ref<Kqo_AIEscapeArea> area = marker->add<Kqo_AIEscapeArea>();
        area->AreaTag = danger;
        area->Size = 4;
        marker->setActive(true);
    }
    std::vector<Ref<Kqo_AI_PatrolCharacter>> guards{guard};
    const Vec3 start = guard->Position();
    for (int i = 1; i < 10; ++i) {
        const Ref<SceneObject> copy =
            clone(guard->object().get(), start + Vec3{float(i % 5) * 4.f, 0, float(i / 5) * 5.f}, Quat::identity());
        guards.push_back(copy->get<Kqo_AI_PatrolCharacter>());
    }
    const Ref<Kqo_AIHearManager> hearing = HearSensor::Manager();
    const Ref<AI_EscapeUpdateManager> escapes = AI_EscapeUpdateManager::Existing();
    // Warmed: every guard set up, scanned and his areas merged.
    bench::frames(180);
    if (!hearing || !escapes) {
        state.SkipWithError("no hearing or escape manager");
        return;
    }
    bench::timeAfterEachFrame(state, [&](int64_t frame) {
        // A sound somewhere in the yard each frame, too far to be heard, as distant steps are.
        HearSensor::AddSoundSource({0, 0, -60}, 5, player->object(), nullptr);
        for (const Ref<Kqo_AI_PatrolCharacter>& ai : guards)
            if (ai) ai->onUpdate();
        hearing->onUpdate();
        escapes->onUpdate();
        (void)frame;
    });
    int walking = 0;
    for (const Ref<Kqo_AI_PatrolCharacter>& ai : guards)
        if (ai && ai->Character && ai->Character->Velocity().flat().length() > 0.5f) ++walking;
    if (walking < 8) state.SkipWithError("the guards did not keep to their round");
    state.counters["walking"] = walking;
    Loop::reset();
}
BENCHMARK(kitOnFootAis)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
