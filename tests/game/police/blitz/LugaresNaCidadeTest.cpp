#include "content/town/TownPlan.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/guincho/caminhao/PlanoDoGuincho.h"
#include "support/EngineTest.h"

namespace {

using namespace KelsaBlitz;
using namespace content::town;

/// The flatbed's wheels reach this far either side of its centre line.
constexpr float k_RodasDoGuincho = 1.14f;

// Each place's numbers must fit the town's road there, kerb on the right: the block's frame, its ground probe, its
// watch zone and the impound's truck all take them on trust.
TEST(LugaresNaCidadeTest, EachPlaceLiesOnAStraightLevelRoadWithItsKerbAndRoomForTheFlatbed) {
    const TownPlan& plan = townPlan();
    const std::vector<Road> ruas = drawRoads();
    for (const auto& lugar : LugaresDaBlitz::Todos()) {
        SCOPED_TRACE(lugar->Id);
        const Vec2 frente{lugar->Frente.x, lugar->Frente.z};
        const RoadNetwork::Nearest aqui = plan.roads.nearest(planar(lugar->Ponto));
        const RoadProfile& perfil = aqui.stretch->profile;
        // The point's distance right of the centre line, for traffic going the place's way.
        const float daLinha = aqui.offset * (dot(aqui.section.forward, frente) > 0 ? 1.0f : -1.0f);
        EXPECT_GT(daLinha, 0) << "in a lane of the watched way, kerb on the right";

        // Straight and level over the watch zone and the truck's path.
        const Vec2 limites = KelsaGuincho::PlanoDoGuincho::Limites(lugar->Id);
        for (float a = std::min(limites.x, Blitz::k_InicioDaAproximacao); a <= std::max(limites.y, 45.0f); a += 5) {
            const Vec2 ponto = planar(lugar->Mundo(a, 0));
            EXPECT_TRUE(std::ranges::any_of(
                ruas,
                [&](const Road& rua) { return std::abs(rua.centreLine.nearest(ponto).distance - daLinha) < 0.2f; }))
                << "bent at " << a;
            const float altura = plan.roads.nearest(ponto).section.centre.y - lugar->Ponto.y;
            EXPECT_LE(altura, 2) << a;
            EXPECT_GE(altura, -2.5f) << a;
        }

        // The row across the road.
        EXPECT_NEAR(perfil.halfWidth - daLinha, lugar->Guia, 0.11f) << "the kerb";
        EXPECT_GE(lugar->Borda, kLaneWidth / 2 - 0.01f) << "the lane's edge is beyond the lane";
        EXPECT_LE(lugar->Borda, lugar->Guia);
        EXPECT_GT(lugar->Livre, lugar->Guia) << "room beyond the kerb";
        EXPECT_GE(lugar->LatMinima, -(perfil.halfWidth + daLinha) - 0.01f) << "the watch stays on the road";
        // The ground probe casts from 2 m over the expected height, so a tenth either way is never missed.
        EXPECT_NEAR(lugar->AlturaDaGuia, perfil.pavementWidth > 0 ? kKerbHeight : 0, 0.1f);

        // The passing lane the truck takes past a vehicle stopped at the block: its wheels on the carriageway.
        const float faixa = KelsaGuincho::PlanoDoGuincho::FaixaLivre(lugar->Tipo, lugar->Parada.y);
        EXPECT_LE(faixa + k_RodasDoGuincho, lugar->Borda);
        EXPECT_GE(faixa - k_RodasDoGuincho, -(perfil.halfWidth + daLinha));
        EXPECT_GE(std::abs(faixa - lugar->Parada.y), 3.2f - 0.01f) << "clear of the stopped vehicle";
    }
}

} // namespace
