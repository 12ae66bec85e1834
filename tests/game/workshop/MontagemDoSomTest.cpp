/*
 * Checks how a stereo described by a ConfigDoSom is judged against a car's trunk, built into it
 * and tuned, and how the closed lid shakes and muffles the sound. Carro makes a car from simple
 * parts, Porta gets its trunk, and both go to MontagemDoSom, whose Avaliar only judges the fit
 * while Montar also builds. What is built then shows in the volume, range, bass and treble of the
 * stereo. The lid answers to the playing sound over time, so that test runs frames between its
 * checks.
 */
#include "game/workshop/stereo/MontagemDoSom.h"
#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundListener.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/workshop/car/CatalogoDaVadarez.h"
#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/stereo/AltoFalante.h"
#include "game/workshop/stereo/GraveDaCaixa.h"
#include "game/workshop/stereo/SomAutomotivo.h"
#include "game/workshop/stereo/TampaQueTreme.h"
#include "support/GameTest.h"
#include "support/Recording.h"

namespace {

using namespace KelsaVadarez;
using Encaixe = MontagemDoSom::Encaixe;
using KelsaSomAutomotivo::AltoFalante;
using KelsaSomAutomotivo::SomAutomotivo;

class MontagemDoSomTest : public GameTest {
protected:
    MontagemDoSomTest() { startInEmptyCity(); }

    /// A car named as one whose trunk is measured, with its lid or its two rear doors.
    static Ref<Vekt_CarController> Carro(const char* nome, bool portas = false) {
        const Ref<SceneObject> raiz = SceneObject::create(nome);
        // Kinematic, so that gravity does not move the car while its trunk is being measured.
        raiz->add<RigidBody>()->setKinematic(true);
        const Ref<Vekt_CarController> carro = raiz->add<Vekt_CarController>();
        // The trunk is recognised by the names of these parts: "boot_dummy" gives a lid, the two
        // door names give a trunk of kind Portas.
        for (const char* folha : portas ? std::vector<const char*>{"door_lr_dummy", "door_rr_dummy"}
                                        : std::vector<const char*>{"boot_dummy"}) {
            const Ref<SceneObject> pivo = SceneObject::create(folha);
            pivo->transform()->setParent(raiz->transform(), Keep::Local);
            // The sixth letter tells the doors apart: 'l' in "door_lr_dummy" puts that one at
            // -0.8, 'r' puts the other at 0.8. A lid sits in the middle.
            pivo->transform()->setLocalPosition({portas ? (folha[5] == 'l' ? -0.8f : 0.8f) : 0, 0.6f, -2.2f});
            // The panel is moved down by half its height, so it hangs from the pivot at its top
            // edge.
            MeshRenderer::addTo(*pivo, content::toMesh(content::box({0.8f, 0.8f, 0.05f}).move({0, -0.4f, 0})),
                                {Material::lit("Tampa", Color::white())});
        }
        return carro;
    }

