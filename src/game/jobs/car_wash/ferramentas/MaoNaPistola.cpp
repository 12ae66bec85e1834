/*
 * Poses a humanoid's arms and fingers in late update so that the hands hold a tool pointed at
 * Alvo. QuadroLateUpdate fades a weight in or out, places the tool from the body's facing and the
 * right shoulder, and only then solves the arms, because the grips are stored in tool space. With
 * DoModelo set, the tool is first drawn within reach of both arms, then each hand is seated and
 * its fingers close on simple shapes standing in for the tool; otherwise only wrists and palms are
 * set. De has to bind the skeleton first.
 */
#include "game/jobs/car_wash/ferramentas/MaoNaPistola.h"

#include "engine/animation/Animator.h"
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"

#include <cmath>

namespace KelsaLavaRapido {
namespace {

constexpr Vec3 k_Baixo{0, -1, 0};
constexpr Vec3 k_Cima{0, 1, 0};

// Too short a vector gives zero rather than a division by almost nothing; callers test the squared
// length to catch it.
Vec3 Norm(Vec3 v) {
    const float n = v.length();
    return n > 1e-5f ? v / n : Vec3();
}

// Takes away the part of v along n. Dividing by n's squared length means n need not be a unit
// vector.
Vec3 Proj(Vec3 v, Vec3 n) {
    const float nn = dot(n, n);
    return nn > 0 ? v - n * (dot(v, n) / nn) : v;
}

float Angulo(Vec3 a, Vec3 b) {
    const float l = a.length() * b.length();
    if (l < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    return std::acos(std::clamp(dot(a, b) / l, -1.f, 1.f)) * math::kRadToDeg;
}

float AnguloComSinal(Vec3 a, Vec3 b, Vec3 n) {
    const float angulo = Angulo(a, b);
    // Exactly opposite vectors have a zero cross product and so give -180, which a yaw limit then
    // turns into the negative end of its range.
    return dot(n, cross(a, b)) > 0 ? angulo : -angulo;
}

Quat Giro(float graus, Vec3 eixo) {
    return Quat::angleAxis(graus, eixo);
}

// Multiplying on the left turns the bone about world axes, which is how the callers build their
// rotations.
void Aplicar(Transform& t, Quat q) {
    t.setRotation(q * t.rotation());
}

// Statics in one file are initialised from top to bottom, and k_Cabo below calls NoCabo, which
// reads both of these, so they have to stay above it.
const Vec3 k_U = Norm(MaoNaPistola::k_CaboB - MaoNaPistola::k_CaboA);
const Vec3 k_FrenteDoCabo = cross(Vec3::right(), k_U);

} // namespace

// Finds a point beside the handle: first the spot on its axis at the given height, then a step of
// distancia outwards. The two sideways amounts are normalised together, so just their ratio
// matters. The axis must not be horizontal, since its y is a divisor.
Vec3 MaoNaPistola::NoCabo(float altura, float paraDireita, float paraFrente, float distancia) {
    const float t = (altura - k_CaboA.y) / k_U.y;
    const Vec3 n = Norm(Vec3::right() * paraDireita + k_FrenteDoCabo * paraFrente);
    return k_CaboA + k_U * t + n * distancia;
}

MaoNaPistola::Forma MaoNaPistola::Capsula(Vec3 a, Vec3 b, float r) {
    return {a, b, Vec3(), r, false};
}

MaoNaPistola::Forma MaoNaPistola::Caixa(Vec3 centro, Vec3 meia, float r) {
    // The half size is reduced by r because Distancia adds the rounding back. A half width of 0.02
    // with r = 0.004 is stored as 0.016 and still measures 0.02 outside.
    return {centro, centro, meia - Vec3(r, r, r), r, true};
}

const MaoNaPistola::Pegada MaoNaPistola::k_Cabo{NoCabo(-0.006f, 0.72f, 0.69f, 0.034f),
                                                k_FrenteDoCabo * 0.97f - Vec3::right() * 0.22f,
                                                k_U,
                                                NoCabo(0.011f, -0.45f, -0.89f, 0.03f),
                                                NoCabo(0.006f, -0.95f, 0.3f, 0.029f),
                                                NoCabo(-0.002f, -0.75f, 0.66f, 0.028f)};
// Points are in tool space. Directions need not have unit length, as PulsoNaPegada normalises
// them.
const MaoNaPistola::Pegada MaoNaPistola::k_Lanca{
    {0.01768f, 0.01833f, 0.31f}, {0.85f, 0.12f, 0.45f},    {0, 0, 1},
    {-0.022f, 0.022f, 0.28f},    {-0.029f, 0.04f, 0.307f}, {-0.026f, 0.054f, 0.333f}};
const MaoNaPistola::Pegada MaoNaPistola::k_Frasco{
    {-0.046f, -0.07f, 0.322f},  {0.342f, 0, 0.94f},        {0, 1, 0},
    {-0.062f, -0.045f, 0.252f}, {-0.063f, -0.024f, 0.27f}, {-0.058f, -0.008f, 0.29f}};
const MaoNaPistola::Pegada MaoNaPistola::k_Tubo{
    {0.0243f, 0.05532f, 0.33f}, {0.85f, 0.12f, 0.45f},    {0, 0, 1},
    {-0.031f, 0.061f, 0.3f},    {-0.041f, 0.092f, 0.33f}, {-0.037f, 0.112f, 0.358f}};

std::span<const MaoNaPistola::Forma> MaoNaPistola::FormasDe(Ferramenta f) {
    // Function statics are built on the first call and live on, so the returned spans stay valid.
    // The shared shapes come before the arrays that copy them.
    static const Forma cabo = Capsula(k_CaboA, k_CaboB, k_RaioDoCabo);
    static const Forma gatilho = Capsula({0, -0.05f, 0.037f}, {0, 0.017f, 0.047f}, 0.0075f);
    static const Forma corpo = Caixa({0, 0.045f, 0.068f}, {0.02f, 0.026f, 0.105f}, 0.004f);
    static const std::array<Forma, 5> k_FormasAgua{cabo, gatilho, corpo,
                                                   Capsula({0, 0.045f, 0.27f}, {0, 0.045f, 0.4f}, 0.018f),
                                                   Capsula({0, 0.045f, 0.205f}, {0, 0.045f, 0.835f}, 0.008f)};
    static const std::array<Forma, 5> k_FormasEspuma{cabo, gatilho, corpo,
                                                     Capsula({0, -0.13f, 0.268f}, {0, -0.01f, 0.268f}, 0.049f),
                                                     Caixa({0, 0.045f, 0.262f}, {0.018f, 0.02f, 0.04f}, 0.004f)};
    static const std::array<Forma, 4> k_FormasSoprador{cabo, Capsula({0, -0.038f, 0.036f}, {0, 0.017f, 0.046f}, 0.007f),
                                                       Caixa({0, 0.092f, 0.0625f}, {0.068f, 0.067f, 0.1075f}, 0.012f),
                                                       Capsula({0, 0.092f, 0.165f}, {0, 0.092f, 0.56f}, 0.03f)};
    switch (f) {
    case Ferramenta::Agua: return k_FormasAgua;
    case Ferramenta::Espuma: return k_FormasEspuma;
    default: return k_FormasSoprador;
    }
}

const MaoNaPistola::Pegada& MaoNaPistola::PegadaDaEsquerda(Ferramenta f) {
    return f == Ferramenta::Espuma ? k_Frasco : f == Ferramenta::Agua ? k_Lanca : k_Tubo;
}

// Signed distance from p to the nearest shape, negative inside. An empty list gives the largest
// float, so nothing counts as touching.
float MaoNaPistola::Distancia(std::span<const Forma> formas, Vec3 p) {
    float melhor = std::numeric_limits<float>::max();
    for (const Forma& f : formas) {
        float d;
        if (f.Caixa) {
            // q tells how far p lies past each face. For a half size of 0.016, R = 0.004 and a
            // point 0.03 out on x, q.x is 0.014 and the distance 0.010. Inside, the length is zero
            // and the largest negative component takes over.
            const Vec3 q = Vec3(std::abs(p.x - f.A.x), std::abs(p.y - f.A.y), std::abs(p.z - f.A.z)) - f.Meia;
            d = maxEach(q, Vec3()).length() + std::min(std::max({q.x, q.y, q.z}), 0.f) - f.R;
        } else {
            const Vec3 ab = f.B - f.A;
            // The clamp keeps the closest point on the segment, which rounds the ends; the lower
            // bound lets a segment of no length act as a sphere.
            const float t = std::clamp(dot(p - f.A, ab) / std::max(dot(ab, ab), 1e-8f), 0.f, 1.f);
            d = (p - (f.A + ab * t)).length() - f.R;
        }
        melhor = std::min(melhor, d);
    }
    return melhor;
}

// Finds or adds the component beside the animator and binds the bones again on every call. Returns
// null for a missing or non-humanoid animator.
Ref<MaoNaPistola> MaoNaPistola::De(Ref<Animator> anim) {
    if (!anim || !anim->isHumanoid()) return nullptr;
    Ref<MaoNaPistola> maos = anim->object()->get<MaoNaPistola>();
    if (!maos) maos = anim->object()->add<MaoNaPistola>();
    maos->m_Anim = anim;
    maos->Ossos();
    return maos;
}

void MaoNaPistola::Ossos() {
    const auto lado = [this](Lado& l, bool direita) {
        const auto osso = [&](HumanBone esquerdo, HumanBone direito) {
            return m_Anim->bone(direita ? direito : esquerdo);
        };
        l.Braco = osso(HumanBone::LeftUpperArm, HumanBone::RightUpperArm);
        l.Antebraco = osso(HumanBone::LeftLowerArm, HumanBone::RightLowerArm);
        l.Mao = osso(HumanBone::LeftHand, HumanBone::RightHand);
        l.Indicador = osso(HumanBone::LeftIndexProximal, HumanBone::RightIndexProximal);
        l.Medio = osso(HumanBone::LeftMiddleProximal, HumanBone::RightMiddleProximal);
        l.Minimo = osso(HumanBone::LeftLittleProximal, HumanBone::RightLittleProximal);
        const int primeiro = static_cast<int>(direita ? HumanBone::RightThumbProximal : HumanBone::LeftThumbProximal);
        // This relies on the fifteen finger bones being consecutive in the enum, thumb first.
        // Finger k then owns slots 3 * k to 3 * k + 2, which the finger methods index directly.
        for (int i = 0; i < 15; ++i) l.Dedos[i] = m_Anim->bone(static_cast<HumanBone>(primeiro + i));
    };
    lado(m_D, true);
    lado(m_E, false);
}

void MaoNaPistola::onLateUpdate() {
    int64_t bytes = 0;
    const int64_t t0 = CronometroDoLavaRapido::Comecar(bytes);
    // The timer stops on scope exit, so the early returns in QuadroLateUpdate are still measured.
    const Finally parar([t0, bytes] { CronometroDoLavaRapido::Parar(t0, bytes); });
    QuadroLateUpdate();
}

// Aims from p itself rather than from the chest. Within 0.3 of the target, or with the target
// almost straight above or below, the direction is unstable and reserva is returned.
Vec3 MaoNaPistola::DoCaboParaAMira(Vec3 p, Vec3 reserva) const {
    const Vec3 d = Alvo - p;
    if (d.lengthSquared() <= 0.09f) return reserva;
    const Vec3 n = Norm(d);
    const Vec3 h = Proj(n, k_Cima);
    if (h.lengthSquared() <= 1e-4f) return reserva;
    const Vec3 F = m_FrenteDoCorpo;
    const float yaw = std::clamp(AnguloComSinal(F, Norm(h), k_Cima), -75.f, 75.f);
    const Vec3 H = Giro(yaw, k_Cima) * F;
    const Vec3 eixo = cross(H, k_Cima);
    // Positive pitch is upwards, so the tool rises at most 55 degrees and dips at most 70.
    const float pitch = std::clamp(AnguloComSinal(H, n, eixo), -70.f, 55.f);
    return Giro(pitch, eixo) * H;
}

void MaoNaPistola::QuadroLateUpdate() {
    const float dt = Time::delta();
    // A full fade takes 0.15 seconds either way, so the arms keep being posed for a moment after
    // Ativa goes false.
    m_Peso = math::moveTowards(m_Peso, Ativa ? 1.f : 0.f, dt / 0.15f);
    if (!Arma || !m_D.Braco || !m_E.Braco || !m_D.Mao || !m_E.Mao) return;
    if (!Ativa && m_Peso <= 0) {
        // Forgetting the elbow angle makes the next grip start at its best angle instead of easing
        // from an old one.
        m_TemGiroD = false;
        return;
    }
    const Transform& raiz = Raiz ? *Raiz : *transform();
    Vec3 F = Norm(Proj(raiz.forward(), k_Cima));
    if (F.lengthSquared() < 0.01f) F = Vec3::forward();
    const Vec3 C = (m_D.Braco->position() + m_E.Braco->position()) * 0.5f;
    m_FrenteDoCorpo = F;
    m_DireitaDoCorpo = Norm(cross(k_Cima, F));

    // The aim starts 0.25 below the middle of the shoulders; a target within 0.2 of that point
    // falls back to the body's facing.
    Vec3 D = Alvo - (C + k_Baixo * 0.25f);
    D = D.lengthSquared() < 0.04f ? F : Norm(D);
    Vec3 H = Proj(D, k_Cima);
    H = H.lengthSquared() < 1e-4f ? F : Norm(H);
    const float yaw = std::clamp(AnguloComSinal(F, H, k_Cima), -75.f, 75.f);
    const Vec3 H2 = Giro(yaw, k_Cima) * F;
    const Vec3 eixo = cross(H2, k_Cima);
    const float pitch = std::clamp(AnguloComSinal(H2, D, eixo), -70.f, 55.f);
    const Vec3 A = Giro(pitch, eixo) * H2;
    const Vec3 R1 = Norm(cross(k_Cima, H2));

    // Turning the offsets with H2 and A lets the tool swing round with the aim while staying tied
    // to the right shoulder.
    const Vec3 P = m_D.Braco->position() + H2 * 0.26f + A * 0.1f + k_Baixo * 0.3f - R1 * 0.06f;
    const Vec3 direcao = DoCaboParaAMira(P, A);
    Arma->setPose(P, Quat::look(direcao, k_Cima));
    // The tool has been placed by now even at zero weight; only the arms are left to the
    // animation.
    if (m_Peso <= 0) return;

    const Vec3 dicaD = R1 * 0.4f + k_Baixo * 0.7f - H2 * 0.2f;
    const Vec3 dicaE = k_Baixo * 0.7f - R1 * 0.5f;
    if (DoModelo) {
        const Pegada& esquerda = PegadaDaEsquerda(Qual);
        // Moving the tool changes its aim, which turns the grips and shifts the wrists, so reach
        // is measured a second time unless the first move was 0.001 or less.
        for (int passe = 0; passe < 2; ++passe) {
            const Vec3 novo = TrazerAoAlcance(esquerda, C, F);
            if ((novo - Arma->position()).lengthSquared() <= 1e-6f) break;
            Arma->setPose(novo, Quat::look(DoCaboParaAMira(novo, direcao), k_Cima));
        }
        // Each pass measures only its own pull; the frame's is from where the aim first put the tool.
        Trazida = (Arma->position() - P).length();
        const std::span<const Forma> formas = FormasDe(Qual);
        Segurar(m_D, true, k_Cabo, dicaD, formas);
        Segurar(m_E, false, esquerda, dicaE, formas);
        return;
    }
    const Vec3 frente = Arma->forward(), cima = Arma->up(), direita = Arma->right();
    // Without the modelled grip, the right wrist goes straight to the tool's origin, and the left
    // hand is posed only when PegaE is set.
    DoisOssos(m_D.Braco.get(), m_D.Antebraco.get(), m_D.Mao.get(), Arma->position(), dicaD, m_Peso);
    Mao(m_D.Mao.get(), m_D.Medio.get(), m_D.Indicador.get(), m_D.Minimo.get(), true, frente, cima - direita * 0.3f,
        m_Peso);
    if (PegaE) {
        DoisOssos(m_E.Braco.get(), m_E.Antebraco.get(), m_E.Mao.get(), PegaE->position(), dicaE, m_Peso);
        Mao(m_E.Mao.get(), m_E.Medio.get(), m_E.Indicador.get(), m_E.Minimo.get(), false,
            Norm(frente * 0.25f + direita), -cima, m_Peso);
    }
}

// Returns where the tool should stand for both wrists to be reachable, without moving it; the
// caller sets the pose. If either wrist cannot be worked out, the present position comes back.
Vec3 MaoNaPistola::TrazerAoAlcance(const Pegada& esquerda, Vec3 c, Vec3 f) {
    Vec3 P = Arma->position();
    const Vec3 inicio = P;
    Trazida = 0;
    Quat q;
    Vec3 WR, WL;
    if (!PulsoNaPegada(m_D, k_Cabo, q, WR) || !PulsoNaPegada(m_E, esquerda, q, WL)) return P;
    const auto alcance = [](const Lado& l) {
        return k_BracoFolgado * ((l.Braco->position() - l.Antebraco->position()).length() +
                                 (l.Antebraco->position() - l.Mao->position()).length());
    };
    const float alcanceD = alcance(m_D), alcanceE = alcance(m_E);
    // The tool keeps its rotation during the search, so each wrist stays at a fixed offset from P.
    const Vec3 oR = WR - P, oL = WL - P;
    const auto alcanca = [&P](Vec3 ombro, Vec3 deslocamento, float maximo) {
        const Vec3 v = P + deslocamento - ombro;
        const float n = v.length();
        if (n <= maximo) return true;
        // Slides P towards the shoulder by just the excess: a wrist 0.6 away with a limit of 0.5
        // moves in by 0.1.
        P = P - v * ((n - maximo) / n);
        return false;
    };
    for (int i = 0;; ++i) {
        const bool e = alcanca(m_E.Braco->position(), oL, alcanceE);
        const bool d = alcanca(m_D.Braco->position(), oR, alcanceD);
        const float frente = dot(f, P - c);
        // Pulling towards the shoulders can bring the tool into the chest, so it is pushed forward
        // again and both reaches are rechecked. After twelve rounds the search stops with this
        // clearance kept, even if an arm still falls short.
        if (frente < k_CaboAFrente) {
            P = P + f * (k_CaboAFrente - frente);
            if (i <= 10) continue;
            break;
        }
        if ((e && d) || i > 10) break;
    }
    Trazida = (P - inicio).length();
    return P;
}

// Gives the hand rotation and wrist position that seat the hand on a grip. m and s are the hand's
// own finger and knuckle directions, so any rig's bone axes will do. On false, pulso is not
// written.
bool MaoNaPistola::PulsoNaPegada(const Lado& lado, const Pegada& pegada, Quat& q, Vec3& pulso) const {
    if (!lado.Mao || !lado.Indicador || !lado.Medio || !lado.Minimo) return false;
    const Transform& mao = *lado.Mao;
    const Vec3 m = mao.inverseTransformDirection(lado.Medio->position() - mao.position());
    const Vec3 s = mao.inverseTransformDirection(lado.Indicador->position() - lado.Minimo->position());
    if (m.lengthSquared() < 1e-8f || s.lengthSquared() < 1e-8f) return false;
    q = Quat::look(Arma->transformDirection(Norm(pegada.Dedos)), Arma->transformDirection(Norm(pegada.Lado))) *
        Quat::look(m, s).inverse();
    // Stepping back from the grip point by the turned m puts the middle knuckle, not the wrist, on
    // that point.
    pulso = Arma->transformPoint(pegada.No) - q * m;
    return true;
}

void MaoNaPistola::Segurar(Lado& lado, bool direita, const Pegada& pegada, Vec3 dica, std::span<const Forma> formas) {
    if (!lado.Antebraco || !lado.Indicador || !lado.Medio || !lado.Minimo) return;
    // The animated finger poses are saved before anything turns, because the blend at the end
    // starts from them.
    for (int i = 0; i < 15; ++i)
        if (lado.Dedos[i]) lado.Animados[i] = lado.Dedos[i]->localRotation();
    // Taken before the arm moves, so RepartirGiro can tell how much the grip twisted the hand
    // relative to the forearm.
    const Quat rel = lado.Antebraco->rotation().inverse() * lado.Mao->rotation();
    Quat Q;
    Vec3 W;
    if (!PulsoNaPegada(lado, pegada, Q, W)) return;
    const Vec3 dW = Arma->transformDirection(Norm(pegada.Dedos));
    Vec3 polo;
    if (direita) {
        polo = PoloDaDireita(W, dW, dica);
    } else {
        const float antebraco = (lado.Antebraco->position() - lado.Mao->position()).length();
        // Guesses the left elbow by going back from the wrist along the fingers for one forearm
        // length, slightly lowered, which keeps the wrist nearly straight.
        polo = (W - dW * antebraco + k_Baixo * 0.06f) - lado.Braco->position() + Norm(dica) * 0.05f;
    }
    const Vec3 mao = lado.Mao->position();
    // The weight is already in the target point, so the solver runs at full strength; weighting
    // both would fade twice.
    DoisOssos(lado.Braco.get(), lado.Antebraco.get(), lado.Mao.get(), mao + (W - mao) * std::clamp(m_Peso, 0.f, 1.f),
              polo, 1);
    lado.Mao->setRotation(slerp(lado.Mao->rotation(), Q, m_Peso));
    RepartirGiro(lado.Antebraco.get(), lado.Mao.get(), rel, 0.6f);
    // Read only after the hand has its final position and rotation, since the fingers bend about
    // this line.
    const Vec3 lateral = Norm(lado.Indicador->position() - lado.Minimo->position());
    for (int k = 1; k <= 4; ++k) {
        if (direita) {
            const Vec3 palma = Norm(cross(lado.Medio->position() - lado.Mao->position(), lateral));
            Fechar(lado, k, lateral, palma, formas);
        } else {
            Envolver(lado, k, lateral, formas);
        }
    }
    Polegar(lado, pegada);
    if (m_Peso < 1)
        for (int i = 0; i < 15; ++i)
            if (lado.Dedos[i])
                lado.Dedos[i]->setLocalRotation(slerp(lado.Animados[i], lado.Dedos[i]->localRotation(), m_Peso));
}

// Picks the right elbow's direction from the shoulder. With shoulder and wrist fixed the elbow can
// only travel on a circle, so angles on it are tried and the cheapest kept. Angle 0 is the hint's
// own side.
Vec3 MaoNaPistola::PoloDaDireita(Vec3 w, Vec3 dW, Vec3 dica) {
    const Vec3 S = m_D.Braco->position();
    const Vec3 cotovelo = m_D.Antebraco->position();
    const float cima = (S - cotovelo).length();
    const float baixo = (cotovelo - m_D.Mao->position()).length();
    if ((w - S).lengthSquared() < 1e-6f || cima < 0.001f || baixo < 0.001f) return dica;
    const float d = std::clamp((w - S).length(), 0.02f, 0.999f * (cima + baixo));
    const Vec3 a = Norm(w - S);
    const float c = std::clamp((cima * cima + d * d - baixo * baixo) / (2 * cima * d), -1.f, 1.f);
    const Vec3 centro = S + a * (cima * c);
    const float raio = cima * std::sqrt(1 - c * c);
    const Vec3 p = Proj(dica, a);
    if (p.lengthSquared() < 1e-8f) return dica;
    const Vec3 e1 = Norm(p);
    const Vec3 e2 = cross(a, e1);
    const auto noAngulo = [&](float graus) {
        const float r = graus * math::kDegToRad;
        return centro + (e1 * std::cos(r) + e2 * std::sin(r)) * raio;
    };
    // The elbow must hang about 0.8 of the upper arm below the shoulder, so 0.24 for an arm of
    // 0.3.
    const float teto = S.y - cima * 0.798636f;
    float melhor = 0, custoMelhor = std::numeric_limits<float>::max();
    for (int graus = -150; graus <= 150; graus += 3) {
        const Vec3 e = noAngulo(static_cast<float>(graus));
        // Angle 0 skips the limits, so there is a result even if every other candidate is refused.
        if (graus != 0) {
            const float frente = dot(e - S, m_FrenteDoCorpo);
            // Refuses elbows that are too high, far behind the shoulder, or turned inwards across
            // the body without being well in front.
            if (e.y > teto || frente < -0.2f || (frente < 0.15f && dot(e - S, m_DireitaDoCorpo) < 0)) continue;
        }
        const float custo =
            k_PrecoDoGiro * std::abs(static_cast<float>(graus)) + std::max(0.f, Angulo(dW, w - e) - k_DobraBoa);
        if (custo < custoMelhor) {
            custoMelhor = custo;
            melhor = static_cast<float>(graus);
        }
    }
    if (m_TemGiroD)
        m_GiroDoCotoveloD += (melhor - m_GiroDoCotoveloD) * std::clamp(1 - std::exp(-10 * Time::delta()), 0.f, 1.f);
    else
        m_GiroDoCotoveloD = melhor;
    m_TemGiroD = true;
    return noAngulo(m_GiroDoCotoveloD) - S;
}

bool MaoNaPistola::Toca(std::span<const Forma> formas, Vec3 mundo, float raio) const {
    // Shapes are in tool space, so the point is brought there first; raio is the finger's
    // thickness around it.
    return Distancia(formas, Arma->inverseTransformPoint(mundo)) < raio;
}

// Closes one finger from knuckle to tip, settling each joint before the next because turning a
// joint carries the rest along. A missing or zero-length bone ends it there.
void MaoNaPistola::Fechar(Lado& lado, int k, Vec3 lateral, Vec3 palma, std::span<const Forma> formas) {
    for (int i = 0; i < 3; ++i) {
        Transform* junta = lado.Dedos[3 * k + i].get();
        if (!junta) return;
        const Vec3 pai = i == 0 ? lado.Mao->position() : lado.Dedos[3 * k + i - 1]->position();
        Vec3 filho;
        if (i == 2)
            filho = PontaDoDedo(lado.Dedos[3 * k + 1].get(), junta);
        else
            filho = lado.Dedos[3 * k + i + 1] ? lado.Dedos[3 * k + i + 1]->position() : junta->position();
        const Vec3 segmento = filho - junta->position();
        const Vec3 anterior = junta->position() - pai;
        if (segmento.lengthSquared() < 1e-8f || anterior.lengthSquared() < 1e-8f) return;
        // Straightens the joint in line with the bone before it, so the angles below count from a
        // straight finger and not from the animation.
        Aplicar(*junta, Quat::fromTo(segmento, anterior));
        const Vec3 v = Norm(anterior) * segmento.length();
        Vec3 eixo = Proj(lateral, v);
        if (eixo.lengthSquared() < 1e-8f) continue;
        eixo = Norm(eixo);
        // Flips the axis where needed so that positive angles bend towards the palm.
        if (dot(palma, cross(v, eixo)) > 0) eixo = -eixo;
        const Vec3 base = junta->position();
        const float meio = k_MeioDoDedo[i];
        const auto toca = [&](float graus) {
            const Vec3 girado = Giro(graus, eixo) * v;
            return Toca(formas, base + girado, meio) || Toca(formas, base + girado * 0.5f, meio);
        };
        float angulo;
        if (toca(0)) {
            // A straight finger already inside the tool is opened backwards 5 degrees at a time;
            // -30 is used if even -25 still touches.
            angulo = -30;
            for (int passo = 1; passo <= 5; ++passo)
                if (!toca(-5.f * passo)) {
                    angulo = -5.f * passo;
                    break;
                }
        } else {
            angulo = k_DobraMaxima[i];
            float livre = 0;
            for (float a = 6; a <= k_DobraMaxima[i]; a += 6) {
                if (!toca(a)) {
                    livre = a;
                    continue;
                }
                float tocou = a;
                // Four halvings narrow the 6 degree step to 0.375. With 24 free, 30 touching and
                // contact at 28, it tries 27, 28.5, 27.75 and 28.125 and keeps 27.75, the last
                // free angle.
                for (int b = 0; b < 4; ++b) {
                    const float meioDoPasso = (livre + tocou) * 0.5f;
                    if (toca(meioDoPasso))
                        tocou = meioDoPasso;
                    else
                        livre = meioDoPasso;
                }
                angulo = livre;
                break;
            }
        }
        Aplicar(*junta, Giro(angulo, eixo));
    }
}

// Wraps a left finger by solving its three angles together on a calculated chain and turning the
// bones only at the end. Bending all joints in proportion gives an even curl, which the last two
// joints then tighten.
void MaoNaPistola::Envolver(Lado& lado, int k, Vec3 lateral, std::span<const Forma> formas) {
    Transform* ossos[3] = {lado.Dedos[3 * k].get(), lado.Dedos[3 * k + 1].get(), lado.Dedos[3 * k + 2].get()};
    if (!ossos[0] || !ossos[1] || !ossos[2]) return;
    const Vec3 ponta = PontaDoDedo(ossos[1], ossos[2]);
    const std::array<float, 3> comprimentos{(ossos[1]->position() - ossos[0]->position()).length(),
                                            (ossos[2]->position() - ossos[1]->position()).length(),
                                            (ponta - ossos[2]->position()).length()};
    const Vec3 reto0 = ossos[0]->position() - lado.Mao->position();
    const Vec3 eixo0 = Proj(lateral, Norm(reto0));
    if (reto0.lengthSquared() < 1e-8f || eixo0.lengthSquared() < 1e-8f) return;
    for (const float c : comprimentos)
        if (c < 1e-4f) return;
    const Vec3 reto = Norm(reto0), eixo = Norm(eixo0);
    const Vec3 inicio = ossos[0]->position();
    const auto toca = [&](const std::array<float, 3>& a) {
        Vec3 p = inicio;
        float soma = 0;
        for (int i = 0; i < 3; ++i) {
            // Angles add up along the finger, because each joint carries those after it: bends of
            // 20, 30 and 10 leave the last segment at 60.
            soma += a[i];
            const Vec3 passo = Giro(soma, eixo) * reto * comprimentos[i];
            if (Toca(formas, p + passo * 0.5f, k_MeioDoDedo[i]) || Toca(formas, p + passo, k_MeioDoDedo[i]))
                return true;
            p = p + passo;
        }
        return false;
    };
    std::array<float, 3> a{0, 0, 0};
    if (toca(a)) {
        // Only the knuckle opens when the straight finger already touches, stopping at the first
        // free angle or at -30.
        for (a[0] = -5; a[0] > -30 && toca(a); a[0] -= 5) {
        }
    } else {
        const std::array<float, 3> cheio{k_DobraMaxima[0], k_DobraMaxima[1], k_DobraMaxima[2]};
        if (!toca(cheio)) {
            a = cheio;
        } else {
            float livre = 0, tocou = 1;
            // Searches for the share of the full bend that is still free; seven halvings settle it
            // to 1/128.
            for (int b = 0; b < 7; ++b) {
                const float m = (livre + tocou) * 0.5f;
                if (toca({cheio[0] * m, cheio[1] * m, cheio[2] * m}))
                    tocou = m;
                else
                    livre = m;
            }
            a = {cheio[0] * livre, cheio[1] * livre, cheio[2] * livre};
        }
        // The shared fraction stops at the first contact anywhere, so the outer joints may still
        // have room. Each goes on to its own limit or to contact, the middle one first since it
        // moves the tip.
        for (int j = 1; j <= 2; ++j) {
            const float antes = a[j];
            a[j] = k_DobraMaxima[j];
            if (!toca(a)) continue;
            float livre = antes, tocou = k_DobraMaxima[j];
            for (int b = 0; b < 6; ++b) {
                const float m = (livre + tocou) * 0.5f;
                a[j] = m;
                if (toca(a))
                    tocou = m;
                else
                    livre = m;
            }
            a[j] = livre;
        }
    }
    float soma = 0;
    for (int i = 0; i < 3; ++i) {
        soma += a[i];
        const Vec3 filho = i < 2 ? ossos[i + 1]->position() : PontaDoDedo(ossos[1], ossos[2]);
        const Vec3 atual = filho - ossos[i]->position();
        if (atual.lengthSquared() < 1e-8f) continue;
        // Targets are absolute directions, while each turn also moves the later bones, so the
        // current direction is read afresh for every bone.
        Aplicar(*ossos[i], Quat::fromTo(atual, Giro(soma, eixo) * reto));
    }
}

// Points each thumb bone at its own tool-space target, base first. Bones turn but do not stretch,
// so the targets set directions and need not be reached exactly.
void MaoNaPistola::Polegar(Lado& lado, const Pegada& pegada) {
    const std::array<Vec3, 3> pontos{Arma->transformPoint(pegada.Polegar1), Arma->transformPoint(pegada.Polegar2),
                                     Arma->transformPoint(pegada.Polegar3)};
    for (int i = 0; i < 3; ++i) {
        Transform* osso = lado.Dedos[i].get();
        if (!osso) return;
        Vec3 filho;
        if (i < 2) {
            if (!lado.Dedos[i + 1]) return;
            filho = lado.Dedos[i + 1]->position();
        } else {
            filho = PontaDoDedo(lado.Dedos[1].get(), osso);
        }
        const Vec3 agora = filho - osso->position(), querido = pontos[i] - osso->position();
        if (agora.lengthSquared() < 1e-8f || querido.lengthSquared() < 1e-8f) continue;
        Aplicar(*osso, Quat::fromTo(agora, querido));
    }
}

Vec3 MaoNaPistola::PontaDoDedo(const Transform* meio, const Transform* distal) {
    for (const Transform* filho : distal->children()) {
        const float d = (filho->position() - distal->position()).length();
        if (d >= 0.005f && d <= 0.04f) return filho->position();
    }
    if (!meio) return distal->position();
    return distal->position() +
           distal->rotation() * (meio->rotation().inverse() * (distal->position() - meio->position())) * 0.85f;
}

void MaoNaPistola::DoisOssos(Transform* a, Transform* b, Transform* c, Vec3 alvo, Vec3 polo, float peso) {
    if (!a || !b || !c || peso <= 0) return;
    // Turning the upper bones would carry the hand along, so its world rotation is kept and put
    // back at the end.
    const Quat maoNoMundo = c->rotation();
    const float cima = (a->position() - b->position()).length();
    const float baixo = (b->position() - c->position()).length();
    const Vec3 t = alvo - a->position();
    // The distance stays just under full reach, so an unreachable target leaves the arm almost
    // straight.
    const float d = std::clamp(t.length(), 0.02f, 0.999f * (cima + baixo));
    const Vec3 dir = t.lengthSquared() <= 1e-8f ? a->forward() : Norm(t);
    // Cosine rule for the angle at the shoulder. Bones of 0.3 and 0.3 with d = 0.36 give k = 0.6,
    // putting the elbow 0.18 along the line and 0.24 out to the side.
    const float k = std::clamp((cima * cima + d * d - baixo * baixo) / (2 * cima * std::max(d, 1e-6f)), -1.f, 1.f);
    Vec3 dica = polo - dir * dot(polo, dir);
    if (dica.lengthSquared() < 1e-6f) dica = cross(dir, Vec3::right());
    const Vec3 cotovelo = a->position() + dir * (cima * k) + Norm(dica) * (cima * std::sqrt(1 - k * k));
    a->setRotation(slerp(a->rotation(),
                         Quat::fromTo(b->position() - a->position(), cotovelo - a->position()) * a->rotation(), peso));
    // The forearm is aimed after the upper arm has turned, because that turn moved its starting
    // point.
    b->setRotation(
        slerp(b->rotation(), Quat::fromTo(c->position() - b->position(), alvo - b->position()) * b->rotation(), peso));
    c->setRotation(maoNoMundo);
}

void MaoNaPistola::Mao(Transform* mao, Transform* medio, Transform* indicador, Transform* minimo, bool direita,
                       Vec3 dedos, Vec3 palma, float peso) {
    if (!mao || !medio || !indicador || !minimo) return;
    const Vec3 f = medio->position() - mao->position();
    const Vec3 s = indicador->position() - minimo->position();
    if (f.lengthSquared() < 1e-6f || s.lengthSquared() < 1e-6f) return;
    // The cross product is swapped for the left hand, whose knuckles run in mirrored order, so
    // both frames face the same side of the palm.
    const Quat atual = Quat::look(f, direita ? cross(s, f) : cross(f, s));
    const Quat querido = Quat::look(dedos, palma);
    mao->setRotation(slerp(mao->rotation(), querido * atual.inverse() * mao->rotation(), peso));
}

// Moves a share of the wrist's twist into the forearm: with parte at 0.6, a 50 degree twist turns
// the forearm by 30. The axis runs through the hand, so its position does not change.
void MaoNaPistola::RepartirGiro(Transform* antebraco, Transform* mao, Quat rel, float parte) {
    const Quat H = mao->rotation();
    const Vec3 eixo0 = antebraco->inverseTransformDirection(mao->position() - antebraco->position());
    if (eixo0.lengthSquared() < 1e-8f) return;
    const Vec3 eixo = eixo0.normalized();
    const Quat delta = antebraco->rotation().inverse() * H * rel.inverse();
    // Keeping only the part of the rotation along the forearm separates twist from bend; the
    // result has to be normalised again to be a rotation.
    const Vec3 xyz = eixo * dot(eixo, Vec3(delta.x, delta.y, delta.z));
    const float norma = std::sqrt(dot(xyz, xyz) + delta.w * delta.w);
    if (norma < 1e-6f) return;
    const Quat giro{xyz.x / norma, xyz.y / norma, xyz.z / norma, delta.w / norma};
    antebraco->setRotation(antebraco->rotation() * slerp(Quat::identity(), giro, parte));
    // The hand is a child of the forearm, so its world rotation is restored to keep the grip.
    mao->setRotation(H);
}

} // namespace KelsaLavaRapido
