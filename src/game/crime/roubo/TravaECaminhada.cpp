/*
 * Holds the player still, or walks him by script to a spot, while a hands-on interaction runs.
 * Travar records what it overrides (controls, gameplay input, cursor), onLateUpdate renews the
 * hold every frame, and Destravar arranges for the controls to come back through
 * DevolverControles. IniciarCaminhada starts a walk, AtualizarCaminhada polls it, and arrival
 * leads to the pick, the next leg of the cash machine route or the cut. A set m_InputEm means the
 * lock is held, m_Aproximando means a walk is under way, and both work on the pose in m_Fixo and
 * m_RotacaoFixa. A failed walk goes through CancelarCaminhada, which undoes the interaction that
 * asked for it.
 */
#include "engine/input/Mouse.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/platform/Device.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "framework/onfoot/input/CharacterInput.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/boot/Pausa.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/CaixaEletronico.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/desmanche/DesmancheDaXJ6.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/police/Captura.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"

// The one input lock and scripted walk of every hands-on moment of the crime loop: the lock-pick at an ignition, the
// chop shop's work places, the black-market screen and the cash machine's bomb.

namespace KelsaXJ6 {

using KelsaPersonagem::JogadorAtivo;
using KelsaVeiculos::VeiculoDaGaragem;
using onfoot::CharacterControls;
using onfoot::CharacterInput;
using onfoot::CharacterMotor;
using onfoot::MoveTowardsAbility;
using ZavivuvAzuv::Captura;

namespace {

// Least upward part of a hit's normal that counts as floor: with unit normals, slopes up to about
// 45 degrees pass.
constexpr float k_ChaoMinimo = 0.7f;
constexpr float k_PrazoDaCaminhada = 9;
constexpr float k_SemProgressoDaCaminhada = 3;
constexpr float k_IntervaloDoParado = 0.35f;
constexpr float k_Chegou = 0.25f;
constexpr float k_QuaseLa = 0.55f;
constexpr float k_Parado = 0.03f;
constexpr float k_LongeDoPonto = 0.6f;
constexpr float k_LongeDoCaixa = 0.3f;

// Shared by Chao and NoChaoDoMecanico, so each must finish reading its hits before the other
// casts. A ray reports at most 16 hits.
Static<std::array<RayHit, 16>> s_Toques;

bool DoJogador(const Collider& colisor, const Transform* jogador) {
    return jogador && colisor.transform()->isChildOf(jogador);
}

bool DeVeiculo(const Collider& colisor) {
    return colisor.object()->getInParent<VeiculoDaGaragem>(Inactive::Include) != nullptr;
}

// Falls back to the children, inactive ones included, when the root object has no motor of its
// own. Null in gives null out.
Ref<CharacterMotor> MotorDe(const Ref<SceneObject>& jogador) {
    if (!jogador) return nullptr;
    const Ref<CharacterMotor> motor = jogador->get<CharacterMotor>();
    return motor ? motor : jogador->getInChildren<CharacterMotor>(Inactive::Include);
}

Ref<CharacterInput> EntradaDe(const Ref<SceneObject>& jogador, const Ref<CharacterMotor>& motor) {
    if (motor && motor->input) return motor->input;
    return jogador ? jogador->getInChildren<CharacterInput>(Inactive::Include) : nullptr;
}

/// The highest level floor under `topo` within `alcance`, of what `serve` accepts.
template <class Serve> std::optional<Vec3> Chao(Vec3 topo, float alcance, Serve serve) {
    // Keeps the hit with the greatest height, because the hits are not assumed to come sorted. The
    // result is empty if none is level enough and accepted.
    std::array<RayHit, 16>& toques = *s_Toques;
    const int n = Physics::raycastAll(topo, Vec3::down(), toques, alcance, Physics::kDefaultMask, Triggers::Ignore);
    std::optional<Vec3> melhor;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = toques[size_t(i)];
        if (!toque.collider || toque.normal.y < k_ChaoMinimo || !serve(toque)) continue;
        if (!melhor || toque.point.y > melhor->y) melhor = toque.point;
    }
    return melhor;
}

} // namespace

bool MissaoDaXJ6::Interagindo() {
    const Ref<MissaoDaXJ6> missao = Instancia();
    return missao && missao->m_InputEm;
}

