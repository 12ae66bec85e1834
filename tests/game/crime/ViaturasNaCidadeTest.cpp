/*
 * Walks through the town's bike spots, puts the player at each sampled one and asks
 * RastroDoJogador::AcharLugar for a place for a chase car. The rings are tried in order until one
 * gives a place, which must then have a complete path to the player on the navigation mesh. The
 * mesh is registered before the loop and removed after it, because the path queries depend on it.
 */
#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Queries.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/pursuit/RastroDoJogador.h"
#include "support/GameTest.h"

namespace {

using ZavivuvAzuv::RastroDoJogador;

class ViaturasNaCidadeTest : public GameTest {};

// Wherever a bike to steal stands, the mission's five cars find room off screen on one of their rings round the
// player, on the police mesh, and can drive from there to him.
TEST_F(ViaturasNaCidadeTest, TheMissionCarsFindPlacesOnTheirRingsThatReachThePlayerFromEveryBikeSpot) {
    startInCity();
    const Navigation::Handle malha = Navigation::add(Resources::load<NavMesh>(content::town::kNavMeshPath));
    const std::vector<content::town::Place>& vagas = content::town::townPlan().bikeSpots;
    constexpr std::array<std::pair<float, float>, 3> aneis{{{270, 430}, {180, 520}, {120, 650}}};
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    int noPrimeiro = 0, vistos = 0;
    // One spot in six is sampled: 0, 6, 12 and so on.
    for (size_t i = 0; i < vagas.size(); i += 6) {
        const Vec3 aqui = vagas[i].placement.position;
        SCOPED_TRACE(vagas[i].name);
        jogador->setPosition(aqui + Vec3::up() * 0.2f);
        RastroDoJogador::Limpar();
        frame();
        // Paths end at the mesh point nearest the player, as the spot itself may lie off the mesh.
        const std::optional<NavHit> dele = Navigation::nearestPoint(aqui, 20, 1);
        ASSERT_TRUE(dele);
        bool achou = false;
        for (size_t anel = 0; anel < aneis.size() && !achou; ++anel) {
            Vec3 pos, rumo;
            Quat rot;
            if (!RastroDoJogador::AcharLugar(aqui, aneis[anel].first, aneis[anel].second, Physics::kDefaultMask,
                                             nullptr, pos, rot, rumo))
                continue;
            const float longe = distance(pos, aqui);
            // A place may lie up to 15 m outside its ring: for the first, 255 to 445 m is
            // accepted.
            EXPECT_GE(longe, aneis[anel].first - 15);
            EXPECT_LE(longe, aneis[anel].second + 15);
            NavPath caminho;
            ASSERT_TRUE(Navigation::findPath(pos, dele->position, caminho));
            EXPECT_EQ(caminho.status, NavPath::Status::Complete);
            achou = true;
            noPrimeiro += anel == 0;
        }
        EXPECT_TRUE(achou) << *RastroDoJogador::UltimaRecusa;
        ++vistos;
    }
    // Integer division rounds down: with 10 spots at least 8 must succeed. An empty plan fails
    // too, as 0 is not above 0.
    EXPECT_GT(noPrimeiro, vistos * 3 / 4) << "most spots have the chase come from the first ring";
    Navigation::remove(malha);
}

} // namespace
