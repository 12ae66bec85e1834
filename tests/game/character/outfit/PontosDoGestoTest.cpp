/*
 * Tests where the hand touches each moving part of a helmet and from which direction it comes.
 * PontosDoGesto::De answers from a table for the tuned models, from the part's closed box for
 * other helmets, and from fixed points when there is no helmet. TravaLateral gives a second point
 * at the side, for a chin bar that has one, and Palma turns an approach and a finger direction
 * into the way the palm faces.
 */
#include "support/GameTest.h"

#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PontosDoGesto.h"

using namespace KelsaPersonagem;
using Parte = Capacete::Parte;
using P = PontosDoGesto;

namespace {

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
    // Starts as ones to show that a refusal also clears the output to zero.
    Vec3 trava{1, 1, 1};
    EXPECT_FALSE(P::TravaLateral(nullptr, Parte::Queixeira, trava));
    EXPECT_EQ(trava, Vec3());
}

TEST(PontosDoGestoTest, ThePalmFacesAgainstTheApproachAcrossTheFingers) {
    EXPECT_TRUE(isNear(P::Palma({0, 0, 2}, {1, 0, 0}), {0, 0, -1}));
    // The approach loses its part along the fingers and is then reversed: (1, 1, 0) without x is
    // (0, 1, 0), so the palm faces (0, -1, 0).
    EXPECT_TRUE(isNear(P::Palma({1, 1, 0}, {1, 0, 0}), {0, -1, 0}));
    // Coming along the fingers says nothing: the right hand side, off the fingers.
    EXPECT_TRUE(isNear(P::Palma({1, 1, 0}, {1, 1, 0}), Vec3(0.5f, -0.5f, 0).normalized()));
    // Fingers that point right leave nothing of the right-hand direction either, so it is returned
    // as it is, without a right angle to the fingers.
    EXPECT_TRUE(isNear(P::Palma({1, 0, 0}, {1, 0, 0}), Vec3::right()));
}

} // namespace

namespace {

class PontosDoGestoNoCapaceteTest : public GameTest {
protected:
    // Null when the catalogue has no such model, so the tests assert the result before using it.
    static Ref<PecasDoCapacete> helmet(std::string_view id) {
        const ModeloDeCapacete* modelo = CatalogoDeCapacetes::Carregar()->Achar(id);
        return modelo ? PecasDoCapacete::Criar(*modelo, nullptr) : nullptr;
    }
};

TEST_F(PontosDoGestoNoCapaceteTest, TheThreeTunedModelsUseTheirTableAndTheRestTheirClosedBoxes) {
    const Ref<PecasDoCapacete> agv = helmet("AGV"), ls2 = helmet("LS2"), force2 = helmet("Force2");
    ASSERT_TRUE(agv && ls2 && force2);
    EXPECT_TRUE(isNear(P::De(agv.get(), Parte::Viseira).Contato, {-0.072f, -0.092f, 0.138f}, 1e-6f));
    // The AGV's chin bar is not in the table: its point is derived, with the chin bar's directions.
    bool naCasca = true;
    const PontoDoGesto queixo = P::De(agv.get(), Parte::Queixeira);
    EXPECT_EQ(queixo.Contato, P::Reserva(agv.get(), Parte::Queixeira, naCasca));
    EXPECT_FALSE(queixo.NaCasca);
    EXPECT_EQ(queixo.Alcance, 1);
    EXPECT_EQ(queixo.AproxAbrir, P::k_QueixeiraAproxAbrir);

    const PontoDoGesto lsQueixo = P::De(ls2.get(), Parte::Queixeira);
    // The LS2's chin bar has a tuned value here, where derived points keep 1.
    EXPECT_EQ(lsQueixo.Alcance, 0.55f);
    Vec3 trava;
    ASSERT_TRUE(P::TravaLateral(ls2.get(), Parte::Queixeira, trava));
    // The catch lies on the left, at negative x, 3 mm outside the shell's half width.
    EXPECT_TRUE(isNear(trava, {-(ls2->MeiaLargura() + 0.003f), -0.005f, 0.01f}, 1e-6f));
    EXPECT_FALSE(P::TravaLateral(ls2.get(), Parte::Viseira, trava));
    EXPECT_FALSE(P::TravaLateral(force2.get(), Parte::Queixeira, trava));

    const PontoDoGesto oculos = P::De(force2.get(), Parte::Oculos);
    EXPECT_TRUE(oculos.NaCasca);
    EXPECT_EQ(oculos.AproxFechar, P::AproxNaCasca);

    // Another model's visor: on the lower front edge of its closed box, near its left side.
    const Ref<PecasDoCapacete> outro = helmet("Ronda");
    ASSERT_TRUE(outro && outro->Tem(Parte::Viseira));
    Bounds caixa;
    ASSERT_TRUE(outro->CaixaFechada(Parte::Viseira, caixa));
    const Vec3 h = outro->DobradicaNoCapacete(Parte::Viseira);
    // The closed box is measured from the hinge, so the hinge's place is added. The point is 70%
    // of the way out to the left side, 12 mm above the lower edge and 20 mm behind the front: a
    // box reaching to x = -0.1 gives -0.07.
    const Vec3 esperado = h + Vec3(0.7f * caixa.min().x, caixa.min().y + 0.012f, caixa.max().z - 0.02f);
    EXPECT_TRUE(isNear(P::De(outro.get(), Parte::Viseira).Contato, esperado, 1e-5f));
}

} // namespace
