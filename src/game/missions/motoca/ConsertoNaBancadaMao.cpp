/*
 * Runs the hand repairs: the player stands near the step's point and holds the button while the
 * torch welds. AMao is called every frame and moves between idle and holding, with m_Segurando as
 * the state; Comecar takes the player's controls and Soltar returns them. Soldar drives both the
 * borrowed mechanic pose and the welding sound, and is also reachable from outside for scenes that
 * weld without a button. The pose belongs to the XJ6 mission, so each use copes with it being
 * absent.
 */
#include "engine/audio/SoundSource.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/CrouchAbility.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/desmanche/PontoPiscando.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/BotaoDeConserto.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/ConsertoNaBancada.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace KelsaMissaoMotoca {

using KelsaXJ6::AnimacaoDeMecanicoXJ6;
using KelsaXJ6::MissaoDaXJ6;

namespace {

// Reach is measured on the ground plane, arm height is where the weld direction starts, and a
// target less than 0.75 above the player's root makes him crouch.
constexpr float k_Alcance = 1.6f;
constexpr float k_AlturaDoBraco = 1.1f;
constexpr float k_AbaixoDisso = 0.75f;

// Exceptions are logged and swallowed so that a failure here cannot cut Comecar or Soltar short
// halfway through their state changes.
void Controles(const Ref<SceneObject>& jogador, bool ligados) {
    try {
        if (const Ref<onfoot::CharacterMotor> motor = jogador ? jogador->get<onfoot::CharacterMotor>() : nullptr)
            motor->setTakesGameplayInput(ligados);
    } catch (const std::exception& e) {
        Log::warning("[Missao] o conserto nao trocou os controles do jogador: {}", e.what());
    }
}

} // namespace

Ref<AnimacaoDeMecanicoXJ6> ConsertoNaBancada::Pose() const {
    const Ref<MissaoDaXJ6> xj6 = MissaoDaXJ6::Instancia();
    return xj6 ? xj6->PoseDoMecanico() : nullptr;
}

bool ConsertoNaBancada::AMao(int i, Ref<SceneObject> jogador, bool podeTrabalhar) {
    if (!m_Ponto) m_Ponto = KelsaXJ6::PontoPiscando::Criar();
    if (!m_Botao) m_Botao = BotaoDeConserto::Criar();
    const Vec3 p = PontoDoPasso(i);
    m_Ponto->Mostrar(podeTrabalhar && !m_Segurando, p + Vec3::up() * 0.12f);

    // These conditions gate the start of a hold. Once holding, distance is no longer checked;
    // letting go of the button or losing podeTrabalhar ends it further down. Passing this test
    // also guarantees a non-null jogador for Comecar.
    if (!m_Segurando && (!podeTrabalhar || !jogador || Plano(jogador->transform()->position() - p) >= k_Alcance ||
                         !KelsaVeiculos::GaragemDoJogador::JogadorAPe())) {
        m_Botao->Esconder();
        return false;
    }
    m_Botao->Mostrar(Texto(i), Progresso());

    if (m_Botao->Segurando() && podeTrabalhar) {
        if (!m_Segurando) {
            // Chosen once per hold, which keeps the torch on one spot and avoids searching the
            // bike's meshes every frame.
            m_SoldaDaMao = PontoDeSolda(i, jogador->transform()->position() + Vec3::up() * k_AlturaDoBraco);
            Comecar(jogador, m_SoldaDaMao);
        }
        m_Tempo += Time::delta();
        Soldar(true, m_SoldaDaMao, Progresso());
        // Averages about three sparks a second whatever the frame rate: at 60 frames a second the
        // chance is 0.05 per frame.
        if (Random::value() < 3 * Time::delta())
            if (const auto receita = SonsDaMissao::Receita())
                SonsDaMissao::TocarEm(receita->Faisca, m_SoldaDaMao, 0.35f, 12);
        if (m_Tempo >= ConfigDaMissao::TempoDoConserto) {
            // Cleared before Soltar, so the pose is handed a progress of 0 and the next repair
            // starts from nothing. An interrupted hold skips this: 2 s held leaves 1.2 s of the
            // 3.2 to go.
            m_Tempo = 0;
            Soltar();
            m_Botao->Esconder();
            return true;
        }
    } else if (m_Segurando) {
        // What was held stays for the next hold.
        Soltar();
    }
    return false;
}

