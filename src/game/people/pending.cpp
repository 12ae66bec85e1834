/*
 * Keeps the player's chosen partner as a skin name on the single instance, where an empty name
 * means no partner. Chamar and Dispensar change it and raise Mudou, and the readers give empty
 * results when no instance exists.
 */
#include "game/people/ParceiroDoJogador.h"

namespace KelsaParceiro {

bool ParceiroDoJogador::EhOParceiro(const KelsaUber::PassageiroDeMoto*) {
    return false;
}

Ref<Behaviour> ParceiroDoJogador::Corpo() {
    return nullptr;
}

Ref<ParceiroDoJogador> ParceiroDoJogador::Instancia() {
    return *s_Instancia;
}

bool ParceiroDoJogador::AindaPorVir() {
    return true;
}

std::string ParceiroDoJogador::Skin() {
    return Instancia() ? Instancia()->m_Skin : std::string();
}

std::string ParceiroDoJogador::NomeDe(const std::string& skin) {
    return skin;
}

std::string ParceiroDoJogador::Situacao() {
    // Skin is empty without an instance as well as without a partner, so a filled one proves the
    // instance can be used.
    return Skin().empty() ? std::string() : Instancia()->m_Situacao;
}

std::vector<std::string> ParceiroDoJogador::Candidatos() {
    return Instancia() ? Instancia()->m_Candidatos : std::vector<std::string>();
}

// An empty return means success and any other text is the refusal. Calling the current partner
// again succeeds without raising Mudou.
std::string ParceiroDoJogador::Chamar(const std::string& skin) {
    if (!Instancia()) return "Entre na cidade primeiro.";
    if (Instancia()->m_Skin != skin) {
        Instancia()->m_Skin = skin;
        Mudou.raise();
    }
    return {};
}

void ParceiroDoJogador::Dispensar() {
    if (!Instancia() || Instancia()->m_Skin.empty()) return;
    Instancia()->m_Skin.clear();
    Mudou.raise();
}

bool ParceiroDoJogador::GarupaOcupada(Ref<KelsaBikeIntegration::LqmBikeDriveSource>) {
    return false;
}

bool ParceiroDoJogador::Ativo() {
    return !Skin().empty();
}

bool ParceiroDoJogador::TravaAMoto() {
    return false;
}

bool ParceiroDoJogador::SeguraADescida(Ref<KelsaBikeIntegration::LqmBikeDriveSource>) {
    return false;
}

bool ParceiroDoJogador::BloqueiaMontar(Ref<KelsaBikeIntegration::LqmBikeDriveSource>) {
    return false;
}

} // namespace KelsaParceiro
