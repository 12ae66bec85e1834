// The right wrist rolled round the grip with the throttle, and the arm solver that puts it there without stretching
// the arm past its reach.

#include "game/bike/hands/DedosDoPiloto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {
namespace {

// Rolls the right wrist round the grip axis in step with the throttle gesture and bends the arm to
// follow. PunhoEmVoltaDaManopla takes the axis from the measured grip or, failing that, from
// EixoEstimado, shortens the roll until the wrist is within TetoDoPulso, and hands the target to
// DoisOssos. That solver writes the rotations of upper arm, forearm and hand, and keeps the
// elbow's side in a small shared table for when the arm is too straight to show it.
Vec3 Normalizar(Vec3 v) {
    const float l = v.length();
    return l <= 0.00001f ? Vec3() : v / l;
}

/// The last good elbow side of each upper arm, in its own space; emptied when full.
struct LadoDoCotovelo {
    // Only the first quantas entries are valid; the rest are leftovers or defaults.
    std::array<std::pair<EntityId, Vec3>, 64> entradas{};
    int quantas = 0;
};
Static<LadoDoCotovelo> s_LadoDoCotovelo;

// Returns a pointer into the table, or null if the arm is unknown. A later GuardarLado can
// overwrite the entry it points to.
Vec3* AcharLado(EntityId id) {
    LadoDoCotovelo& lados = *s_LadoDoCotovelo;
    for (int i = 0; i < lados.quantas; ++i)
        if (lados.entradas[i].first == id) return &lados.entradas[i].second;
    return nullptr;
}

void GuardarLado(EntityId id, Vec3 lado) {
    if (Vec3* achado = AcharLado(id)) {
        *achado = lado;
        return;
    }
    LadoDoCotovelo& lados = *s_LadoDoCotovelo;
    // With 64 arms stored, the next one resets the count and takes slot 0; the others are simply
    // learned again when their elbows next bend enough.
    if (lados.quantas >= static_cast<int>(lados.entradas.size())) lados.quantas = 0;
    lados.entradas[lados.quantas++] = {id, lado};
}

} // namespace

float ManetesDaMoto::GiroDaPonte() const {
    return m_Ponte ? m_Ponte->GiroDoAcelerador() : *GiroDoAcelerador;
}

Vec3 ManetesDaMoto::LadoDoGuidao(const Ref<Transform>& pai) const {
    if (m_Ponte) return m_Ponte->EixoDoAcelerador();
    return pai ? Normalizar(pai->right()) : Vec3::right();
}

// Estimates the grip's centre and axis from the hand's bones: wrist to middle finger gives the
// forward direction, and its cross product with the little-to-index line gives up. The sign flips
// between hands because they mirror each other. On false the outputs hold the palm and the world's
// right.
bool ManetesDaMoto::EixoEstimado(int mao, Vec3 palma, Quat desfaz, Vec3& centro, Vec3& eixo) const {
    const DedosDoPiloto& d = *m_Dedos;
    centro = palma;
    eixo = Vec3::right();
    const Ref<Transform>& meio = d.Ossos[mao * 15 + 6];
    const Ref<Transform>& indicador = d.Ossos[mao * 15 + 3];
    const Ref<Transform>& minimo = d.Ossos[mao * 15 + 12];
    if (!meio || !indicador || !minimo) return false;
    const Vec3 mao0 = d.Maos[mao]->position();
    const Vec3 frente = desfaz * (meio->position() - mao0);
    const Vec3 lado = cross(meio->position() - mao0, indicador->position() - minimo->position()) * (mao == 0 ? 1 : -1);
    const Vec3 cima = desfaz * lado;
    if (frente.lengthSquared() < 1e-10f || cima.lengthSquared() < 1e-10f) return false;
    const Quat q = Quat::look(frente, cima);
    centro = palma + q * k_ManoplaNaPalma;
    eixo = Normalizar(q * k_EixoDaManoplaNaPalma);
    return true;
}

