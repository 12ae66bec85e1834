/*
 * Checks that stickers are cut from the body of a bike, laid on the right part and kept in step
 * with it. SetUp builds a small bike of boxes, NoTanque adds records to the parts' configuration,
 * and Montar or Atualizar turns them into pieces that the tests look up with MontadoDe. Records
 * are told apart by address, so the shared pointer returned by NoTanque is the key for later
 * calls. Pictures arrive some time after the build, which is why tests that need visible pieces
 * wait for Pronto first. The last test needs no bike and checks how loose pieces of a body are
 * named.
 */
#include "game/workshop/AdesivosDaMoto.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSource.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;

constexpr std::string_view k_Imagem = "cat:TexturasDaMoto/chamas";

/// A bike of boxes: a tank of two slots (tank and side panels), a seat that comes off and shares the tank's mesh,
/// a glass, a switched-off box and a front model that can be swapped.
class AdesivosDaMotoTest : public GameTest {
protected:
    Asset<Material> azul = Material::lit("azul", Color(0.1f, 0.3f, 0.9f));
    Asset<Material> vidro = Material::lit("vidro", Color(1, 1, 1, 0.3f));
    Asset<Mesh> duasPartes = DuasPartes();
    Ref<PecasDaMoto> pecas;

    // Splits the cube's triangles into two slots. 18 indices are six whole triangles, so no
    // triangle is cut by the split. The faces seen from the left and from the right fall in the
    // first slot; the tests count on this when they expect side stickers on the tank and none on
    // the side panels.
    static Asset<Mesh> DuasPartes() {
        MeshData dados = primitives::cube()->data();
        std::vector<uint32_t> todos = dados.subMeshes[0];
        dados.subMeshes = {std::vector<uint32_t>(todos.begin(), todos.begin() + 18),
                           std::vector<uint32_t>(todos.begin() + 18, todos.end())};
        return Mesh::create("tanque", std::move(dados));
    }

    Ref<Renderer> Caixa(SceneObject& pai, std::string nome, Asset<Mesh> malha, std::vector<Asset<Material>> materiais,
                        Vec3 onde) {
        const Ref<SceneObject> objeto = SceneObject::create(std::move(nome), &pai);
        objeto->transform()->setLocalPosition(onde);
        return MeshRenderer::addTo(*objeto, std::move(malha), std::move(materiais));
    }

    void SetUp() override {
        const Ref<SceneObject> raiz = SceneObject::create("moto de teste");
        // The tree stays switched off until Pecas is filled, so the component goes live with its
        // whole list of parts.
        raiz->setActive(false);
        const Ref<Renderer> tanque = Caixa(*raiz, "tanque", duasPartes, {azul, azul}, {0, 1, 0});
        const Ref<Renderer> banco = Caixa(*raiz, "banco", duasPartes, {azul, azul}, {0, 1, -1.5f});
        Caixa(*raiz, "vidro", primitives::cube(), {vidro}, {0, 2, 1});
        Caixa(*raiz, "desligado", primitives::cube(), {azul}, {0, 1, 3})->setEnabled(false);
        const Ref<SceneObject> frente = SceneObject::create("frente a", raiz.get());
        Caixa(*frente, "farol", primitives::cube(), {azul}, {0, 1, 1.5f});
        // A tail painted in its first slot only, its trim in the second, and the coarse model drawn from afar.
        const Ref<Renderer> rabeta = Caixa(*raiz, "rabeta", duasPartes, {azul, azul}, {0, 1, -2.5f});
        const Ref<Renderer> longe = Caixa(*raiz, "longe", primitives::cube(), {azul}, {0, 1, 0});
        const Ref<LodGroup> lod = raiz->add<LodGroup>();
        // The coarse box stands exactly where the tank does. Forcing level 0 keeps the detailed
        // boxes on show, whatever the distance to the camera.
        lod->setLevels({{0.1f, {tanque, banco, rabeta}}, {0.01f, {longe}}});
        lod->forceLevel(0);
        // An alpha of 0.3 alone is not relied on to mark the glass as transparent. Stickers go on
        // opaque surfaces, so this is what keeps the glass out of the targets.
        vidro->makeTransparent();

        pecas = raiz->add<PecasDaMoto>();
        pecas->SemCustomizacao = true;
        // The two ways of owning a surface are both here. The tank and the side panels each paint
        // one slot of the same renderer, while the seat lists its renderer as an object and gets
        // both slots. The headlight stands under an option of the front, which keeps it out of the
        // targets.
        pecas->Pecas = {
            {.Id = "tanque", .Nome = "Tanque", .Alvos = {{tanque, 0}}},
            {.Id = "laterais", .Nome = "Carenagem lateral", .Alvos = {{tanque, 1}}},
            {.Id = "banco", .Nome = "Banco", .Removivel = true, .Objetos = {banco}},
            {.Id = "frente", .Nome = "Frente", .Opcoes = {{}, {.Id = "a", .Objetos = {frente}}}},
            {.Id = "rabeta", .Nome = "Rabeta", .Alvos = {{rabeta, 0}, {longe, 0}}},
        };
        raiz->setActive(true);
        frame();
    }

