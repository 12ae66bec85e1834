/*
 * Checks the jet's recipe, the asset that holds the trailer's model and sounds, with the flag off,
 * on, switched between builds, and with no recipe at all. The flag is set before the recipe is
 * asked for, as it decides whether the model has a JetSki node and the jet's clips are filled. The
 * two middle tests clone that model, add the trailer components and call Montar to see whether a
 * jet results. The last one replaces the recipe with an empty one and lets GerenteDoJet try.
 */
#include "content/player/Player.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Renderer.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/GerenteDoJet.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/ProdutoDoJet.h"
#include "support/GameTest.h"

namespace {

using KelsaJet::CarretinhaDoJet;
using KelsaJet::JetSki;
using KelsaJet::ProdutoDoJet;
using KelsaJet::ReceitaDoJet;

class JetRecipeTest : public GameTest {
protected:
    // Loads by path through Resources; the flag test below asserts that ProdutoDoJet::Receita
    // gives the same asset.
    static Asset<ReceitaDoJet> receita() { return Resources::load<ReceitaDoJet>(ProdutoDoJet::CaminhoDaReceita); }
};

// Relies on the flag being off from the start. The bay node Vaga_Jet belongs to the trailer and
// stays, while the jet's node, its clips and Respingos are absent.
TEST_F(JetRecipeTest, WithTheJetOffNothingOfItIsMade) {
    const Asset<ReceitaDoJet> r = receita();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->Modelo);
    EXPECT_FALSE(r->Modelo->transform()->findDeep("JetSki"));
    EXPECT_TRUE(r->Modelo->transform()->findDeep("Vaga_Jet"));
    for (const Asset<SoundClip>& c :
         {r->MotorMarcha, r->MotorBaixo, r->MotorMedio, r->MotorAlto, r->MotorDesligar, r->AguaCorrendo, r->Mergulho})
        EXPECT_FALSE(c);
    EXPECT_TRUE(r->Respingos.empty());
    // The trailer's own sounds stay.
    EXPECT_TRUE(r->Rampa && r->Basculante && r->Guincho);
}

TEST_F(JetRecipeTest, WithTheJetOnTheTrailerCarriesAWholeJetThatSteersAndSounds) {
    *KelsaBoot::ProximaAtualizacao::JetSki = true;
    startInEmptyCity([] {
        const Ref<SceneObject> chao = SceneObject::create("Chao");
        chao->transform()->setPosition({0, -1, 0});
        chao->add<BoxCollider>()->setSize({400, 2, 400});
    });
    const Asset<ReceitaDoJet> r = receita();
    ASSERT_TRUE(r && r->Modelo);
    for (const Asset<SoundClip>& c : {r->MotorMarcha, r->MotorBaixo, r->MotorMedio, r->MotorAlto, r->MotorDesligar,
                                      r->AguaCorrendo, r->Mergulho, r->Rampa, r->Basculante, r->Guincho})
        EXPECT_TRUE(c);
    EXPECT_EQ(r->Respingos.size(), 3u);

    const Ref<SceneObject> modelo = clone(r->Modelo.get(), Vec3{0, 0.05f, 0}, Quat::identity());
    // Both components go on while the clone is inactive, and Montar waits until it is active
    // again; the flag test builds its trailers in the same order.
    modelo->setActive(false);
    modelo->add<KelsaReboque::CarretinhaAvulsa>();
    const Ref<CarretinhaDoJet> c = modelo->add<CarretinhaDoJet>();
    modelo->setActive(true);
    ASSERT_TRUE(c->Montar());
    const Ref<JetSki> jet = c->Jet();
    ASSERT_TRUE(jet);
    for (const Ref<Transform>& no : {jet->Assento, jet->GuidaoE, jet->GuidaoD, jet->PeE, jet->PeD, jet->ManoplaEPonta,
                                     jet->ManoplaEBase, jet->ManoplaDPonta, jet->ManoplaDBase})
        EXPECT_TRUE(no);
    const Transform& raiz = *jet->transform();
    // Compares places in the jet's own frame, with +x to its right and +z ahead, so the trailer's
    // pose and the clone's 0.05 m lift drop out.
    const auto local = [&](const Ref<Transform>& no) { return raiz.inverseTransformPoint(no->position()); };
    EXPECT_LT(local(jet->ManoplaEPonta).x, local(jet->ManoplaEBase).x);
    EXPECT_GT(local(jet->ManoplaDPonta).x, local(jet->ManoplaDBase).x);
    EXPECT_NEAR(distance(jet->ManoplaDPonta->position(), jet->ManoplaDBase->position()), 0.158f, 0.01f);
    // Seated above the footrests, the bar ahead of him and above the seat.
    EXPECT_GT(local(jet->Assento).y, local(jet->PeD).y + 0.3f);
    EXPECT_GT(local(jet->GuidaoD).z, local(jet->Assento).z + 0.5f);
    EXPECT_GT(local(jet->GuidaoD).y, local(jet->Assento).y);

    const Ref<LodGroup> lod = jet->object()->get<LodGroup>();
    ASSERT_TRUE(lod);
    // Ends the test on a wrong count, because the levels are indexed directly below.
    ASSERT_EQ(lod->levels().size(), 2u);
    EXPECT_EQ(lod->levels()[0].renderers.size(), 2u);
    EXPECT_EQ(lod->levels()[1].renderers.at(0)->object()->name(), "JetSkiLOD1");

    // Steering right brings the right grip back towards him.
    const float antes = local(jet->ManoplaDPonta).z;
    jet->Pilotado = true;
    jet->Guidao = 1;
    run(0.5);
    EXPECT_LT(local(jet->ManoplaDPonta).z, antes - 0.05f);
}

