/*
 * Checks the broken-engine flag of a bike id from storage to its effects: the stored key, the
 * punishment counter that sets it, the slower bike, the smoke, the warning light and the oil. The
 * flag belongs to the id, not to one bike, so two bikes of the same id break and mend together.
 * The first fixture runs whole bikes, with or without a rider; the second feeds drops straight
 * into the stain service and reads the mesh it builds. Most checks depend on simulated time, so
 * the frames and seconds run between two steps are part of what is tested.
 */
#include "game/bike/falls/MotorEstragado.h"
#include "content/player/Player.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/falls/ManchasDeOleo.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/RemapDaMoto.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaBikeIntegration;
using Brivo_Pro::BrivoBikeController;

constexpr std::string_view k_Id = "Vevir";

// The settings key is the prefix and the id joined, which lets tests store or read the flag
// without going through the class.
std::string Chave() {
    return std::string(MotorEstragado::k_Chave) + std::string(k_Id);
}

/// Whole bikes on a flat field, their engines started with nobody on them.
class MotorEstragadoTest : public GameTest {
protected:
    void SetUp() override {
        startInEmptyCity([] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            // The box is 2 m high, so its centre at y = -1 puts the ground at y = 0.
            chao->transform()->setPosition({0, -1, 0});
            chao->add<BoxCollider>()->setSize({400, 2, 400});
        });
        // A bike is ridable, and so alive, only once there is someone who could ride it.
        m_Jogador = content::addPlayer(nullptr, {{-20, 0.1f, 0}, Quat::identity()});
        frame();
    }

    Ref<SceneObject> m_Jogador;

    // Press and release each get a frame of their own, so the press is seen and a later tap of the
    // same key counts as a new one.
    static void Tocar(Key tecla) {
        SimulatedInput::key(tecla, true);
        frame();
        SimulatedInput::key(tecla, false);
        frame();
    }

    /// Seats the player on it and turns the key, as he would.
    void Montar(const Ref<MotorEstragado>& motor) {
        // He is placed at the bike's own approach point because the F key needs him within reach.
        // The engine key comes only after he is seated and a further second has passed. A failed
        // ASSERT leaves just this helper, not the calling test.
        const Ref<LqmBikeDriveSource> ponte = motor->get<LqmBikeDriveSource>();
        m_Jogador->get<onfoot::CharacterMotor>()->place(motor->getInChildren<onfoot::ApproachPoint>()->targetPosition(),
                                                        Quat::identity());
        run(0.2);
        Tocar(Key::F);
        ASSERT_TRUE(runUntil([&] { return ponte->Montado(); }, 10));
        run(1);
        Tocar(Key::R);
        ASSERT_TRUE(runUntil([&] { return motor->get<LqmBikeEngineSound>()->Ligada(); }, 3));
    }

    Ref<MotorEstragado> Moto(Vec3 onde = {}) {
        const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get(), onde, Quat::identity());
        frame(2);
        return moto->get<MotorEstragado>();
    }

    static void Ligar(const Ref<MotorEstragado>& motor) {
        // Starting takes time, so the wait ends when the sound reports the engine on, or fails
        // after 3 s.
        motor->get<LqmBikeEngineSound>()->LigarSemPiloto();
        ASSERT_TRUE(runUntil([&] { return motor->get<LqmBikeEngineSound>()->Ligada(); }, 3));
    }

    /// The rider's rev-cut key.
    static void Cortar(bool cortando) { SimulatedInput::key(Key::LeftCtrl, cortando); }

    static float Carga(const Ref<MotorEstragado>& motor) { return motor->get<CorteDeGiro>()->CargaNoEscapamento(); }
};

