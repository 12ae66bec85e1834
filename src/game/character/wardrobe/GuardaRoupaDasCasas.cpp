/*
 * Offers the wardrobe to a player who stands at the one in the default house or in the mansion.
 * onUpdate checks the place on each frame and renews the offer, and accepting it calls Abrir,
 * which opens the screen or asks a player in a vehicle to get out. PontoNoMapa gives the map its
 * marker, which for the default house is a separate point from the one tested here.
 */
#include "game/character/GuardaRoupaDasCasas.h"

#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/economy/houses/GerenteDasCasas.h"
#include "game/economy/panels/MarcadorDaPorta.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace KelsaPersonagem {
namespace {

using KelsaEconomia::CasasDoJogador;
using Casa = CasasDoJogador::Casa;

constexpr Vec3 k_MarcaDaCasaPadrao{356.6f, 3.21f, 507};
constexpr float k_SegurarODesca = 2.5f;

} // namespace

Vec3 GuardaRoupaDasCasas::PontoNoMapa(Casa casa) {
    // Any house other than the mansion gets the default house's marker.
    return casa == Casa::Mansao ? NaMansao : k_MarcaDaCasaPadrao;
}

bool GuardaRoupaDasCasas::Perto(Vec3 p, Vec3 ponto) {
    // The reach is an upright cylinder: distance on the ground is compared as squares, which saves
    // a root, and height has its own limit, so a spot on another floor can be out of reach.
    const float dx = p.x - ponto.x, dz = p.z - ponto.z;
    return math::abs(p.y - ponto.y) < k_Altura && dx * dx + dz * dz <= k_Raio * k_Raio;
}

void GuardaRoupaDasCasas::onStart() {
    m_Icone = Resources::load<Sprite>("IconesDoMapa/cabide");
    if (!m_Icone) m_Icone = Resources::load<Sprite>("IconesDoMapa/casa");
    // Bound once here and reused by the offer on each frame.
    m_Abrir = {this, &GuardaRoupaDasCasas::Abrir};
}

void GuardaRoupaDasCasas::onUpdate() {
    // The driver's flag takes the wardrobes away from a city already entered too.
    if (!*KelsaBoot::ProximaAtualizacao::GuardaRoupa) return;
    if (TelaDoGuardaRoupa::Aberta() || KelsaEconomia::GerenteDasCasas::TelaAberta()) return;
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!jogador) return;
    const Vec3 onde = jogador->position();
    // The default house's wardrobe asks for no ownership, while the mansion's works only once the
    // house is the player's.
    const bool noArmario = Perto(onde, NaCasaPadrao) || (Perto(onde, NaMansao) && CasasDoJogador::Tem(Casa::Mansao));
    if (!noArmario || !KelsaEconomia::PodeAtenderNaPorta()) return;
    KelsaTrabalhos::AcaoNoLugar::Oferecer(this, k_Prioridade, "GUARDA-ROUPA", "TROCAR DE ROUPA", m_Abrir, m_Icone);
}

void GuardaRoupaDasCasas::Abrir() {
    // Asked again because the screen may have opened between the offer and the tap.
    if (TelaDoGuardaRoupa::Aberta()) return;
    if (KelsaVeiculos::GaragemDoJogador::JogadorAPe())
        TelaDoGuardaRoupa::Abrir();
    else
        KelsaTrabalhos::AvisoDeAcao::Segurar("DESÇA DO VEÍCULO PARA TROCAR DE ROUPA", k_SegurarODesca);
}

} // namespace KelsaPersonagem
