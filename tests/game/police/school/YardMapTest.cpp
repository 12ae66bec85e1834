#include "content/town/TownPlan.h"
#include "content/town/plan/SchoolYard.h"
#include "engine/scene/ByteFile.h"
#include "game/police/school/PistaDaAutoEscola.h"
#include "game/police/school/TrajetoDaAula.h"
#include "support/GameTest.h"

#include <cstring>

namespace {

using KelsaAutoEscola::Parada;
using KelsaAutoEscola::PistaDaAutoEscola;
using KelsaAutoEscola::TrajetoDaAula;

/// A map file, field by field.
struct Mapa {
    float x0 = 10, z0 = 20, celula = 0.5f;
    int32_t nx = 8, nz = 4;
    Vec2 pranchaMin{11, 21}, pranchaMax{12, 22};
    int32_t cones = -2; ///< Below -1: as many as `posicoes`.
    float raio = 0.25f;
    std::vector<Vec2> posicoes{{13, 21}};
    int32_t paradas = 0;
    /// Cells of the grid, row by row.
    std::vector<uint8_t> celulas;
    int32_t versao = 4;
    const char* marca = "AENQ";

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> b;
        const auto put = [&](const void* p, size_t n) {
            const auto* at = static_cast<const uint8_t*>(p);
            b.insert(b.end(), at, at + n);
        };
        put(marca, 4);
        put(&versao, 4);
        for (const float f : {x0, z0, celula}) put(&f, 4);
        put(&nx, 4);
        put(&nz, 4);
        for (const float f : {pranchaMin.x, pranchaMin.y, pranchaMax.x, pranchaMax.y}) put(&f, 4);
        const int32_t n = cones < -1 ? static_cast<int32_t>(posicoes.size()) : cones;
        put(&n, 4);
        put(&raio, 4);
        for (int32_t i = 0; i < std::max(n, 0); ++i) {
            const Vec2 c = i < static_cast<int32_t>(posicoes.size()) ? posicoes[static_cast<size_t>(i)] : Vec2{};
            put(&c.x, 4);
            put(&c.y, 4);
        }
        put(&paradas, 4);
        for (int32_t i = 0; i < std::max(paradas, 0); ++i) {
            const float campos[] = {14, 21, 1, 0, 1};
            const int32_t tipo = 1;
            put(campos, sizeof campos);
            put(&tipo, 4);
        }
        const int64_t total = std::max<int64_t>(int64_t(nx) * int64_t(nz), 0);
        std::vector<uint8_t> grade(static_cast<size_t>(std::min<int64_t>((total + 3) / 4, 1 << 20)), 0);
        for (size_t i = 0; i < celulas.size() && i / 4 < grade.size(); ++i)
            grade[i / 4] |= static_cast<uint8_t>(celulas[i] << (i % 4 * 2));
        b.insert(b.end(), grade.begin(), grade.end());
        return b;
    }
};

class YardMapTest : public GameTest {
protected:
    static void Usar(std::vector<uint8_t> bytes) {
        Resources::define<ByteFile>(std::string(PistaDaAutoEscola::Caminho), [bytes] {
            Asset<ByteFile> arquivo = makeAsset<ByteFile>();
            arquivo->bytes = bytes;
            return arquivo;
        });
    }
    static Mapa Quadriculado() {
        // 8 x 4 cells of half a metre from (10, 20): a line down column 2, the plank over columns 4 and 5 of row 1.
        Mapa mapa;
        mapa.celulas.assign(32, 0);
        for (int z = 0; z < 4; ++z) mapa.celulas[static_cast<size_t>(2 + z * 8)] = 1;
        mapa.celulas[4 + 8] = 2;
        mapa.celulas[5 + 8] = 2;
        return mapa;
    }
};

