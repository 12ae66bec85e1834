/*
 * Exercises the car wash's pressure washer and its panel through three fixtures. The first builds
 * a machine, a hose and the tools, then takes a tool in hand, aims it through a fixed test point
 * and steps frames until volumes, hose length, grip and dirt settle. The second drives the panel
 * alone, feeding it progress and payment values and reading back labels, colours and callbacks.
 * The last starts the whole town to see how the open panel and the HUD share the screen. Timing
 * matters throughout: many results are produced by stepping frames, so checks come after enough
 * simulated time, and values needed for comparison are taken beforehand.
 */
#include "JobsTest.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/platform/Device.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"
#include "game/boot/sound/Som.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/ModelosDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/jobs/car_wash/ferramentas/MangueiraDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/MaoNaPistola.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/PainelDoLavaRapido.h"

namespace {

using namespace KelsaLavaRapido;
using M = ModelosDoLavaRapido;

// Tests that need hose, machine and tools working together build them with station(); the others
// create just the part they check. Each test calls start() before it builds anything.
class WasherToolsTest : public JobsTest {
protected:
    // Keeps the three parts of one station together, so that a test can act on the tools and then
    // look at what the machine and the hose did in response.
    struct Estacao {
        Ref<MaquinaDaLavadora> maquina;
        Ref<MangueiraDaLavadora> mangueira;
        Ref<FerramentasDoLavador> ferramentas;
    };

    /// The machine, its hose and the tools as the job sets them up, the tools hanging on the machine.
    static Estacao station(Vec3 where = {2, 0, 2}) {
        // The order below follows what each part needs: the machine exists before the hose takes
        // its outlet, both exist before the tools are mounted on them, and Guardar comes last
        // because it hangs the mounted tool on the machine's support.
        const Ref<SceneObject> job = SceneObject::create("Sistema de teste");
        Estacao e;
        e.maquina = MaquinaDaLavadora::Criar(where, 180, job.get());
        const Ref<SceneObject> hose = SceneObject::create("Mangueira da lavadora", job.get());
        e.mangueira = hose->add<MangueiraDaLavadora>();
        e.mangueira->Montar(M::Mangueira());
        e.mangueira->Saida = e.maquina->Saida();
        e.mangueira->Chao = 0;
        const Ref<MaquinaDaLavadora> maquina = e.maquina;
        // The hose asks this for every point it wants moved out of the machine. The lambda holds
        // its own Ref instead of a reference to the local struct, which is gone once station()
        // returns, and an empty Ref hands the point back unchanged.
        e.mangueira->Empurrar = [maquina](Vec3 p) { return maquina ? maquina->ForaDaCaixa(p) : p; };
        e.ferramentas = job->add<FerramentasDoLavador>();
        e.ferramentas->Montar(e.maquina, e.mangueira);
        e.ferramentas->Guardar();
        return e;
    }

