/*
 * Rides a bike round a yard, or feeds in times and collisions by hand, and checks which complaints
 * the passenger raises and how many stars each costs. The first fixture ties together a ride, a
 * pillion and the rating, whose callback stores every text and weight in `ouvidas`. Time reaches
 * the rating only through Medir, either once after each frame or alone with one large step.
 * Collisions are handed straight to AoBater. The second fixture leaves the rating out and listens
 * to the component on the bike's own body, to show which contacts arrive there and with what speed
 * and mass.
 */
#include "game/people/corrida/AvaliacaoDaCorrida.h"

#include "engine/physics/Contact.h"
#include "game/bike/rider/RidingYard.h"
#include "game/people/corrida/BatidaDaMoto.h"
#include "game/people/garupa/GarupaDaMoto.h"

#include <gtest/gtest.h>

using namespace KelsaUber;

/// A 1000 m ride from the yard to a point far off, watched from the start.
class AvaliacaoTest : public RidingYard {
protected:
    AvaliacaoTest() {
        destino = SceneObject::create("Destino");
        destino->transform()->setPosition({0, 0, 900});
        corrida->MetrosDaViagem = 1000;
        corrida->PontoDeDestino = destino->transform();
        garupa = GarupaDaMoto::De(bike);
        avaliacao = std::make_unique<AvaliacaoDaCorrida>(
            corrida, garupa, [this](const std::string& texto, float peso) { ouvidas.emplace_back(texto, peso); });
    }

    /// Frames of riding with the bike held at that wheelie angle.
    void Andar(double segundos, float grau = 0) {
        // The division is cut to whole frames, so the time ridden can fall short of the request by
        // up to a frame. The tests therefore keep clear of each limit instead of landing on it.
        for (int i = 0; i < int(segundos / kFrame); ++i) {
            controller().wheelieAngle = grau;
            frame();
            // Written a second time so that Medir reads the wanted angle, whatever the frame's own
            // update left in the controller.
            controller().wheelieAngle = grau;
            avaliacao->Medir(Time::delta());
        }
    }

    std::vector<std::string> Textos() const {
        std::vector<std::string> textos;
        for (const auto& [texto, peso] : ouvidas) textos.push_back(texto);
        return textos;
    }

    // A null body stands for the static world. The contact then names the destination object, so
    // it still has something to point at.
    Contact Batida(Ref<RigidBody> outro, float velocidade) const {
        return {.otherBody = outro,
                .otherObject = outro ? outro->object() : destino,
                .relativeVelocity = {0, 0, -velocidade}};
    }

    Ref<SceneObject> destino;
    std::shared_ptr<CorridaDeMoto> corrida = std::make_shared<CorridaDeMoto>();
    std::shared_ptr<GarupaDaMoto> garupa;
    std::unique_ptr<AvaliacaoDaCorrida> avaliacao;
    std::vector<std::pair<std::string, float>> ouvidas;
};

TEST_F(AvaliacaoTest, AWheelieCostsAStarAfterItsFirstMomentsAndAgainEverySixSecondsItLasts) {
    Andar(0.5, 20);
    Andar(3);
    EXPECT_TRUE(ouvidas.empty()); // too short to count

    Andar(0.7, 20);
    ASSERT_EQ(Textos(), std::vector<std::string>{"Empinou a moto comigo na garupa!"});
    // The wheel has now been up for 0.7 + 5.6 = 6.3 s, and the next call makes it 6.9 s. The first
    // complaint came between 0.5 and 0.7 s, so the repeat six seconds later falls between these
    // two calls.
    Andar(5.6, 20);
    EXPECT_EQ(ouvidas.size(), 1u);
    Andar(0.6, 20);
    ASSERT_EQ(ouvidas.size(), 2u);
    EXPECT_EQ(ouvidas[1].first, "Continuou empinando mesmo eu pedindo pra parar!");
    EXPECT_EQ(ouvidas[1].second, 1);

    // Down and up again at once: he gives the rider 2.5 s before he complains anew.
    Andar(0.3);
    // Since the wheel came down, 0.3 + 1.8 = 2.1 s have passed here and 2.8 s after the next call,
    // one on each side of the pause.
    Andar(1.8, 20);
    EXPECT_EQ(ouvidas.size(), 2u);
    Andar(0.7, 20);
    ASSERT_EQ(ouvidas.size(), 3u);
    EXPECT_EQ(ouvidas[2].first, "Empinou a moto comigo na garupa!");
    // The complaints reach the ride itself as well as the callback, and their cost brings the five
    // stars down to two.
    EXPECT_EQ(corrida->Reportes.size(), 3u);
    EXPECT_EQ(corrida->EstrelasAgora(), 2);
}

