/*
 * Drives a helmet's stickers along two paths: the list kept as text in the settings, written and
 * read back by static calls, and the component that cuts each sticker onto the helmet's meshes.
 * The mounting tests build a small shell and visor, get the component for it, pass it a sticker
 * through Atualizar and look at the pieces, queues and texture under MontadoDe. Cutting happens
 * within the call while the texture arrives in later frames, so a test must wait for Pronto before
 * it counts visible pieces. The record's address is the key to its mount, so the same shared
 * record is changed and passed again.
 */
#include "support/GameTest.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"

namespace {

using namespace KelsaPersonagem;
using KelsaVadarez::AdesivoDaMoto;
using KelsaVadarez::ImagensDaVadarez;
using KelsaVadarez::ListaDeAdesivos;
using Dono = DonoDoCapacete;

// Fields not named here keep the record's defaults; a test that needs a view, a part or a side
// sets it on the result before mounting or storing it.
std::shared_ptr<AdesivoDaMoto> Adesivo(std::string imagem, float tamanho = 0.1f, Vec2 centro = {}) {
    auto adesivo = std::make_shared<AdesivoDaMoto>();
    adesivo->Imagem = std::move(imagem);
    adesivo->Tamanho = tamanho;
    adesivo->Centro = centro;
    return adesivo;
}

class AdesivosDoCapaceteTest : public GameTest {
protected:
    // Stores a 16 by 16 picture of one colour in the helmet section and gives its id. Another tom
    // changes the red channel and so the picture's bytes, which a test needs when it swaps one
    // texture for another. A failed store is reported and gives an empty id, so the test goes on.
    static std::string Importada(uint8_t tom = 80) {
        std::string erro;
        const auto id = ImagensDaVadarez::GuardarBytes(*Image(16, 16, Color32(tom, 200, 40)).encodePng(), erro,
                                                       ImagensDaVadarez::SecaoCapacete, false);
        EXPECT_TRUE(id) << erro;
        return id.value_or("");
    }

