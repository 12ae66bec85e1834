/*
 * Drives the lumberjack job through its stages in a small built world: blows fell trees, logs go
 * by hand to a trailer and from there onto a pile, and finishing pays in cents. The first tests
 * use single trees, with LenhadorTeste writing the manager's fields directly to reach a stage
 * without playing up to it. The yard tests add a trailer and a wood point and follow each log
 * between ground, hands, trailer and pile, so that an interruption can neither lose nor double
 * one. Later steps lean on the state, the job lock and the player position left by earlier ones,
 * so the order inside a test matters.
 */
#include "JobsTest.h"

#include "content/trailers/FarmTrailer.h"

#include "engine/input/InputControl.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Settings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/onfoot/items/Inventory.h"
#include "game/economy/Carteira.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/lumberjack/ArvoreLenhaAlvo.h"
#include "game/jobs/lumberjack/LenhadorManager.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaLenhador {

/// Puts the job in the forest with these trees, as a started job would stand.
struct LenhadorTeste {
    // Bypasses Iniciar, so no lock is taken, no id is stored and no axe is handed out. Each tree
    // needs its Gerente set before it is struck, and Levantar makes sure it starts upright even if
    // an earlier step felled it.
    static void Cortar(LenhadorManager& job, const std::vector<Ref<ArvoreLenhaAlvo>>& arvores) {
        job.m_Arvores = arvores;
        for (const Ref<ArvoreLenhaAlvo>& arvore : arvores) {
            arvore->Gerente = &job;
            arvore->Levantar();
        }
        job.m_Estado = EstadoDoLenhador::Cortando;
    }
    static Ref<ArvoreLenhaAlvo> Pendente(const LenhadorManager& job) { return job.m_GolpePendente; }
    // Sets only the count that CentavosDoServico multiplies, so pay can be checked for forests
    // larger than the one built.
    static void Total(LenhadorManager& job, int total) { job.m_Total = total; }
    static void Em(LenhadorManager& job, EstadoDoLenhador estado) { job.m_Estado = estado; }
    // Keeps the number and the visible logs in step: with 2, the logs at index 0 and 1 are shown
    // and the rest hidden. A number above the size of m_NaCarretinha would count logs that nothing
    // shows.
    static void NaCarretinha(LenhadorManager& job, int logs) {
        job.m_NaCarretinhaAgora = logs;
        for (int i = 0; i < int(job.m_NaCarretinha.size()); ++i) job.m_NaCarretinha[size_t(i)]->setActive(i < logs);
    }
};

} // namespace KelsaLenhador

namespace {

using KelsaLenhador::ArvoreLenhaAlvo;
using KelsaLenhador::EstadoDoLenhador;
using KelsaLenhador::LenhadorManager;
using KelsaLenhador::LenhadorTeste;
using KelsaTrabalhos::AvisoDeAcao;

/// A part that draws a box of that size, standing on its origin, on a child so that the part itself is unscaled.
Ref<SceneObject> part(const std::string& name, SceneObject& parent, Vec3 at, Vec3 size) {
    const Ref<SceneObject> object = SceneObject::create(name, &parent);
    object->transform()->setLocalPosition(at);
    const Ref<SceneObject> mesh = SceneObject::create("Malha", object.get());
    // The cube is centred on its own origin, so it is raised by half its height: a part 7 m tall
    // has its mesh centre at 3.5 m and its foot at 0.
    mesh->transform()->setLocalPosition({0, size.y / 2, 0});
    mesh->transform()->setLocalScale(size);
    MeshRenderer::addTo(*mesh, primitives::cube(), {});
    return object;
}

// The defaults describe an ordinary tree, and a test overrides just the field it is about. The
// trigger flag has an effect only while both stump and capsule stay true, because it is applied to
// the stump's capsule.
struct Shape {
    bool stump = true;
    Vec3 stumpSize{0.6f, 0.5f, 0.6f};
    bool capsule = true;
    bool trigger = false;
    const char* stumpName = "Toco";
};

// Builds the three children the manager asks for by name: Arvore, Toco and Lenha. Leaving the
// stump out gives a tree that the manager reports and skips.
Ref<SceneObject> tree(const std::string& name, Vec3 at, const Shape& shape = {}) {
    const Ref<SceneObject> root = SceneObject::create(name);
    root->transform()->setPosition(at);
    part("Arvore", *root, {}, {0.6f, 7, 0.6f})->add<BoxCollider>()->setSize({0.6f, 7, 0.6f});
    if (shape.stump) {
        const Ref<SceneObject> stump = part(shape.stumpName, *root, {}, shape.stumpSize);
        if (shape.capsule) {
            // The capsule runs from the ground to 1.6 m, since its centre is at half its height.
            // Its radius of 0.3 m equals half the default stump width, so copying it and measuring
            // the stump agree.
            const Ref<CapsuleCollider> trunk = stump->add<CapsuleCollider>();
            trunk->setRadius(0.3f);
            trunk->setHeight(1.6f);
            trunk->setCenter({0, 0.8f, 0});
            trunk->setTrigger(shape.trigger);
        }
    }
    // The log lies 1 m to the side of the trunk, which is why tests that pick it up place the
    // player by the log's position and not by the tree's.
    part("Lenha", *root, {1, 0, 0}, {1, 0.3f, 0.3f});
    return root;
}

// Counts enabled colliders on one side of a split: those on or directly below "Colisor do toco",
// or all the others. Inactive objects are included, so a collider that is merely hidden with its
// object still counts as enabled and has to be switched off itself.
int enabledColliders(const SceneObject& root, bool underStumpCollider) {
    int count = 0;
    for (const Ref<Collider>& collider : root.getAllInChildren<Collider>(Inactive::Include)) {
        const Ref<Transform> own = collider->transform();
        const bool under =
            own->name() == "Colisor do toco" || (own->parent() && own->parent()->name() == "Colisor do toco");
        if (collider->enabled() && under == underStumpCollider) ++count;
    }
    return count;
}

class LumberjackTest : public JobsTest {
protected:
    // Makes a manager by hand, for tests that place their trees afterwards. The frame lets the
    // component start before a test writes into it.
    static Ref<LenhadorManager> job() {
        const Ref<SceneObject> system = SceneObject::create("Sistema de Lenhador");
        const Ref<LenhadorManager> manager = system->add<LenhadorManager>();
        frame();
        return manager;
    }