void ConsertoNaBancada::Comecar(Ref<SceneObject> jogador, Vec3 alvo) {
    m_JogadorTravado = jogador;
    m_Segurando = true;
    Controles(jogador, false);
    Transform& raiz = *jogador->transform();
    const Vec3 olhar = (alvo - raiz.position()).flat();
    // Turns the player about the vertical alone; within 0.1 of the target the direction is too
    // short to be meaningful and he keeps his heading.
    if (olhar.length() > 0.1f) raiz.setRotation(Quat::look(olhar));
    m_Agachar = jogador->getInChildren<onfoot::CrouchAbility>();
    // A player who was already crouching is left out, so m_Agachou means that this hold caused the
    // crouch and Soltar will not stand him up against his will.
    if (m_Agachar && !m_Agachar->isActive() && alvo.y - raiz.position().y < k_AbaixoDisso)
        m_Agachou = m_Agachar->tryStart({.skipCheck = true});
}

// Does nothing unless a hold is running, so onDestroy and EsconderAMao can call it freely. m_Tempo
// is left alone.
void ConsertoNaBancada::Soltar() {
    if (!m_Segurando) return;
    m_Segurando = false;
    Soldar(false, m_SoldaDaMao, Progresso());
    if (m_Agachou && m_Agachar && m_Agachar->isActive()) m_Agachar->tryStop();
    m_Agachou = false;
    // A running scene gives the controls back itself when it ends.
    if (!CenaDaMissao::Rodando()) Controles(m_JogadorTravado, true);
    m_JogadorTravado = nullptr;
}

void ConsertoNaBancada::EsconderAMao() {
    Soltar();
    if (m_Ponto) m_Ponto->Mostrar(false, m_Ponto->Lugar());
    if (m_Botao) m_Botao->Esconder();
}

// Passing false is how the pose is handed back; Soldar(false) stops the welding but keeps the
// torch in hand and the pose borrowed.
void ConsertoNaBancada::MacaricoNaMao(bool sim) {
    *MissaoDaXJ6::PoseEmprestada = sim;
    const Ref<AnimacaoDeMecanicoXJ6> pose = Pose();
    if (!pose) return;
    pose->MacaricoNaMao = sim;
    if (!sim) pose->Ativa = pose->Soldando = false;
}

void ConsertoNaBancada::Soldar(bool sim, Vec3 alvo, float progresso) {
    if (const Ref<AnimacaoDeMecanicoXJ6> pose = Pose()) {
        *MissaoDaXJ6::PoseEmprestada = true;
        pose->MacaricoNaMao = true;
        pose->Ativa = pose->Soldando = sim;
        pose->ArmandoBomba = false;
        pose->Alvo = alvo;
        pose->Progresso = progresso;
    }
    if (!sim) return SonsDaMissao::Parar(m_SomDaSolda);
    // The loop is created on the first welding call and then moved to the target on each later
    // one. If no sound recipe is available yet, the next call tries again.
    if (!m_SomDaSolda)
        if (const auto receita = SonsDaMissao::Receita())
            m_SomDaSolda = SonsDaMissao::Laco(receita->Solda, transform(), 0.85f, 25, false);
    if (m_SomDaSolda) m_SomDaSolda->transform()->setPosition(alvo);
}

// Same lazy loop as the welding sound, but without touching the mechanic's pose.
void ConsertoNaBancada::Maquina(bool ligada, Vec3 onde) {
    if (!ligada) return SonsDaMissao::Parar(m_SomDaMaquina);
    if (!m_SomDaMaquina)
        if (const auto receita = SonsDaMissao::Receita())
            m_SomDaMaquina = SonsDaMissao::Laco(receita->Maquina, transform(), 0.35f, 18, false);
    if (m_SomDaMaquina) m_SomDaMaquina->transform()->setPosition(onde);
}

} // namespace KelsaMissaoMotoca
