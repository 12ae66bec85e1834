/*
 * Checks the drone's model and its synthesised sounds. The model tests build drones, set Rotacao
 * and step frames, then read the merged meshes, hub angles and blinking material that result. The
 * material tests ask for recipes by name, with and without a replacement in the resource folder.
 * The sound tests rebuild the raw signal beside the finished clip to prove how the loop's seam is
 * blended, then check lengths, peaks and the silent case.
 */
#include "game/crime/ModeloDoDrone.h"

#include "engine/render/Mesh.h"
#include "game/crime/SonsDoDrone.h"
#include "support/GameTest.h"

#include <cmath>

namespace {

using KelsaDrone::ModeloDoDrone;
using KelsaDrone::SonsDoDrone;

// Lists the merged meshes in child order, so a test can check which comes last as well as which
// exist. Every child of Pecas needs a MeshRenderer with a mesh, as neither is checked.
std::vector<std::string> Malhas(const ModeloDoDrone& drone) {
    std::vector<std::string> nomes;
    const Ref<Transform> pecas = drone.Corpo->find("Pecas");
    for (Transform* filho : pecas->children()) nomes.push_back(filho->get<MeshRenderer>()->mesh()->name());
    return nomes;
}

float Guinada(const Ref<Transform>& hub) {
    return hub->localEulerAngles().y;
}

// Shortest angle between two yaws, from 0 to 180. Yaws wrap round, so 359 and 1 differ by 358,
// which std::remainder turns into -2 and abs into 2.
float Diferenca(float a, float b) {
    return std::abs(std::remainder(a - b, 360.0f));
}

class ModeloDoDroneTest : public GameTest {};

TEST_F(ModeloDoDroneTest, TheFixedPartsMergeIntoOneMeshAMaterial) {
    const Ref<ModeloDoDrone> semLeds = ModeloDoDrone::Criar(nullptr, false);
    EXPECT_EQ(Malhas(*semLeds),
              (std::vector<std::string>{"Drone Drone corpo", "Drone Drone detalhe", "Drone Drone preto"}));
    const Ref<ModeloDoDrone> comLeds = ModeloDoDrone::Criar(nullptr, true);
    EXPECT_EQ(Malhas(*comLeds).size(), 5u);
    EXPECT_EQ(Malhas(*comLeds).back(), "Drone Drone led vermelho");

    // The merged body spans the rotor arms and the skids, as the parts did.
    const Bounds caixa = comLeds->Corpo->find("Pecas/Drone corpo")->get<MeshRenderer>()->mesh()->bounds();
    EXPECT_NEAR(caixa.max().x, 0.21f + 0.013f, 0.01f);
    EXPECT_NEAR(caixa.max().z, 0.18f + 0.013f, 0.01f);
    EXPECT_TRUE(isNear(comLeds->Gimbal->localPosition(), {0, -0.06f, 0.12f}));
    EXPECT_EQ(comLeds->Gimbal->parent(), comLeds->transform());
    EXPECT_EQ(comLeds->Helices().size(), 4u);
    // Two blades for each of the four hubs.
    EXPECT_EQ(comLeds->Pas().size(), 8u);
    EXPECT_EQ(comLeds->Helices()[0]->name(), "Helice horaria");
    EXPECT_EQ(comLeds->Helices()[1]->name(), "Helice anti-horaria");
}

TEST_F(ModeloDoDroneTest, PropellersTurnInPairsAndBecomeDiscsAtSpeed) {
    const Ref<ModeloDoDrone> drone = ModeloDoDrone::Criar(nullptr, true);
    // Blades still show at 0.35 and discs already at 0.36, so the switch lies between the two.
    drone->Rotacao = 0.35f;
    frame();
    EXPECT_TRUE(drone->Pas()[0]->enabled());
    EXPECT_FALSE(drone->Discos()[0]->enabled());
    drone->Rotacao = 0.36f;
    frame();
    EXPECT_FALSE(drone->Pas()[0]->enabled());
    EXPECT_TRUE(drone->Discos()[3]->enabled());

    std::array<float, 4> antes{};
    for (int i = 0; i < 4; ++i) antes[i] = Guinada(drone->Helices()[i]);
    frame();
    // At 0.36 a hub turns 0.36 * 3600 = 1296 degrees a second, here scaled to one frame.
    const float giro = 0.36f * 3600 * static_cast<float>(kFrame);
    for (int i = 0; i < 4; ++i) {
        // Hubs 0 and 3 add the turn while 1 and 2 subtract it.
        const bool horaria = i == 0 || i == 3;
        EXPECT_NEAR(Diferenca(Guinada(drone->Helices()[i]), antes[i] + (horaria ? giro : -giro)), 0, 0.05f) << i;
    }
    // Each hub sits 45 degrees on from the one before: g, 45 - g, 90 - g, 135 + g.
    const float g = Guinada(drone->Helices()[0]);
    EXPECT_NEAR(Diferenca(Guinada(drone->Helices()[1]), 45 - g), 0, 0.05f);
    EXPECT_NEAR(Diferenca(Guinada(drone->Helices()[2]), 90 - g), 0, 0.05f);
    EXPECT_NEAR(Diferenca(Guinada(drone->Helices()[3]), 135 + g), 0, 0.05f);
}

TEST_F(ModeloDoDroneTest, TheRedLedsBlinkTogetherEvenWithoutLedCubes) {
    ModeloDoDrone::Criar(nullptr, false);
    const Asset<Material> vermelho =
        ModeloDoDrone::Criar(nullptr, true)->Corpo->find("Pecas/Drone led vermelho")->get<MeshRenderer>()->material();
    // Both start outside the expected range, so the first reading replaces them. The 80 frames
    // must take in the lamp's brightest and dimmest values.
    float maior = 0, menor = 100;
    for (int i = 0; i < 80; ++i) {
        frame();
        const float v = vermelho->color(property::kEmissionColor).r;
        maior = std::max(maior, v);
        menor = std::min(menor, v);
    }
    EXPECT_FLOAT_EQ(maior, 6);
    EXPECT_FLOAT_EQ(menor, 0.4f);
}

TEST_F(ModeloDoDroneTest, AMaterialInTheFolderTakesThePlaceOfItsRecipe) {
    EXPECT_EQ(ModeloDoDrone::Receitas().size(), 12u);
    for (const ModeloDoDrone::Receita& r : ModeloDoDrone::Receitas()) {
        const Asset<Material> m = ModeloDoDrone::Pegar(r.nome);
        ASSERT_TRUE(m) << r.nome;
        EXPECT_EQ(m->name(), r.nome);
    }
    EXPECT_TRUE(ModeloDoDrone::Pegar("Drone disco")->isTransparent());
    // A name with no recipe and no material in the folder gives null.
    EXPECT_FALSE(ModeloDoDrone::Pegar("Drone asa"));
    EXPECT_NE(ModeloDoDrone::Pegar("Chave ouro"), ModeloDoDrone::Pegar("Chave ouro")) << "a new one every call";

    // The folder's material wins over the recipe and keeps its own colour, but comes back under
    // the name asked for: "pintado" becomes "Drone corpo".
    Resources::define<Material>("Drone/Materiais/Drone corpo",
                                [] { return Material::lit("pintado", Color(0.9f, 0.1f, 0.1f, 1)); });
    const Asset<Material> pintado = ModeloDoDrone::Pegar("Drone corpo");
    EXPECT_EQ(pintado->name(), "Drone corpo");
    EXPECT_FLOAT_EQ(pintado->baseColor().r, 0.9f);
}

TEST_F(ModeloDoDroneTest, TheLoopsRunOnFromTheirLastSampleIntoTheirFirst) {
    for (const bool rotores : {true, false}) {
        const Asset<SoundClip> clip = rotores ? SonsDoDrone::Rotores() : SonsDoDrone::Chiado();
        const std::span<const float> a = clip->samples();
        // Two seconds at 44100 samples a second. Asserted because the indexes below rely on it.
        ASSERT_EQ(a.size(), 88200u);
        const int n = static_cast<int>(a.size());
        // The signal is longer than the clip by the seam. It is generated afresh here, so the
        // generators must give the same samples on each call for the comparison to hold.
        const std::vector<float> sinal = rotores ? SonsDoDrone::SinalDosRotores(n + SonsDoDrone::Costura)
                                                 : SonsDoDrone::SinalDoChiado(n + SonsDoDrone::Costura);
        // The clip's scale, from its first sample, which is the signal's sample just after the seam's copy.
        const float escala = a[0] / sinal[SonsDoDrone::Costura];
        // The clip's end fades from the signal's tail into its opening samples. By the last clip
        // sample the opening has a weight of 1763/1764, so the result is almost exactly signal
        // sample 1763.
        const float fim = sinal[n + 1763] + (sinal[1763] - sinal[n + 1763]) * 1763.0f / 1764.0f;
        EXPECT_NEAR(a[n - 1], fim * escala, 1e-5f);
        // So the sample played after the last one is the very one that follows sample 1763 of the signal.
        EXPECT_NEAR(a[0], sinal[1764] * escala, 1e-6f);
        // The largest step between neighbours inside the clip sets the limit for the step from its
        // end back to its start.
        float passo = 0;
        for (int i = 1; i < n; ++i) passo = std::max(passo, std::abs(a[i] - a[i - 1]));
        EXPECT_LE(std::abs(a[0] - a[n - 1]), passo) << "no jump at the seam";
    }
}

TEST_F(ModeloDoDroneTest, TheClipsHaveTheirLengthsAndPeaks) {
    struct Caso {
        Asset<SoundClip> clip;
        std::string_view nome;
        size_t amostras;
        float pico;
    };
    // At 44100 samples a second these lengths are 2 s, 0.9 s, 2 s and 1.1 s.
    for (const Caso& c : {Caso{SonsDoDrone::Rotores(), "Drone - rotores", 88200, 0.8f},
                          Caso{SonsDoDrone::Batida(), "Drone - batida", 39690, 0.95f},
                          Caso{SonsDoDrone::Chiado(), "Drone - chiado", 88200, 0.6f},
                          Caso{SonsDoDrone::Chave(), "Drone - chave", 48510, 0.7f}}) {
        EXPECT_EQ(c.clip->name(), c.nome);
        EXPECT_EQ(c.clip->channels(), 1);
        EXPECT_EQ(c.clip->sampleRate(), 44100);
        const std::span<const float> a = c.clip->samples();
        EXPECT_EQ(a.size(), c.amostras);
        float maior = 0;
        for (const float s : a) maior = std::max(maior, std::abs(s));
        EXPECT_NEAR(maior, c.pico, 1e-5f) << c.nome;
    }
    EXPECT_EQ(SonsDoDrone::Chave()->samples()[0], 0.0f);
    EXPECT_EQ(SonsDoDrone::Rotores(), SonsDoDrone::Rotores()) << "made once";
    std::vector<float> silencio(10, 0.0f);
    // Silence has a peak of 0, so scaling by target over peak would divide by zero. The samples
    // must come back as zeros; a NaN would fail this comparison.
    EXPECT_EQ(SonsDoDrone::Normalizar(silencio, 0.5f), std::vector<float>(10, 0.0f));
}

} // namespace
