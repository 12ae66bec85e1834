/*
 * Checks the mirrors, guards and loose accessories that the workshop offers for motorcycles. The
 * first tests read the placement table and compare its mesh names with the shared model. The
 * others clone a bike, let it run two frames, and inspect its part list and the objects built on
 * it. Choosing an option shows or hides objects that already exist, and moves the front signals
 * with the mirrors. Preparing a bike again must reuse those objects, and the rest poses recorded
 * for them.
 */
#include "game/workshop/AcessoriosDoGuidao.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/workshop/accessories/DesgasteDoProtetorDeMotor.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"
#include "support/GameTest.h"

#include <set>

namespace {

using namespace KelsaVadarez;

// An option without an id is written as "-", so that it stays visible in a comparison or in a
// joined line.
std::vector<std::string> Ids(const PecaDaMoto& peca) {
    std::vector<std::string> ids;
    for (const OpcaoDaPeca& opcao : peca.Opcoes) ids.push_back(opcao.Id.empty() ? "-" : opcao.Id);
    return ids;
}

std::vector<std::string> Nomes(const PecaDaMoto& peca) {
    std::vector<std::string> nomes;
    for (const OpcaoDaPeca& opcao : peca.Opcoes) nomes.push_back(opcao.Nome);
    return nomes;
}

// Bikes are built from their templates, and the tests reach the accessories through the part list.
class Acessorios : public GameTest {
protected:
    // Accessories are not prepared here: after the two frames the bike has already done it, and
    // the tests find its mirrors built.
    static Ref<PecasDaMoto> Montar(std::string_view id) {
        const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/" + std::string(id)).get());
        frame(2);
        return moto->get<PecasDaMoto>();
    }

    /// The objects the workshop put on the bike, by the name after the prefix.
    static std::vector<std::string> Criados(const PecasDaMoto& pecas) {
        std::vector<std::string> nomes;
        // Inactive objects are included, because mirrors that are not chosen exist but are hidden.
        // The names are sorted so that the result does not depend on their order in the hierarchy.
        for (const Ref<Transform>& t : pecas.object()->getAllInChildren<Transform>(Inactive::Include))
            if (t->name().starts_with(AcessoriosDoGuidao::k_Prefixo) &&
                t->name().find("retrovisor") != std::string::npos)
                nomes.push_back(t->name().substr(AcessoriosDoGuidao::k_Prefixo.size()));
        std::ranges::sort(nomes);
        return nomes;
    }

    // An unknown part or option gives index -1, and the failure names both ids.
    static int Escolher(PecasDaMoto& pecas, std::string_view idDaPeca, std::string_view opcao) {
        const PecaDaMoto* peca = pecas.Peca(idDaPeca);
        const int indice = peca ? peca->IndiceDaOpcao(opcao) : -1;
        EXPECT_GE(indice, 0) << idDaPeca << " " << opcao;
        EXPECT_TRUE(pecas.EscolherOpcao(peca, indice)) << idDaPeca << " " << opcao;
        return indice;
    }
};

TEST(TabelaDosAcessorios, FindsEachBikeIgnoringCaseAndEachPlacementByItsKey) {
    EXPECT_EQ(TabelaDosAcessorios::Da("r1250"), TabelaDosAcessorios::Da("R1250"));
    ASSERT_TRUE(TabelaDosAcessorios::Da("r1250"));
    EXPECT_EQ(TabelaDosAcessorios::Da("r1250")->Id, "R1250");
    EXPECT_FALSE(TabelaDosAcessorios::Da("MT07"));
    EXPECT_FALSE(TabelaDosAcessorios::Da(""));

    std::vector<std::string_view> ids;
    for (const TabelaDosAcessorios::Moto& moto : TabelaDosAcessorios::Motos()) {
        ids.push_back(moto.Id);
        // Each letter is the id of one mirror shape. Seven shapes on two sides make 14 placements,
        // and the other two of the 16 leave room for one more pair.
        EXPECT_EQ(moto.Retrovisores, "abcdefg");
        EXPECT_TRUE(moto.Protetor);
        ASSERT_EQ(moto.Itens.size(), 16u) << moto.Id;
        std::set<std::tuple<std::string_view, std::string_view, bool>> chaves;
        for (const TabelaDosAcessorios::Item& item : moto.Itens) {
            chaves.insert({item.Peca, item.Opcao, item.Esquerdo});
            // The pairs are mirror images: the left one on the left of the handlebar.
            EXPECT_EQ(item.Pos.x < 0, item.Esquerdo) << moto.Id << " " << item.No;
        }
        // A set smaller than the item list would mean that two items share part, option and side,
        // and a lookup by key could not tell them apart.
        EXPECT_EQ(chaves.size(), 16u) << moto.Id;
        const TabelaDosAcessorios::Item* b = moto.DaTabela("retrovisor", "b", true);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->No, "B_Retro_1.001");
        EXPECT_FALSE(moto.DaTabela("retrovisor", "h", true));
    }
    // The order of the table is compared too, not just its content.
    EXPECT_EQ(ids, (std::vector<std::string_view>{"Vevir", "XRE", "R1250", "Tiger"}));
}

