/*
 * Gives the active scene its police: a navigation mesh first, then one object carrying the police
 * components, with spawn points as its children. NoBoot hooks scene loading and runs Montar at
 * once, and each later load runs Montar again. Montar goes on only when Garantir reports a mesh
 * and no spawn manager exists yet. The mesh state lives in file statics keyed by the scene, so
 * repeated questions about one scene are answered from memory until Soltar or Zerar clears them.
 */
#include "game/police/boot/ZavivuvAzuvBoot.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/TempoDeFuga.h"
#include "game/police/bikes/PatrulhaDeMotos.h"
#include "game/police/cars/KqoPoliceSpawnManager.h"
#include "game/police/pursuit/HudDaProcura.h"
#include "game/police/pursuit/PatrulhaNoTrafego.h"
#include "game/police/pursuit/TrafegoDuranteAPerseguicao.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace ZavivuvAzuv {
namespace {

// Zero stands for no registered mesh; Garantir derives availability from this handle.
Static<Navigation::Handle> s_Instancia;
// Only compared as an address to notice a scene change, never followed.
Static<const void*> s_Cena;
// Tells a scene already looked up from a state just cleared, which the null pointer alone would
// not say.
Static<bool> s_CenaLida;
// Keeps Soltar from being hooked to quitting again at every scene change. Soltar leaves it set,
// because the hook stays in place.
Static<bool> s_Ouvindo;
Static<bool> s_Disponivel;

} // namespace

bool ZavivuvAzuvNavMesh::Disponivel() {
    return *s_Disponivel;
}

std::string ZavivuvAzuvNavMesh::NomeDoAsset(std::string_view cena) {
    std::string nome = "NavMesh_";
    // Walks whole characters, not bytes, so an accented letter stays one letter. "Centro 2-B"
    // gives "NavMesh_Centro_2_B".
    for (const char32_t c : text::decode(cena)) {
        if (text::isLetterOrDigit(c))
            text::append(nome, c);
        else
            nome += '_';
    }
    return nome;
}

bool ZavivuvAzuvNavMesh::Garantir() {
    const Scene cena = Scenes::active();
    // A negative answer is cached too, so a scene without a mesh is not searched for again on
    // every call.
    if (*s_CenaLida && *s_Cena == cena.data()) return *s_Disponivel;
    // The previous scene's mesh goes before its handle is overwritten. The state is then set to
    // unavailable, so each early return below leaves a correct cached answer.
    if (*s_Instancia) Navigation::remove(*s_Instancia);
    *s_Instancia = 0;
    *s_Cena = cena.data();
    *s_CenaLida = true;
    *s_Disponivel = false;
    if (!cena.isValid() || cena.name().empty()) return false;
    std::string caminho = "ZavivuvAzuv/" + NomeDoAsset(cena.name());
    // The mesh counts if it was made at run time or is in the resource list. The binary search
    // relies on that list being sorted.
    if (!Resources::made<NavMesh>(caminho) &&
        !std::ranges::binary_search(Resources::list<NavMesh>("ZavivuvAzuv"), caminho))
        return false;
    // Loaded at the police's first question: the town bakes it on a worker once the player is in, and only a chase
    // asks. Whenever it comes, the first question waits for it, so a seed plays the same.
    *s_Instancia =
        Navigation::addWhenAsked([caminho = std::move(caminho)] { return Resources::load<NavMesh>(caminho); });
    *s_Disponivel = *s_Instancia != 0;
    if (!*s_Ouvindo) {
        *s_Ouvindo = true;
        Loop::quitting.add(Soltar);
    }
    // With a cost of 6, 10 m off the road weigh as much as 60 m of ground costing 1, so a short
    // cut must save a lot to be chosen.
    Navigation::setAreaCost(AreaForaDaRua, CustoForaDaRua);
    if (*s_Disponivel) Log::info("[ZavivuvAzuv] NavMesh carregado para '{}'.", cena.name());
    return *s_Disponivel;
}

void ZavivuvAzuvNavMesh::Soltar() {
    if (*s_Instancia) Navigation::remove(*s_Instancia);
    *s_Instancia = 0;
    *s_Cena = nullptr;
    *s_CenaLida = false;
    *s_Disponivel = false;
}

// Forgets the state without removing the mesh from Navigation, unlike Soltar. It also clears the
// quitting flag, so the next mesh found hooks Soltar again.
void ZavivuvAzuvNavMesh::Zerar() {
    *s_Cena = nullptr;
    *s_CenaLida = false;
    *s_Instancia = 0;
    *s_Disponivel = false;
    *s_Ouvindo = false;
}

Ref<SceneObject> ZavivuvAzuvBoot::ModeloDaViatura() {
    if (const Ref<SceneObject> modelo = Resources::loadTemplate(k_Modelo)) return modelo;
    return Resources::loadTemplate(k_ModeloReserva);
}

void ZavivuvAzuvBoot::NoBoot() {
    // Removing before adding keeps a single registration when NoBoot runs more than once.
    Scenes::loaded.remove(AoCarregar);
    Scenes::loaded.add(AoCarregar);
    Montar();
}