// Only the integer 1 is broken; every other stored value or kind reads as healthy, never as an error.
TEST_F(MotorEstragadoTest, OnlyAStoredOneReadsAsBroken) {
    struct Caso {
        const char* nome;
        std::function<void()> guardar;
        bool estragado;
    };
    const std::vector<Caso> casos = {
        {"nothing", [] {}, false},
        {"1", [] { Settings::setInt(Chave(), 1); }, true},
        {"2", [] { Settings::setInt(Chave(), 2); }, false},
        {"-1", [] { Settings::setInt(Chave(), -1); }, false},
        {"a float", [] { Settings::setFloat(Chave(), 1); }, false},
        {"a text", [] { Settings::setString(Chave(), "1"); }, false},
    };
    for (const Caso& caso : casos) {
        // The key is removed first so that no case inherits the value of the one before. Settings
        // are then written behind the class's back, so its own remembered state is emptied too, or
        // an earlier answer could hide the new value.
        Settings::remove(Chave());
        caso.guardar();
        MotorEstragado::s_Estado.clear();
        EXPECT_EQ(MotorEstragado::Estragado(k_Id), caso.estragado) << caso.nome;
    }
    // An empty id and null references read as healthy, so callers may ask before they have a bike.
    EXPECT_FALSE(MotorEstragado::Estragado(std::string_view{}));
    EXPECT_FALSE(MotorEstragado::Estragado(Ref<BrivoBikeController>()));
    EXPECT_FALSE(MotorEstragado::LuzDaInjecao(Ref<LqmBikeDriveSource>()));
}

// Breaking stores 1 and mending deletes the key, each saved at once; the same value again writes and raises nothing.
TEST_F(MotorEstragadoTest, TheFlagIsWrittenOnlyOnAChange) {
    int avisos = 0, gravacoes = 0;
    // Adds 1 only when the notice carries this id, so it counts changes of this bike alone.
    MotorEstragado::AoMudar.add([&](const std::string& id) { avisos += id == k_Id; });
    Settings::saved().add([&](bool) { ++gravacoes; });

    MotorEstragado::Definir(k_Id, true);
    EXPECT_EQ(Settings::getInt(Chave()), 1);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(gravacoes, 1);
    // Same value again: both counters must stay at 1.
    MotorEstragado::Definir(k_Id, true);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(gravacoes, 1);

    MotorEstragado::Consertar(k_Id);
    EXPECT_FALSE(Settings::has(Chave()));
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(gravacoes, 2);
    MotorEstragado::Definir({}, true);
    EXPECT_EQ(avisos, 2);
}

// At full load the counter takes 40 s, gives back 0.35 a second below the threshold and stands still in a pause;
// breaking slows both bikes of the id through the factory values, and mending gives them back.
TEST_F(MotorEstragadoTest, FortySecondsOnTheLimiterBreakEveryBikeOfTheId) {
    const Ref<MotorEstragado> a = Moto({0, 0, 0});
    const Ref<MotorEstragado> b = Moto({6, 0, 0});
    const Ref<BrivoBikeController> motoA = a->get<BrivoBikeController>(), motoB = b->get<BrivoBikeController>();
    // Read while both bikes are still healthy; the slowed and the mended values are measured
    // against these.
    const float aceleracao = motoA->bikeSettings.acceleration, velocidade = motoA->bikeSettings.maxSpeed;
    // The second bike only idles, with nobody on it and no load. It breaks later through the
    // shared flag, not through its own counter.
    Ligar(b);
    Montar(a);

    Cortar(true);
    // The load takes a moment to build up, so counting starts from full load; from there 20 s add
    // 20.
    ASSERT_TRUE(runUntil([&] { return Carga(a) >= 1; }, 2));
    const float inicio = a->Castigo();
    run(20);
    EXPECT_NEAR(a->Castigo() - inicio, 20, 0.2f);
    Cortar(false);
    ASSERT_TRUE(runUntil([&] { return Carga(a) < 0.5f; }, 2));
    const float solto = a->Castigo();
    run(10);
    // 10 s at 0.35 a second give back 3.5.
    EXPECT_NEAR(solto - a->Castigo(), 3.5f, 0.05f);

    Time::setScale(0);
    // Lets the change to a stopped clock settle before the value is taken; after that it must stay
    // exactly equal.
    frame(2);
    const float pausado = a->Castigo();
    run(2);
    EXPECT_EQ(a->Castigo(), pausado);
    Time::setScale(1);
    frame();

    Cortar(true);
    // The deadline is what is left plus 2 s for the load to build again. With about 16.5 on the
    // counter (20 gained, 3.5 given back) that is some 25.5 s.
    ASSERT_TRUE(runUntil([&] { return a->EstaEstragado(); }, 40 - pausado + 2));
    // Breaking empties the counter, so a mended engine starts again from zero.
    EXPECT_EQ(a->Castigo(), 0);
    EXPECT_TRUE(b->EstaEstragado()) << "one stored flag for both";
    for (const Ref<BrivoBikeController>& moto : {motoA, motoB}) {
        // One multiplication of the factory value: breaking must not slow an already slowed bike a
        // second time.
        EXPECT_FLOAT_EQ(moto->bikeSettings.acceleration, aceleracao * MotorEstragado::ForcaEstragado);
        EXPECT_FLOAT_EQ(moto->bikeSettings.maxSpeed, velocidade * MotorEstragado::VelocidadeEstragado);
    }
    Cortar(false);
    run(1);
    EXPECT_GT(a->Fumaca()->particleCount(), 0);

    MotorEstragado::Consertar(k_Id);
    frame();
    for (const Ref<MotorEstragado>& motor : {a, b}) {
        EXPECT_FALSE(motor->EstaEstragado());
        // The rate is checked, not the particle count, since smoke already in the air may still be
        // there.
        EXPECT_EQ(motor->Fumaca()->rate, 0) << "the smoke stops at once";
        const Ref<BrivoBikeController> moto = motor->get<BrivoBikeController>();
        EXPECT_FLOAT_EQ(moto->bikeSettings.acceleration, aceleracao);
        EXPECT_FLOAT_EQ(moto->bikeSettings.maxSpeed, velocidade);
    }
}