    // Looked up again at each call, so a test gets the active player's root as it is at that
    // moment.
    static Ref<Transform> player() { return KelsaPersonagem::JogadorAtivo::Raiz(); }
};

TEST_F(WasherToolsTest, TheModelsAreAlignedByTheirPointsAndFoundByName) {
    start();
    // Each row gives a model, the point that must lie at its origin and the point that must lie
    // ahead of it. The pistol, for example, is anchored at "Punho" and faces "Frente".
    for (const auto& [name, anchor, front] :
         std::vector<std::array<std::string_view, 3>>{{"Pistola", "Punho", "Frente"},
                                                      {"LancaAgua", "Punho", "Bico"},
                                                      {"CanhaoEspuma", "Punho", "Bico"},
                                                      {"Soprador", "Punho", "Bico"},
                                                      {"Lavadora", "Base", "Frente"},
                                                      {"Terminal", "Encaixe", "Ponta"}}) {
        const Ref<SceneObject> holder = SceneObject::create("Suporte");
        // A holder off the origin and turned by 40 degrees makes sure the alignment is done in the
        // model's own space. With an unturned holder at the origin, a mix-up of world and local
        // coordinates would go unnoticed.
        holder->transform()->setPose({3, 1, -2}, Quat::euler(0, 40, 0));
        const Ref<SceneObject> model = M::Modelo(name, holder.get(), anchor, front);
        ASSERT_TRUE(model) << name;
        const Transform& box = *model->transform();
        // Both points are brought back into the model's space, where the anchor should read (0, 0,
        // 0) and the front (about 0, some height, more than 0).
        const Vec3 a = box.inverseTransformPoint(M::Achar(&box, anchor)->position());
        const Vec3 f = box.inverseTransformPoint(M::Achar(&box, front)->position());
        EXPECT_LT(a.length(), 1e-4f) << name;
        EXPECT_LT(std::abs(f.x), 1e-3f) << name; // the front keeps its height above the anchor
        EXPECT_GT(f.z, 0) << name;
        // Material names carry the model's name as a prefix, which tells apart materials of
        // different models that would otherwise share a name.
        for (const Ref<Renderer>& r : model->getAllInChildren<Renderer>())
            for (const Asset<Material>& m : r->materials())
                EXPECT_TRUE(m->name().starts_with("LavaRapido " + std::string(name)));
    }
    // An unknown model name gives an empty Ref and not an empty object, so callers can test the
    // result.
    EXPECT_FALSE(M::Modelo("Nenhum", nullptr, "Punho", "Bico"));

    // "Ponta.2" is found as "Ponta", but an exact name wins wherever it lies.
    const Ref<SceneObject> root = SceneObject::create("Raiz");
    // Spelled in lower case and placed nearer the root than the exact match, so neither letter
    // case nor depth can explain the results: the deeper "Ponta" wins while it exists, and this
    // one is found once that is gone.
    const Ref<SceneObject> suffixed = SceneObject::create("ponta.2", root.get());
    const Ref<SceneObject> deep = SceneObject::create("Ponta", SceneObject::create("Fundo", root.get()).get());
    EXPECT_EQ(M::Achar(root->transform().get(), "Ponta"), deep->transform());
    // Destroyed at once, because the next lookup has to run without the exact match.
    destroyNow(deep.get());
    EXPECT_EQ(M::Achar(root->transform().get(), "Ponta"), suffixed->transform());
    EXPECT_FALSE(M::Achar(root->transform().get(), ""));
}

TEST_F(WasherToolsTest, MaterialsSoundsAndSpritesAreMadeOnceByTheirKeys) {
    start();
    // Inputs that differ by very little share one material: 0.0015 more red and 0.001 in the last
    // argument change nothing, whereas 0.01 in the argument before it gives a separate material.
    EXPECT_EQ(M::Cor({0.5f, 0.2f, 0.1f, 1}, 0.4f, 0), M::Cor({0.5f + 0.0015f, 0.2f, 0.1f, 1}, 0.4f, 0.001f));
    EXPECT_NE(M::Cor({0.5f, 0.2f, 0.1f, 1}, 0.4f, 0), M::Cor({0.5f, 0.2f, 0.1f, 1}, 0.41f, 0));
    // The name holds the colour as rounded bytes: 0.96 x 255 = 244.8 gives F5, 0.72 x 255 = 183.6
    // gives B8 and 0.06 x 255 = 15.3 gives 0F. Cutting the fraction off would give F4B70F.
    EXPECT_EQ(M::Cor({0.96f, 0.72f, 0.06f, 1}, 0.45f, 0)->name(), "LavaRapido F5B80F");
    // Two different part names that both contain "metal", in any letter case, lead to the very
    // same material, so the name selects a kind of surface and not a material of its own.
    EXPECT_EQ(M::MaterialDoModelo("X", nullptr, "Aco Metalico"), M::MaterialDoModelo("X", nullptr, "metal"));
    EXPECT_TRUE(M::MaterialDoModelo("X", nullptr, "Vidro transparente")->isTransparent());

    for (const std::string_view name : {"agua", "espuma", "soprador", "motor"}) {
        // Asked for twice below, the samples must come out identical, so whatever noise they
        // contain has to be repeatable from call to call.
        const std::vector<float> samples = M::AmostrasDoSom(name);
        ASSERT_EQ(samples.size(), 34178u) << name;
        EXPECT_EQ(samples, M::AmostrasDoSom(name)) << name;
        // The end runs on into the start: their step is no larger than the clip's usual step.
        float largest = 0;
        // The largest step between neighbouring samples is the yardstick for the seam. A jump from
        // the last sample to the first that exceeded it would be heard as a click on each pass of
        // the loop.
        for (size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
        EXPECT_LE(std::abs(samples.front() - samples.back()), largest) << name;
    }
    // Comparing the assets themselves, not their contents, shows that the second request reuses
    // the first clip.
    EXPECT_EQ(M::Som("agua"), M::Som("agua"));
    EXPECT_EQ(M::Som("agua")->name(), "LavaRapido agua");

    // The water icon and the water sound share a name and never a cache.
    EXPECT_EQ(M::Icone(Ferramenta::Agua)->name(), "LavaRapido agua");
    EXPECT_EQ(M::Redondo(), M::Redondo());
    EXPECT_EQ(M::Redondo()->border().left, 28);
    for (const auto& [sprite, size] : std::vector<std::pair<Asset<Sprite>, int>>{{M::Redondo(), 64},
                                                                                 {M::Circulo(), 128},
                                                                                 {M::Anel(), 128},
                                                                                 {M::Mira(), 64},
                                                                                 {M::Visto(), 128},
                                                                                 {M::Nota(), 128},
                                                                                 {M::Icone(Ferramenta::Espuma), 128},
                                                                                 {M::Icone(Ferramenta::Soprador), 128}})
        EXPECT_EQ(sprite->area().width, size) << sprite->name();
    EXPECT_TRUE(M::Gota());
    // A request that fell back to something else with a warning under this tag would fail here,
    // even if it had returned a usable asset above.
    EXPECT_EQ(takeLog(LogLevel::Warning, "[LavaRapido]"), 0);
}

TEST_F(WasherToolsTest, TheMachineKeepsPointsOutOfItsBoxAndHumsWithThePitchOfItsVolume) {
    start();
    // Placed away from the origin and turned by 90 degrees, so the box has to be handled in the
    // machine's own space. The points below are therefore converted to world space for the call
    // and back again for the check.
    const Ref<MaquinaDaLavadora> machine = MaquinaDaLavadora::Criar({5, 0, 5}, 90, nullptr);
    EXPECT_TRUE(machine->DoModelo());
    EXPECT_LT(machine->Suporte()->localPosition().x, -0.24f); // moved 4.5 cm further out
    const Bounds box = machine->Caixa();
    EXPECT_NEAR(box.min().y, 0, 0.01f);
    EXPECT_GT(box.max().y, 1.1f);

    // 1 cm under the top and 10 cm inside the sides goes up onto the top, grown by 1.5 cm.
    const Vec3 inside = machine->transform()->transformPoint({box.center.x, box.max().y - 0.01f, box.center.z});
    const Vec3 out = machine->transform()->inverseTransformPoint(machine->ForaDaCaixa(inside));
    EXPECT_NEAR(out.y, box.max().y + 0.015f, 1e-3f);
    // A point under the box is left alone. The comparison is exact, so it must come back untouched
    // and not after a round trip through local space, which could change its last digits.
    const Vec3 below = machine->transform()->transformPoint({box.center.x, -0.2f, box.center.z});
    EXPECT_EQ(machine->ForaDaCaixa(below), below);

    // Motor is asked for again before each frame, and the volume moves towards its goal over time.
    // Sixty frames are enough for it to arrive.
    for (int i = 0; i < 60; ++i) {
        machine->Motor(true);
        frame();
    }
    // The player's effects setting scales both the volume and the rise in pitch. At a factor of 1
    // they are 0.42 and 1.05; at 0.5 they are 0.21 and 0.975.
    const float effects = KelsaSom::Som::Fator(KelsaSom::CategoriaDeSom::Efeitos);
    EXPECT_NEAR(machine->VolumeDoMotor(), 0.42f * effects, 1e-3f);
    const Ref<SoundSource> hum = machine->object()->get<SoundSource>();
    EXPECT_NEAR(hum->pitch(), 0.9f + 0.15f * effects, 1e-3f);
    EXPECT_TRUE(hum->isPlaying());
    // Switching off fades in the same way. The source stops once silent, and the pitch is back at
    // its resting 0.9, so the next start climbs from there.
    for (int i = 0; i < 60; ++i) {
        machine->Motor(false);
        frame();
    }
    EXPECT_FALSE(hum->isPlaying());
    EXPECT_NEAR(hum->pitch(), 0.9f, 1e-3f);
}

TEST_F(WasherToolsTest, TheHoseLaysItselfOutFollowsItsTipAndSleeps) {
    start();
    const Ref<SceneObject> exit = put("Saida", {0, 0.4f, 0});
    const Ref<SceneObject> tip = put("Ponta", {2, 0.4f, 0});
    const Ref<MangueiraDaLavadora> hose = SceneObject::create("Mangueira")->add<MangueiraDaLavadora>();
    hose->Montar(M::Mangueira());
    hose->Saida = exit->transform();
    hose->Ponta = tip->transform();
    // One frame of a single millisecond lets the starting length show before the hose has grown
    // noticeably: 3.5 + 4 x 0.001 = 3.504 m.
    frame(1, 0.001);
    // Laid out at 1.25 x 2 + 1 = 3.5 m, then towards 2 x 1.18 + 1.2 = 3.56 m at 4 m/s.
    EXPECT_NEAR(hose->Solto(), 3.504f, 1e-4f);
    // The 5.6 cm still missing take 14 ms at 4 m/s, so ten frames are plenty, and the length must
    // stop at its goal without passing it.
    frame(10);
    EXPECT_NEAR(hose->Solto(), 3.56f, 1e-3f);
    // The two end points are left out since they are held by the outlet and the tip. Those between
    // must rest a full radius above the floor found under each of them, or the tube would sink
    // into it.
    for (int i = 1; i < MangueiraDaLavadora::k_Pontos - 1; ++i)
        EXPECT_GE(hose->Ponto(i).y, hose->ChaoDe(i) + hose->Raio - 1e-4f) << i;
    EXPECT_NEAR(hose->ChaoDe(5), 0, 1e-3f);
    EXPECT_EQ(hose->Malha()->vertexCount(), 900);
    EXPECT_EQ(hose->Malha()->triangles(0).size(), 4752u);
    // Coming to rest is what lets the hose sleep. The wait is limited to 10 seconds so that a hose
    // that keeps trembling fails the test instead of hanging it.
    EXPECT_TRUE(runUntil([&] { return hose->Parada(); }, 10));
    EXPECT_TRUE(hose->Dormindo());

    // Pulled 20 m away, the 15 m hose cannot reach: its length stays at the most.
    tip->transform()->setPosition({20, 0.4f, 0});
    // By the same formula the hose would want 20 x 1.18 + 1.2 = 24.8 m, which is cut to 15. The
    // moved tip must also wake it from the sleep reached just above.
    frame(30);
    EXPECT_FALSE(hose->Parada());
    EXPECT_FLOAT_EQ(hose->Solto(), 15);
    // Even when the hose is too short for the distance its last point stays exactly on the tip, so
    // it never appears to come off the tool.
    EXPECT_EQ(hose->Ponto(33), tip->transform()->position());

    // With the camera 71 m away it is neither drawn nor moved.
    const Vec3 far = Camera::main()->transform()->position() + Vec3(71, 0, 0);
    exit->transform()->setPosition(far);
    // Taken after the outlet has moved but before a frame has run, so any simulation step in the
    // next five frames would show up as a difference.
    const Vec3 before = hose->Ponto(10);
    tip->transform()->setPosition(far + Vec3(3, 0, 0));
    frame(5);
    EXPECT_FALSE(hose->object()->get<MeshRenderer>()->enabled());
    EXPECT_EQ(hose->Ponto(10), before);
}

TEST_F(WasherToolsTest, ToolsHangOnTheHookUntilTakenAndTheHandsHoldThem) {
    start();
    const Estacao e = station();
    const Ref<FerramentasDoLavador> tools = e.ferramentas;
    EXPECT_FALSE(tools->NaMao());
    EXPECT_EQ(tools->Pistola()->parent(), e.maquina->Suporte());
    for (const Ferramenta f : {Ferramenta::Espuma, Ferramenta::Agua, Ferramenta::Soprador})
        EXPECT_TRUE(tools->DoModelo(f));
    // The hose ends at the tools' connector even while they hang, so it needs no new tip when the
    // pistol is taken.
    EXPECT_EQ(e.mangueira->Ponta, tools->Conector());
    // Hung, the hose sleeps 3 s on.
    run(3.5);
    EXPECT_FALSE(e.mangueira->enabled());

    tools->Pegar();
    EXPECT_TRUE(tools->NaMao());
    // In the hand the pistol has no parent: it is placed in the world, and the hands are then
    // brought to it, as the bone checks below show.
    EXPECT_FALSE(tools->Pistola()->parent());
    // When the player has no motor the expected value stands on both sides, so the facing is only
    // really checked when there is one.
    EXPECT_EQ(player()->getInChildren<onfoot::CharacterMotor>()
                  ? player()->getInChildren<onfoot::CharacterMotor>()->facing
                  : onfoot::Facing::Camera,
              onfoot::Facing::Camera);
    const Ref<MaoNaPistola> hands = player()->getInChildren<MaoNaPistola>();
    ASSERT_TRUE(hands);
    // A fixed aim takes the camera out of the test. The 30 frames that follow give the hands time
    // to blend from the animation to their full weight of 1.
    tools->MiraDeTeste = player()->position() + Vec3(0, 0.8f, 4);
    frame(30);
    EXPECT_TRUE(e.mangueira->enabled());
    EXPECT_FLOAT_EQ(hands->Peso(), 1);

    // The right hand's middle knuckle lies on the grip and the left hand's on the foam bottle.
    const Ref<Animator> anim = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(player().get());
    const Transform& gun = *tools->Pistola();
    // The knuckle's place is stored in the pistol's own space, so it is carried into the world
    // before it is compared with the bone. Up to 3 cm of difference is accepted.
    EXPECT_LT(
        distance(anim->bone(HumanBone::RightMiddleProximal)->position(), gun.transformPoint(MaoNaPistola::k_Cabo.No)),
        0.03f);
    EXPECT_LT(
        distance(anim->bone(HumanBone::LeftMiddleProximal)->position(), gun.transformPoint(MaoNaPistola::k_Frasco.No)),
        0.03f);
    // The fingers close on the tool without sinking into it.
    for (const HumanBone tip : {HumanBone::RightIndexDistal, HumanBone::RightRingDistal, HumanBone::LeftMiddleDistal})
        EXPECT_GT(MaoNaPistola::Distancia(MaoNaPistola::FormasDe(Ferramenta::Espuma),
                                          gun.inverseTransformPoint(anim->bone(tip)->position())),
                  -0.004f);
    // The jet points at the aim.
    EXPECT_LT(tools->ErroDaMira(), 5);

    tools->Guardar();
    EXPECT_FALSE(tools->NaMao());
    EXPECT_EQ(tools->Pistola()->parent(), e.maquina->Suporte());
    // The hands let go of the pistol during a frame, not inside Guardar itself, so one has to pass
    // before the check.
    frame();
    EXPECT_FALSE(hands->Arma);
}

TEST_F(WasherToolsTest, TheLatchFollowsTheChoiceAndTheJetReachesAsFarAsItsTool) {
    start();
    const Estacao e = station();
    const Ref<FerramentasDoLavador> tools = e.ferramentas;
    tools->Pegar();
    // Choosing the tool already in hand keeps the jet running, and changing to another one shuts
    // it off. With ForcarLigada set, the jet stays on through a change as well.
    tools->Escolher(Ferramenta::Agua);
    tools->Ligar(true);
    tools->Escolher(Ferramenta::Agua);
    EXPECT_TRUE(tools->Ligada());
    tools->Escolher(Ferramenta::Espuma);
    EXPECT_FALSE(tools->Ligada());
    tools->ForcarLigada = true;
    tools->Escolher(Ferramenta::Agua);
    EXPECT_TRUE(tools->Ligada());

    // Aimed up into the empty sky: the water ends 7 m ahead and its particles live 7/17 s.
    tools->MiraDeTeste = player()->position() + Vec3(0, 30, 6);
    frame(20);
    const Vec3 nozzle = tools->Bico()->position();
    EXPECT_NEAR(distance(tools->Impacto(), nozzle), 7, 0.05f);
    EXPECT_NEAR(tools->JatoAtual()->lifetime.from, 7.f / 17, 1e-3f);
    EXPECT_FALSE(tools->BateuNoVeiculo());
    EXPECT_FALSE(tools->Respingo(Ferramenta::Agua)->isEmitting());
    EXPECT_GT(e.maquina->VolumeDoMotor(), 0.2f);
    EXPECT_GT(tools->VolumeDoSom(), 0.2f);

    // A frame of 0.3 s owes 96 particles: 64 fly, 32 wait for the next frame.
    const int before = tools->JatoAtual()->particleCount();
    const float owed = tools->Sobra();
    frame(1, 0.3);
    EXPECT_NEAR(tools->Sobra(), owed + 96 - 64, 0.5f);
    EXPECT_LE(tools->JatoAtual()->particleCount() - before, 64);

    // The blower never runs the motor.
    tools->Escolher(Ferramenta::Soprador);
    // One second lets the motor's sound fade out. The tool itself is still on at the end of it,
    // which shows that the silence comes from the choice of tool and not from the jet being shut
    // off.
    run(1);
    EXPECT_NEAR(e.maquina->VolumeDoMotor(), 0, 1e-3f);
    EXPECT_TRUE(tools->Ligada());
    tools->Guardar();
    // Putting the tool away also clears the forced latch, so it does not spray again by itself
    // when next taken.
    EXPECT_FALSE(tools->ForcarLigada);
}

TEST_F(WasherToolsTest, TheJetWashesTheTargetVehicleWhereItLands) {
    start();
    const Estacao e = station({-2, 0, 0});
    const Ref<SceneObject> car = SceneObject::create("Carro de teste");
    car->transform()->setPosition({0, 0, 4});
    // Two scaled cubes stand in for a car. The body is 4.2 m long around z = 4, so its near face
    // lies at 4 - 2.1 = 1.9; the thin skirt reaches a little further out, close to the ground.
    for (const auto& [name, size, at] : std::vector<std::tuple<const char*, Vec3, Vec3>>{
             {"Carroceria", {1.8f, 1.2f, 4.2f}, {0, 0.8f, 0}}, {"Saia", {2.2f, 0.05f, 4.8f}, {0, 0.03f, 0}}}) {
        const Ref<SceneObject> piece = SceneObject::create(name, car.get());
        piece->transform()->setLocalPosition(at);
        piece->transform()->setLocalScale(size);
        MeshRenderer::addTo(*piece, primitives::cube(), {Material::lit(name, Color::white())});
    }
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(car, 1);
    ASSERT_TRUE(dirt);
    // The dirt becomes ready over some frames, so washing begins only after Pronta is set. The
    // wait gives up after 5 seconds.
    ASSERT_TRUE(runUntil([&] { return dirt->Pronta; }, 5));
    dirt->ComecarLavagem();

    const Ref<FerramentasDoLavador> tools = e.ferramentas;
    tools->SetAlvo(dirt);
    EXPECT_TRUE(dirt->Lavando);
    int hits = 0;
    // Counts only hits made with foam. The counter is a local captured by reference, so the
    // callback must not outlive this test.
    tools->AoAcertar = {tools, [&](Ferramenta f) { hits += f == Ferramenta::Espuma; }};
    tools->Pegar();
    tools->ForcarLigada = true;
    // Aimed at a point inside the body, 1.1 m behind its near face. The jet has to stop at the
    // surface, which is why the impact is expected near z = 2 and not at the aim itself.
    tools->MiraDeTeste = Vec3(0, 1, 3);
    ASSERT_TRUE(runUntil([&] { return dirt->Espumado > 0.02f; }, 5));
    EXPECT_TRUE(tools->BateuNoVeiculo());
    EXPECT_GT(hits, 0);
    EXPECT_LT(distance(tools->Impacto(), {0, 1, 2}), 1.2f);
    EXPECT_TRUE(tools->Respingo(Ferramenta::Espuma)->isEmitting());
    // Taking the target away also ends the washing on the dirt it pointed to.
    tools->SetAlvo(nullptr);
    EXPECT_FALSE(dirt->Lavando);
}

TEST_F(WasherToolsTest, TheSolversReachTheirTargetsWithinTheirLimits) {
    start();
    // A straight arm of two 0.3 m bones reaches a target 0.4 m away, bending toward its hint.
    const Ref<SceneObject> a = put("Ombro", {0, 1.5f, 0});
    const Ref<SceneObject> b = put("Cotovelo", {0.3f, 1.5f, 0}, a.get());
    const Ref<SceneObject> c = put("Mao", {0.6f, 1.5f, 0}, b.get());
    // The hand's rotation is kept to check that bending shoulder and elbow leaves it as it was,
    // although its parents have turned.
    const Quat hand = c->transform()->rotation();
    // With both bones 0.3 m long and the target 0.4 m away, the elbow lies halfway along and
    // sqrt(0.3² - 0.2²) = 0.22 m to the side. The downward hint puts it near y = 1.28.
    MaoNaPistola::DoisOssos(a->transform().get(), b->transform().get(), c->transform().get(), {0.4f, 1.5f, 0},
                            {0, -1, 0}, 1);
    EXPECT_LT(distance(c->transform()->position(), {0.4f, 1.5f, 0}), 1e-3f);
    EXPECT_LT(b->transform()->position().y, 1.5f);
    EXPECT_LT(angle(c->transform()->rotation(), hand), 0.01f);
    // Out of reach it stretches to 99.9 % of its length.
    MaoNaPistola::DoisOssos(a->transform().get(), b->transform().get(), c->transform().get(), {2, 1.5f, 0}, {0, 1, 0},
                            1);
    // The whole arm measures 0.6 m, and 0.6 x 0.999 = 0.5994. Stopping just short of straight
    // keeps a bend in the elbow, so the direction in which it folds stays defined.
    EXPECT_NEAR(distance(c->transform()->position(), a->transform()->position()), 0.5994f, 1e-3f);

    // The distances to a capsule and a rounded box.
    const std::array shapes{MaoNaPistola::Capsula({0, 0, 0}, {0, 1, 0}, 0.1f),
                            MaoNaPistola::Caixa({2, 0, 0}, {0.5f, 0.5f, 0.5f}, 0.1f)};
    // The nearest shape decides. This point is 0.3 from the capsule's axis, less its radius of
    // 0.1. The next lies 0.7 from the box's centre, less 0.5, so the half size already includes
    // the rounding; at the centre itself the result is -0.5.
    EXPECT_NEAR(MaoNaPistola::Distancia(shapes, {0.3f, 0.5f, 0}), 0.2f, 1e-5f);
    EXPECT_NEAR(MaoNaPistola::Distancia(shapes, {2.7f, 0, 0}), 0.2f, 1e-5f);
    EXPECT_NEAR(MaoNaPistola::Distancia(shapes, {2, 0, 0}), -0.5f, 1e-5f);
    // Without shapes everything is as far away as a float can say, so a check for contact finds
    // none.
    EXPECT_EQ(MaoNaPistola::Distancia({}, {}), std::numeric_limits<float>::max());
    EXPECT_NEAR(MaoNaPistola::k_Cabo.No.x, 0.0245f, 1e-3f);
    EXPECT_NEAR(MaoNaPistola::k_Cabo.No.y, -0.0119f, 1e-3f);
    EXPECT_NEAR(MaoNaPistola::k_Cabo.No.z, 0.0173f, 1e-3f);
}

TEST_F(WasherToolsTest, AnAimFarToTheSideTurnsTheToolNoMoreThanItsLimit) {
    start();
    const Estacao e = station();
    e.ferramentas->Pegar();
    const Vec3 front = player()->forward();
    // Each row gives an aim relative to the player and the most yaw and pitch the tool may show.
    // The first lies about 101 degrees to the side yet may turn it only 75.5. The second keeps a
    // trace of forward, so that its heading is still defined.
    for (const auto& [aim, yawAtMost, pitchAtMost] : std::vector<std::tuple<Vec3, float, float>>{
             {player()->right() * 10 - front * 2, 75.5f, 90}, // behind and to the right
             {Vec3(0, 40, 0) + front * 0.01f, 1, 55.5f},      // straight up
             {front * 3 + Vec3(0, 1, 0), 10, 30}}) {
        e.ferramentas->MiraDeTeste = player()->position() + aim;
        frame(3);
        const Vec3 gun = e.ferramentas->Pistola()->forward();
        // Yaw is measured with the height removed, so that a steep pitch does not count as
        // turning. Pitch is 90 degrees less the angle to straight up.
        const Vec3 flat = Vec3(gun.x, 0, gun.z).normalized();
        EXPECT_LE(angle(flat, front), yawAtMost) << aim.x << "," << aim.y << "," << aim.z;
        EXPECT_LE(90 - angle(gun, Vec3::up()), pitchAtMost) << aim.y;
    }
    // Aimed far to the side, the tool would come too close to his chest: it is pushed out in front of him, and the
    // frame reports how far, however many passes that took.
    const Ref<MaoNaPistola> hands = player()->getInChildren<MaoNaPistola>();
    ASSERT_TRUE(hands);
    e.ferramentas->MiraDeTeste = player()->position() + player()->right() * 10 + Vec3(0, 1, 0);
    frame(3);
    // The middle between the two upper arm bones serves as the chest, which follows the animated
    // body and not the player's root.
    const Vec3 chest =
        (KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(player().get())->bone(HumanBone::RightUpperArm)->position() +
         KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(player().get())->bone(HumanBone::LeftUpperArm)->position()) /
        2;
    const Vec3 flatFront = Vec3(front.x, 0, front.z).normalized();
    // Only the distance along the player's front counts here: the tool may lie well to the side as
    // long as it is far enough ahead of the chest. One centimetre of slack is allowed.
    EXPECT_GE(dot(flatFront, e.ferramentas->Pistola()->position() - chest), MaoNaPistola::k_CaboAFrente - 0.01f);
    EXPECT_GT(hands->Trazida, 0.01f);

    // Turned to face east, he aims east: the body's front is his own, not his container's.
    KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place({0, 0, 0}, Quat::euler(0, 90, 0));
    // This point lies along +x, straight ahead of a body turned by 90 degrees. Measured against an
    // unturned front it would be far to the side, and the yaw limit would keep the jet from
    // reaching it.
    e.ferramentas->MiraDeTeste = Vec3(4, 1.2f, 0);
    frame(3);
    EXPECT_LT(e.ferramentas->ErroDaMira(), 5);
}

} // namespace

namespace {

using namespace KelsaLavaRapido;

// Creates the panel without the job around it. The helpers look parts up by object name, so
// renaming an object in the panel breaks these tests even when the screen looks the same.
class WashScreenTest : public JobsTest {
protected:
    /// "Etapa 0/Texto": the first name at any depth, the rest below it.
    static Ref<SceneObject> at(const Ref<PainelDoLavaRapido>& screen, std::string_view path) {
        // Only the first slash splits the path. Searching under the first match matters because
        // names such as "Texto" occur under several parents. A name that is missing at either step
        // gives an empty Ref.
        const size_t slash = path.find('/');
        Ref<Transform> t = screen->transform()->findDeep(path.substr(0, slash));
        if (t && slash != std::string_view::npos) t = t->findDeep(path.substr(slash + 1));
        return t ? t->object() : nullptr;
    }
    static std::string text(const Ref<PainelDoLavaRapido>& screen, std::string_view path) {
        const Ref<SceneObject> o = at(screen, path);
        // A missing object reads as "?", which makes a comparison fail with a readable message. An
        // object that is found must carry a Label, as that is not checked.
        return o ? std::string(o->get<Label>()->text()) : "?";
    }
};

TEST_F(WashScreenTest, ThePayCardReadsTheQualityAndWhatIsPaid) {
    start();
    const Ref<PainelDoLavaRapido> screen = PainelDoLavaRapido::Criar();
    // One payment and what the card should then show. Money is in cents: 80000 with a tip of 14500
    // reads as R$ 945,00.
    struct Case {
        float quality;
        int value, tip;
        bool unpaid;
        const char *percent, *title, *line, *receive;
        Color colour;
    };
    const Color green{0.30f, 0.86f, 0.45f, 1}, amber{1, 0.78f, 0.16f, 1}, red{1, 0.36f, 0.36f, 1};
    // The rows sit around the limits: 0.92 already reads as 100%, 0.9 is green, 0.6 amber and
    // 0.549 red, though it rounds to 55%. No pay can come from a value of 0 or from the unpaid
    // flag, which wins even over a value of 40000.
    for (const Case& c : std::vector<Case>{
             {0.92f, 80000, 14500, false, "100%", "LAVAGEM PERFEITA", "O cliente adorou! Valor cheio.",
              "RECEBER R$ 945,00", green},
             {0.9f, 50000, 0, false, "90%", "SERVIÇO ENTREGUE", "O cliente pagou pela lavagem.", "RECEBER R$ 500,00",
              green},
             {0.6f, 30000, 0, false, "60%", "SERVIÇO ENTREGUE", "O cliente pagou pela lavagem.", "RECEBER R$ 300,00",
              amber},
             {0.549f, 20000, 0, false, "55%", "SERVIÇO ENTREGUE", "O cliente pagou pela lavagem.", "RECEBER R$ 200,00",
              red},
             {0.5f, 10000, 0, false, "50%", "SERVIÇO ENTREGUE", "Lavagem mal feita: o cliente pagou pouco.",
              "RECEBER R$ 100,00", red},
             {0.1f, 0, 0, false, "10%", "O CLIENTE NÃO PAGOU", "A lavagem ficou muito ruim.", "OK", red},
             {0.7f, 40000, 0, true, "70%", "O CLIENTE NÃO PAGOU", "A lavagem ficou muito ruim.", "OK", amber}}) {
        // The same card is filled again for each row, so what an earlier row switched on, such as
        // the tip's line or the double pay button, must be switched off again by a later one.
        screen->MostrarPagamento(true, c.quality, c.value, c.tip, c.unpaid, true);
        EXPECT_TRUE(screen->PagamentoAberto());
        EXPECT_EQ(text(screen, "Porcentagem"), c.percent) << c.quality;
        EXPECT_EQ(text(screen, "Titulo"), c.title) << c.quality;
        EXPECT_EQ(text(screen, "Linha"), c.line) << c.quality;
        EXPECT_EQ(text(screen, "Receber/Rotulo"), c.receive) << c.quality;
        EXPECT_EQ(screen->transform()->findDeep("Porcentagem")->object()->get<Label>()->color(), c.colour) << c.quality;
        EXPECT_EQ(screen->transform()->findDeep("Linha da caixinha")->object()->activeSelf(), c.tip > 0) << c.quality;
        EXPECT_EQ(screen->LugarDoDobro()->object()->activeSelf(), !c.unpaid && c.value > 0) << c.quality;
    }
    // The heading's letters begin right of the accent bar beside them.
    frame();
    const Ref<SceneObject> bar = at(screen, "Detalhe");
    const float barEnd = bar->transform()->localPosition().x + bar->get<UiRect>()->rect().xMax();
    for (const char* heading : {"Subtitulo", "Titulo"}) {
        const Ref<Label> label = at(screen, heading)->get<Label>();
        // The label's left margin is added because its letters start there and not at the edge of
        // its rectangle. At least 4 units must remain beside the bar.
        EXPECT_GT(label->transform()->localPosition().x + label->rect().x + label->margins().left, barEnd + 4)
            << heading;
    }
    int received = 0, doubled = 0;
    screen->AoReceber = [&] { ++received; };
    screen->AoReceberEmDobro = [&] { ++doubled; };
    screen->TocarReceber();
    EXPECT_EQ(received, 1);

    // The gold button offers twice the pay and the tip, and says so while its advert loads.
    screen->MostrarPagamento(true, 1, 80000, 14500, false, true);
    // Twice the sum of pay and tip: 2 x (80000 + 14500) = 189000 cents.
    EXPECT_EQ(text(screen, "Dobro/Valor"), "RECEBER R$ 1.890,00");
    EXPECT_EQ(text(screen, "Dobro/Chamada"), "ASSISTIR ANÚNCIO");
    screen->TocarDobro();
    EXPECT_EQ(doubled, 1);
    screen->Carregando(true);
    EXPECT_EQ(text(screen, "Dobro/Chamada"), "CARREGANDO ANÚNCIO...");
    EXPECT_FALSE(at(screen, "Receber")->get<Button>()->interactable());
    // It looks switched off, and every button of the screen presses darker than the engine's default.
    for (const char* button : {"Receber", "Entregar", "ÁGUA"}) {
        const ControlTints& tints = at(screen, button)->get<Button>()->tints;
        EXPECT_EQ(tints.disabled, Color(0.5f, 0.5f, 0.5f, 0.6f)) << button;
        EXPECT_EQ(tints.pressed, Color(0.75f, 0.75f, 0.75f, 1)) << button;
        EXPECT_EQ(tints.hovered, Color::white()) << button;
    }
    screen->TocarReceber(); // in code it still goes through
    EXPECT_EQ(received, 2);
    screen->Carregando(false);
    EXPECT_TRUE(at(screen, "Receber")->get<Button>()->interactable());
    screen->EsconderPagamento();
    EXPECT_FALSE(screen->PagamentoAberto());
}

TEST_F(WashScreenTest, TheStepsShowTheirProgressTheCountdownAndTheirChecks) {
    start();
    const Ref<PainelDoLavaRapido> screen = PainelDoLavaRapido::Criar();
    // Sent before the washing part is shown: an update must not open it by itself.
    screen->Atualizar(Ferramenta::Espuma, false, 0.5f, 0, 0, -1, Ferramenta::Espuma, 0);
    EXPECT_FALSE(screen->transform()->findDeep("Lavagem")->object()->activeSelf()); // hidden: nothing happens
    screen->MostrarLavagem(true);
    screen->Atualizar(Ferramenta::Espuma, false, 0.01f, 0.02f, 0, -1, Ferramenta::Espuma, 0);
    EXPECT_FALSE(screen->transform()->findDeep("Entregar")->object()->activeSelf());
    screen->Atualizar(Ferramenta::Espuma, true, 0.919f, 0, 0, -1, Ferramenta::Espuma, 0);
    // Progress is cut down, not rounded: 91.9% reads as 91%. The label therefore cannot claim the
    // 92% that earns the check mark before the mark appears.
    EXPECT_EQ(text(screen, "Etapa 0/Texto"), "91%");
    EXPECT_FALSE(at(screen, "Etapa 0/Visto")->activeSelf());
    EXPECT_TRUE(screen->transform()->findDeep("Entregar")->object()->activeSelf());
    screen->Atualizar(Ferramenta::Espuma, true, 0.92f, 0, 0, -1, Ferramenta::Agua, 0);
    EXPECT_EQ(text(screen, "Etapa 0/Texto"), "92%");
    EXPECT_TRUE(at(screen, "Etapa 0/Visto")->activeSelf());
    // 14.2 s of foam action left: "15s", and the bar fills over the 15 s.
    screen->Atualizar(Ferramenta::Agua, false, 0.95f, 0, 0, 14.2f, Ferramenta::Agua, 0);
    EXPECT_EQ(text(screen, "Etapa 0/Texto"), "15s");
    EXPECT_NEAR(at(screen, "Trilho/Barra")->get<UiRect>()->size().x, 420 * (1 - 14.2f / 15), 1e-3f);
}

// With a keyboard each tool's button names the key that takes it, as the HUD's buttons do; a phone shows none.
TEST_F(WashScreenTest, TheToolButtonsNameTheirKeysWhileTheKeyboardIsInUse) {
    start();
    const Ref<PainelDoLavaRapido> screen = PainelDoLavaRapido::Criar();
    screen->MostrarLavagem(true);
    // Reads the key shown on a tool's button, or an empty string when the cap is missing or
    // hidden. Hidden parents count too, so the washing part has to be shown first.
    const auto tecla = [&](const char* ferramenta) -> std::string {
        const Ref<SceneObject> cap = at(screen, std::string(ferramenta) + "/Tecla do controle");
        if (!cap || !cap->activeInHierarchy()) return "";
        return std::string(cap->transform()->find("Texto")->get<Label>()->text());
    };
    screen->Atualizar(Ferramenta::Espuma, false, 0, 0, 0, -1, Ferramenta::Espuma, 0);
    EXPECT_EQ(tecla("ESPUMA"), "1");
    EXPECT_EQ(tecla("ÁGUA"), "2");
    EXPECT_EQ(tecla("SOPRADOR"), "3");
    // The change of device reaches the buttons with the next Atualizar, which is why it is called
    // again before the check.
    SimulatedDevice::install(PlatformKind::Android);
    screen->Atualizar(Ferramenta::Espuma, false, 0, 0, 0, -1, Ferramenta::Espuma, 0);
    EXPECT_EQ(tecla("ESPUMA"), "");
}

TEST_F(WashScreenTest, TheHoldIsDroppedOnceWhenTheScreenIsCoveredOrThePanelCloses) {
    start();
    const Ref<PainelDoLavaRapido> screen = PainelDoLavaRapido::Criar();
    std::vector<bool> heard;
    Ferramenta chosen = Ferramenta::Espuma;
    // Records each report in order, so that repeated or missing ones show up and not just the
    // final state.
    screen->AoSegurarLavar = [&](bool b) { heard.push_back(b); };
    screen->AoEscolher = [&](Ferramenta f) { chosen = f; };
    screen->MostrarLavagem(true);
    screen->ApertouLavar();
    screen->ApertouLavar();
    screen->SetCoberto(true);
    screen->SetCoberto(true);
    screen->SoltouLavar();
    // Both presses are reported, but the release is reported once: covering the screen drops the
    // hold, and neither covering it again nor lifting the finger afterwards adds another false.
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
    screen->SetCoberto(false);
    screen->ApertouLavar();
    // Closing the panel during a press must drop the hold as well, since a hidden button would not
    // bring the release that stops the jet.
    screen->MostrarLavagem(false);
    EXPECT_EQ(heard.back(), false);
    EXPECT_FALSE(screen->SegurandoLavar());
    screen->MostrarLavagem(true);
    frame();
    screen->BotaoDaFerramenta(2)->get<Button>()->click();
    EXPECT_EQ(chosen, Ferramenta::Soprador);
    // Indices 0 to 2 belong to the three tools; one past the end gives an empty Ref.
    EXPECT_FALSE(screen->BotaoDaFerramenta(3));
}

} // namespace

namespace {

using namespace KelsaLavaRapido;

// Runs against the started town, because the HUD the panel has to make room for is not part of the
// panel alone.
class WashScreenInTownTest : public GameTest {};

TEST_F(WashScreenInTownTest, TheWashingPanelMovesOffTheHudAndHandsBackWhatItHid) {
    startInCity();
    frame(30);
    const Ref<GerenteDoLavaRapido> job = GerenteDoLavaRapido::Instancia();
    ASSERT_TRUE(job && job->Painel());
    const Ref<PainelDoLavaRapido> screen = job->Painel();
    const Ref<KelsaHud::AplicadorDoHud> hud = KelsaHud::AplicadorDoHud::Instancia();
    ASSERT_TRUE(hud);
    screen->MostrarLavagem(true);
    // The panel is updated before each batch of frames, so it is arranged several times over. The
    // result must hold after repeated arrangements, not only after the first.
    for (int i = 0; i < 3; ++i) {
        screen->Atualizar(Ferramenta::Agua, true, 0.5f, 0.3f, 0, -1, Ferramenta::Agua, 0);
        frame(40); // past the half second between arrangements
    }
    std::vector<Rect> blocks;
    screen->Faixas(blocks);
    ASSERT_EQ(blocks.size(), 3u);
    // Strict comparisons: rectangles that merely share an edge do not count as touching.
    const auto touches = [&](Rect r) {
        for (const Rect& b : blocks)
            if (r.x < b.xMax() && b.x < r.xMax() && r.y < b.yMax() && b.y < r.yMax()) return true;
        return false;
    };
    const Rect area = Device::current().safeArea();
    for (const Rect& b : blocks) {
        EXPECT_GE(b.x, area.x - 1);
        EXPECT_LE(b.xMax(), area.xMax() + 1);
    }
    int essentials = 0;
    for (KelsaHud::Rastreado& r : hud->Rastreados()) {
        // Entries without a rectangle or a definition, and those not shown, have nothing on screen
        // that could collide. The next check drops those drawn smaller than one unit.
        if (!r.Rt || !r.Def || !r.Rt->object()->activeInHierarchy()) continue;
        const std::optional<Rect> drawn = KelsaHud::AplicadorDoHud::Desenho(*r.Rt);
        if (!drawn || drawn->width < 1 || drawn->height < 1) continue;
        const bool essential = std::ranges::find(PainelDoLavaRapido::k_ServemParaLavar, r.Def->Id) !=
                               PainelDoLavaRapido::k_ServemParaLavar.end();
        essentials += essential;
        // What the player needs while washing is never hidden; what a block covers is.
        if (essential) {
            EXPECT_FALSE(screen->Afastei().contains(r.Def->Id)) << r.Def->Id;
            if (!r.GrupoAlheio) {
                EXPECT_FALSE(touches(*drawn)) << r.Def->Id << " lies under the panel";
            }
        } else if (touches(*drawn) && !r.GrupoAlheio) {
            EXPECT_TRUE(screen->Afastei().contains(r.Def->Id)) << r.Def->Id;
        }
    }
    // Guards against a loop that skipped nearly everything: at least four essential elements must
    // really have been examined.
    EXPECT_GT(essentials, 3);
    screen->MostrarLavagem(false);
    // An empty list after closing shows that the panel keeps no claim on the elements it had
    // hidden.
    EXPECT_TRUE(screen->Afastei().empty());
}

} // namespace
