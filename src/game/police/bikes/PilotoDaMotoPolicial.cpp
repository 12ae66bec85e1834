/*
 * Seats the officer on his bike by correcting the animated pose. Medir first reads his bones and
 * stores limb lengths and the local directions of hands, feet and face; from then on Posar works
 * over the pose. It goes from the trunk outwards: hips onto the seat, spine, chest, head, then
 * hands and feet by two-bone solving, because grips and footrests are fixed to the bike while
 * shoulders and hips move with the trunk. The angles are taken in the frame of the bike's leaning
 * part, inclinacao. A skeleton without the needed bones keeps the bare clip.
 */
#include "game/police/bikes/PilotoDaMotoPolicial.h"

#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/police/bikes/AtaqueDaMotoPolicial.h"

namespace ZavivuvAzuv {
namespace {

// eixo must have unit length, or the part taken away is wrong.
Vec3 Perpendicular(Vec3 v, Vec3 eixo) {
    return v - eixo * dot(v, eixo);
}

} // namespace

void PilotoDaMotoPolicial::onCreate() {
    m_Moto = get<MotoDaPolicia>();
    if (animador) animador->setCulling(AnimatorCulling::Nothing);
}

// The request holds for this frame and the next, so it must be repeated to keep him looking there;
// after that Cabeca goes back to watching the road.
void PilotoDaMotoPolicial::OlharPara(Vec3 ponto, float peso) {
    m_Olhar = ponto;
    m_PesoDoOlhar = math::clamp01(peso);
    m_QuadroDoOlhar = Time::frameCount();
}

void PilotoDaMotoPolicial::AoMudarDeModo(MotoDaPolicia::Modo) {
    Mudar(EstadoDoCacetete::Guardado);
    // Clears the twist stored for the arm that held the baton, which is why it comes before m_Lado
    // may change.
    BracoDoLado(m_Lado >= 0).torcao = 0;
    m_GiroDoAnte = m_GiroAlvoSuave = 0;
    const float antes = m_Lado;
    if (m_Moto) m_Lado = m_Moto->LadoDoCacetete();
    // Before measuring there are no bones to work with; Medir reads the side itself and does the
    // rest then.
    if (!m_Medido) return;
    if (antes != m_Lado) {
        MedirCaceteNaMao();
        m_ColdreGuardado = false;
    }
    PorNoColdre();
}

// Stores where fingers and thumb point in the hand's own axes, so that GiroDaMao can turn any
// rig's hand onto a grip. Without a middle finger the forearm's direction stands in, and without a
// thumb the hand's right axis. The thumb is made square to the fingers, since the two form the
// axes of one rotation.
void PilotoDaMotoPolicial::MedirMao(Braco& braco, HumanBone dedoMedio, HumanBone polegar) {
    const Transform& mao = *braco.mao;
    const Ref<Transform> medio = animador->bone(dedoMedio);
    const Ref<Transform> dedao = animador->bone(polegar);
    const Vec3 dedos =
        (medio ? medio->position() - mao.position() : mao.position() - braco.cotovelo->position()).normalized();
    Vec3 lado = dedao ? dedao->position() - mao.position() : mao.right();
    lado = Perpendicular(lado, dedos);
    if (lado.length() < 0.001f) lado = Perpendicular(mao.up(), dedos);
    braco.dedos = mao.inverseTransformDirection(dedos);
    braco.polegar = mao.inverseTransformDirection(lado.normalized());
}

void PilotoDaMotoPolicial::MedirPe(Perna& perna, HumanBone dedos) {
    const Ref<Transform> ponta = animador->bone(dedos);
    const Vec3 direcao =
        ponta ? (ponta->position() - perna.pe->position()).normalized() : m_Moto->inclinacao->forward();
    perna.pontaDoPe = perna.pe->inverseTransformDirection(direcao);
}

// Records the upper arm's axis and the normal of the elbow's bend in the shoulder's own axes. An
// arm bent less than 8 degrees has no reliable plane, and IKDoBraco then uses the plain solver.
void PilotoDaMotoPolicial::MedirDobra(Braco& braco) {
    const Vec3 ombro = braco.ombro->position();
    const Vec3 superior = (braco.cotovelo->position() - ombro).normalized();
    const Vec3 inferior = (braco.mao->position() - braco.cotovelo->position()).normalized();
    braco.eixo = braco.ombro->inverseTransformDirection(superior);
    braco.temDobra = angle(superior, inferior) >= 8;
    if (braco.temDobra) braco.dobra = braco.ombro->inverseTransformDirection(cross(superior, inferior).normalized());
}

void PilotoDaMotoPolicial::Medir() {
    if (!animador || !raiz || !m_Moto || !m_Moto->inclinacao) return;
    // Frames are counted just while the animator, the root and the bike are there; the first one
    // ends here and the second measures.
    if (++m_Quadros < 2) return;
    const auto osso = [&](HumanBone b) { return animador->bone(b); };
    m_Quadril = osso(HumanBone::Hips);
    m_Coluna = osso(HumanBone::Spine);
    m_Peito = osso(HumanBone::UpperChest) ? osso(HumanBone::UpperChest) : osso(HumanBone::Chest);
    m_Pescoco = osso(HumanBone::Neck);
    m_Cabeca = osso(HumanBone::Head);
    m_Direito = {osso(HumanBone::RightUpperArm), osso(HumanBone::RightLowerArm), osso(HumanBone::RightHand)};
    m_Esquerdo = {osso(HumanBone::LeftUpperArm), osso(HumanBone::LeftLowerArm), osso(HumanBone::LeftHand)};
    m_PernaD = {osso(HumanBone::RightUpperLeg), osso(HumanBone::RightLowerLeg), osso(HumanBone::RightFoot)};
    m_PernaE = {osso(HumanBone::LeftUpperLeg), osso(HumanBone::LeftLowerLeg), osso(HumanBone::LeftFoot)};
    // Neck and chest are not required: Posar and Cabeca check for them before use.
    const bool completo = m_Quadril && m_Coluna && m_Cabeca && m_Direito.ombro && m_Direito.cotovelo && m_Direito.mao &&
                          m_Esquerdo.ombro && m_Esquerdo.cotovelo && m_Esquerdo.mao && m_PernaD.coxa &&
                          m_PernaD.canela && m_PernaD.pe && m_PernaE.coxa && m_PernaE.canela && m_PernaE.pe;
    if (!completo) {
        Log::warning("[ZavivuvAzuv] moto policial: o policial nao tem todos os ossos humanoides; fica so com a pose "
                     "do clipe.");
        animador->setCulling(AnimatorCulling::Pose);
        // Giving up is final: the component switches itself off, and the flag stops onLateUpdate
        // and Assentar even if it is enabled again.
        m_Desistiu = true;
        setEnabled(false);
        return;
    }
    // The right side's lengths serve both sides, so the skeleton is taken as symmetric.
    m_Braco1 = distance(m_Direito.ombro->position(), m_Direito.cotovelo->position());
    m_Braco2 = distance(m_Direito.cotovelo->position(), m_Direito.mao->position());
    m_Coxa = distance(m_PernaD.coxa->position(), m_PernaD.canela->position());
    m_Canela = distance(m_PernaD.canela->position(), m_PernaD.pe->position());
    MedirMao(m_Direito, HumanBone::RightMiddleProximal, HumanBone::RightThumbProximal);
    MedirMao(m_Esquerdo, HumanBone::LeftMiddleProximal, HumanBone::LeftThumbProximal);
    const Vec3 frente = m_Moto->inclinacao->forward();
    MedirPe(m_PernaD, HumanBone::RightToes);
    MedirPe(m_PernaE, HumanBone::LeftToes);
    // Takes the head as looking along the bike at this moment and keeps that direction in the
    // head's axes; Cabeca later turns it towards what he looks at.
    m_Rosto = m_Cabeca->inverseTransformDirection(frente).normalized();
    MedirDobra(m_Direito);
    MedirDobra(m_Esquerdo);
    m_Lado = m_Moto->LadoDoCacetete();
    MedirCaceteNaMao();
    m_Medido = true;
    PorNoColdre();
}

void PilotoDaMotoPolicial::onLateUpdate() {
    if (m_Desistiu) return;
    if (!m_Medido) {
        Medir();
        if (!m_Medido) return;
    }
    Posar(Time::delta(), false);
}

// Poses him even when unseen, for a caller that needs the full pose now. Before measuring, or
// after giving up, it does nothing.
void PilotoDaMotoPolicial::Assentar() {
    // A whole second takes every smoothed weight to its target.
    if (m_Medido && !m_Desistiu) Posar(1, true);
}

void PilotoDaMotoPolicial::Posar(float dt, bool sempre) {
    m_Dt = dt;
    // Comes before the visibility exit, so the baton's motion goes on while he is off screen.
    AvancarCacete(dt);
    if (!m_Moto || !m_Moto->inclinacao) return;
    const Transform& inc = *m_Moto->inclinacao;

    // The target follows the bike at once; only its own motion is smoothed.
    const Vec3 alvo = AlvoOsso ? AlvoOsso->position() : Alvo;
    const Vec3 local = inc.inverseTransformPoint(alvo);
    // The first target, or one that jumps over 3 m, is taken at once rather than swept across.
    // Otherwise the lag has a time constant of 0.1 s: a frame of 0.02 s closes about 18% of the
    // distance.
    if (!m_AlvoLocal || distance(*m_AlvoLocal, local) > 3)
        m_AlvoLocal = local;
    else
        m_AlvoLocal = lerp(*m_AlvoLocal, local, math::clamp01(1 - std::exp(-dt / 0.1f)));
    m_AlvoVisto = inc.transformPoint(*m_AlvoLocal);

    const Ref<AtaqueDaMotoPolicial> ataque = m_Moto->Ataque();
    const bool ativo =
        m_Estado != EstadoDoCacetete::Guardado || (ataque && ataque->isActiveAndEnabled() && ataque->Escoltando);
    if (animador) animador->setCulling(ativo ? AnimatorCulling::Nothing : AnimatorCulling::Pose);
    // Off screen the costly posing is skipped, except during a strike or an escort or when the
    // caller insists.
    if (!ativo && !sempre && pele && !pele->isVisible()) return;

    const Vec3 R = inc.right(), U = inc.up(), F = inc.forward();
    const float L = math::clamp(m_Moto->Inclinacao() * CorpoNaCurva, -CorpoNaCurvaMaximo, CorpoNaCurvaMaximo);

    const Vec3 assento = inc.transformPoint(m_Moto->banco + AjusteDoQuadril);
    // The hips slide against the lean, by 5 cm at its maximum. The lower bound of 1 prevents a
    // division by zero when that maximum is set to 0.
    const Vec3 quadril = assento - R * (0.05f * L / math::max(CorpoNaCurvaMaximo, 1.f));
    // Moves the whole figure by the error of his hips, so they land on the seat whatever offset
    // the clip gives them.
    raiz->setPosition(raiz->position() + (quadril - m_Quadril->position()));

    const Vec3 manoplaD = Manopla(true), manoplaE = Manopla(false);
    // Tips the spine until the shoulders are a comfortable arm's reach from the grips. The excess
    // distance over the lever from spine to shoulders gives the angle: 0.05 m over 0.5 m is 0.1
    // rad, about 5.7 degrees. The shoulders move on an arc, so a second pass takes up what the
    // first leaves.
    for (int passo = 0; passo < 2; ++passo) {
        const Vec3 M = (m_Direito.ombro->position() + m_Esquerdo.ombro->position()) * 0.5f;
        const Vec3 G = (manoplaD + manoplaE) * 0.5f;
        const float A = m_Braco1 + m_Braco2;
        const float angulo = math::clamp((distance(M, G) - A * AlcanceDoBraco) /
                                             math::max(distance(m_Coluna->position(), M), 0.2f) * math::kRadToDeg,
                                         -25.f, 25.f);
        if (math::abs(angulo) < 0.2f) break;
        m_Coluna->setRotation(Quat::angleAxis(angulo, R) * m_Coluna->rotation());
    }

    const float w = PesoDoGolpeNoTronco();
    const float velocidade = math::abs(m_Moto->VelocidadeFrente());
    const Quat rolar = Quat::angleAxis(L + w * (-13 * m_Lado), F);
    // Braking tips him forward and accelerating back: slowing at 6 m/s² gives 5.4 degrees. The
    // tuck for speed is added from 14 m/s and is complete at 35 m/s.
    const Quat inclinar = Quat::angleAxis(math::clamp(-0.9f * m_Moto->AceleracaoLongitudinal(), -5.f, 7.f) +
                                              EncolhidoEmAlta * math::clamp01((velocidade - 14) / 21),
                                          R);
    m_Coluna->setRotation(rolar * inclinar * m_Coluna->rotation());
    if (m_Peito && math::abs(w * m_Lado * 14) > 0.1f)
        m_Peito->setRotation(Quat::angleAxis(w * m_Lado * 14, U) * m_Peito->rotation());

    Cabeca();
    const bool direitoNoCacete = m_Lado >= 0;
    // The hand without the baton stays on its grip. The other joins it while the baton is stowed;
    // otherwise BracoDoCacetete moves that arm, with the grip passed in.
    Manopla(BracoDoLado(!direitoNoCacete), direitoNoCacete ? manoplaE : manoplaD, direitoNoCacete ? -1.f : 1.f);
    if (m_Estado == EstadoDoCacetete::Guardado)
        Manopla(BracoDoLado(direitoNoCacete), direitoNoCacete ? manoplaD : manoplaE, direitoNoCacete ? 1.f : -1.f);
    else
        BracoDoCacetete(direitoNoCacete ? manoplaD : manoplaE);
    Pernas(dt);
}

Vec3 PilotoDaMotoPolicial::Manopla(bool direito) const {
    const Ref<Transform>& ponto = direito ? m_Moto->manoplaDireita : m_Moto->manoplaEsquerda;
    if (ponto) return ponto->position();
    // Without a grip transform a fixed point on the bike stands in, mirrored for the left.
    return m_Moto->inclinacao->transformPoint({direito ? 0.33f : -0.33f, 1.2f, 0.25f});
}

void PilotoDaMotoPolicial::Cabeca() {
    const Transform& inc = *m_Moto->inclinacao;
    Vec3 direcao;
    float peso = 1;
    // Accepting the previous frame too means a request still counts when it is made after this
    // pose has run.
    if (m_QuadroDoOlhar >= Time::frameCount() - 1 && m_PesoDoOlhar > 0.01f) {
        direcao = m_Olhar - m_Cabeca->position();
        peso = m_PesoDoOlhar;
    } else {
        // With no request he looks level along the road and into the turn, by yaw rate and
        // steering.
        const Vec3 frente = inc.forward() - Vec3::up() * dot(inc.forward(), Vec3::up());
        direcao = Quat::angleAxis(12 * m_Moto->Giro() + 0.9f * m_Moto->Esterco(), inc.up()) * frente;
    }
    if (direcao.length() < 0.01f) return;
    const Vec3 local = inc.inverseTransformDirection(direcao).normalized();
    // The direction is limited as two angles in the bike's frame, 80 degrees to either side and
    // from 30 down to 25 up, then rebuilt as a vector, so the neck cannot turn too far.
    const float guinada = math::clamp(math::atan2Deg(local.x, local.z), -80.f, 80.f);
    const float arfagem = math::clamp(math::asinDeg(local.y), -30.f, 25.f);
    const Vec3 reconstruida{math::sinDeg(guinada) * math::cosDeg(arfagem), math::sinDeg(arfagem),
                            math::cosDeg(guinada) * math::cosDeg(arfagem)};
    const Vec3 olhar = inc.transformDirection(reconstruida);
    const auto giroPara = [&](const Transform& osso) {
        return slerp(Quat::identity(), Quat::fromTo(osso.rotation() * m_Rosto, olhar), peso);
    };
    if (m_Pescoco) {
        // The neck takes 40% of the turn. The head's own turn is worked out afterwards from where
        // the neck has carried it, so the two do not add up to too much.
        const Quat giro = slerp(Quat::identity(), giroPara(*m_Cabeca), 0.4f);
        m_Pescoco->setRotation(giro * m_Pescoco->rotation());
    }
    m_Cabeca->setRotation(giroPara(*m_Cabeca) * m_Cabeca->rotation());
    const float inclinacao = m_Moto->Inclinacao();
    // Rolls the head back by 45% of the lean of bike and trunk together: 20 and 10 degrees give
    // -13.5. This keeps his eyes nearer to level in a bend.
    const float rolar =
        -0.45f * (inclinacao + math::clamp(inclinacao * CorpoNaCurva, -CorpoNaCurvaMaximo, CorpoNaCurvaMaximo));
    m_Cabeca->setRotation(Quat::angleAxis(rolar, m_Cabeca->rotation() * m_Rosto) * m_Cabeca->rotation());
}

Vec3 PilotoDaMotoPolicial::DedosNaManopla(float lado) const {
    const Transform& inc = *m_Moto->inclinacao;
    return (0.12f * lado * inc.right() + 0.85f * inc.forward() - 0.35f * inc.up()).normalized();
}

Vec3 PilotoDaMotoPolicial::DedaoNaManopla(float lado) const {
    const Transform& inc = *m_Moto->inclinacao;
    return (-0.8f * lado * inc.right() - 0.25f * inc.up() + 0.1f * inc.forward()).normalized();
}

// The wrist is set back from the grip along the fingers, which puts the palm on it, and the elbow
// hint lies outward, down and back. The solver must run before Torcer, which reads the forearm it
// leaves.
void PilotoDaMotoPolicial::Manopla(Braco& braco, Vec3 manopla, float lado) {
    const Transform& inc = *m_Moto->inclinacao;
    const Vec3 dedos = DedosNaManopla(lado);
    const Vec3 fora = inc.right() * lado;
    const Vec3 punho = manopla - dedos * PunhoAtrasDaManopla + 0.02f * inc.up();
    const Vec3 cotovelo = braco.ombro->position() + 0.35f * fora - 0.3f * inc.up() - 0.15f * inc.forward();
    IKDoBraco(&braco == &m_Direito, punho, cotovelo);
    Torcer(braco, GiroDaMao(braco.dedos, braco.polegar, dedos, DedaoNaManopla(lado), braco.mao->rotation()));
}

// Gives the rotation that carries the measured finger and thumb directions onto the wanted ones.
// With the thumb parallel to the fingers no such rotation is defined, and the hand stays as it is.
Quat PilotoDaMotoPolicial::GiroDaMao(Vec3 dedosLocal, Vec3 polegarLocal, Vec3 dedosMundo, Vec3 polegarMundo,
                                     Quat atual) {
    const Vec3 polegar = Perpendicular(polegarMundo, dedosMundo.normalized());
    if (polegar.lengthSquared() < 0.000001f) return atual;
    return Quat::look(dedosMundo, polegar) * Quat::look(dedosLocal, polegarLocal).inverse();
}

// Splits off the part of the hand's turn that runs about the forearm and gives half of it to the
// forearm, so the wrist does not take the whole twist.
void PilotoDaMotoPolicial::Torcer(Braco& braco, Quat giro) {
    const Vec3 antebraco = braco.mao->position() - braco.cotovelo->position();
    if (antebraco.length() > 0.001f) {
        const Vec3 eixo = antebraco.normalized();
        Quat mudanca = giro * braco.mao->rotation().inverse();
        const float ao_longo = dot(Vec3(mudanca.x, mudanca.y, mudanca.z), eixo);
        float torcao = 2 * std::atan2(ao_longo, mudanca.w) * math::kRadToDeg;
        // Picks the turn nearest to the last frame's twist, or the forearm would flip at 180
        // degrees: after 170, a reading of -175 becomes 185.
        torcao += 360 * std::round((braco.torcao - torcao) / 360);
        braco.torcao = math::clamp(torcao, -300.f, 300.f);
        braco.cotovelo->setRotation(Quat::angleAxis(braco.torcao * 0.5f, eixo) * braco.cotovelo->rotation());
    }
    // Comes last, because turning the forearm has carried the hand with it.
    braco.mao->setRotation(giro);
}

void PilotoDaMotoPolicial::DoisOssos(Transform& raizOsso, Transform& meio, Transform& ponta, Vec3 alvo, Vec3 dica,
                                     float la, float lb) {
    const Vec3 origem = raizOsso.position();
    const Vec3 paraAlvo = alvo - origem;
    if (la < 0.0001f || lb < 0.0001f || paraAlvo.length() < 0.0001f) return;
    // Keeps the triangle possible. A target out of reach is approached with the limb just short of
    // straight: two bones of 0.3 and a target at 0.8 give 0.5994.
    const float d = math::clamp(paraAlvo.length(), math::abs(la - lb) + 0.001f, 0.999f * (la + lb));
    const Vec3 direcao = paraAlvo.normalized();
    const float angulo = math::acosDeg((la * la + d * d - lb * lb) / (2 * la * d));
    Vec3 normal = cross(direcao, dica - origem);
    // If the hint lies on the line to the target the plane is undefined, so up and then forward
    // are tried instead.
    if (normal.lengthSquared() < 1e-8f) normal = cross(direcao, Vec3::up());
    if (normal.lengthSquared() < 1e-8f) normal = cross(direcao, Vec3::forward());
    normal = normal.normalized();
    const Vec3 superior = Quat::angleAxis(angulo, normal) * direcao;
    raizOsso.setRotation(Quat::fromTo(meio.position() - origem, superior) * raizOsso.rotation());
    // Positions are read again here, because turning the root has moved the middle and the end.
    meio.setRotation(Quat::fromTo(ponta.position() - meio.position(), origem + direcao * d - meio.position()) *
                     meio.rotation());
}

// As DoisOssos, but remembers the plane of the bend between frames, so the elbow does not jump
// when the hint comes close to the line from shoulder to target.
void PilotoDaMotoPolicial::DoisOssosComDobra(Braco& braco, Vec3 alvo, Vec3 dica) {
    const Vec3 origem = braco.ombro->position();
    const Vec3 paraAlvo = alvo - origem;
    const float la = m_Braco1, lb = m_Braco2;
    if (la < 0.0001f || lb < 0.0001f || paraAlvo.length() < 0.0001f) return;
    const float d = math::clamp(paraAlvo.length(), math::abs(la - lb) + 0.001f, 0.999f * (la + lb));
    const Vec3 direcao = paraAlvo.normalized();
    const float angulo = math::acosDeg((la * la + d * d - lb * lb) / (2 * la * d));
    const Vec3 paraDica = dica - origem;
    const Vec3 nova = cross(direcao, paraDica);
    const Vec3 anterior = Perpendicular(braco.plano, direcao);
    Vec3 normal = nova;
    if (anterior.lengthSquared() > 0.0001f) {
        if (nova.lengthSquared() <= 1e-10f) {
            normal = anterior;
        } else {
            // The sine of the angle between target and hint tells how far to trust the hint: up to
            // 0.2 the old plane stays, from 0.45 the new one rules, and they blend in between.
            const float seno = nova.length() / math::max(paraDica.length(), 1e-6f);
            normal = slerp(anterior.normalized(), nova.normalized(), math::clamp01((seno - 0.2f) / 0.25f));
        }
    }
    if (normal.lengthSquared() < 1e-8f) normal = cross(direcao, Vec3::up());
    if (normal.lengthSquared() < 1e-8f) normal = cross(direcao, Vec3::forward());
    normal = normal.normalized();
    braco.plano = normal;
    const Vec3 superior = Quat::angleAxis(angulo, normal) * direcao;
    // Sets the shoulder outright from the measured axis and bend, so no roll builds up over
    // frames. The minus is there because the forearm folds back towards the target, opposite to
    // the turn that raised the upper arm.
    braco.ombro->setRotation(Quat::look(superior, -normal) * Quat::look(braco.eixo, braco.dobra).inverse());
    Transform& meio = *braco.cotovelo;
    meio.setRotation(Quat::fromTo(braco.mao->position() - meio.position(), origem + direcao * d - meio.position()) *
                     meio.rotation());
}

void PilotoDaMotoPolicial::IKDoBraco(bool direito, Vec3 alvoDoPunho, Vec3 dicaDoCotovelo) {
    Braco& braco = BracoDoLado(direito);
    if (braco.temDobra)
        DoisOssosComDobra(braco, alvoDoPunho, dicaDoCotovelo);
    else
        DoisOssos(*braco.ombro, *braco.cotovelo, *braco.mao, alvoDoPunho, dicaDoCotovelo, m_Braco1, m_Braco2);
}

// Looks from 0.6 m above the point to 1.6 m below it and takes the nearest hit that is not a body,
// so the bike under him is not taken for ground. With no hit the caller's height is returned.
float PilotoDaMotoPolicial::AcharChao(Vec3 ponto, float senao) {
    const int n = Physics::raycastAll(ponto + Vec3::up() * 0.6f, Vec3::down(), m_Toques, 2.2f, Physics::kDefaultMask,
                                      Triggers::Ignore);
    const RayHit* melhor = nullptr;
    for (int i = 0; i < n; ++i)
        if (!m_Toques[i].body && (!melhor || m_Toques[i].distance < melhor->distance)) melhor = &m_Toques[i];
    return melhor ? melhor->point.y : senao;
}

void PilotoDaMotoPolicial::Pernas(float dt) {
    const Transform& inc = *m_Moto->inclinacao;
    const Transform& moto = *m_Moto->transform();
    // A foot takes about 0.31 s between rest and ground. The left goes down when the bike asks for
    // a foot, the right when it rolls backwards.
    const float passo = 3.2f * dt;
    m_PeEsquerdo = math::moveTowards(m_PeEsquerdo, m_Moto->PeNoChao() ? 1.f : 0.f, passo);
    m_PeDireito = math::moveTowards(m_PeDireito, m_Moto->VelocidadeFrente() < -0.25f ? 1.f : 0.f, passo);
    const Vec3 banco = m_Moto->banco;
    for (const float lado : {1.f, -1.f}) {
        Perna& perna = lado > 0 ? m_PernaD : m_PernaE;
        const float e = lado > 0 ? m_PeDireito : m_PeEsquerdo;
        const Vec3 pedal = inc.transformPoint({lado * Pedaleira.x, Pedaleira.y + 0.07f, banco.z + Pedaleira.z});
        Vec3 pe = pedal;
        if (e > 0.001f) {
            // Probed in the frame of the bike itself, not of its leaning part, so the planted foot
            // stays put as the bike tilts.
            const Vec3 sonda = moto.transformPoint({lado * 0.4f, 0.4f, banco.z + 0.22f});
            const float chao = AcharChao(sonda, moto.position().y);
            const float s = e * e * (3 - 2 * e);
            // The smoothed weight moves the ankle from the footrest to 9 cm above the ground, and
            // the sine lifts it 8 cm at half way, so the foot steps over instead of sliding.
            pe = pedal + s * (Vec3(sonda.x, chao + 0.09f, sonda.z) - pedal) +
                 Vec3::up() * (0.08f * std::sin(math::kPi * e));
        }
        const Vec3 joelho =
            perna.coxa->position() + 0.55f * inc.forward() + lado * 0.22f * inc.right() + 0.05f * inc.up();
        DoisOssos(*perna.coxa, *perna.canela, *perna.pe, pe, joelho, m_Coxa, m_Canela);
        const Vec3 apontar = (moto.forward() - 0.12f * Vec3::up() + lado * 0.08f * inc.right()).normalized();
        // The solver turns the foot along with the shin, so its direction is set afterwards.
        perna.pe->setRotation(Quat::fromTo(perna.pe->rotation() * perna.pontaDoPe, apontar) * perna.pe->rotation());
    }
}

} // namespace ZavivuvAzuv
