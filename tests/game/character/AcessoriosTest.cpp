/*
 * Covers the base character's accessories, from the catalogue text to the renderers on a dressed
 * model. One item is worn on the head and one as a bag; the choice is shared state that can be
 * stored in Settings, so each dressed model shows the same items. Tests that bring their own
 * catalogue define it first and then call Reiniciar(), so that the next read uses it. The later
 * tests dress real models and let a frame pass where the model has to catch up with a change.
 */
#include "support/GameTest.h"

#include "content/player/Player.h"
#include "engine/animation/HumanBone.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/outfit/AcessoriosDoBase.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/MateriaisDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/VestirAcessoriosDoBase.h"
#include "game/character/outfit/VestirAsPecas.h"
#include "game/jobs/delivery/BolsaDeEntrega.h"

namespace {

using namespace KelsaPersonagem;

class AcessoriosTest : public GameTest {
protected:
    /// A cap and a hat among two bags, so that order and slots both show.
    static void catalogoDeTeste() {
        Resources::define<TextFile>(std::string(AcessoriosDoBase::k_Catalogo), [] {
            const auto file = makeAsset<TextFile>();
            file->text = R"({"itens":[{"id":"mochila","nome":"Mochila","modelo":"Mochila"},
                {"id":"bone","nome":"Boné","modelo":"Bone"},{"id":"pochete","nome":"Pochete","modelo":"Pochete"},
                {"id":"chapeu","nome":"Chapéu","modelo":"Chapeu"}]})";
            return file;
        });
        // Comes after the define: without it, a catalogue or choice already read in this process
        // could still be the one in use.
        AcessoriosDoBase::Reiniciar();
    }
};

TEST_F(AcessoriosTest, StoredIdsAreCheckedAgainstTheirSlot) {
    catalogoDeTeste();
    // The backpack exists but is a bag, not something for the head, and the other id is not in the
    // catalogue at all. Both stored values must read as nothing worn.
    Settings::setString(AcessoriosDoBase::k_ChaveCabeca, "mochila");
    Settings::setString(AcessoriosDoBase::k_ChaveBolsa, "sumiu");
    EXPECT_EQ(AcessoriosDoBase::Cabeca(), "");
    EXPECT_EQ(AcessoriosDoBase::Bolsa(), "");

    // The slots have already been read once, so the reset is needed for the newly stored ids to be
    // taken up.
    AcessoriosDoBase::Reiniciar();
    Settings::setString(AcessoriosDoBase::k_ChaveCabeca, "chapeu");
    Settings::setString(AcessoriosDoBase::k_ChaveBolsa, "pochete");
    EXPECT_EQ(AcessoriosDoBase::Cabeca(), "chapeu");
    EXPECT_EQ(AcessoriosDoBase::Bolsa(), "pochete");
    EXPECT_EQ(AcessoriosDoBase::PecaDaTextura(AcessoriosDoBase::Buscar("chapeu")), "chapeu");
    EXPECT_FALSE(AcessoriosDoBase::PecaDaTextura(nullptr));
}

TEST_F(AcessoriosTest, SteppingASlotWrapsThroughNothingAndItsItemsWithoutStoringThem) {
    catalogoDeTeste();
    int mudou = 0;
    AcessoriosDoBase::Mudou.add(this, [&] { ++mudou; });
    // The head slot is a ring of nothing, cap and hat. Three steps forward end at nothing again,
    // and one step back from there gives the hat. The bags listed between the two are passed over.
    const std::vector<std::pair<int, std::string>> passos{{1, "bone"}, {1, "chapeu"}, {1, ""}, {-1, "chapeu"}};
    for (const auto& [direcao, esperado] : passos) {
        AcessoriosDoBase::Avancar(true, direcao);
        EXPECT_EQ(AcessoriosDoBase::Cabeca(), esperado);
    }
    AcessoriosDoBase::Avancar(false, -1);
    EXPECT_EQ(AcessoriosDoBase::Bolsa(), "pochete");
    // Four steps of the head slot and one of the bag slot, each told once.
    EXPECT_EQ(mudou, 5);
    EXPECT_FALSE(Settings::has(AcessoriosDoBase::k_ChaveCabeca));

    // Choosing what is worn again changes nothing; storing it writes both keys.
    AcessoriosDoBase::Escolher("chapeu", "pochete", true);
    EXPECT_EQ(mudou, 5);
    EXPECT_EQ(Settings::getString(AcessoriosDoBase::k_ChaveCabeca), "chapeu");
    EXPECT_EQ(Settings::getString(AcessoriosDoBase::k_ChaveBolsa), "pochete");
    // Each id is in the catalogue but offered to the wrong slot, so both slots end up empty. The
    // two change together and count as one change, from 5 to 6.
    AcessoriosDoBase::Escolher("pochete", "bone", false);
    EXPECT_EQ(AcessoriosDoBase::Cabeca() + "/" + AcessoriosDoBase::Bolsa(), "/");
    EXPECT_EQ(mudou, 6);
}

