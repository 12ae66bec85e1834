/*
 * Runs the player's houses in a game scene: it puts him at his main house when play starts, keeps
 * his respawn point there, and offers an action at the doors. Criar makes a single instance, whose
 * onStart adds the panel, the marker and the mansion's doors before waiting for the player. From
 * then on onUpdate decides what the nearby door offers, and the chosen action leads to AbrirCompra
 * or Tornar. A purchase comes back from the panel through Comemorar, which plays the cut-scene and
 * then reopens the panel with the offer to move in. Changes announced by CasasDoJogador::Mudou
 * move the respawn point.
 */
#include "game/economy/houses/GerenteDasCasas.h"

#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/Respawner.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/sound/Som.h"
#include "game/character/GuardaRoupaDasCasas.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/economy/Carteira.h"
#include "game/economy/houses/CenaDaMansao.h"
#include "game/economy/houses/PainelDaMansao.h"
#include "game/economy/houses/PortasDaMansao.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/world/gates/GenteEVeiculos.h"

namespace KelsaEconomia {
namespace {

using KelsaPersonagem::JogadorAtivo;
using KelsaPersonagem::PrimeiraPessoa;
using KelsaTrabalhos::AcaoNoLugar;
using KelsaTrabalhos::AvisoDeAcao;

/// How near a door counts: along the ground, and above or below it.
struct Alcance {
    float Raio, Altura;

    // Height is checked apart from ground distance, so someone on another floor right above the
    // door does not count. With the default house's reach of 2.2 and 3, a point 2 away and 1 up is
    // covered, while one 2 away and 3 up is not.
    bool Cobre(Vec3 porta, Vec3 ponto) const {
        return DistanciaNoChao(porta, ponto) <= Raio && math::abs(porta.y - ponto.y) < Altura;
    }
};

constexpr Alcance k_RaioDaPortaDaMansao{5, 4};
constexpr Alcance k_RaioDaPortaDaCasa{2.2f, 3};
constexpr Alcance k_RaioDoMarcador{MarcadorDaPorta::k_RaioDoMarcador, 15};
constexpr int k_PrioridadeDaCasa = AcaoNoLugar::Garagem + 1; // Its door is beside the garage.
// Unscaled seconds to wait for a player to appear before giving up.
constexpr float k_EsperaPeloJogador = 15;

Static<Ref<GerenteDasCasas>> s_Instancia;

} // namespace

Ref<GerenteDasCasas> GerenteDasCasas::Instancia() {
    return *s_Instancia;
}

void GerenteDasCasas::Zerar() {
    *s_Instancia = nullptr;
}

void GerenteDasCasas::NoBoot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Criar);
}

// Does nothing when an instance exists or the active scene is not a game one, so it can be called
// on every scene entry.
void GerenteDasCasas::Criar() {
    if (!Instancia() && KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active()))
        SceneObject::create("Casas do Jogador (sistema)")->add<GerenteDasCasas>();
}

// While this is true onUpdate keeps the marker out and offers nothing, and AbrirCompra refuses to
// open the panel.
bool GerenteDasCasas::TelaAberta() {
    return PainelDaMansao::Aberto() || CenaDaMansao::Rodando() || KelsaPersonagem::TelaDoGuardaRoupa::Aberta();
}

void GerenteDasCasas::onCreate() {
    // A second instance removes its whole object and leaves the first one registered.
    if (Instancia()) return destroy(object());
    *s_Instancia = this;
    m_MensagemAVenda = "MANSÃO À VENDA: " + Carteira::Formatar(CasasDoJogador::PrecoDaMansao);
}

