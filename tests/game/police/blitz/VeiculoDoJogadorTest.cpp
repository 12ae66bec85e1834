/*
 * Sets the player's rotation or the bike's velocity and checks the snapshot that
 * VeiculoDoJogador::Ler takes of him. A snapshot does not follow later changes, so each change is
 * followed by a new call. The heading has several sources, tried in turn: the course of the body
 * when it moves fast enough, then the root's forward laid flat, then north.
 */
#include "game/police/blitz/SituacaoDoJogador.h"

#include "engine/physics/RigidBody.h"
#include "game/bike/rider/RidingYard.h"

namespace {

using KelsaBlitz::SituacaoDoJogador;
using KelsaBlitz::VeiculoDoJogador;

using VeiculoDoJogadorTest = RidingYard;

TEST(SituacaoDoJogadorTest, WithoutAPlayerEveryFieldKeepsItsInitialValue) {
    const SituacaoDoJogador s = VeiculoDoJogador::Ler();
    EXPECT_FALSE(s.TemJogador);
    EXPECT_TRUE(s.APe);
    EXPECT_FALSE(s.Moto);
    EXPECT_FALSE(s.Carro());
    EXPECT_EQ(s.NomeDoVeiculo(), "a pé");
    EXPECT_EQ(s.Frente, Vec3());
    EXPECT_FALSE(s.Corpo);
    EXPECT_FALSE(s.Personagem);
}

TEST_F(VeiculoDoJogadorTest, OnFootTheHeadingIsTheRootsAndARootPointingUpFacesNorth) {
    player->transform()->setRotation(Quat::euler(0, 90, 0));
    SituacaoDoJogador s = VeiculoDoJogador::Ler();
    EXPECT_TRUE(s.TemJogador);
    EXPECT_TRUE(s.APe);
    EXPECT_EQ(s.Personagem, player->object());
    EXPECT_TRUE(isNear(s.Frente, Vec3::right(), 1e-4f));
    EXPECT_EQ(s.Kmh, 0);

    // Pitched up by 90 degrees the forward has no flat part left to normalize, so the heading
    // falls back to exactly Vec3::forward().
    player->transform()->setRotation(Quat::euler(-90, 0, 0));
    s = VeiculoDoJogador::Ler();
    EXPECT_EQ(s.Frente, Vec3::forward());
}

TEST_F(VeiculoDoJogadorTest, OnABikeTheSpeedIsTheBodysFullSpeedAndTheHeadingItsCourseOnceItMoves) {
    getOn();
    const Ref<RigidBody> corpo = bike->get<RigidBody>();
    const Vec3 nariz = bike->BikeFlatForward();
    const Vec3 lado = cross(Vec3::up(), nariz);
    const Vec3 raiz = player->transform()->forward();
    // The switch from root to course lies between 1 and 3 m/s. The climb has 4 m/s ahead and 3 up,
    // a full speed of 5 m/s or 18 km/h, while its heading drops the vertical part.
    struct Caso {
        Vec3 velocidade;
        Vec3 frente;
        const char* porque;
    } casos[] = {
        {lado * 3, lado, "sliding sideways at 3 m/s the course wins over the nose"},
        {lado * 1, Vec3{raiz.x, 0, raiz.z}.normalized(), "at 1 m/s the character's root gives the heading"},
        {nariz * 4 + Vec3::up() * 3, nariz, "a climb counts in the speed but not in the heading"},
    };
    for (const Caso& caso : casos) {
        corpo->setVelocity(caso.velocidade);
        const SituacaoDoJogador s = VeiculoDoJogador::Ler();
        EXPECT_TRUE(s.Moto) << caso.porque;
        EXPECT_EQ(s.NomeDoVeiculo(), "moto");
        EXPECT_EQ(s.Corpo, corpo);
        EXPECT_NEAR(s.Kmh, caso.velocidade.length() * 3.6f, 0.01f) << caso.porque;
        EXPECT_TRUE(isNear(s.Frente, caso.frente, 0.02f)) << caso.porque;
    }

    // A bike without a body in its references reads its own forward speed.
    controller().bikeReferences.BikeRb = nullptr;
    // Only the forward part counts, and without its sign: 5 * 3.6 = 18 km/h. With the 2 m/s
    // sideways it would be about 19.4. With no body there is no course either, so the root gives
    // the heading.
    controller().localBikeVelocity = {2, 0, -5};
    const SituacaoDoJogador s = VeiculoDoJogador::Ler();
    EXPECT_FALSE(s.Corpo);
    EXPECT_NEAR(s.Kmh, 18, 1e-3f);
    EXPECT_TRUE(isNear(s.Frente, Vec3{raiz.x, 0, raiz.z}.normalized(), 0.02f));
}

} // namespace