    /// A sticker seen from the left on the middle of the tank.
    std::shared_ptr<AdesivoDaMoto> NoTanque(float z = 0, int vista = 0) {
        auto adesivo = std::make_shared<AdesivoDaMoto>();
        adesivo->Imagem = k_Imagem;
        adesivo->Vista = vista;
        // The left view runs against z and the right view along it, so the sign flips to land on
        // the same spot. For the seat at z = -1.5 the left view needs x = 1.5.
        adesivo->Centro = {vista == 1 ? z : -z, 1};
        adesivo->Tamanho = 0.3f;
        // The list and the caller share one record, so a test can change it afterwards and pass it
        // to Atualizar.
        pecas->Config().Adesivos.push_back(adesivo);
        return adesivo;
    }

    Ref<AdesivosDaMoto> Adesivos() { return pecas->Adesivos(); }

    // Runs frames for up to 5 seconds until the sticker is ready and returns false if it is not.
    // The lookup is repeated at each check, because the entry may not exist yet.
    bool Pronto(const std::shared_ptr<AdesivoDaMoto>& adesivo) {
        return runUntil(
            [&] {
                const auto* montado = Adesivos()->MontadoDe(adesivo.get());
                return montado && montado->Pronto;
            },
            5);
    }
};

TEST_F(AdesivosDaMotoTest, PiecesLieOnTheNearSideOfThePartTheyCoverAndFollowIt) {
    const auto esquerda = NoTanque(), direita = NoTanque(0, 1);
    Adesivos()->Montar(false);
    ASSERT_TRUE(Pronto(esquerda));
    ASSERT_TRUE(Pronto(direita));
    EXPECT_EQ(Adesivos()->PecaDe(esquerda.get()), "p:tanque");

    const Ref<Renderer> tanque = pecas->transform()->findDeep("tanque")->get<Renderer>();
    for (const auto& [adesivo, lado] : {std::pair{esquerda, -1.0f}, std::pair{direita, 1.0f}}) {
        const auto* montado = Adesivos()->MontadoDe(adesivo.get());
        ASSERT_EQ(montado->Pedacos.size(), 1u) << "the far side and the other parts take none";
        const auto& pedaco = montado->Pedacos[0];
        EXPECT_TRUE(AdesivosDaMoto::EhAdesivo(*pedaco.Renderer));
        EXPECT_TRUE(pedaco.Renderer->enabled());
        // A child of the tank with no offset of its own, so it turns with the bars or the body it lies on.
        EXPECT_EQ(pedaco.Objeto->transform()->parent(), tanque->transform());
        // The box reaches 0.5 to each side and the piece floats 0.0015 above it, so that the two
        // do not share a plane. The left sticker lies at x = -0.5015 and the right one at 0.5015.
        for (const Vec3 p : pedaco.Malha->positions()) EXPECT_NEAR(p.x, lado * (0.5f + 0.0015f), 1e-4f);
        EXPECT_EQ(montado->Material->baseMap(), montado->Textura);
    }
    EXPECT_EQ(Adesivos()->PedacosVisiveis(), 2);
}

