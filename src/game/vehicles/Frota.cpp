/*
 * Keeps lists of the traffic cars and the Vekt cars, so that callers need not search the scene
 * each time. Events add and remove entries, one sweep per scene picks up enabled cars that were
 * missed, and destroyed ones are dropped when a list is read. One version number covers both lists
 * and rises when either changes, so a caller can tell whether something derived from them is
 * stale. NoBoot and AssinarOQzt must both run for the events to be heard.
 */
#include "game/vehicles/Frota.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/vehicles/traffic/Qzt_CarController.h"

namespace KelsaVeiculos {
namespace {

constexpr float k_EntreBuscasDoGerente = 2;

Static<std::vector<Ref<Qzt_CarController>>> s_Trafego;
Static<std::vector<Ref<Vekt_CarController>>> s_Vekt;
Static<bool> s_Varrido;
Static<int> s_Versao;
Static<Ref<Vekt_SceneManager>> s_GerenteVkt;
Static<float> s_ProximoGerente;
Static<Ref<Vekt_Camera>> s_CameraVkt;

template <class Carro> void Ligar(std::vector<Ref<Carro>>& lista, Ref<Carro> carro) {
    // The sweep and an event may both report a car, so one already listed is ignored and the
    // version stays put.
    if (!carro || std::ranges::find(lista, carro) != lista.end()) return;
    lista.push_back(carro);
    s_Versao += 1;
}

template <class Carro> void Desligar(std::vector<Ref<Carro>>& lista, Ref<Carro> carro) {
    // Erase returns how many entries went, so removing a car that is not listed leaves the version
    // unchanged.
    s_Versao += int(std::erase(lista, carro));
}

template <class Carro> void Varrer(std::vector<Ref<Carro>>& lista) {
    for (const Ref<Carro>& carro : Find::all<Carro>())
        if (carro->isActiveAndEnabled()) Ligar(lista, carro);
}

// Drops cars that were destroyed without their event having removed them.
template <class Carro> void Limpar(std::vector<Ref<Carro>>& lista) {
    s_Versao += int(std::erase_if(lista, [](const Ref<Carro>& carro) { return !carro; }));
}

void LigouTrafego(Ref<Qzt_CarController> carro) {
    Ligar(*s_Trafego, carro);
}

void DesligouTrafego(Ref<Qzt_CarController> carro) {
    Desligar(*s_Trafego, carro);
}

void LigouVekt(Ref<Vekt_CarController> carro) {
    Ligar(*s_Vekt, carro);
}

void DesligouVekt(Ref<Vekt_CarController> carro) {
    Desligar(*s_Vekt, carro);
}

/// Once a scene, for the cars whose event was missed.
void Garantir() {
    if (std::exchange(*s_Varrido, true)) return;
    Varrer(*s_Trafego);
    Varrer(*s_Vekt);
}

// The car lists are kept: cars that went with the old scene fall out in Limpar, and the next read
// sweeps for new ones.
void EsquecerACena() {
    *s_GerenteVkt = nullptr;
    *s_CameraVkt = nullptr;
    s_Varrido = false;
    s_ProximoGerente = 0;
}

void CenaCarregada(Scene, LoadMode) {
    EsquecerACena();
}

template <class Evento, class Ouvinte> void AssinarUmaVez(Evento& evento, Ouvinte* ouvinte) {
    evento.remove(ouvinte);
    evento.add(ouvinte);
}

} // namespace

// Does not drop destroyed cars, so one that went without an event changes the number only when its
// list is next read.
int Frota::Versao() {
    Garantir();
    return s_Versao;
}

// The reference is to the live list: a car spawned or removed while a caller loops over it changes
// it underneath the loop.
const std::vector<Ref<Qzt_CarController>>& Frota::Trafego() {
    Garantir();
    Limpar(*s_Trafego);
    return s_Trafego;
}

const std::vector<Ref<Vekt_CarController>>& Frota::Vekt() {
    Garantir();
    Limpar(*s_Vekt);
    return s_Vekt;
}

Ref<Vekt_SceneManager> Frota::GerenteVkt() {
    // Unscaled time keeps the retry running while the game is paused. A search that fails at 10 s
    // is repeated from 12 s on.
    if (!*s_GerenteVkt && Time::unscaledNow() >= s_ProximoGerente) {
        *s_GerenteVkt = Find::first<Vekt_SceneManager>();
        // Only a search that fails is held back: a manager that is destroyed is replaced at once.
        s_ProximoGerente = *s_GerenteVkt ? 0 : Time::unscaledNow() + k_EntreBuscasDoGerente;
    }
    // An inactive manager is reported as null but stays cached, so it is returned again once
    // active, without a search.
    return *s_GerenteVkt && s_GerenteVkt->object()->activeInHierarchy() ? *s_GerenteVkt : nullptr;
}

Ref<Vekt_Camera> Frota::CameraVkt() {
    // Inactive cameras are found too. Unlike the manager's, a failed search is repeated on every
    // call.
    if (!*s_CameraVkt) *s_CameraVkt = Find::first<Vekt_Camera>(Inactive::Include);
    return *s_CameraVkt;
}

void Frota::NoBoot() {
    // Sized once, so that spawning cars does not grow the lists during play.
    s_Trafego.clear();
    s_Trafego.reserve(64);
    s_Vekt.clear();
    s_Vekt.reserve(16);
    EsquecerACena();
    // Raised instead of reset, so that a number remembered from before cannot match the emptied
    // lists.
    s_Versao += 1;
    AssinarUmaVez(Vekt_Events::OnVektSpawned, LigouVekt);
    AssinarUmaVez(Vekt_Events::OnVektAISpawned, LigouVekt);
    AssinarUmaVez(Vekt_Events::OnVektDestroyed, DesligouVekt);
    AssinarUmaVez(Vekt_Events::OnVektAIDestroyed, DesligouVekt);
    AssinarUmaVez(Scenes::loaded, CenaCarregada);
}

void Frota::AssinarOQzt() {
    AssinarUmaVez(Qzt_CarController::OnTrafficSpawned, LigouTrafego);
    AssinarUmaVez(Qzt_CarController::OnTrafficDeSpawned, DesligouTrafego);
}

} // namespace KelsaVeiculos
