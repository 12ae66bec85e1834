/*
 * Checks how a bike's object tree is split into paintable parts and how paint reaches the
 * renderers. Detectar walks the tree and assigns renderers to parts by the controller's
 * references, by components and by names; the parts carry targets (a renderer and a material slot)
 * and whole objects that can be hidden. PintarCom then writes a look into the property overrides
 * of those slots, and LimparPintura takes it away. The trees are built by hand from cubes, so each
 * test sets just the names and materials it needs.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;

/// A bike's hierarchy, never switched on: detection reads only names, materials and the controller's references.
class Detectar : public GameTest {
protected:
    // Three kinds of slot: a tinted opaque one that takes paint, a grey one without tint, and a
    // coloured one that is left out because it is see-through.
    Asset<Material> vermelho = Material::lit("vermelho", Color(0.8f, 0.1f, 0.1f));
    Asset<Material> cinza = Material::lit("cinza", Color::grey());
    Asset<Material> vidro = [] {
        Asset<Material> material = Material::lit("vidro", Color(0.2f, 0.4f, 0.9f, 0.5f));
        material->makeTransparent();
        return material;
    }();
    Ref<SceneObject> raiz = SceneObject::create("moto");

    Detectar() { raiz->setActive(false); }

    // Without a parent the object goes directly under raiz, where Detectar starts.
    Ref<SceneObject> No(std::string nome, const SceneObject* pai = nullptr) {
        return SceneObject::create(std::move(nome), pai ? pai : raiz.get());
    }
    // The order of materiais is the order of the slots, which the targets refer to by index.
    Ref<Renderer> Malha(std::string nome, std::vector<Asset<Material>> materiais, const SceneObject* pai = nullptr) {
        return MeshRenderer::addTo(*No(std::move(nome), pai), primitives::cube(), std::move(materiais));
    }
    static std::vector<std::string> Ids(const std::vector<PecaDaMoto>& lista) {
        std::vector<std::string> ids;
        for (const PecaDaMoto& peca : lista) ids.push_back(peca.Id);
        return ids;
    }
};

TEST_F(Detectar, TintedPanelsGoToTheirPartsByPlaceAndName) {
    const Ref<SceneObject> direcao = No("Bike Steering");
    const Ref<SceneObject> roda = No("Front Wheel", direcao.get());
    const auto controle = raiz->add<Brivo_Pro::BrivoBikeController>();
    // These references are what makes something a front; the object names by themselves do not, as
    // the test without a controller shows.
    controle->bikeReferences.BikeSteering = direcao->transform();
    controle->bikeReferences.FrontWheel = roda->transform();

    const Ref<Renderer> tanque = Malha("Tank", {vermelho, cinza, vidro});
    Malha("Side_Panel", {vermelho}, direcao.get());
    Malha("Side_Cover", {vermelho});
    // The wheel hangs under the steering, but its rim must not join the front: frente ends up with
    // a single target, the Side_Panel.
    Malha("Aro", {vermelho}, roda.get());
    Malha("Farol", {cinza, vidro});
    Malha("Fender_Front", {vermelho});
    // The renderer's own name says nothing here; the name of the object above it decides. The same
    // holds for the Windshield below.
    Malha("Peca", {vermelho}, No("dirt_guard").get());
    Malha("Vidro", {vermelho}, No("Windshield").get());
    Malha("Paralama_Bico", {vermelho});
    const Ref<Renderer> paraBarro = Malha("Suporte", {cinza, vidro});
    // The component marks this as the mud flap, since the name "Suporte" gives no clue.
    paraBarro->object()->add<KelsaBikeIntegration::ParaBarroDanificavel>();

    const std::vector<PecaDaMoto> lista = PecasDaMoto::Detectar(raiz);
    // The parts come in the menu's order, not in the order they were built. The headlight has only
    // grey and see-through slots and forms no part.
    EXPECT_EQ(Ids(lista),
              (std::vector<std::string>{"tanque", "frente", "bico", "bolha", "laterais", "paralama", "parabarro"}));
    const PecaDaMoto& peca = lista.front();
    ASSERT_EQ(peca.Alvos.size(), 1u) << "grey and see-through slots take no paint";
    EXPECT_EQ(peca.Alvos[0].Renderer, tanque);
    EXPECT_EQ(PecasDaMoto::Procurar(lista, "frente")->Alvos.size(), 1u) << "the steering comes before the name";
    const PecaDaMoto& bolha = *PecasDaMoto::Procurar(lista, "bolha");
    // The windshield can be taken off but neither painted nor pictured, even though its material
    // here is an opaque red; so it is kept as an object and not as a paint target.
    EXPECT_TRUE(bolha.Removivel && bolha.SemPintura && !bolha.AceitaImagem && bolha.Objetos.size() == 1);
    EXPECT_EQ(PecasDaMoto::Procurar(lista, "bico")->Alvos.size(), 1u) << "ornaments are tested before the fender";
    EXPECT_EQ(PecasDaMoto::Procurar(lista, "paralama")->Alvos.size(), 2u);
    EXPECT_TRUE(PecasDaMoto::Procurar(lista, "paralama")->Removivel);
    const PecaDaMoto& mud = *PecasDaMoto::Procurar(lista, "parabarro");
    EXPECT_EQ(mud.Alvos.size(), 2u) << "the fender takes every slot, grey and see-through ones too";
    EXPECT_EQ(mud.Modo, ModoDePintura::Plastico);
}

TEST_F(Detectar, WithoutAControllerNothingIsAFront) {
    // The same names as under the steering before, but with no controller to point at them the
    // panel falls back to the sides.
    Malha("Side_Panel", {vermelho}, No("Bike Steering").get());
    Malha("Cinza", {cinza});
    EXPECT_EQ(Ids(PecasDaMoto::Detectar(raiz)), std::vector<std::string>{"laterais"});
    EXPECT_TRUE(PecasDaMoto::Detectar(nullptr).empty());
}

TEST_F(Detectar, ListsAreKeptInTheMenusOrder) {
    std::vector<PecaDaMoto> lista = {
        {.Id = "estranha"}, {.Id = "placa", .Nome = "Placa traseira"}, {.Id = "tanque"}, {.Id = "pintura"}};
    // Known ids take their place in the menu and an unknown one goes to the end.
    PecasDaMoto::Ordenar(lista);
    EXPECT_EQ(Ids(lista), (std::vector<std::string>{"pintura", "tanque", "placa", "estranha"}));
    // The part exists already, so the name and mode passed here are ignored and it keeps the
    // default mode, Tinta.
    PecaDaMoto& achada = PecasDaMoto::Garantir(lista, "placa", "Outra", ModoDePintura::Plastico);
    EXPECT_EQ(achada.Nome, "Placa traseira") << "an existing part is not renamed";
    EXPECT_EQ(achada.Modo, ModoDePintura::Tinta);

    const PecaDaMoto frente{.Opcoes = {{}, {.Id = "a"}}};
    // An unknown option falls back to index 0, the entry with the empty id. A part with no options
    // at all gives -1, so the result must be checked before it is used as an index.
    EXPECT_EQ(frente.IndiceDaOpcao("a"), 1);
    EXPECT_EQ(frente.IndiceDaOpcao("nenhuma"), 0);
    EXPECT_EQ(PecaDaMoto{}.IndiceDaOpcao(""), -1);
}

TEST_F(Detectar, FactoryStickersBecomeAPartOfTheirOwn) {
    const Asset<Material> decalque = Material::lit("Sticker_Logo", Color::white());
    const Ref<Renderer> faixa = Malha("adesivo_faixa", {cinza});
    const Ref<Renderer> tanque = Malha("tanque", {vermelho, decalque});
    const Ref<PecasDaMoto> pecas = raiz->add<PecasDaMoto>();
    pecas->AdesivoDeFabrica();
    const PecaDaMoto* adesivo = pecas->Peca(PecasDaMoto::k_IdDoAdesivo);
    ASSERT_TRUE(adesivo);
    // A renderer that is a sticker by its own name is hidden whole. On the tank only the material
    // is a sticker, so just slot 1 becomes a target and the tank itself stays.
    EXPECT_EQ(adesivo->Objetos, std::vector<Ref<Renderer>>{faixa});
    ASSERT_EQ(adesivo->Alvos.size(), 1u);
    EXPECT_EQ(adesivo->Alvos[0].Renderer, tanque);
    EXPECT_EQ(adesivo->Alvos[0].Material, 1);
    EXPECT_TRUE(adesivo->Removivel && adesivo->SemPintura);
}

TEST_F(Detectar, AnAuthoredFrameOutweighsTheRenderersBounds) {
    const Ref<Renderer> tanque = Malha("tanque", {vermelho});
    tanque->transform()->setLocalPosition({0, 1, 0});
    tanque->transform()->setLocalScale({4, 4, 4});
    const Ref<PecasDaMoto> pecas = raiz->add<PecasDaMoto>();
    const PecaDaMoto peca{.Alvos = {{tanque, 0}}, .CentroLocal = {0.1f, 0, 0}, .Tamanho = 0.5f};
    const Bounds caixa = pecas->CaixaNoMundo(peca);
    // The centre is local to the target's transform: 0.1 x 4 = 0.4, moved by the tank's position
    // (0, 1, 0). The size 0.5 is taken as world units and is not scaled by 4.
    EXPECT_TRUE(isNear(caixa.center, {0.4f, 1, 0}));
    EXPECT_TRUE(isNear(caixa.size(), {0.5f, 0.5f, 0.5f}));
    // Without an authored size the box is that of the renderer, a unit cube scaled by 4.
    EXPECT_TRUE(isNear(pecas->CaixaNoMundo(PecaDaMoto{.Alvos = {{tanque, 0}}}).size(), {4, 4, 4}));
}

TEST_F(Detectar, PlasticPaintGoesToTheShadersOwnInputs) {
    const Asset<Material> plastico = Material::lit("plastico", Color::grey());
    // Having this input is what tells a plastic material from an ordinary one; slot 1 lacks it and
    // takes the other path.
    plastico->setVector(PecasDaMoto::k_PinturaCor, {1, 1, 1, 1});
    const Ref<Renderer> malha = Malha("para-barro", {plastico, cinza});
    const Ref<PecasDaMoto> pecas = raiz->add<PecasDaMoto>();
    const PecaDaMoto peca{.Modo = ModoDePintura::Plastico, .Alvos = {{malha, 0}, {malha, 1}}};

    // Only the finish is set, with neither Pintar nor a picture, so the colour input must be left
    // alone.
    PinturaDaPeca metal;
    metal.Acabamento = 3;
    pecas->PintarCom(peca, metal, nullptr);
    const PropertySet& bloco = malha->overrides(0);
    EXPECT_EQ(bloco.vector(PecasDaMoto::k_PinturaAcabamento), Vec4(0.72f, 0.65f, 1, 0));
    EXPECT_EQ(bloco.vector(PecasDaMoto::k_PinturaFaixa), Vec4(0.06f, 0.35f, 0.012f, 1));
    EXPECT_FALSE(bloco.has(PecasDaMoto::k_PinturaCor)) << "neither painted nor pictured";
    EXPECT_FALSE(bloco.has(PecasDaMoto::k_Smoothness));
    EXPECT_TRUE(malha->overrides(1).has(PecasDaMoto::k_Smoothness)) << "a slot without the inputs is painted as ink";

    pecas->PintarCom(peca, PinturaDaPeca{}, Texture::white());
    // A picture without paint is drawn on its own, and the colour is set to white so that it does
    // not tint the picture.
    EXPECT_EQ(malha->overrides(0).floatValue(PecasDaMoto::k_PinturaSoImagem), 1);
    EXPECT_EQ(malha->overrides(0).vector(PecasDaMoto::k_PinturaCor), Vec4(1, 1, 1, 1));
    EXPECT_EQ(malha->overrides(0).floatValue(PecasDaMoto::k_PinturaUsarMapa), 1);
    EXPECT_TRUE(PecasDaMoto::PodeTerImagem(&peca));
    EXPECT_FALSE(PecasDaMoto::PodeTerImagem(nullptr));
}

TEST_F(Detectar, APictureFitsThePartsRectangleUnlessItCoversTheWholeLayout) {
    const Ref<Renderer> malha = Malha("tanque", {vermelho});
    const Ref<PecasDaMoto> pecas = raiz->add<PecasDaMoto>();
    const PecaDaMoto peca{.Alvos = {{malha, 0}}, .RetanguloUV = {0.5f, 0.25f, 0.25f, 0.5f}};
    PinturaDaPeca estado;
    pecas->PintarCom(peca, estado, Texture::white());
    // The part's rectangle is stretched over the whole picture: scale 1 / 0.25 = 4 and 1 / 0.5 =
    // 2, offset -0.5 x 4 = -2 and -0.25 x 2 = -0.5. So u = 0.5 gives 0 and u = 0.75 gives 1.
    EXPECT_EQ(malha->overrides(0).vector(PecasDaMoto::k_BaseMapST), Vec4(4, 2, -2, -0.5f));
    // Molde marks a picture drawn for the whole layout, so the rectangle is ignored and the
    // coordinates pass unchanged.
    estado.Molde = true;
    pecas->PintarCom(peca, estado, Texture::white());
    EXPECT_EQ(malha->overrides(0).vector(PecasDaMoto::k_BaseMapST), Vec4(1, 1, 0, 0));
    estado.Pintar = true;
    estado.Cor = Color::red();
    pecas->PintarCom(peca, estado, Texture::white());
    EXPECT_EQ(malha->overrides(0).vector(PecasDaMoto::k_BaseColor), Color::red().rgba()) << "paint tints a photo";
    EXPECT_EQ(malha->overrides(0).texture(PecasDaMoto::k_BaseMap), Texture::white());
    pecas->LimparPintura(peca);
    // Nothing may remain, not even a neutral value, so that the slot shows its own material again.
    EXPECT_TRUE(malha->overrides(0).empty());
}

} // namespace
