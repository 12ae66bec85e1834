// The balaclava pulled down over the face, or rolled up and off, with both hands; it waits for the helmet to be off
// and for the cap to come off first.

#include "engine/animation/Animator.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/PoseDoCapacete.h"

namespace KelsaPersonagem {
namespace {

// Rises from 0 to 1 at x = 0.5 and falls back to 0 at x = 1; the clamp keeps it at rest before and
// after.
float Sino(float x) {
    return std::sin(math::kPi * math::clamp01(x));
}

} // namespace

// A request during a balaclava gesture is ignored without a word. The work uniform blocks only
// putting it on, so one already worn can still come off.
void Capacete::PedirBalaclava(bool por, Balaclava& b) {
    if (DeBalaclava(m_Estado.Atual)) return;
    if (por && UniformeDeTrabalho::JogadorDeUniforme()) return Avisar("Skin de trabalho não usa balaclava.");
    if (m_Estado.Posto || m_Estado.Atual == Acao::Por || m_Estado.Atual == Acao::Tirar)
        return Avisar("Tire o capacete primeiro.");
    if (const std::optional<std::string> recusa = PorQueNaoPode("na balaclava")) return Avisar(*recusa);
    if (!PegarOAnimador() || !b.Vestir()) return;
    if (!m_Gravada || !BoneNaCabeca()) return ComecarBalaclava(por, b);
    // Vestir has already dressed it, so it must stay rolled and hidden while the cap is coming
    // off.
    if (por) {
        b.Enrolar(1);
        b.Visivel(false);
    }
    // The queue is filled before ComecarBone because that call may find nothing to animate and go
    // straight to the next entry. The order becomes cap off, balaclava, cap on.
    m_Estado.Fila.push_back(por ? Acao::BalaclavaPor : Acao::BalaclavaTirar);
    m_Estado.Fila.push_back(Acao::BonePor);
    ComecarBone(false);
}

void Capacete::ComecarBalaclava(bool por, Balaclava& b) {
    b.Pedido(por);
    // Without the recorded pose there is no gesture: the balaclava jumps to its end state.
    if (!m_Gravada) return b.Final(por);
    Comecar(por ? Acao::BalaclavaPor : Acao::BalaclavaTirar);
    // The start of each gesture: putting on begins rolled and hidden, taking off begins unrolled
    // and visible.
    b.Enrolar(por ? 1 : 0);
    b.Visivel(!por);
}

void Capacete::AtualizarBalaclava() {
    const Ref<Balaclava> b = Balaclava::Instancia();
    const bool por = m_Estado.Atual == Acao::BalaclavaPor;
    if (!m_Gravada || !b || !b->Vestida()) {
        if (b) b->Final(por);
        return Terminar();
    }
    // NaN in AbortadoEm means not aborted, so the obstacle check stops after the first abort.
    if (std::isnan(m_Estado.AbortadoEm)) {
        std::string motivo;
        if (Travou(motivo)) Abortar(motivo, false);
    }
    const float agora = Time::now();
    const bool abortado = !std::isnan(m_Estado.AbortadoEm);
    const float t = Tau(agora);
    const float fade = Fade(agora);
    // A normal gesture ends by its duration and sets the final state; an aborted one ends when its
    // fade reaches zero.
    if (!abortado && t >= (por ? k_DuracaoBalaclavaPor : k_DuracaoBalaclavaTirar)) {
        b->Final(por);
        return Terminar();
    }
    if (abortado && fade <= 0) return Terminar();
    PosarBalaclava(*b, MatrizDaCabeca(), !por, abortado, t, fade);
}

void Capacete::PosarBalaclava(Balaclava& b, const Mat4& cabeca, bool tirando, bool abortado, float t, float fade) {
    GuardarBase();
    const CurvasDaBalaclava c = PesosDaBalaclava(t, tirando);
    const float braco = c.Braco * fade, contato = c.Contato * fade;
    for (int lado = 0; lado < 2; ++lado) m_Gravada->AplicarBraco(lado, c.TempoDoClipe, 0.45f * braco, braco, braco);
    // The lean lasts from t = 0.55 to 1.35 and peaks at 5 times fade when t = 0.95.
    m_Gravada->Inclinar(m_Animador->transform()->right(), Sino((t - 0.55f) / 0.8f) * 5 * fade);
    float enrolado = c.Enrolado;
    if (!abortado) {
        b.Enrolar(c.Enrolado);
        b.Visivel(c.Visivel);
    } else {
        // After an abort the balaclava is no longer moved here; the hands fade out aimed at the
        // shape the gesture would have ended in, 1 for off and 0 for on.
        enrolado = tirando ? 1 : 0;
    }
    if (contato > 1e-4f) MaosNaBalaclava(b, cabeca, enrolado, contato, c.Soltando);
}

void Capacete::MaosNaBalaclava(Balaclava& b, const Mat4& cabeca, float enrolado, float contato, float soltando) {
    static constexpr std::array<HumanBone, 6> ossos{HumanBone::LeftUpperArm,  HumanBone::LeftLowerArm,
                                                    HumanBone::LeftHand,      HumanBone::RightUpperArm,
                                                    HumanBone::RightLowerArm, HumanBone::RightHand};
    const Transform& corpo = *m_Animador->transform();
    for (int lado = 0; lado < 2; ++lado) {
        // The bones are listed three a side, left first, so side 1 starts at index 3. A side that
        // lacks one of its three is skipped and the other still moves.
        const size_t i = size_t(lado) * 3;
        if (!m_Gravada->Osso(ossos[i]) || !m_Gravada->Osso(ossos[i + 1]) || !m_Gravada->Osso(ossos[i + 2])) continue;
        Vec3 ponto, palma, dedos;
        b.Pega(lado, enrolado, cabeca, ponto, palma, dedos);
        const Quat R = m_Gravada->RotacaoDaMao(lado, dedos, palma);
        // Mirrors the sideways part of the direction below, so that each arm is sent outwards on
        // its own side.
        const float w = lado == 0 ? -1.0f : 1.0f;
        MaoNatural(lado, ponto, R, corpo.right() * (w * 0.8f) + corpo.forward() * 0.35f - corpo.up() * 0.4f, contato,
                   soltando);
    }
}

} // namespace KelsaPersonagem
