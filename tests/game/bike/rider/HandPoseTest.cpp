#include "RidingYard.h"

#include "game/bike/hands/DedosDoPiloto.h"

using KelsaBikeIntegration::ManetesDaMoto;

namespace {

/// A lever on a bar, as a bike model carries it, for the geometry alone.
struct Bar {
    Ref<SceneObject> root = SceneObject::create("Moto");
    Ref<SceneObject> bar = SceneObject::create("Guidao");
    Ref<SceneObject> lever = SceneObject::create("Manete do Freio");
    Ref<ManetesDaMoto> hands;

    Bar() {
        bar->transform()->setParent(root->transform());
        lever->transform()->setParent(bar->transform());
        hands = root->add<ManetesDaMoto>();
        hands->maneteDoFreio = lever->transform();
        hands->pivoDoFreio = {};
        hands->pontaDoFreio = {0.1f, 0, 0};
        hands->eixoDoFreio = {0, 1, 0};
    }
};

float turnOf(const Transform& lever, Quat rest) {
    return angle(lever.localRotation(), rest);
}

} // namespace

class HandGeometry : public GameTest {};

TEST_F(HandGeometry, AnUnmeasuredBladeIsEstimatedFromPivotAndTipAndBowsTowardTheRider) {
    Bar b;
    b.hands->laminaDoFreio = {{0, 0, 0, 0.005f}}; // one point is no measured blade
    const std::span<const Vec4> line = b.hands->LinhaDaLamina(1);
    ASSERT_EQ(line.size(), 10u);
    EXPECT_NEAR(line.front().x, 0.02f, 1e-5);
    EXPECT_NEAR(line.back().x, 0.1f, 1e-5);
    EXPECT_NEAR(line.back().z, 0, 1e-5); // back on the straight line at the tip
    float deepest = 0;
    for (const Vec4& p : line) {
        EXPECT_NEAR(p.y, 0, 1e-6);
        EXPECT_LE(p.z, 1e-6f); // bowed along -z
        deepest = math::min(deepest, p.z);
    }
    EXPECT_NEAR(deepest, -0.0085f * ManetesDaMoto::CurvaDaLamina(line[4].x / 0.1f), 1e-4);
    EXPECT_GE(deepest, -0.0085f - 1e-6f);
    EXPECT_NEAR(line[5].w, 0.005f, 1e-6);
    EXPECT_NEAR(line.back().w, 0.0095f, 1e-6);
    EXPECT_EQ(ManetesDaMoto::CurvaDaLamina(0.55f), 1);
    EXPECT_EQ(ManetesDaMoto::CurvaDaLamina(0.97f), 0);

    // Pivot and tip on one point give no blade, and a zero axis no blade line.
    b.hands->pontaDoFreio = {};
    EXPECT_TRUE(b.hands->LinhaDaLamina(1).empty());
    b.hands->pontaDoFreio = {0.1f, 0, 0};
    b.hands->eixoDoFreio = {};
    EXPECT_FALSE(b.hands->TemLinhaDaLamina(1));
}

