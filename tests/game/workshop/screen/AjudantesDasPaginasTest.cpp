/*
 * Checks the small helpers behind the workshop pages: texts for heights, angles, sizes, dates and
 * colours, the rounding of stepped values, the icon picked for a part, and the wear shown for a
 * fender. Most are plain functions from a value to a text. The language is the shared state to
 * watch, since it decides the decimal mark and outlasts a single call.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/boot/language/Idioma.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/IconesDasPecas.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;
using P = PainelDaVadarez;

class AjudantesDasPaginasTest : public GameTest {};

TEST_F(AjudantesDasPaginasTest, AlturaEGrausComoOJogadorLe) {
    EXPECT_EQ(P::Centimetros(0.06f), "+6 cm");
    EXPECT_EQ(P::Centimetros(-0.08f), "-8 cm");
    // 0.004 m is 0.4 cm, which rounds to zero and so reads as the original height.
    EXPECT_EQ(P::Centimetros(0.004f), "Original");
    EXPECT_EQ(P::Centimetros(-0.004f), "Original") << "no minus sign on a height that rounds to nothing";
    EXPECT_EQ(P::Graus(3.5f), "3,5°");
    EXPECT_EQ(P::Graus(0), "0,0°");
    EXPECT_EQ(P::Graus(-2.5f), "-2,5°");
    // The sign is judged after rounding to one decimal, so -0.01 must not show as "-0,0°".
    EXPECT_EQ(P::Graus(-0.01f), "0,0°");
}

TEST_F(AjudantesDasPaginasTest, EmInglesODecimalLevaPonto) {
    using KelsaIdioma::Idioma;
    Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
    EXPECT_EQ(P::Graus(-2.5f), "-2.5°");
    EXPECT_EQ(P::Graus(-0.01f), "0.0°");
    EXPECT_EQ(P::Tamanho(5 * 1048576 + 524288), "5.5 MB");
    Idioma::Mudar(KelsaIdioma::Lingua::Espanhol);
    EXPECT_EQ(P::Graus(3.5f), "3,5°");
    // Puts Portuguese back, because the other tests here expect a decimal comma.
    Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
}

// The steps land on hundredths however often they repeat, and stop at the bounds.
TEST_F(AjudantesDasPaginasTest, PassosNaoDerivam) {
    float diametro = 1;
    std::vector<float> vistos;
    for (int i = 0; i < 12; i++) {
        // Rounding each step before clamping stops the error of 0.02, which has no exact float,
        // from building up over repeated presses.
        diametro = std::clamp(P::Arredondar(diametro - 0.02f), 0.8f, 1.36f);
        vistos.push_back(diametro);
    }
    // Index 6 is the seventh step: 1 - 7 * 0.02 = 0.86. The tenth step reaches the lower bound of
    // 0.8 and the later ones stay there.
    EXPECT_FLOAT_EQ(vistos[6], 0.86f);
    EXPECT_EQ(vistos[6], 0.86f) << "exactly the float of 0.86, never 0.8600001";
    EXPECT_EQ(vistos[9], 0.8f);
    EXPECT_EQ(vistos[11], 0.8f);

    float largura = 1;
    int passos = 0;
    // The limit of 40 only ends the loop if the width never reaches 1.6; the expected count is 0.6
    // / 0.05 = 12.
    while (largura < 1.6f && passos < 40) {
        largura = std::clamp(P::Arredondar(largura + 0.05f), 0.7f, 1.6f);
        passos++;
    }
    EXPECT_EQ(passos, 12);
    EXPECT_EQ(std::clamp(P::Arredondar(largura + 0.05f), 0.7f, 1.6f), 1.6f);
}

TEST_F(AjudantesDasPaginasTest, NomeDaCorPelaPaleta) {
    // The colour is close to a palette entry but need not equal it; one with no near entry is
    // called "Personalizada".
    EXPECT_EQ(P::NomeDaCor({0.951f, 0.949f, 0.95f, 1}), "Branco");
    EXPECT_EQ(P::NomeDaCor({0.5f, 0.5f, 0.5f, 1}), "Personalizada");
    EXPECT_EQ(P::NomeDaCor({0.05f, 0.25f, 0.8f, 0.2f}), "Azul") << "alpha does not count";
}

TEST_F(AjudantesDasPaginasTest, TamanhoEDataDoArquivo) {
    EXPECT_EQ(P::Tamanho(100), "1 KB");
    EXPECT_EQ(P::Tamanho(0), "1 KB");
    // One byte below 1 MB is still shown in KB, because the unit is picked from the byte count
    // before rounding turns 1023.999 into 1024. Small and empty files show at least 1 KB.
    EXPECT_EQ(P::Tamanho(1048575), "1024 KB");
    EXPECT_EQ(P::Tamanho(1048576), "1,0 MB");
    EXPECT_EQ(P::Tamanho(5 * 1048576 + 524288), "5,5 MB");

    EXPECT_EQ(P::Data("2026-03-07"), "07/03/2026");
    // The text must have the exact shape and name a real day: missing zeros, trailing text,
    // February 30 and month 13 all give an empty string.
    for (const char* ruim : {"", "2026-3-7", "2026-02-30", "07/03/2026", "2026-13-01", "2026-03-07T10", "abcd-ef-gh"})
        EXPECT_EQ(P::Data(ruim), "") << ruim;
}

TEST_F(AjudantesDasPaginasTest, ChaveDoIcone) {
    struct Caso {
        const char* id;
        const char* nome;
        const char* chave;
    };
    // Case is ignored, and the name helps when the id says nothing: "x" with "Baú traseiro" gives
    // "bau", accent dropped. When neither is known the key is "peca".
    for (const Caso& c : std::initializer_list<Caso>{
             {"tanque", "Tanque", "tanque"},
             {"PROTETOR", "", "protetormao"},
             {"laterais", "Carenagem lateral", "carenagem"},
             {"painelvornisk", "Painel", "painel"},
             {"espelho2", "Retrovisor esquerdo", "retrovisor"},
             {"x", "Baú traseiro", "bau"},
             {"", "", "peca"},
             {"zzz", "Coisa", "peca"},
         })
        EXPECT_EQ(IconesDasPecas::Chave(c.id, c.nome), c.chave) << c.id << " / " << c.nome;
}

// Each key has its own picture, kept once; a part without one gets the generic icon.
TEST_F(AjudantesDasPaginasTest, CadaChaveTemSeuIcone) {
    EXPECT_EQ(IconesDasPecas::Chaves().size(), 32u);
    for (std::string_view chave : IconesDasPecas::Chaves()) {
        const Asset<Texture> textura =
            Resources::load<Texture>(std::string(IconesDasPecas::k_Pasta) + std::string(chave));
        ASSERT_TRUE(textura) << chave;
        EXPECT_EQ(textura->width(), 128) << chave;
    }
    const Asset<Sprite> tanque = IconesDasPecas::Carregar("tanque", "Tanque");
    ASSERT_TRUE(tanque);
    EXPECT_EQ(tanque->name(), "Icone da peca tanque");
    // The key is the same for both spellings of the id, so the kept sprite itself must come back.
    EXPECT_EQ(IconesDasPecas::Carregar("TANQUE", ""), tanque) << "loaded once";
    const Asset<Sprite> outra = IconesDasPecas::Carregar("coisa", "Coisa");
    ASSERT_TRUE(outra);
    EXPECT_EQ(outra->name(), "Icone da peca peca");
}

TEST_F(AjudantesDasPaginasTest, DesgasteEmPorCento) {
    KelsaBikeIntegration::ParaBarroDanificavel& paraBarro =
        *SceneObject::create("para-barro")->add<KelsaBikeIntegration::ParaBarroDanificavel>();
    // Halves go to the even number: 12.5 gives 12 and 37.5 gives 38. Both fractions are exact in
    // binary, so no float error decides the result. Anything under 1 still shows 1.
    for (const auto& [dano, porCento] : {std::pair{0.004f, 1}, {0.125f, 12}, {0.375f, 38}, {0.0f, 1}, {1.0f, 100}}) {
        paraBarro.dano = dano;
        EXPECT_EQ(P::PorCentoGasto(paraBarro), porCento) << dano;
    }
}

// A bike's fender part holds the plate that hangs on it: its row tells the fender's wear, the plate's row the plate.
TEST_F(AjudantesDasPaginasTest, ParaBarroComAPlacaPendurada) {
    using KelsaBikeIntegration::ParaBarroDanificavel;
    const Ref<SceneObject> paraBarro = SceneObject::create("parabarro");
    const Ref<SceneObject> placa = SceneObject::create("placa", paraBarro.get());
    const Ref<ParaBarroDanificavel> dano = paraBarro->add<ParaBarroDanificavel>();
    placa->add<KelsaBikeIntegration::PlacaDoParaBarro>();
    const Ref<Renderer> doParaBarro = MeshRenderer::addTo(*paraBarro, primitives::cube(), {});
    const Ref<Renderer> daPlaca = MeshRenderer::addTo(*placa, primitives::cube(), {});
    PecasDaMoto& moto = *SceneObject::create("moto")->add<PecasDaMoto>();

    PecaDaMoto pecaDoParaBarro;
    // The plate is listed first so that the answer cannot rest on the first object alone; a part
    // that also holds the fender counts as the fender.
    pecaDoParaBarro.Objetos = {daPlaca, doParaBarro};
    PecaDaMoto pecaDaPlaca;
    pecaDaPlaca.Objetos = {daPlaca};
    // Starts as true so that the first call has to write false for the check to pass.
    bool ehAPlaca = true;
    EXPECT_EQ(P::ParaBarroDa(moto, pecaDoParaBarro, &ehAPlaca), dano);
    EXPECT_FALSE(ehAPlaca);
    // The plate has no ParaBarroDanificavel of its own, so it is found on the fender the plate
    // hangs from.
    EXPECT_EQ(P::ParaBarroDa(moto, pecaDaPlaca, &ehAPlaca), dano);
    EXPECT_TRUE(ehAPlaca);
}

} // namespace