    // Holds the trigger for two frames and then releases it, so the game sees a full press and a
    // full release. Without the release the input would stay down for the rest of the test.
    static void pressAttack() {
        InputControl::find("<Gamepad>/rightTrigger")->feed(Vec2{1, 0});
        frame(2);
        InputControl::find("<Gamepad>/rightTrigger")->feed(Vec2{});
        frame();
    }
};

TEST_F(LumberjackTest, ATreeKeepsOnlyAStumpColliderAndMeasuresItsTrunk) {
    start();
    struct Case {
        const char* name;
        Shape shape;
        float radius;
        bool stumpCollider;
        float capsuleHeight; ///< 0 when the stump's own collider is copied.
    };
    // The measured radius is half the stump's width, kept between 0.15 and 0.7 m. A side of 0.2 m
    // gives 0.1, raised to 0.15; a side of 2 m gives 1, lowered to 0.7. The trigger case has
    // nothing solid to copy, so a capsule is made: the stump is 0.2 m high, but the radius of 0.25
    // needs a height of 0.5.
    const Case cases[] = {
        {"a stump's capsule is copied", {}, 0.3f, true, 0},
        {"a wide thin stump", {.stumpSize = {3, 0.5f, 0.2f}}, 0.15f, true, 0},
        {"a broad stump", {.stumpSize = {2, 0.5f, 2}}, 0.7f, true, 0},
        {"a stump named in lower case", {.stumpName = "toco"}, 0.3f, true, 0},
        {"only triggers on the stump", {.stumpSize = {0.5f, 0.2f, 0.5f}, .trigger = true}, 0.25f, true, 0.5f},
        {"no stump: measured on the tree", {.stump = false}, 0.25f, false, 0},
        {"a part only beginning with Toco is no stump", {.stumpName = "Toco velho"}, 0.25f, false, 0},
    };
    for (const Case& c : cases) {
        const Ref<SceneObject> root = tree(std::string("ArvoreLenha ") + c.name, {10, 0, 0}, c.shape);
        const Ref<ArvoreLenhaAlvo> target = root->add<ArvoreLenhaAlvo>();
        EXPECT_NEAR(target->m_RaioDoTronco, c.radius, 1e-3f) << c.name;
        EXPECT_TRUE(isNear(target->Posicao(), {10, 0, 0})) << c.name;
        EXPECT_EQ(bool(target->m_ColisorDoToco), c.stumpCollider) << c.name;
        // The original parts must stop colliding as soon as the component is added, and the single
        // collider under "Colisor do toco" takes their place.
        EXPECT_EQ(enabledColliders(*root, false), 0) << c.name << ": the tree and the log collide no more";
        EXPECT_EQ(enabledColliders(*root, true), c.stumpCollider ? 1 : 0) << c.name;
        if (c.capsuleHeight > 0) {
            const Ref<CapsuleCollider> capsule = target->m_ColisorDoToco->get<CapsuleCollider>();
            ASSERT_TRUE(capsule) << c.name;
            EXPECT_NEAR(capsule->height(), c.capsuleHeight, 1e-3f) << c.name << ": never below twice the radius";
        }
        // Felling and raising swap which parts are shown. The stump collider has to survive both,
        // because the stump stays in the ground.
        target->Derrubar();
        EXPECT_TRUE(target->Derrubada() && target->LenhaNoChao()) << c.name;
        EXPECT_EQ(enabledColliders(*root, true), c.stumpCollider ? 1 : 0) << c.name << ": felled too";
        target->Levantar();
        EXPECT_FALSE(target->Derrubada() || target->LenhaNoChao()) << c.name;
        destroyNow(root);
    }
    const Ref<ArvoreLenhaAlvo> target = tree("ArvoreLenha", {}).get()->add<ArvoreLenhaAlvo>();
    // The distance is horizontal and runs to the trunk's surface, never below zero. Here 0.1 - 0.3
    // would be -0.2 and becomes 0; in the next check 2 - 0.3 gives 1.7, with the height of -3 left
    // out.
    EXPECT_EQ(target->DistanciaAteOTronco({0.1f, 5, 0}), 0) << "inside the trunk, and height is ignored";
    EXPECT_NEAR(target->DistanciaAteOTronco({0, -3, 2}), 1.7f, 1e-4f);
}

TEST_F(LumberjackTest, FiveCountedBlowsFellATreeAndQuickOrLateOnesAreNotCountedTwice) {
    start();
    const Ref<LenhadorManager> manager = job();
    const Ref<ArvoreLenhaAlvo> target = tree("ArvoreLenha1", {0, 0, 1.2f})->add<ArvoreLenhaAlvo>();
    LenhadorTeste::Cortar(*manager, {target});

    target->takeDamage({});
    // Reading the log also consumes what it matched, so the zero expected at the end of the test
    // covers only the later blows.
    EXPECT_EQ(takeLog(LogLevel::Info, "o impacto do machado chegou na arvore 'ArvoreLenha1'"), 1);
    run(0.2);
    target->takeDamage({});
    EXPECT_EQ(target->Golpes, 1) << "0.2 s apart";
    run(0.2);
    // This comes 0.4 s after the counted blow but just 0.2 s after the ignored one. That it counts
    // shows the pause is measured from the last counted blow, so an ignored one does not extend
    // it.
    target->takeDamage({});
    EXPECT_EQ(target->Golpes, 2) << "0.4 s apart";
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Golpe 2/5");

    // A swing whose blade lands counts once; the fallback then finds the blow already counted.
    run(0.5);
    // Using the item marks the tree as having a blow due. Here the blade lands at 0.3 s and
    // counts; by 0.9 s the 0.8 s fallback is over its time, yet it may only clear the mark, or one
    // swing would count as two.
    manager->AoUsarItem(nullptr);
    ASSERT_EQ(LenhadorTeste::Pendente(*manager), target);
    run(0.3);
    target->takeDamage({});
    run(0.6);
    manager->ConferirGolpePendente();
    EXPECT_EQ(target->Golpes, 3);
    EXPECT_FALSE(LenhadorTeste::Pendente(*manager));

    // A swing that never lands counts 0.8 s later.
    run(0.3);
    manager->AoUsarItem(nullptr);
    // Checked on both sides of the limit: at 0.7 s the blow is still awaited, at 0.85 s it is
    // counted although no impact arrived.
    run(0.7);
    manager->ConferirGolpePendente();
    EXPECT_EQ(target->Golpes, 3);
    run(0.15);
    manager->ConferirGolpePendente();
    EXPECT_EQ(target->Golpes, 4);

    run(0.5);
    // The fifth blow fells the tree, lays its log on the ground and replaces the "n/5" notice with
    // the instruction to pick it up.
    target->takeDamage({});
    EXPECT_TRUE(target->Derrubada());
    EXPECT_TRUE(target->LenhaNoChao());
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Árvore derrubada! Pegue a lenha.");
    run(0.5);
    target->takeDamage({});
    EXPECT_EQ(target->Golpes, 5) << "a felled tree counts nothing";
    EXPECT_EQ(takeLog(LogLevel::Info, "o impacto do machado chegou"), 0) << "the first impact alone is logged";
}

TEST_F(LumberjackTest, ASwingTakesTheNearestTrunkInFrontWithinReach) {
    start();
    const Ref<LenhadorManager> manager = job();
    struct Case {
        const char* name;
        Vec3 trunk; ///< The player stands at the origin facing +z.
        bool taken;
    };
    // Two rules are mixed here: reach is measured to the trunk's surface, so its 0.3 m radius is
    // added to the distance ahead, and direction matters beyond arm's length. The trunk to the
    // side has its surface about 1.7 m away, well within reach, and is refused for its direction
    // alone. The one 0.4 m behind is so close that direction no longer excludes it.
    const Case cases[] = {
        {"0.4 m behind him", {0, 0, -0.4f}, true},
        {"1 m behind him", {0, 0, -1}, false},
        {"its surface 2.6 m ahead", {0, 0, 2.6f + 0.3f}, true},
        {"its surface 2.7 m ahead", {0, 0, 2.7f + 0.3f}, false},
        {"well to one side", {2, 0, 0.3f}, false},
    };
    for (const Case& c : cases) {
        const Ref<SceneObject> root = tree("ArvoreLenha", c.trunk);
        const Ref<ArvoreLenhaAlvo> target = root->add<ArvoreLenhaAlvo>();
        LenhadorTeste::Cortar(*manager, {target});
        movePlayer({});
        manager->AoUsarItem(nullptr);
        EXPECT_EQ(LenhadorTeste::Pendente(*manager) == target, c.taken) << c.name;
        manager->ConferirGolpePendente();
        // Waits past the 0.8 s fallback so that a pending blow is settled and the next case begins
        // with none.
        run(1);
        manager->ConferirGolpePendente();
        destroyNow(root);
    }
    const Ref<ArvoreLenhaAlvo> far = tree("ArvoreLenha", {0, 0, 2})->add<ArvoreLenhaAlvo>();
    const Ref<ArvoreLenhaAlvo> near = tree("ArvoreLenha", {0.3f, 0, 1.2f})->add<ArvoreLenhaAlvo>();
    LenhadorTeste::Cortar(*manager, {near, far});
    // The surfaces are about 0.94 m and 1.7 m away, both in front and in reach, so only distance
    // decides.
    manager->AoUsarItem(nullptr);
    EXPECT_EQ(LenhadorTeste::Pendente(*manager), near);
}

TEST_F(LumberjackTest, TheAxeComesToHandAndItsRealBlowLandsOnTheStump) {
    start();
    const Ref<LenhadorManager> manager = job();
    const Ref<ArvoreLenhaAlvo> target = tree("ArvoreLenha1", {0, 0, 1.3f})->add<ArvoreLenhaAlvo>();
    LenhadorTeste::Cortar(*manager, {target});
    movePlayer({});
    manager->EquiparOMachado();
    const Ref<onfoot::Inventory> items = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::Inventory>();
    ASSERT_TRUE(items->equipped());
    EXPECT_EQ(items->equipped()->name(), "Machado");
    frame(2);

    pressAttack();
    // Long enough for the real swing to reach the trunk, whose surface is 1 m ahead. The logged
    // impact comes from takeDamage, which proves the blade hit; a count of 1 alone could also have
    // come from the fallback.
    run(0.9);
    EXPECT_EQ(target->Golpes, 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "o impacto do machado chegou"), 1) << "by the blade, not the fallback";
    manager->ConferirGolpePendente();
    EXPECT_EQ(target->Golpes, 1);