TEST_F(AdesivosDaMotoTest, PiecesVanishWithTheirPartAndComeBackWithIt) {
    // The centre lands at x = 1.5 in the left view, which is the middle of the seat.
    const auto adesivo = NoTanque(-1.5f);
    Adesivos()->Montar(false);
    ASSERT_TRUE(Pronto(adesivo));
    EXPECT_EQ(Adesivos()->PecaDe(adesivo.get()), "p:banco");
    ASSERT_EQ(Adesivos()->PedacosVisiveis(), 1);

    std::string motivo;
    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("banco"), true, motivo)) << motivo;
    EXPECT_EQ(Adesivos()->PedacosVisiveis(), 0) << "hidden as soon as the part comes off";
    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("banco"), false, motivo)) << motivo;
    // Hiding was checked without running a frame, but coming back is allowed up to a quarter of a
    // second.
    EXPECT_TRUE(runUntil([&] { return Adesivos()->PedacosVisiveis() == 1; }, 0.25));

    // A renderer switched off behind the parts' back is seen at the next check, within 0.2 s.
    const Ref<Renderer> banco = pecas->transform()->findDeep("banco")->get<Renderer>();
    banco->setEnabled(false);
    EXPECT_TRUE(runUntil([&] { return Adesivos()->PedacosVisiveis() == 0; }, 0.21));
}

TEST_F(AdesivosDaMotoTest, ASpreadBuildMakesOneStickerAFrameThenItsLayers) {
    const auto a = NoTanque(-0.3f), b = NoTanque(0), c = NoTanque(0.3f);
    Adesivos()->Montar(true);
    const auto construidos = [&] {
        int n = 0;
        for (const auto* adesivo : {a.get(), b.get(), c.get()}) n += Adesivos()->MontadoDe(adesivo) != nullptr;
        return n;
    };
    // The call itself builds nothing; the first sticker comes with the next frame.
    EXPECT_EQ(construidos(), 0);
    for (int esperados = 1; esperados <= 3; ++esperados) {
        frame();
        EXPECT_EQ(construidos(), esperados);
    }
    // The third sticker still has the base queue just after it is built. The drawing order is set
    // in one more frame, once the stickers exist, and gives it the base plus its index, 2.
    EXPECT_EQ(Adesivos()->MontadoDe(c.get())->Material->queue(), AdesivosDaMoto::k_FilaBase);
    frame();
    EXPECT_EQ(Adesivos()->MontadoDe(c.get())->Material->queue(), AdesivosDaMoto::k_FilaBase + 2);
    EXPECT_FALSE(Adesivos()->MontandoAosPoucos());

    // Starting again midway keeps what is built and refreshes it.
    Adesivos()->Montar(true);
    frame();
    Adesivos()->Montar(true);
    EXPECT_EQ(construidos(), 3);
}

TEST_F(AdesivosDaMotoTest, LaterStickersDrawOverEarlierOnesUpToTheLastQueue) {
    std::vector<std::shared_ptr<AdesivoDaMoto>> lista;
    for (int i = 0; i < 96; ++i) lista.push_back(NoTanque());
    Adesivos()->Montar(false);
    // The queue is 2501 plus the index, so index 5 gets 2506. It stops growing at 2591, reached at
    // index 90, and the stickers after that share the last queue.
    for (const auto& [indice, fila] :
         {std::pair{0, 2501}, std::pair{5, 2506}, std::pair{90, 2591}, std::pair{95, 2591}})
        EXPECT_EQ(Adesivos()->MontadoDe(lista[indice].get())->Material->queue(), fila) << indice;
}

/// Whether the material's program is built with that switch on, as the renderer picks its variant.
bool ComALigado(const Material& material, std::string_view macro) {
    // A shader can tie a switch to a keyword or to a number on the material. A number has to be
    // above its threshold; being equal leaves the switch off.
    for (const ShaderSource::Switch& chave : material.shader()->source().switches)
        if (chave.macro == macro)
            return chave.isKeyword ? material.hasKeyword(chave.id) : material.floatValue(chave.id) > chave.threshold;
    // A macro that the shader does not list counts as off, so a wrong name fails the test instead
    // of passing it.
    return false;
}

