/*
 * Checks that finish textures are generated on request and kept by number, and that the gain which
 * tints them makes up for a texture's own mean brightness.
 */
#include "game/workshop/TexturasDaVadarez.h"
#include "engine/render/Texture.h"
#include "support/GameTest.h"

namespace {

using KelsaVadarez::TexturasDaVadarez;

class Texturas : public GameTest {};

TEST_F(Texturas, OnlyTheFourFinishesAreMadeAndEachOnce) {
    for (const int numero : {0, -1, 5}) EXPECT_FALSE(TexturasDaVadarez::Gerada(numero)) << numero;
    const Asset<Texture> carbono = TexturasDaVadarez::Gerada(1);
    ASSERT_TRUE(carbono);
    // Equality here is asset identity, so a second request must return the kept texture and not an
    // equal new one.
    EXPECT_EQ(TexturasDaVadarez::Gerada(1), carbono);
    EXPECT_EQ(carbono->width(), 256);
    EXPECT_EQ(carbono->name(), "Vadarez acabamento 1");
    for (const int numero : {2, 3, 4}) EXPECT_TRUE(TexturasDaVadarez::Gerada(numero)) << numero;
}

TEST_F(Texturas, CarbonAlternatesItsBandsByCell) {
    const Image& pixels = TexturasDaVadarez::Gerada(1)->image();
    if (pixels.width() == 0) GTEST_SKIP() << "the pixels went to the graphics chip";
    EXPECT_EQ(pixels.at(0, 0), Color32(26, 26, 27, 255));
    EXPECT_EQ(pixels.at(32, 0), Color32(15, 15, 16, 255)) << "cell sum 2: the darker band, along the columns";
}

TEST_F(Texturas, TheGainAsksForTheWantedColourOverTheTexturesMean) {
    const Vec4 semTextura = TexturasDaVadarez::GanhoPara(Color(1, 1, 1), nullptr, 0.5f);
    EXPECT_EQ(semTextura, Vec4(1, 1, 1, 1)) << "without a texture the ceiling does not apply";
    // Without the cap, 1 / 0.02 would give a gain of 50.
    EXPECT_FLOAT_EQ(TexturasDaVadarez::Ganho(1, 0, 4), 4) << "a black mean counts as 0.02, capped";
    // The wanted colour is made linear first: 0.5 becomes about 0.214, and divided by the mean of
    // 0.5 that gives about 0.43.
    EXPECT_NEAR(TexturasDaVadarez::Ganho(Color(0.5f, 0.5f, 0.5f).toLinear().r, 0.5f, 4), 0.43f, 0.01f);
}

} // namespace