    manager->TirarOMachado();
    EXPECT_EQ(items->amountOf(manager->Machado()), 0) << "he had none before the job";
    // Now the player owns an axe before the job equips one. TirarOMachado must take back only an
    // axe the job itself handed out, and otherwise just put it away.
    items->addItem(manager->Machado());
    manager->EquiparOMachado();
    manager->TirarOMachado();
    EXPECT_EQ(items->amountOf(manager->Machado()), 1) << "his own axe stays his";
    EXPECT_FALSE(items->equipped());
}

TEST_F(LumberjackTest, APileStacksBottomFirstAndTrailerNamesAreMatchedLoosely) {
    start();
    const Ref<SceneObject> point = put("Ponto de lenha", {});
    struct Log {
        const char* name;
        Vec3 at;
    };
    // Heights over 0.4 m: 0.79 rounds to layer 2, 0.2 (a half) to 0 and 0.6 (one and a half) to 2.
    const Log logs[] = {{"E", {0, 0.79f, 0}}, {"B", {0.2f, 0.2f, 0}}, {"D", {0, 0.41f, 0}},
                        {"A", {0, 0, 1}},     {"F", {-1, 0.6f, 0}},   {"C", {0.2f, 0, 0.5f}}};
    std::vector<Ref<SceneObject>> pile;
    for (const Log& log : logs) {
        pile.push_back(put(log.name, {}, point.get()));
        pile.back()->transform()->setLocalPosition(log.at);
    }
    // Positions are taken relative to the point, so the order does not depend on where the pile
    // stands in the world.
    LenhadorManager::EmpilharDeBaixoParaCima(pile, *point->transform());
    std::string order;
    for (const Ref<SceneObject>& log : pile) order += log->name();
    EXPECT_EQ(order, "ABCDFE");

    struct Name {
        const char* name;
        bool same;
    };
    // Case, outer spaces and a suffix such as "(Clone)" or "_modelo" are forgiven. A further digit
    // is not, since it would be another model's name, and an empty name matches nothing.
    for (const Name& n : {Name{"farmtr1", true}, Name{"farmtr1(Clone)", true}, Name{"farmtr1_modelo", true},
                          Name{"  FARMTR1 ", true}, Name{"farmtr12", false}, Name{"", false}})
        EXPECT_EQ(LenhadorManager::MesmoNome(n.name, "farmtr1"), n.same) << n.name;
}