TEST_F(AvaliacaoTest, ARideRunsLateAtItsExpectedTimeAndLaterStillAtOnePointSevenTimesIt) {
    EXPECT_NEAR(avaliacao->Esperado(), 192, 0.01f);
    // One step may be of any length: 191 s stays just short of the 192 s expected for 1000 m.
    avaliacao->Medir(191);
    EXPECT_TRUE(ouvidas.empty());
    // The total is now 391 s, beyond both 192 s and 1.7 × 192 = 326.4 s. The second complaint has
    // to wait for another call, however short.
    avaliacao->Medir(200); // past both at once: one a step
    EXPECT_EQ(Textos(), std::vector<std::string>{"A corrida está demorando demais."});
    avaliacao->Medir(1);
    EXPECT_EQ(Textos(),
              (std::vector<std::string>{"A corrida está demorando demais.", "Muito devagar! Vou chegar atrasado."}));
    // Each of the two lateness complaints is made once in a ride, so more delay adds nothing.
    avaliacao->Medir(1000);
    EXPECT_EQ(ouvidas.size(), 2u);
}

TEST_F(AvaliacaoTest, StandingStillFarFromTheDropOffIsSlowButNotNearIt) {
    Andar(30.5);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Está andando muito devagar!"});
    EXPECT_FLOAT_EQ(ouvidas[0].second, 0.75f);
    Andar(31);
    EXPECT_EQ(ouvidas.size(), 1u); // not again for 45 s

    // With these 45 s, 76 s will have passed since the complaint, so the 45 s pause is over. Only
    // the destination being 50 m away can keep him quiet.
    destino->transform()->setPosition(bike->transform()->position() + Vec3(0, 0, 50));
    Andar(45);
    EXPECT_EQ(ouvidas.size(), 1u);
}

TEST_F(AvaliacaoTest, PassingCarsTooCloseAtSpeedCostsHalfAStarAtMostOnceInTwoSeconds) {
    const Vec3 frente = bike->BikeFlatForward();
    const Vec3 direita = cross(Vec3::up(), frente);
    // `lado` is metres to the right of the bike's line and `adiante` metres along it. A block is
    // 1.8 m wide, so at 1.85 m its near side is 0.95 m from that line. Being kinematic, it stays
    // put if touched.
    const auto carro = [&](float lado, float adiante, float massa) {
        const Ref<SceneObject> objeto = addBlock(frente * adiante + direita * lado + Vec3(0, 0.8f, 0), {1.8f, 1.4f, 4});
        objeto->transform()->setRotation(Quat::look(frente));
        const Ref<RigidBody> corpo = objeto->add<RigidBody>();
        corpo->setMass(massa);
        corpo->setKinematic(true);
        return corpo;
    };
    carro(1.85f, 40, 1200);
    carro(-1.85f, 41, 1200); // passed with the first
    carro(1.85f, 110, 150);  // too light to be a car
    carro(-1.85f, 150, 1400);
    getOn();
    hold(Key::W);
    float maisRapido = 0;
    // Ends 20 m past the last block, or after 14 s of frames if the bike never gets that far.
    for (int i = 0; i < int(14 / kFrame) && dot(bike->transform()->position(), frente) < 170; ++i) {
        frame();
        avaliacao->Medir(Time::delta());
        maisRapido = std::max(maisRapido, garupa->Velocidade());
    }
    hold(Key::W, false);
    // Guards the set-up: the complaint needs speed, so a bike that crawled past would make the
    // checks below meaningless.
    ASSERT_GT(maisRapido, 7.f);
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Passou muito perto dos carros!", "Passou muito perto dos carros!"}));
    // Two passes at half a star each. The pair at 40 and 41 m counts as one and the 150 kg block
    // not at all.
    EXPECT_FLOAT_EQ(corrida->Penalidade, 1);
}

TEST_F(AvaliacaoTest, CrashesCostByWhatWasHitAndHowHard) {
    const Ref<RigidBody> carro = addBlock({5, 1, 5}, {2, 1.4f, 4})->add<RigidBody>();
    carro->setMass(1100);
    const Ref<RigidBody> caixa = addBlock({-5, 1, 5}, {0.5f, 0.5f, 0.5f})->add<RigidBody>();
    caixa->setMass(20);
    // Three hits that must stay quiet: a 20 kg box even at 12 m/s, the static world at 6.5 m/s and
    // a car at 1.5 m/s. The later ones, a car at 3 m/s and the static world at 9 m/s, do count, so
    // a car needs far less speed.
    avaliacao->AoBater(Batida(caixa, 12));
    avaliacao->AoBater(Batida(nullptr, 6.5f));
    avaliacao->AoBater(Batida(carro, 1.5f));
    EXPECT_TRUE(ouvidas.empty());

    avaliacao->AoBater(Batida(carro, 3));
    avaliacao->AoBater(Batida(nullptr, 9)); // within 3 s of the last
    EXPECT_EQ(ouvidas, (std::vector<std::pair<std::string, float>>{{"Bateu num carro comigo na garupa!", 1.5f}}));
    // Medir is not called in this test, so the 3 s between crashes cannot depend on the steps
    // given to it. Running the game is what lets them pass.
    run(3.1);
    avaliacao->AoBater(Batida(nullptr, 9));
    EXPECT_EQ(ouvidas.back(), (std::pair<std::string, float>{"Bateu a moto! Quase caí.", 1}));

    // The listener on the bike's body goes with the ride.
    ASSERT_TRUE(garupa->Corpo()->get<BatidaDaMoto>());
    avaliacao->Encerrar();
    // The component is looked for only after some frames, which leaves room for a removal that
    // takes effect at the end of one.
    run(0.1);
    EXPECT_FALSE(garupa->Corpo()->get<BatidaDaMoto>());
}