TEST_F(HandGeometry, DistancesAndCutsOfTheBladeInTheWorld) {
    Bar b;
    b.root->transform()->setPosition({1, 2, 3});
    b.hands->laminaDoFreio = {{0, 0, 0, 0.005f}, {0.05f, 0, 0, 0.005f}, {0.1f, 0, 0, 0.009f}};
    b.hands->PosarAgora(nullptr, 0, 0);
    b.hands->LaminaNoMundo(1, 0);
    ASSERT_EQ(b.hands->PontosDaLamina(), 3);
    int segment = -1;
    EXPECT_NEAR(b.hands->DistanciaALamina({1.02f, 2, 3}, segment), -0.005f, 1e-5);
    EXPECT_EQ(segment, 0);
    EXPECT_NEAR(b.hands->DistanciaALamina({1.1f, 2.02f, 3}, segment), 0.02f - 0.009f, 1e-5);
    EXPECT_EQ(segment, 1);

    Vec3 cut;
    float radius = 0;
    ASSERT_TRUE(b.hands->CorteDaLamina({1.075f, 2, 3}, {1, 0, 0}, cut, radius, segment));
    EXPECT_NEAR(cut.x, 1.075f, 1e-5);
    EXPECT_NEAR(radius, 0.007f, 1e-5);
    EXPECT_EQ(segment, 1);
    // A plane that misses gives the nearer end.
    ASSERT_TRUE(b.hands->CorteDaLamina({0.9f, 2, 3}, {1, 0, 0}, cut, radius, segment));
    EXPECT_NEAR(cut.x, 1, 1e-5);
    EXPECT_EQ(segment, 0);
    ASSERT_TRUE(b.hands->CorteDaLamina({1.3f, 2, 3}, {1, 0, 0}, cut, radius, segment));
    EXPECT_NEAR(cut.x, 1.1f, 1e-5);
    EXPECT_EQ(segment, 1);

    // Pulled, the blade turns about the axis through the pivot; the closing direction is where it goes.
    Vec3 closing, up;
    b.hands->DirecoesDaLamina(1, 0, closing, up);
    b.hands->LaminaNoMundo(1, 10);
    const Vec3 tip = b.hands->PontoDaLamina(2) - Vec3{1, 2, 3};
    EXPECT_NEAR(angle(tip, {1, 0, 0}), 10, 0.01);
    EXPECT_GT(dot(tip, closing), 0);
    EXPECT_NEAR(up.y, 1, 1e-5);
}

TEST_F(HandGeometry, APointFarFromTheBladeTakesTheSearchsOwnAnswerWithoutSearching) {
    // What a finger's rod measures must not change with the shortcut: a point farther than `basta` from the blade's
    // sphere gets the very value the search would give, and a nearer one its distance.
    Bar b;
    b.hands->laminaDoFreio = {{0, 0, 0, 0.005f}, {0.05f, 0, 0.004f, 0.006f}, {0.1f, 0, 0, 0.009f}};
    b.hands->PosarAgora(nullptr, 0, 0);
    b.hands->LaminaNoMundo(1, 0);
    const float half = ManetesDaMoto::k_MeioDedo;
    for (const float basta : {0.0004f, 0.0008f, 0.003f, std::numeric_limits<float>::max()})
        for (const float x : {-0.01f, 0.0f, 0.03f, 0.07f, 0.11f})
            for (const float off : {0.0f, 0.006f, 0.009f, 0.0125f, 0.016f, 0.02f, 0.025f}) {
                const Vec3 p{x, off, 0.3f * off};
                int segment = 0;
                EXPECT_EQ(b.hands->FolgaDoPonto(1, p, true, false, basta),
                          b.hands->DistanciaALamina(p, segment, basta + half) - half)
                    << basta << " " << x << " " << off;
            }
}

using Change = std::pair<const char*, std::function<void()>>;

// What the pass places once while nothing changed: asked again it is the same, and the bar's moving or turning and
// each of its own changes move it.
template <class Measure, class Apart>
void ExpectEachChangeMovesIt(Bar& b, const Measure& measure, const Apart& apart, std::initializer_list<Change> own) {
    std::vector<Change> changes{
        {"the bar moved",
         [&] {
             b.bar->transform()->setLocalPosition({0, 0.01f, 0});
         }},
        {"the bar turned", [&] { b.root->transform()->setRotation(Quat::euler(0, 30, 0)); }},
    };
    changes.insert(changes.end(), own);
    for (const auto& [what, change] : changes) {
        const auto before = measure();
        EXPECT_EQ(measure(), before) << what;
        change();
        EXPECT_GT(apart(measure(), before), 1e-4f) << what;
    }
}