// A bike that comes out broken is slow from its first frame, blinks only with its engine alive, drips oil that
// lands as stains, and stays broken after a restart.
TEST_F(MotorEstragadoTest, ABrokenBikeIsSlowBlinksAndDripsAndSurvivesARestart) {
    // The flag is stored before the bike exists, so the bike has to pick it up as it comes alive,
    // with no change notice to react to.
    MotorEstragado::Definir(k_Id, true);
    const Ref<MotorEstragado> motor = Moto();
    const Ref<BrivoBikeController> moto = motor->get<BrivoBikeController>();
    // The bike's current settings are already reduced, so the factory numbers have to come from
    // here.
    const RemapDaMoto::DeFabrica fabrica = RemapDaMoto::Fabrica(moto);
    EXPECT_FLOAT_EQ(moto->bikeSettings.maxSpeed, fabrica.VelocidadeMaxima * MotorEstragado::VelocidadeEstragado);
    const Ref<LqmBikeDriveSource> ponte = motor->get<LqmBikeDriveSource>();
    EXPECT_TRUE(MotorEstragado::Estragado(ponte));

    int acesas = 0;
    for (int i = 0; i < 48; ++i, frame()) acesas += MotorEstragado::LuzDaInjecao(ponte);
    EXPECT_EQ(acesas, 0) << "dark with the engine off";

    Ligar(motor);
    acesas = 0;
    // At 60 frames a second 96 frames are 1.6 s, two whole blinks, so half of them are lit
    // whatever the phase. The margin of 2 covers frames on the edges.
    for (int i = 0; i < 96; ++i, frame()) acesas += MotorEstragado::LuzDaInjecao(ponte);
    EXPECT_NEAR(acesas, 48, 2) << "lit for half of each 0.8 s";

    run(4);
    const Ref<ManchasDeOleo> manchas = ManchasDeOleo::Garantir();
    ASSERT_TRUE(manchas);
    EXPECT_TRUE(manchas->Visivel());
    EXPECT_EQ(manchas->Cabeca(), 0) << "a bike standing still grows one puddle";
    EXPECT_GT(manchas->Raio(), 0.036f);

    // The restart must find the flag in what was saved.
    Settings::save();
    restartGame();
    EXPECT_TRUE(MotorEstragado::Estragado(k_Id));
}

/// The stain service alone, fed drops by hand.
class ManchasDeOleoTest : public GameTest {
protected:
    Ref<ManchasDeOleo> manchas;

    void SetUp() override {
        startInEmptyCity();
        manchas = ManchasDeOleo::Garantir();
        ASSERT_TRUE(manchas);
    }

    // Each stain owns four vertices in a row: corner 2 of stain 1 is vertex 6. The corners run
    // round the quad, so 0 to 1 is its width, 1 to 2 its length and 0 to 2 its diagonal.
    Vec4 Dados(int mancha, int canto = 0) const { return manchas->Malha()->data().wideUvs[size_t(4 * mancha + canto)]; }
    Vec3 Canto(int mancha, int canto) const { return manchas->Malha()->data().positions[size_t(4 * mancha + canto)]; }
};

