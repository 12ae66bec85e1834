/*
 * Takes one set of lanes out of traffic while keeping it readable for routing. Isolar gathers the
 * waypoints under each root named NomeDaRaiz, switches the root off, cuts the links that lead into
 * them from the other waypoints, and has the scene managers drop them or refresh. The static lists
 * hold the cut waypoints and the original links for one scene, and the two readers answer only for
 * that scene.
 */
#include "game/jobs/gps/FaixasSoDoGps.h"

#include "game/boot/CenaDeJogo.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace KelsaMapa {
namespace {

using Ligacoes = std::unordered_map<Ref<Qzt_Waypoint>, Ref<Qzt_Waypoint>>;
using Conjunto = std::unordered_set<Ref<Qzt_Waypoint>>;

Static<std::vector<Ref<Qzt_Waypoint>>> s_SoDoGps;
Static<Ligacoes> s_ProximoOriginal;
Static<Ligacoes> s_ConversaoOriginal;
Static<Scene> s_CenaDoCorte;

void AoCarregarCena(Scene, LoadMode) {
    FaixasSoDoGps::Isolar();
}

std::vector<Ref<Qzt_Waypoint>> WaypointsDoTrafego() {
    for (const Ref<Qzt_SceneManager>& gerente : Find::all<Qzt_SceneManager>())
        if (gerente->listasDaCena && !gerente->allWaypoints.empty()) return gerente->allWaypoints;
    return Find::all<Qzt_Waypoint>();
}

void CortarAsEntradas(const Conjunto& cortados) {
    for (const Ref<Qzt_Waypoint>& waypoint : WaypointsDoTrafego()) {
        if (!waypoint || cortados.contains(waypoint)) continue;
        // Once cut, a link is null and is not matched again, so a repeated pass leaves the stored
        // original intact.
        const auto cortar = [&](Ref<Qzt_Waypoint>& ligacao, Ligacoes& originais) {
            if (!cortados.contains(ligacao)) return false;
            originais[waypoint] = std::exchange(ligacao, nullptr);
            return true;
        };
        bool cortou = cortar(waypoint->interConnectionWaypoint, s_ConversaoOriginal);
        // The |= form runs this cut even when the first one succeeded; a || would skip it.
        cortou |= cortar(waypoint->nextWaypoint, s_ProximoOriginal);
        if (cortou && !waypoint->nextWaypoint && !waypoint->interConnectionWaypoint)
            Log::warning(
                "[GPS] '{}' so continuava por uma rua do Qzt_LanesMap: sem ela, o carro do trafego para neste ponto. Ligue-o a outra faixa normal.",
                FaixasSoDoGps::CaminhoDe(*waypoint));
    }
}

} // namespace

std::span<const Ref<Qzt_Waypoint>> FaixasSoDoGps::WaypointsSoDoGps(Scene cena) {
    if (cena != *s_CenaDoCorte) return {};
    return *s_SoDoGps;
}

// An argument with no recorded cut stays as it came in, so the caller fills both with the current
// links first.
void FaixasSoDoGps::LigacoesOriginais(Scene cena, Ref<Qzt_Waypoint> waypoint, Ref<Qzt_Waypoint>& proximo,
                                      Ref<Qzt_Waypoint>& conversao) {
    if (cena != *s_CenaDoCorte || !waypoint) return;
    if (const auto original = s_ProximoOriginal.find(waypoint); original != s_ProximoOriginal.end())
        proximo = original->second;
    if (const auto original = s_ConversaoOriginal.find(waypoint); original != s_ConversaoOriginal.end())
        conversao = original->second;
}

void FaixasSoDoGps::Isolar() {
    Ref<SceneObject> raiz = Find::byName(NomeDaRaiz);
    if (!raiz) return;
    // Only a scene that has the root replaces the stored cut. In one without it the old lists
    // remain, and the readers' scene check hides them.
    if (Scenes::active() != *s_CenaDoCorte) {
        Esquecer();
        *s_CenaDoCorte = Scenes::active();
    }

    // Switching a root off also hides it from the next search.
    Conjunto cortados;
    for (; raiz; raiz = Find::byName(NomeDaRaiz)) {
        // This list takes the waypoints active now, so it must be filled before the root goes off;
        // the set also takes inactive ones, so links to them are cut too.
        for (const auto& waypoint : raiz->getAllInChildren<Qzt_Waypoint>()) s_SoDoGps.push_back(waypoint);
        for (const auto& waypoint : raiz->getAllInChildren<Qzt_Waypoint>(Inactive::Include)) cortados.insert(waypoint);
        raiz->setActive(false);
    }
    CortarAsEntradas(cortados);
    for (const Ref<Qzt_SceneManager>& gerente : Find::all<Qzt_SceneManager>()) {
        if (gerente->listasDaCena)
            gerente->TirarDasListas(cortados);
        else
            gerente->UpdateEverything();
    }
}

void FaixasSoDoGps::Esquecer() {
    s_SoDoGps.clear();
    s_ProximoOriginal.clear();
    s_ConversaoOriginal.clear();
    *s_CenaDoCorte = Scene();
}

std::string FaixasSoDoGps::CaminhoDe(const SceneEntity& objeto) {
    const Ref<Transform> pai = objeto.transform()->parent();
    return pai ? pai->name() + "/" + objeto.name() : objeto.name();
}

void FaixasSoDoGps::AoIniciar() {
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(AoIniciar);
    Isolar();
    // Removing before adding leaves one subscription when this runs again; the call above covers
    // the scene already loaded.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
}

} // namespace KelsaMapa