TEST_F(JetRecipeTest, TheFlagAsItStandsWhenTheTrailerIsBuiltDecidesThoughTheRecipeWasMadeBefore) {
    startInEmptyCity([] {
        const Ref<SceneObject> chao = SceneObject::create("Chao");
        chao->transform()->setPosition({0, -1, 0});
        chao->add<BoxCollider>()->setSize({400, 2, 400});
    });
    // Montar is checked with EXPECT because GoogleTest's ASSERT macros return without a value,
    // which a lambda that returns a Ref cannot do; a failure is recorded and the test goes on.
    const auto carretinha = [](const Asset<ReceitaDoJet>& r) {
        const Ref<SceneObject> modelo = clone(r->Modelo.get(), Vec3{0, 0.05f, 0}, Quat::identity());
        modelo->setActive(false);
        modelo->add<KelsaReboque::CarretinhaAvulsa>();
        const Ref<CarretinhaDoJet> c = modelo->add<CarretinhaDoJet>();
        modelo->setActive(true);
        EXPECT_TRUE(c->Montar());
        return c;
    };
    const Asset<ReceitaDoJet> sem = ProdutoDoJet::Receita();
    ASSERT_TRUE(sem && sem->Modelo);
    EXPECT_FALSE(sem->Modelo->transform()->findDeep("JetSki"));

    *KelsaBoot::ProximaAtualizacao::JetSki = true;
    const Asset<ReceitaDoJet> com = ProdutoDoJet::Receita();
    ASSERT_TRUE(com && com->Modelo);
    EXPECT_TRUE(com->MotorMarcha && com->Mergulho);
    EXPECT_EQ(Resources::load<ReceitaDoJet>(ProdutoDoJet::CaminhoDaReceita), com) << "one recipe for everyone";
    const Ref<CarretinhaDoJet> comJet = carretinha(com);
    EXPECT_TRUE(comJet->Jet());
    // The next trailer is cloned at the same pose, so this one is removed first instead of sharing
    // its place.
    destroyNow(comJet->Raiz()->object());

    *KelsaBoot::ProximaAtualizacao::JetSki = false;
    // With the flag off again, the asynchronous load must give a recipe without the jet, not hand
    // back com. It has to be done after one frame, and Receita must then return that same asset.
    const auto carga = ProdutoDoJet::CarregarReceitaAsync();
    frame();
    ASSERT_TRUE(carga->done && carga->result);
    const Asset<ReceitaDoJet> outraVez = carga->result;
    EXPECT_FALSE(outraVez->Modelo->transform()->findDeep("JetSki"));
    EXPECT_FALSE(outraVez->MotorMarcha);
    EXPECT_EQ(ProdutoDoJet::Receita(), outraVez);
    const Ref<CarretinhaDoJet> semJet = carretinha(outraVez);
    EXPECT_FALSE(semJet->Jet());
    EXPECT_FALSE(semJet->Raiz()->findDeep("JetSki"));
}

// Bought and taken along with no recipe: the manager says so at each of its five tries and brings out nothing, and
// the product still reads as bought and taken along.
TEST_F(JetRecipeTest, WithoutTheRecipeNoTrailerComesOutAndTheProductStaysAsItWas) {
    // Defined before anything here asks for the recipe; the path is known, but its factory yields
    // an empty Asset.
    Resources::define<ReceitaDoJet>(std::string(ProdutoDoJet::CaminhoDaReceita), [] { return Asset<ReceitaDoJet>(); });
    KelsaVeiculos::PosseDeVeiculos::TornarDele(ProdutoDoJet::Veiculo());
    ProdutoDoJet::SetSelecionada(true);
    startInEmptyCity([] {
        const Ref<SceneObject> chao = SceneObject::create("Chao");
        chao->transform()->setPosition({0, -1, 0});
        chao->add<BoxCollider>()->setSize({400, 2, 400});
        content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
    });
    KelsaJet::GerenteDoJet::CriarSozinho();
    run(20);
    // The count is exact: fewer means a try that stayed silent, more means the manager went on
    // past five within the 20 s.
    EXPECT_EQ(takeLog(LogLevel::Warning, "sem a receita do jet"), 5);
    EXPECT_FALSE(KelsaJet::GerenteDoJet::Carretinha());
    EXPECT_FALSE(Find::byName("CarretinhaJet"));
    // Receita is empty here, so this also checks that ModeloDaVitrine gives no model for an empty
    // recipe.
    EXPECT_FALSE(ProdutoDoJet::ModeloDaVitrine(ProdutoDoJet::Receita()));
    EXPECT_TRUE(ProdutoDoJet::Comprado() && ProdutoDoJet::Selecionada());
}

} // namespace