TEST_F(AdesivosDaMotoTest, APicturesClearMarginLetsTheBodyShowThrough) {
    const auto adesivo = NoTanque();
    Adesivos()->Montar(false);
    ASSERT_TRUE(Pronto(adesivo));
    const Material& material = *Adesivos()->MontadoDe(adesivo.get())->Material;
    // Blending an opaque program's output would paint the margin as a dark square.
    EXPECT_TRUE(ComALigado(material, "TRANSPARENT"));
    EXPECT_TRUE(material.isTransparent());
}

TEST_F(AdesivosDaMotoTest, ARecordTakenOffTheListIsTornDownOnce) {
    const auto fica = NoTanque(), sai = NoTanque(0.3f);
    Adesivos()->Montar(false);
    // The object is taken before the rebuild, since MontadoDe gives null for this record
    // afterwards and the piece could no longer be reached.
    const Ref<SceneObject> pedaco = Adesivos()->MontadoDe(sai.get())->Pedacos.at(0).Objeto;
    int mudancas = 0;
    Adesivos()->PedacosMudaram.add(this, [&] { ++mudancas; });
    auto& lista = pecas->Config().Adesivos;
    // This drops the list's pointer, but sai still holds the record. Its address stays in use, so
    // the null checked below cannot be confused with a new record at the same place.
    lista.erase(std::ranges::find(lista, sai));
    Adesivos()->Montar(false);
    frame();
    EXPECT_EQ(mudancas, 1);
    EXPECT_FALSE(pedaco);
    EXPECT_EQ(Adesivos()->MontadoDe(sai.get()), nullptr);
    EXPECT_NE(Adesivos()->MontadoDe(fica.get()), nullptr);

    // An equal copy is another sticker.
    lista.push_back(fica->Copia());
    Adesivos()->Montar(false);
    EXPECT_NE(Adesivos()->MontadoDe(lista.back().get()), Adesivos()->MontadoDe(fica.get()));
}

TEST_F(AdesivosDaMotoTest, ANewImageHidesThePiecesUntilItArrives) {
    const auto adesivo = NoTanque();
    Adesivos()->Montar(false);
    ASSERT_TRUE(Pronto(adesivo));
    const Asset<Material> material = Adesivos()->MontadoDe(adesivo.get())->Material;
    // The record is changed in place and then announced through Atualizar. The material object has
    // to stay the same across the change, so anything that holds it remains valid.
    adesivo->Imagem = "cat:TexturasDaMoto/estrela";
    Adesivos()->Atualizar(adesivo);
    EXPECT_EQ(Adesivos()->MontadoDe(adesivo.get())->Material, material) << "the material stays";
    ASSERT_TRUE(Pronto(adesivo));
    EXPECT_EQ(Adesivos()->PedacosVisiveis(), 1);

    // A picture that does not load leaves the sticker hidden.
    adesivo->Imagem = "cat:TexturasDaMoto/nao-existe";
    Adesivos()->Atualizar(adesivo);
    // Half a second is run instead of waiting for Pronto, as this picture will not arrive.
    run(0.5);
    takeLog(LogLevel::Warning);
    EXPECT_EQ(Adesivos()->PedacosVisiveis(), 0);
}

