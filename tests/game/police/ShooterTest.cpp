/*
 * Checks when a police shooter fires, what blocks its sight line, and which effect a car's
 * collision sets off. The shooter tests build a tagged player and a bare controller by hand, step
 * the game, then read back the controller's state, its pivot and the projectiles found by name.
 * The impact test needs no physics: it calls the contact callback itself, with one made-up contact
 * for each speed.
 */
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/police/cars/KqoImpactParticles.h"
#include "game/police/cars/KqoPoliceAIController.h"
#include "support/GameTest.h"

namespace ZavivuvAzuv {
namespace {

class Shooter : public GameTest {
protected:
    // The city starts in the constructor, so that a scene is there before a test body creates its
    // objects.
    Shooter() { startInEmptyCity(); }
};

TEST_F(Shooter, ShootsOnlyWhenAllowedInRangeAndInsideItsCone) {
    const Ref<SceneObject> jogador = SceneObject::create("Jogador");
    jogador->setTag("Player");
    // Shots are recognised by this name alone. The cases that expect none also rely on the
    // template itself not being found by it.
    const Ref<SceneObject> tiro = Resources::buildTemplate([] { return SceneObject::create("Projetil"); });
    // The bearing follows from x and z: {10, 0, 10} lies 45 degrees to the right, and the pivot
    // gets there without a shot. {30, 0, 5} lies about 80 degrees off, yet the pivot is expected
    // to stop at 60, the end of its travel.
    const struct {
        Vec3 jogador;
        bool podeAtirar, atira;
        float guinada; ///< Where the pivot ends up, degrees to the right.
    } casos[] = {{{0, 0, 10}, true, true, 0},
                 {{0, 0, 25}, true, false, 0},
                 {{10, 0, 10}, true, false, 45},
                 {{30, 0, 5}, true, false, 60},
                 {{0, 0, 10}, false, false, 0}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(fmt::format("{} {}", caso.jogador.x, caso.jogador.z));
        jogador->transform()->setPosition(caso.jogador - Vec3::up() * 0.5f);
        // A new policeman for each case, so that neither the pivot's angle nor the firing state
        // carries over from the case before.
        const Ref<SceneObject> policial = SceneObject::create("Policial");
        const Ref<Transform> pivo = SceneObject::create("Arma", policial.get())->transform();
        const Ref<Transform> boca = SceneObject::create("Boca", pivo.get())->transform();
        const Ref<KqoPoliceAIController> atirador = policial->add<KqoPoliceAIController>();
        atirador->PodeAtirar = caso.podeAtirar;
        atirador->aimPivot = pivo;
        atirador->shootPoint = boca;
        atirador->bullet = tiro;
        run(3);
        EXPECT_EQ(bool(Find::byName("Projetil")), caso.atira);
        EXPECT_EQ(atirador->currentState == KqoPoliceAIController::State::AimingDriving, caso.atira);
        if (caso.podeAtirar) {
            // The yaw may read just under 360 when the pivot is slightly to the left; deltaAngle
            // turns 359 into -1, so the tolerance works on both sides of zero.
            EXPECT_NEAR(math::deltaAngle(0, pivo->localEulerAngles().y), caso.guinada, 1.5f);
        }
        // Removed at once, together with each shot still in the scene, since a leftover projectile
        // would pass for one fired in the next case.
        destroyNow(policial.get());
        while (const Ref<SceneObject> disparo = Find::byName("Projetil")) destroyNow(disparo.get());
    }
}

// A wall between hides him; a trigger zone, which police sight lines never see, does not.
TEST_F(Shooter, ItsLineOfSightStopsAtAWallButNotAtATrigger) {
    const Ref<SceneObject> jogador = SceneObject::create("Jogador");
    jogador->setTag("Player");
    jogador->add<BoxCollider>()->setSize({0.6f, 1.8f, 0.6f});
    jogador->transform()->setPosition({0, 0, 12});
    const Ref<SceneObject> policial = SceneObject::create("Policial");
    const Ref<Transform> boca = SceneObject::create("Boca", policial.get())->transform();
    const Ref<KqoPoliceAIController> atirador = policial->add<KqoPoliceAIController>();
    atirador->shootPoint = boca;
    frame();
    EXPECT_TRUE(atirador->HasLineOfSight());

    // The box is 1 m thick and centred 6 m ahead, so it crosses the line to the player at 12 m.
    // The same box serves as zone and as wall, and only its trigger flag changes between the last
    // two checks.
    const Ref<BoxCollider> zona = SceneObject::create("Zona")->add<BoxCollider>();
    zona->setSize({6, 4, 1});
    zona->transform()->setPosition({0, 0, 6});
    zona->setTrigger(true);
    frame();
    EXPECT_TRUE(atirador->HasLineOfSight());

    zona->setTrigger(false);
    frame();
    EXPECT_FALSE(atirador->HasLineOfSight());
}

TEST_F(Shooter, AnImpactPlaysTheEffectAndTheVolumeOfItsSpeed) {
    const Ref<SceneObject> carro = SceneObject::create("Carro");
    const Ref<KqoImpactParticles> batidas = carro->add<KqoImpactParticles>();
    const auto sistema = [&](const char* nome) {
        const Ref<ParticleSystem> sistema = SceneObject::create(nome, carro.get())->add<ParticleSystem>();
        // A system that started by itself would be emitting before the contact and look like the
        // effect chosen for it.
        sistema->playsOnEnable = false;
        sistema->looping = false;
        return sistema;
    };
    batidas->smallImpact = sistema("Leve");
    batidas->mediumImpact = sistema("Media");
    batidas->highImpact = sistema("Forte");
    batidas->audioSource = carro->add<SoundSource>();
    const Asset<SoundClip> som = SoundClip::fromSamples("batida", std::vector<float>(4410, 0.1f), 1, 44100);
    batidas->smallImpactClips = batidas->mediumImpactClips = batidas->highImpactClips = {som};
    const ContactPoint ponto{.point = {1, 2, 3}};
    const struct {
        float velocidade;
        Ref<ParticleSystem> sistema;
        float volume;
    } casos[] = {{0.9f, nullptr, 0},
                 {1.5f, batidas->smallImpact, 0.28f},
                 {4, batidas->mediumImpact, 0.68f},
                 {6, batidas->highImpact, 1},
                 {15, batidas->highImpact, 1}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.velocidade);
        // The last two cases share an effect, so without this stop the emission left from 6 would
        // satisfy the case of 15.
        for (const Ref<ParticleSystem>& s : {batidas->smallImpact, batidas->mediumImpact, batidas->highImpact})
            s->stop();
        batidas->onContactBegin({.relativeVelocity = {caso.velocidade, 0, 0}, .points = {&ponto, 1}});
        // With a null expected system the comparison is false for all three, which demands that
        // none of them emits.
        for (const Ref<ParticleSystem>& s : {batidas->smallImpact, batidas->mediumImpact, batidas->highImpact})
            EXPECT_EQ(s->isEmitting(), s == caso.sistema) << s->name();
        if (caso.sistema) {
            EXPECT_TRUE(isNear(caso.sistema->transform()->position(), ponto.point));
            EXPECT_NEAR(batidas->Volume(caso.velocidade), caso.volume, 1e-4f);
        }
    }
}

} // namespace
} // namespace ZavivuvAzuv