Routine GerenteDasCasas::onStart() {
    m_Painel = add<PainelDaMansao>();
    m_Marcador.Montar(*this);
    add<PortasDaMansao>();
    if (KelsaBoot::ProximaAtualizacao::GuardaRoupa) add<KelsaPersonagem::GuardaRoupaDasCasas>();
    m_Icone = Resources::load<Sprite>("IconesDoMapa/casa");
    m_PortaDaMansao = CasasDoJogador::Porta(Casa::Mansao);
    m_PortaDaCasa = CasasDoJogador::Porta(Casa::Padrao);
    // Any announced change refreshes the respawn point, so Tornar does not do it itself.
    CasasDoJogador::Mudou.add(this, [] { AtualizarRespawner(); });
    return IrParaACasaPrincipal();
}

void GerenteDasCasas::onDestroy() {
    m_Marcador.Apagar();
}

// Waits for the player, records where the scene starts him as the default house, and only then
// moves him if the mansion is his main one.
Routine GerenteDasCasas::IrParaACasaPrincipal() {
    const float limite = Time::unscaledNow() + k_EsperaPeloJogador;
    while (!JogadorAtivo::Objeto() && Time::unscaledNow() < limite) co_await nextFrame();
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) {
        Log::warning("[Casas] sem jogador na cena: a partida fica onde a cena o pos.");
        co_return;
    }
    const Ref<onfoot::Respawner> respawner = jogador->get<onfoot::Respawner>();
    // The respawner's start pose is preferred to where he stands now, as he may have moved since
    // the scene placed him.
    const Pose inicio =
        respawner ? Pose{respawner->startPosition, respawner->startRotation} : jogador->transform()->pose();
    // This must come before AtualizarRespawner, which overwrites the start pose just read;
    // afterwards the scene's own starting point could no longer be taken from the respawner.
    CasasDoJogador::AnotarCasaPadrao(inicio.position, inicio.rotation.eulerAngles().y);

    if (CasasDoJogador::Principal() == Casa::Mansao) {
        co_await nextFrame();
        // The player is checked again because he may have been destroyed during the frame of
        // waiting.
        if (jogador) Teleportar(jogador, Casa::Mansao);
    }
    AtualizarRespawner();
}

// Stands the player on the floor under the house's spawn point. The ray starts 1.5 above that
// point and runs 8 down, so it finds a floor from 1.5 above to 6.5 below; if it hits nothing, the
// spawn point itself is used.
void GerenteDasCasas::Teleportar(Ref<SceneObject> jogador, Casa casa) {
    constexpr float k_Acima = 1.5f, k_Queda = 8, k_Folga = 0.05f;
    const Pose nascer = CasasDoJogador::Nascer(casa);
    // People and vehicles are left out of the ray, or he could be set down on top of one that is
    // parked or standing there.
    const LayerMask chao = Physics::kDefaultMask & ~KelsaPortoes::GenteEVeiculos::ComTrafego();
    const auto piso =
        Physics::raycast(nascer.position + Vec3::up() * k_Acima, Vec3::down(), k_Queda, chao, Triggers::Ignore);
    const Vec3 ponto = piso ? piso->point : nascer.position;

    // Read before the move, so that AposTeleporte is told the view he was in beforehand.
    const bool primeiraPessoa = PrimeiraPessoa::Ligada();
    // A character with a motor is moved through it, and any other by its transform. Either way he
    // starts 0.05 above the floor instead of touching it.
    if (const Ref<onfoot::CharacterMotor> motor = jogador->get<onfoot::CharacterMotor>())
        motor->place(ponto + Vec3::up() * k_Folga, nascer.rotation);
    else
        jogador->transform()->setPose(ponto + Vec3::up() * k_Folga, nascer.rotation);
    // Brings the physics world up to date with the new pose before anything that follows queries
    // it.
    Physics::sync();
    PrimeiraPessoa::AposTeleporte(primeiraPessoa);
    Log::info("[Casas] partida comeca na {} em ({:.1f}, {:.1f}, {:.1f}).", CasasDoJogador::Nome(casa), ponto.x, ponto.y,
              ponto.z);
}