void MissaoDaXJ6::DevolverControles() {
    // The exchange makes this a one-shot: it acts once after Destravar asks for it, and further
    // calls do nothing.
    if (!std::exchange(m_DevolverNoFim, false)) return;
    if (m_Handler) m_Handler->setEnabled(m_Devolver);
    // -1 means leave the motor's flag as it is; 0 and 1 are written to it as false and true.
    if (m_Locomocao && m_GameplayAoDevolver >= 0) m_Locomocao->setTakesGameplayInput(m_GameplayAoDevolver == 1);
    m_GameplayAoDevolver = -1;
}

void MissaoDaXJ6::Travar(bool cameraLivre) {
    // A second call while the lock is held changes nothing, not even the camera mode, so the saved
    // state stays that of the first call.
    if (m_InputEm) return;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return;
    // Taken again in the frame it was let go: what it gives back first.
    DevolverControles();
    m_InputEm = jogador;
    m_Locomocao = MotorDe(jogador);
    m_Handler = jogador->getInChildren<CharacterControls>(Inactive::Include);
    // With no controls component this is true, so that Destravar still gives the gameplay input
    // back.
    m_Devolver = !m_Handler || m_Handler->enabled();
    m_Fixo = jogador->transform()->position();
    m_RotacaoFixa = jogador->transform()->rotation();
    if (m_Handler) m_Handler->setEnabled(false);
    // A walk already running would go on moving him under the lock.
    if (m_Locomocao)
        if (const Ref<MoveTowardsAbility> andar = m_Locomocao->ability<MoveTowardsAbility>();
            andar && andar->isActive())
            andar->forceStop();
    m_CameraLivre = cameraLivre;
    const Ref<CharacterInput> entrada = EntradaDe(jogador, m_Locomocao);
    // Must be read before setTakesGameplayInput below overwrites it. A player without an input
    // component counts as having had it on.
    m_GameplayAntes = !entrada || (entrada->enabled() && (!m_Locomocao || m_Locomocao->takesGameplayInput()));
    m_CursorAntes = Mouse::locked();
    m_CursorVisivel = Mouse::visible();
    // With a free camera the motor goes on taking gameplay input; onLateUpdate zeroes the movement
    // instead.
    if (m_Locomocao) m_Locomocao->setTakesGameplayInput(cameraLivre);
    if (!cameraLivre) {
        Mouse::setLocked(false);
        Mouse::setVisible(true);
    } else if (!Device::current().isMobile()) {
        Mouse::setLocked(true);
        Mouse::setVisible(false);
    }
    if (m_Handler) m_Handler->setEnabled(false);
}

void MissaoDaXJ6::onLateUpdate() {
    // Comes before the lock test, since by now Destravar has already cleared m_InputEm.
    DevolverControles();
    if (!m_InputEm || Captura::Prendendo()) return;
    // Something else may have switched the controls back on since the last frame.
    if (m_Handler && m_Handler->enabled()) m_Handler->setEnabled(false);
    // During a scripted walk the motor is left alone: zeroing its input or placing him at m_Fixo,
    // which is then the goal, would override the walk.
    if (m_Aproximando || !m_Locomocao) return;
    m_Locomocao->setMoveInput({});
    if (!m_CameraLivre) m_Locomocao->place(m_Fixo, m_RotacaoFixa, {.snap = false, .stopAbilities = false});
}

void MissaoDaXJ6::Destravar() {
    // During an arrest the lock stays as it is, and nothing is given back here.
    if (!m_InputEm || Captura::Prendendo()) return;
    // After this frame's controls have run, so that the tap that freed him does not reach them.
    m_DevolverNoFim = true;
    // Worked out before m_CameraLivre is cleared below. With a free camera and gameplay input off
    // beforehand it gives 0; with the cursor free it gives 1; if the controls were already off, or
    // the game is paused, it gives -1.
    m_GameplayAoDevolver =
        m_Devolver && !KelsaControles::Pausa::Pausado() ? (m_CameraLivre ? m_GameplayAntes : true) : -1;
    m_InputEm = nullptr;
    m_CameraLivre = false;
    // A mission switched off has no end of the frame to wait for.
    if (!isActiveAndEnabled()) DevolverControles();
    Mouse::setLocked(m_CursorAntes);
    Mouse::setVisible(m_CursorVisivel);
}

