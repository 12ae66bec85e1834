/*
 * Checks what the player hears and sees around him in the city: the zone he is in, tunnel echo,
 * footsteps and aircraft. The fixture lays one street with the player and the aircraft on it, and
 * the tests add named box colliders, because the names decide how a collider counts. After
 * simulated time has run, the tests read the static state of the ambience classes or look up the
 * sound and render objects by name.
 */
#include "support/GameTest.h"

#include "content/player/Player.h"
#include "content/sky/Aircraft.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/RunAbility.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "game/boot/ambience/AeronavesNoCeu.h"
#include "game/boot/ambience/AmbienteSonoro.h"
#include "game/boot/ambience/PassosDoJogador.h"
#include "game/boot/ambience/ZonaDoJogador.h"
#include "game/character/JogadorAtivo.h"

namespace {

using namespace KelsaSom;
using KelsaPersonagem::JogadorAtivo;

// The position is the centre and the size the full extent: "Rua" at y -0.5 with height 1 has its
// top at y 0.
Ref<SceneObject> block(std::string name, Vec3 position, Vec3 size = {1, 1, 1}) {
    const Ref<SceneObject> object = SceneObject::create(std::move(name));
    object->transform()->setPosition(position);
    object->add<BoxCollider>()->setSize(size);
    return object;
}

class AmbienteTest : public GameTest {
protected:
    AmbienteTest() {
        startInEmptyCity([] {
            block("Rua", {0, -0.5f, 0}, {200, 1, 200});
            content::addPlayer(nullptr, {});
            content::addAircraft(nullptr);
        });
    }

    /// How many footsteps sound over that many seconds.
    static size_t stepsIn(float seconds) {
        // Collects places, not frames: a source that plays through many frames at one spot counts
        // once, and so would two steps at exactly the same spot.
        std::set<std::tuple<float, float, float>> steps;
        runUntil(
            [&] {
                for (const auto& source : Find::all<SoundSource>()) {
                    const Vec3 place = source->transform()->position();
                    // The maximum distance of 18 is what tells footsteps from the other sources
                    // here, so it must match the one the game gives them.
                    if (source->isPlaying() && source->maxDistance() == 18) steps.emplace(place.x, place.y, place.z);
                }
                // Not being satisfied at any frame makes the wait last the whole time asked for.
                return false;
            },
            seconds);
        return steps.size();
    }
};

TEST_F(AmbienteTest, BuildingsAndTreesSetTheZone) {
    for (int i = 0; i < 9; ++i) block("Casa", {10, 0, i * 2});
    for (int i = 0; i < 14; ++i) block("Colisor Arvore", {-10, 0, i * 2});
    block("Predio", {90, 0, 0});
    run(3);
    // The two shares are measured apart and need not add up to 1: nine houses give 0.5 while
    // fourteen trees give 0.65.
    EXPECT_NEAR(ZonaDoJogador::Cidade(), 0.5, 1e-4);
    EXPECT_NEAR(ZonaDoJogador::Mata(), 0.65, 1e-4);
}

TEST_F(AmbienteTest, TheZoneForgetsTheCollidersOfAnUnloadedScene) {
    block("Casa", {10, 0, 0});
    run(1);
    EXPECT_GT(ZonaDoJogador::ColisoresConhecidos(), 0U);
    // No time runs between the load and the check, so the colliders must be dropped by the scene
    // change itself and not by a later scan.
    Scenes::loadNow("Menu");
    EXPECT_EQ(ZonaDoJogador::ColisoresConhecidos(), 0U);
}

TEST_F(AmbienteTest, ATunnelMufflesAndEchoesButItsEdgeDoesNot) {
    // Two wide and centred on x 1.5, the ceiling spans x 0.5 to 2.5 and so misses the player at x
    // 0. Moved to x 0 below, it spans -1 to 1 and covers him.
    const auto ceiling = block("T", {1.5f, 6, 0}, {2, 1, 20});
    run(1);
    EXPECT_FALSE(ZonaDoJogador::NoTunel());

    ceiling->transform()->setPosition({0, 6, 0});
    run(1);
    const auto echo = Find::byName("Eco do Tunel")->get<ReverbZone>();
    EXPECT_TRUE(echo->enabled());
    EXPECT_EQ(echo->settings.room, -1000);
    EXPECT_NEAR(Find::byName("Ambiente amb.cidade")->get<LowPassEffect>()->cutoff, 900, 1);
    EXPECT_EQ(AmbienteSonoro::RoomDoEco(0.25f), -3550);

    destroyNow(ceiling);
    // The tunnel outlasts its ceiling for a moment: after 0.25 s it still counts, and a second
    // later the echo is off.
    run(0.25);
    EXPECT_TRUE(ZonaDoJogador::NoTunel());
    run(1);
    EXPECT_FALSE(echo->enabled());
}

TEST_F(AmbienteTest, WalkingSoundsAStepForEachFootByTheGround) {
    const auto motor = JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    // With the controls off, nothing they read replaces the move input set by hand on the next
    // line.
    motor->get<onfoot::CharacterControls>()->setEnabled(false);
    motor->setMoveInput({0, 1});
    const size_t steps = stepsIn(5);
    // Over five seconds this allows 1.6 to 3.2 steps a second.
    EXPECT_TRUE(steps >= 8 && steps <= 16) << steps;

    // A run lifts the feet higher than a walk: the walk after it must still be heard.
    const auto running = motor->get<onfoot::RunAbility>();
    ASSERT_TRUE(running->tryStart());
    EXPECT_GE(stepsIn(2), 4u);
    running->tryStop();
    run(0.5);
    EXPECT_GE(stepsIn(2), 3u);

    const std::pair<const char*, const char*> grounds[] = {
        {"Deck da praia", "passo.madeira"}, {"T", "passo.asfalto"}, {"Areia", "passo.terra"}, {"Coisa", "passo.grama"}};
    for (const auto& [name, key] : grounds) {
        // The block is 1 high around y 2, so its top is at 2.5 and the point asked about lies 0.1
        // above it.
        const auto ground = block(name, {50, 2, 0});
        EXPECT_EQ(PassosDoJogador::Superficie({50, 2.6f, 0}, *motor->transform()), key);
        // Each ground goes before the next is made at the same place, or two would lie under the
        // point.
        destroyNow(ground);
    }
}

TEST_F(AmbienteTest, TheHelicopterFliesNoseFirstUntilItIsBorrowed) {
    Quat parked;
    const Ref<Transform> helicopter = AeronavesNoCeu::AeronaveDaCena("Helicoptero", parked);
    const auto body = helicopter->get<MeshRenderer>();
    EXPECT_TRUE(runUntil([] { return Find::byName("Bando")->get<MeshRenderer>()->enabled(); }, 16));
    // The helicopter has to stay hidden for the whole 44 s after the flock appears, and then show
    // within the next 2 s.
    EXPECT_FALSE(runUntil([&] { return body->enabled(); }, 44));
    ASSERT_TRUE(runUntil([&] { return body->enabled(); }, 2));

    const Vec3 start = helicopter->position();
    run(5);
    // The model's nose is its local up axis, so travel is compared with up(), while its forward
    // axis has to point at the sky.
    EXPECT_LT(angle(helicopter->position() - start, helicopter->up()), 1);
    EXPECT_GT(helicopter->forward().y, 0.99f);

    AeronavesNoCeu::Suspender("Helicoptero", true);
    // Read with no frame in between: suspending hides the body and stops the sound at once.
    EXPECT_FALSE(body->enabled() || helicopter->getInChildren<SoundSource>()->isPlaying());
}

} // namespace
