#include "support/GameTest.h"

#include "game/character/outfit/PontosDoGesto.h"

namespace {

using namespace KelsaPersonagem;
using Parte = Capacete::Parte;
using P = PontosDoGesto;

TEST(PontosDoGestoTest, WithoutAHelmetEachPartGetsItsDerivedPointAndItsDirections) {
    struct Caso {
        Parte parte;
        Vec3 contato;
        bool naCasca;
        Vec3 aproxAbrir, dedosFechar;
    };
    for (const Caso& c :
         {Caso{Parte::Viseira, {-0.072f, -0.09f, 0.12f}, false, P::k_ViseiraAproxAbrir, P::k_ViseiraDedosFechar},
          Caso{Parte::Queixeira, {-0.072f, -0.14f, 0.12f}, false, P::k_QueixeiraAproxAbrir, P::k_QueixeiraDedosAbrir},
          Caso{Parte::Oculos, {-0.12f, 0, 0.05f}, true, P::AproxNaCasca, P::DedosNaCasca}}) {
        const PontoDoGesto p = P::De(nullptr, c.parte);
        EXPECT_TRUE(isNear(p.Contato, c.contato, 1e-6f)) << int(c.parte);
        EXPECT_EQ(p.NaCasca, c.naCasca);
        EXPECT_EQ(p.Alcance, 1);
        EXPECT_EQ(p.AproxAbrir, c.aproxAbrir);
        EXPECT_EQ(p.DedosFechar, c.dedosFechar);
    }
    Vec3 trava{1, 1, 1};
    EXPECT_FALSE(P::TravaLateral(nullptr, Parte::Queixeira, trava));
    EXPECT_EQ(trava, Vec3());
}

TEST(PontosDoGestoTest, ThePalmFacesAgainstTheApproachAcrossTheFingers) {
    EXPECT_TRUE(isNear(P::Palma({0, 0, 2}, {1, 0, 0}), {0, 0, -1}));
    EXPECT_TRUE(isNear(P::Palma({1, 1, 0}, {1, 0, 0}), {0, -1, 0}));
    // Coming along the fingers says nothing: the right hand side, off the fingers.
    EXPECT_TRUE(isNear(P::Palma({1, 1, 0}, {1, 1, 0}), Vec3(0.5f, -0.5f, 0).normalized()));
    EXPECT_TRUE(isNear(P::Palma({1, 0, 0}, {1, 0, 0}), Vec3::right()));
}

} // namespace
