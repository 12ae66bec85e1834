// The helmet gestures over time: on and off with both hands, and a part with the left index.

#include "engine/animation/Animator.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PoseDoCapacete.h"

namespace KelsaPersonagem {
namespace {

float Sino(float x) {
    return std::sin(math::kPi * math::clamp01(x));
}

} // namespace

// Taking off leaves the object where it is until AtualizarPorTirar detaches it. Putting on
// detaches it, hides it and parks it at the start of the path, so that it is already in place when
// it is first shown.
void Capacete::ComecarCapacete(bool por) {
    Comecar(por ? Acao::Por : Acao::Tirar);
    if (!por) return;
    ColocarNaCabeca(false);
    Mostrar(false);
    NoCaminho(0, false);
}

// The path is an offset from the seated pose, recomputed on each call, so the helmet keeps
// following the head while the body moves. The offset's x goes along the body's up and its y along
// forward, both times the body's scale.
void Capacete::NoCaminho(float tau, bool tirando) {
    if (!m_Objeto.Objeto || !m_Animador) return;
    Vec3 P, S;
    Quat R;
    PoseDeEncaixe(P, R, S);
    Vec2 p;
    float inclinacao = 0;
    Caminho(tau, tirando, p, inclinacao);
    Transform& objeto = *m_Objeto.Objeto;
    // Without a parent, the local scale set below is also the world scale.
    if (objeto.parent()) objeto.setParent(nullptr, Keep::World);
    const Transform& corpo = *m_Animador->transform();
    const float s = Escala();
    objeto.setPosition(P + (corpo.up() * p.x + corpo.forward() * p.y) * s);
    objeto.setRotation(R * Quat::angleAxis(-inclinacao, Vec3::right()));
    objeto.setLocalScale(S);
}

void Capacete::AtualizarPorTirar() {
    // The order matters from here on: stall check, end check, recorded arms and lean, then the
    // helmet, and the hands last, since they reach for where the helmet is in this frame.
    if (!m_Gravada) return Terminar();
    const bool tirando = m_Estado.Atual == Acao::Tirar;
    const bool abortado = !std::isnan(m_Estado.AbortadoEm);
    std::string motivo;
    if (!abortado && Travou(motivo)) Abortar(motivo, false);
    const float agora = Time::now();
    const PesosAgora pesos = Pesos(agora);
    const float t = pesos.Tau;
    // The abort time is read again because Abortar may just have run. An aborted gesture ends when
    // its fade reaches zero, a normal one at its full duration.
    const bool fim =
        !std::isnan(m_Estado.AbortadoEm) ? Fade(agora) <= 0 : t >= (tirando ? k_DuracaoTirar : k_DuracaoPor);
    if (fim) {
        // The end forces the final state even after an abort or a long frame that skipped a
        // threshold: off means detached and hidden, on means seated.
        if (tirando) {
            if (m_Estado.NaCabeca) ColocarNaCabeca(false);
            if (m_Objeto.Objeto->object()->activeSelf()) {
                Mostrar(false);
                if (m_Objeto.Pecas) m_Objeto.Pecas->FecharTudo(true);
            }
        } else if (!m_Estado.NaCabeca) {
            ColocarNaCabeca(true);
        }
        return Terminar();
    }
    const bool vivo = std::isnan(m_Estado.AbortadoEm);
    float braco = 0, contato = 0, soltando = 0, tClip = 0;
    PesosPorTirar(t, tirando, braco, contato, soltando, tClip);
    // Must come before AplicarBraco: these are the arms as they were without the gesture, and the
    // release brings the hands back to them.
    GuardarBase();
    for (int lado = 0; lado < 2; ++lado)
        m_Gravada->AplicarBraco(lado, tClip, 0.45f * pesos.Braco, pesos.Braco, pesos.Braco);
    const float fade = Fade(agora);
    // Taking off leans between 0.4 and 0.8 s with a 5 degree peak at 0.6 s. Putting on leans
    // between 0.95 and 1.35 s, with 6 degrees at 1.15 s.
    const float inclinar = tirando ? Sino((t - 0.4f) / 0.4f) * 5 * fade : Sino((t - 0.95f) / 0.4f) * 6 * fade;
    m_Gravada->Inclinar(m_Animador->transform()->right(), inclinar);

    if (!tirando) {
        // An aborted gesture crosses no more thresholds, so the helmet stays attached or loose
        // until the fade ends.
        if (vivo && !m_Estado.NaCabeca && t >= k_EncaixaPor) ColocarNaCabeca(true);
        if (!m_Estado.NaCabeca) {
            NoCaminho(t, false);
            if (vivo && t >= k_AparecePor) Mostrar(true);
        }
    } else {
        if (vivo && m_Estado.NaCabeca && t >= k_SaiTirar) ColocarNaCabeca(false);
        if (!m_Estado.NaCabeca) {
            NoCaminho(t, true);
            if (vivo && t >= k_SomeTirar && m_Objeto.Objeto->object()->activeSelf()) {
                Mostrar(false);
                if (m_Objeto.Pecas) m_Objeto.Pecas->FecharTudo(true);
            }
        }
    }
    if (pesos.Contato > 1e-4f) {
        MedirOCapacete();
        MaosNoCapacete(pesos.Contato, soltando, DedosParaTras(t, tirando));
    }
}

void Capacete::AtualizarGesto() {
    if (!m_Gravada || !m_Objeto.Pecas) return Terminar();
    if (std::isnan(m_Estado.AbortadoEm)) {
        std::string motivo;
        if (Travou(motivo)) Abortar(motivo, false);
    }
    const float agora = Time::now();
    float t;
    if (std::isnan(m_Estado.AbortadoEm)) {
        t = agora - m_Estado.Inicio;
        // `Disparou` makes the part toggle once per gesture, even though this condition holds on
        // all later frames.
        if (!m_Gesto.Disparou && t >= k_GestoDisparo) {
            m_Objeto.Pecas->Alternar(m_Gesto.DoBotao);
            m_Gesto.Disparou = true;
        }
        if (t >= m_Gesto.TauFim + k_GestoVolta) return Terminar();
    } else {
        // After an abort the gesture's time is frozen and the fade alone carries the pose out. A
        // part that has not been toggled yet stays as it is.
        t = m_Estado.TauDoAborto;
        if (Fade(agora) <= 0) return Terminar();
    }
    const PesosAgora pesos = Pesos(agora);
    if (pesos.Braco <= 1e-4f && pesos.Dedos <= 1e-4f) return;
    m_Gravada->AplicarBraco(0, k_QuadroDoGesto, 0.12f * pesos.Braco, 0.25f * pesos.Braco, 0);
    m_Gravada->Inclinar(m_Animador->transform()->forward(), 4 * pesos.Braco);
    // Measured after the lean, which can move the head and the helmet with it.
    MedirOCapacete();
    IndicadorNaPeca(t, pesos.Braco, pesos.Dedos);
}

} // namespace KelsaPersonagem