TEST(AcessoriosDoGuidao, MeshNamesAreLookedUpByTheirLettersAndDigits) {
    EXPECT_EQ(AcessoriosDoGuidao::Chave("B_Retro_1.001"), "BRETRO1001");
    // An accented letter is dropped, not turned into its plain form: "Mão" becomes "MO". Both
    // sides of a comparison must therefore go through Chave.
    EXPECT_EQ(AcessoriosDoGuidao::Chave("ProtetorDeMão-02"), "PROTETORDEMO02");
    EXPECT_EQ(AcessoriosDoGuidao::Chave(" a-b "), "AB");
    EXPECT_TRUE(AcessoriosDoGuidao::EhPreto(AcessoriosDoGuidao::Preto));
    EXPECT_FALSE(AcessoriosDoGuidao::EhPreto(AcessoriosDoGuidao::Prata));
    // Alpha plays no part in the match: this dark grey counts as black with an alpha of 0.
    EXPECT_TRUE(AcessoriosDoGuidao::EhPreto({0.2f, 0.2f, 0.19f, 0}));
}

TEST_F(Acessorios, EveryPlacementOfTheTableHasItsMeshInTheSharedModel) {
    const Ref<SceneObject> modelo = Resources::loadTemplate(AcessoriosDoGuidao::k_Recurso);
    ASSERT_TRUE(modelo);
    std::set<std::string> malhas;
    // Renderers without a mesh are left out, so a node that has the right name but nothing to draw
    // does not satisfy the table.
    for (const Ref<MeshRenderer>& renderer : modelo->getAllInChildren<MeshRenderer>(Inactive::Include))
        if (renderer->mesh()) malhas.insert(AcessoriosDoGuidao::Chave(renderer->name()));
    for (const TabelaDosAcessorios::Moto& moto : TabelaDosAcessorios::Motos())
        for (const TabelaDosAcessorios::Item& item : moto.Itens)
            EXPECT_TRUE(malhas.contains(AcessoriosDoGuidao::Chave(item.No))) << moto.Id << " " << item.No;
}

