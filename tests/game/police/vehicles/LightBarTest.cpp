#include "content/policecar/PoliceCars.h"
#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/police/vehicles/SistemaDeGiroflex.h"
#include "support/GameTest.h"

namespace ZavivuvAzuv {
namespace {

class LightBar : public GameTest {
protected:
    LightBar() {
        startInEmptyCity([] {
            const Ref<SceneObject> olho = SceneObject::create("Camera");
            olho->add<Camera>();
            olho->setTag("MainCamera");
            olho->transform()->setPosition({0, 2, -20});
        });
    }

    /// A vehicle of one box body, 1.2 m tall, with an optional child of that name and shape.
    static Ref<SceneObject> veiculo(Vec3 onde, std::string_view filho = {}, bool comMalha = true,
                                    Vec3 escala = {1.2f, 0.2f, 0.5f}) {
        const Ref<SceneObject> carro = SceneObject::create("Carro");
        carro->transform()->setPosition(onde);
        const Ref<SceneObject> corpo = SceneObject::create("Corpo", carro.get());
        corpo->transform()->setLocalPosition({0, 0.6f, 0});
        corpo->transform()->setLocalScale({1.8f, 1.2f, 4.4f});
        MeshRenderer::addTo(*corpo, primitives::cube(), {});
        if (!filho.empty()) {
            const Ref<SceneObject> barra = SceneObject::create(std::string(filho), carro.get());
            barra->transform()->setLocalPosition({0.1f, 1.3f, -0.3f});
            barra->transform()->setLocalScale(escala);
            if (comMalha) MeshRenderer::addTo(*barra, primitives::cube(), {});
        }
        return carro;
    }
};

TEST_F(LightBar, SitsOnTheMarkedPartOrOnTopOfTheWholeVehicle) {
    struct Caso {
        std::string_view filho;
        bool comMalha;
        Vec3 posicao;
        float meia;
        std::string_view comoAchou;
    };
    // The bar box spans 1.2 x 0.2 x 0.5 at (0.1, 1.3, -0.3): its top is 1.4, its widest corner 0.7 out.
    const Caso casos[] = {
        {"Roof_LightBar", true, {0, 1.44f, -0.3f}, 0.385f, "Roof_LightBar"},
        {"giroflex", false, {0, 1.34f, -0.3f}, 0.34f, "giroflex (ponto, sem malha)"},
        {"", false, {0, 1.25f, 0}, 0.34f, "sem barra: alto da carroceria"},
    };
    for (const Caso& caso : casos) {
        const Ref<GiroflexDaViatura> bar = veiculo({5, 0, 0}, caso.filho, caso.comMalha)->add<GiroflexDaViatura>();
        SCOPED_TRACE(caso.comoAchou);
        EXPECT_EQ(bar->ComoAchou(), caso.comoAchou);
        ASSERT_TRUE(bar->Barra());
        EXPECT_TRUE(isNear(bar->Barra()->localPosition(), caso.posicao));
        EXPECT_NEAR(bar->MeiaLargura(), caso.meia, 1e-4f);
    }
    // Its half width is held between 0.16 and 0.8 whatever the marked part's size.
    EXPECT_NEAR(veiculo({}, "lightbar", true, {4, 0.2f, 0.5f})->add<GiroflexDaViatura>()->MeiaLargura(), 0.8f, 1e-4f);
    EXPECT_NEAR(veiculo({}, "lightbar", true, {0.1f, 0.2f, 0.5f})->add<GiroflexDaViatura>()->MeiaLargura(), 0.16f,
                1e-4f);
    // Nothing to stand on: a warning, and the vehicle goes without.
    const Ref<GiroflexDaViatura> nada = SceneObject::create("Vazio")->add<GiroflexDaViatura>();
    EXPECT_EQ(takeLog(LogLevel::Warning, "Vazio sem barra de giroflex no modelo"), 1);
    EXPECT_FALSE(nada->enabled());
    EXPECT_FALSE(nada->Barra());
}

TEST_F(LightBar, FlashesRedAndBlueInTurnAndGoesDarkFarOrSwitchedOff) {
    EXPECT_FLOAT_EQ(GiroflexDaViatura::Pico(-1), 0.16f);
    EXPECT_FLOAT_EQ(GiroflexDaViatura::Pico(1), 1.21f);
    const Ref<GiroflexDaViatura> bar = veiculo({0, 0, 0}, "girofl")->add<GiroflexDaViatura>();
    float maisVermelho = 0, maisAzul = 0;
    for (int i = 0; i < 40; ++i) {
        frame();
        ASSERT_TRUE(bar->Aceso());
        ASSERT_TRUE(bar->Lentes()->enabled());
        // One colour peaks while the other rests on the dim base.
        EXPECT_GE(bar->ForcaVermelha(), 0.16f * 0.8f - 1e-4f);
        EXPECT_LE(math::min(bar->ForcaVermelha(), bar->ForcaAzul()), 0.16f * 0.8f + 1e-4f);
        maisVermelho = math::max(maisVermelho, bar->ForcaVermelha());
        maisAzul = math::max(maisAzul, bar->ForcaAzul());
    }
    EXPECT_GT(maisVermelho, 0.8f);
    EXPECT_GT(maisAzul, 0.8f);

    // The lenses share the night glows' shader: at every level they draw, where programs are spared with the others'.
    const auto picture = [] {
        const Result<Image> taken = Graphics::captureScreen();
        return taken ? *taken : Image(1, 1);
    };
    for (int level = 0; level < 3; ++level) {
        Quality::select(level);
        const Image lit = picture();
        bar->Lentes()->setEnabled(false);
        const Image dark = picture();
        bar->Lentes()->setEnabled(true);
        ASSERT_EQ(lit.pixels().size(), dark.pixels().size());
        std::ptrdiff_t brighter = 0;
        for (size_t i = 0; i < lit.pixels().size(); ++i) {
            const Color32 a = lit.pixels()[i], b = dark.pixels()[i];
            brighter += a.r + a.g + a.b > b.r + b.g + b.b + 30;
        }
        EXPECT_GT(brighter, 3) << Quality::current().name;
    }
    Quality::select(1);

    bar->Ligado = false;
    frame();
    EXPECT_FALSE(bar->Aceso());
    EXPECT_FALSE(bar->Lentes()->enabled());
    EXPECT_EQ(bar->ForcaVermelha() + bar->ForcaAzul(), 0);
    bar->Ligado = true;
    bar->transform()->setPosition({0, 0, 230});
    frame();
    EXPECT_FALSE(bar->Aceso());
    bar->transform()->setPosition({0, 0, 0});
    frame();
    EXPECT_TRUE(bar->Aceso());

    // The camera straight above: the bar's own forward axis stands in for the way to it.
    Camera::main()->transform()->setPosition(bar->Barra()->position() + Vec3::up() * 10);
    frame();
    EXPECT_TRUE(bar->Aceso());
    EXPECT_TRUE(std::isfinite(bar->ForcaVermelha()));

    // Paused, the beacon stops turning but stays lit.
    Time::setScale(0);
    frame();
    const float fase = bar->Fase();
    frame(5);
    EXPECT_EQ(bar->Fase(), fase);
    EXPECT_TRUE(bar->Aceso());
    Time::setScale(1);
}

TEST_F(LightBar, OneLightForTheCityGoesToTheNearestBarWithHysteresis) {
    ASSERT_TRUE(SistemaDeGiroflex::Instancia);
    SistemaDeGiroflex& sistema = *SistemaDeGiroflex::Instancia.get();
    const auto bar = [](float z) {
        const Ref<GiroflexDaViatura> g = veiculo({0, 0, z}, "girofl")->add<GiroflexDaViatura>();
        SistemaDeGiroflex::Extras.push_back(g);
        return g;
    };
    // The bars stand 1.44 m up, as the player's reference here, so distances are along z.
    const Vec3 jogador(0, 1.44f, 0);
    const auto eleger = [&] {
        sistema.Varrer();
        sistema.Eleger(jogador);
        return sistema.Emissor();
    };
    const Ref<GiroflexDaViatura> a = bar(40);
    EXPECT_EQ(eleger(), a);
    const Ref<GiroflexDaViatura> b = bar(35);
    EXPECT_EQ(eleger(), a) << "5 m nearer is not enough";
    const Ref<GiroflexDaViatura> c = bar(34);
    EXPECT_EQ(eleger(), c) << "6 m nearer takes the light";
    c->transform()->setPosition({0, 0, 101});
    EXPECT_EQ(eleger(), b) << "a holder beyond 100 m loses it";
    b->Ligado = false;
    EXPECT_EQ(eleger(), a) << "a switched-off holder loses it";
    a->transform()->setPosition({0, 0, 130});
    EXPECT_FALSE(eleger()) << "nothing within 100 m";

    // Destroyed extras are dropped by the next scan.
    destroyNow(c->object().get());
    sistema.Varrer();
    EXPECT_EQ(std::ranges::count(*SistemaDeGiroflex::Extras, nullptr), 0);
    EXPECT_EQ(SistemaDeGiroflex::Extras.size(), 2u);
}

TEST_F(LightBar, TheSharedLightShinesOnlyAtNightAndTakesTheFlashColour) {
    SistemaDeGiroflex& sistema = *SistemaDeGiroflex::Instancia.get();
    const Ref<GiroflexDaViatura> g = veiculo({0, 0, 0}, "girofl")->add<GiroflexDaViatura>();
    SistemaDeGiroflex::Extras.push_back(g);
    frame();
    sistema.Varrer();
    sistema.Eleger({0, 0, 0});
    ASSERT_EQ(sistema.Emissor(), g);
    ASSERT_TRUE(g->Aceso());
    const Ref<Light> luz = sistema.Luz();
    ASSERT_TRUE(luz);
    EXPECT_EQ(luz->type, LightType::Point);
    EXPECT_FALSE(luz->layerMask & Layers::bit(2));
    EXPECT_FALSE(luz->layerMask & Layers::bit(5));

    sistema.AtualizarLuz(0);
    EXPECT_FALSE(luz->enabled()) << "noon";
    EXPECT_EQ(luz->intensity, 0);
    for (int i = 0; i < 30; ++i) {
        frame();
        sistema.AtualizarLuz(1);
    }
    ASSERT_TRUE(luz->enabled());
    EXPECT_GT(luz->intensity, 0.5f);
    EXPECT_TRUE(isNear(luz->transform()->position(), g->Barra()->position() + Vec3(0, 9, 0)));
    EXPECT_NEAR(luz->range, 79, 1e-3f);
    EXPECT_NEAR(math::max(luz->color.r, math::max(luz->color.g, luz->color.b)), 1, 1e-4f);
    g->Ligado = false;
    frame();
    sistema.Eleger({0, 0, 0});
    sistema.AtualizarLuz(1);
    EXPECT_FALSE(luz->enabled()) << "off at once with no lit holder";
}

// Smoke and dust take the turning beams of the two lit bars nearest the camera, red along the bar's sweep and blue
// against it, and none by day.
TEST_F(LightBar, SmokeTakesTheBeamsOfTheTwoLitBarsNearestTheCamera) {
    SistemaDeGiroflex& sistema = *SistemaDeGiroflex::Instancia.get();
    std::vector<Ref<GiroflexDaViatura>> barras;
    for (const float z : {-12.0f, 0.0f, 6.0f, 10.0f}) {
        barras.push_back(veiculo({0, 0, z}, "girofl")->add<GiroflexDaViatura>());
        SistemaDeGiroflex::Extras.push_back(barras.back());
    }
    // The nearest to the camera at (0, 2, -20) is switched off; of the others the one at 10 m is the farthest.
    barras[0]->Ligado = false;
    frame();
    sistema.Varrer();
    const auto cones = [] {
        const PropertyValue* valor = Shader::globals().find("_GiroflexNaFumaca");
        return valor ? valor->array : std::vector<Vec4>{};
    };
    const Vec3 olho(0, 2, -20);
    sistema.AtualizarFumaca(olho, 1);
    const std::vector<Vec4> noite = cones();
    ASSERT_EQ(noite.size(), 12u);
    for (const size_t barra : {0u, 1u}) {
        const Ref<GiroflexDaViatura>& fonte = barras[barra + 1];
        SCOPED_TRACE(barra);
        const Vec4* vermelho = &noite[6 * barra];
        const Vec4* azul = vermelho + 3;
        EXPECT_TRUE(isNear(vermelho[0].xyz(), fonte->Barra()->position()));
        EXPECT_TRUE(isNear(azul[0].xyz(), fonte->Barra()->position()));
        EXPECT_GT(vermelho[1].x, 10 * vermelho[1].z) << "red";
        EXPECT_GT(azul[1].z, 10 * azul[1].x) << "blue";
        // The program takes the axis pointing back at the lamp: red's against the sweep, blue's along it.
        EXPECT_LT(dot(vermelho[2].xyz(), fonte->Feixe()), 0);
        EXPECT_GT(dot(azul[2].xyz(), fonte->Feixe()), 0);
    }
    // By day no bar lights a cloud; with two switched off, the one left takes the first place alone.
    sistema.AtualizarFumaca(olho, 0);
    for (const Vec4& valor : cones()) EXPECT_EQ(valor, Vec4()) << "noon";
    barras[1]->Ligado = barras[2]->Ligado = false;
    frame();
    sistema.AtualizarFumaca(olho, 1);
    const std::vector<Vec4> uma = cones();
    EXPECT_TRUE(isNear(uma[0].xyz(), barras[3]->Barra()->position()));
    EXPECT_EQ(uma[7], Vec4()) << "no second bar";
}

TEST_F(LightBar, EveryChaseCarGetsItsBarFromTheModelsRoofBar) {
    const Ref<SceneObject> carro =
        clone(Resources::loadTemplate(content::kChaseCar).get(), Vec3(0, 0.5f, 0), Quat::identity());
    frame();
    ASSERT_FALSE(PoliceChaseForKqoVehicleAI::Ativas().empty());
    SistemaDeGiroflex::Instancia->Varrer();
    const Ref<GiroflexDaViatura> bar = carro->get<GiroflexDaViatura>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(engine::text::startsWithIgnoreCase(bar->ComoAchou(), "girofl"));
    EXPECT_GT(bar->Barra()->localPosition().y, 1.3f);
    EXPECT_EQ(SistemaDeGiroflex::Instancia->Listados().size(), 1u);
}

} // namespace
} // namespace ZavivuvAzuv
