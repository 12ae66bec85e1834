/*
 * Runs the chase brain against a stub vehicle in an empty city and checks what comes out: the
 * siren's volume, the goal and stopping distance handed to the driver, sightings on the police
 * radio, and where a lost unit reappears. The fixture supplies the player and a factory for units;
 * each test moves the player or the stub, steps frames, then reads the brain and its driver. The
 * radio and the player's trail are reached through class-level calls rather than through a unit,
 * so tests that depend on a sighting clear or report one before stepping.
 */
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"
#include "support/GameTest.h"

namespace ZavivuvAzuv {
namespace {

/// A vehicle as the chase brain and its driver see one, moved by the test.
class VeiculoDeTeste : public Behaviour, public IVeiculoDoMotorista {
public:
    // Tests set this by hand, since nothing here derives speed from the object's movement.
    float Velocidade = 0;
    bool Chao = true;

    bool Ligado() const override { return true; }
    bool NoChao() const override { return Chao; }
    float VelocidadeFrente() const override { return Velocidade; }
    float FatorDeEsterco() const override { return 1; }
    float EstercoMaximo() const override { return 30; }
    float EntreEixos() const override { return 2.6f; }
    float MeiaLargura() const override { return 0.9f; }
    float FrenteZ() const override { return 2.2f; }
    float AderenciaLateral() const override { return 14; }
    // Driving orders are dropped, and the body is kinematic, so a unit stays where it was put
    // unless the brain itself relocates it. The stuck case further down relies on that.
    void Comandar(float, float, float) override {}
};

class ChaseBrain : public GameTest {
protected:
    ChaseBrain() {
        startInEmptyCity();
        jogador = SceneObject::create("Jogador");
        jogador->setTag("Player");
    }

    /// With a siren of that volume, when given.
    Ref<PoliceChaseForKqoVehicleAI> unidade(Vec3 onde, float sirene = 0) const {
        // The sighting test expects this object name back from the radio as the one who saw him,
        // so renaming it breaks that test.
        const Ref<SceneObject> objeto = SceneObject::create("Unidade");
        objeto->transform()->setPosition(onde);
        objeto->add<RigidBody>()->setKinematic(true);
        objeto->add<VeiculoDeTeste>();
        // Stays null when the volume is 0, and the unit is then built without any siren source.
        Ref<SoundSource> fonte;
        if (sirene > 0) {
            fonte = objeto->add<SoundSource>();
            fonte->setVolume(sirene);
        }
        // Its siren is taken as it is created, the way a template brings it.
        objeto->setActive(false);
        const Ref<PoliceChaseForKqoVehicleAI> cerebro = objeto->add<PoliceChaseForKqoVehicleAI>();
        cerebro->ViaturaAudioSource = fonte;
        cerebro->PlayerToChase = jogador;
        objeto->setActive(true);
        return cerebro;
    }

