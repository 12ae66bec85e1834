#include "content/policecar/PoliceCars.h"
#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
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

} // namespace
} // namespace ZavivuvAzuv