// Sign that ties the roll to the blade's side of the grip: -1 when cross(a, n) points up, +1 when
// it points down. For a = (1,0,0) and n = (0,0,-1) the cross is (0,1,0), giving -1. Reversing the
// axis reverses the sign too, so the resulting roll keeps its direction. Without a usable blade
// direction the last sign is kept.
float ManetesDaMoto::SentidoDaManopla(int mao) {
    if (!TemLaminaMedida(mao)) return m_SentidoDaPegada[mao];
    const Vec3 a = m_EixoNoMundo[mao];
    Vec3 f, cima;
    DirecoesDaLamina(mao, 0, f, cima);
    const Vec3 fora = f - a * dot(a, f);
    if (fora.lengthSquared() <= 1e-8f) return m_SentidoDaPegada[mao];
    const Vec3 n = -Normalizar(fora);
    Vec3 w = cross(a, n);
    if (w.y < 0) w = -w;
    m_SentidoDaPegada[mao] = dot(n, cross(a, w)) >= 0 ? 1.0f : -1.0f;
    return m_SentidoDaPegada[mao];
}

// Furthest the wrist may be from the shoulder: the larger of its distances before and after desfaz
// plus a little slack, but never more than the k_BracoEsticado share of the arm's length.
float ManetesDaMoto::TetoDoPulso(const Transform& braco, const Transform& antebraco, const Transform& mao, Vec3 ombro,
                                 Vec3 antes, Vec3 desfeito) {
    const float comprimento =
        (braco.position() - antebraco.position()).length() + (antebraco.position() - mao.position()).length();
    return math::min(math::max((ombro - antes).length(), (ombro - desfeito).length()) + k_FolgaDoPunho,
                     comprimento * k_BracoEsticado);
}

Vec3 ManetesDaMoto::SemEsticarOBraco(const Transform& braco, const Transform& antebraco, const Transform& mao,
                                     Vec3 ombro, Vec3 antes, Vec3 alvo) {
    // Pulled back toward the shoulder so that the arm is never stretched.
    const float dist = (alvo - ombro).length();
    const float comprimento =
        (braco.position() - antebraco.position()).length() + (antebraco.position() - mao.position()).length();
    const float limite = math::min((ombro - antes).length(), comprimento * k_BracoEsticado);
    return dist < 0.00001f || dist <= limite ? alvo : ombro + (alvo - ombro) * (limite / dist);
}

// Latches once the gesture is nearly complete; nothing here clears it.
void ManetesDaMoto::ProvaDoPunho(float gesto) {
    if (gesto >= 0.95f) m_ProvouOPunho = true;
}

void ManetesDaMoto::PunhoEmVoltaDaManopla(int mao, const Ref<Transform>& pai) {
    const float g = m_GestoDoAcelerador;
    const float giro = GiroDaPonte();
    if (mao != 1 || !punhoEmVoltaDaManopla || !pai || g <= 0.001f || giro <= 0.01f) return;
    const DedosDoPiloto& d = *m_Dedos;
    if (!d.Maos[1] || !d.Antebracos[1] || !d.Bracos[1]) return;
    Transform& maoT = *d.Maos[1];
    const Ref<Transform>& meio = d.Ossos[15 + 6];
    const Vec3 w0 = maoT.position();
    // Midpoint between the wrist and the root of the middle finger, used as the palm's centre.
    const Vec3 c0 = meio ? (w0 + meio->position()) * 0.5f : w0;
    const Quat h = maoT.rotation();
    const Quat desfaz = Quat::angleAxis(g * giro, LadoDoGuidao(pai));

    Vec3 c, a;
    float s = 1;
    if (ManoplaNoMundo(1, pai)) {
        c = m_CentroNoMundo[1];
        a = m_EixoNoMundo[1];
        s = SentidoDaManopla(1);
    } else {
        if (!EixoEstimado(1, c0, desfaz, c, a)) return;
        s = dot(LadoDoGuidao(pai), a) >= 0 ? 1.0f : -1.0f;
    }
    // Turns wrist and hand by desfaz about the palm's centre, so the roll round the grip starts
    // from this pose and not from the one read from the bones.
    const Vec3 wu = c0 + desfaz * (w0 - c0);
    const Quat hu = desfaz * h;

    const Vec3 ombro = d.Bracos[1]->position();
    const float teto = TetoDoPulso(*d.Bracos[1], *d.Antebracos[1], maoT, ombro, w0, wu);

    const float phi = -s * giro * g;
    const Vec3 rel = wu - c;
    float k = 1;
    // The full roll is tried first. If it reaches too far, eight halvings find the largest
    // fraction that fits, to within 1/256: if the reach ended at 0.3, k would be 76/256, about
    // 0.297. Keeping baixo picks a fraction that passed.
    if ((ombro - (c + Quat::angleAxis(phi, a) * rel)).length() > teto) {
        float baixo = 0, alto = 1;
        for (int i = 0; i < 8; ++i) {
            const float meioK = (baixo + alto) * 0.5f;
            if ((ombro - (c + Quat::angleAxis(phi * meioK, a) * rel)).length() <= teto)
                baixo = meioK;
            else
                alto = meioK;
        }
        k = baixo;
    }
    const Quat rk = Quat::angleAxis(phi * k, a);
    Vec3 alvo = c + rk * rel;
    const Quat giroDaMao = rk * hu;
    if (m_Ponte) m_Ponte->GirarMaoIdealNaManopla(1, desfaz, h.inverse() * (c0 - w0), rk, c);
    // The halving never tests a fraction of 0, so an unrolled wrist can still be too far and is
    // pulled in here.
    if (k == 0 && (alvo - ombro).length() > teto)
        alvo = SemEsticarOBraco(*d.Bracos[1], *d.Antebracos[1], maoT, ombro, w0, alvo);
    ProvaDoPunho(g);
    DoisOssos(*d.Bracos[1], *d.Antebracos[1], maoT, alvo, giroDaMao);
}