TEST_F(Acessorios, EachBikeListsItsMirrorsGuardsAndLooseAccessories) {
    const std::vector<std::string> formas{"a", "b", "c", "d", "e", "f", "g"};
    // Puts the given ids before the seven shapes: com({"original"}) gives original, a, b, c, d, e,
    // f, g, the eight ids that pair with the eight names checked below.
    const auto com = [&](std::vector<std::string> primeiras) {
        primeiras.insert(primeiras.end(), formas.begin(), formas.end());
        return primeiras;
    };
    // What one bike is expected to offer. An empty list means that no such options were built for
    // it.
    struct Caso {
        std::string_view moto;
        std::vector<std::string> retrovisores; // The factory part's options, then the built ones.
        std::vector<std::string> protetor;
        std::vector<std::string> avulsas; // Loose parts, and the ids of their options.
    };
    const Caso casos[] = {
        {"Vevir", com({"original"}), {"sem", "com"}, {}},
        {"XRE", com({"original"}), {"original", "com"}, {}},
        {"R1250", com({"original"}), {"original", "com"}, {}},
        {"Tiger", com({"original"}), {"original", "com"}, {}},
        // Bikes that carry accessories of their own get those alone: no built mirrors.
        {"AfricaTwin", {}, {}, {"antena sem com", "protetormotor sem com", "alca original com"}},
        {"MT07", {}, {}, {"bolsa sem com", "protetormotor sem com"}},
        {"ZJ6", {}, {}, {"antena sem com", "bolsa sem com"}},
        {"s1000rr", {}, {}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.moto);
        const Ref<PecasDaMoto> pecas = Montar(caso.moto);
        ASSERT_TRUE(pecas);
        const PecaDaMoto* retro = pecas->Peca(AcessoriosDoGuidao::IdRetrovisoresDeFabrica);
        // A bike without built mirrors may still have its factory mirrors as a part, but that part
        // then has no options to choose from.
        if (caso.retrovisores.empty()) {
            EXPECT_EQ(Criados(*pecas), std::vector<std::string>{});
            if (retro) {
                EXPECT_EQ(Ids(*retro), std::vector<std::string>{}) << "the factory mirrors alone";
            }
        } else {
            ASSERT_TRUE(retro);
            EXPECT_EQ(Ids(*retro), caso.retrovisores);
            EXPECT_EQ(Nomes(*retro), (std::vector<std::string>{"Original", "Haste longa", "Clássico", "Gota",
                                                               "Esportivo", "Retangular", "Gota alta", "Hexagonal"}));
            EXPECT_TRUE(retro->SemPintura);
            EXPECT_FALSE(retro->AceitaImagem);
            // The seven shapes are built at once for the left and the right side, although only
            // one pair at most is shown.
            EXPECT_EQ(Criados(*pecas).size(), 14u);
        }
        const PecaDaMoto* protetor = pecas->Peca(AcessoriosDoGuidao::IdProtetor);
        if (!caso.protetor.empty()) {
            ASSERT_TRUE(protetor);
            EXPECT_EQ(Ids(*protetor), caso.protetor);
            // "sem" comes first when the bike has no guard of its own. The part already offers
            // "without" as an option, so it is not removable as well. With a factory guard the
            // first option is "original" instead.
            if (caso.protetor.front() == "sem") {
                EXPECT_EQ(Nomes(*protetor), (std::vector<std::string>{"Sem protetor", "Com protetor"}));
                EXPECT_FALSE(protetor->Removivel);
                // It goes right after the mirrors in the list.
                const auto onde = std::ranges::find(pecas->Pecas, AcessoriosDoGuidao::IdProtetor, &PecaDaMoto::Id);
                EXPECT_EQ(std::prev(onde)->Id, AcessoriosDoGuidao::IdRetrovisoresDeFabrica);
            } else {
                EXPECT_EQ(Nomes(*protetor), (std::vector<std::string>{"Original", "Esportivo"}));
            }
        }
        std::vector<std::string> avulsas;
        // A loose part counts only when there is something to choose. An antenna with the options
        // sem and com becomes the line "antena sem com"; a part with a single option is passed
        // over.
        for (const std::string_view id : {"antena", "bolsa", "protetormotor", "alca"})
            if (const PecaDaMoto* peca = pecas->Peca(id); peca && peca->Opcoes.size() > 1) {
                std::string linha(id);
                for (const std::string& opcao : Ids(*peca)) linha += " " + opcao;
                avulsas.push_back(linha);
            }
        EXPECT_EQ(avulsas, caso.avulsas);
        // Removed before the next bike, so that the cases do not share a scene.
        destroyNow(pecas->object().get());
    }
}

