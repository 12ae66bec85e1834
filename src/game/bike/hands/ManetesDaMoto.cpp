/*
 * Turns the bike's state into three signals: clutch pull, brake pull and the left foot's kick.
 * Each late update first detects gear changes, then advances the timed gestures, the held clutch,
 * the brake request and the freedom of each hand, and finally combines them into Embreagem, Freio
 * and PeNoCambio before the rider is posed. Enabled instances keep themselves in a shared list,
 * through which others find the one belonging to a bike.
 */
#include "game/bike/hands/ManetesDaMoto.h"

#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/BorrachaoEmMovimento.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/character/outfit/Capacete.h"

namespace KelsaBikeIntegration {
namespace {

Static<std::vector<Ref<ManetesDaMoto>>> s_Todas;

// NaN marks "not forced", since any number from 0 to 1 is a valid pull. It has to be tested with
// isnan, because NaN never equals itself.
constexpr float kNaoForcado = std::numeric_limits<float>::quiet_NaN();

/// Moves toward the target by at most `passo`; a frame of no time takes it at once.
float Aproximar(float x, float alvo, float passo, float dt) {
    return dt <= 0 ? alvo : math::moveTowards(x, alvo, passo);
}

/// Eases at `dt / tempo`, with one time for pulling in and another for letting go.
float Puxar(float x, float alvo, float dt, float subida, float descida) {
    // With a rise time of 0.1 and frames of 0.02, the value moves 0.2 per frame and a full pull
    // takes five.
    return Aproximar(x, alvo, dt / (alvo > x ? subida : descida), dt);
}

bool Ligado(const Behaviour* parte) {
    return parte && parte->isActiveAndEnabled();
}

} // namespace

Static<float> ManetesDaMoto::FreioComumNaManete{k_FreioComumNaManete};
Static<float> ManetesDaMoto::EmbreagemForcada{kNaoForcado};
Static<float> ManetesDaMoto::FreioForcado{kNaoForcado};

void ManetesDaMoto::NoBoot() {
    (*s_Todas).clear();
    EsquecerOsDedos();
    Padrao();
}

const std::vector<Ref<ManetesDaMoto>>& ManetesDaMoto::Todas() {
    return s_Todas;
}

// Searches enabled instances only, since onDisable takes them off the list; a null bike finds
// nothing.
Ref<ManetesDaMoto> ManetesDaMoto::De(Ref<Brivo_Pro::BrivoBikeController> moto) {
    for (const Ref<ManetesDaMoto>& manetes : *s_Todas)
        if (moto && manetes && manetes->m_Lqm == moto) return manetes;
    return nullptr;
}

void ManetesDaMoto::onCreate() {
    m_Ponte = get<LqmBikeDriveSource>();
    // The controller known to the drive source comes first; the one on this object is the
    // fallback.
    m_Lqm = m_Ponte && m_Ponte->Controlador() ? m_Ponte->Controlador() : get<Brivo_Pro::BrivoBikeController>();
    m_Corte = get<CorteDeGiro>();
    m_Rl = get<RLDaMoto>();
    m_Som = get<LqmBikeEngineSound>();
    LerRepouso();
    m_Fechamento.fill(-1);
    m_FolgaEscrita.fill(std::numeric_limits<float>::quiet_NaN());
    m_AlturaDaBusca.fill(*AlturaDaPolpaNaLamina);
}

void ManetesDaMoto::onEnable() {
    // The check keeps an instance from being listed twice.
    if (std::ranges::find(*s_Todas, Ref<ManetesDaMoto>(this)) == (*s_Todas).end()) (*s_Todas).emplace_back(this);
}

void ManetesDaMoto::onDisable() {
    std::erase(*s_Todas, Ref<ManetesDaMoto>(this));
    // Back to rest, but only a lever that is still the configured one.
    if (m_RepousoLidoE && m_RepousoLidoE == maneteDaEmbreagem)
        m_RepousoLidoE->setLocalPose(m_PosRepousoE, m_RotRepousoE);
    if (m_RepousoLidoD && m_RepousoLidoD == maneteDoFreio) m_RepousoLidoD->setLocalPose(m_PosRepousoD, m_RotRepousoD);
    Embreagem = Freio = PeNoCambio = 0;
    m_GrausE = m_GrausD = std::numeric_limits<float>::quiet_NaN();
}

void ManetesDaMoto::onLateUpdate() {
    if (!m_Ponte || !m_Ponte->isActiveAndEnabled()) return;
    AtualizarSinais(Time::delta());
    LerRepouso();
    Posar(m_Ponte->AnimadorDoPiloto(), math::clamp01(m_Ponte->PesoDoPiloto()), m_Ponte->Montado());
}

// Also guards the pointers: the helpers that take ativa use m_Lqm and m_Ponte without a check once
// it is true.
bool ManetesDaMoto::Ativa() const {
    return m_Lqm && m_Ponte && m_Ponte->Montado();
}

// A delayed pulse: eased rise, hold at 1, eased fall. With a delay of 0.1, rise 0.2, hold 0.3 and
// fall 0.4, it is halfway up at 0.2, full from 0.3 to 0.6 and zero from 1.0. The small minimums
// avoid a division by zero.
float ManetesDaMoto::Envelope(float t, float atraso, float subida, float segura, float solta) {
    const float u = t - atraso;
    if (u <= 0) return 0;
    if (u < subida) return Suave(u / math::max(subida, 0.0001f));
    if (u - subida < segura) return 1;
    if (u - subida - segura < solta) return Suave(1 - (u - subida - segura) / math::max(solta, 0.0001f));
    return 0;
}

// Solves y = 3x² - 2x³ for x between 0 and 1, so a height on the eased curve gives back its time:
// 0.5 gives 0.5 and 0.15625 gives 0.25.
float ManetesDaMoto::InversoDoSuave(float y) {
    y = math::clamp01(y);
    return math::clamp01(0.5f - std::sin(std::asin(1 - 2 * y) / 3));
}

// Turns the rest pose about the pivot, always from rest and never from the last pose, so no error
// builds up. Without an angle or an axis the rest pose comes back unchanged.
Pose ManetesDaMoto::PoseDaManete(Vec3 posicaoDeRepouso, Quat giroDeRepouso, Vec3 pivo, Vec3 eixo, float graus) {
    if (math::abs(graus) < 0.00001f || eixo.lengthSquared() < 1e-8f) return {posicaoDeRepouso, giroDeRepouso};
    const Quat q = Quat::angleAxis(graus, eixo.normalized());
    return {pivo + q * (posicaoDeRepouso - pivo), q * giroDeRepouso};
}

void ManetesDaMoto::TrocasDeMarcha(bool ativa) {
    if (!ativa) {
        m_Marcha = std::numeric_limits<int>::min();
        m_NeutroVisto = false;
        return;
    }
    if (!m_Cambio) m_Cambio = CambioDaMoto::De(m_Lqm);
    const int marcha = m_Lqm->currentGear;
    const bool neutro = m_Cambio && m_Cambio->Neutro();
    // The first active frame only records gear and neutral, so getting on the bike is not taken
    // for a shift.
    if (m_Marcha == std::numeric_limits<int>::min()) {
        m_Marcha = marcha;
        m_NeutroVisto = neutro;
    }
    float sentido = 0;
    bool trocou = false;
    if (marcha != m_Marcha) {
        sentido = marcha > m_Marcha ? 1 : -1;
        m_Marcha = marcha;
        trocou = true;
    }
    if (neutro != m_NeutroVisto) {
        m_NeutroVisto = neutro;
        // Neutral counts as a shift only on a manual gearbox, and its direction then overrides
        // that of the gear number: down into neutral, up out of it.
        if (m_Cambio && m_Cambio->Manual()) {
            sentido = neutro ? -1 : 1;
            trocou = true;
        }
    }
    const float agora = Time::now();
    // A change inside the lock time plays no gesture, but it is already recorded above and will
    // not fire later.
    if (trocou && agora - m_UltimaTroca > k_TravaDaTroca) {
        m_UltimaTroca = agora;
        // A running blip re-enters its rise where it stands, so it never dips.
        m_DesdeAEmbreagem = InversoDoSuave(m_EnvelopeDaEmbreagem) * k_SubidaDaEmbreagem;
        // A second shift the same way resumes the kick at its present height and skips the delay;
        // one the other way starts over.
        const bool mesmoChute = m_DesdeOPe >= 0 && m_EnvelopeDoPe > 0.001f && sentido == m_SentidoDoPe;
        m_DesdeOPe = mesmoChute ? k_AtrasoDoPe + InversoDoSuave(m_EnvelopeDoPe) * k_SubidaDoPe : 0;
        m_SentidoDoPe = sentido;
        // Tells AtualizarSinais not to advance the timers in this frame, so the gestures begin
        // exactly where they were set.
        m_TrocouAgora = true;
    }
}

float ManetesDaMoto::PedidoDoFreio(bool ativa) {
    if (!ativa) return 0;
    // Only while the stunt is asked for or running: every bike carries it, and ordinary braking must still reach the
    // lever.
    if (Ligado(m_Rl.get()) && (m_Rl->Pedindo() || m_Rl->EmRL()))
        return math::clamp01(math::max(m_Rl->Pressao(), m_Rl->Pedindo() ? k_FreioDoRlPedindo : 0));
    // During a burnout a missing part is looked for only once; outside one the flag is cleared
    // below, so the search can happen again.
    if (!m_Borrachao && !m_ProcurouBorrachao) {
        m_Borrachao = get<BorrachaoEmMovimento>();
        m_ProcurouBorrachao = true;
    }
    if (m_Lqm->isDoingBurnout || (m_Borrachao && m_Borrachao->NoBorrachao())) {
        return m_Borrachao && m_Borrachao->Rolando() ? k_FreioNoBorrachaoRolando : k_FreioNoBorrachao;
    }
    m_ProcurouBorrachao = false;
    // The reverse input counts as front braking only while rolling forward with the front wheel
    // down, so backing up does not pull the lever.
    if (m_Lqm->frontWheelIsGrounded && m_Lqm->wheelieAngle < 1 && m_Lqm->localBikeVelocity.z > 0.1f)
        return math::clamp01(m_Lqm->bikeInput.Reverse) * *FreioComumNaManete;
    return 0;
}

// Works out how far each hand is off the bar and moves its freedom to pull toward the rest. A left
// hand 0.25 away with a rider weight of 0.8 aims at 0.6. While the key holds the bike locked, both
// aims stay 0.
void ManetesDaMoto::MaosForaDoGuidao(bool ativa, float dt) {
    float alvoE = 0, alvoD = 0;
    if (ativa) {
        const Ref<Animator> piloto = m_Ponte->AnimadorDoPiloto();
        m_SoltaE =
            math::max(math::max(ManobrasDaMoto::PesoDaMaoSolta(m_Ponte, 0), ChaveDaMoto::PesoDaMaoNaChave(m_Ponte)),
                      KelsaPersonagem::Capacete::PesoDaMao(piloto, 0));
        m_SoltaD =
            math::max(ManobrasDaMoto::PesoDaMaoSolta(m_Ponte, 1), KelsaPersonagem::Capacete::PesoDaMao(piloto, 1));
        if (!ChaveDaMoto::Travada()) {
            const float w = math::clamp01(m_Ponte->PesoDoPiloto());
            alvoE = (1 - math::max(ManobrasDaMoto::PesoMaoNoAsfalto(m_Ponte), m_SoltaE)) * w;
            alvoD = (1 - m_SoltaD) * w;
        }
    } else {
        m_SoltaE = m_SoltaD = 0;
    }
    m_LivreE = Aproximar(m_LivreE, alvoE, dt / k_TempoDaMaoLivre, dt);
    m_LivreD = Aproximar(m_LivreD, alvoD, dt / k_TempoDaMaoLivre, dt);
}

void ManetesDaMoto::GestoDoPunho(bool ativa, float dt) {
    if (!ativa) {
        m_GestoDoAcelerador = 0;
        return;
    }
    float f = m_Lqm->canAccelerate ? math::clamp01(m_Lqm->bikeInput.Accelerate) : 0;
    if (Ligado(m_Corte.get()) && m_Corte->Ativo()) f = 1;
    const float g = Ligado(m_Som.get()) ? m_Som->Acelerada() * k_PunhoNaReduzida : 0;
    const float atual = m_GestoDoAcelerador;
    // Full travel takes 0.05 seconds when a blip leads or dies away, 0.125 when the throttle opens
    // and 0.1 when it closes.
    const float taxa = f < g || (g > 0.01f && g < atual) ? 20 : f > atual ? 8 : 10;
    m_GestoDoAcelerador = Aproximar(atual, math::max(f, g), taxa * dt, dt);
}

// TrocasDeMarcha must run first: it finds the gearbox used below and restarts the timers that the
// envelopes read.
void ManetesDaMoto::AtualizarSinais(float dt) {
    const bool ativa = Ativa();
    m_TrocouAgora = false;
    TrocasDeMarcha(ativa);

    if (!m_TrocouAgora) {
        const float blip = k_SubidaDaEmbreagem + k_SegurandoAEmbreagem + k_SoltandoAEmbreagem;
        const float chute = k_AtrasoDoPe + k_SubidaDoPe + k_SegurandoOPe + k_SoltandoOPe;
        // A timer of -1 means idle; it returns there once it has outlasted its whole gesture.
        if (m_DesdeAEmbreagem >= 0 && (m_DesdeAEmbreagem += dt) > blip) m_DesdeAEmbreagem = -1;
        if (m_DesdeOPe >= 0 && (m_DesdeOPe += dt) > chute) m_DesdeOPe = -1;
    }
    m_EnvelopeDaEmbreagem = m_DesdeAEmbreagem < 0 ? 0
                                                  : Envelope(m_DesdeAEmbreagem, 0, k_SubidaDaEmbreagem,
                                                             k_SegurandoAEmbreagem, k_SoltandoAEmbreagem);
    m_EnvelopeDoPe =
        m_DesdeOPe < 0 ? 0 : Envelope(m_DesdeOPe, k_AtrasoDoPe, k_SubidaDoPe, k_SegurandoOPe, k_SoltandoOPe);
    // The sign carries the direction: positive for an upshift, negative for a downshift.
    PeNoCambio = Aproximar(PeNoCambio, m_EnvelopeDoPe * m_SentidoDoPe, k_TaxaDoPe * dt, dt);

    // Held clutch.
    const float segurada = ativa && m_Cambio ? m_Cambio->EmbreagemNaMao() : 0;
    m_Segurada = Puxar(m_Segurada, segurada, dt, k_SubidaDaEmbreagem,
                       m_Cambio && m_Cambio->SoltouDeUmaVez() ? k_SoltandoDeUmaVez : k_SoltandoAEmbreagem);

    // The two-step holds the clutch in; letting it go with the throttle open drops it at once.
    const bool cortando = ativa && Ligado(m_Corte.get()) && m_Corte->CorteSegurado() && m_Lqm->wheelieAngle < 1;
    // m_Cortando still holds the last frame's value here, so this catches the moment of release.
    // It must come before the assignment below.
    if (!cortando && ativa && m_Cortando && m_Lqm->bikeInput.Accelerate > 0.5f) m_LargadaAte = Time::now() + k_Largada;
    m_Cortando = cortando;
    m_CorteNaMao = Puxar(m_CorteNaMao, cortando ? 1 : 0, dt, k_SubidaDaEmbreagem,
                         Time::now() < m_LargadaAte ? k_SoltandoDeUmaVez : k_SoltandoAEmbreagem);

    m_FreioPedido = Puxar(m_FreioPedido, PedidoDoFreio(ativa), dt, k_SubidaDoFreio, k_SoltandoOFreio);
    MaosForaDoGuidao(ativa, dt);
    GestoDoPunho(ativa, dt);

    // The strongest of the three clutch causes wins instead of their sum, and a hand off the bar
    // scales it down.
    Embreagem = m_LivreE * math::clamp01(math::max(m_EnvelopeDaEmbreagem, math::max(m_Segurada, m_CorteNaMao)));
    Freio = m_LivreD * math::clamp01(m_FreioPedido);
    // Forced values come last and replace the result outright, even when the hand is not free.
    if (!std::isnan(*EmbreagemForcada)) Embreagem = math::clamp01(*EmbreagemForcada);
    if (!std::isnan(*FreioForcado)) Freio = math::clamp01(*FreioForcado);
}

} // namespace KelsaBikeIntegration