TEST_F(AcessoriosTest, APieceNameFindsAWornItemBeforeTheCatalogueOrder) {
    Resources::define<TextFile>(std::string(AcessoriosDoBase::k_Catalogo), [] {
        const auto file = makeAsset<TextFile>();
        file->text =
            R"({"itens":[{"id":"bone_a","nome":"A","modelo":"Bone"},{"id":"bone_b","nome":"B","modelo":"Bone"}]})";
        return file;
    });
    // Each material is named after its item's id, so its name tells which of the two items was
    // picked.
    for (const char* id : {"bone_a", "bone_b"})
        Resources::define<Material>(std::string(AcessoriosDoBase::k_Pasta) + id,
                                    [id] { return Material::lit(id, Color::white()); });
    AcessoriosDoBase::Reiniciar();
    // The piece name is no id: `bone` matches the model Bone, which both items share. With nothing
    // worn the first in the catalogue is taken, and once bone_b is worn it goes before bone_a.
    ASSERT_TRUE(AcessoriosDoBase::MaterialDaPeca("bone"));
    EXPECT_EQ(AcessoriosDoBase::MaterialDaPeca("bone")->name(), "bone_a");
    AcessoriosDoBase::Escolher("bone_b", "", false);
    EXPECT_EQ(AcessoriosDoBase::MaterialDaPeca("bone")->name(), "bone_b");
    EXPECT_FALSE(AcessoriosDoBase::MaterialDaPeca("mochila"));
}

TEST_F(AcessoriosTest, AMissingCatalogueLeavesBothSlotsEmpty) {
    Resources::define<TextFile>(std::string(AcessoriosDoBase::k_Catalogo), [] { return Asset<TextFile>(); });
    AcessoriosDoBase::Reiniciar();
    Settings::setString(AcessoriosDoBase::k_ChaveCabeca, "bone_vermelho");
    EXPECT_TRUE(AcessoriosDoBase::Itens().empty());
    EXPECT_EQ(AcessoriosDoBase::Cabeca(), "");
    // With no items the ring holds nothing but the empty choice, and a step has to stay on it.
    AcessoriosDoBase::Avancar(true, 1);
    EXPECT_EQ(AcessoriosDoBase::Cabeca(), "");
}