TEST_F(HandGeometry, ABladePlacedAgainFollowsEachThingItIsPlacedFrom) {
    // The pass asks for the same blade several times a frame, and it is placed only once while nothing changed; each
    // thing it hangs on must still move it.
    Bar b;
    b.hands->laminaDoFreio = {{0, 0, 0, 0.005f}, {0.05f, 0, 0.004f, 0.006f}, {0.1f, 0, 0, 0.009f}};
    b.hands->PosarAgora(nullptr, 0, 0);
    const auto tip = [&](float degrees) {
        b.hands->LaminaNoMundo(1, degrees);
        return b.hands->PontoDaLamina(2);
    };
    ExpectEachChangeMovesIt(
        b, [&] { return tip(10); }, [](Vec3 a, Vec3 b) { return distance(a, b); },
        {
            {"another pivot",
             [&] {
                 b.hands->pivoDoFreio = {0.01f, 0, 0};
             }},
            {"another axis",
             [&] {
                 b.hands->eixoDoFreio = {0, 1, 0.2f};
             }},
            {"another opening", [&] { b.hands->aberturaDoFreio = 3; }},
            {"another line", [&] { b.hands->laminaDoFreio[2].x = 0.12f; }},
        });
    const Vec3 turned = tip(10);
    EXPECT_GT(distance(tip(12), turned), 1e-4f) << "another angle";
}

TEST_F(HandGeometry, AGripPlacedAgainFollowsItsBarAndItsOwnPlace) {
    // The pass places each grip several times a frame and works it out only once while nothing changed; the bar and
    // the grip's own centre and axis must still move it.
    Bar b;
    b.hands->centroDaManoplaDireita = {0.2f, 0, 0};
    b.hands->eixoDaManoplaDireita = {1, 0, 0};
    const auto placed = [&] {
        EXPECT_TRUE(b.hands->ManoplaNoMundo(1, b.bar->transform()));
        EXPECT_EQ(b.hands->CentroDaManoplaNoMundo(1),
                  b.bar->transform()->transformPoint(b.hands->centroDaManoplaDireita));
        return std::pair(b.hands->CentroDaManoplaNoMundo(1), b.hands->EixoDaManoplaNoMundo(1));
    };
    using Placed = std::pair<Vec3, Vec3>;
    ExpectEachChangeMovesIt(
        b, placed,
        [](const Placed& a, const Placed& b) { return distance(a.first, b.first) + distance(a.second, b.second); },
        {
            {"another centre",
             [&] {
                 b.hands->centroDaManoplaDireita = {0.21f, 0, 0};
             }},
            {"another axis",
             [&] {
                 b.hands->eixoDaManoplaDireita = {1, 0.3f, 0};
             }},
        });
    b.hands->eixoDaManoplaDireita = {};
    EXPECT_FALSE(b.hands->ManoplaNoMundo(1, b.bar->transform()));
}

TEST_F(HandGeometry, TheLeverTurnsWithThePullWithinItsTravelAndGoesBackToRestWhenDisabled) {
    Bar b;
    const Quat rest = b.lever->transform()->localRotation();
    b.hands->cursoDoFreio = 30; // more than a lever can travel
    b.hands->PosarAgora(nullptr, 0, 1);
    EXPECT_NEAR(b.hands->GrausDaManete(1), 23, 1e-4);
    EXPECT_NEAR(turnOf(*b.lever->transform(), rest), 23, 0.01);
    b.hands->PosarAgora(nullptr, 0, 0.5f);
    EXPECT_NEAR(turnOf(*b.lever->transform(), rest), 11.5f, 0.01);
    b.hands->setEnabled(false);
    EXPECT_NEAR(turnOf(*b.lever->transform(), rest), 0, 1e-3);
    EXPECT_EQ(b.hands->Freio, 0);
}

TEST(PalmFit, ThePalmIsWhollyOnItsGripNearItsAimAndLetsGoSmoothly) {
    for (const auto& [error, weight] : std::initializer_list<std::pair<float, float>>{
             {0, 1}, {0.018f, 1}, {0.024f, 0.5f}, {0.027f, 0.15625f}, {0.03f, 0}, {0.2f, 0}})
        EXPECT_NEAR(ManetesDaMoto::PesoAlvoDaPalma(error), weight, 1e-5) << error;
}