TEST_F(Acessorios, ChosenMirrorsShowAndCarryTheFrontSignalsWhereTheyHaveAPoint) {
    const Ref<PecasDaMoto> pecas = Montar("Vevir");
    // The signals need the lamp component. It is added if the bike lacks one, and the frames that
    // follow give it time to build the lamps.
    pecas->getOrAdd<KelsaLuzes::LuzesDaMoto>();
    frame(3);
    // Gives -1 when the point does not exist and 0 when it exists but holds no lamp. The two
    // differ below: shape d keeps its emptied point, while shape c has none.
    const auto setasSob = [&](std::string_view nome) {
        const Ref<Transform> ponto = pecas->transform()->findDeep(nome);
        return ponto ? int(ponto->getAllInChildren<KelsaLuzes::LampadaDeVeiculo>(Inactive::Include).size()) : -1;
    };
    // Reads the object's own flag, so a hidden parent does not change the answer. The name must
    // exist on the bike.
    const auto ativo = [&](std::string_view curto) {
        return pecas->transform()
            ->findDeep(std::string(AcessoriosDoGuidao::k_Prefixo) + std::string(curto))
            ->object()
            ->activeSelf();
    };
    EXPECT_FALSE(ativo("retrovisor d esq")) << "built hidden";

    Escolher(*pecas, "retrovisores", "d");
    EXPECT_TRUE(ativo("retrovisor d esq"));
    EXPECT_TRUE(ativo("retrovisor d dir"));
    EXPECT_GT(setasSob("Ponto da pisca (oficina) retrovisor d esq"), 0);
    EXPECT_GT(setasSob("Ponto da pisca (oficina) retrovisor d dir"), 0);

    // "Gota" has no signal point: the signals go back to their factory places, and stay there as the lamps are built.
    Escolher(*pecas, "retrovisores", "c");
    EXPECT_FALSE(ativo("retrovisor d esq"));
    EXPECT_EQ(setasSob("Ponto da pisca (oficina) retrovisor d esq"), 0);
    EXPECT_FALSE(pecas->transform()->findDeep("Ponto da pisca (oficina) retrovisor c esq"));
    // Placing the signals again must follow the mirrors chosen now. If it followed the last shape
    // that had a point, the lamps would go back under the hidden shape d.
    pecas->get<AcessoriosDoGuidao>()->ReaplicarSetas();
    EXPECT_EQ(setasSob("Ponto da pisca (oficina) retrovisor d dir"), 0);

    Escolher(*pecas, "retrovisores", "g");
    // With a shape that has a point, placing the signals again keeps them on the mirror.
    pecas->get<AcessoriosDoGuidao>()->ReaplicarSetas();
    EXPECT_GT(setasSob("Ponto da pisca (oficina) retrovisor g dir"), 0);
}

TEST_F(Acessorios, PreparingAgainBuildsNothingAndARebuiltListIsRegisteredAgain) {
    const Ref<PecasDaMoto> pecas = Montar("Tiger");
    const std::vector<std::string> antes = Criados(*pecas);
    // Calling it twice in a row must leave the same objects, with no second set of mirrors.
    AcessoriosDoGuidao::Preparar(pecas.get());
    AcessoriosDoGuidao::Preparar(pecas.get());
    EXPECT_EQ(Criados(*pecas), antes);

    // As if the part list were read again: the accessory parts are gone, and come back on the next read.
    std::erase_if(pecas->Pecas, [](const PecaDaMoto& peca) { return peca.Id == "protetor"; });
    // Cutting the mirrors to one option leaves the factory one, as in a freshly read list.
    for (PecaDaMoto& peca : pecas->Pecas)
        if (peca.Id == "retrovisores") peca.Opcoes.resize(1);
    AcessoriosDoGuidao::Preparar(pecas.get());
    EXPECT_EQ(Criados(*pecas), antes);
    ASSERT_TRUE(pecas->Peca("protetor"));
    // This bike first listed "original" and "com". With its factory guard erased, it is treated as
    // a bike without one and gets "sem" and "com".
    EXPECT_EQ(Ids(*pecas->Peca("protetor")), (std::vector<std::string>{"sem", "com"}))
        << "the factory guard went with the list";
    // The original and the seven shapes are registered again, while the objects on the bike are
    // the ones built before.
    EXPECT_EQ(pecas->Peca("retrovisores")->Opcoes.size(), 8u);
}