/// Every item the game ships has its material and templates, and a cap that the helmet's hand can carry: skinned to
/// the head bone alone.
TEST_F(AcessoriosTest, TheShippedItemsHaveTheirMaterialsTemplatesAndVariants) {
    const std::vector<AcessoriosDoBase::Item>& itens = AcessoriosDoBase::Itens();
    ASSERT_GE(itens.size(), 4u);
    const Ref<SceneObject> personagem = Resources::loadTemplate("Personagens/base");
    ASSERT_TRUE(personagem);
    const Ref<SkinnedMeshRenderer> base = personagem->getInChildren<SkinnedMeshRenderer>(Inactive::Include);
    int cabeca = 0, bolsa = 0;
    for (const AcessoriosDoBase::Item& item : itens) {
        SCOPED_TRACE(item.id);
        EXPECT_TRUE(Resources::load<Material>(std::string(AcessoriosDoBase::k_Pasta) + item.id));
        // Collects the templates the item can be shown with: its own model, the balaclava variant
        // for the cap, and one variant per top for a bag. A new top or variant has to be added
        // here to be checked.
        std::vector<std::string> modelos{item.modelo};
        if (AcessoriosDoBase::NaCabeca(item)) {
            ++cabeca;
            if (item.modelo == "Bone") modelos.push_back("Bone_Balaclava");
        } else {
            ++bolsa;
            for (const char* cima : {"_Camiseta", "_Jaqueta", "_TroncoNu"}) modelos.push_back(item.modelo + cima);
        }
        for (const std::string& modelo : modelos) {
            const Ref<SceneObject> molde = Resources::loadTemplate(std::string(AcessoriosDoBase::k_Pasta) + modelo);
            ASSERT_TRUE(molde) << modelo;
            const Ref<SkinnedMeshRenderer> pele = molde->getInChildren<SkinnedMeshRenderer>(Inactive::Include);
            ASSERT_TRUE(pele && pele->mesh()) << modelo;
            const MeshData& dados = pele->mesh()->data();
            // One bind pose per bone, as skinning pairs them by index.
            EXPECT_EQ(dados.bindPoses.size(), pele->bones().size());
            // Bound by name to the base's own bones, as the outfit's dressing binds pieces.
            for (size_t osso = 0; osso < pele->bones().size(); ++osso)
                EXPECT_EQ(pele->bones()[osso]->name(), base->bones()[osso]->name());
            // One material of its own: the body's tiles would dress it in the body's textures.
            EXPECT_EQ(MateriaisDoPersonagem::Separada(pele->mesh()), pele->mesh()) << modelo;
            if (AcessoriosDoBase::NaCabeca(item))
                for (const BoneWeights& pesos : dados.boneWeights)
                    for (size_t i = 0; i < 4; ++i)
                        if (pesos.weights[i] > 0) {
                            EXPECT_EQ(pesos.bones[i], indexOf(HumanBone::Head));
                        }
        }
    }
    EXPECT_GE(cabeca, 2);
    EXPECT_GE(bolsa, 2);
}

/// A base model dressed as the player's is; under the player's root when `noJogador`.
Ref<VestirAcessoriosDoBase> Vestido(bool noJogador) {
    // The parent decides whose model it is: under the player's root it counts as the player's, at
    // the root of the scene as somebody else's.
    const Ref<SceneObject> modelo =
        clone(Resources::loadTemplate("Personagens/base").get(), noJogador ? JogadorAtivo::Raiz().get() : nullptr);
    // The accessories component is not added here; it is expected on the model once VestirAsPecas
    // is.
    modelo->add<VestirAsPecas>();
    return modelo->get<VestirAcessoriosDoBase>();
}

TEST_F(AcessoriosTest, TheBagsVariantFollowsTheTopWornAndFallsBackToItsBase) {
    Resources::define<TextFile>(std::string(AcessoriosDoBase::k_Catalogo), [] {
        const auto file = makeAsset<TextFile>();
        file->text = R"({"itens":[{"id":"mochila_azul","nome":"M","modelo":"Mochila"},
            {"id":"sacola","nome":"S","modelo":"Sacola"},{"id":"bone_vermelho","nome":"B","modelo":"Bone"}]})";
        return file;
    });
    // A bag modelled once, for no top in particular.
    Resources::defineTemplate("AcessoriosNq2/Sacola", [] { return Resources::loadTemplate("AcessoriosNq2/Pochete"); });
    AcessoriosDoBase::Reiniciar();
    AcessoriosDoBase::Escolher("bone_vermelho", "mochila_azul", false);
    const Ref<VestirAcessoriosDoBase> acessorios = Vestido(false);
    ASSERT_TRUE(acessorios);
    frame();
    ASSERT_TRUE(acessorios->PeleDaCabeca() && acessorios->PeleDaBolsa());
    // The object is named after the item's base model, whichever variant it shows. The variant can
    // be told only from the template's path, checked next.
    EXPECT_EQ(acessorios->PeleDaBolsa()->object()->name(), "Acessorio Nq2 Mochila");
    EXPECT_EQ(acessorios->FbxDaBolsa(), "AcessoriosNq2/Mochila_Camiseta");
    EXPECT_EQ(acessorios->PeleDaBolsa()->material()->name(), "mochila_azul");

    PecasDeCima::Escolher(PecaDeCima::Jaqueta, false);
    frame();
    // The choice of accessories has not changed here; the bag follows the new top by itself within
    // a frame.
    EXPECT_EQ(acessorios->FbxDaBolsa(), "AcessoriosNq2/Mochila_Jaqueta");
    AcessoriosDoBase::Escolher("bone_vermelho", "sacola", false);
    // The jacket is still worn, but there is no Sacola_Jaqueta, so the plain model is used. The
    // path is right at once, without waiting for a frame.
    EXPECT_EQ(acessorios->FbxDaBolsa(), "AcessoriosNq2/Sacola");
    AcessoriosDoBase::Escolher("", "", false);
    frame();
    EXPECT_FALSE(acessorios->PeleDaCabeca());
    EXPECT_FALSE(acessorios->PeleDaBolsa());
}