TEST_F(AdesivosDaMotoTest, TargetsAreTheOpaqueBodyOutsideTheSwappableModels) {
    std::vector<std::string> chaves;
    // A key is the object's name with its slot, followed by the part it belongs to, or a dash for
    // none. The glass, the switched-off box, the headlight and the coarse box are expected to be
    // absent, although the tail lists the coarse box as a target.
    for (const auto& superficie : Adesivos()->Superficies())
        chaves.push_back(superficie->ChaveBase + " " + superficie->ChaveDaPeca.value_or("-"));
    // A renderer that no part lists as its own object belongs whole to the part painted on it.
    EXPECT_EQ(chaves, (std::vector<std::string>{"i:tanque#0 p:tanque", "i:tanque#1 p:laterais", "i:banco#0 p:banco",
                                                "i:banco#1 p:banco", "i:rabeta#0 p:rabeta", "i:rabeta#1 p:rabeta"}));
    const auto& superficies = Adesivos()->Superficies();
    EXPECT_EQ(superficies[0]->Vertices, superficies[2]->Vertices) << "a shared mesh is read once";
    EXPECT_NEAR(superficies[2]->MotoDoLocal.position().z, -1.5f, 1e-5f);
    EXPECT_TRUE(Adesivos()->TemLataria());
    const Rect lado = Adesivos()->LatariaNaVista(0);
    // In the left view x is -z. The tank's front edge at z = 0.5 gives -0.5 and the tail's far
    // edge at z = -3 gives 3, so the width is 3.5. The headlight at z = 1.5 would have moved the
    // start to -2.
    EXPECT_NEAR(lado.x, -0.5f, 1e-4f);
    EXPECT_NEAR(lado.width, 3.5f, 1e-4f);
}

TEST_F(AdesivosDaMotoTest, ADriftOfTheBodyIsMeasuredAgainOnlyFrom5mm) {
    const auto adesivo = NoTanque();
    // The first build measures the body; the later positions are compared with that measurement.
    Adesivos()->Montar(false);
    const Ref<Transform> tanque = pecas->transform()->findDeep("tanque");
    tanque->setLocalPosition({0, 1.004f, 0});
    Adesivos()->ComecarAEditar();
    EXPECT_EQ(takeLog(LogLevel::Info, "a pose da moto mudou"), 0);
    Adesivos()->Esquecer();
    // 6 mm is the distance from the first position, 1.0. The 4 mm move before it was not taken as
    // a new starting point, or the difference here would be 2 mm and nothing would be logged.
    // Small drifts therefore add up until they reach the limit.
    tanque->setLocalPosition({0, 1.006f, 0});
    Adesivos()->ComecarAEditar();
    EXPECT_EQ(takeLog(LogLevel::Info, "(6 mm em 'tanque')"), 1);
    // After the drift is noticed, the surface carries the new height, so later stickers are cut
    // for the moved tank.
    EXPECT_NEAR(Adesivos()->Superficies()[0]->MotoDoLocal.position().y, 1.006f, 1e-5f);
    Adesivos()->Esquecer();
}

TEST_F(AdesivosDaMotoTest, WhileEditingAStickerFollowsThePartItCoversAndOffersTheOthers) {
    const auto adesivo = NoTanque();
    Adesivos()->ComecarAEditar();
    Adesivos()->Atualizar(adesivo);
    EXPECT_EQ(adesivo->Peca, "p:tanque");
    adesivo->Centro.x = 1.5f; // over the seat
    Adesivos()->Atualizar(adesivo);
    EXPECT_EQ(adesivo->Peca, "p:banco") << "not picked by the player: it follows";

    adesivo->Centro.x = 0;
    // The part is marked as picked and the sticker goes back over the tank, so the choice and what
    // lies beneath agree.
    adesivo->PecaFixa = true;
    adesivo->Peca = "p:tanque";
    Adesivos()->Atualizar(adesivo);
    EXPECT_EQ(adesivo->Peca, "p:tanque") << "a picked part still under the sticker holds";
    EXPECT_TRUE(adesivo->PecaFixa);

    std::vector<AdesivosDaMoto::PecaParaEscolher> pecasParaEscolher;
    Adesivos()->PecasParaEscolher(adesivo.get(), pecasParaEscolher, 7);
    std::vector<std::string> nomes;
    // The star marks a part that lies under the sticker. The seat and the tail are offered too,
    // although the sticker does not touch them.
    for (const auto& peca : pecasParaEscolher) nomes.push_back(peca.Nome + (peca.Debaixo ? " *" : ""));
    // The side panels show no face in this view.
    EXPECT_EQ(nomes, (std::vector<std::string>{"Tanque *", "Banco", "Rabeta"}));
    EXPECT_EQ(Adesivos()->NomeDaPecaDe(adesivo.get()), "Tanque");
    Adesivos()->Esquecer();
}

