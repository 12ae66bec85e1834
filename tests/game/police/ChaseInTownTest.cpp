#include "content/policecar/PoliceCars.h"
#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "content/town/plan/Sites.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "support/GameTest.h"

namespace ZavivuvAzuv {
namespace {

class ChaseInTown : public GameTest {};

/// A road point about `longe` metres away by the mesh from `de`, with a whole path to it.
std::optional<Vec3> destinoPelaRua(Vec3 de, float longe) {
    NavPath caminho;
    for (int i = 0; i < 36; ++i) {
        const Vec3 rumo = Quat::angleAxis(float(i) * 10, Vec3::up()) * Vec3::forward();
        const std::optional<NavHit> ponto = Navigation::nearestPoint(de + rumo * longe, 20, 1);
        if (!ponto || !Navigation::findPath(de, ponto->position, caminho)) continue;
        if (caminho.status != NavPath::Status::Complete || caminho.corners.size() < 3) continue;
        return ponto->position;
    }
    return std::nullopt;
}

// In the real town, a chase car sent round corners to a place it cannot see keeps over the police mesh, which
// leaves out every building, post and wall, all the way there.
TEST_F(ChaseInTown, AChaseCarKeepsToTheMeshRoundTheTownsCorners) {
    startInCity();
    const Navigation::Handle malha = Navigation::add(Resources::load<NavMesh>(content::town::kNavMeshPath));
    const Vec3 jogador = KelsaPersonagem::JogadorAtivo::Raiz()->position();
    const std::optional<NavHit> inicio = Navigation::nearestPoint(jogador, 60, 1);
    ASSERT_TRUE(inicio);
    const std::optional<Vec3> destino = destinoPelaRua(inicio->position, 140);
    ASSERT_TRUE(destino);
    NavPath caminho;
    Navigation::findPath(inicio->position, *destino, caminho);
    const Vec3 rumo = (caminho.corners[1] - caminho.corners[0]).flat();

    const Ref<SceneObject> carro = clone(Resources::loadTemplate(content::kChaseCar).get(),
                                         inicio->position + Vec3::up() * 0.2f, Quat::look(rumo));
    carro->get<PoliceChaseForKqoVehicleAI>()->setEnabled(false);
    const Ref<MotoristaDaViatura> motorista = carro->get<MotoristaDaViatura>();
    const Ref<Transform> alvo = SceneObject::create("Alvo")->transform();
    alvo->setPosition(*destino);
    motorista->Alvo = alvo;
    motorista->Destino = *destino;

    float pior = 0;
    bool chegou = false;
    for (int quadro = 0; quadro < 60 * 45 && !chegou; ++quadro) {
        frame();
        const Vec3 aqui = carro->transform()->position();
        const std::optional<NavHit> noMapa = Navigation::nearestPoint(aqui, 10);
        pior = std::max(pior, noMapa ? (noMapa->position - aqui).flat().length() : 10.f);
        chegou = distance(aqui, *destino) < 12;
    }
    EXPECT_TRUE(chegou) << motorista->Estado() << " " << motorista->MotivoDoLimite();
    EXPECT_LT(pior, 2.f);
    Navigation::remove(malha);
}

// A chase car is 0.9 m wide each side of the point that keeps to the mesh, its nose runs 2.25 m ahead, and it cuts
// in on every bend: the mesh keeps it well clear of every post by the road, which it met head on when the mesh kept
// only the walking clearance.
TEST_F(ChaseInTown, TheMeshKeepsAChaseCarsNoseClearOfThePostsByTheRoad) {
    startInCity();
    const Navigation::Handle malha = Navigation::add(Resources::load<NavMesh>(content::town::kNavMeshPath));
    const content::town::Roadside& rua = content::town::townPlan().roadside;
    std::vector<Vec3> postes;
    for (const auto& poste : rua.lampPosts) postes.push_back(poste.foot.position);
    for (const auto& semaforo : rua.trafficLights) postes.push_back(semaforo.foot.position);
    ASSERT_GT(postes.size(), 50u);
    int perto = 0;
    float pior = 10;
    for (const Vec3 pe : postes) {
        const std::optional<NavHit> malhaPerto = Navigation::nearestPoint(pe + Vec3::up() * 0.3f, 2.4f);
        if (!malhaPerto) continue;
        const float longe = (malhaPerto->position - pe).flat().length();
        pior = std::min(pior, longe);
        if (longe < 1.8f) ++perto;
    }
    EXPECT_EQ(perto, 0) << "the nearest mesh is " << pior << " m from a post";
    Navigation::remove(malha);
}

// Each fenced yard (the depot's, where the freight truck stands; the driving school's; the football pitch; the
// mansion's grounds) is on the mesh: a chase car finds its way in from the street to every part of it through the gate,
// never across the fence, and what stands at the back stays off it. With the whole plot left out, the police waited
// outside the fence for ever.
TEST_F(ChaseInTown, TheMeshLeadsIntoEachFencedYardThroughItsGate) {
    using namespace content::town;
    struct Patio {
        SiteKind tipo;
        FencedYard cerca;
        std::vector<Vec3> dentro;
        std::optional<Vec3> fora;
    };
    const Patio patios[] = {
        {SiteKind::FreightDepot,
         DepotYard::kYard,
         {{0, 0, 16}, {-12, 0, 20}, {12, 0, 22}},
         Vec3{0, 0, DepotYard::kWarehouseFront + 6}},
        {SiteKind::DrivingSchool,
         SchoolGrounds::kYard,
         {{0, 0, 30}, {-20, 0, 20}, {20, 0, 60}, {-6, 0, 62}},
         (SchoolGrounds::kOfficeMin + SchoolGrounds::kOfficeMax) / 2},
        {SiteKind::FootballPitch, PitchGrounds::kYard, {{0, 0, 15}, {-10, 0, 9}, {10, 0, 21}}, std::nullopt},
        // Under the canopy, up the drive beside the hall, and at the door by the pool where the sale is offered.
        {SiteKind::Mansion,
         MansionGrounds::kYard,
         {{5, 0, 21}, {-15, 0, 42}, {-5.9f, 0, 57.5f}},
         (MansionGrounds::kHallMin + MansionGrounds::kHallMax) / 2},
    };
    startInCity();
    const Navigation::Handle malha = Navigation::add(Resources::load<NavMesh>(kNavMeshPath));
    const std::vector<Site>& lugares = townPlan().sites;
    for (const Patio& patio : patios) {
        SCOPED_TRACE(static_cast<int>(patio.tipo));
        const auto lugar = std::ranges::find(lugares, patio.tipo, &Site::kind);
        ASSERT_NE(lugar, lugares.end());
        const Placement& frente = lugar->front;
        const Vec3 o = frente.toWorld({}), direita = frente.toWorld({1, 0, 0}) - o,
                   adiante = frente.toWorld({0, 0, 1}) - o;
        const auto local = [&](Vec3 p) { return Vec2{dot(p - o, direita), dot(p - o, adiante)}; };
        const float linha = patio.cerca.fence, metade = lugar->width / 2;

        const std::optional<NavHit> rua = Navigation::nearestPoint(frente.toWorld({0, 0, -6}), 6);
        ASSERT_TRUE(rua);
        for (const Vec3 noPatio : patio.dentro) {
            SCOPED_TRACE(noPatio.z);
            const std::optional<NavHit> ponto = Navigation::nearestPoint(frente.toWorld(noPatio), 1);
            ASSERT_TRUE(ponto);
            NavPath caminho;
            ASSERT_TRUE(Navigation::findPath(rua->position, ponto->position, caminho));
            EXPECT_EQ(caminho.status, NavPath::Status::Complete);
            int travessias = 0;
            for (size_t i = 1; i < caminho.corners.size(); ++i) {
                const Vec2 a = local(caminho.corners[i - 1]), b = local(caminho.corners[i]);
                // Past the front line, the way stays inside the side fences.
                if (b.y > linha) {
                    EXPECT_LT(std::abs(b.x), metade);
                }
                if ((a.y - linha) * (b.y - linha) >= 0) continue;
                const float x = a.x + (b.x - a.x) * (linha - a.y) / (b.y - a.y);
                EXPECT_GT(x, patio.cerca.gate.x);
                EXPECT_LT(x, patio.cerca.gate.y);
                ++travessias;
            }
            EXPECT_EQ(travessias, 1);
        }
        if (patio.fora) {
            EXPECT_FALSE(Navigation::nearestPoint(frente.toWorld(*patio.fora), 2));
        }
    }
    Navigation::remove(malha);
}

} // namespace
} // namespace ZavivuvAzuv