/// The helmet covers the cap, the delivery bag takes the bag's place and the balaclava changes the cap, on the player
/// alone.
TEST_F(AcessoriosTest, OnlyThePlayersCapAndBagGiveWay) {
    startInEmptyCity([] {
        const auto ground = SceneObject::create("Chao")->add<BoxCollider>();
        // The box is 1 high and centred at -0.5, which puts its top at y 0 for the player to stand
        // on.
        ground->setSize({100, 1, 100});
        ground->transform()->setPosition({0, -0.5f, 0});
        content::addPlayer(nullptr, {});
    });
    run(0.5);
    ASSERT_TRUE(JogadorAtivo::Raiz());
    AcessoriosDoBase::Escolher("bone_preto", "pochete_preta", false);
    // Both models wear the same choice, so whatever differs between them below comes from one
    // being the player's.
    const Ref<VestirAcessoriosDoBase> dele = Vestido(true), outro = Vestido(false);
    frame();
    ASSERT_TRUE(dele->PeleDaBolsa() && outro->PeleDaBolsa());
    // An item that gives way is only switched off. Its renderer stays on the model, so it can come
    // back without being dressed again.
    const auto mostrando = [](const Ref<VestirAcessoriosDoBase>& v) {
        return std::pair(v->PeleDaCabeca()->enabled(), v->PeleDaBolsa()->enabled());
    };
    // Read from the helmet instead of being assumed, so the test holds whether or not the player
    // starts with it covering the cap.
    const bool coberto = Capacete::BoneFora();
    EXPECT_EQ(mostrando(dele), std::pair(!coberto, true));
    KelsaDelivery::BolsaDeEntrega::NasCostasDoJogador = true;
    frame();
    EXPECT_EQ(mostrando(dele), std::pair(!coberto, false));
    EXPECT_EQ(mostrando(outro), std::pair(true, true));
    // The flag is static, so it is put back here, which also shows the bag's return.
    KelsaDelivery::BolsaDeEntrega::NasCostasDoJogador = false;
    frame();
    EXPECT_EQ(mostrando(dele), std::pair(!coberto, true));

    // Over the balaclava his cap becomes its variant; a hat, which has none, stays as it is.
    const Ref<Balaclava> balaclava = Balaclava::Instancia();
    ASSERT_TRUE(balaclava);
    balaclava->Pedido(true);
    frame();
    EXPECT_EQ(dele->FbxDaCabeca(), "AcessoriosNq2/Bone_Balaclava");
    EXPECT_EQ(outro->FbxDaCabeca(), "AcessoriosNq2/Bone");
    AcessoriosDoBase::Escolher("chapeu_palha", "pochete_preta", false);
    frame();
    EXPECT_EQ(dele->FbxDaCabeca(), "AcessoriosNq2/Chapeu");
    // The cap is chosen again before the balaclava comes off, and the one frame that follows has
    // to settle both on the plain cap.
    AcessoriosDoBase::Escolher("bone_preto", "pochete_preta", false);
    balaclava->Pedido(false);
    frame();
    EXPECT_EQ(dele->FbxDaCabeca(), "AcessoriosNq2/Bone");
}

} // namespace
