/*
 * Runs the police rider's baton: its states, whether it hangs from the hip or the hand, the pose
 * of the arm that holds it, and its mesh. Requests such as Sacar and Golpear change the state,
 * AvancarCacete moves the clock m_T and hands the baton over partway through a draw or a
 * holstering, and BracoDoCacetete reads the same state and clock to pose the arm. MedirCaceteNaMao
 * must have measured the grip before PorNaMao or the arm pose uses it, and the first PorNoColdre
 * fixes the holster pose to which the arm later reaches.
 */
#include "engine/animation/Animator.h"
#include "engine/render/Mesh.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"

namespace ZavivuvAzuv {
namespace {

Static<Asset<Mesh>> s_Malha;

// Eases in and out with zero slope at both ends; the clamp lets callers pass times beyond the end
// of a phase. An input of 0.25 gives about 0.16.
float Suave(float x) {
    x = math::clamp01(x);
    return x * x * (3 - 2 * x);
}

// Removes the part of v along eixo, which must have unit length or the result is not
// perpendicular.
Vec3 Perpendicular(Vec3 v, Vec3 eixo) {
    return v - eixo * dot(v, eixo);
}

// The curve starts at a, ends at b and is pulled towards c without reaching it: halfway it is a
// quarter a, half c and a quarter b.
Vec3 Bezier(Vec3 a, Vec3 c, Vec3 b, float u) {
    return (1 - u) * (1 - u) * a + 2 * u * (1 - u) * c + u * u * b;
}

} // namespace

// The baton's states

void PilotoDaMotoPolicial::Mudar(EstadoDoCacetete estado) {
    // The clock restarts only on a real change, so asking for the current state does not restart
    // its animation.
    if (estado != m_Estado) m_T = 0;
    m_Estado = estado;
}

// Acts only on a holstered baton, so it can be called every frame. A request made during
// holstering is dropped, and a later call must repeat it.
void PilotoDaMotoPolicial::Sacar() {
    if (m_Estado == EstadoDoCacetete::Guardado) Mudar(EstadoDoCacetete::Sacando);
}

void PilotoDaMotoPolicial::Guardar() {
    if (m_Estado == EstadoDoCacetete::Pronto) Mudar(EstadoDoCacetete::Guardando);
}

// Returns false unless the baton was ready. The growing count lets the attack tell this swing from
// a later one, as ResolverGolpe does.
bool PilotoDaMotoPolicial::Golpear() {
    if (m_Estado != EstadoDoCacetete::Pronto) return false;
    Mudar(EstadoDoCacetete::Golpe);
    ++Golpes;
    return true;
}

void PilotoDaMotoPolicial::Apontar() {
    if (m_Estado == EstadoDoCacetete::Pronto) Mudar(EstadoDoCacetete::Apontando);
}

// Leaves out drawing and holstering, although the baton is in the hand for part of both;
// m_NaMaoDoCacete tells which bone carries it.
bool PilotoDaMotoPolicial::CaceteNaMao() const {
    return m_Estado == EstadoDoCacetete::Pronto || m_Estado == EstadoDoCacetete::Golpe ||
           m_Estado == EstadoDoCacetete::Apontando;
}

// The window opens when the wind-up ends and lasts through the follow-through, so the return
// stroke cannot hit.
bool PilotoDaMotoPolicial::JanelaDoImpacto() const {
    return m_Estado == EstadoDoCacetete::Golpe && m_T >= TempoDePreparar &&
           m_T <= TempoDePreparar + TempoDoGolpe + TempoDeAcompanhar;
}

Vec3 PilotoDaMotoPolicial::CaboDoCacetete() const {
    return cacetete ? cacetete->transform()->position() : transform()->position();
}

Vec3 PilotoDaMotoPolicial::PontaDoCacetete() const {
    if (!cacetete) return transform()->position();
    const Transform& t = *cacetete->transform();
    return t.position() + t.forward() * MalhaDoCacetete::Ponta;
}

// Rises to 0.5 in the wind-up and to 1 over the swing and follow-through, then eases back to 0.
// The pieces meet at the same values, so the torso does not jump.
float PilotoDaMotoPolicial::PesoDoGolpeNoTronco() const {
    if (m_Estado != EstadoDoCacetete::Golpe) return 0;
    const float golpe = TempoDoGolpe + TempoDeAcompanhar;
    if (m_T < TempoDePreparar) return 0.5f * Suave(m_T / TempoDePreparar);
    if (m_T < TempoDePreparar + golpe) return 0.5f + 0.5f * math::clamp01((m_T - TempoDePreparar) / golpe);
    return 1 - Suave((m_T - TempoDePreparar - golpe) / math::max(TempoDeVoltar, 0.01f));
}

// Guarded and ready have no duration, so their clock stands still. The other states end by
// themselves: drawing, swinging and pointing lead to ready, holstering to holstered.
void PilotoDaMotoPolicial::AvancarCacete(float dt) {
    if (m_Estado == EstadoDoCacetete::Guardado || m_Estado == EstadoDoCacetete::Pronto) return;
    m_T += dt;
    switch (m_Estado) {
    case EstadoDoCacetete::Sacando:
        // The baton changes parent at 45% of the draw, the moment when BracoDoCacetete has the
        // hand at the holster; the two fractions must stay equal. The checks run in this order so
        // that a long frame that skips the whole draw still puts the baton in the hand.
        if (m_T >= 0.45f * TempoDeSacar && !m_NaMaoDoCacete) PorNaMao();
        if (m_T >= TempoDeSacar) Mudar(EstadoDoCacetete::Pronto);
        break;
    case EstadoDoCacetete::Golpe:
        if (m_T >= TempoDePreparar + TempoDoGolpe + TempoDeAcompanhar + TempoDeVoltar) Mudar(EstadoDoCacetete::Pronto);
        break;
    case EstadoDoCacetete::Guardando:
        // The same handover in reverse, at 55% of the holstering, again matched by the arm pose.
        if (m_T >= 0.55f * TempoDeGuardar && m_NaMaoDoCacete) PorNoColdre();
        if (m_T >= TempoDeGuardar) Mudar(EstadoDoCacetete::Guardado);
        break;
    case EstadoDoCacetete::Apontando:
        if (m_T >= TempoApontando) Mudar(EstadoDoCacetete::Pronto);
        break;
    default: break;
    }
}

// Where the baton sits

void PilotoDaMotoPolicial::MedirCaceteNaMao() {
    // Measures from the current hand pose where the baton sits in the fist, and stores the result
    // relative to the hand so that it holds for later poses. F runs along the fingers and K across
    // the knuckles, from the little finger to the index.
    const bool direito = m_Lado >= 0;
    Braco& braco = BracoDoLado(direito);
    if (!braco.mao || !animador) return;
    const Transform& mao = *braco.mao;
    const Quat giro = mao.rotation();
    const Vec3 F = giro * braco.dedos;
    const float lado = direito ? 1.f : -1.f;
    const Ref<Transform> indicador =
        animador->bone(direito ? HumanBone::RightIndexProximal : HumanBone::LeftIndexProximal);
    const Ref<Transform> minimo =
        animador->bone(direito ? HumanBone::RightLittleProximal : HumanBone::LeftLittleProximal);
    Vec3 K, N, P;
    if (indicador && minimo) {
        K = (indicador->position() - minimo->position()).normalized();
        N = cross(F, K);
        // The grip lies 1 cm along the fingers from the middle of the knuckles and 2 cm into the
        // palm. The cross product points out of the palm on one hand and out of the back on the
        // other, hence the factor lado.
        P = (indicador->position() + minimo->position()) * 0.5f + 0.01f * F + 0.02f * lado * cross(F, K).normalized();
    } else {
        // Without finger bones, the thumb direction stands in for the knuckle line and the grip is
        // set 8 cm along the fingers.
        K = giro * braco.polegar;
        N = cross(F, K);
        P = mao.position() + 0.08f * F;
    }
    // Fingers and knuckle line that are parallel give no normal, so the hand's up axis is used.
    if (N.lengthSquared() < 1e-8f) N = mao.up();
    N = N.normalized();
    const Vec3 Fp = Perpendicular(F, K.normalized()).normalized();
    const float diagonal = DiagonalDaPegada;
    // Tilts the baton from the knuckle line towards the fingers by DiagonalDaPegada degrees; at 0
    // it would lie straight across the knuckles.
    const Vec3 A = (math::cosDeg(diagonal) * K.normalized() + math::sinDeg(diagonal) * Fp).normalized();
    const Quat doCacete = Quat::look(A, Perpendicular(N, A));
    m_NormalDaPalma = giro.inverse() * N;
    const Vec3 radial = Perpendicular(K, F.normalized());
    m_RadialNaMao = radial.length() > 1e-4f ? giro.inverse() * radial.normalized() : braco.polegar;
    m_CaboNaMao = mao.inverseTransformPoint(P);
    m_GiroNaMao = giro.inverse() * doCacete;
    // Kept as a rotated offset without the hand's scale, so the arm code can find the wrist for a
    // wanted handle position: wrist = handle - rotation * m_PegaNaMao.
    m_PegaNaMao = giro.inverse() * (P - mao.position());
}

// The first call works out the holster pose from the hip and the bike's leaning frame and keeps it
// relative to the hip. Later calls reuse it, so the baton returns to the same place however the
// bike leans.
void PilotoDaMotoPolicial::PorNoColdre() {
    if (!cacetete || !m_Quadril || !m_Moto || !m_Moto->inclinacao) return;
    Transform& baton = *cacetete->transform();
    if (!m_ColdreGuardado) {
        const Transform& inc = *m_Moto->inclinacao;
        const Vec3 R = inc.right(), U = inc.up(), Fw = inc.forward();
        // Points mostly down and partly back, slightly outwards. The handle is then drawn back 18
        // cm along this line, so it sits higher than the rest, where the hand can reach it.
        const Vec3 D = (-0.8f * U - 0.45f * Fw + 0.12f * m_Lado * R).normalized();
        const Vec3 cabo = m_Quadril->position() + 0.2f * m_Lado * R - 0.1f * U - 0.06f * Fw - 0.18f * D;
        // The baton is detached before its world pose and unit scale are set; attaching it with
        // Keep::World then preserves both, whatever scale the bone has.
        baton.setParent(nullptr);
        baton.setPose(cabo, Quat::look(D, m_Lado * R));
        baton.setLocalScale(Vec3::one());
        baton.setParent(m_Quadril, Keep::World);
        m_CaboNoColdre = baton.localPosition();
        m_GiroNoColdre = baton.localRotation();
        m_ColdreGuardado = true;
    } else {
        if (baton.parent() != m_Quadril) baton.setParent(m_Quadril, Keep::World);
        baton.setLocalPose(m_CaboNoColdre, m_GiroNoColdre);
    }
    m_NaMaoDoCacete = false;
}

void PilotoDaMotoPolicial::PorNaMao() {
    const Braco& braco = BracoDoLado(m_Lado >= 0);
    if (!cacetete || !braco.mao) return;
    Transform& baton = *cacetete->transform();
    baton.setParent(nullptr);
    baton.setPose(braco.mao->transformPoint(m_CaboNaMao), braco.mao->rotation() * m_GiroNaMao);
    baton.setLocalScale(Vec3::one());
    baton.setParent(braco.mao, Keep::World);
    m_NaMaoDoCacete = true;
}

// The baton arm

Vec3 PilotoDaMotoPolicial::ParaOLado(Vec3 v, Vec3 fora, float ladoMinimo, float frenteMaxima) const {
    // Bends a direction to the rider's baton side so the arm does not cross his body. Height is
    // held to 0.35 either way, forward to -0.25..frenteMaxima, and the sideways part fills the
    // rest. A target straight ahead with limits 0.35 and 0.6 becomes 0.8 outwards and 0.6 forward.
    // A vector of almost no length gives fora itself.
    if (v.length() < 0.001f) return fora;
    const Transform& inc = *m_Moto->inclinacao;
    const Vec3 U = inc.up(), Fw = inc.forward();
    const Vec3 n = v.normalized();
    const float u = math::clamp(dot(n, U), -0.35f, 0.35f);
    const float f = math::clamp(dot(n, Fw), -0.25f, frenteMaxima);
    const float s = math::max(math::max(dot(n, fora), ladoMinimo), std::sqrt(math::max(0.f, 1 - u * u - f * f)));
    return (s * fora + u * U + f * Fw).normalized();
}

// Turns a hand rotation by the smallest amount that brings the held baton onto direcao.
Quat PilotoDaMotoPolicial::ComOCacete(Quat base, Vec3 direcao) const {
    return Quat::fromTo(base * m_GiroNaMao * Vec3::forward(), direcao) * base;
}

// Blends from a to b by applying a share t of the rotation between them. That rotation can be
// written with two signs, which go round opposite ways; taking the one nearest the last recorded
// frame keeps the hand from suddenly turning the other way when the difference passes 180 degrees.
Quat PilotoDaMotoPolicial::Misturar(Quat a, Quat b, float t, bool gravar) {
    Quat d = b * a.inverse();
    if (dot(d, m_MisturaAntes) < 0) d = {-d.x, -d.y, -d.z, -d.w};
    if (gravar) m_MisturaAntes = d;
    const float c = math::clamp(d.w, -1.f, 1.f);
    const float s = std::sqrt(1 - c * c);
    // With almost no rotation between them there is no usable axis to divide out.
    if (s < 0.00001f) return slerp(a, b, t);
    return Quat::angleAxis(2 * std::acos(c) * t * math::kRadToDeg, Vec3(d.x, d.y, d.z) / s) * a;
}

// Finds a hand rotation that brings the baton towards direcao within the limits of an arm: first a
// twist about the forearm, then a sideways bend of the wrist in the plane of the palm. With gravar
// false it is a trial that leaves the smoothing state untouched.
Quat PilotoDaMotoPolicial::MaoAnatomica(bool gravar, Vec3 cotovelo, Vec3 punho, Vec3 direcao, Quat atual, float dt) {
    Braco& braco = BracoDoLado(m_Lado >= 0);
    if ((punho - cotovelo).lengthSquared() < 1e-8f || direcao.lengthSquared() < 1e-8f) return atual;
    const Vec3 f = (punho - cotovelo).normalized();
    Vec3 rho;
    if (braco.temDobra)
        rho = cross(braco.ombro->rotation() * braco.dobra, f);
    else
        rho = -Perpendicular(cotovelo - braco.ombro->position(), f);
    if (rho.lengthSquared() < 1e-8f) rho = Perpendicular(m_Moto->inclinacao->up(), f);
    rho = rho.normalized();
    const Quat neutra = GiroDaMao(braco.dedos, m_RadialNaMao, f, rho, atual);

    const Vec3 b = m_GiroNaMao * Vec3::forward();
    const Vec3 querida = direcao.normalized();
    const Vec3 neutroPerp = Perpendicular(neutra * b, f);
    const Vec3 queridaPerp = Perpendicular(querida, f);
    // A baton nearly in line with the forearm gives no clear twist angle, so the twist fades in: a
    // perpendicular length of 0.12 gives 0, 0.26 gives half and 0.4 gives all of it.
    const float k = math::clamp01((queridaPerp.length() - 0.12f) / 0.28f);
    float alvo = 0;
    if (k > 0 && neutroPerp.length() > 0.0001f) {
        float angulo = signedAngle(neutroPerp, queridaPerp, f);
        if (math::abs(angulo) > GiroMaximoDoAntebraco) {
            // Near half a turn the angle's sign can flip between frames. Past 150 degrees the
            // forearm stays on the side to which it is already twisted.
            const bool virando = math::abs(angulo) > 150 && math::abs(m_GiroDoAnte) > 1;
            angulo = GiroMaximoDoAntebraco * math::sign(virando ? m_GiroDoAnte : angulo);
        }
        alvo = k * angulo;
    }
    const bool golpe = m_Estado == EstadoDoCacetete::Golpe;
    float suave = alvo;
    // The swing skips this smoothing so that the baton is not late for the hit; the speed limit on
    // the next line still applies.
    if (!golpe) suave = m_GiroAlvoSuave + math::clamp01(1 - std::exp(-dt / 0.1f)) * (alvo - m_GiroAlvoSuave);
    const float giroDoAnte = math::moveTowards(m_GiroDoAnte, suave, k_VelocidadeDoGiro * dt);
    if (gravar) {
        m_GiroAlvoSuave = suave;
        m_GiroDoAnte = giroDoAnte;
    }
    const Quat torcida = Quat::angleAxis(giroDoAnte, f) * neutra;

    const Vec3 p = (torcida * m_NormalDaPalma).normalized();
    const Vec3 bT = torcida * b;
    if (p.lengthSquared() < 0.5f) return torcida;
    const Vec3 antePerp = Perpendicular(f, p);
    const Vec3 queridaNaPalma = Perpendicular(querida, p);
    if (antePerp.length() <= 0.001f || queridaNaPalma.length() <= 0.001f) return torcida;
    const float paraOBraco = signedAngle(bT, antePerp, p);
    float sigma = m_ParaOBraco;
    // sigma says which way round the palm the forearm lies from the baton. Within 8 degrees of
    // alignment the old sign is kept, because there it could flip from noise; 0 means that none
    // has been chosen yet.
    if (math::abs(paraOBraco) >= 8 || m_ParaOBraco == 0) sigma = paraOBraco >= 0 ? 1.f : -1.f;
    if (gravar) m_ParaOBraco = sigma;
    // Multiplying by sigma makes positive bend mean towards the forearm line, so the two limits
    // apply to the same wrist movements on either hand.
    float desvio = math::clamp(sigma * signedAngle(bT, queridaNaPalma, p), -DesvioRadial, DesvioUlnar);
    if (!golpe) desvio = m_DesvioSuave + math::clamp01(1 - std::exp(-dt / 0.08f)) * (desvio - m_DesvioSuave);
    if (gravar) m_DesvioSuave = desvio;
    return Quat::angleAxis(sigma * desvio, p) * torcida;
}

// Picks targets for the baton handle (W), its direction (D) and the elbow (E) from the state and
// clock, then solves the arm. manopla is the handlebar grip, where the hand starts a draw and ends
// a holstering.
void PilotoDaMotoPolicial::BracoDoCacetete(Vec3 manopla) {
    const bool direito = m_Lado >= 0;
    Braco& braco = BracoDoLado(direito);
    const Transform& inc = *m_Moto->inclinacao;
    const Vec3 R = inc.right(), U = inc.up(), Fw = inc.forward();
    const Vec3 O = m_Lado * R;
    const Vec3 S = braco.ombro->position();
    const float L = m_Braco1 + m_Braco2;
    const Vec3 T = m_AlvoVisto;
    const float dt = m_Dt;

    const Quat giroNaManopla =
        GiroDaMao(braco.dedos, braco.polegar, DedosNaManopla(m_Lado), DedaoNaManopla(m_Lado), braco.mao->rotation());
    const Vec3 Wg = manopla - PunhoAtrasDaManopla * DedosNaManopla(m_Lado) + 0.02f * U;
    const Vec3 Eg = S + 0.35f * O - 0.3f * U - 0.15f * Fw;
    const Vec3 H = m_Quadril->transformPoint(m_CaboNoColdre);
    const Vec3 Bh = (m_Quadril->rotation() * m_GiroNoColdre) * Vec3::forward();
    const Quat qC = ComOCacete(giroNaManopla, Bh);
    // Wrist position that puts the palm on the holstered handle, with the hand turned to match the
    // baton.
    const Vec3 Wh = H - qC * m_PegaNaMao;
    const Vec3 Er = S + 0.2f * O - 0.2f * U - 0.45f * Fw;
    // The ready position is set in the bike's leaning frame, so the arm leans with the bike.
    const Vec3 Pr = inc.transformPoint(m_Moto->banco + Vec3(0.4f * m_Lado, 0.22f, 0.14f));
    const Vec3 D1 = (0.62f * U + 0.62f * Fw + 0.3f * O).normalized();
    const Vec3 D2 = (0.8f * U - 0.3f * Fw - 0.2f * O).normalized();
    // The strike reaches 86% of the arm's length towards the target, which leaves the elbow some
    // bend.
    const Vec3 Pk = S + 0.86f * L * ParaOLado(T - S, O, 0.35f, 0.6f) - 0.1f * U - 0.1f * Fw;
    const Vec3 D3 = (ParaOLado(T - Pk, O, 0.35f, 0.6f) + 0.3f * U).normalized();
    const Vec3 D4 = (D3 - 0.55f * U + 0.1f * Fw).normalized();
    const Vec3 D5 = (ParaOLado(T - S, O, 0.15f, 0.95f) + 0.4f * U).normalized();
    const Vec3 Pp = S + 0.75f * L * ParaOLado(T - S, O, 0.15f, 0.95f) - 0.25f * U;
    const Vec3 Q1 = S + 0.25f * O + 0.4f * U;
    const Vec3 Es = S + 0.4f * O - 0.1f * U + 0.2f * Fw;
    const Vec3 Ef = S + 0.15f * O - 0.5f * U - 0.3f * Fw;
    const Vec3 Pf = Pk - 0.15f * U + 0.06f * Fw - 0.05f * O;
    const Vec3 Eff = S + 0.1f * O - 0.55f * U - 0.25f * Fw;

    const float TP = TempoDePreparar, TG = TempoDoGolpe, TA = TempoDeAcompanhar, TV = TempoDeVoltar;
    // These defaults are the ready pose. The phases below start and end on shared poses, so the
    // arm passes from one to the next without a jump.
    Vec3 W = Pr, D = D1, E = Er;
    float w = 1;
    bool direto = false;
    Vec3 punhoDireto;
    Quat giroDireto;
    switch (m_Estado) {
    case EstadoDoCacetete::Golpe:
        if (m_T < TP) {
            const float s = Suave(m_T / TP);
            W = Bezier(Pr, (Pr + Q1) * 0.5f + 0.22f * Fw + 0.1f * O, Q1, s);
            D = slerp(D1, D2, s);
            E = lerp(Er, Es, s);
        } else if (m_T < TP + TG) {
            const float u = (m_T - TP) / TG;
            // Squaring makes the stroke gather speed: at half the time it has covered a quarter of
            // the path.
            const float e = u * u;
            W = Bezier(Q1, (Q1 + Pk) * 0.5f + 0.15f * U + 0.18f * O, Pk, e);
            D = slerp(D2, D3, e);
            E = lerp(Es, Ef, e);
        } else if (m_T < TP + TG + TA) {
            const float u = math::clamp01((m_T - TP - TG) / TA);
            W = lerp(Pk, Pf, u);
            D = slerp(D3, D4, u);
            E = lerp(Ef, Eff, u);
        } else {
            const float s = Suave((m_T - TP - TG - TA) / math::max(TV, 0.01f));
            W = lerp(Pf, Pr, s);
            D = slerp(D4, D1, s);
            E = lerp(Eff, Er, s);
        }
        break;
    case EstadoDoCacetete::Apontando: {
        // Raises the arm in the first quarter second and lowers it in the last.
        const float s = Suave(4 * math::min(m_T, TempoApontando - m_T));
        W = lerp(Pr, Pp, s);
        D = slerp(D1, D5, s);
        E = lerp(Er, S - 0.45f * U, s);
        break;
    }
    case EstadoDoCacetete::Sacando: {
        const float metade = 0.45f * TempoDeSacar;
        // Until the hand reaches the holster there is no baton to aim, so the wrist is driven
        // directly. The second half starts from the holstered handle and direction with w = 0,
        // which gives the same wrist pose as the end of this one.
        if (m_T < metade) {
            const float s = Suave(m_T / metade);
            direto = true;
            punhoDireto = lerp(Wg, Wh, s);
            giroDireto = slerp(giroNaManopla, qC, s);
            E = lerp(Eg, Er, s);
        } else {
            const float s = Suave((m_T - metade) / math::max(0.55f * TempoDeSacar, 0.01f));
            W = lerp(H, Pr, s);
            D = slerp(Bh, D1, s);
            w = s;
        }
        break;
    }
    case EstadoDoCacetete::Guardando: {
        const float metade = 0.55f * TempoDeGuardar;
        if (m_T < metade) {
            const float s = Suave(m_T / metade);
            W = lerp(Pr, H, s);
            D = slerp(D1, Bh, s);
            // w fades the anatomical hand out, so that at the handover the hand matches the
            // holster pose exactly.
            w = 1 - s;
        } else {
            const float s = Suave((m_T - metade) / math::max(0.45f * TempoDeGuardar, 0.01f));
            direto = true;
            punhoDireto = lerp(Wh, Wg, s);
            giroDireto = slerp(qC, giroNaManopla, s);
            E = lerp(Er, Eg, s);
        }
        break;
    }
    default: break;
    }

    if (direto) {
        IKDoBraco(direito, punhoDireto, E);
        Torcer(braco, giroDireto);
        // With no blend running, the remembered rotation goes back to identity, so the next blend
        // starts the short way round.
        m_MisturaAntes = Quat::identity();
        return;
    }
    const Quat qH = ComOCacete(giroNaManopla, D);
    Vec3 punho = W - qH * m_PegaNaMao;
    if (!m_NaMaoDoCacete) {
        IKDoBraco(direito, punho, E);
        Torcer(braco, qH);
        return;
    }
    // The wrist position depends on the hand's rotation, which depends on the forearm, which
    // depends on the wrist. The first solve gives a forearm for a trial rotation, and the second
    // corrects the wrist with it. Only the last pass records, so the smoothing advances once per
    // frame.
    IKDoBraco(direito, punho, E);
    Quat qA = MaoAnatomica(false, braco.cotovelo->position(), braco.mao->position(), D, qH, dt);
    if (w < 0.999f) qA = Misturar(qH, qA, w, false);
    punho = W - qA * m_PegaNaMao;
    IKDoBraco(direito, punho, E);
    Quat final = MaoAnatomica(true, braco.cotovelo->position(), braco.mao->position(), D, qH, dt);
    if (w < 0.999f)
        final = Misturar(qH, final, w, true);
    else
        m_MisturaAntes = Quat::identity();
    Torcer(braco, final);
}

// The mesh

Asset<Mesh> MalhaDoCacetete::Malha() {
    // Built on first use and shared from then on, until Zerar drops it.
    if (*s_Malha) return *s_Malha;
    // Pairs of position along the baton and radius, in order from butt to tip. The origin lies
    // inside the grip, and the zero radius at both ends closes the shape.
    constexpr std::array<std::pair<float, float>, 9> perfil{{{-0.125f, 0},
                                                             {-0.12f, 0.021f},
                                                             {-0.1f, 0.021f},
                                                             {-0.08f, 0.0175f},
                                                             {0.09f, 0.0175f},
                                                             {0.11f, 0.016f},
                                                             {0.47f, 0.016f},
                                                             {0.492f, 0.012f},
                                                             {0.5f, 0}}};
    MeshData dados;
    for (int anel = 0; anel < 9; ++anel) {
        // Eleven vertices for ten sides: the last repeats the first, so the index arithmetic below
        // needs no wrap-around.
        for (int j = 0; j <= 10; ++j) {
            const float a = 2 * math::kPi * float(j) / 10;
            const auto [z, r] = perfil[anel];
            dados.positions.push_back({std::cos(a) * r, std::sin(a) * r, z});
            dados.normals.push_back(anel == 0   ? Vec3(0, 0, -1)
                                    : anel == 8 ? Vec3(0, 0, 1)
                                                : Vec3(std::cos(a), std::sin(a), 0));
        }
    }
    std::vector<uint32_t>& tri = dados.triangles(0);
    for (uint32_t anel = 0; anel < 8; ++anel)
        for (uint32_t j = 0; j < 10; ++j) {
            // The vertex 11 further on is the same corner on the next ring: ring 3, side 2 is
            // vertex 35 and joins 46. Each side becomes two triangles.
            const uint32_t a = 11 * anel + j;
            tri.insert(tri.end(), {a, a + 1, a + 11, a + 1, a + 12, a + 11});
        }
    *s_Malha = Mesh::create("Cacetete", std::move(dados));
    return *s_Malha;
}

void MalhaDoCacetete::Zerar() {
    *s_Malha = {};
}

} // namespace ZavivuvAzuv