    static std::shared_ptr<PortaMalas> Porta(const Ref<Vekt_CarController>& carro) {
        return PortaMalas::De(carro.get());
    }
};

/// A catalogue of plain boxes of these sizes, and one horn box.
void CatalogoDeCaixas(std::vector<Vec3> tamanhos, Vec3 corneta = {0.5f, 0.2f, 0.3f}) {
    const auto modelo = [](Vec3 tamanho) {
        const Ref<SceneObject> caixa = SceneObject::create("Caixa");
        // The model is only a pattern to build from, so it must not show up in the scene itself.
        caixa->setActive(false);
        MeshRenderer::addTo(*caixa, content::toMesh(content::box(tamanho)), {Material::lit("Caixa", Color::white())});
        return caixa;
    };
    // Captures by value, as the function may be called after the parameters are gone.
    Resources::define<CatalogoDaVadarez>("CatalogoDaVadarez", [=] {
        Asset<CatalogoDaVadarez> catalogo = new CatalogoDaVadarez();
        for (const Vec3 tamanho : tamanhos) catalogo->Caixas.push_back({"Caixa", modelo(tamanho), 100, false});
        catalogo->CaixaDeCorneta = modelo(corneta);
        return catalogo;
    });
    // Both calls come after the definition, so that they already find the new boxes.
    CatalogoDaVadarez::Esquecer();
    MontagemDoSom::NoBoot();
}

TEST_F(MontagemDoSomTest, TheFitIsJudgedAgainstTheTrunkWithItsTolerances) {
    const auto porta = Porta(Carro("vizoduvo (teste)"));
    ASSERT_TRUE(porta && porta->Existe());
    // Extents are half sizes, hence the `2 *` below. `alto` is the height from the floor to the
    // ceiling that an open lid leaves.
    const Vec3 e = porta->Espaco().extents;
    const float alto = porta->TetoAberto() - porta->Espaco().min().y;
    // Boxes just inside and just outside each limit. Width may pass the space by 0.02 but not by
    // 0.021, and depth fails at 0.021 too. A height 0.01 over still closes, one just under `alto`
    // fits only with the lid open, and 0.02 over `alto` does not fit at all.
    CatalogoDeCaixas({{2 * e.x + 0.02f, 0.3f, 0.3f},
                      {2 * e.x + 0.021f, 0.3f, 0.3f},
                      {0.5f, 0.3f, 2 * e.z + 0.021f},
                      {0.5f, 2 * e.y + 0.01f, 0.3f},
                      {0.5f, alto - 0.01f, 0.3f},
                      {0.5f, alto + 0.02f, 0.3f}});
    // Boxes count from 0 and -1 means none, while for horns and tweeters 0 means none.
    const auto com = [](int caixa, int corneta = 0, int tweeter = 0) {
        ConfigDoSom som;
        som.Caixa = caixa;
        som.Corneta = corneta;
        som.Tweeter = tweeter;
        return som;
    };
    // In the last case box 3, already 0.01 over the closed height, gets the 0.2 high horn box on
    // top, so the lid can no longer close.
    const std::pair<ConfigDoSom, Encaixe> casos[] = {
        {com(0), Encaixe::Fechado},        {com(1), Encaixe::NaoCabe},
        {com(2), Encaixe::NaoCabe},        {com(3), Encaixe::Fechado},
        {com(4), Encaixe::SoAberto},       {com(5), Encaixe::NaoCabe},
        {com(-1), Encaixe::Vazio},         {com(-1, 1), Encaixe::Fechado},
        {com(3, 0, 1), Encaixe::SoAberto}, // the tweeters need the horn box on top
    };
    for (const auto& [som, esperado] : casos)
        EXPECT_EQ(MontagemDoSom::Avaliar(&som, porta.get()), esperado) << som.Caixa << " " << som.Corneta;
    const ConfigDoSom nada = com(0);
    EXPECT_EQ(MontagemDoSom::Avaliar(&nada, nullptr), Encaixe::SemPortaMalas);
}

// Uses the game's own catalogue. The expected numbers are worked out here from the box's volume
// and the parts added.
TEST_F(MontagemDoSomTest, WhatIsBuiltTunesTheStereoAndTheEqualiser) {
    const Ref<Vekt_CarController> carro = Carro("vizoduvo (teste)");
    const auto porta = Porta(carro);
    const Ref<MontagemDoSom> montagem = MontagemDoSom::Criar(carro->object());
    ASSERT_TRUE(montagem->Som() && montagem->Timbre());

    // The 2x12 ported box of 110 litres, with its two speakers.
    ConfigDoSom som;
    som.Caixa = 1;
    som.Ligado = true;
    EXPECT_EQ(montagem->Montar(&som, porta.get()), Encaixe::Fechado);
    EXPECT_EQ(montagem->Falantes(), 2);
    EXPECT_FALSE(montagem->Renderizadores().empty());
    // Runs from 0 at 60 litres to 1 at 400. For 110 litres it is about 0.383, which gives 10.33 dB
    // of bass at a frequency of about 88.9.
    const float a = std::sqrt((110.0f - 60) / 340);
    EXPECT_NEAR(montagem->GraveDb(), 10 * a + 6.5f, 1e-4f);
    EXPECT_NEAR(montagem->Timbre()->FrequenciaDoGrave(), 110 - 55 * a, 1e-3f);
    EXPECT_EQ(montagem->Timbre()->Corte(), 0);
    EXPECT_EQ(montagem->Timbre()->AgudoDb(), -5);
    EXPECT_NEAR(montagem->Som()->Volume(), 0.59f, 1e-5f);
    EXPECT_EQ(montagem->Som()->Alcance(), 42);
    const auto falantes = montagem->transform()->getAllInChildren<AltoFalante>(Inactive::Include);
    ASSERT_EQ(falantes.size(), 2u);
    EXPECT_NEAR(falantes[0]->Intensidade(), 0.8f + 0.05f * montagem->GraveDb(), 1e-4f);
    EXPECT_GT(falantes[0]->QuantosCones(), 0);
    // Switched on in the record, but the player has switched no radio on yet.
    EXPECT_FALSE(montagem->Som()->Ligado());

    // A horn set counts four horns and two tweeters; it needs the horn box, which stands on the box.
    som.Corneta = 2;
    // The flag is static and belongs to the player, not to this car. It is set before building
    // again, and the stereo then starts, as the record says Ligado.
    SomAutomotivo::SetJogadorLigouORadio(true);
    EXPECT_EQ(montagem->Montar(&som, porta.get()), Encaixe::SoAberto);
    EXPECT_EQ(montagem->Timbre()->AgudoDb(), 7);
    // The first two parts are the 0.59 of the box alone; the horns and tweeters add 0.17, for 0.76
    // in all.
    EXPECT_NEAR(montagem->Som()->Volume(), 0.45f + 0.14f + 0.12f + 0.05f, 1e-5f);
    EXPECT_EQ(montagem->Som()->Alcance(), 57);
    EXPECT_TRUE(montagem->Som()->Ligado());

    // Tweeters into a box with mounts of its own: no horn box.
    som = {};
    som.Caixa = 3;
    som.Tweeter = 1;
    const auto vanDePortas = Carro("burrito (teste)", true);
    const auto portas = Porta(vanDePortas);
    ASSERT_EQ(portas->Qual(), PortaMalas::Tipo::Portas);
    const Ref<MontagemDoSom> naVan = MontagemDoSom::Criar(vanDePortas->object());
    EXPECT_EQ(naVan->Montar(&som, portas.get()), Encaixe::Fechado);
    EXPECT_EQ(naVan->Timbre()->AgudoDb(), 2);
    EXPECT_FALSE(naVan->transform()->findDeep("Caixa de corneta"));
    // With rear doors it stands at the rear end of the space.
    const Bounds espaco = portas->Espaco();
    EXPECT_NEAR(naVan->transform()->localPosition().z, espaco.center.z - espaco.extents.z, 1e-4f);

    // What does not fit is not built, and leaves nothing behind.
    som.Caixa = 3;
    som.Tweeter = 0;
    EXPECT_EQ(montagem->Montar(&som, porta.get()), Encaixe::NaoCabe);
    EXPECT_EQ(montagem->Falantes(), 0);
    EXPECT_TRUE(montagem->Renderizadores().empty());
}

TEST_F(MontagemDoSomTest, TheClosedLidShakesAndMufflesUntilItOpens) {
    Recording ouvido;
    SceneObject::create("Ouvidos")->add<SoundListener>();
    const Ref<Vekt_CarController> carro = Carro("vizoduvo (teste)");
    const auto porta = Porta(carro);
    const Ref<MontagemDoSom> montagem = MontagemDoSom::Criar(carro->object());
    ConfigDoSom som;
    som.Caixa = 1;
    ASSERT_EQ(montagem->Montar(&som, porta.get()), Encaixe::Fechado);
    const Ref<SomAutomotivo> estereo = montagem->Som();
    // The stereo's own list is emptied before it is switched on, and it must still find a track to
    // play, as FaixaAtual shows below.
    estereo->m_Musicas.clear();
    run(0.5);
    // The test never adds this component; it comes with the stereo and sits on the car.
    const Ref<KelsaSomAutomotivo::TampaQueTreme> tampa = carro->get<KelsaSomAutomotivo::TampaQueTreme>();
    ASSERT_TRUE(tampa);
    const Ref<Transform> pivo = porta->PivoDaFolha(0);
    const Quat fechada = pivo->localRotation();
    EXPECT_EQ(pivo->localRotation(), fechada); // silent: the lid rests

    estereo->Ligar();
    float maisTorta = 0;
    // The lid swings to and fro, so a single frame could catch it at rest. The largest tilt over
    // 180 frames is kept, in degrees.
    for (int i = 0; i < 180; ++i) {
        frame();
        maisTorta = std::max(maisTorta, angle(pivo->localRotation(), fechada));
    }
    ASSERT_TRUE(estereo->FaixaAtual());
    EXPECT_GT(maisTorta, 0.05f);
    EXPECT_LT(maisTorta, 0.5f);
    const Ref<LowPassEffect> filtro = estereo->get<LowPassEffect>();
    ASSERT_TRUE(filtro);
    EXPECT_TRUE(filtro->enabled());
    // Closed, the filter cuts at about 900 Hz; with the lid open the limit rises past 15,000 and
    // the music comes through clear.
    EXPECT_NEAR(filtro->cutoff, 900, 5);

    // Opening stops the shake at once and lets the sound out.
    porta->Abrir(true);
    for (int i = 0; i < 150; ++i) {
        // The trunk moves only when told to, so the test advances it by hand before each frame.
        PortaMalas::AtualizarTodas(Time::unscaledDelta());
        frame();
    }
    EXPECT_GT(porta->Progresso(), 0.99f);
    EXPECT_GT(filtro->cutoff, 15000);
    // Fully open is 80 degrees from closed. Measuring from the trunk's own closed rotation shows
    // that the shaking left no tilt behind.
    EXPECT_NEAR(angle(pivo->localRotation(), porta->RotacaoFechadaDaFolha(0)), porta->Progresso() * 80, 1);

    // The component that added the filter takes it away with it.
    tampa->setEnabled(false);
    frame();
    EXPECT_FALSE(estereo->get<LowPassEffect>());
}

} // namespace