TEST_F(LumberjackTest, ATreeWithoutItsPointIsNoJobAndThePayCountsEachLog) {
    // The trees are made inside the callback so that they exist when start-up looks for them. The
    // second has no stump: the target component alone would accept it, but the manager needs all
    // three children and leaves it out.
    start([] {
        tree("ArvoreLenha1", {0, 0, 0});
        tree("ArvoreLenha2", {5, 0, 0}, {.stump = false});
    });
    // The city's start-up made it, on seeing a tree.
    const Ref<LenhadorManager> manager = LenhadorManager::Instancia();
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->Montado());
    EXPECT_EQ(takeLog(LogLevel::Warning, "'ArvoreLenha2' nao tem os filhos Arvore, Toco e Lenha"), 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao vai funcionar: falta o objeto 'Ponto de lenha', a carretinha 'farmtr1'"),
              1);
    EXPECT_EQ(manager->Arvores().size(), 1u);

    // The pay is 41500 centavos plus 10500 for each log: 6 logs give 41500 + 63000 = 104500, and 5
    // give 41500 + 52500 = 94000.
    for (const auto& [logs, centavos] : {std::pair{6, 104500}, {5, 94000}}) {
        LenhadorTeste::Total(*manager, logs);
        EXPECT_EQ(manager->CentavosDoServico(), centavos) << logs;
    }
}

