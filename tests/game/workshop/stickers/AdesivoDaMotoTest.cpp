/*
 * Checks the arithmetic of a single sticker record, with no scene or bike behind it. Normalizar
 * brings the fields into range, MeiaMedida derives the half width and half height from size, ratio
 * and stretch, Valido tells whether the record can be drawn, and NoOutroLado makes the mirrored
 * copy.
 */
#include "game/workshop/stickers/AdesivoDaMoto.h"
#include "support/EngineTest.h"

#include <limits>

namespace {

using KelsaVadarez::AdesivoDaMoto;

TEST(AdesivoDaMoto, NormalisingBringsEveryFieldIntoItsRange) {
    struct Caso {
        float tamanho, proporcao, giro, esticar;
        int vista, onde;
        float tamanhoFinal, proporcaoFinal, giroFinal, esticarFinal;
        int vistaFinal, ondeFinal;
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Out of range does not always mean the nearest limit. A stretch of 0 becomes 1, while 0.1
    // rises to 0.25; an Onde of 2 falls back to 0; a NaN ratio becomes 1. Turns lose their whole
    // circles and keep their sign: -725 + 720 = -5.
    const Caso casos[] = {
        {0.02f, 0, 725, 0, -3, 2, 0.03f, 0.05f, 5, 1, 0, 0},
        {5, 30, -725, 10, 9, 1, 1.4f, 20, -5, 4, 4, 1},
        {0.5f, std::nanf(""), kInf, 0.1f, 2, 0, 0.5f, 1, 0, 0.25f, 2, 0},
    };
    for (const Caso& caso : casos) {
        AdesivoDaMoto adesivo;
        adesivo.Imagem = "cat:a";
        adesivo.Tamanho = caso.tamanho, adesivo.Proporcao = caso.proporcao, adesivo.Giro = caso.giro;
        adesivo.Esticar = caso.esticar, adesivo.Vista = caso.vista, adesivo.Onde = caso.onde;
        adesivo.Normalizar();
        EXPECT_FLOAT_EQ(adesivo.Tamanho, caso.tamanhoFinal);
        EXPECT_FLOAT_EQ(adesivo.Proporcao, caso.proporcaoFinal);
        EXPECT_FLOAT_EQ(adesivo.Giro, caso.giroFinal);
        EXPECT_FLOAT_EQ(adesivo.Esticar, caso.esticarFinal);
        EXPECT_EQ(adesivo.Vista, caso.vistaFinal);
        EXPECT_EQ(adesivo.Onde, caso.ondeFinal);
    }
    AdesivoDaMoto carro;
    carro.Tamanho = 5;
    carro.Normalizar(AdesivoDaMoto::k_MaiorNoCarro);
    EXPECT_FLOAT_EQ(carro.Tamanho, 3.2f);
}

TEST(AdesivoDaMoto, HalfSizeAndValidity) {
    AdesivoDaMoto adesivo;
    adesivo.Imagem = "cat:a";
    adesivo.Tamanho = 1;
    adesivo.Proporcao = 2;
    // Tamanho is the longer side, so a ratio of 2 halves the height and 0.5 halves the width.
    EXPECT_EQ(adesivo.MeiaMedida(), Vec2(0.5f, 0.25f));
    adesivo.Proporcao = 0.5f;
    EXPECT_EQ(adesivo.MeiaMedida(), Vec2(0.25f, 0.5f));
    adesivo.Proporcao = 1;
    adesivo.Esticar = 2;
    EXPECT_EQ(adesivo.MeiaMedida(), Vec2(1.0f, 0.5f));
    adesivo.Tamanho = 0.02f;
    adesivo.Esticar = 1;
    // The smallest size, 0.03, holds here even without a call to Normalizar: half of it is 0.015.
    EXPECT_EQ(adesivo.MeiaMedida(), Vec2(0.015f, 0.015f));

    EXPECT_TRUE(adesivo.Valido());
    adesivo.Giro = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(adesivo.Valido()) << "an infinite turn still draws";
    adesivo.Centro.x = std::nanf("");
    EXPECT_FALSE(adesivo.Valido());
    AdesivoDaMoto semImagem;
    EXPECT_FALSE(semImagem.Valido());
}

TEST(AdesivoDaMoto, TheOtherSideMirrorsTheViewAndForgetsThePart) {
    AdesivoDaMoto esquerda;
    esquerda.Centro = {0.3f, 0.5f};
    esquerda.Giro = 15;
    esquerda.Peca = "p:tanque";
    esquerda.PecaFixa = true;
    const auto direita = esquerda.NoOutroLado();
    EXPECT_EQ(direita->Vista, 1);
    EXPECT_EQ(direita->Centro, Vec2(-0.3f, 0.5f));
    EXPECT_FLOAT_EQ(direita->Giro, -15);
    EXPECT_TRUE(direita->Peca.empty());
    EXPECT_FALSE(direita->PecaFixa);

    AdesivoDaMoto cima;
    cima.Vista = 4;
    cima.Centro = {0.2f, 0.1f};
    // View 4 mirrors across the other axis, so y changes sign and x stays.
    EXPECT_EQ(cima.NoOutroLado()->Centro, Vec2(0.2f, -0.1f));
}

} // namespace