TEST_F(HandGeometry, TheArmReachesItsTargetAndKeepsItsElbowSideWhenStraightened) {
    const Ref<SceneObject> shoulder = SceneObject::create("Braco");
    const Ref<SceneObject> elbow = SceneObject::create("Antebraco");
    const Ref<SceneObject> wrist = SceneObject::create("Mao");
    elbow->transform()->setParent(shoulder->transform());
    wrist->transform()->setParent(elbow->transform());
    // Bent with the elbow down.
    elbow->transform()->setLocalPosition({0.3f, -0.05f, 0});
    wrist->transform()->setLocalPosition({0.3f, 0.05f, 0});
    Transform& u = *shoulder->transform();
    Transform& f = *elbow->transform();
    Transform& h = *wrist->transform();
    const Quat turn = Quat::angleAxis(30, Vec3::up());
    ManetesDaMoto::DoisOssos(u, f, h, {0.4f, 0, 0.1f}, turn);
    EXPECT_LT((h.position() - Vec3{0.4f, 0, 0.1f}).length(), 1e-4);
    EXPECT_LT(angle(h.rotation(), turn), 0.01);
    EXPECT_LT(f.position().y, 0);
    // Out of reach it stops at 99.5 % of the arm; back in, the elbow bends down again.
    ManetesDaMoto::DoisOssos(u, f, h, {2, 0, 0}, turn);
    const float arm = (f.position() - u.position()).length() + (h.position() - f.position()).length();
    EXPECT_NEAR((h.position() - u.position()).length(), arm * 0.995f, 1e-3);
    ManetesDaMoto::DoisOssos(u, f, h, {0.35f, 0, 0}, turn);
    EXPECT_LT((h.position() - Vec3{0.35f, 0, 0}).length(), 1e-4);
    EXPECT_LT(f.position().y, -0.01f);
}

class HandPose : public RidingYard {
protected:
    Ref<ManetesDaMoto> hands() const { return bike->get<ManetesDaMoto>(); }
};

TEST_F(HandPose, TheRidersFingersAreMeasuredOnceAndSharedAndHisPoseIsLeftAsItWas) {
    getOn();
    const Ref<Animator> rider = body();
    ASSERT_TRUE(rider);
    const std::shared_ptr<ManetesDaMoto::DedosDoPiloto> rig = ManetesDaMoto::DedosDe(rider);
    ASSERT_TRUE(rig->TemDedos);
    EXPECT_EQ(hands()->Dedos(), rig);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(rig->Ossos[i]) << i;
        EXPECT_NEAR(rig->Eixo[i].length(), 1, 1e-4) << i;
        EXPECT_GT(rig->Seg[i].length(), 0.005f) << i;
    }
    for (int f = 0; f < 10; ++f) EXPECT_TRUE(rig->Completo[f]) << f;
    // His skin is read from his body's mesh: real points on every finger bone and both palms, at most 24 a bone and
    // 48 for a thumb's bone or a palm, each weighed to bones of its own hand.
    EXPECT_TRUE(rig->TemPele);
    for (int slot = 0; slot < 32; ++slot) {
        const int points = rig->PeleFim[slot] - rig->PeleInicio[slot];
        EXPECT_GT(points, 0) << slot;
        EXPECT_LE(points, slot >= 30 || slot % 15 < 3 ? 48 : 24) << slot;
        if (points > 0) {
            EXPECT_EQ(rig->PeleRaio[rig->PeleInicio[slot]], 0) << slot;
        }
    }
    for (size_t i = 0; i < rig->PeleRaio.size(); ++i) {
        float weight = 0;
        for (int j = 0; j < 4; ++j) {
            ASSERT_LT(rig->PeleOsso[4 * i + j], 16);
            if (rig->PeleOsso[4 * i + j] >= 0) weight += rig->PelePeso[4 * i + j];
        }
        ASSERT_NEAR(weight, 1, 1e-4) << i;
    }
    // The flexed pose curls a finger by its full bend: 85 degrees at an index knuckle.
    EXPECT_NEAR(rig->GrausDoMusculo[3], 85, 1);
    // The ring finger grips tighter than the relaxed hand.
    EXPECT_GT(angle(rig->PoseFirme[9], rig->Reto[9]), angle(rig->PoseSolta[9], rig->Reto[9]));

    // Measuring again leaves the rider's bones where they were.
    const Quat before = rig->Ossos[20]->localRotation();
    ManetesDaMoto::RecalcularPoses();
    EXPECT_EQ(ManetesDaMoto::DedosDe(rider), rig);
    EXPECT_EQ(rig->Ossos[20]->localRotation(), before);
}