/// The forest of two trees, the wood point with its pile and the farm trailer, as the town lays them out.
class LumberjackYardTest : public LumberjackTest {
protected:
    // The number of trees equals the number of logs in the pile, which makes the job's total 2.
    // The wood point is 40 m off, so nothing counts as having arrived until a test moves it.
    void SetUp() override {
        start([] {
            tree("ArvoreLenha1", {0, 0, 0});
            tree("ArvoreLenha2", {4, 0, 0});
            const Ref<SceneObject> point = put("Ponto de lenha", {40, 0, 0});
            // Empty, as a started job leaves it.
            for (int i = 0; i < 2; ++i)
                put("Lenha " + std::to_string(i + 1), {0, 0.2f + 0.4f * float(i), 0}, point.get())->setActive(false);
            clone(Resources::loadTemplate(content::kFarmTrailerTemplate), Vec3{0, 0.05f, -8}, Quat::identity());
        });
        manager = LenhadorManager::Instancia();
        ASSERT_TRUE(manager && manager->Montado());
        ASSERT_EQ(manager->Total(), 2);
        // Takes the lock without calling Iniciar, so tests can set any stage and still check that
        // the lock is released at the end. A test of Iniciar itself must release it first.
        KelsaTrabalhos::Trabalhos::Tomar(LenhadorManager::k_Dono);
    }

    /// A log of the first tree in his hands, as "PEGAR LENHA" leaves it.
    void holdAGroundLog() {
        LenhadorTeste::Em(*manager, EstadoDoLenhador::Cortando);
        const Ref<ArvoreLenhaAlvo> felled = manager->Arvores().front();
        felled->Derrubar();
        movePlayer(felled->Lenha()->transform()->position().withY(0) + Vec3{0, 0, -0.8f});
        frame(3);
        manager->PegarLenhaDoChao();
        ASSERT_EQ(manager->Estado(), EstadoDoLenhador::LevandoLenha);
    }