TEST_F(YardMapTest, AnswersCellsPathsAndConesOfTheGrid) {
    Usar(Quadriculado().bytes());
    ASSERT_TRUE(PistaDaAutoEscola::Pronta());
    EXPECT_EQ(takeLog(LogLevel::Info, "pista lida: 8x4 celulas de 50 cm"), 1);
    EXPECT_EQ(PistaDaAutoEscola::Em(11.2f, 20.1f), 1);
    EXPECT_EQ(PistaDaAutoEscola::Em(12.2f, 20.7f), 2);
    // The far edge and a hair below the origin are off the grid.
    EXPECT_EQ(PistaDaAutoEscola::Em(14, 21), 0);
    EXPECT_EQ(PistaDaAutoEscola::Em(11.2f, 22), 0);
    EXPECT_EQ(PistaDaAutoEscola::Em(9.999f, 20.1f), 0);
    EXPECT_EQ(PistaDaAutoEscola::Em(std::nanf(""), 20.1f), 0);

    bool prancha = true;
    EXPECT_EQ(PistaDaAutoEscola::NoTrecho({10.2f, 0, 20.2f}, {10.3f, 0, 20.3f}, prancha), 0);
    EXPECT_FALSE(prancha);
    // A standing wheel still reports its cell.
    EXPECT_EQ(PistaDaAutoEscola::NoTrecho({12.2f, 0, 20.7f}, {12.2f, 0, 20.7f}, prancha), 2);
    EXPECT_TRUE(prancha);
    // Over the plank and across the line: the line wins, and the plank is still told.
    EXPECT_EQ(PistaDaAutoEscola::NoTrecho({12.9f, 0, 20.7f}, {10.1f, 0, 20.7f}, prancha), 1);
    EXPECT_TRUE(prancha);

    // The cone at (13, 21) with a radius of 0.25: exactly at the radius counts.
    EXPECT_TRUE(PistaDaAutoEscola::BateuEmCone({12, 0, 21.25f}, {14, 0, 21.25f}));
    EXPECT_FALSE(PistaDaAutoEscola::BateuEmCone({12, 0, 21.3f}, {14, 0, 21.3f}));
    EXPECT_TRUE(PistaDaAutoEscola::BateuEmCone({13, 0, 21.1f}, {13, 0, 21.1f}));
    EXPECT_EQ(PistaDaAutoEscola::RaioDoCone(), 0.25f);
    EXPECT_TRUE(PistaDaAutoEscola::NoPatio({10, 0, 20}));
    EXPECT_FALSE(PistaDaAutoEscola::NoPatio({14, 0, 21}));
}

TEST_F(YardMapTest, RefusesABadFileWithOneWarningAndAnswersAsForAnEmptyYard) {
    struct Caso {
        const char* nome;
        std::function<void(Mapa&)> estragar;
        const char* aviso;
        int cortarNoFim = 0;
    };
    const Caso casos[] = {
        {"wrong magic", [](Mapa& m) { m.marca = "AENX"; }, "nao tem a marca AENQ"},
        {"old version", [](Mapa& m) { m.versao = 3; }, "e da versao 3, e eu leio a 4"},
        {"too many cones", [](Mapa& m) { m.cones = 4097; }, "contagem de cones absurda (4097)"},
        {"negative cones", [](Mapa& m) { m.cones = -1; }, "contagem de cones absurda (-1)"},
        {"too many stops", [](Mapa& m) { m.paradas = 257; }, "contagem de paradas absurda (257)"},
        {"no cell", [](Mapa& m) { m.celula = 0; }, "esta truncado"},
        {"no column", [](Mapa& m) { m.nx = 0; }, "esta truncado"},
        {"one byte short", [](Mapa&) {}, "esta truncado (71 bytes, precisava 72)", 1},
        // 65536 x 65536 cells wrap to nothing in 32 bits; in 64 the grid plainly does not fit.
        {"grid past 32 bits", [](Mapa& m) { m.nx = m.nz = 65536; }, "precisava 1073741888)"},
        {"no cone count", [](Mapa&) {}, "esta truncado (48 bytes, precisava 52)", 24},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Loop::reset();
        Mapa mapa = Quadriculado();
        caso.estragar(mapa);
        std::vector<uint8_t> bytes = mapa.bytes();
        bytes.resize(bytes.size() - static_cast<size_t>(caso.cortarNoFim));
        Usar(bytes);
        EXPECT_FALSE(PistaDaAutoEscola::Pronta());
        EXPECT_EQ(takeLog(LogLevel::Warning, caso.aviso), 1);
        EXPECT_EQ(takeLog(LogLevel::Warning), 0);
        EXPECT_EQ(PistaDaAutoEscola::Em(11.2f, 20.1f), 0);
        EXPECT_TRUE(PistaDaAutoEscola::Cones().empty());
        EXPECT_FALSE(PistaDaAutoEscola::BateuEmCone({12, 0, 21}, {14, 0, 21}));
        EXPECT_FALSE(PistaDaAutoEscola::NoPatio({11, 0, 21}));
    }
}

TEST_F(YardMapTest, ReadsTheLargestCountsItAllows) {
    Mapa mapa = Quadriculado();
    mapa.cones = 4096;
    mapa.paradas = 256;
    Usar(mapa.bytes());
    ASSERT_TRUE(PistaDaAutoEscola::Pronta());
    EXPECT_EQ(PistaDaAutoEscola::Cones().size(), 4096u);
    ASSERT_EQ(PistaDaAutoEscola::Paradas().size(), 256u);
    const Parada& parada = PistaDaAutoEscola::Paradas().back();
    EXPECT_EQ(parada.Tipo, KelsaAutoEscola::TipoDeParada::Rampa);
    EXPECT_FLOAT_EQ(parada.Distancia({13, 0, 25}), -1);
    EXPECT_TRUE(parada.NaLargura({13, 0, 22}));
    EXPECT_FALSE(parada.NaLargura({13, 0, 22.1f}));
}