TEST_F(HandPose, BrakingTurnsTheLeverAndCurlsTheFingersOntoItWithoutGoingInside) {
    getOn();
    run(1);
    const Ref<Transform> lever = hands()->maneteDoFreio;
    ASSERT_TRUE(lever);
    const Quat rest = lever->localRotation();
    EXPECT_TRUE(hands()->TemGrausNaLamina(1, 1));
    EXPECT_TRUE(hands()->TemGrausNaLamina(0, 2));
    // At rest the ring and little fingers close snugly round the grips, the others lie on the blades, and the thumbs,
    // which the bridge's pose puts into the grips, are swung out of them.
    const float restGap = math::min(hands()->FolgaDosDedos(0), hands()->FolgaDosDedos(1));
    EXPECT_GE(restGap, 0);
    EXPECT_LT(restGap, 0.002f);

    launch(8);
    hold(Key::S);
    float steepest = 0, last = 0, gap = restGap;
    for (int i = 0; i < 18; ++i) {
        frame();
        const float turn = turnOf(*lever, rest);
        steepest = math::max(steepest, math::abs(turn - last));
        last = turn;
        gap = math::min(gap, hands()->FolgaDosDedos(1));
    }
    hold(Key::S, false);
    // Asked for 0.8 of its travel, the lever stops where it meets the ring finger round the grip.
    EXPECT_NEAR(hands()->GrausPedidos(1), 0.8f * 16, 0.01f);
    EXPECT_LE(last, 0.8f * 16 + 0.01f);
    EXPECT_GT(last, 4);
    EXPECT_NEAR(hands()->GrausDaManete(1), last, 0.01f);
    // The pull eases in over 0.08 s: never a jump.
    EXPECT_LT(steepest, 16 * kFrame / 0.08f * 1.6f);
    // Hooked round the pulled blade the fingertips come close to it, but a finger never goes through.
    EXPECT_GE(gap, 0);
}

TEST_F(HandPose, TheFingerGapIsTheLeastOverEveryPointOfEveryFingerWhileHeBrakes) {
    // The gap leaves the blade unmeasured where its sphere says a point cannot be the nearest: it must still be the
    // least over every point measured whole.
    getOn();
    run(1);
    launch(8);
    hold(Key::S);
    const std::shared_ptr<ManetesDaMoto::DedosDoPiloto> rig = hands()->Dedos();
    ASSERT_TRUE(rig && rig->TemDedos);
    for (int i = 0; i < 12; ++i) {
        frame();
        for (int hand = 0; hand < 2; ++hand) {
            const float gap = hands()->FolgaDosDedos(hand);
            float least = std::numeric_limits<float>::max();
            for (int bone = 0; bone < 15; ++bone) {
                const Ref<Transform>& b = rig->Ossos[hand * 15 + bone];
                if (!b) continue;
                const Vec3 seg = b->rotation() * rig->Seg[hand * 15 + bone];
                for (const float t : {0.25f, 0.55f, 0.85f})
                    least = math::min(least, hands()->FolgaDoPonto(hand, b->position() + seg * t,
                                                                   hands()->TemLinhaDaLamina(hand), true));
            }
            EXPECT_EQ(gap, least) << i << " " << hand;
        }
    }
    hold(Key::S, false);
}

TEST_F(HandPose, TheThrottleRollsTheRightWristWithoutStretchingTheArm) {
    getOn();
    run(1);
    const std::shared_ptr<ManetesDaMoto::DedosDoPiloto> rig = hands()->Dedos();
    ASSERT_TRUE(rig);
    const Quat idle = rig->Maos[1]->rotation() * bike->transform()->rotation().inverse();
    hold(Key::W);
    run(0.4);
    EXPECT_GT(hands()->GestoDoAcelerador(), 0.9f);
    const Quat open = rig->Maos[1]->rotation() * bike->transform()->rotation().inverse();
    EXPECT_GT(angle(idle, open), 10);
    const float upper = (rig->Antebracos[1]->position() - rig->Bracos[1]->position()).length();
    const float fore = (rig->Maos[1]->position() - rig->Antebracos[1]->position()).length();
    EXPECT_LE((rig->Maos[1]->position() - rig->Bracos[1]->position()).length(), (upper + fore) * 0.995f + 1e-4f);
    hold(Key::W, false);
}