    // The door is measured again before the rear is read, and the height is dropped so that the
    // player stands on the ground.
    void atTheRear() {
        manager->MedirAPorta();
        movePlayer(manager->TraseiraNoMundo().withY(0));
        frame(3);
    }

    /// What a drive ability that starts does to the hands.
    void mountWhileCarrying() {
        manager->Maos()->Largar();
        manager->Maos()->AoLargarSozinha.raise();
    }

    // Adds up the four places a log can be. A move between them must leave the sum unchanged: a
    // log lost on the way lowers it, one left in two places raises it.
    int counted() const {
        const LenhadorManager::Contagem c = manager->Contar();
        return c.Chao + c.Maos + c.Carretinha + c.Pilha;
    }

    Ref<LenhadorManager> manager;
};

TEST_F(LumberjackYardTest, MountingWhileTheDoorOpensPutsTheLogBackOnceAndStopsTheLoading) {
    holdAGroundLog();
    atTheRear();
    manager->ColocarNaCarretinha();
    ASSERT_TRUE(manager->Ocupado());
    // Loading takes time, and 0.3 s falls in the middle of it. The 2 s that follow would be enough
    // to finish, as the second half of the test shows, so a sequence still running would put the
    // log on the trailer as well as on the ground.
    run(0.3);
    mountWhileCarrying();
    run(2);
    EXPECT_EQ(manager->Estado(), EstadoDoLenhador::Cortando);
    EXPECT_FALSE(manager->Ocupado());
    EXPECT_EQ(manager->NaCarretinhaAgora(), 0) << "the sequence went no further";
    EXPECT_TRUE(manager->Arvores().front()->LenhaNoChao());
    EXPECT_EQ(counted(), 1) << "one felled tree, one log";
    EXPECT_TRUE(isNear(manager->PortaDaCarretinha()->localRotation() * Vec3::up(), Vec3::up())) << "door closed";

    // Loaded in peace, the log goes onto the trailer once.
    movePlayer(manager->Arvores().front()->Lenha()->transform()->position().withY(0) + Vec3{0, 0, -0.8f});
    frame(3);
    manager->PegarLenhaDoChao();
    atTheRear();
    manager->ColocarNaCarretinha();
    run(2);
    EXPECT_EQ(manager->NaCarretinhaAgora(), 1);
    EXPECT_EQ(manager->Contar().Carretinha, 1);
    EXPECT_EQ(counted(), 1);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Lenha guardada (1/2).");
}

TEST_F(LumberjackYardTest, ALogTakenOffTheTrailerThatFallsGoesBackOnTop) {
    LenhadorTeste::Em(*manager, EstadoDoLenhador::Descarregando);
    LenhadorTeste::NaCarretinha(*manager, 2);
    atTheRear();
    manager->PegarDaCarretinha();
    // At 0.75 s the log has already left the trailer for the hands. Dropping it must raise the
    // trailer's count from 1 back to 2, not lay it at a tree, because this log came from the
    // trailer.
    run(0.75);
    ASSERT_EQ(manager->Contar().Maos, 1);
    EXPECT_EQ(manager->NaCarretinhaAgora(), 1);
    mountWhileCarrying();
    run(2);
    EXPECT_FALSE(manager->Ocupado());
    EXPECT_EQ(manager->NaCarretinhaAgora(), 2);
    EXPECT_EQ(manager->Contar().Carretinha, 2);
    EXPECT_EQ(manager->Contar().Maos, 0);

    // With no log to take, the sequence still runs and ends with a notice, leaving the manager
    // ready for another request.
    LenhadorTeste::NaCarretinha(*manager, 0);
    manager->PegarDaCarretinha();
    run(2);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Não consegui pegar a lenha.") << "an empty trailer";
}

TEST_F(LumberjackYardTest, ALostTrailerEndsTheJobAndItsReasonStaysToBeRead) {
    LenhadorTeste::Em(*manager, EstadoDoLenhador::Cortando);
    // The trailer vanishes without the manager being told, so it has to notice by itself within
    // 0.2 s, go back to Livre and give up the lock.
    destroyNow(manager->Carretinha()->Raiz()->object());
    run(0.2);
    EXPECT_EQ(manager->Estado(), EstadoDoLenhador::Livre);
    EXPECT_TRUE(KelsaTrabalhos::Trabalhos::Livre(LenhadorManager::k_Dono));
    EXPECT_FALSE(KelsaTrabalhos::Trabalhos::Ocupado());
    // Two more seconds show that the notice is held: the ending clears the job but must not clear
    // the reason for it.
    run(2);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "A carretinha sumiu. Serviço de lenhador encerrado.");
    EXPECT_TRUE(AvisoDeAcao::Segurando());
}