TEST_F(Acessorios, TheAntennaFoldsTurnsAndSlidesInFromItsRecordWithinItsTravel) {
    const Ref<PecasDaMoto> pecas = Montar("AfricaTwin");
    // The hinge turns and folds the antenna, and its child slides along the mast.
    const Ref<Transform> dobradica = pecas->transform()->findDeep("antena");
    ASSERT_TRUE(dobradica);
    const Ref<Transform> estica = dobradica->findDeep("Estica");
    ASSERT_TRUE(estica);
    // The rest pose is read before any adjustment, as the reference for both halves of the test.
    const Quat repouso = dobradica->localRotation();
    const Vec3 ponta = estica->localPosition();

    PinturaDaPeca& antena = pecas->Estado(*pecas->Peca("antena"));
    // Two of these values go past their range: 2 is taken as fully slid in, which leaves the tip
    // at 0.4 of its distance, and 120 degrees of fold stop at 90. The turn has no limit, and 400
    // degrees give the same pose as 40.
    antena.Recolhida = 2;
    antena.Dobra = 120;
    antena.Giro = 400;
    AcessoriosDoGuidao::AplicarAjustes(pecas.get());
    EXPECT_NEAR(distance(estica->localPosition(), ponta * 0.4f), 0, 1e-5f);
    const Vec3 eixo = ponta.normalized();
    // The fold needs an axis across the mast. For a nearly vertical mast the cross product with up
    // is close to zero and gives no usable direction, so the right axis takes its place.
    const Vec3 lado = std::abs(dot(eixo, Vec3::up())) > 0.999f ? Vec3::right() : cross(eixo, Vec3::up()).normalized();
    // The turn stands before the fold in the product, so the fold axis turns with the antenna.
    const Quat esperada = repouso * Quat::angleAxis(400, eixo) * Quat::angleAxis(90, lado);
    // A quaternion and its negative are the same rotation, and 400 degrees give the negative of
    // 40, so the sign of the dot product is ignored.
    EXPECT_NEAR(std::abs(dot(dobradica->localRotation(), esperada)), 1, 1e-5f);

    // An adjusted antenna is never taken as its rest; nor is a value that is not a number applied.
    AcessoriosDoGuidao::Preparar(pecas.get());
    // Preparing ran while the antenna was still adjusted. Had it recorded that pose as the rest,
    // the tip would now stay at 0.4 of its distance. The invalid fold and turn count as zero and
    // do not keep the earlier 90 and 400 degrees, so the hinge returns to rest.
    antena.Recolhida = 0;
    antena.Dobra = std::numeric_limits<float>::quiet_NaN();
    antena.Giro = std::numeric_limits<float>::infinity();
    pecas->get<AcessoriosDoGuidao>()->AoMudarOpcao(pecas, pecas->Peca("antena"), nullptr);
    EXPECT_NEAR(distance(estica->localPosition(), ponta), 0, 1e-5f);
    EXPECT_NEAR(std::abs(dot(dobradica->localRotation(), repouso)), 1, 1e-5f);
}

TEST_F(Acessorios, OnlyTheBagGuardAndGrabRailTakeBlackOrSilver) {
    const Ref<PecasDaMoto> pecas = Montar("MT07");
    const PecaDaMoto* bolsa = pecas->Peca("bolsa");
    ASSERT_TRUE(bolsa);
    EXPECT_TRUE(AcessoriosDoGuidao::PretoOuPrata(pecas.get(), bolsa));
    EXPECT_FALSE(bolsa->SemPintura);
    EXPECT_FALSE(bolsa->Alvos.empty());
    EXPECT_TRUE(AcessoriosDoGuidao::PretoOuPrata(pecas.get(), pecas->Peca("protetormotor")));
    // The tank is outside this two-colour choice.
    EXPECT_FALSE(AcessoriosDoGuidao::PretoOuPrata(pecas.get(), pecas->Peca("tanque")));

    // A second bike is needed because the first has no antenna to choose. The antenna takes
    // neither the two colours nor any other paint.
    const Ref<PecasDaMoto> comAntena = Montar("ZJ6");
    EXPECT_FALSE(AcessoriosDoGuidao::PretoOuPrata(comAntena.get(), comAntena->Peca("antena")));
    EXPECT_TRUE(comAntena->Peca("antena")->SemPintura);
}

} // namespace