TEST_F(HandPose, OnTheContactTestBikeThePalmSitsOnItsGripAndTheFingersWrapItOnlyWithThePalmFitSwitchedOn) {
    destroyNow(bike->object());
    bike = clone(Resources::loadTemplate(content::kContactTestBike), Vec3(), Quat())->get<LqmBikeDriveSource>();
    run(1);
    getOn();
    // Contact is on, but the palm fit is off in the game: no hand comes onto its grip for contact.
    for (int hand : {0, 1}) {
        EXPECT_EQ(hands()->PesoDaPalma(hand), 0) << hand;
        EXPECT_FALSE(hands()->MaoPorContato(hand)) << hand;
    }
    *ManetesDaMoto::EncaixeDaPalmaLigado = true;
    run(0.5);
    for (int hand : {0, 1}) {
        EXPECT_NEAR(hands()->PesoDaPalma(hand), 1, 1e-4) << hand << " before " << hands()->PalmaAntes(hand);
        EXPECT_NEAR(hands()->PalmaDepois(hand), *ManetesDaMoto::FolgaDaPalma, 0.01f) << hand;
        EXPECT_TRUE(hands()->MaoPorContato(hand)) << hand;
        // Wrapped round the grip and hooked round the blade, the fingers rest on them without going in.
        EXPECT_GE(hands()->FolgaDosDedos(hand), 0) << hand;
        EXPECT_LT(hands()->FolgaDosDedos(hand), 0.003f) << hand;
    }
}

TEST_F(HandPose, OnTheContactTestBikeAFullPullKeepsEveryFingerOutOfTheBladeAndTheGrip) {
    destroyNow(bike->object());
    bike = clone(Resources::loadTemplate(content::kContactTestBike), Vec3(), Quat())->get<LqmBikeDriveSource>();
    run(1);
    getOn();
    *ManetesDaMoto::FreioForcado = 1;
    float gap = std::numeric_limits<float>::max();
    for (int i = 0; i < 20; ++i) {
        frame();
        gap = math::min(gap, hands()->FolgaDosDedos(1));
    }
    // The lever goes no farther than asked, or than where it would press 3.2 mm into the fingers round the grip.
    EXPECT_NEAR(hands()->GrausPedidos(1), 16, 0.01f);
    EXPECT_LE(hands()->GrausDaManete(1), 16);
    EXPECT_GT(hands()->GrausDaManete(1), 1);
    EXPECT_GE(gap, 0);
}

class ContactHands : public HandPose {
protected:
    void SetUp() override {
        destroyNow(bike->object());
        bike = clone(Resources::loadTemplate(content::kContactTestBike), Vec3(), Quat())->get<LqmBikeDriveSource>();
        run(1);
        getOn();
        *ManetesDaMoto::EncaixeDaPalmaLigado = true;
    }

    /// Every finger of both hands has its contact solution, none is inside its grip or blade, and the pass kept to its
    /// budget, each step's evaluations adding up to the whole.
    void expectSolved(const char* when) const {
        for (int hand : {0, 1}) {
            ASSERT_TRUE(hands()->MaoPorContato(hand)) << when << hand;
            for (int finger = 0; finger < 5; ++finger) {
                EXPECT_TRUE(hands()->DedoPorContato(hand, finger))
                    << when << hands()->EstadoDoDedo(hand, finger) << " why " << hands()->PorQueFalhou(hand, finger);
            }
            EXPECT_GE(hands()->FolgaDosDedos(hand), 0) << when << hand;
        }
        EXPECT_LE(hands()->Avaliacoes(), *ManetesDaMoto::OrcamentoPorQuadro) << when;
        int sum = 0;
        for (int part : hands()->CustoPorParte) sum += part;
        EXPECT_LE(sum, hands()->Avaliacoes()) << when;
    }
};