TEST_F(LumberjackYardTest, AFullTrailerUnloadsOntoThePileAndIsPaidOnceBackWhereItStood) {
    LenhadorTeste::Em(*manager, EstadoDoLenhador::Transporte);
    LenhadorTeste::NaCarretinha(*manager, 2);
    run(0.3);
    EXPECT_EQ(manager->Estado(), EstadoDoLenhador::Transporte) << "the point is 40 m away";
    const Ref<Transform> point = manager->Ponto();
    // Brings the point to the trailer instead of towing the trailer 40 m; the change of stage
    // depends only on the distance between them.
    point->setPosition({6, 0, -8});
    run(0.3);
    ASSERT_EQ(manager->Estado(), EstadoDoLenhador::Descarregando);

    // Flattened and normalized, this is the ground direction from the trailer's rear to the point,
    // so multiplying it by metres places the player on the trailer's side at an exact distance.
    const Vec3 toPoint = (point->position() - manager->TraseiraNoMundo()).flat().normalized();
    for (int log = 1; log <= 2; ++log) {
        atTheRear();
        manager->PegarDaCarretinha();
        run(2);
        ASSERT_EQ(manager->Contar().Maos, 1) << log;
        EXPECT_EQ(counted(), 2) << log;
        if (log == 2) {
            // Unloading is accepted at 4.7 m and refused at 4.8 m. The refusal must leave the log
            // in the hands, since the same log is delivered just below.
            movePlayer(point->position() - toPoint * 4.8f);
            frame(3);
            manager->Descarregar();
            EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Chegue no Ponto de lenha.");
        }
        movePlayer(point->position() - toPoint * 4.7f);
        frame(3);
        manager->Descarregar();
        EXPECT_EQ(manager->Descarregadas(), log);
        EXPECT_EQ(manager->Contar().Pilha, log);
        EXPECT_EQ(counted(), 2) << log;
    }
    EXPECT_EQ(manager->Estado(), EstadoDoLenhador::Devolvendo);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Lenha entregue! Devolva a Carretinha da Fazenda onde ela estava.");

    const int before = KelsaEconomia::Carteira::Centavos();
    // The trailer was never moved, so it already stands where it has to be returned and the finish
    // prompt can be pressed.
    run(3.2);
    press("FINALIZAR SERVIÇO");
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), before + 62500) << "415 + 2 x 105 reais";
    EXPECT_EQ(manager->Estado(), EstadoDoLenhador::Livre);
    EXPECT_TRUE(KelsaTrabalhos::Trabalhos::Livre(LenhadorManager::k_Dono));
    // A second call finds the job already Livre and must add nothing to the wallet.
    manager->Finalizar();
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), before + 62500) << "paid once";
    // The job's own count starts again from zero while the objects stay visible, so the two are
    // checked separately.
    EXPECT_EQ(manager->Contar().Pilha, 0);
    int shown = 0;
    for (int i = 0; i < point->childCount(); ++i) shown += point->child(i)->object()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2) << "a finished job leaves its pile standing";
}