// A character with no motor, or whose motor has no BikeDrive ability, counts as on foot; only an
// active one rules it out.
bool MissaoDaXJ6::EstaAPe(Ref<SceneObject> jogador) const {
    if (!jogador || !KelsaVeiculos::GaragemDoJogador::JogadorAPe()) return false;
    const Ref<CharacterMotor> motor = MotorDe(jogador);
    const Ref<KelsaBikeIntegration::BikeDrive> montar =
        motor ? motor->ability<KelsaBikeIntegration::BikeDrive>() : nullptr;
    return !montar || !montar->isActive();
}

// Sends him to p, turned to r, and returns false with no state changed if there is no motor, floor
// or walking ability. PararCaminhada must have run since any earlier walk, or the settings saved
// here would be the overridden ones.
bool MissaoDaXJ6::IniciarCaminhada(Vec3 p, Quat r) {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<CharacterMotor> motor = MotorDe(jogador);
    if (!motor || !m_PontoMecanico) return false;
    const Ref<Transform> raiz = jogador->transform();
    // The ray runs from 2 above p to 2 below it. The player's own colliders and vehicles are
    // passed over, so the goal never lands on his head or on a car roof.
    const std::optional<Vec3> chao = Chao(p + Vec3::up() * 2, 4, [&](const RayHit& toque) {
        return !DoJogador(*toque.collider, raiz.get()) && !DeVeiculo(*toque.collider);
    });
    if (!chao) return false;
    const Ref<MoveTowardsAbility> andar = motor->ability<MoveTowardsAbility>();
    if (!andar) {
        Aviso("CAMINHADA DO PERSONAGEM INDISPONÍVEL.");
        return false;
    }
    m_Locomocao = motor;
    m_Caminhada = andar;
    m_PontoAnterior = andar->target();
    // The ability belongs to the motor and is shared with other uses, so its settings are kept
    // here for PararCaminhada to put back.
    m_TeleporteAnterior = andar->teleportsWhenStuck;
    m_CaminhadaInputAnterior = andar->blocksGameplayInput;
    m_TimeoutAnterior = andar->stuckTimeout;
    andar->teleportsWhenStuck = false;
    andar->blocksGameplayInput = false;
    andar->stuckTimeout = k_SemProgressoDaCaminhada;
    const Vec3 alvo{p.x, chao->y, p.z};
    m_PontoMecanico->transform()->setPose(alvo, r);
    andar->walkTo(m_PontoMecanico);
    // From here on m_Fixo is the goal rather than the spot where he was locked; AtualizarCaminhada
    // measures against it.
    m_Fixo = alvo;
    m_RotacaoFixa = r;
    m_Aproximando = true;
    m_ChegarAte = Time::now() + k_PrazoDaCaminhada;
    m_Rotulo.clear();
    m_Contexto = nullptr;
    return true;
}

void MissaoDaXJ6::PararCaminhada() {
    // Clearing m_Caminhada first makes a repeated call harmless and keeps the saved settings from
    // being written back twice.
    const Ref<MoveTowardsAbility> andar = std::exchange(m_Caminhada, nullptr);
    if (!andar) return;
    if (andar->isActive()) andar->forceStop();
    andar->teleportsWhenStuck = m_TeleporteAnterior;
    andar->blocksGameplayInput = m_CaminhadaInputAnterior;
    andar->stuckTimeout = m_TimeoutAnterior;
    m_PontoAnterior = nullptr;
}

