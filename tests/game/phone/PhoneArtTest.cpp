/*
 * Reads the phone's generated sprites pixel by pixel and checks the short texts of the music app.
 * Pictures go through the pixels helper, which waits until the painting is done, so a test never
 * looks at a half-made icon. The coordinates have y = 0 at the bottom, and exact alpha values fix
 * how edges are rounded.
 */
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/phone/apps/AppParceiro.h"
#include "game/phone/apps/music/AppSpotfile.h"
#include "game/phone/shell/CelularNq2.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaCelular;

class PhoneArtTest : public GameTest {
protected:
    /// An icon is painted on a worker once made: read as an edit would, which waits for it.
    static const Image& pixels(const Asset<Sprite>& sprite) { return sprite->texture()->editImage(); }
};

TEST_F(PhoneArtTest, RoundedCornersKeepTheRequestedBorderAndCanHaveASquareTop) {
    const Asset<Sprite> small = CelularNq2::CantoRedondo(4, false);
    const Image& corners = pixels(small);
    EXPECT_EQ(corners.width(), 20); // Radius 6 at least, and 8 straight pixels between the corners.
    // The border stays at the 4 that was asked for, although the corners are drawn with radius 6.
    EXPECT_EQ(small->border(), Insets::all(4));
    for (const auto& [x, y] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}}) EXPECT_EQ(corners.at(x, y).a, 0);
    EXPECT_EQ(corners.at(10, 10).a, 255);
    EXPECT_EQ(corners.at(1, 10).a, 255);
    EXPECT_EQ(corners.at(0, 10).a, 128); // Half covered: 127.5 goes to even.

    const Asset<Sprite> tall = CelularNq2::CantoRedondo(64, true); // Held: the picture lives with its sprite.
    const Image& squareTop = pixels(tall);
    // Twice the radius and the straight middle: 64 + 8 + 64 = 136.
    EXPECT_EQ(squareTop.width(), 136);
    // Row 135 is the top, where the square corners are filled nearly to the edge; the bottom
    // corner at (1, 1) stays round.
    EXPECT_EQ(squareTop.at(1, 135).a, 255);
    EXPECT_EQ(squareTop.at(134, 135).a, 255);
    EXPECT_EQ(squareTop.at(1, 1).a, 0);
}

TEST_F(PhoneArtTest, MusicGlyphsAreWhiteCoverageDrawnOnce) {
    using Desenhos = AppSpotfile::Desenhos;
    for (const Asset<Sprite>& glyph : {Desenhos::Nota(), Desenhos::Play(), Desenhos::Pausa(), Desenhos::Anterior()}) {
        const Image& image = pixels(glyph);
        ASSERT_EQ(image.width(), 64);
        for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(image.at(x, y).a, 0);
    }
    // The same sprite comes back on the second call, so a glyph is painted once.
    EXPECT_EQ(Desenhos::Play(), Desenhos::Play());
    EXPECT_EQ(pixels(Desenhos::Pausa()).at(20, 30), Color32(255, 255, 255, 255));
    // The note's stem starts halfway across pixel 23: half of its samples fall inside.
    EXPECT_EQ(pixels(Desenhos::Nota()).at(23, 30).a, 127);

    const Image& play = pixels(Desenhos::Play());
    const Image& next = pixels(Desenhos::Proxima());
    const Image& previous = pixels(Desenhos::Anterior());
    // Play must be the same when turned upside down, and Previous must be Next seen in a mirror.
    // The assertions end the test at the first wrong pixel instead of reporting thousands.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(play.at(x, y), play.at(x, 63 - y)) << x << "," << y;
            ASSERT_EQ(previous.at(x, y), next.at(63 - x, y)) << x << "," << y;
        }
}

TEST_F(PhoneArtTest, ThePartnerIconIsTwoPeopleOnADarkFade) {
    const Image& icon = pixels(AppParceiro::Icone());
    ASSERT_EQ(icon.width(), 120);
    EXPECT_EQ(AppParceiro::Icone()->texture()->name(), "Parceiro icone");
    for (const auto& [x, y] : {std::pair{0, 0}, {119, 0}, {0, 119}, {119, 119}}) EXPECT_EQ(icon.at(x, y).a, 0);
    // The fade reaches its two end colours exactly on the bottom and top rows.
    EXPECT_EQ(icon.at(60, 0), Color32(Color::hex(0x0B0907)));
    EXPECT_EQ(icon.at(60, 119), Color32(Color::hex(0x2A2118)));
    EXPECT_EQ(icon.at(48, 63), Color32(255, 255, 255, 255)); // The front head.
    EXPECT_EQ(icon.at(62, 45), Color32(255, 255, 255, 255)); // Where both shoulders lie, the front one wins.
}

TEST_F(PhoneArtTest, MusicTimesAndGainsReadAsOnAStereo) {
    // Seconds are cut off, not rounded: 59.9 is still 0:59. Minutes run on past the hour, and a
    // negative or undefined time reads as zero.
    const std::pair<float, const char*> times[] = {{0, "0:00"},     {59.9f, "0:59"}, {60, "1:00"}, {125.7f, "2:05"},
                                                   {3600, "60:00"}, {-3, "0:00"},    {NAN, "0:00"}};
    for (const auto& [seconds, shown] : times) EXPECT_EQ(AppSpotfile::Relogio(seconds), shown) << seconds;
    // Halves go to the even number, so 2.5 gives 2 and 3.5 gives 4. A gain that rounds to zero
    // carries no sign, not even from -0.4.
    const std::pair<float, const char*> gains[] = {{0.4f, "0 dB"},  {-0.4f, "0 dB"}, {2.5f, "+2 dB"},
                                                   {3.5f, "+4 dB"}, {-3, "-3 dB"},   {-10, "-10 dB"}};
    for (const auto& [db, shown] : gains) EXPECT_EQ(AppSpotfile::Db(db), shown) << db;
}

} // namespace