    Ref<SceneObject> jogador;
};

TEST_F(ChaseBrain, TheSirenFadesInOverItsEntryWithAQuadraticRise) {
    const Ref<PoliceChaseForKqoVehicleAI> cerebro = unidade({0, 0, -40}, 0.8f);
    const Ref<SoundSource> sirene = cerebro->FonteDaSirene();
    cerebro->SireneClip = SoundClip::fromSamples("sirene", std::vector<float>(22050, 0.2f), 1, 22050);
    frame();
    cerebro->get<VeiculoDeTeste>()->Velocidade = 10;
    cerebro->Teleportar({0, 0, -60}, {}, {});
    // Full level is the source's own 0.8 times the siren factor from the settings, read here so
    // that the expectations follow that setting instead of a fixed number.
    const float fator = 0.8f * KelsaUI::ConfiguracoesAudio::FatorSirene();
    frame();
    EXPECT_NEAR(sirene->volume(), 0, 0.01f);
    EXPECT_TRUE(sirene->isPlaying());
    // A quarter of full level at 1.75 s is a squared half, which puts the whole rise at 3.5 s. The
    // 2 s that follow bring the total to 3.75 s, just past its end.
    run(1.75);
    EXPECT_NEAR(sirene->volume(), 0.25f * fator, 0.02f);
    run(2);
    EXPECT_NEAR(sirene->volume(), fator, 1e-4f);
    EXPECT_EQ(sirene->maxDistance(), 110);
    // Gain falls as 8 over the distance, about 0.145 at 55 m. At 110 m that alone would still
    // leave 0.073, so the zero expected next shows the sound is faded out by its maximum distance.
    EXPECT_NEAR(sirene->gainAtDistance(55), 8.f / 55, 0.01f);
    EXPECT_NEAR(sirene->gainAtDistance(110), 0, 0.01f);
}

TEST_F(ChaseBrain, ATargetThatJumpsIsNoSpeedToChase) {
    const Ref<PoliceChaseForKqoVehicleAI> cerebro = unidade({0, 0, -30});
    const Ref<MotoristaDaViatura> motorista = cerebro->Motorista();
    RadioDaPolicia::Relatar({}, "teste");
    for (int i = 0; i < 120; ++i) {
        // One sixth of a metre per frame at 60 frames a second makes 10 m/s, the estimate expected
        // after the loop.
        jogador->transform()->setPosition({0, 0, float(i) * 10 / 60});
        RadioDaPolicia::Relatar(jogador->transform()->position(), "teste");
        frame();
    }
    EXPECT_NEAR(motorista->VelocidadeDoAlvo.z, 10, 0.5f);
    // Taken as movement, 100 m in one frame would read as 6000 m/s; the estimate has to stay near
    // the earlier 10.
    jogador->transform()->setPosition(jogador->transform()->position() + Vec3{0, 0, 100});
    RadioDaPolicia::Relatar(jogador->transform()->position(), "teste");
    frame();
    EXPECT_LT(motorista->VelocidadeDoAlvo.length(), 11);
}

TEST_F(ChaseBrain, FiveUnitsCloseInAroundAStillPlayerAndSpreadBehindAMovingOne) {
    std::vector<Ref<PoliceChaseForKqoVehicleAI>> unidades;
    // Offsets of 1 cm make each unit slightly farther from him than the one before, so creation
    // order and distance agree on slots 0 to 4 while the units still start practically together.
    for (int i = 0; i < 5; ++i) unidades.push_back(unidade({float(i) * 0.01f, 0, -10}));
    frame(2);
    // On foot, he has no body: two at his sides, two farther out, the fifth straight at him.
    const struct {
        float x, parada;
    } parado[] = {{-0.8f, 4.8f}, {0.8f, 4.8f}, {-1.92f, 5.6f}, {1.92f, 5.6f}, {0, 5.6f}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const MotoristaDaViatura& motorista = *unidades[size_t(i)]->Motorista();
        EXPECT_EQ(unidades[size_t(i)]->Vaga(), i);
        EXPECT_FALSE(unidades[size_t(i)]->Procurando());
        EXPECT_NEAR(motorista.Destino.x, parado[i].x, 0.05f);
        EXPECT_NEAR(motorista.Destino.z, 0, 0.05f);
        EXPECT_NEAR(motorista.DistanciaDeParada, parado[i].parada, 1e-4f);
    }

    // Running north at 10 m/s: tailing, on his right, on his left, hanging back, and ahead on his right.
    for (int i = 0; i < 90; ++i) {
        jogador->transform()->setPosition({0, 0, float(i) / 6});
        frame();
    }
    const Vec3 ele = jogador->transform()->position();
    const float colando = unidades[0]->DistanciaColando;
    const struct {
        Vec3 destino;
        float parada;
    } correndo[] = {{ele, colando},
                    {ele + Vec3{3, 0, 0}, colando},
                    {ele - Vec3{3, 0, 0}, colando},
                    {ele, colando + 8},
                    {ele + Vec3{3, 0, 6}, colando}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The 0.2 m tolerance is a little over the 0.167 m he covers in one frame, so a goal set
        // from his previous position still passes.
        EXPECT_TRUE(isNear(unidades[size_t(i)]->Motorista()->Destino, correndo[i].destino, 0.2f));
        EXPECT_NEAR(unidades[size_t(i)]->Motorista()->DistanciaDeParada, correndo[i].parada, 1e-4f);
    }
}
TEST_F(ChaseBrain, SeesThePlayerFromInsideItsOwnBodyButNotThroughAWall) {
    const Ref<PoliceChaseForKqoVehicleAI> cerebro = unidade({0, 0, -50});
    const Ref<BoxCollider> carroceria = cerebro->object()->add<BoxCollider>();
    carroceria->setCenter({0, 0.8f, 0});
    // The box reaches 2.2 m ahead of and behind the unit's centre and from the ground to 1.6 m, so
    // a line of sight starting inside it must ignore it.
    carroceria->setSize({1.8f, 1.6f, 4.4f});
    const Ref<BoxCollider> muro = SceneObject::create("Muro")->add<BoxCollider>();
    muro->transform()->setPosition({0, 2, -25});
    muro->setSize({20, 4, 0.5f});
    RadioDaPolicia::Encerrar();
    run(1);
    EXPECT_FALSE(RadioDaPolicia::Vista());
    // Only the wall goes. The unit's own box remains, so the sighting that follows proves it was
    // the wall, not the body, that hid him.
    destroyNow(muro->object().get());
    run(1);
    EXPECT_TRUE(RadioDaPolicia::VistoAgora());
}
/// A target faster than 6 m/s is seen within 120 m, walls or not, and a slower one within 15 m; past that only a free
/// line shows him, and a building in the way hides him.
TEST_F(ChaseBrain, SeesThroughABuildingOnlyAFastTargetWithin120MetresOrASlowOneWithin15) {
    ASSERT_TRUE(unidade({0, 0, 0}));
    const Ref<BoxCollider> predio = SceneObject::create("Predio")->add<BoxCollider>();
    predio->setSize({60, 20, 4});
    const Ref<RigidBody> corpo = jogador->add<RigidBody>();
    corpo->setUsesGravity(false);
    const struct {
        float metros, velocidade;
        bool visto;
    } casos[] = {{119, 6.5f, true}, {121, 6.5f, false}, {60, 5.5f, false}, {14, 0, true}, {16, 0, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.metros << " m at " << caso.velocidade << " m/s");
        const Vec3 ele{0, 0, caso.metros};
        predio->transform()->setPosition({0, 10, caso.metros / 2});
        RadioDaPolicia::Encerrar();
        // The condition never holds, so this lasts the full second, putting him back in place each
        // frame. His velocity is sideways and would otherwise carry him up to 6.5 m off the spot.
        runUntil(
            [&] {
                corpo->setPosition(ele);
                corpo->setVelocity({caso.velocidade, 0, 0});
                return false;
            },
            1);
        EXPECT_EQ(RadioDaPolicia::Vista(), caso.visto);
    }
    // With the building gone a free line shows the slow one too.
    destroyNow(predio->object().get());
    // He is still at 16 m and standing from the last case, beyond the 15 m limit, so only the free
    // line can reveal him.
    RadioDaPolicia::Encerrar();
    run(1);
    EXPECT_TRUE(RadioDaPolicia::VistoAgora());
    EXPECT_EQ(*RadioDaPolicia::QuemViu, "Unidade");
}

/// A straight road with the police mesh over it.
struct Estrada {
    Navigation::Handle malha = 0;
    Estrada() {
        const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
        // The floor's top lies at height 0, level with the mesh, and runs from z -400 to 100, 10 m
        // past the mesh at both ends.
        chao->setCenter({0, -0.5f, -150});
        chao->setSize({40, 1, 500});
        NavGeometry geometria;
        const std::vector<Vec3> cantos{{-6, 0, -390}, {6, 0, -390}, {6, 0, 90}, {-6, 0, 90}};
        // Both triangles are wound so that their normals point up.
        const std::vector<uint32_t> triangulos{0, 2, 1, 0, 3, 2};
        geometria.addTriangles(cantos, triangulos, 0);
        malha = Navigation::add(NavMesh::bake(geometria, {.cellSize = 0.6f}));
    }
    // The mesh is registered outside this object, so it is taken out here when the test's scope
    // ends.
    ~Estrada() { Navigation::remove(malha); }
};

// A unit in the air comes back on his trail well behind him; a bike that made no progress out of sight near him comes
// back nearer.
TEST_F(ChaseBrain, AUnitThatFellOrStuckComesBackOnHisTrail) {
    Estrada estrada;
    // The trail leads up to the player at the origin, so behind him means negative z. The units
    // start at z 60, ahead of him, and cannot meet the bounds below without being moved.
    for (float z = -300; z <= 0; z += 2) RastroDoJogador::Registrar({0, 0, z});
    const struct {
        bool noChao;
        const char* motivo;
        float segundos, perto, longe;
    } casos[] = {{false, "caiu", 3, 125, 205}, {true, "presa perto 4 s", 4.6f, 30, 115}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        const Ref<PoliceChaseForKqoVehicleAI> cerebro = unidade({0, 0.5f, 60});
        cerebro->get<VeiculoDeTeste>()->Chao = caso.noChao;
        RadioDaPolicia::Relatar({}, "teste");
        run(caso.segundos);
        EXPECT_EQ(cerebro->Renascimentos(), 1);
        EXPECT_TRUE(cerebro->UltimoReaparecimento().starts_with(caso.motivo)) << cerebro->UltimoReaparecimento();
        const Vec3 onde = cerebro->transform()->position();
        EXPECT_LT(onde.z, -caso.perto);
        EXPECT_GT(onde.z, -caso.longe);
        // Removed at once, so the next case starts with a single unit.
        destroyNow(cerebro->object().get());
    }
}

} // namespace
} // namespace ZavivuvAzuv
