/*
 * Each late frame this bends the rider against the angle that RLDaMoto reports, while hands and
 * feet stay at the places recorded before the root moved. Aplicar fades a weight in and out,
 * shifts the root, rolls and pitches the torso, pulls the body toward the grips, solves the four
 * limbs and lifts the head last. A Corpo per bike keeps the weight, a spring that trails the angle
 * and slow averages of lean and braking, so the torso lags and kicks instead of copying the angle.
 * GirarTronco cuts a torso turn that would put a hand out of reach, and PassarTorcaoAoAntebraco
 * spreads wrist roll over the forearm.
 */
#include "game/bike/stunts/PoseDoRL.h"

#include "engine/animation/Animator.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/PoseDaMaoNoAsfalto.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/boot/CenaDeJogo.h"

namespace KelsaBikeIntegration {
namespace {

using HB = HumanBone;
using Geo = PoseDaMaoNoAsfalto;

// Share of the angle that the torso gives back; it grows by 0.25 to 0.60 near the balance angle.
constexpr float k_Compensacao = 0.35f;
constexpr float k_TroncoMaximo = 58;
constexpr float k_InerciaDoTronco = 1.5f;
constexpr float k_TrancoDoFreio = 10;
constexpr float k_BundaSobe = 0.03f;
constexpr float k_BundaSobeNoLimite = 0.07f;
constexpr float k_BundaAtras = 0.03f;
constexpr float k_BundaAtrasNoLimite = 0.07f;
constexpr float k_CabecaLevanta = 0.9f;
constexpr float k_CabecaMaxima = 45;
constexpr float k_OlharLonge = 10;
constexpr float k_GiroDaCabecaNaCurva = 12;
constexpr float k_RolagemNaCurva = 5;
constexpr float k_JoelhoNoTanque = 0.045f;
constexpr float k_BracoEsticado = 0.96f;
// Ratio of elbow offset to upper arm length. Up to 0.12 the arm is too straight for its bend
// direction to mean much, so the built one replaces it; from 0.3 on the animated one can count in
// full.
constexpr float k_BracoRetoCheio = 0.12f;
constexpr float k_BracoRetoSome = 0.3f;
constexpr float k_CotoveloParaBaixo = 0.3f;
constexpr float k_CotoveloParaTras = 0.6f;
constexpr float k_RlCotoveloNoMundoComeca = 8;
constexpr float k_RlCotoveloNoMundoCheio = 25;
constexpr float k_RoloQueOPunhoAguenta = 35;
constexpr float k_RoloMaximoDoAntebraco = 80;
constexpr float k_CorpoParaAManopla = 0.3f;

Static<Ref<PoseDoRL>> s_Instancia;

float Suave(float x) {
    x = math::clamp01(x);
    return x * x * (3 - 2 * x);
}

// Applies the turn in world space, on top of the rotation the bone has now.
void Girar(Transform& osso, Quat giro) {
    osso.setRotation(giro * osso.rotation());
}

/// Turns the bend toward the pole by the weight times the whole angle.
void Orientar(Transform& raiz, const Transform& meio, const Transform& ponta, Vec3 polo, float peso) {
    const Vec3 eixoCheio = ponta.position() - raiz.position();
    if (eixoCheio.length() < 0.0001f) return;
    const Vec3 eixo = eixoCheio.normalized();
    // Both directions are flattened across the limb's axis, so the turn swings only the middle
    // joint and the tip stays put. A straight limb has no bend to turn and is left as it is.
    const Vec3 a = projectOnPlane(meio.position() - raiz.position(), eixo), b = projectOnPlane(polo, eixo);
    if (a.length() < 0.0001f || b.length() < 0.0001f) return;
    Girar(raiz, Quat::angleAxis(peso * signedAngle(a, b, eixo), eixo));
}

} // namespace

// When set, the arms skip both the elbow direction and the forearm roll.
Static<bool> PoseDoRL::ProvaCotoveloAntigo;
Static<float> PoseDoRL::EscalaDaCompensacao{1.0f};
Static<float> PoseDoRL::EscalaDaInercia{1.0f};
Static<float> PoseDoRL::EscalaDoTrancoDoFreio{1.0f};
Static<float> PoseDoRL::EscalaDaBunda{1.0f};

// The slow brake average and the time of the last raised frame are kept.
void PoseDoRL::Corpo::Zerar() {
    Direcao = 0;
    TemOlhar = false;
    Peso = Mola = VelocidadeDaMola = TroncoParado = 0;
}

void PoseDoRL::NoBoot() {
    *s_Instancia = nullptr;
    *EscalaDaCompensacao = *EscalaDaInercia = *EscalaDoTrancoDoFreio = *EscalaDaBunda = 1;
    *ProvaCotoveloAntigo = false;
}

void PoseDoRL::CriarSozinho() {
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (*s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Pose do RL");
    objeto->keepAcrossScenes();
    *s_Instancia = objeto->add<PoseDoRL>();
}

void PoseDoRL::onDestroy() {
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

float PoseDoRL::PesoDaPose(Ref<LqmBikeDriveSource> ponte) {
    if (!*s_Instancia || !ponte) return 0;
    for (const auto& [chave, c] : (*s_Instancia)->m_Corpos)
        if (chave == ponte) return Suave(c.Peso);
    return 0;
}

bool PoseDoRL::EmManobra(Ref<LqmBikeDriveSource> ponte) {
    return ManobrasDaMoto::PesNoBancoAtiva(ponte) || ManobrasDaMoto::MaoNoAsfaltoAtiva(ponte) ||
           ManobrasDaMoto::PernaCruzadaAtiva(ponte);
}

void PoseDoRL::onLateUpdate() {
    const float dt = math::min(Time::delta(), 0.05f);
    m_Motos.assign(LqmBikeDriveSource::Ativas().begin(), LqmBikeDriveSource::Ativas().end());
    for (const Ref<LqmBikeDriveSource>& moto : m_Motos) {
        if (!moto || !moto->isActiveAndEnabled()) continue;
        Corpo* achado = nullptr;
        for (auto& [chave, c] : m_Corpos)
            if (chave == moto) achado = &c;
        if (!achado) achado = &m_Corpos.emplace_back(moto, Corpo()).second;
        Corpo& c = *achado;
        const Ref<Brivo_Pro::BrivoBikeController> controlador = moto->Controlador();
        if (!controlador) continue;
        // The lookup happens once per entry, even when it finds nothing; a bike without an
        // RLDaMoto is then skipped every frame.
        if (!std::exchange(c.Procurou, true)) {
            c.Rl = controlador->get<RLDaMoto>();
            c.Boneco = controlador->getInChildren<Brivo_Pro::BikerAnimationController>(Inactive::Include);
        }
        if (!c.Rl) continue;
        const Ref<Animator> animador = moto->AnimadorDoPiloto();
        if (!animador || !c.Rl->isActiveAndEnabled()) {
            c.Zerar();
        } else if (moto->Montado() && moto->PesoDoPiloto() >= 0.999f) {
            Aplicar(c, animador, *controlador, *c.Rl, dt, 1, (c.Peso > 0 || c.Rl->EmRL()) && EmManobra(moto));
        } else if (c.Peso > 0 && moto->PesoDoPiloto() > 0.001f) {
            // While the rider is only partly in control, a running pose fades out and a new one
            // can't begin.
            Aplicar(c, animador, *controlador, *c.Rl, dt, moto->PesoDoPiloto(), true);
        } else {
            c.Zerar();
        }
    }
}

void PoseDoRL::Aplicar(Corpo& c, Ref<Animator> animador, Brivo_Pro::BrivoBikeController& moto, RLDaMoto& rl, float dt,
                       float ponte, bool soltar) {
    if (!animador->isHumanoid()) return;
    if (animador != c.Animador) {
        c.Animador = animador;
        c.TemOlhar = false;
        c.Quadril = animador->bone(HB::Hips);
        c.Coluna = animador->bone(HB::Spine);
        c.Peito = animador->bone(HB::Chest);
        c.Pescoco = animador->bone(HB::Neck);
        c.Cabeca = animador->bone(HB::Head);
        const std::array<HumanBone, 12> ossos{
            HB::LeftUpperArm, HB::LeftLowerArm, HB::LeftHand, HB::RightUpperArm, HB::RightLowerArm, HB::RightHand,
            HB::LeftUpperLeg, HB::LeftLowerLeg, HB::LeftFoot, HB::RightUpperLeg, HB::RightLowerLeg, HB::RightFoot};
        for (size_t i = 0; i < ossos.size(); ++i) c.Cadeias[i / 3][i % 3] = animador->bone(ossos[i]);
    }
    if (!c.Quadril) return;
    // Only the hips and the four limb tips are needed to go on. The steps below skip a limb that
    // lacks its upper or middle bone.
    for (const auto& linha : c.Cadeias)
        if (!linha[2]) return;

    const float alfa = rl.AnguloGraus();
    const float beta = math::max(10, rl.EquilibrioGraus());
    const float agora = Time::now();
    float alvo, tempo;
    if (alfa > 0.5f) {
        c.UltimoNoAr = agora;
        alvo = soltar ? 0 : 1;
    } else {
        // After the angle falls to 0.5 or less, the pose holds for 0.6 s, or longer while the
        // spring is still more than 1.5 degrees off, so the torso can finish its swing.
        alvo = !soltar && (agora - c.UltimoNoAr < 0.6f || math::abs(c.Mola - alfa) > 1.5f) ? 1 : 0;
    }
    tempo = alvo > 0 ? 0.12f : 0.25f;
    c.Peso = math::moveTowards(c.Peso, alvo, dt / tempo);
    if (c.Peso <= 0) return c.Zerar();

    const float W = math::clamp01(ponte) * Suave(c.Peso);
    // Rises over the last 12 degrees before the balance angle: with beta = 40 it is 0 at 28, 0.5
    // at 34 and 1 at 40.
    const float l = Suave((alfa - (beta - 12)) / 12);
    for (size_t m = 0; m < 4; ++m) {
        c.PosicaoAntes[m] = c.Cadeias[m][2]->position();
        c.RotacaoAntes[m] = c.Cadeias[m][2]->rotation();
    }
    const Transform& B = moto.bikeReferences.LeanTransform ? *moto.bikeReferences.LeanTransform : *moto.transform();
    Vec3 R = B.right();
    R.y = 0;
    // With the bike's side axis almost vertical there is no level direction to build on, so the
    // pose is left out for this frame.
    if (R.lengthSquared() < 0.0001f) return;
    R = R.normalized();
    const Vec3 F = cross(R, Vec3::up());
    c.Direcao = math::moveTowards(
        c.Direcao, math::clamp(moto.bikeInput.SteeringRight - moto.bikeInput.SteeringLeft, -1, 1), 5 * dt);
    // Forward is stored in head space on the first frame of the pose, to tell later where the face
    // points.
    if (!c.TemOlhar && c.Cabeca) {
        c.OlharLocal = c.Cabeca->rotation().inverse() * F;
        c.TemOlhar = true;
    }

    const Ref<Transform> raiz = animador->transform();
    // With both weights at 1 and scale 1, the body goes up by 0.10 and back by 0.10, less what
    // quadrilParaFrente pushes forward. The last term centres the hips sideways on the bike.
    raiz->setPosition(raiz->position() + Vec3::up() * ((k_BundaSobe * W + k_BundaSobeNoLimite * l) * *EscalaDaBunda) -
                      B.forward() * ((k_BundaAtras * W + k_BundaAtrasNoLimite * l) * *EscalaDaBunda -
                                     0.5f * (W + l) * rl.quadrilParaFrente) +
                      B.right() * (W * dot(B.position() - c.Quadril->position(), B.right())));

    const Ref<Transform> K = c.Cabeca ? c.Cabeca : c.Peito;
    if (K) {
        Transform& rolado = c.Coluna ? *c.Coluna : *c.Quadril;
        const Vec3 inteiro = K->position() - c.Quadril->position();
        const Vec3 T = projectOnPlane(inteiro, F), U = projectOnPlane(B.up(), F);
        // Torso and bike are compared as seen along the heading. A torso lying almost along the
        // heading has no clear roll, so the step needs over a fifth of its length to lie across
        // it.
        if (T.lengthSquared() > 0.04f * inteiro.lengthSquared() && U.lengthSquared() > 0.0001f) {
            // Full correction up to 60 degrees apart, fading to none at 90, so a large difference
            // can't throw the torso over.
            const float b = math::clamp01(2 * dot(T.normalized(), U.normalized()));
            if (b > 0) Girar(rolado, Quat::angleAxis(-b * W * math::clamp(signedAngle(U, T, F), -45, 45), F));
        }
        Girar(rolado, Quat::angleAxis(-k_RolagemNaCurva * c.Direcao * W, F));
    }
    const float a = K ? angle(K->position() - c.Quadril->position(), Vec3::up()) : 0;

    // A damped spring follows the angle. The stiffness is the square of the damping factor, a
    // damping ratio of 0.5, so it overshoots before it settles, and that overshoot becomes the
    // torso's swing.
    c.VelocidadeDaMola += ((alfa - c.Mola) * 127.91007f - 11.309733f * c.VelocidadeDaMola) * dt;
    c.Mola += c.VelocidadeDaMola * dt;
    // The result is 0 or negative, so this part only ever brings the torso back toward upright. At
    // 50 degrees with an angle of 20 and l = 0 it gives -7; at 70 with no angle, the limit of 58
    // gives -12.
    const float alvoDoTronco = math::clamp(
        math::min(a - alfa * (k_Compensacao + 0.25f * l) * *EscalaDaCompensacao, k_TroncoMaximo) - a, -40, 0);
    // The exponential makes the smoothing independent of the frame rate.
    c.TroncoParado += (1 - std::exp(-dt / 0.12f)) * (alvoDoTronco - c.TroncoParado);
    // The kick below uses only the braking above this slow average, so it answers to a sudden grab
    // and dies away under steady braking. A jump of half the gravity setting adds 5 degrees.
    c.FreioLento += (1 - std::exp(-dt / 0.4f)) * (rl.Desaceleracao() - c.FreioLento);
    const float P =
        math::clamp(W * (c.TroncoParado + (c.Mola - alfa) * k_InerciaDoTronco * *EscalaDaInercia +
                         *EscalaDoTrancoDoFreio * k_TrancoDoFreio * math::max(0, rl.Desaceleracao() - c.FreioLento) /
                             math::max(1, moto.bikeSettings.gravity)),
                    -40, 35);
    GirarTronco(c, P, R, rl.bracoNoGiroDoTronco);

    // Collects a shift that brings overstretched arms back in reach before the root is moved. Each
    // arm counts by its own excess: 0.04 and 0.02 in the same direction give about 0.033. Three
    // passes refine it, and the cap of 0.3 stops a far grip from dragging the body away.
    Vec3 o;
    for (int volta = 0; volta < 3; ++volta) {
        Vec3 soma;
        float total = 0;
        for (size_t b = 0; b < 2; ++b) {
            const auto& k = c.Cadeias[b];
            if (!k[0] || !k[1]) continue;
            const Vec3 d = c.PosicaoAntes[b] - (k[0]->position() + o);
            const float J = d.length();
            if (J < 0.0001f) continue;
            const float excesso = J - k_BracoEsticado * Geo::Comprimento(k[0].get(), k[1].get(), k[2].get());
            if (excesso <= 0) continue;
            soma += d * (excesso * excesso / J);
            total += excesso;
        }
        if (total < 0.00001f) break;
        o += soma / total;
    }
    if (o.lengthSquared() > 0.00000001f) raiz->setPosition(raiz->position() + clampLength(o, k_CorpoParaAManopla));

    for (size_t m = 0; m < 4; ++m) {
        auto& k = c.Cadeias[m];
        if (!k[0] || !k[1]) continue;
        Transform &r0 = *k[0], &r1 = *k[1], &r2 = *k[2];
        const float L1 = distance(r0.position(), r1.position()), L2 = distance(r1.position(), r2.position());
        const Vec3 v = Geo::LimitarAlcance(c.PosicaoAntes[m] - r0.position(), 0.3f * (L1 + L2), 0.97f * (L1 + L2));
        // The bend has to be read before the solve, which changes it.
        const Vec3 b0 = Geo::Dobra(r0, r1, r2);
        LqmBikeDriveSource::SolveTwoBoneIK(&r0, &r1, &r2, r0.position() + v, 1);
        Geo::CorrigirDobra(r0, r1, r2, b0);
        const Vec3 s = m == 0 || m == 3 ? -R : R;
        if (m < 2) {
            if (!*ProvaCotoveloAntigo) {
                const Vec3 p = s - F * k_CotoveloParaTras - Vec3::up() * k_CotoveloParaBaixo;
                Vec3 polo = p;
                if (b0.lengthSquared() > 0.00000001f) {
                    const float razao = L1 <= 0.0001f ? 0 : b0.length() / L1;
                    const float reto = 1 - Suave((razao - k_BracoRetoCheio) / (k_BracoRetoSome - k_BracoRetoCheio));
                    const float noAr = Suave((alfa - k_RlCotoveloNoMundoComeca) /
                                             (k_RlCotoveloNoMundoCheio - k_RlCotoveloNoMundoComeca));
                    // The elbow leaves its animated direction for the built one as the arm gets
                    // straighter or the angle grows, whichever asks for more: a ratio of 0.21 or
                    // an angle of 16.5 each give half.
                    polo = slerp(b0.normalized(), p.normalized(), math::max(reto, noAr));
                }
                Orientar(r0, r1, r2, polo, W);
                // Runs after the elbow is placed and before the hand's rotation is restored, since
                // it measures the roll still missing between the two.
                PassarTorcaoAoAntebraco(r1, r2, c.RotacaoAntes[m], W);
            }
        } else {
            const Vec3 b = Geo::Dobra(r0, r1, r2);
            // Moves the knees inward, the left one to the right and the right one to the left.
            if (b.lengthSquared() > 0.000001f) Orientar(r0, r1, r2, b + (m == 2 ? R : -R) * k_JoelhoNoTanque, W);
        }
        r2.setRotation(c.RotacaoAntes[m]);
    }

    if (c.Cabeca && c.TemOlhar) {
        const Vec3 olhar = (c.Cabeca->rotation() * c.OlharLocal).normalized();
        const float baixo = math::asinDeg(-math::clamp(dot(olhar, Vec3::up()), -1, 1));
        const float H = math::clamp01(alfa / 15) * k_OlharLonge + baixo;
        // Only lifts the head, never lowers it. A gaze 30 degrees down at an angle of 15 or more
        // asks for 40, and 0.9 of that is 36: 14.4 at the neck and 21.6 more at the head.
        const float I = W * math::clamp(H, 0, k_CabecaMaxima) * k_CabecaLevanta;
        if (c.Pescoco) {
            Girar(*c.Pescoco, Quat::angleAxis(-0.4f * I, R));
            Girar(*c.Cabeca, Quat::angleAxis(-0.6f * I, R));
        } else {
            Girar(*c.Cabeca, Quat::angleAxis(-I, R));
        }
        Girar(*c.Cabeca, Quat::angleAxis(k_GiroDaCabecaNaCurva * c.Direcao * W, Vec3::up()));
    }
    if (c.Boneco) c.Boneco->pernasNoEstribo = true;
}

// Splits the turn between spine and chest, then checks that each hand's recorded place is between
// 0.3 and limite of the arm's length from the shoulder. If not, it restores the bones and tries a
// smaller turn: 20, 13, 8.45, about 5.5 and 3.6 degrees. When all five fail, the smallest one
// stays applied.
void PoseDoRL::GirarTronco(Corpo& c, float angulo, Vec3 eixo, float limite) {
    if (math::abs(angulo) < 0.01f) return;
    std::array<Transform*, 2> ossos{c.Coluna.get(), c.Peito && c.Peito != c.Coluna ? c.Peito.get() : nullptr};
    // With no spine bone, the chest moves to the first slot and takes the whole turn.
    if (!ossos[0]) std::swap(ossos[0], ossos[1]);
    if (!ossos[0]) return;
    const int n = ossos[1] ? 2 : 1;
    std::array<Quat, 2> antes{};
    for (int i = 0; i < n; ++i) antes[size_t(i)] = ossos[size_t(i)]->localRotation();
    float f = 1;
    for (int tentativa = 0; tentativa < 5; ++tentativa, f *= 0.65f) {
        for (int i = 0; i < n; ++i) ossos[size_t(i)]->setLocalRotation(antes[size_t(i)]);
        for (int i = 0; i < n; ++i) Girar(*ossos[size_t(i)], Quat::angleAxis(f * angulo / float(n), eixo));
        bool falhou = false;
        for (size_t b = 0; b < 2 && !falhou; ++b) {
            const auto& k = c.Cadeias[b];
            if (!k[0] || !k[1] || !k[2]) continue;
            const float D = distance(k[0]->position(), c.PosicaoAntes[b]);
            const float A = Geo::Comprimento(k[0].get(), k[1].get(), k[2].get());
            falhou = D < 0.3f * A || D > limite * A;
        }
        if (!falhou) return;
    }
}

// Gives the forearm the part of the hand's roll beyond 35 degrees, so the wrist doesn't twist it
// all. The turn is about the line to the hand, so the hand stays in place.
void PoseDoRL::PassarTorcaoAoAntebraco(Transform& antebraco, Transform& mao, Quat alvo, float peso) {
    if (peso <= 0.001f) return;
    const Vec3 eixoCheio = mao.position() - antebraco.position();
    if (eixoCheio.length() < 0.001f) return;
    const Vec3 eixo = eixoCheio.normalized();
    Quat delta = alvo * mao.rotation().inverse();
    // A quaternion and its negative are the same rotation; a positive w keeps the roll within 180
    // degrees either way.
    if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    const float tau = 2 * math::atan2Deg(dot(Vec3{delta.x, delta.y, delta.z}, eixo), delta.w);
    const float excesso = math::max(0, math::abs(tau) - k_RoloQueOPunhoAguenta);
    if (excesso < 0.5f) return;
    // Near half a turn the sign of the roll can flip between frames, so the effect fades: full up
    // to 150 degrees, half at 162.5 and none from 175.
    const float f = (math::abs(tau) <= 150 ? 1 : math::clamp01((175 - math::abs(tau)) / 25)) * peso;
    if (f <= 0.001f) return;
    // A roll of 90 gives the forearm 55 degrees; one of 130 would give 95 and stops at 80.
    const float giro =
        math::clamp((tau < 0 ? -1.0f : 1.0f) * excesso, -k_RoloMaximoDoAntebraco, k_RoloMaximoDoAntebraco);
    Girar(antebraco, Quat::angleAxis(giro * f, eixo));
}

} // namespace KelsaBikeIntegration