TEST_F(LumberjackYardTest, TheStartWantsTheDayTheCarNearAndTheLockThenTakesTheStoredIdAndAbortsWhenSwitchedOff) {
    using KelsaTrabalhos::Trabalhos;
    // SetUp took the lock, and Iniciar has to find it free. The id is set to a known 41 so that
    // any refusal that used one up would show.
    Trabalhos::Soltar(LenhadorManager::k_Dono);
    Settings::setInt(LenhadorManager::k_ChaveDoId, 41);
    const Ref<SceneObject> car =
        clone(Resources::loadTemplate("Veiculos/monsterb"), Vec3{0, 1.3f, 95}, Quat::identity());
    car->setName("monsterb");
    movePlayer({2, 0, -2});
    run(1);

    KelsaClima::SistemaClimatico::FixarHora(22);
    // The refusals are provoked one at a time, each cleared before the next: the hour, then the
    // car's distance, then another job's lock. With two causes present at once, the notice would
    // not tell which check had answered.
    manager->Iniciar();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), KelsaTrabalhos::Expediente::Mensagem()) << "closed at night";
    KelsaClima::SistemaClimatico::FixarHora(10);
    run(3);
    manager->Iniciar();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Você precisa do Picapão Vermelho para trabalhar aqui.") << "90 m at most";
    // From z = 95 to z = 30 the car goes from 97 m to 32 m from the player, and from 103 m to 38 m
    // from the trailer, crossing the 90 m limit by either measure.
    car->transform()->setPosition({0, 1.3f, 30});
    run(3);
    Trabalhos::Tomar("Frutas");
    manager->Iniciar();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Termine o serviço de Frutas primeiro.");
    Trabalhos::Soltar("Frutas");
    run(3);
    EXPECT_EQ(manager->Estado(), EstadoDoLenhador::Livre);
    EXPECT_EQ(Settings::getInt(LenhadorManager::k_ChaveDoId), 41) << "no refusal takes an id";

    manager->Iniciar();
    EXPECT_EQ(manager->Estado(), EstadoDoLenhador::Cortando);
    // Only the accepted start moves the stored id on, from 41 to 42.
    EXPECT_EQ(Settings::getInt(LenhadorManager::k_ChaveDoId), 42);
    EXPECT_EQ(Trabalhos::Dono(), "Lenhador");
    const Ref<onfoot::Inventory> items = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::Inventory>();
    EXPECT_TRUE(items->equipped()) << "the axe comes to hand";

    manager->Arvores().front()->Derrubar();
    // Switching the object off in the middle of a job must undo all of it: the tree stands again,
    // the lock is free, the axe is out of the hand and the pile is whole.
    manager->object()->setActive(false);
    EXPECT_EQ(manager->Estado(), EstadoDoLenhador::Livre);
    EXPECT_FALSE(manager->Arvores().front()->Derrubada());
    EXPECT_TRUE(Trabalhos::Livre(LenhadorManager::k_Dono) && !Trabalhos::Ocupado());
    EXPECT_FALSE(items->equipped());
    int shown = 0;
    for (int i = 0; i < manager->Ponto()->childCount(); ++i)
        shown += manager->Ponto()->child(i)->object()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2) << "an abort shows the whole pile again";
}

TEST_F(LumberjackYardTest, EveryTextNamesTheTrailerAndTheCarAsAPlayerReadsThem) {
    using KelsaTrabalhos::Trabalhos;
    std::vector<std::string> texts;
    // Lets the given time pass and then stores the notice on screen. With 0 it catches the text a
    // call has just set, before a later one replaces it.
    const auto read = [&](double seconds) {
        run(seconds);
        texts.emplace_back(AvisoDeAcao::MensagemAtual());
    };
    KelsaClima::SistemaClimatico::FixarHora(10);
    Trabalhos::Soltar(LenhadorManager::k_Dono);
    movePlayer({2, 0, -2});
    read(1);
    // Asked while there is no car at all, so that the refusal naming the car is among the
    // collected texts.
    manager->Iniciar();
    read(0);
    run(3);
    const Ref<SceneObject> car =
        clone(Resources::loadTemplate("Veiculos/monsterb"), Vec3{0, 1.3f, 30}, Quat::identity());
    car->setName("monsterb");
    read(3);
    EXPECT_EQ(texts.back(), "Área de lenhador: derrube 2 árvores e leve a lenha na Carretinha da Fazenda.");
    // The job was released above so that the notice for a free player could appear; the stages
    // below expect it to be held again.
    Trabalhos::Tomar(LenhadorManager::k_Dono);

    holdAGroundLog();
    read(0.3);
    // Asked once beside the tree, before walking to the trailer's rear, so the notices of both
    // places are collected.
    manager->ColocarNaCarretinha();
    read(0);
    run(3);
    atTheRear();
    read(0.3);
    for (const EstadoDoLenhador state : {EstadoDoLenhador::Cortando, EstadoDoLenhador::Transporte,
                                         EstadoDoLenhador::Descarregando, EstadoDoLenhador::Devolvendo}) {
        LenhadorTeste::Em(*manager, state);
        // Well away from the trailer, to gather what each stage tells a player at a distance.
        // Devolvendo comes last because its text is checked right after the loop.
        movePlayer({2, 0, 20});
        read(0.3);
    }
    EXPECT_EQ(texts.back(), "Carretinha da Fazenda devolvida.");
    // Object names serve for finding things in the scene and must not reach the player, who reads
    // the display names instead.
    expectNoModelNames(texts, {"farmtr1", "monsterb"}, {"Carretinha da Fazenda", "Picapão Vermelho"});
}

} // namespace