// Two-bone solve by the law of cosines, using bone lengths read from the current pose. If a bone
// or the target distance is almost zero the arm is left as it is, but the hand still gets its
// rotation.
void ManetesDaMoto::DoisOssos(Transform& braco, Transform& antebraco, Transform& mao, Vec3 alvo, Quat giro) {
    const Vec3 ombro = braco.position();
    const Vec3 dAlvo = alvo - ombro;
    const float superior = (antebraco.position() - ombro).length();
    const float inferior = (mao.position() - antebraco.position()).length();
    if (dAlvo.length() >= 0.0001f && superior >= 0.0001f && inferior >= 0.0001f) {
        // Keeps the triangle solvable and the elbow slightly bent. Bones of 0.30 and 0.25 allow
        // 0.0501 to 0.54725; a target further away leaves the wrist short of it on the same line.
        const float l =
            math::clamp(dAlvo.length(), math::abs(superior - inferior) + 0.0001f, (superior + inferior) * 0.995f);
        const Vec3 dir = dAlvo / dAlvo.length();
        const Vec3 u = antebraco.position() - ombro;
        const Vec3 v = mao.position() - ombro;
        // Sine of the angle between the upper arm and the shoulder-to-wrist line. Near zero the
        // arm is almost straight, its bend plane is mostly noise, and the remembered side is used
        // instead.
        const float seno = cross(v, u).length() / math::max(u.length() * v.length(), 1e-9f);
        Vec3 lado;
        const EntityId id = Ref<Transform>(&braco).id();
        if (seno > k_PlanoDoCotoveloVale) {
            lado = cross(Normalizar(cross(v, u)), dir);
            if (dot(u, lado) < 0) lado = -lado;
        } else if (const Vec3* guardado = AcharLado(id)) {
            lado = braco.rotation() * *guardado;
            lado -= dir * dot(lado, dir);
        }
        if (lado.lengthSquared() >= 1e-12f) {
            lado = Normalizar(lado);
            // Stored in the upper arm's own space, before the arm is rotated, and only when
            // measured from a real bend.
            if (seno > k_PlanoDoCotoveloVale) GuardarLado(id, braco.rotation().inverse() * lado);
        } else {
            lado = Vec3();
        }
        // Angle at the shoulder: bones of 0.30 and 0.25 with l = 0.40 give 0.1875 / 0.24, about
        // 0.78.
        const float cosseno =
            math::clamp((superior * superior + l * l - inferior * inferior) / (2 * superior * l), -1, 1);
        const float sen = std::sqrt(1 - cosseno * cosseno);
        const Vec3 cotovelo = (dir * cosseno + lado * sen) * superior;
        braco.setRotation(Quat::fromTo(u, cotovelo) * braco.rotation());
        // Read again because turning the upper arm has moved the elbow and wrist.
        const Vec3 f = antebraco.position();
        antebraco.setRotation(Quat::fromTo(mao.position() - f, ombro + dir * l - f) * antebraco.rotation());
    }
    // Set last, since turning the arm bones would carry the hand along.
    mao.setRotation(giro);
}

} // namespace KelsaBikeIntegration
