/*
 * Checks a hold-to-act button, a blinking world marker and a lock dial through what they draw and
 * report. The button is refreshed by repeated Mostrar calls, while its press state comes from
 * pointer events sent straight to its touch component. Drawing is judged by counting mesh
 * vertices, and timing by stepping frames of 1/60 s. The marker test also stops the time scale and
 * puts it back before it ends.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/crime/AnelDaMicha.h"
#include "game/crime/desmanche/BotaoDeSegurar.h"
#include "game/crime/desmanche/PontoPiscando.h"
#include "game/crime/lockpick/RodaDoT.h"
#include "support/GameTest.h"

using namespace KelsaXJ6;

namespace {

class HoldButtonTest : public GameTest {
protected:
    static PointerEvent Dedo(int id, MouseButton botao = MouseButton::Left) {
        PointerEvent e;
        e.id = id;
        e.button = botao;
        return e;
    }
    // Each quad has four vertices of its own, so dividing by 4 gives the count.
    static int Quads(const Ref<ArcoDoBotao>& arco) { return int(arco->mesh().vertices.size()) / 4; }
};

TEST_F(HoldButtonTest, TheRingDrawsItsTrackAndOnlyAVisibleShareOfProgress) {
    const Ref<BotaoDeSegurar> b = BotaoDeSegurar::Criar();
    EXPECT_FALSE(b->Aberto());
    b->Mostrar("PEÇA 1/8 · RODA DIANTEIRA", 0.0015f);
    EXPECT_TRUE(b->Aberto());
    EXPECT_EQ(b->Peca()->text(), "PEÇA 1/8 · RODA DIANTEIRA");
    EXPECT_EQ(Quads(b->Arco()), 90); // the whole track, a quad every 4 degrees
    b->Mostrar("PEÇA 1/8 · RODA DIANTEIRA", 0.0025f);
    EXPECT_EQ(Quads(b->Arco()), 91); // and a thin arc of progress
    // Quads has just read the mesh, so this stamp belongs to the ring drawn at 0.0025.
    const uint64_t antes = b->Arco()->meshStamp();
    b->Mostrar("PEÇA 1/8 · RODA DIANTEIRA", 0.0035f);
    // Reading the mesh lets any pending rebuild happen before the stamps are compared.
    b->Arco()->mesh();
    EXPECT_EQ(b->Arco()->meshStamp(), antes); // under 0.002 of change is not redrawn
    b->Mostrar("PEÇA 1/8 · RODA DIANTEIRA", 0.5f);
    // Half of the ring is 180 degrees, and 180 / 4 gives 45 quads on top of the track's 90.
    EXPECT_EQ(Quads(b->Arco()), 90 + 45);
    EXPECT_EQ(ArcoDoBotao::Pedacos(1), 1);
    // A part step still takes a whole quad: 4.5 / 4 = 1.125, rounded up to 2.
    EXPECT_EQ(ArcoDoBotao::Pedacos(4.5f), 2);
}

TEST_F(HoldButtonTest, TheHoldFollowsTheLastFingerAndEndsWhenTheButtonHides) {
    const Ref<BotaoDeSegurar> b = BotaoDeSegurar::Criar();
    b->Mostrar("", 0);
    const Ref<ToqueDeSegurar> toque = b->Botao()->object()->get<ToqueDeSegurar>();
    ASSERT_TRUE(toque);
    PointerEvent direito = Dedo(-2, MouseButton::Right);
    toque->onPress(direito);
    EXPECT_FALSE(b->Segurando());
    PointerEvent primeiro = Dedo(0), segundo = Dedo(1);
    toque->onPress(primeiro);
    EXPECT_TRUE(b->Segurando());
    // The second finger takes the hold over, so the first one's release below must change nothing.
    toque->onPress(segundo);
    toque->onRelease(primeiro); // only the finger that holds it lets go
    EXPECT_TRUE(b->Segurando());
    b->Mostrar("", 0);
    EXPECT_EQ(b->Dica()->text(), "DESMANCHANDO...");
    EXPECT_EQ(b->Circulo()->color(), BotaoDeSegurar::Verde);
    EXPECT_NEAR(b->Botao()->transform()->localScale().x, 0.94f, 1e-5f);

    b->Esconder();
    EXPECT_FALSE(b->Segurando());
    frame(30);
    // The second finger never sent a release, yet hiding has dropped its hold and reopening does
    // not bring it back.
    b->Mostrar("", 0);
    EXPECT_FALSE(b->Segurando());
    EXPECT_EQ(b->Dica()->text(), "SEGURE");
    EXPECT_NEAR(b->Grupo()->transform()->localScale().x, 0.9f, 1e-5f); // a fresh pop-in
    frame(12);
    b->Mostrar("", 0);
    EXPECT_NEAR(b->Grupo()->transform()->localScale().x, 1, 1e-5f);
    // Forcar counts as a hold with no finger down.
    b->Forcar = true;
    EXPECT_TRUE(b->Segurando());
}

TEST_F(HoldButtonTest, ThePointBlinksByGameTimeAndStandsStillWhilePaused) {
    const Ref<PontoPiscando> p = PontoPiscando::Criar();
    EXPECT_FALSE(p->Visivel());
    const Ref<MeshRenderer> bola = p->object()->get<MeshRenderer>();
    EXPECT_EQ(bola->shadowMode(), ShadowMode::Off);
    p->Mostrar(true, {1, 2, 3});
    EXPECT_TRUE(p->Visivel());
    int acesos = 0, trocas = 0;
    bool antes = true;
    for (int i = 0; i < 240; ++i) {
        frame();
        const bool aceso = !bola->isForcedOff();
        acesos += aceso;
        trocas += aceso != antes;
        antes = aceso;
        EXPECT_NEAR(p->transform()->position().y, 2, 0.021f);
    }
    // Lit for 0.65 of each 0.4 s cycle, that is 0.26 s on and 0.14 s off.
    EXPECT_NEAR(acesos / 240.0f, 0.65f, 0.03f);
    // Each cycle switches twice, hence 20; the spare one allows for a switch falling at either end
    // of the count.
    EXPECT_NEAR(trocas, 20, 1); // ten 0.4 s cycles in 4 s
    Time::setScale(0);
    const bool parado = !bola->isForcedOff();
    const Vec3 onde = p->transform()->position();
    frame(20);
    EXPECT_EQ(!bola->isForcedOff(), parado);
    EXPECT_EQ(p->transform()->position(), onde);
    Time::setScale(1);
    p->Mostrar(false, {});
    EXPECT_FALSE(p->object()->activeSelf());
}

TEST_F(HoldButtonTest, TheDialDrawsItsWindowPointerAndResultRing) {
    const Ref<SceneObject> o = SceneObject::create("Anel");
    o->add<UiRect>();
    const Ref<AnelDaMicha> anel = o->add<AnelDaMicha>();
    const size_t base = anel->mesh().vertices.size();
    anel->NoAlvo = true;
    anel->Flash = true;
    // The fields are set directly, so the ring is marked changed before its mesh is read again.
    anel->markChanged();
    // The inner dot of the pointer and the 90 quads of the result ring.
    EXPECT_EQ(anel->mesh().vertices.size(), base + 26 + 90 * 4);
    anel->Angulo = 90;
    anel->markChanged();
    float direita = -1e9f;
    for (const UiVertex& v : anel->mesh().vertices) direita = std::max(direita, v.position.x);
    // Cuts come every 4 degrees, so the rightmost ones lie 2 degrees either side of the
    // horizontal: 139 * cos(2°) is about 138.92, and the pointer at 90 must not reach past it.
    EXPECT_NEAR(direita, 139 * std::cos(2 * math::kDegToRad), 0.01f); // the result ring's edge, between two cuts
}

} // namespace
