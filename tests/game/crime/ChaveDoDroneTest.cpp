/*
 * Creates drone keys in an empty scene and follows them from appearance to removal. Criar builds
 * the root, the turning model and the light column. Frames then drive the hover and the gold's
 * pulse, until Pegar switches the key to its shrinking exit, which ends with the object destroyed.
 */
#include "game/crime/ChaveDoDrone.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameTest.h"

namespace {

using KelsaDrone::ChaveDoDrone;

class ChaveDoDroneTest : public GameTest {};

TEST_F(ChaveDoDroneTest, AKeyIsAGoldenKeyUnderATallColumn) {
    const Ref<ChaveDoDrone> chave = ChaveDoDrone::Criar(2, {10, 3, -4});
    EXPECT_EQ(chave->object()->name(), "Chave do drone 3");
    EXPECT_EQ(chave->Indice, 2);
    // The name counts from one while Indice counts from zero, so index 2 is shown as 3.
    EXPECT_FALSE(chave->Pegando());
    EXPECT_TRUE(isNear(chave->Modelo()->localScale(), Vec3::one() * 1.6f));
    EXPECT_EQ(chave->Modelo()->childCount(), 5);
    ASSERT_TRUE(chave->Feixe());
    EXPECT_EQ(chave->Feixe()->parent(), chave->transform()) << "the column neither bobs nor turns";
    EXPECT_TRUE(isNear(chave->Feixe()->localScale(), {1.1f, 40, 1.1f}));
    EXPECT_TRUE(isNear(chave->Feixe()->localPosition(), {0, 40, 0}));
    EXPECT_TRUE(chave->Feixe()->get<MeshRenderer>()->material()->isTransparent());

    const Asset<Mesh> toro = ChaveDoDrone::Toro();
    // 28 steps round the ring and 10 round the tube, with the seam points doubled: 29 * 11 = 319
    // vertices and 28 * 10 * 2 = 560 triangles.
    EXPECT_EQ(toro->vertexCount(), 319);
    EXPECT_EQ(toro->triangleCount(), 560);
    EXPECT_EQ(toro, ChaveDoDrone::Toro());
    EXPECT_NEAR(toro->bounds().max().x, 0.138f, 1e-4f);
    // With points 36 degrees apart the highest ones sit at 72 and 108 degrees, so the top is 0.028
    // * sin 72 = 0.0266, not the full tube radius.
    EXPECT_NEAR(toro->bounds().max().y, 0.028f * std::sin(0.4f * 3.14159265f), 1e-4f); // ten points round the tube

    // Each key has its own gold, which pulses between 0.45 and 0.8.
    const Ref<ChaveDoDrone> outra = ChaveDoDrone::Criar(0, {});
    EXPECT_NE(chave->Ouro(), outra->Ouro());
    float menor = 9, maior = 0;
    // 150 frames are 2.5 s, long enough for the pulse to reach both ends of its range.
    for (int i = 0; i < 150; ++i) {
        frame();
        const float k = chave->Ouro()->color(property::kEmissionColor).r;
        menor = std::min(menor, k);
        maior = std::max(maior, k);
    }
    EXPECT_NEAR(menor, 0.45f, 0.01f);
    EXPECT_NEAR(maior, 0.8f, 0.01f);
}

TEST_F(ChaveDoDroneTest, KeysBobOutOfPhaseAndStopInThePause) {
    const Ref<ChaveDoDrone> primeira = ChaveDoDrone::Criar(0, {});
    const Ref<ChaveDoDrone> quarta = ChaveDoDrone::Criar(3, {5, 0, 0});
    frame();
    const float inicio = Time::now();
    const float alturaDaQuarta = quarta->Modelo()->localPosition().y;
    // The first key reaches the fourth's pose 5.1 s of hover time later.
    run(5.1 - (Time::now() - inicio));
    // Indices 0 and 3 are three apart, which fits an offset of 1.7 s per index.
    EXPECT_NEAR(primeira->Modelo()->localPosition().y, alturaDaQuarta, 0.02f);

    Time::setScale(0);
    frame(2);
    const Vec3 parada = primeira->Modelo()->localPosition();
    const Quat giro = primeira->Modelo()->localRotation();
    frame(20);
    EXPECT_TRUE(isNear(primeira->Modelo()->localPosition(), parada));
    EXPECT_NEAR(angle(primeira->Modelo()->localRotation(), giro), 0, 1e-3f);
    Time::setScale(1);
}

TEST_F(ChaveDoDroneTest, ATakenKeyWithNoFlightShrinksAndVanishesInPlace) {
    const Ref<ChaveDoDrone> chave = ChaveDoDrone::Criar(1, {2, 1, 2});
    frame();
    chave->Pegar();
    EXPECT_TRUE(chave->Pegando());
    run(0.3);
    EXPECT_LT(chave->Modelo()->localScale().x, 1.6f * 0.4f);
    EXPECT_FALSE(chave->Feixe()->object()->activeSelf());
    const float escala = chave->Modelo()->localScale().x;
    chave->Pegar();
    frame();
    EXPECT_LT(chave->Modelo()->localScale().x, escala) << "taking it again does not start over";
    EXPECT_TRUE(isNear(chave->transform()->position(), {2, 1, 2}));
    // The Ref turns false once the key is destroyed, about 0.6 s after the first Pegar.
    EXPECT_TRUE(runUntil([&] { return !chave; }, 0.3));
}

} // namespace
