/*
 * Tests the mission's bike by itself, without a director: which parts it chooses to lose, how they
 * are hidden and put back, when it refuses a rider, and how it is held in place or dirtied. The
 * choice is tried on bare objects with a parts list, the rest on the bike that Criar() makes.
 * There is one mission bike at a time, and its refusals depend on the stage in the static record,
 * on a scene permission and on whether it is frozen.
 */
#include "game/missions/motoca/MotoDoMotoca.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/missions/motoca/RegistroDaMissao.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "support/GameTest.h"

namespace {

using KelsaMissaoMotoca::MotoDoMotoca;
using KelsaMissaoMotoca::RegistroDaMissao;
using KelsaVadarez::PecaDaMoto;
using KelsaVadarez::PecasDaMoto;

using MotoDoMotocaTest = GameTest;

// Builds the few fields that the choice looks at; apoiadaEm is the id of the part this one rests
// on.
PecaDaMoto Peca(std::string id, bool removivel = true, std::string apoiadaEm = {}) {
    PecaDaMoto peca;
    peca.Id = std::move(id);
    peca.Removivel = removivel;
    peca.ApoiadaEm = std::move(apoiadaEm);
    return peca;
}

/// A bike with only a parts list, to choose from.
Ref<MotoDoMotoca> MotoComAsPecas(std::vector<PecaDaMoto> pecas) {
    const Ref<SceneObject> moto = SceneObject::create("Moto de pecas");
    moto->add<PecasDaMoto>()->Pecas = std::move(pecas);
    return moto->add<MotoDoMotoca>();
}

TEST_F(MotoDoMotocaTest, TheMissingPartsFollowTheOrderPreferAnExactIdAndStopAtFour) {
    startInEmptyCity();
    struct Caso {
        const char* nome;
        std::vector<PecaDaMoto> pecas;
        std::vector<std::string> esperadas;
    };
    // The terms are tried in a fixed order and without regard to case, but the id returned keeps
    // its own spelling. In the third case "frente" is fixed and "frente_farol" rests on it, so
    // that term gives nothing and the search goes on to "retrovisor", which is the fourth part and
    // ends it before "placa".
    const std::vector<Caso> casos{
        {"an exact id replaces a part that only contains the term",
         {Peca("frente_lateral"), Peca("FRENTE"), Peca("paralama"), Peca("bico"), Peca("parabarro")},
         {"FRENTE", "paralama", "bico", "parabarro"}},
        {"of two that contain it the first is taken",
         {Peca("paralama_dianteiro"), Peca("paralama_traseiro"), Peca("bico")},
         {"paralama_dianteiro", "bico"}},
        {"fixed parts and parts resting on others are never taken; four stop the search",
         {Peca("frente", false), Peca("frente_farol", true, "frente"), Peca("paralama"), Peca("bico"),
          Peca("parabarro"), Peca("retrovisor"), Peca("placa")},
         {"paralama", "bico", "parabarro", "retrovisor"}},
        {"each term adds one part at most", {Peca("bico_paralama"), Peca("placa")}, {"bico_paralama", "placa"}},
    };
    for (const Caso& caso : casos) {
        const Ref<MotoDoMotoca> moto = MotoComAsPecas(caso.pecas);
        EXPECT_EQ(moto->EscolherPecasQueFaltam(), caso.esperadas) << caso.nome;
        // Removed at once, so the next case does not begin with two mission bikes in the scene.
        destroyNow(moto->object());
    }
}

TEST_F(MotoDoMotocaTest, TheMt07IsMadeOnceHidesItsChosenPartsAndRefusesTheRider) {
    startInEmptyCity();
    const Ref<MotoDoMotoca> moto = MotoDoMotoca::Criar({0, 0.6f, 0}, 205);
    ASSERT_TRUE(moto);
    EXPECT_EQ(moto->object()->name(), "MotoDoMotoca (MT07)");
    // The second call gives back the existing bike and ignores the new position, as the unchanged
    // place below confirms.
    EXPECT_EQ(MotoDoMotoca::Criar({50, 0, 50}, 0), moto);
    EXPECT_TRUE(isNear(moto->transform()->position(), {0, 0.6f, 0}));
    ASSERT_TRUE(moto->Pecas());
    EXPECT_TRUE(moto->Pecas()->SemCustomizacao);
    ASSERT_TRUE(moto->Motor());
    EXPECT_TRUE(moto->Motor()->NaoPega());

    const std::vector<std::string> faltam = moto->EscolherPecasQueFaltam();
    ASSERT_EQ(faltam.size(), 4u);
    EXPECT_EQ(faltam[0], "frente");
    frame(2);
    // 2 is the number of parts already put back: the first two of the list stay visible and the
    // last two are hidden. The work is a routine, so it needs frames to take effect.
    auto faltar = moto->Faltar(faltam, 2);
    moto->startRoutine(std::move(faltar));
    frame(3);
    const auto removida = [&](const std::string& id) {
        const KelsaVadarez::PinturaDaPeca* estado = moto->Pecas()->Config().Achar(id);
        // A part without a stored state was never changed, so it counts as present.
        return estado && estado->Removida;
    };
    EXPECT_FALSE(removida(faltam[0]));
    EXPECT_FALSE(removida(faltam[1]));
    EXPECT_TRUE(removida(faltam[2]));
    EXPECT_TRUE(removida(faltam[3]));
    Bounds caixa;
    EXPECT_TRUE(moto->CaixaDa(faltam[0], caixa));
    // The bike has no part of this name, and the lookup answers false instead of giving a box.
    EXPECT_FALSE(moto->CaixaDa("asa", caixa));
    moto->Por(faltam[3]);
    EXPECT_FALSE(removida(faltam[3]));

    // Any part of it refuses a mount; the front wheel points along it.
    const Ref<SceneObject> parte = moto->Ponte()->object();
    EXPECT_EQ(MotoDoMotoca::Bloqueia(parte), "A MOTO DO MOTOCA NÃO LIGA: LEVE NA CARRETINHA.");
    EXPECT_TRUE(MotoDoMotoca::EhDoMotoca(parte.get()));
    RegistroDaMissao::SetEtapaAtual(RegistroDaMissao::Etapa::Consertar);
    // The same refusal with another reason: the text follows the stage in the record.
    EXPECT_EQ(MotoDoMotoca::Bloqueia(parte), "TERMINE O CONSERTO NA BANCADA PRIMEIRO.");
    EXPECT_FALSE(MotoDoMotoca::Bloqueia(SceneObject::create("Vevir")));
    *MotoDoMotoca::PodeMontarNaCena = true;
    EXPECT_FALSE(MotoDoMotoca::Bloqueia(parte));
    moto->Congelar();
    // Freezing outranks the scene permission, which is still set here.
    EXPECT_TRUE(MotoDoMotoca::Bloqueia(parte));
    EXPECT_TRUE(moto->Corpo()->isKinematic());
    // A frozen bike is where it is on purpose, so the recovery of lost bikes must leave it alone
    // until it is released.
    EXPECT_FALSE(moto->Ponte()->RecuperarMotoPerdida());
    moto->Liberar();
    EXPECT_FALSE(MotoDoMotoca::Bloqueia(parte));
    EXPECT_FALSE(moto->Motor()->NaoPega());
    EXPECT_FALSE(moto->Corpo()->isKinematic());
    EXPECT_TRUE(moto->Ponte()->RecuperarMotoPerdida());
    EXPECT_NEAR(moto->Frente().length(), 1, 1e-4f);

    destroyNow(moto->object());
    EXPECT_FALSE(MotoDoMotoca::Atual());
    EXPECT_FALSE(MotoDoMotoca::EhDoMotoca(parte.get()));
}

TEST_F(MotoDoMotocaTest, HoldingInPlaceLeavesTheBitsThatWereAlreadySetAndALightDirtIsNone) {
    startInEmptyCity();
    const Ref<MotoDoMotoca> moto = MotoDoMotoca::Criar({0, 0.6f, 0}, 0);
    ASSERT_TRUE(moto && moto->Corpo());
    const Ref<RigidBody> corpo = moto->Corpo();
    // X is frozen beforehand to catch a release that simply clears both position bits.
    corpo->setFrozen(Freeze::PositionX | Freeze::RotationY);
    corpo->setVelocity({3, -1, 2});
    moto->Segurar(true);
    // Holding adds only Z, as X was set already. The vertical axis stays free and its speed is
    // kept, so a held bike can still settle on the ground.
    EXPECT_EQ(corpo->frozen(), Freeze::PositionX | Freeze::PositionZ | Freeze::RotationY);
    EXPECT_NEAR(corpo->velocity().y, -1, 1e-4f);
    moto->Segurar(false);
    // Only the Z that the hold added is taken away again.
    EXPECT_EQ(corpo->frozen(), Freeze::PositionX | Freeze::RotationY);

    // Too little to show: no dirt is made for 0.01, while 0.82 makes it.
    moto->Sujar(0.01f);
    EXPECT_FALSE(moto->Sujeira());
    moto->Sujar(0.82f);
    ASSERT_TRUE(moto->Sujeira());
    EXPECT_GT(int(moto->getAllInChildren<MeshRenderer>(Inactive::Include).size()), 0);
    EXPECT_EQ(moto->SujeiraBoiando(), 0);
}

} // namespace