TEST_F(ContactHands, EachFingerIsSolvedOnItsGripOrBladeAndTheHandIsStoredWhileNothingMoves) {
    run(1);
    expectSolved("settled ");
    // The wraps lie a skin's clearance from the grip, the hooks touch their blade at about the aimed pad height, with
    // the last phalanx, on the blade's far face, and closed part of the way.
    for (int hand : {0, 1}) {
        for (int finger : {0, 3, 4}) {
            float grip = 0, blade = 0;
            EXPECT_NEAR(hands()->MedirDedoAgora(hand, finger, grip, blade), *ManetesDaMoto::FolgaDaPele, 0.0025f)
                << hand << finger;
        }
        for (int blade : {0, 1}) {
            EXPECT_GT(hands()->Fechamento(hand, blade), 0) << hand << blade;
            EXPECT_LT(hands()->Fechamento(hand, blade), 1) << hand << blade;
            EXPECT_NEAR(hands()->AlturaDaPolpa(hand, blade), *ManetesDaMoto::AlturaDaPolpaNaLamina, 0.006f);
            EXPECT_GE(hands()->FolgaNaLamina(hand, blade), 0);
            EXPECT_FALSE(hands()->Buscando(hand, blade));
        }
        // Nothing moved: the stored solution is used again, at the cost of the palm fit alone.
        EXPECT_EQ(hands()->MotivoDaMao(hand), 0) << hand;
        EXPECT_EQ(hands()->NaoGuardou(hand), 0) << hand;
    }
    EXPECT_EQ(hands()->Avaliacoes(), hands()->CustoPorParte[0]);

    // A new pull of the brake is a new request: the right hand works again, the left keeps its solution.
    *ManetesDaMoto::FreioForcado = 0.7f;
    frame();
    EXPECT_EQ(hands()->MotivoDaMao(1), 3);
    EXPECT_EQ(hands()->MotivoDaMao(0), 0);
    run(0.5);
    // The throttle rolls the right hand round its grip: it has moved, and works again.
    hold(Key::W);
    bool moved = false;
    for (int i = 0; i < 5 && !moved; ++i) {
        frame();
        moved = hands()->MotivoDaMao(1) == 2;
    }
    EXPECT_TRUE(moved);
    hold(Key::W, false);
    run(0.5);
    expectSolved("pulled ");
    EXPECT_NEAR(hands()->GrausPedidos(1), 0.7f * 16, 0.01f);
    EXPECT_LE(hands()->GrausDaManete(1), hands()->GrausPedidos(1) + 0.01f);
    *ManetesDaMoto::FreioForcado = std::numeric_limits<float>::quiet_NaN();
}

TEST_F(ContactHands, WorkThatDoesNotFitTheBudgetWaitsAndAnImmediatePoseSolvesEverythingAtOnce) {
    // No room at all: nothing is solved and each hand says its work is pending.
    *ManetesDaMoto::OrcamentoPorQuadro = 0;
    ManetesDaMoto::RecalcularPoses();
    run(0.5);
    for (int hand : {0, 1}) {
        ASSERT_TRUE(hands()->MaoPorContato(hand)) << hand;
        EXPECT_EQ(hands()->NaoGuardou(hand), 1) << hand;
        for (int finger = 0; finger < 5; ++finger) EXPECT_FALSE(hands()->DedoPorContato(hand, finger)) << finger;
        EXPECT_GE(hands()->FolgaDosDedos(hand), 0) << hand;
    }
    // The budget back, the work is carried over the next frames until every finger is solved.
    *ManetesDaMoto::OrcamentoPorQuadro = ManetesDaMoto::k_OrcamentoPorQuadro;
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        frame();
        most = std::max(most, hands()->Avaliacoes());
    }
    expectSolved("carried over ");
    EXPECT_LE(most, ManetesDaMoto::k_OrcamentoPorQuadro);

    // Without the budget, one pass solves both hands from nothing.
    ManetesDaMoto::RecalcularPoses();
    hands()->PosarAgora(body(), 0, 0.5f);
    for (int hand : {0, 1})
        for (int finger = 0; finger < 5; ++finger) EXPECT_TRUE(hands()->DedoPorContato(hand, finger)) << hand << finger;
}