void MissaoDaXJ6::AtualizarCaminhada() {
    if (!m_Aproximando) return;
    const bool doCaixa = m_CaixaEmInteracao != nullptr;
    // A police chase breaks off every walk but the one to the cash machine. The deadline, 9
    // seconds after the start, applies to all of them.
    if ((!doCaixa && DinheiroSujo::Perseguido()) || Time::now() > m_ChegarAte) return CancelarCaminhada();
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!jogador) return CancelarCaminhada();
    const Vec3 aqui = jogador->position();

    bool chegou = false;
    const bool andando = m_Caminhada && m_Caminhada->isActive();
    // Only walks other than the cash machine's can end early here; on that route each leg runs
    // until the ability stops by itself.
    if (andando && !doCaixa) {
        const float w = (m_Fixo - aqui).flat().length();
        const float agora = Time::now();
        if (agora >= m_ConferirParadoEm) {
            // He is sampled every 0.35 s. At 0.4 from the goal, having moved 0.02 since the last
            // sample, he counts as there (0.4 < 0.55 and 0.02 < 0.03); at 0.7 he would not,
            // however still he stood.
            if (w < k_QuaseLa && m_ConferirParadoEm > 0) {
                const float andou = distance(aqui, m_PosAnterior);
                m_PosAnterior = aqui;
                m_ConferirParadoEm = agora + k_IntervaloDoParado;
                // Held up short of the goal by something in the way counts as there.
                chegou = w < k_Chegou || andou < k_Parado;
            } else {
                m_PosAnterior = aqui;
                m_ConferirParadoEm = agora + k_IntervaloDoParado;
                chegou = w < k_Chegou;
            }
        } else {
            chegou = w < k_Chegou;
        }
    }
    // Also falls through when the ability has stopped by itself, whether it got there or gave up;
    // the distance test below tells the two apart.
    if (andando && !chegou) return;

    // Cleared before the next step, because the next leg of a route sets it again in
    // IniciarCaminhada.
    m_Aproximando = false;
    PararCaminhada();
    if (distance(aqui, m_Fixo) > (doCaixa ? k_LongeDoCaixa : k_LongeDoPonto)) return CancelarCaminhada();
    // Fixes him where he really stopped, not at the goal, so that he does not jump the last
    // stretch.
    m_Fixo = NoChaoDoMecanico(aqui);
    if (m_Locomocao) m_Locomocao->place(m_Fixo, m_RotacaoFixa, {.snap = false, .stopAbilities = false});

    if (m_IndoAMicha) return ComecarMicha();
    if (doCaixa) {
        // For a route of three points the counter goes 1, 2, 3: the first two values start another
        // leg and the third plants the bomb.
        ++m_TrechoDoCaixa;
        if (m_TrechoDoCaixa >= int(m_RotaDoCaixa.size())) {
            // The local reference stays usable even if the call ends in TerminarInteracao, which
            // clears the member.
            const Ref<CaixaEletronico> caixa = m_CaixaEmInteracao;
            if (!caixa->ConfirmarPlantio()) caixa->CancelarPlantio();
            return;
        }
        if (!IniciarCaminhada(m_RotaDoCaixa[size_t(m_TrechoDoCaixa)], GiroDoTrecho())) CancelarCaminhada();
        return;
    }
    if (m_AndandoParaPeca) {
        // The cut starts only if the key is still held on arrival; otherwise he is set free.
        if (SegurandoDesmanche()) return ComecarCorte();
        m_AndandoParaPeca = false;
        Destravar();
    }
}

void MissaoDaXJ6::CancelarCaminhada() {
    // The branches are tested in the same order as on arrival, so that exactly one interaction is
    // undone and its own message shown.
    if (m_IndoAMicha) {
        m_IndoAMicha = false;
        m_Aproximando = false;
        PararCaminhada();
        if (m_Pose) m_Pose->Parar();
        if (const Ref<AnimacaoDoT> t = AnimacaoDoT::Instancia()) t->Guardar();
        Destravar();
        Aviso("NÃO DEU PARA CHEGAR NA IGNIÇÃO. LIBERE O CAMINHO.");
    } else if (m_AndandoParaPeca) {
        m_AndandoParaPeca = false;
        m_Aproximando = false;
        PararCaminhada();
        Destravar();
        Aviso("NÃO DEU PARA CHEGAR NA PEÇA. LIBERE O CAMINHO.");
    } else if (m_CaixaEmInteracao) {
        m_CaixaEmInteracao->CancelarPlantio();
        Aviso("CAMINHO BLOQUEADO. APROXIME-SE DA FRENTE DO CAIXA.");
    } else {
        InterromperDesmanche();
        Aviso("TRABALHO INTERROMPIDO. LIBERE O CAMINHO E DESPISTE A POLÍCIA.");
    }
}

void MissaoDaXJ6::Largar() {
    // Nothing is locked, walking or being cut, so there is nothing to drop.
    if (!m_InputEm && !m_Aproximando && !m_Cortando) return;
    if (m_CaixaEmInteracao) m_CaixaEmInteracao->CancelarPlantio();
    InterromperDesmanche();
}