/// The bike's own collisions, as the rating hears them, on a road of slabs with a kerb.
class BatidaDaMotoTest : public RidingYard {
protected:
    // Plain values copied out of a contact while it is reported, so the checks after the ride need
    // none of the objects involved.
    struct Batida {
        float velocidade;
        float massa; ///< 0 for the static world.
        std::string com;
    };

    BatidaDaMotoTest() {
        frente = bike->BikeFlatForward();
        // Slabs flush with the yard every 6 m, each a seam, then a kerb to ride up and one to ride down.
        for (int i = 0; i < 10; ++i) Laje(6 * i + 3, 6, 0, "Laje");
        // This slab covers 63 to 69 m and the next 69 to 75 m, so the bike climbs 0.12 m twice and
        // then drops 0.24 m. The ten flush slabs before them cover 0 to 60 m.
        Laje(66, 6, 0.12f, "Meio-fio");
        Laje(72, 6, 0.24f, "Meio-fio");
        Ouvir();
    }

    // Starts a fresh record on the bike now parked. It has to be called again after each park, or
    // `batidas` would still hold the previous bike's contacts.
    void Ouvir() {
        batidas.clear();
        const Ref<SceneObject> corpo = bike->Controlador()->bikeReferences.BikeRb->object();
        corpo->getOrAdd<KelsaUber::BatidaDaMoto>()->AoBater = [this](const Contact& c) {
            batidas.push_back({c.relativeVelocity.length(), c.otherBody ? c.otherBody->mass() : 0.f,
                               c.otherObject ? c.otherObject->name() : std::string()});
        };
    }

    void Laje(float adiante, float comprimento, float altura, const char* nome) const {
        // The block always reaches 0.2 m below the ground and its top lies at `altura`. For 0.12
        // the centre is at -0.04 and the height 0.32, which puts the top at -0.04 + 0.16 = 0.12.
        const Ref<SceneObject> laje =
            addBlock(frente * adiante + Vec3(0, altura / 2 - 0.1f, 0), {6, 0.2f + altura, comprimento});
        laje->setName(nome);
        laje->transform()->setRotation(Quat::look(frente));
    }

    /// Full throttle straight on until that far, or until it stops.
    void Correr(float ate) {
        getOn();
        hold(Key::W);
        // The 20 s limit ends the run when a wall or a car stops the bike short of `ate`.
        // `maisRapido` is not reset here, so it keeps the highest speed of all runs in a test.
        for (int i = 0; i < int(20 / kFrame) && dot(bike->transform()->position(), frente) < ate; ++i) {
            frame();
            maisRapido = std::max(maisRapido, bike->Controlador()->bikeReferences.BikeRb->velocity().length());
        }
        hold(Key::W, false);
    }

    Vec3 frente;
    std::vector<Batida> batidas;
    float maisRapido = 0;
};

TEST_F(BatidaDaMotoTest, SeamsAndKerbsRaiseNoCrashButAWallAndACarDoWithTheirSpeedAndMass) {
    const Ref<SceneObject> carro = addBlock(frente * 100 + Vec3(0, 0.95f, 0), {2, 1.5f, 4.2f});
    carro->setName("Carro");
    carro->add<RigidBody>()->setMass(1100);
    // The car stands at 100 m, so aiming for 110 m makes the bike run into it instead of stopping
    // before it.
    Correr(110);
    ASSERT_GT(maisRapido, 9.f);
    bool bateuNoCarro = false;
    for (const Batida& b : batidas) {
        if (b.com == "Carro") {
            bateuNoCarro = true;
            EXPECT_FLOAT_EQ(b.massa, 1100);
            EXPECT_GT(b.velocidade, 2.f);
        } else {
            // Seams and kerbs may well be reported, but a contact with the static world must stay
            // at or below 7 m/s. The wall further down has to exceed that same figure.
            EXPECT_FALSE(b.massa == 0 && b.velocidade > 7) << b.com << " at " << b.velocidade << " m/s";
        }
    }
    EXPECT_TRUE(bateuNoCarro);

    park("Vevir");
    // Direction and listener both belong to the parked bike, so both are taken again before the
    // wall is placed along the new line.
    frente = bike->BikeFlatForward();
    Ouvir();
    addBlock(frente * 45 + Vec3(0, 1.5f, 0), {6, 3, 1})->setName("Muro");
    Correr(50);
    const auto muro = std::ranges::find_if(batidas, [](const Batida& b) { return b.com == "Muro"; });
    ASSERT_NE(muro, batidas.end());
    EXPECT_GT(muro->velocidade, 7.f);
    // The wall has no rigid body, so it reports the 0 of the static world.
    EXPECT_EQ(muro->massa, 0);
}