TEST_F(YardMapTest, WithoutTheResourceWarnsOnceAndNeverReadsAgain) {
    Resources::define<ByteFile>(std::string(PistaDaAutoEscola::Caminho), [] { return Asset<ByteFile>(); });
    EXPECT_FALSE(PistaDaAutoEscola::Pronta());
    EXPECT_FALSE(PistaDaAutoEscola::Pronta());
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao achei Resources/PistaDaAutoEscola.bytes"), 1);
    EXPECT_EQ(TrajetoDaAula::PernaDaPrancha({{0, 0, 0}, {0, 0, 10}}), -1);
}

/// The town's own yard: the route a rider takes must keep clear of what fails him, and meet the plank and stops.
TEST_F(YardMapTest, TheTownsBikeRouteKeepsClearOfItsLinesAndConesAndMeetsItsPlankAndStops) {
    ASSERT_TRUE(PistaDaAutoEscola::Pronta());
    const content::town::TownPlan& plan = content::town::townPlan();
    const content::town::Placement& front = plan.site(content::town::SiteKind::DrivingSchool).front;
    std::vector<Vec3> rota;
    for (const content::town::Place& lugar : content::town::schoolYardPlaces(front))
        rota.push_back(lugar.placement.position);
    ASSERT_GE(rota.size(), 20u);

    for (size_t i = 1; i < rota.size(); ++i) {
        SCOPED_TRACE(i);
        bool prancha = false;
        EXPECT_NE(PistaDaAutoEscola::NoTrecho(rota[i - 1], rota[i], prancha), 1);
        // A wheel that strays half a metre either side of the leg still misses every cone.
        const Vec3 lado = cross(Vec3::up(), (rota[i] - rota[i - 1]).withY(0).normalized()) * 0.5f;
        for (const Vec3 desvio : {lado, -lado, Vec3{}})
            EXPECT_FALSE(PistaDaAutoEscola::BateuEmCone(rota[i - 1] + desvio, rota[i] + desvio));
        EXPECT_TRUE(PistaDaAutoEscola::NoPatio(rota[i]));
    }
    const int prancha = TrajetoDaAula::PernaDaPrancha(rota);
    ASSERT_GT(prancha, 0);
    bool naPrancha = false;
    EXPECT_EQ(PistaDaAutoEscola::NoTrecho(rota[size_t(prancha) - 1], rota[size_t(prancha)], naPrancha), 2);
    // No stop line of this leg or the next is near enough ahead to be held while the rider is on the plank.
    for (const Parada& parada : PistaDaAutoEscola::Paradas()) {
        const int perna = TrajetoDaAula::PernaDaParada(rota, parada);
        if (perna != prancha && perna != prancha + 1) continue;
        for (float t = 0; t <= 1; t += 0.05f) {
            const float a = parada.Distancia(lerp(rota[size_t(prancha) - 1], rota[size_t(prancha)], t));
            EXPECT_FALSE(a >= -9 && a <= 0) << t;
        }
    }

    ASSERT_EQ(PistaDaAutoEscola::Paradas().size(), 2u);
    for (const Parada& parada : PistaDaAutoEscola::Paradas()) {
        const int perna = TrajetoDaAula::PernaDaParada(rota, parada);
        ASSERT_GT(perna, 0);
        // Short of the leg's end by more than a point's reach, or the next point would be reached first.
        EXPECT_GT(parada.Distancia(rota[size_t(perna)]), 3.f);
        EXPECT_LT(parada.Distancia(rota[size_t(perna) - 1]), 0.f);
    }
}

/// The slalom's cones stand as objects of their own where the map has them.
TEST_F(YardMapTest, TheMapsConesAreWhereTheTownDrawsThem) {
    const content::town::TownPlan& plan = content::town::townPlan();
    const content::town::Placement& front = plan.site(content::town::SiteKind::DrivingSchool).front;
    const std::vector<Vec2>& cones = content::town::schoolYard().cones;
    ASSERT_EQ(PistaDaAutoEscola::Cones().size(), cones.size());
    for (size_t i = 0; i < cones.size(); ++i) {
        const Vec3 noMundo = front.toWorld({cones[i].x, 0, cones[i].y});
        EXPECT_NEAR(PistaDaAutoEscola::Cones()[i].x, noMundo.x, 0.01f);
        EXPECT_NEAR(PistaDaAutoEscola::Cones()[i].y, noMundo.z, 0.01f);
    }
}

} // namespace