void ZavivuvAzuvBoot::AoCarregar(Scene, LoadMode) {
    Montar();
}

void ZavivuvAzuvBoot::Montar() {
    // Garantir is asked first so that the mesh follows the scene even when a spawn manager already
    // exists.
    if (!ZavivuvAzuvNavMesh::Garantir() || KqoPoliceSpawnManager::Existente()) return;
    Ref<SceneObject> modelo = Resources::loadTemplate(k_Modelo);
    if (!modelo) {
        modelo = Resources::loadTemplate(k_ModeloReserva);
        if (!modelo) {
            Log::warning("[ZavivuvAzuv] sem o modelo da viatura '{}' nem o reserva: a cidade fica sem policia.",
                         k_Modelo);
            return;
        }
        Log::warning("[ZavivuvAzuv] sem o modelo da viatura '{}': usando '{}'.", k_Modelo, k_ModeloReserva);
    }
    // Chosen before anything is created, so a scene without usable waypoints leaves no half-built
    // police object behind.
    const std::vector<Ponto> pontos = EscolherPontos();
    if (pontos.empty()) {
        Log::warning("[ZavivuvAzuv] nenhum Qzt_Waypoint na cena para por os pontos de spawn.");
        return;
    }
    const Ref<SceneObject> policia = SceneObject::create(std::string(k_Nome));
    const Ref<KqoPoliceSpawnManager> spawner = policia->add<KqoPoliceSpawnManager>();
    policia->add<TrafegoDuranteAPerseguicao>();
    policia->add<CoordenadorDaPolicia>();
    policia->add<NivelDeProcura>();
    policia->add<Captura>();
    policia->add<HudDaProcura>();
    policia->add<TempoDeFuga>();
    policia->add<PatrulhaNoTrafego>();
    if (*KelsaBoot::ProximaAtualizacao::MotosDaPolicia) policia->add<PatrulhaDeMotos>();

    spawner->enemyModelo = modelo;
    spawner->spawnDistance = 40;
    spawner->respawnDelay = 30;
    spawner->drawGizmos = true;
    for (size_t i = 0; i < pontos.size(); ++i) {
        const Ref<SceneObject> ponto = SceneObject::create(fmt::format("Spawn {}", i + 1), policia);
        // Half a metre above the waypoint, so that a car does not start level with the point
        // itself.
        ponto->transform()->setPosition(pontos[i].posicao + Vec3::up() * 0.5f);
        ponto->transform()->setRotation(Quat::look(pontos[i].frente, Vec3::up()));
        spawner->spawnPoints.push_back({ponto->transform()});
    }
    Log::info("[ZavivuvAzuv] Police Spawn Manager criado com {} pontos de spawn nas ruas.", pontos.size());
}

std::vector<ZavivuvAzuvBoot::Ponto> ZavivuvAzuvBoot::EscolherPontos() {
    const std::vector<Ref<Qzt_Waypoint>> todos = Find::all<Qzt_Waypoint>(Inactive::Include);
    std::vector<ZavivuvAzuvBoot::Ponto> pontos;
    if (todos.empty()) return pontos;
    std::vector<Vec3> posicoes(todos.size());
    std::vector<size_t> ordem(todos.size());
    for (size_t i = 0; i < todos.size(); ++i) {
        // Positions are read once, ahead of the sort. A null entry gets zero only to keep the
        // indices aligned and is skipped in the selection below.
        posicoes[i] = todos[i] ? todos[i]->transform()->position() : Vec3::zero();
        ordem[i] = i;
    }
    // Ordering by x, then z, makes the choice independent of the order in which the waypoints were
    // found. Indices are sorted instead of the waypoints, so positions still match them.
    std::sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        return posicoes[a].x != posicoes[b].x ? posicoes[a].x < posicoes[b].x : posicoes[a].z < posicoes[b].z;
    });
    // Thins out large scenes: 1000 waypoints give a step of 2 and at most 500 visits, while 300
    // give 0, raised to 1 so the loop advances.
    const size_t passo = std::max<size_t>(1, todos.size() / 400);
    // The walk starts at the lowest x, so when the limit is reached early the points lie towards
    // that side of the map.
    for (size_t k = 0; k < ordem.size() && int(pontos.size()) < k_MaximoDePontos; k += passo) {
        const Ref<Qzt_Waypoint>& ponto = todos[ordem[k]];
        if (!ponto || !ponto->nextWaypoint) continue;
        const Vec3 p = posicoes[ordem[k]];
        const bool perto = std::any_of(pontos.begin(), pontos.end(), [&](const Ponto& outro) {
            return distance(outro.posicao, p) < k_DistanciaEntrePontos;
        });
        if (perto) continue;
        Vec3 frente = (ponto->nextWaypoint->transform()->position() - p).flat();
        // Waypoints less than 10 cm apart on the ground give no reliable heading, so the
        // waypoint's own forward is used.
        if (frente.lengthSquared() < 0.01f) frente = ponto->transform()->forward();
        pontos.push_back({p, frente.normalized()});
    }
    return pontos;
}

} // namespace ZavivuvAzuv
