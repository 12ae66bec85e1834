#include "game/police/blitz/LugarDaBlitz.h"

#include "support/EngineTest.h"

namespace {

using namespace KelsaBlitz;

using ::isNear;
// Declaring an isNear in this namespace hides the global one from ordinary lookup; the
// using-declaration above keeps the Vec3 form in the same overload set.
testing::AssertionResult isNear(Vec2 actual, Vec2 expected, float tolerance) {
    if (distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

// Hands back the list's own object, not a copy, which the address check in the first test relies
// on. An unknown id throws, so the test fails right there.
const LugarDaBlitz& Lugar(std::string_view id) {
    for (const auto& lugar : LugaresDaBlitz::Todos())
        if (lugar->Id == id) return *lugar;
    throw std::runtime_error("no such place");
}

TEST(LugarDaBlitzTest, EachPlaceDerivesThePostsOfItsRoadKind) {
    struct Caso {
        const char* id;
        Vec2 parada, policial;
        float policial23, viaturas, latMinima, latMaxima, d, e;
        size_t cones;
    } casos[] = {
        {"OrlaSul", {-4, 3.7f}, {0, 6.0f}, 8.3f, 7.7f, -11.2f, 11.4f, 4.7f, 2.25f, 7},
        {"OrlaNorte", {-4, 4.2f}, {0, 6.2f}, 8.5f, 7.9f, -11.2f, 12.5f, 5.2f, 2.25f, 7},
        {"Estadio", {-4, 0.5f}, {0, 3.3f}, 5.6f, 5.0f, -2.6f, 7.1f, 2.1f, 1.6f, 12},
        {"RuaLeste", {-4, 0.5f}, {0, 2.8f}, 5.2f, 4.6f, -2.6f, 6.8f, 1.6f, 1.6f, 12},
        {"AvLeste", {-4, 0.6f}, {0, 3.5f}, 5.0f, 4.4f, -10.8f, 5.7f, 2.7f, 2.25f, 7},
        {"RodoviaNorte", {-4, 4.2f}, {0, 6.1f}, 8.4f, 7.8f, -11.2f, 12.5f, 5.2f, 2.25f, 7},
    };
    // A new row must keep the pattern: viaturas lies 0.6 below policial23 (8.3 and 7.7 for
    // OrlaSul), and e is 1.6 with 12 cones but 2.25 with 7.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.id);
        const LugarDaBlitz& l = Lugar(caso.id);
        EXPECT_TRUE(isNear(l.Parada, caso.parada, 1e-4f));
        EXPECT_TRUE(isNear(l.Policial, caso.policial, 1e-4f));
        EXPECT_NEAR(l.Policial2.y, caso.policial23, 1e-4f);
        EXPECT_NEAR(l.Policial3.y, caso.policial23, 1e-4f);
        EXPECT_EQ(l.Policial2.x, 4.8f);
        EXPECT_EQ(l.Policial3.x, -12.8f);
        EXPECT_NEAR(l.Viatura1.y, caso.viaturas, 1e-4f);
        EXPECT_NEAR(l.Viatura2.y, caso.viaturas, 1e-4f);
        EXPECT_EQ(l.Viatura1.x, 9);
        EXPECT_EQ(l.Viatura2.x, -17);
        EXPECT_NEAR(l.LatMinima, caso.latMinima, 1e-4f);
        EXPECT_NEAR(l.LatMaxima, caso.latMaxima, 1e-4f);
        // A wrong count ends the test here, because the lines below index up to 5 and the street
        // check after the loop up to 11.
        ASSERT_EQ(l.Cones.size(), caso.cones);
        EXPECT_NEAR(l.Cones[0].y, caso.d, 1e-4f);
        EXPECT_NEAR(l.Cones[2].y, caso.e, 1e-4f);
        // Cone 5 stands three tenths of the way from e to d: for OrlaSul 2.25 + 2.45 * 0.3 =
        // 2.985.
        EXPECT_NEAR(l.Cones[5].y, caso.e + (caso.d - caso.e) * 0.3f, 1e-4f);
        EXPECT_EQ(l.Lado, 1);
    }
    // A street's far side gets five more, 8 m apart, from 26 m upstream.
    const LugarDaBlitz& rua = Lugar("Estadio");
    for (size_t i = 7; i < 12; ++i) EXPECT_TRUE(isNear(rua.Cones[i], {-26 + 8.0f * float(i - 7), -2.75f}, 1e-4f));
    EXPECT_EQ(&LugaresDaBlitz::Todos(), &LugaresDaBlitz::Todos());
    EXPECT_EQ(LugaresDaBlitz::Todos()[0].get(), &Lugar("OrlaSul"));
}

// Hours outside the day are wrapped before the comparison: 25.5 counts as 1.5 and falls in 20-2,
// -1 counts as 23, 30.5 as 6.5, and -18 as 6, the included start of 6-11.
TEST(LugarDaBlitzTest, WindowsIncludeTheirStartNotTheirEndAndWrapTheDay) {
    const LugarDaBlitz& sul = Lugar("OrlaSul");     // 6-11, 16-20
    const LugarDaBlitz& norte = Lugar("OrlaNorte"); // 11-14, 20-2
    struct Caso {
        const LugarDaBlitz& lugar;
        float hora;
        bool dentro;
    } casos[] = {
        {sul, 6, true},       {sul, 11, false},    {sul, 19.99f, true}, {sul, 20, false},
        {norte, 23.5f, true}, {norte, 1.9f, true}, {norte, 2, false},   {norte, 19.99f, false},
        {norte, 25.5f, true}, {norte, -1, true},   {sul, 30.5f, true},  {sul, -18, true},
    };
    for (const Caso& caso : casos) EXPECT_EQ(caso.lugar.NaJanela(caso.hora), caso.dentro) << caso.hora;
    EXPECT_EQ(sul.TextoDosHorarios(), "06h-11h, 16h-20h");
    EXPECT_EQ(norte.TextoDosHorarios(), "11h-14h, 20h-02h");

    // The last argument lists hours as start and end pairs, so a single 6 opens nothing and 7
    // stays outside.
    const LugarDaBlitz impar("X", "X", "X", {}, 0, 1, 3, 3, 6, 0, TipoDeVia::Rua, 0, {6});
    EXPECT_FALSE(impar.NaJanela(7)) << "a lone hour is no window";
}

TEST(LugarDaBlitzTest, TheFrameGoesBothWaysAndTheSideAndConesKeepTheirLimits) {
    for (const auto& lugar : LugaresDaBlitz::Todos()) {
        for (const Vec2 local : {Vec2{-120, 3}, Vec2{12, -7.5f}}) {
            Vec3 mundo = lugar->Mundo(local);
            // Local must ignore height, so a point raised by 13 m still has to give back the same
            // pair.
            mundo.y += 13;
            EXPECT_TRUE(isNear(lugar->Local(mundo), local, 1e-3f)) << lugar->Id;
        }
        EXPECT_TRUE(isNear(lugar->Frente, {math::sinDeg(lugar->Rumo), 0, math::cosDeg(lugar->Rumo)}, 1e-5f));
    }
    const auto lugar = [](int lado, float borda, TipoDeVia tipo) {
        return LugarDaBlitz("X", "X", "X", {}, 90, lado, borda, borda + 0.5f, borda + 6, 0.1f, tipo, 1, {});
    };
    // Only the sign of the side survives, and 0 counts as positive: 7 becomes 1 and -3 becomes -1.
    EXPECT_EQ(lugar(0, 3, TipoDeVia::Rodovia).Lado, 1);
    EXPECT_EQ(lugar(7, 3, TipoDeVia::Rodovia).Lado, 1);
    EXPECT_EQ(lugar(-3, 3, TipoDeVia::Rodovia).Lado, -1);
    EXPECT_TRUE(isNear(lugar(-1, 3, TipoDeVia::Rodovia).ParaACalcada, {0, 0, 1}, 1e-5f)) << "kerb on the left";

    // An edge of 6 puts cone 0 at 5.7, which is 0.3 inside it. The same step from 1.5 would give
    // 1.2, but cone 0 stops at 1.6, and cone 2 is then held to 1.6 too instead of the 2.25 of a
    // wide Rodovia.
    const LugarDaBlitz estreita = lugar(1, 1.5f, TipoDeVia::Rodovia);
    EXPECT_FLOAT_EQ(estreita.Cones[0].y, 1.6f);
    EXPECT_FLOAT_EQ(estreita.Cones[2].y, 1.6f);
    const LugarDaBlitz larga = lugar(1, 6, TipoDeVia::Rodovia);
    EXPECT_FLOAT_EQ(larga.Cones[0].y, 5.7f);
    EXPECT_FLOAT_EQ(larga.Cones[2].y, 2.25f);
    EXPECT_FLOAT_EQ(lugar(1, 6, TipoDeVia::Rua).Cones[2].y, 1.6f);
}

} // namespace
