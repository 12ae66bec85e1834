/*
 * Keeps one waypoint alive for all jobs, together with its owner and name. Pointing moves the
 * existing waypoint or creates it, and a version number lets readers notice a change of
 * destination by comparing integers.
 */
#include "game/jobs/services/Navegador.h"

#include "game/jobs/dispatch/WaypointDaEntrega.h"

namespace KelsaTrabalhos {
namespace {

using KelsaDelivery::WaypointDaEntrega;

Static<Ref<WaypointDaEntrega>> s_Waypoint;
Static<std::string> s_Dono;
Static<std::string> s_Nome;
Static<int> s_Versao;

void Levar(std::string_view dono, Vec3 ponto, Ref<Transform> alvo, WaypointDaEntrega::Marca marca, Color cor,
           std::string_view nome) {
    // Must run before the owner and name are overwritten below, since it compares against the old
    // ones. A waypoint that is gone also counts as a change, even under the same names.
    if (!s_Waypoint || dono != *s_Dono || nome != *s_Nome) ++s_Versao;
    *s_Dono = dono;
    *s_Nome = nome;
    if (s_Waypoint) {
        s_Waypoint->Mover(ponto, alvo, marca, cor);
        s_Waypoint->object()->setName(s_Nome);
    } else {
        s_Waypoint = WaypointDaEntrega::Criar(ponto, alvo, marca, cor, nome);
    }
}

} // namespace

void Navegador::Apontar(std::string_view dono, Vec3 ponto, Color cor, std::string_view nome) {
    Levar(dono, ponto, nullptr, WaypointDaEntrega::Marca::Acao, cor, nome);
}

void Navegador::ApontarObjeto(std::string_view dono, Ref<Transform> alvo, Color cor, std::string_view nome) {
    if (alvo) Levar(dono, alvo->position(), alvo, WaypointDaEntrega::Marca::Indicacao, cor, nome);
}

void Navegador::Limpar(std::string_view dono) {
    // A waypoint with an empty owner may be cleared by anyone.
    if (s_Waypoint && (s_Dono.empty() || *s_Dono == dono)) LimparTudo();
}

void Navegador::LimparTudo() {
    WaypointDaEntrega::Destruir(s_Waypoint);
    *s_Waypoint = nullptr;
    s_Dono.clear();
    s_Nome.clear();
    // Grows even if nothing was being pointed at, so a new version does not prove that a waypoint
    // existed.
    ++s_Versao;
}

bool Navegador::Apontando() {
    return bool(s_Waypoint);
}

Vec3 Navegador::Alvo() {
    return s_Waypoint ? s_Waypoint->transform()->position() : Vec3();
}

const std::string& Navegador::Dono() {
    return s_Dono;
}

const std::string& Navegador::Nome() {
    return s_Nome;
}

int Navegador::Versao() {
    return s_Versao;
}

} // namespace KelsaTrabalhos