TEST_F(AdesivosDaMotoTest, ABodyThatCannotBeReadTakesNoSticker) {
    // The tank, the seat and the tail share this mesh, so releasing its vertices takes away the
    // body's whole target area. The warning comes once for each renderer and slot, three times
    // two, even though the mesh is one.
    duasPartes->releaseVerticesOnUpload();
    EXPECT_FALSE(Adesivos()->TemLataria());
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao tem Read/Write"), 6);
    // With no surface to measure, the view falls back to a fixed rectangle centred on x = 0, so
    // callers still get an area with a size.
    const Rect padrao = Adesivos()->LatariaNaVista(2);
    EXPECT_EQ(std::tuple(padrao.x, padrao.y, padrao.width, padrao.height), std::tuple(-0.3f, 0.5f, 0.6f, 0.4f));
}

TEST(NomesDasPecas, LooseIslandsAreNamedByWhereTheyLieAndNumberedWhenRepeated) {
    // Four small triangles apart from each other, in a vehicle 1 m high and 2 m long.
    const Bounds caixa({0, 0.5f, 0}, {1, 1, 2});
    auto superficie = std::make_unique<ProjecaoDeAdesivo::Superficie>();
    std::vector<Vec3> vertices;
    for (const Vec3 centro :
         {Vec3(0, 0.2f, 0), Vec3(0, 0.5f, 0.6f), Vec3(0, 0.8f, 0), Vec3(0, 0.5f, 0), Vec3(0, 0.5f, -0.6f)})
        for (const Vec3 canto : {Vec3(0, -0.01f, -0.01f), Vec3(0, 0.02f, -0.01f), Vec3(0, -0.01f, 0.02f)})
            vertices.push_back(centro + canto);
    superficie->Vertices = std::make_shared<const std::vector<Vec3>>(vertices);
    // No index is used twice, so the triangles share no corner and each one counts as an island of
    // its own.
    for (uint32_t i = 0; i < vertices.size(); ++i) superficie->Triangulos.push_back(i);
    ProjecaoDeAdesivo::Superficies superficies;
    superficies.push_back(std::move(superficie));
    // This surface has a part key but no name, which leads to the plain Peça.
    auto semNome = std::make_unique<ProjecaoDeAdesivo::Superficie>();
    semNome->ChaveDaPeca = "p:x";
    superficies.push_back(std::move(semNome));

    std::map<std::string, int, std::less<>> contador;
    std::vector<std::string> nomes;
    // The box runs from 0 to 1 in height and from -1 to 1 in length. The islands at heights 0.2
    // and 0.8 are named as bottom and top, those at z = 0.6 and -0.6 as front and back, and the
    // one at the centre as middle.
    for (int ilha = 0; ilha < 5; ++ilha)
        nomes.push_back(
            AdesivosDaMoto::Numerar(AdesivosDaMoto::NomeDe(superficies, {"", 0, ilha, 1}, caixa), contador));
    for (int vez = 0; vez < 2; ++vez)
        nomes.push_back(
            AdesivosDaMoto::Numerar(AdesivosDaMoto::NomeDe(superficies, {"p:x", 1, -1, 1}, caixa), contador));
    // Surface 7 does not exist in a list of two. The name falls back to Peça instead of reading
    // past the end, and the shared counter, which leaves the first use bare and numbers from 2,
    // makes it Peça 3.
    nomes.push_back(AdesivosDaMoto::Numerar(AdesivosDaMoto::NomeDe(superficies, {"", 7, -1, 1}, caixa), contador));
    EXPECT_EQ(nomes, (std::vector<std::string>{"Peça de baixo", "Peça da frente", "Peça de cima", "Peça do meio",
                                               "Peça de trás", "Peça", "Peça 2", "Peça 3"}));
}

} // namespace