// Looks from 1 above p to 1.2 below for the floor nearest in height to p, where Chao takes the
// highest: under a roof or beside a step he stays on his own level. Returns p itself if no floor
// is found.
Vec3 MissaoDaXJ6::NoChaoDoMecanico(Vec3 p) const {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    const Ref<Transform> pilha = m_Desmanche ? m_Desmanche->transform() : nullptr;
    std::array<RayHit, 16>& toques = *s_Toques;
    const int n =
        Physics::raycastAll(p + Vec3::up(), Vec3::down(), toques, 2.2f, Physics::kDefaultMask, Triggers::Ignore);
    std::optional<float> melhor;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = toques[size_t(i)];
        if (!toque.collider || toque.normal.y < k_ChaoMinimo || toque.body) continue;
        if (DoJogador(*toque.collider, jogador.get()) || DeVeiculo(*toque.collider)) continue;
        // The dismantling place's own colliders are no floor to stand on.
        if (pilha && toque.collider->transform()->isChildOf(pilha.get())) continue;
        if (!melhor || std::abs(toque.point.y - p.y) < std::abs(*melhor - p.y)) melhor = toque.point.y;
    }
    if (!melhor) return p;
    const float diferenca = std::abs(*melhor - p.y);
    // A difference of 0.02 or less is ignored, which keeps p exact instead of shifting him by a
    // hair.
    return diferenca > 0.02f && diferenca < 1.2f ? Vec3{p.x, *melhor, p.z} : p;
}

bool MissaoDaXJ6::AproximarDoCaixa(Ref<CaixaEletronico> caixa) {
    if (!caixa || m_InputEm || !m_PontoMecanico) return false;
    Fechar();
    // The lock must come before the walk: Travar stops a running walk and sets m_Fixo to where he
    // stands, which would wipe out the goal.
    Travar(true);
    m_CaixaEmInteracao = caixa;
    m_RotaDoCaixa = caixa->RotaDePlantio(JogadorAtivo::Objeto());
    m_TrechoDoCaixa = 0;
    if (!m_RotaDoCaixa.empty() && IniciarCaminhada(m_RotaDoCaixa.front(), GiroDoTrecho())) return true;
    // Undoes the lock and the route just set, so that a refusal leaves him free.
    TerminarInteracao();
    return false;
}

// Faces along the current leg towards the next point, and on the last one towards the spot where
// the bomb goes. Without a route, or with points closer than about 0.03, the present rotation is
// kept, since so short a vector gives no sure direction.
Quat MissaoDaXJ6::GiroDoTrecho() const {
    if (!m_CaixaEmInteracao || m_RotaDoCaixa.empty()) return m_RotacaoFixa;
    const size_t i = size_t(std::clamp(m_TrechoDoCaixa, 0, int(m_RotaDoCaixa.size()) - 1));
    const Vec3 proximo = i + 1 < m_RotaDoCaixa.size() ? m_RotaDoCaixa[i + 1] : m_CaixaEmInteracao->AlvoDePlantio();
    const Vec3 rumo = (proximo - m_RotaDoCaixa[i]).flat();
    if (rumo.lengthSquared() <= 0.001f) return m_RotacaoFixa;
    return Quat::look(rumo, Vec3::up());
}

void MissaoDaXJ6::ComecarInteracao(Vec3 alvo) {
    // Does nothing if the approach already holds the lock, but lets the interaction begin without
    // a walk too.
    Travar(true);
    if (!m_Pose) return;
    m_Pose->Ativa = true;
    m_Pose->Soldando = false;
    m_Pose->ArmandoBomba = m_CaixaEmInteracao != nullptr;
    m_Pose->Alvo = alvo;
    m_Pose->Progresso = 0;
}

void MissaoDaXJ6::AtualizarPlantio(float progresso) {
    if (m_CaixaEmInteracao && m_Pose) m_Pose->Progresso = math::clamp01(progresso);
}

// Ends an interaction from whatever stage it is in; each step copes with there being nothing to
// stop. The lock is released last.
void MissaoDaXJ6::TerminarInteracao() {
    m_Aproximando = false;
    PararCaminhada();
    m_CaixaEmInteracao = nullptr;
    m_RotaDoCaixa.clear();
    if (m_Pose) m_Pose->Parar();
    Destravar();
}

} // namespace KelsaXJ6
