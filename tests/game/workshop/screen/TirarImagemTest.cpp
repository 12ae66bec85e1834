#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;

constexpr std::string_view k_Imagem = "cat:TexturasDaMoto/chamas";
constexpr std::string_view k_Id = "GEMEA_DE_TESTE";

class TirarImagemTest : public GameTest {
protected:
    Asset<Material> azul = Material::lit("azul", Color(0.1f, 0.3f, 0.9f));

    /// A bike of one box, painted as its tank; every one made shares the id and so one configuration.
    Ref<PecasDaMoto> Gemea(float x) {
        const Ref<SceneObject> raiz = SceneObject::create("gemea");
        raiz->setActive(false);
        raiz->transform()->setPosition({x, 0, 0});
        const Ref<SceneObject> caixa = SceneObject::create("tanque", raiz.get());
        caixa->transform()->setLocalPosition({0, 1, 0});
        const Ref<Renderer> tanque = MeshRenderer::addTo(*caixa, primitives::cube(), {azul});
        const Ref<PecasDaMoto> pecas = raiz->add<PecasDaMoto>();
        pecas->IdDaMoto = k_Id;
        pecas->Pecas = {{.Id = "tanque", .Nome = "Tanque", .Alvos = {{tanque, 0}}}};
        raiz->setActive(true);
        frame();
        return pecas;
    }
};

// Twins share one configuration: the first cleaned takes the picture away for both, and the second must still drop
// the sticker it wears, whose texture is about to go.
TEST_F(TirarImagemTest, AsGemeasPerdemOAdesivoEAPinturaJuntas) {
    const Ref<PecasDaMoto> a = Gemea(0);
    const Ref<PecasDaMoto> b = Gemea(5);
    ASSERT_EQ(&a->Config(), &b->Config());

    auto adesivo = std::make_shared<AdesivoDaMoto>();
    adesivo->Imagem = k_Imagem;
    adesivo->Centro = {0, 1};
    adesivo->Tamanho = 0.3f;
    a->Config().Adesivos.push_back(adesivo);
    PinturaDaPeca& tanque = a->Estado(a->Pecas[0]);
    tanque.Imagem = k_Imagem;
    tanque.Pintar = true;
    tanque.Cor = Color(0.8f, 0.05f, 0.05f);
    a->AplicarTudo(false);
    frame(3);
    ASSERT_TRUE(a->Adesivos()->MontadoDe(adesivo.get()));
    ASSERT_TRUE(b->Adesivos()->MontadoDe(adesivo.get()));
    for (const Ref<PecasDaMoto>& gemea : {a, b})
        ASSERT_TRUE(gemea->Pecas[0].Alvos[0].Renderer->overrides(0).has(PecasDaMoto::k_BaseMap));

    EXPECT_TRUE(PainelDaVadarez::TirarImagemDeTodas(k_Imagem));
    EXPECT_FALSE(a->Adesivos()->MontadoDe(adesivo.get()));
    EXPECT_FALSE(b->Adesivos()->MontadoDe(adesivo.get())) << "the twin keeps a sticker whose picture is gone";
    EXPECT_TRUE(tanque.Imagem.empty());
    // Both tanks keep the paint and drop the picture, whose texture is about to go.
    for (const Ref<PecasDaMoto>& gemea : {a, b}) {
        const Ref<Renderer> renderer = gemea->Pecas[0].Alvos[0].Renderer;
        EXPECT_FALSE(renderer->overrides(0).has(PecasDaMoto::k_BaseMap)) << gemea->transform()->position().x;
    }

    // Saved at once, the paint that stays included.
    const ConfiguracaoDaMoto guardada = ConfiguracaoDaMoto::Carregar(k_Id);
    ASSERT_TRUE(guardada.Achar("tanque"));
    EXPECT_TRUE(guardada.Achar("tanque")->Pintar);
    EXPECT_TRUE(guardada.Achar("tanque")->Imagem.empty());
    EXPECT_TRUE(guardada.Adesivos.empty());

    EXPECT_FALSE(PainelDaVadarez::TirarImagemDeTodas(k_Imagem)) << "nothing holds it any more";
}

} // namespace