    /// A shell and, in front of it, a glass visor: a sticker seen from the front covers both.
    struct Capacete {
        Ref<PecasDoCapacete> pecas;
        Ref<MeshRenderer> casca;
        Ref<MeshRenderer> viseira;
    };
    // The shell reaches 0.16 forward. The visor is 0.01 thick and centred at 0.17, so it spans
    // 0.165 to 0.175 and lies wholly in front: a sticker projected from the front meets both
    // meshes at different depths.
    static Capacete UmCapacete() {
        const Ref<SceneObject> raiz = SceneObject::create("Capacete integral");
        Capacete capacete;
        capacete.pecas = raiz->add<PecasDoCapacete>();
        const auto malha = [](content::MeshBuilder forma) { return Mesh::create("forma", content::toMeshData(forma)); };
        capacete.casca = MeshRenderer::addTo(*SceneObject::create("Casca", raiz),
                                             malha(content::ellipsoid({0.14f, 0.15f, 0.16f}, 24, 12)),
                                             {Material::lit("Casca", Color::white())});
        const Ref<SceneObject> viseira = SceneObject::create("Viseira", raiz);
        viseira->transform()->setLocalPosition({0, 0, 0.17f});
        const Asset<Material> vidro = Material::lit("Vidro", Color(0.2f, 0.2f, 0.2f, 0.5f));
        // Queue 3000 is what sets the visor apart from the shell: a sticker piece on it has to
        // draw after the glass, at 3001, while a piece on the shell goes at 2501.
        vidro->setQueue(3000);
        capacete.viseira = MeshRenderer::addTo(*viseira, malha(content::box({0.2f, 0.08f, 0.01f})), {vidro});
        return capacete;
    }
    // False both for a sticker with no mount and for one whose texture is still loading, so a wait
    // on it never reads a null mount.
    static bool Pronto(const AdesivosDoCapacete& adesivos, const AdesivoDaMoto* adesivo) {
        const auto* montado = adesivos.MontadoDe(adesivo);
        return montado && montado->Pronto;
    }
};

// Fifteen are stored and the sixth is emptied afterwards. Places 0 to 4 keep their stickers, place
// 5 then holds imp:6 and place 11 holds imp:12, so imp:13 and imp:14 fall past the limit. The
// write must therefore keep more than twelve: the cut is made on reading.
TEST_F(AdesivosDoCapaceteTest, AStoredListReadsAtMostTwelveValidStickersInHelmetForm) {
    ListaDeAdesivos lista;
    for (int i = 0; i < 15; ++i) lista.push_back(Adesivo("imp:" + std::to_string(i) + ".png"));
    // One record is given values a helmet does not take: on reading, the size comes down from 0.5
    // to 0.35, the part name is emptied and Onde becomes 1.
    lista[3]->Tamanho = 0.5f;
    lista[3]->Peca = "tanque";
    lista[3]->Onde = 0;
    AdesivosDoCapacete::Gravar(Dono::Piloto, "integral", lista);
    // An invalid one between them is skipped: it does not count towards the twelve.
    std::string texto = Settings::getString(AdesivosDoCapacete::Chave(Dono::Piloto, "integral"));
    // Only the sixth sticker's name matches, and its nine characters go while the quotes stay, so
    // the text still parses and the record is merely without a picture. Were the name not found,
    // replace would throw.
    texto.replace(texto.find("imp:5.png"), 9, "");
    Settings::setString(AdesivosDoCapacete::Chave(Dono::Piloto, "integral"), texto);

    const ListaDeAdesivos lidos = AdesivosDoCapacete::Ler(Dono::Piloto, "integral");
    ASSERT_EQ(lidos.size(), 12u);
    EXPECT_EQ(lidos[5]->Imagem, "imp:6.png");
    EXPECT_EQ(lidos[11]->Imagem, "imp:12.png");
    EXPECT_EQ(lidos[3]->Tamanho, 0.35f);
    EXPECT_EQ(lidos[3]->Peca, "");
    EXPECT_EQ(lidos[3]->Onde, 1);
    EXPECT_EQ(AdesivosDoCapacete::Chave(Dono::Parceiro, "aberto"), "KelsaPersonagem.Capacete.Adesivos.parceiro.aberto");
    EXPECT_FALSE(AdesivosDoCapacete::Tem(Dono::Parceiro, "integral")) << "each owner keeps his own";

    // With nothing worth keeping in the list, the write removes the key left by the earlier one
    // instead of storing an empty list.
    AdesivosDoCapacete::Gravar(Dono::Piloto, "integral", {Adesivo(""), nullptr});
    EXPECT_FALSE(Settings::has(AdesivosDoCapacete::Chave(Dono::Piloto, "integral")));
    EXPECT_FALSE(AdesivosDoCapacete::Tem(Dono::Piloto, "integral"));

    // Text that does not parse, or parses to no wrapper, is warned of and gives no sticker.
    for (const char* estragado : {"{\"Adesivos\":[{", "[{\"Imagem\":\"imp:1.png\"}]", "7", "{\"Adesivos\":3}"}) {
        // In turn: text cut short, a bare array, a number, and a wrapper whose list is a number.
        // One read must log exactly one warning.
        Settings::setString(AdesivosDoCapacete::Chave(Dono::Piloto, "integral"), estragado);
        EXPECT_TRUE(AdesivosDoCapacete::Ler(Dono::Piloto, "integral").empty()) << estragado;
        EXPECT_EQ(takeLog(LogLevel::Warning, "[Capacete] adesivos de integral estragados"), 1) << estragado;
    }
}

TEST_F(AdesivosDoCapaceteTest, AStickerOverTheVisorDrawsAfterTheGlassAndHidesWithIt) {
    const Capacete capacete = UmCapacete();
    const Ref<AdesivosDoCapacete> adesivos = AdesivosDoCapacete::De(capacete.pecas);
    ASSERT_TRUE(adesivos->TemLataria());
    // From the front, wider than the visor: it lands on the visor and on the shell beside it.
    const auto adesivo = Adesivo(Importada(), 0.3f);
    adesivo->Vista = 2;
    EXPECT_GT(adesivos->Atualizar(adesivo), 0);
    const AdesivosDoCapacete::Montado* montado = adesivos->MontadoDe(adesivo.get());
    ASSERT_TRUE(montado);
    // One piece for each mesh the sticker touches. They are there before the picture has loaded,
    // which is why the wait comes after this check.
    ASSERT_EQ(montado->Pedacos.size(), 2u);
    ASSERT_TRUE(runUntil([&] { return Pronto(*adesivos, adesivo.get()); }, 2));
    frame();
    EXPECT_EQ(adesivos->PedacosVisiveis(), 2);
    for (const AdesivosDoCapacete::PedacoMontado& pedaco : montado->Pedacos) {
        // A piece hangs under the mesh it was cut from, so its parent tells which of the two
        // queues to expect.
        const bool naViseira = pedaco.Objeto->transform()->parent() == capacete.viseira->transform();
        EXPECT_EQ(pedaco.Renderer->material()->queue(), naViseira ? 3001 : 2501);
    }

    // Each way of not drawing the visor takes the piece on it away, and it comes back after.
    const std::vector<std::pair<std::function<void()>, std::function<void()>>> escondidos{
        {[&] { capacete.viseira->setEnabled(false); }, [&] { capacete.viseira->setEnabled(true); }},
        {[&] { capacete.viseira->object()->setActive(false); }, [&] { capacete.viseira->object()->setActive(true); }},
        {[&] { capacete.viseira->setShadowMode(ShadowMode::ShadowsOnly); },
         [&] { capacete.viseira->setShadowMode(ShadowMode::On); }},
    };
    // Disabling the renderer or leaving it only its shadow keeps the visor's object active, so the
    // piece under it has to be hidden by more than the hierarchy. A frame passes before each
    // count, and each change is undone before the next is tried.
    for (const auto& [esconder, mostrar] : escondidos) {
        esconder();
        frame();
        EXPECT_EQ(adesivos->PedacosVisiveis(), 1);
        mostrar();
        frame();
        EXPECT_EQ(adesivos->PedacosVisiveis(), 2);
    }
    capacete.pecas->object()->setLayerRecursively(9);
    frame();
    for (const AdesivosDoCapacete::PedacoMontado& pedaco : montado->Pedacos) EXPECT_EQ(pedaco.Objeto->layer(), 9);
}

TEST_F(AdesivosDoCapaceteTest, MovingAStickerRecutsTheSameMeshesAndANewPictureWaitsForItsTexture) {
    const Capacete capacete = UmCapacete();
    const Ref<AdesivosDoCapacete> adesivos = AdesivosDoCapacete::De(capacete.pecas);
    const auto adesivo = Adesivo(Importada(10), 0.08f, {0.0f, 0.02f});
    ASSERT_GT(adesivos->Atualizar(adesivo), 0);
    ASSERT_TRUE(runUntil([&] { return Pronto(*adesivos, adesivo.get()); }, 2));
    // Texture and mesh are held to compare identity later: the same mesh address after a move
    // means it was refilled, not replaced.
    const Asset<Texture> textura = adesivos->TexturaDe(adesivo.get());
    const Mesh* malha = adesivos->MontadoDe(adesivo.get())->Pedacos.front().Malha.get();

    adesivo->Centro = {0.03f, 0.0f};
    EXPECT_GT(adesivos->Atualizar(adesivo), 0);
    EXPECT_TRUE(Pronto(*adesivos, adesivo.get())) << "placement alone keeps the texture";
    EXPECT_EQ(adesivos->TexturaDe(adesivo.get()), textura);
    EXPECT_EQ(adesivos->MontadoDe(adesivo.get())->Pedacos.front().Malha.get(), malha);

    // A changed picture takes the readiness away within the call, and no piece shows until the new
    // texture is in, so the old picture is not seen under the new record.
    adesivo->Imagem = Importada(250);
    adesivos->Atualizar(adesivo);
    EXPECT_FALSE(Pronto(*adesivos, adesivo.get()));
    EXPECT_EQ(adesivos->PedacosVisiveis(), 0);
    ASSERT_TRUE(runUntil([&] { return Pronto(*adesivos, adesivo.get()); }, 2));
    EXPECT_NE(adesivos->TexturaDe(adesivo.get()), textura);

    // A load still on its way when every sticker comes off touches nothing when it lands.
    const auto outro = Adesivo(Importada(130));
    adesivos->Atualizar(outro);
    adesivos->DesmontarTodos();
    // Gives the load begun above time to finish. The first sticker went with DesmontarTodos too,
    // hence no visible piece at all.
    run(0.5);
    EXPECT_FALSE(adesivos->MontadoDe(outro.get()));
    EXPECT_EQ(adesivos->PedacosVisiveis(), 0);
}

TEST_F(AdesivosDoCapaceteTest, LaterStickersDrawOverEarlierOnesUpToTheLastQueue) {
    const Capacete capacete = UmCapacete();
    const Ref<AdesivosDoCapacete> adesivos = AdesivosDoCapacete::De(capacete.pecas);
    // The other 94 entries are null pointers, which Camadas has to step over while still counting
    // their places. At one queue per place the last would reach 2596 and 3096; the expected 2591
    // and 3091 show where the range stops.
    ListaDeAdesivos ordem(96);
    ordem[0] = Adesivo("imp:a.png");
    ordem[95] = Adesivo("imp:b.png");
    for (const auto& adesivo : {ordem[0], ordem[95]}) adesivos->Atualizar(adesivo);
    adesivos->Camadas(ordem);
    EXPECT_EQ(adesivos->MontadoDe(ordem[0].get())->Material->queue(), 2501);
    EXPECT_EQ(adesivos->MontadoDe(ordem[0].get())->MaterialSobreVidro->queue(), 3001);
    EXPECT_EQ(adesivos->MontadoDe(ordem[95].get())->Material->queue(), 2591);
    EXPECT_EQ(adesivos->MontadoDe(ordem[95].get())->MaterialSobreVidro->queue(), 3091);
    takeLog(LogLevel::Warning);
}

TEST_F(AdesivosDoCapaceteTest, AHelmetOfUnreadableMeshesTakesNoSticker) {
    const Capacete capacete = UmCapacete();
    // The vertices must be gone before the component looks at the meshes. Each of the two then
    // gives its own warning and offers no surface to cut from.
    for (const Ref<MeshRenderer>& renderer : {capacete.casca, capacete.viseira})
        renderer->mesh()->releaseVerticesOnUpload();
    const Ref<AdesivosDoCapacete> adesivos = AdesivosDoCapacete::De(capacete.pecas);
    EXPECT_FALSE(adesivos->TemLataria());
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao tem Read/Write: sem adesivo nela"), 2);
    EXPECT_EQ(adesivos->Atualizar(Adesivo("imp:a.png", 0.3f)), 0);
    takeLog(LogLevel::Warning);

    Bounds caixa;
    // The box needs no vertices, so it still works here. Its front is the visor's, 0.17 plus half
    // of 0.01, and not the shell's 0.16.
    EXPECT_TRUE(AdesivosDoCapacete::CaixaDoCapacete(capacete.pecas.get(), caixa));
    EXPECT_TRUE(isNear(caixa.max(), {0.14f, 0.15f, 0.175f}, 2e-3f));
    float menor = 0, maior = 0;
    // Measures the box along one direction: on x it runs from -0.14 to 0.14, a width of 0.28.
    AdesivosDoCapacete::Faixa(caixa, {1, 0, 0}, menor, maior);
    EXPECT_NEAR(maior - menor, 0.28f, 2e-3f);
    EXPECT_FALSE(AdesivosDoCapacete::CaixaDoCapacete(nullptr, caixa));
}

} // namespace
