// The rider's body on the jet: six clips blended by speed, steering, braking and air time, the hop onto the seat and
// the springs that crouch, lean and sway him with the hull, and his hands wrapped on the grips and feet on the
// footrests. Posed over the frame's animation, so it wins for that frame.
#include "engine/animation/Animator.h"
#include "engine/animation/ClipMixer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "game/character/limbs/DoisOssos.h"
#include "game/vehicles/jet/PilotoDoJet.h"

#include <cmath>

namespace KelsaJet {
namespace {

// Smoothstep: the slope is zero at 0 and at 1, so blends start and end without a jerk; 0.25 gives
// 0.156. It does not clamp, so `t` has to be within 0..1 already.
float Suave(float t) {
    return t * t * (3 - 2 * t);
}

/// The rotation whose forward is `f` and whose up is `u` made square to it.
Quat Virado(Vec3 f, Vec3 u) {
    return Quat::look(f, u);
}

// Right only for an `eixo` of unit length, since nothing divides by its squared length.
Vec3 SemComponente(Vec3 v, Vec3 eixo) {
    return v - eixo * dot(v, eixo);
}

// Counts on HumanBone holding each hand's fifteen finger bones in one unbroken run from the first
// thumb joint.
BodyMask DedosDasMaos() {
    BodyMask mascara = BodyMask::none();
    for (int i = 0; i < 15; ++i)
        mascara = mascara | BodyMask::from(HumanBone::LeftThumbProximal + i) |
                  BodyMask::from(HumanBone::RightThumbProximal + i);
    return mascara;
}

} // namespace

// A missing clip and one whose name marks it as a preview both come back null, so callers have a
// single case to test.
Asset<AnimationClip> PilotoDoJet::Clipe(const char* caminho) {
    const Asset<AnimationClip> clipe = Resources::load<AnimationClip>(caminho);
    if (clipe && !clipe->name().starts_with("__preview__")) return clipe;
    Log::warning("[Jet] clipe nao achado em Resources/{}.", caminho);
    return nullptr;
}

// The clips are shared through `s_Clipes` and loaded once. Clip 0 stands for the whole set: while
// it is null each call tries to load again, and no mixer is added without it.
void PilotoDoJet::LigarPose() {
    if (!m_Anim) return;
    std::array<Asset<AnimationClip>, 6>& clipes = *s_Clipes;
    if (!clipes[0])
        for (size_t i = 0; i < clipes.size(); ++i) clipes[i] = Clipe(k_Clipes[i]);
    if (!clipes[0]) return;

    // Six inputs over the animator's own pose, and the idle clip's fingers over all of them, so that the hands keep
    // their grip whatever the body does.
    m_Mistura = m_Anim->addMixer(6);
    ClipMixer& mistura = *m_Mistura;
    for (size_t i = 0; i < 6; ++i) {
        // A missing clip is replaced by the idle one, so the weight its track receives still
        // yields a full pose.
        mistura.tracks[i].clip = clipes[i] ? clipes[i] : clipes[0];
        mistura.tracks[i].weight = i == 0 ? 1 : 0;
    }
    mistura.weight = 1;
    m_Grafo = m_Anim->addMixer(1);
    ClipMixer& dedos = *m_Grafo;
    dedos.tracks[0].clip = clipes[0];
    dedos.tracks[0].weight = 1;
    dedos.weight = 1;
    dedos.mask = DedosDasMaos();
}

// Shares out one unit of weight in order of priority: air time first, then turning, then braking,
// with idle and fast riding splitting the rest. On the water with `m_Curva` at -0.5 and the brake
// fully in, turning gets 0.425, braking 0.8 * 0.575 = 0.46, and 0.115 is left.
void PilotoDoJet::AtualizarClipes(float dt) {
    if (!m_Jet) return;
    const JetSki& jet = *m_Jet;
    const float kmh = jet.VelocidadeKmh;
    // Steering counts for 0.4 at a standstill and in full from 21 km/h, where 21 / 35 + 0.4
    // reaches 1.
    m_Curva = math::moveTowards(m_Curva, math::clamp01(kmh / 35 + 0.4f) * jet.GuidaoSuave(), 3 * dt);
    m_FreioSuave = math::moveTowards(m_FreioSuave, kmh > 8 && jet.Freio > 0.1f ? 1.0f : 0.0f, 4 * dt);
    // The hull must be off the water for 0.12 s before it counts, so small chop does not set off
    // the air pose. The pose comes in over 0.2 s and goes out over a third of a second.
    const bool noAr = jet.NoArHa > 0.12f;
    m_NoAr = math::moveTowards(m_NoAr, noAr ? 1.0f : 0.0f, (noAr ? 5 : 3) * dt);
    // Idle gives way to the fast clip between 18 and 55 km/h.
    const float rapido = Suave(math::clamp01((kmh - 18) / 37));
    const float livre = 1 - m_NoAr;
    const float curva = std::abs(m_Curva) * 0.85f * livre;
    const float freio = livre * 0.8f * m_FreioSuave * (1 - curva);
    // Half in the air, at full turn and full brake, the shares taken are 0.425 and 0.23 out of
    // 0.5, so the rest must be stopped at zero rather than become a negative weight.
    const float resto = math::max(0.0f, livre - curva - freio);
    // The order has to match that of `k_Clipes`, because each weight goes to the track of the same
    // index.
    m_Pesos = {(1 - rapido) * resto, m_Curva < 0 ? curva : 0, m_Curva > 0 ? curva : 0, rapido * resto, freio, m_NoAr};
    if (const std::shared_ptr<ClipMixer>& mistura = m_Mistura)
        for (size_t i = 0; i < mistura->tracks.size() && i < m_Pesos.size(); ++i)
            mistura->tracks[i].weight = m_Pesos[i];
}

// Needs `m_Jet` and `m_Jogador` set. The order matters: the root is seated first, then the trunk
// bends, and only then are arms and legs solved, since they start from shoulders and hips that the
// earlier steps have moved.
void PilotoDoJet::SegurarNoAssento() {
    const float dt = Time::delta();
    const JetSki& jet = *m_Jet;
    const Ref<Transform> t = jet.transform();
    const Vec3 cima = t->up(), frente = t->forward(), direita = t->right();

    // Repeated every frame, so that anything switching the character's own control, gravity or
    // collision back on is overruled while he rides.
    if (m_Handler && m_Handler->enabled()) m_Handler->setEnabled(false);
    if (m_Loc) {
        m_Loc->setMoveInput({0, 0});
        m_Loc->usesGravity = false;
        m_Loc->collides = false;
    }

    const Vec3 assento = jet.Assento ? jet.Assento->position() : t->position() + cima * 0.6f;
    // The crouch spring's target runs against the hull's vertical acceleration: 5 upwards asks for
    // 4 cm down. The limits are 7 cm down and 4 cm up.
    m_Agacha.Passo(math::clamp(jet.AceleracaoLocal.y * -0.008f, -0.07f, 0.04f), 11, 0.45f, dt);
    // The hop takes 0.55 s, and `e` is its eased progress, which also fades in the limb posing
    // below.
    m_Entrada = math::moveTowards(m_Entrada, 1, dt / 0.55f);
    const float e = Suave(m_Entrada);

    const Ref<Transform> raiz = m_Jogador->transform();
    const Quat giro = slerp(m_DeRot, t->rotation(), e);
    // Turned before the hips are measured: `quadril` is a world-space offset from the root, and it
    // would belong to the old heading otherwise.
    raiz->setRotation(giro);
    const Vec3 quadril = m_Quadril ? m_Quadril->position() - raiz->position() : cima * 0.95f;
    // The seat fixes where the hips go, so their offset is taken away to find the root that puts
    // them there.
    const Vec3 alvo = assento + cima * (m_Agacha.X + 0.1f) + frente * 0.05f - quadril;
    // The sine adds an arc that is zero at both ends and 0.35 m high halfway, so he jumps rather
    // than slides onto the seat.
    const Vec3 pos = lerp(m_DePos, alvo, e) + Vec3::up() * (std::sin(e * math::kPi) * 0.35f);
    // Never snapped: a snap every frame would cut the clips back to their start.
    if (m_Loc) m_Loc->place(pos, giro, {.snap = false, .stopAbilities = false});
    raiz->setPose(pos, giro);

    if (!m_Anim || !m_OmbroE) return;
    m_Peso = math::moveTowards(m_Peso, 1, 2.2f * dt);
    m_Tempo += dt;
    const float w = e * m_Peso;
    const float kmh = jet.VelocidadeKmh;
    const float parado = 1 - math::clamp01(kmh / 6);

    // Degrees of lean: 16 up to 15 km/h, growing to 30 at 60 km/h, plus up to 6 for throttle and
    // minus up to 16 for braking. Forward acceleration takes some away, and a slow sway of 1.5
    // fades out by 6 km/h.
    m_Inclina.Passo(std::sin(m_Tempo * 1.6f) * parado * 1.5f + math::clamp(jet.AceleracaoLocal.z * -0.9f, -10, 9) +
                        math::clamp01(jet.Acelerador) * 6 + (math::clamp01((kmh - 15) / 45) * 14 + 16) -
                        m_FreioSuave * 16,
                    6, 0.5f, dt);
    m_Lado.Passo(math::clamp(jet.AceleracaoLocal.x * -0.6f, -8, 8) + m_Curva * 13, 5, 0.55f, dt);

    if (m_Coluna && m_Pescoco && m_Quadril) {
        // The sideways part is dropped, so this correction bends him only fore and aft; `m_Lado`
        // handles leaning to the side.
        const Vec3 d = SemComponente(m_Pescoco->position() - m_Quadril->position(), direita);
        const Vec3 u = Quat::angleAxis(m_Inclina.X, direita) * cima;
        if (d.lengthSquared() > 0.0001f) {
            // At full weight the trunk goes 80 % of the way to the wanted lean, which leaves some
            // of the clip's own movement visible.
            const Quat curvar = slerp(Quat::identity(), Quat::fromTo(d.normalized(), u), e * m_Peso * 0.8f);
            const Quat lado = Quat::angleAxis(-(m_Lado.X * m_Peso) * e, frente);
            const Quat delta = lado * curvar;
            m_Coluna->setRotation(delta * m_Coluna->rotation());
            const Quat guinada =
                Quat::angleAxis(e * m_Peso * (m_Curva * 24 + parado * std::sin(m_Tempo * 0.45f) * 18), cima);
            const Quat rolar = Quat::angleAxis(e * jet.RolagemGraus * 0.4f * m_Peso, frente);
            // Takes back 55 % of the trunk's turn at the neck, so the head stays steadier than the
            // body. The yaw adds a look into the turn, or a slow glance around at a standstill.
            m_Pescoco->setRotation(guinada * rolar * slerp(Quat::identity(), delta.inverse(), 0.55f) *
                                   m_Pescoco->rotation());
        }
    }

    // The pole lies below, behind and outside the shoulder, which makes the elbow bend that way.
    PegarManopla(m_OmbroE, m_CotoveloE, m_MaoE, m_DedosDaMaoE, jet.ManoplaEPonta, jet.ManoplaEBase,
                 m_OmbroE->position() + cima * -0.4f - frente * 0.2f - direita * 0.35f, jet, w);
    if (m_OmbroD)
        PegarManopla(m_OmbroD, m_CotoveloD, m_MaoD, m_DedosDaMaoD, jet.ManoplaDPonta, jet.ManoplaDBase,
                     m_OmbroD->position() + cima * -0.4f - frente * 0.2f + direita * 0.35f, jet, w);

    if (m_PeE && jet.PeE && m_CoxaE) {
        ApoiarPe(m_CoxaE, m_JoelhoE, m_PeE, m_DedosDoPeE, jet.PeE->position(), Quat::angleAxis(-8, cima) * frente, cima,
                 m_CoxaE->position() + frente * 0.55f + cima * 0.3f - direita * 0.35f, w);
        if (m_PeD && jet.PeD && m_CoxaD)
            ApoiarPe(m_CoxaD, m_JoelhoD, m_PeD, m_DedosDoPeD, jet.PeD->position(), Quat::angleAxis(8, cima) * frente,
                     cima, m_CoxaD->position() + frente * 0.55f + cima * 0.3f + direita * 0.35f, w);
    }
}

void PilotoDoJet::Braco(const Ref<Transform>& ombro, const Ref<Transform>& cotovelo, const Ref<Transform>& mao,
                        Vec3 alvo, Vec3 polo) {
    if (!ombro || !cotovelo || !mao) return;
    // The shared two-bone reach: no tighter than the bones' difference + 1 mm, open to 99.5 %, the end bone keeping
    // its turn against the middle one.
    KelsaPersonagem::DoisOssos::Resolver(*ombro, *cotovelo, *mao, alvo, polo, 1, {0.001f, 0.995f, true});
}

// Closes one hand on a grip: it works out the hand's rotation, has the arm bring the wrist to
// where the middle knuckle rests on the rubber, and then bends the fingers round it. The grip's
// axis runs from `ponta` to `fimDaManopla`, and distances along it start at `ponta`.
void PilotoDoJet::PegarManopla(const Ref<Transform>& ombro, const Ref<Transform>& cotovelo, const Ref<Transform>& mao,
                               const Dedos& dedos, const Ref<Transform>& ponta, const Ref<Transform>& fimDaManopla,
                               Vec3 polo, const JetSki& jet, float peso) {
    const Ref<Transform>& medio = dedos[3 * k_Medio];
    const Ref<Transform>& indicador = dedos[3 * k_Indicador];
    const Ref<Transform>& minimo = dedos[3 * k_Minimo];
    if (!mao || !ponta || !fimDaManopla || !medio || !indicador || !minimo) return;
    const Vec3 p0 = ponta->position();
    const Vec3 e = fimDaManopla->position() - p0;
    if (e.length() < 0.001f) return;
    const Vec3 dentro = e.normalized();

    const Quat giroDaMao = mao->rotation();
    // The hand's own directions, wrist to middle knuckle and little finger to index, measured in
    // its local space. This way the code does not depend on how the skeleton's bone axes are laid
    // out.
    const Vec3 m = giroDaMao.inverse() * (medio->position() - mao->position());
    const Vec3 a = giroDaMao.inverse() * (indicador->position() - minimo->position());
    const Ref<Transform> t = jet.transform();
    // Despite the name, this is the direction the knuckles point from the wrist: forward and
    // somewhat down, made square to the grip.
    Vec3 palma = SemComponente(t->forward() - t->up() * 0.55f, dentro);
    // With a grip parallel to that direction, or bones lying on one another, no rotation can be
    // built, so the hand keeps the clip's pose.
    if (palma.lengthSquared() < 0.000001f || m.lengthSquared() < 1e-8f || a.lengthSquared() < 1e-8f) return;
    palma = palma.normalized();
    // Knuckles forward and down, their line along the grip.
    const Quat r = Virado(palma, dentro) * Virado(m.normalized(), a.normalized()).inverse();
    const Vec3 cima = SemComponente(t->up() * 0.77f + t->forward() * 0.64f, dentro).normalized();
    const Vec3 k = p0 + dentro * k_MeioDaPegada + cima * (RaioDaManopla(k_MeioDaPegada) + k_NoAcimaDaBorracha);
    // `k` is the knuckle's place and `r * m` the way from wrist to knuckle, so the difference is
    // the wrist's place. The weight moves the target from where the wrist is now.
    const Vec3 alvo = mao->position() + (k - r * m - mao->position()) * math::clamp01(peso);
    Braco(ombro, cotovelo, mao, alvo, polo);
    // Set after the reach, because the reach turns the hand along with the forearm.
    mao->setRotation(slerp(mao->rotation(), r, peso));

    // The sign tells whether the tangent used in Enrolar, taken at the knuckles, runs the way the
    // hand points. Grips whose axes run opposite ways thus both get fingers curling forward over
    // the top.
    const float sentido = dot(dentro, cross(cima, palma)) >= 0 ? 1.0f : -1.0f;
    for (const int dedo : {k_Indicador, k_Medio, 3, k_Minimo}) Enrolar(dedos, dedo, p0, dentro, sentido, false, peso);
    Enrolar(dedos, k_Polegar, p0, dentro, sentido, true, peso);
}

// Bends one finger from root to tip, turning each bone until its far end lies on the grip's
// surface plus `k_MeioDoDedo`. Positions are read afresh for each bone, since turning one carries
// those beyond it. A missing or zero-length bone ends the finger there.
void PilotoDoJet::Enrolar(const Dedos& dedos, int dedo, Vec3 p0, Vec3 dentro, float sentido, bool soTirarDeDentro,
                          float peso) {
    for (int i = 0; i < 3; ++i) {
        const Ref<Transform>& osso = dedos[size_t(3 * dedo + i)];
        if (!osso) return;
        const Vec3 j = osso->position();
        Vec3 n;
        if (i < 2) {
            const Ref<Transform>& proximo = dedos[size_t(3 * dedo + i + 1)];
            if (!proximo) return;
            n = proximo->position();
        } else {
            n = PontaDoDedo(dedos[size_t(3 * dedo + 1)], osso);
        }
        const Vec3 s = n - j;
        const float l = s.length();
        if (l < 0.0001f) return;
        const float a = dot(j - p0, dentro);
        const Vec3 c = p0 + dentro * a;
        const Vec3 r = j - c;
        const float b = r.length();
        if (b < 0.0001f) return;
        const Vec3 rn = r / b;
        const Vec3 tangente = cross(dentro, rn);
        const float h = dot(s, dentro);
        // The bone's run along the grip, `h`, is kept; `q` is the length left to move in the
        // cross-section.
        const float q = std::sqrt(math::max(0.0f, l * l - h * h));
        const float raio = RaioDaManopla(a + h) + k_MeioDoDedo;
        float lado = sentido;
        if (soTirarDeDentro) {
            // The thumb only moves when it sinks into the grip.
            const float g = dot(n - p0, dentro);
            // A thumb bone ending before the grip's start or already outside the rubber keeps the
            // clip's pose.
            if (g < 0 || (n - (p0 + dentro * g)).length() >= RaioDaManopla(g) + k_MeioDoDedo) continue;
            lado = dot(tangente, n - c) >= 0 ? 1.0f : -1.0f;
        }
        // Where two circles meet in the cross-section: radius `raio` about the axis and radius `q`
        // about the joint, `b` away. With `raio` 3, `q` 2 and `b` 3, `k` is 14 / 6 = 2.33 outwards
        // and the sideways part is the root of 3.56, about 1.89.
        const float k = (raio * raio - q * q + b * b) / (2 * b);
        const float mm = raio * raio - k * k;
        Vec3 alvo;
        if (mm >= 0) {
            alvo = c + dentro * h + rn * k + tangente * (std::sqrt(mm) * lado);
        } else {
            // The circles do not meet. A joint too far out, or a bone that overshoots the far
            // side, points straight at the axis; one too deep inside points straight out, which
            // gets closest to the surface.
            const float sigma = k < -raio || b > raio ? -1.0f : 1.0f;
            alvo = j + dentro * h + rn * (q * sigma);
        }
        const Quat virar = slerp(Quat::identity(), Quat::fromTo(s, alvo - j), peso);
        osso->setRotation(virar * osso->rotation());
    }
}

// Prefers a child 5 to 40 mm from the last joint as the fingertip. Failing that, it extends the
// last bone by 85 % of the middle bone's length; with no middle bone it returns the joint itself,
// and Enrolar then stops on zero length.
Vec3 PilotoDoJet::PontaDoDedo(const Ref<Transform>& meio, const Ref<Transform>& distal) {
    for (Transform* const filho : distal->children()) {
        const float d = (filho->position() - distal->position()).length();
        if (d >= 0.005f && d <= 0.04f) return filho->position();
    }
    if (!meio) return distal->position();
    return distal->position() +
           distal->rotation() * (meio->rotation().inverse() * (distal->position() - meio->position())) * 0.85f;
}

// Brings the ankle to the footrest first and then turns the foot, since the reach alters its
// rotation. Without a toe bone the foot keeps the turn the reach left it.
void PilotoDoJet::ApoiarPe(const Ref<Transform>& coxa, const Ref<Transform>& joelho, const Ref<Transform>& pe,
                           const Ref<Transform>& dedos, Vec3 tornozelo, Vec3 frente, Vec3 cima, Vec3 polo, float peso) {
    if (!pe) return;
    Braco(coxa, joelho, pe, lerp(pe->position(), tornozelo, math::clamp01(peso)), polo);
    if (!dedos || !joelho) return;
    const Quat giro = pe->rotation();
    const Vec3 t = giro.inverse() * (dedos->position() - pe->position());
    const Vec3 k = giro.inverse() * (joelho->position() - pe->position());
    if (t.lengthSquared() < 1e-8f || k.lengthSquared() < 1e-8f) return;
    // Toes point about 25 degrees below `frente`, as 0.065 / 0.14 is the slope.
    const Vec3 f = (frente * 0.14f + cima * -0.065f).normalized();
    const Quat r = Virado(f, cima) * Virado(t.normalized(), k.normalized()).inverse();
    pe->setRotation(slerp(pe->rotation(), r, peso));
}

} // namespace KelsaJet