// Moves the place where he will next come back to life, not the player himself. Without a player
// or a respawner there is nothing to update.
void GerenteDasCasas::AtualizarRespawner() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<onfoot::Respawner> respawner = jogador ? jogador->get<onfoot::Respawner>() : nullptr;
    if (!respawner) return;
    const Pose nascer = CasasDoJogador::Nascer(CasasDoJogador::Principal());
    respawner->startPosition = nascer.position;
    respawner->startRotation = nascer.rotation;
}

// Runs in two steps: the marker, which shows from up to 40 away while the mansion is for sale, and
// then the offer, which needs him right at the door. The offer is made again on each update for as
// long as he stays there.
void GerenteDasCasas::onUpdate() {
    if (TelaAberta()) return m_Marcador.Apagar();
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!jogador) return;
    const Vec3 onde = jogador->position();
    const bool aVenda = !CasasDoJogador::Tem(Casa::Mansao);
    if (aVenda && k_RaioDoMarcador.Cobre(m_PortaDaMansao, onde))
        m_Marcador.Acender(m_PortaDaMansao);
    else
        m_Marcador.Apagar();

    // Only the door of the house that he does not live in has anything to offer.
    const bool moraNaMansao = CasasDoJogador::Principal() == Casa::Mansao;
    // Living in the mansion, he is measured against the default house's door; otherwise against
    // the mansion's, which offers the sale if he does not own it and the move if he does.
    const bool naPorta = moraNaMansao ? k_RaioDaPortaDaCasa.Cobre(m_PortaDaCasa, onde)
                                      : k_RaioDaPortaDaMansao.Cobre(m_PortaDaMansao, onde);
    if (!naPorta || !PodeAtenderNaPorta()) return;
    if (moraNaMansao)
        AcaoNoLugar::Oferecer(this, k_PrioridadeDaCasa, "SUA CASA PADRÃO", "TORNAR PRINCIPAL",
                              {this, &GerenteDasCasas::TornarCasa}, m_Icone);
    else if (aVenda)
        AcaoNoLugar::Oferecer(this, AcaoNoLugar::Lugar, m_MensagemAVenda, "VER", {this, &GerenteDasCasas::AbrirCompra},
                              m_Icone);
    else
        AcaoNoLugar::Oferecer(this, AcaoNoLugar::Lugar, "SUA MANSÃO", "TORNAR PRINCIPAL",
                              {this, &GerenteDasCasas::TornarMansao}, m_Icone);
}

void GerenteDasCasas::AbrirCompra() {
    if (!m_Painel || TelaAberta()) return;
    // The door already requires him to be on foot, but this method is public and can be reached
    // without passing through onUpdate.
    if (KelsaVeiculos::GaragemDoJogador::JogadorAPe())
        m_Painel->AbrirCompra();
    else
        AvisoDeAcao::Segurar("DESÇA DO VEÍCULO PARA VER A MANSÃO", 2.5f);
}

void GerenteDasCasas::Tornar(Casa casa) {
    // When the change is refused there is no sound and no message.
    if (!CasasDoJogador::TornarPrincipal(casa)) return;
    KelsaSom::Som::Tocar("ui.notificacao");
    AvisoDeAcao::Segurar(casa == Casa::Mansao ? "A MANSÃO AGORA É A SUA CASA PRINCIPAL: A PARTIDA COMEÇA AQUI"
                                              : "A CASA PADRÃO AGORA É A SUA CASA PRINCIPAL: A PARTIDA COMEÇA AQUI",
                         4);
}

// The panel closes first so that it does not share the screen with the cut-scene. The offer is
// passed as the callback, so it opens once the flight is over.
void GerenteDasCasas::Comemorar() {
    if (m_Painel) m_Painel->Fechar();
    CenaDaMansao::Tocar({this, &GerenteDasCasas::OferecerAMudanca});
}

void GerenteDasCasas::OferecerAMudanca() {
    // If the mansion is already the main house there is nothing left to ask.
    if (m_Painel && CasasDoJogador::Principal() != Casa::Mansao) m_Painel->AbrirPronto();
}

} // namespace KelsaEconomia