TEST_F(ContactHands, ASearchWritesItsLineWhenAskedTo) {
    *ManetesDaMoto::Depurar = true;
    ManetesDaMoto::RecalcularPoses();
    run(1);
    *ManetesDaMoto::Depurar = false;
    for (const std::string& line : hands()->Depuracao) {
        EXPECT_TRUE(line.starts_with("Q a ")) << line;
        EXPECT_NE(line.find("mm da base ("), std::string::npos) << line;
        EXPECT_NE(line.find("; achou True; base "), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(" mm")) << line;
    }
}

TEST_F(ContactHands, AWrapThatEndsOffItsGripFailsWithItsReasonAndIsTriedAgainAfterEverLongerWaits) {
    run(1);
    struct Case {
        const char* what;
        std::function<void()> tune;
        int reason;
    };
    const Case cases[] = {
        // Bent two degrees a joint, the ring finger closes all the way without meeting the grip.
        {"too far",
         [] {
             *ManetesDaMoto::FlexaoDoDedo = Vec3{2, 2, 2};
         },
         1},
        // Every joint closed from the start and no room to open: the ring finger ends inside the grip.
        {"too deep",
         [] {
             *ManetesDaMoto::OrdemDoFechamento = Vec3{};
             *ManetesDaMoto::AberturaDoAnelar = 0;
         },
         2},
    };
    for (const Case& c : cases) {
        ManetesDaMoto::Padrao();
        c.tune();
        hands()->PosarAgora(body(), 0, 0);
        EXPECT_FALSE(hands()->DedoPorContato(0, 3)) << c.what;
        EXPECT_EQ(hands()->PorQueFalhou(0, 3), c.reason) << c.what << " " << hands()->FolgaDaFalha(0, 3);
        EXPECT_EQ(hands()->EsperaDoDedo(0, 3), 8) << c.what;
    }
    EXPECT_LT(hands()->FolgaDaFalha(0, 3), -ManetesDaMoto::k_DentroDaManopla);

    // Tried again after 8 frames (or the first that has the budget for it), then 16, 32 and 64, then every 120.
    std::vector<int> waits;
    int last = int(Time::frameCount()), wait = hands()->EsperaDoDedo(0, 3);
    for (int i = 0; i < 420 && waits.size() < 6; ++i) {
        frame();
        const int now = hands()->EsperaDoDedo(0, 3);
        if (now > wait) {
            EXPECT_EQ(hands()->PorQueFalhou(0, 3), 2);
            waits.push_back(int(Time::frameCount()) - last);
            last = int(Time::frameCount());
        }
        wait = now;
    }
    ASSERT_EQ(waits.size(), 6u);
    EXPECT_GE(waits[0], 8);
    EXPECT_LE(waits[0], 12);
    EXPECT_EQ(std::vector(waits.begin() + 1, waits.end()), (std::vector{16, 32, 64, 120, 120}));
    ManetesDaMoto::Padrao();
}

TEST_F(ContactHands, ALeverStopJustShortOfTheRequestLiesWhereTheBladeMeetsTheFingers) {
    run(1);
    // The blade let press a little into the ring and little fingers round the grip, or kept off them.
    for (float press : {0.0012f, -0.005f}) {
        *ManetesDaMoto::ApertoNosDedos = press;
        hands()->PosarAgora(body(), 1, 1);
        const std::array<float, 2> stop{hands()->GrausDaManete(0), hands()->GrausDaManete(1)};
        ASSERT_LT(stop[1], 16 - 1) << press;
        // Asked for a little past the stop, within the search's last halving of the way there, the lever stops at
        // the same place, neither short of it nor on into the fingers.
        const float past = stop[1] / (1 - 0.9f / 128);
        hands()->PosarAgora(body(), past / 16, past / 16);
        for (int hand : {0, 1}) {
            EXPECT_NEAR(hands()->GrausDaManete(hand), stop[hand], 0.002f) << press << " hand " << hand;
            EXPECT_LT(hands()->GrausDaManete(hand), hands()->GrausPedidos(hand) - 0.05f) << press << " hand " << hand;
        }
    }
    *ManetesDaMoto::ApertoNosDedos = ManetesDaMoto::k_ApertoNosDedos;
}