// Drops of a standing bike grow one round puddle up to 0.17 m; a drop 7 cm off, 6 s late or at 0.6 m/s starts anew.
TEST_F(ManchasDeOleoTest, DropsGrowTheNewestStainOnlyWhenTheyFallOnItSoonAndSlowly) {
    manchas->Pingar({}, Vec3::up(), Vec3::forward(), 0);
    const float forca = manchas->Forca();
    // Each drop is 1 cm off and slow, so all thirty join the first stain; its radius and strength
    // stop at their limits.
    for (int i = 0; i < 30; ++i) manchas->Pingar({0.01f, 0, 0}, Vec3::up(), Vec3::forward(), 0.2f);
    EXPECT_EQ(manchas->Cabeca(), 0);
    EXPECT_FLOAT_EQ(manchas->Raio(), ManchasDeOleo::k_PocaMaxima);
    EXPECT_FLOAT_EQ(manchas->Forca(), 1);
    EXPECT_GT(manchas->Forca(), forca);
    // The half side of the quad equals the radius, so the diagonal is 2 x 0.17 x 1.414, about 0.48
    // m.
    EXPECT_NEAR(distance(Canto(0, 0), Canto(0, 2)), ManchasDeOleo::k_PocaMaxima * 2 * std::sqrt(2.0f), 1e-4f);

    struct Caso {
        const char* nome;
        Vec3 ponto;
        float rapidez;
        float espera;
    };
    int cabeca = 0;
    // The order isolates each cause. The first drop misses the puddle by 7 cm and leaves a stain
    // there; the other two fall right on that new stain, so only speed, then only age, can keep
    // them apart.
    for (const Caso caso : {Caso{"7 cm off", {0.07f, 0, 0}, 0, 0}, Caso{"at 0.6 m/s", {0.07f, 0, 0}, 0.6f, 0},
                            Caso{"6 s later", {0.07f, 0, 0}, 0, 6}}) {
        run(caso.espera);
        manchas->Pingar(caso.ponto, Vec3::up(), Vec3::forward(), caso.rapidez);
        EXPECT_EQ(manchas->Cabeca(), ++cabeca) << caso.nome;
        EXPECT_LT(manchas->Raio(), 0.037f) << caso.nome;
    }
}

// The ring keeps 96 stains, the 97th over the oldest; fast drops smear, and odd normals and directions fall back.
TEST_F(ManchasDeOleoTest, TheRingOverwritesTheOldestAndOddGeometryFallsBack) {
    // Drops 1 m apart never join, so each takes the next slot, from 0 to 95.
    for (int i = 0; i < ManchasDeOleo::k_Manchas; ++i) manchas->Pingar({float(i), 0, 0}, Vec3::up(), Vec3::right(), 3);
    EXPECT_EQ(manchas->Cabeca(), 95);
    // Time moves on so that the birth time in slot 0 can be told from that of its first stain.
    run(1);
    manchas->Pingar({0, 0, 50}, Vec3::up(), Vec3::forward(), 15);
    EXPECT_EQ(manchas->Cabeca(), 0);
    EXPECT_EQ(Dados(0).w, Time::now()) << "slot 0 born anew";
    const float largura = distance(Canto(0, 0), Canto(0, 1)), comprimento = distance(Canto(0, 1), Canto(0, 2));
    EXPECT_NEAR(comprimento / largura, 2.6f, 1e-3f) << "a drop at 15 m/s is 2.6 times as long";
    // Travel is along z and the stain is centred on the drop, so its rear edge lies half a length
    // before z = 50.
    EXPECT_NEAR(Canto(0, 0).z, 50 - comprimento / 2, 1e-4f) << "stretched along the travel";

    // The normal is upright but only 0.01 long, and the travel runs along it, which leaves no
    // direction in the plane of the ground. The stain still has to come out flat and squarely
    // turned.
    manchas->Pingar({0, 0, 80}, Vec3{0, 0.01f, 0}, Vec3::up(), 3);
    for (int canto = 0; canto < 4; ++canto) EXPECT_NEAR(Canto(1, canto).y, 0.004f, 1e-5f) << "laid flat, 4 mm up";
    EXPECT_NEAR(Canto(1, 1).x - Canto(1, 0).x, distance(Canto(1, 0), Canto(1, 1)), 1e-5f) << "its side along x";

    // The last drop has just fallen, so one whole life later every stain is gone and nothing is
    // left to draw.
    run(ManchasDeOleo::k_Vida + 1.5f);
    EXPECT_FALSE(manchas->Visivel());
}

} // namespace
