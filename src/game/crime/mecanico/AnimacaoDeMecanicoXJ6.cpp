/*
 * Overlays hand-made work poses on the player's skeleton at the end of a frame and takes them back
 * before the next update. Callers set command fields; the late update then switches the props,
 * poses the body and sets the lamp, in that order. A working frame saves the bones below the hips,
 * may write a clip pose, and bends the arms over it with two-bone solves. The torch is placed from
 * the solved right hand, and the left hand is then placed from the torch, so these steps can't be
 * swapped. Preparar must have found a humanoid animator before a work pose can appear.
 */
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"

#include "engine/animation/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/limbs/DoisOssos.h"
#include "game/crime/desmanche/ModeloDoMacarico.h"

#include <cmath>

namespace KelsaXJ6 {
namespace {

using KelsaPersonagem::DoisOssos;
using KelsaPersonagem::LimitesDoAlcance;

// Enabled instances, which the static RestaurarTodos walks. onEnable adds to it; onDisable and
// onDestroy both remove, and erasing an entry that has already gone does nothing.
Static<std::vector<Ref<AnimacaoDeMecanicoXJ6>>> s_Vivas;

// Three joints per finger, stored at finger * 3 + joint: index 3 is the first joint of finger 1, 6
// that of finger 2 and 12 that of finger 4. Those three are the knuckles used to measure the hand.
// Side 1 is the right hand, 0 the left.
std::array<Ref<Transform>, 15> DedosDoLado(const Animator& anim, int lado) {
    std::array<Ref<Transform>, 15> dedos{};
    for (int i = 0; i < 15; ++i) dedos[i] = anim.bone(fingerBone(lado, i / 3, i % 3));
    return dedos;
}

// Depth first, so a parent comes before its children. Everything hanging below the starting bone
// is taken, not just the humanoid bones.
void Juntar(Transform& t, std::vector<Ref<Transform>>& ossos) {
    ossos.push_back(&t);
    for (Transform* filho : t.children()) Juntar(*filho, ossos);
}

// The torch's capsules, in its own frame: handle, rear, tube and nozzle.
struct Peca {
    // The ends of the capsule's axis and its radius.
    Vec3 a, b;
    float r;
};
// The order and the count of four match m_CapsM, which is filled by index and handed over with a
// literal 4. A new piece needs all of those changed together.
constexpr std::array<Peca, 4> kPecasDoMacarico{{{{0, 0, -0.1f}, {0, 0, 0.1f}, 0.0145f},
                                                {{0, 0, -0.19f}, {0, 0, -0.1f}, 0.0165f},
                                                {{0, 0.004f, 0.1f}, {0, 0.004f, 0.33f}, 0.0085f},
                                                {{0, 0, 0.33f}, {0, -0.065f, 0.38f}, 0.008f}}};

// On the axis of the tube's capsule, 0.02 ahead of its rear end; the left hand closes here.
constexpr Vec3 kNoTubo{0, 0.004f, 0.12f};
// Wrist target below the tube, for a left arm or hand with bones missing, where no grip can be
// worked out.
constexpr Vec3 kPertoDoTubo{0, -0.035f, 0.22f};
// Must equal the radius of the tube's capsule above, or the left hand would rest off the surface
// it is tested against.
constexpr float kRaioDoTubo = 0.0085f;
// Wrist-to-knuckle distance assumed when the finger bones are missing.
constexpr float kPalmoPadrao = 0.09f;

} // namespace

// Without this hook a pose written in one late update would still be on the bones when the next
// update begins.
void AnimacaoDeMecanicoXJ6::Instalar() {
    Loop::add(Phase::BeforeUpdate, RestaurarTodos);
}

void AnimacaoDeMecanicoXJ6::RestaurarTodos() {
    for (const Ref<AnimacaoDeMecanicoXJ6>& pose : *s_Vivas)
        if (pose && pose->m_Escreveu) pose->Restaurar();
}

void AnimacaoDeMecanicoXJ6::onEnable() {
    (*s_Vivas).push_back(Ref<AnimacaoDeMecanicoXJ6>(this));
}

// Parar has to come first: once out of the list, this instance is no longer reached by
// RestaurarTodos, so a pose still written would stay.
void AnimacaoDeMecanicoXJ6::onDisable() {
    Parar();
    std::erase(*s_Vivas, Ref<AnimacaoDeMecanicoXJ6>(this));
}

void AnimacaoDeMecanicoXJ6::onDestroy() {
    std::erase(*s_Vivas, Ref<AnimacaoDeMecanicoXJ6>(this));
}

// May be called again for another player: the torch and screwdriver already made are kept, while
// the bones, fingers and scale are taken afresh.
void AnimacaoDeMecanicoXJ6::Preparar(Ref<SceneObject> jogador) {
    m_Jogador = jogador;
    m_Anim = jogador ? KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(jogador.get()) : nullptr;
    if (!m_Macarico) {
        m_Macarico = ModeloDoMacarico::Criar(this);
        if (m_Macarico) {
            m_Macarico->object()->setName("Macarico do desmanche");
            m_Macarico->object()->setActive(false);
        }
    }
    if (!m_Chave) {
        if (const Ref<SceneObject> fonte = Resources::loadTemplate("XJ6/ChaveDeFenda")) {
            m_Chave = clone(fonte.get(), this);
            m_Chave->setName("Chave de fenda (micha)");
            m_Chave->setActive(false);
        }
    }
    // Cleared ahead of the early return below, so a null or non-humanoid player keeps no bones of
    // the previous one. An empty m_Ossos is also what makes Trabalhar give up.
    m_Ossos.clear();
    m_DedosD = {};
    m_DedosE = {};
    m_Escala = 1;
    if (!m_Anim || !m_Anim->isHumanoid()) return;
    Juntar(*m_Anim->bone(HumanBone::Hips), m_Ossos);
    // Both arrays run parallel to m_Ossos by index; Salvar and Restaurar rely on the equal sizes.
    m_Antes.resize(m_Ossos.size());
    m_Posicoes.resize(m_Ossos.size());
    m_DedosD = DedosDoLado(*m_Anim, 1);
    m_DedosE = DedosDoLado(*m_Anim, 0);
    m_Escala = KelsaPersonagem::JogadorAtivo::EscalaHumana(jogador.get());
}

// Leaves MacaricoNaMao, Alvo and Progresso as they were. Clearing m_AtivaAntes makes the next work
// count as a new start, with its clock back at zero.
void AnimacaoDeMecanicoXJ6::Parar() {
    Ativa = Soldando = Michando = ChaveNaMao = ArmandoBomba = false;
    if (m_Macarico) m_Macarico->Chama(false);
    m_AtivaAntes = false;
    if (m_Escreveu) Restaurar();
    m_BrilhoDaLuz = 0;
    AplicarLuz();
    Mostrar(m_Ferramenta, false, m_FerramentaAtiva);
    Mostrar(m_Chave, false, m_ChaveAtiva);
}

void AnimacaoDeMecanicoXJ6::Restaurar() {
    for (size_t i = 0; i < m_Ossos.size(); ++i)
        if (m_Ossos[i]) m_Ossos[i]->setLocalPose(m_Posicoes[i], m_Antes[i]);
    m_Escreveu = false;
}

// Must run before the first bone write of the frame, or Restaurar would bring back a posed bone.
// Local values are kept so that the player can move between saving and restoring.
void AnimacaoDeMecanicoXJ6::Salvar() {
    for (size_t i = 0; i < m_Ossos.size(); ++i) {
        if (!m_Ossos[i]) continue;
        m_Antes[i] = m_Ossos[i]->localRotation();
        m_Posicoes[i] = m_Ossos[i]->localPosition();
    }
    m_Escreveu = true;
}

// `visto` remembers the last state set here, and 255 means not yet known, which forces the first
// call through. Switching the object on or off elsewhere would go unnoticed.
void AnimacaoDeMecanicoXJ6::Mostrar(const Ref<SceneObject>& objeto, bool ver, uint8_t& visto) {
    if (!objeto) return;
    if (visto != 255 && bool(visto) == ver) return;
    objeto->setActive(ver);
    visto = ver ? 1 : 0;
}

Ref<Transform> AnimacaoDeMecanicoXJ6::Osso(HumanBone osso) const {
    return m_Anim ? m_Anim->bone(osso) : nullptr;
}

// The glow starts at zero, so a frame in which Trabalhar returns early puts the lamp out.
// Visibilidade goes before Trabalhar because it sets m_Inicio, from which the pose's time is
// counted.
void AnimacaoDeMecanicoXJ6::onLateUpdate() {
    m_BrilhoDaLuz = 0;
    Visibilidade();
    Trabalhar();
    AplicarLuz();
}

void AnimacaoDeMecanicoXJ6::Visibilidade() {
    // The clock restarts when Ativa goes from false to true, not while it stays true.
    if (Ativa && !m_AtivaAntes) m_Inicio = Time::now();
    m_AtivaAntes = Ativa;
    const bool comCorpo = static_cast<bool>(m_Anim);
    // The plain tool stands in when no torch model could be made. During work Soldando and
    // Michando choose the props; outside it the two carry flags do.
    Mostrar(m_Ferramenta, Ativa && Soldando && !m_Macarico, m_FerramentaAtiva);
    if (m_Macarico) Mostrar(m_Macarico->object(), comCorpo && (Ativa ? Soldando : MacaricoNaMao), m_MacaricoAtivo);
    Mostrar(m_Chave, comCorpo && (Ativa ? Michando : ChaveNaMao), m_ChaveAtiva);
}

void AnimacaoDeMecanicoXJ6::Trabalhar() {
    if (!Ativa) {
        if (MacaricoNaMao && m_Macarico && m_Anim) {
            CarregarMacarico();
            m_Macarico->Chama(false);
        }
        if (ChaveNaMao && m_Anim) SegurarChave(nullptr, Time::now() - m_Inicio);
        return;
    }
    // With time stopped nothing is posed, and the lamp goes out because the glow is still zero.
    if (Time::scale() == 0 || m_Ossos.empty() || !m_Jogador) return;

    Salvar();
    const float t = Time::now() - m_Inicio;
    const Transform& raiz = *m_Jogador->transform();
    const Vec3 cima = raiz.up(), direita = raiz.right(), frente = raiz.forward();
    const bool corte = Soldando && m_Macarico;
    // Low work is a target less than 0.85 above the player's root. A low torch cut takes no clip,
    // since CurvarParaOCorte bends the torso instead; other work picks the low or the high clip.
    const bool baixo = Alvo.y - raiz.position().y < 0.85f;
    const AnimationClip* clipe = corte && baixo ? nullptr : (baixo ? m_TrabalhoBaixo.get() : m_TrabalhoAlto.get());
    // The progress at which the working phase gives way to standing up again: 0.92 with the torch,
    // 0.72 otherwise.
    const float c = corte ? 0.92f : 0.72f;
    // Work without an end ignores Progresso and holds its pose until the caller clears Ativa.
    const bool trabalhoComFim = Soldando || ArmandoBomba;

    if (clipe) {
        // Work with an end runs the clip up to 0.43 in 0.35 s, sways 0.055 either side of that
        // until progress passes c, then plays the rest. With c = 0.72, a progress of 0.86 is
        // halfway through the tail: 0.48 + 0.52 * 0.5 = 0.74. Work without an end stops at 0.43,
        // after about 0.33 s.
        float quando;
        if (!trabalhoComFim)
            quando = std::min(1.3f * t, 0.43f);
        else if (t < 0.35f)
            quando = 0.43f * t / 0.35f;
        else if (Progresso <= c)
            quando = 0.43f + 0.055f * std::sin(7 * t);
        else
            quando = 0.48f + 0.52f * math::clamp01((Progresso - c) / (1 - c));
        HumanPose pose;
        clipe->sample(quando, pose);
        // The clip's pose goes in before the arm solves, which start from it; written later, it
        // would undo them.
        m_Anim->poser().write(pose);
    }

    // The fade-out begins 0.02 before c, so the torch pose weakens from progress 0.90 and is gone
    // at 1; other timed work starts at 0.70. Multiplied by a 0.28 s fade-in, it gives the weight
    // passed to the arm solves.
    const float fim = c - 0.02f;
    const float f = trabalhoComFim ? 1 - math::smooth01((Progresso - fim) / (1 - fim)) : 1;
    const float w = math::smooth01(t / 0.28f) * f;
    // The hands aim at a point trembling between 0.010 and 0.026 above the target, while the
    // sparks are tested against the steady Alvo.
    const Vec3 p = Alvo + cima * (0.018f + 0.008f * std::sin(18 * t));

    if (Michando) {
        const Ref<Transform> ombro = Osso(HumanBone::RightUpperArm);
        const Vec3 de = ombro ? ombro->position() : raiz.position() + cima * 1.4f;
        // The hand stops k_ChaveAtePonta short of the target on the line from the shoulder,
        // leaving that length for the blade.
        const Vec3 d = (Alvo - de).normalized();
        Braco(0, Alvo - d * k_ChaveAtePonta, 0.95f * w);
        Braco(1, p - direita * 0.17f + cima * 0.05f - d * 0.08f, 0.7f * w);
        SegurarChave(&Alvo, t);
    } else if (corte) {
        // The bend comes first because it moves the chest and shoulder, from which PegarMacarico
        // then aims and solves.
        if (baixo) CurvarParaOCorte(p, w);
        PegarMacarico(p, w);
    } else {
        Braco(0, p, 0.82f * w);
        Braco(1, p - direita * 0.19f + cima * 0.08f, 0.94f * w);
    }

    // Hands without torch or screwdriver roll the right wrist up to 12 degrees each way. The tool
    // is placed after the roll, with its up axis towards the target.
    const Ref<Transform> maoD = Osso(HumanBone::RightHand);
    if (!Michando && !corte && maoD) {
        maoD->setRotation(Quat::angleAxis(12 * std::sin(16 * t), frente) * maoD->rotation());
        if (m_Ferramenta) {
            const Vec3 para = (p - maoD->position()).normalized();
            m_Ferramenta->transform()->setPose(maoD->position(), Quat::fromTo(Vec3::up(), para));
        }
    }

    // Sparks and glow.
    bool faisca = false;
    // Three quarters of the way from hand to target, a guess at the tool's tip; with the torch the
    // real nozzle replaces it.
    Vec3 onde = maoD ? lerp(maoD->position(), Alvo, 0.75f) : Alvo;
    if (corte) {
        onde = m_Macarico->Bico();
        // The distance test keeps sparks from flying when the arm can't bring the nozzle to the
        // cut. The flame burns on until progress 0.96, a little after the sparks end at 0.92.
        faisca = Progresso > 0.06f && Progresso < 0.92f && distance(onde, Alvo) < 0.15f;
        m_Macarico->Chama(Progresso < 0.96f);
    } else if (Soldando && maoD) {
        faisca = Progresso > 0.12f && Progresso < 0.69f && distance(maoD->position(), Alvo) < 0.38f;
    }
    if (m_Luz) m_Luz->transform()->setPosition(onde);
    if (m_Faiscas) m_Faiscas->transform()->setPosition(onde);
    if (faisca) {
        // Flickers between 1.4 and 3.0. Being above zero is what tells AplicarLuz to switch the
        // lamp on.
        m_BrilhoDaLuz = 1.4f + 1.6f * math::clamp01(math::perlin(42 * t, 1));
        if (m_Faiscas) m_Faiscas->emit(1);
    }
}

void AnimacaoDeMecanicoXJ6::AplicarLuz() {
    if (!m_Luz) return;
    // The lamp's own state is read once, and setEnabled is then called just on changes. Code that
    // toggles the lamp elsewhere would leave m_LuzLigada out of date.
    if (!m_LuzConhecida) {
        m_LuzLigada = m_Luz->enabled();
        m_LuzConhecida = true;
    }
    if (m_BrilhoDaLuz > 0) {
        if (!m_LuzLigada) m_Luz->setEnabled(m_LuzLigada = true);
        m_Luz->intensity = m_BrilhoDaLuz;
    } else {
        m_Luz->intensity = 0;
        if (m_LuzLigada) m_Luz->setEnabled(m_LuzLigada = false);
    }
}

void AnimacaoDeMecanicoXJ6::Braco(int qual, Vec3 alvo, float peso) {
    // `qual` counts the right arm as 0, but the bone sides count it as 1, hence the swap.
    const int lado = qual == 0 ? 1 : 0;
    const Ref<Transform> ombro = Osso(onSide(HumanBone::LeftUpperArm, lado));
    const Ref<Transform> cotovelo = Osso(onSide(HumanBone::LeftLowerArm, lado));
    const Ref<Transform> mao = Osso(onSide(HumanBone::LeftHand, lado));
    if (!ombro || !cotovelo || !mao || !m_Jogador || peso <= 0) return;
    const Transform& raiz = *m_Jogador->transform();
    Vec3 local = raiz.inverseTransformPoint(alvo);
    // Keeps the hand at least 0.22 ahead of the player's root, so a target at 0.10 or behind him
    // doesn't pull the arm into his body.
    local.z = std::max(local.z, 0.22f);
    alvo = raiz.transformPoint(local);
    const float ladoDoBraco = qual == 0 ? 1.0f : -1.0f;
    // The pole sits outward, below and slightly ahead of the shoulder, so the elbow bends out and
    // down.
    const Vec3 polo = ombro->position() + raiz.right() * ladoDoBraco - raiz.up() * 0.35f + raiz.forward() * 0.18f;
    DoisOssos::Resolver(*ombro, *cotovelo, *mao, alvo, polo, std::min(peso, 1.0f),
                        LimitesDoAlcance{.folga = 0.03f, .alcance = 0.89f, .manterAPonta = false});
}

void AnimacaoDeMecanicoXJ6::CurvarParaOCorte(Vec3 p, float peso) {
    const Transform& raiz = *m_Jogador->transform();
    const Ref<Transform> ombro = Osso(HumanBone::RightUpperArm);
    const Ref<Transform> cotovelo = Osso(HumanBone::RightLowerArm);
    const Ref<Transform> mao = Osso(HumanBone::RightHand);
    float braco = 0;
    if (ombro && cotovelo && mao)
        braco = distance(ombro->position(), cotovelo->position()) + distance(cotovelo->position(), mao->position());
    const float bico = m_Macarico ? m_Macarico->BicoLocal().length() : 0;
    const float de = ombro ? distance(ombro->position(), p) : 0;
    // Leans further the more the target lies beyond a comfortable reach. With an arm of 0.55, a
    // nozzle offset of 0.40 and a target 0.90 away, the reach is 0.4675 + 0.36 = 0.8275, so the
    // lean is 0.0725 * 110 + 8, about 16 degrees.
    const float graus = std::clamp((de - (0.85f * braco + 0.9f * bico)) * 110 + 8, 8.0f, 26.0f);
    const Vec3 plano = raiz.forward().flat().normalized();
    const Vec3 eixo = cross(Vec3::up(), plano);

    std::array<Ref<Transform>, 3> coluna{Osso(HumanBone::Spine), Osso(HumanBone::Chest), Osso(HumanBone::UpperChest)};
    // The lean is shared among the spine bones that exist. A child inherits its parent's turn, so
    // 24 degrees over three bones is 8 apiece and still 24 at the top.
    const int quantos = int(std::count_if(coluna.begin(), coluna.end(), [](const auto& o) { return bool(o); }));
    if (quantos > 0) {
        const Quat parte = Quat::angleAxis(graus * peso / float(quantos), eixo);
        for (const Ref<Transform>& osso : coluna)
            if (osso) osso->setRotation(parte * osso->rotation());
    }

    const Ref<Transform> cabeca = Osso(HumanBone::Head);
    if (!cabeca) return;
    const Vec3 curvada = Quat::angleAxis(graus * peso, eixo) * plano;
    const Vec3 olhar = (p - cabeca->position()).normalized();
    // At full weight the gaze covers half the angle from the leaned direction to the cut. Neck and
    // head split it 0.4 and 0.6, which add up because the head follows the neck.
    const Quat giro = slerp(Quat::identity(), Quat::fromTo(curvada, olhar), peso / 2);
    if (const Ref<Transform> pescoco = Osso(HumanBone::Neck)) {
        pescoco->setRotation(slerp(Quat::identity(), giro, 0.4f) * pescoco->rotation());
        cabeca->setRotation(slerp(Quat::identity(), giro, 0.6f) * cabeca->rotation());
    } else {
        cabeca->setRotation(giro * cabeca->rotation());
    }
}

// Lays the torch across the palm, tilted 25 degrees from the knuckle line towards the fingers.
// Both arguments must be unit length and perpendicular. PegarMacarico inverts this to get the
// hand's axes back from the torch's rotation, so the two must change together.
Quat AnimacaoDeMecanicoXJ6::GiroDaPegada(Vec3 lado, Vec3 palma) const {
    const Vec3 x = cross(lado, palma);
    return Quat::look(lado * k_Cos25 + x * k_Sen25, lado * k_Sen25 - x * k_Cos25);
}

void AnimacaoDeMecanicoXJ6::CarregarMacarico() {
    const Ref<Transform> mao = Osso(HumanBone::RightHand);
    if (!mao || !m_DedosD[6] || !m_DedosD[3] || !m_DedosD[12]) {
        SegurarMacarico(nullptr);
        return;
    }
    Vec3 f = (m_DedosD[6]->position() - mao->position()).normalized();
    // The grip lays the torch along the thumb: a hand that hangs with its palm turned back would put it through his
    // thigh, so the hand first turns its palm to the thigh, the thumb ahead.
    if (m_Jogador) MaoNoCilindro::OrientarMao(*mao, m_DedosD, f, -m_Jogador->transform()->right(), true, 1);
    // Measured again because OrientarMao has just turned the hand.
    f = (m_DedosD[6]->position() - mao->position()).normalized();
    const Vec3 lado = projectOnPlane(m_DedosD[3]->position() - m_DedosD[12]->position(), f).normalized();
    const Vec3 palma = cross(f, lado);
    m_Macarico->transform()->setPose(m_DedosD[6]->position() + palma * 0.025f - f * 0.0056f, GiroDaPegada(lado, palma));
    NaPalmaSemAtravessar(1);
}

// The simple hold, with no finger closing: the torch sits midway between wrist and knuckle, off
// the palm. A null target lays it along the hand instead of aiming it.
void AnimacaoDeMecanicoXJ6::SegurarMacarico(const Vec3* alvo) {
    const Ref<Transform> mao = Osso(HumanBone::RightHand);
    if (!mao || !m_Macarico) return;
    // Without the finger bones the hand's own axes stand in for the knuckles.
    const Vec3 f = m_DedosD[6] ? (m_DedosD[6]->position() - mao->position()).normalized() : mao->right();
    const Vec3 lado = projectOnPlane(mao->forward(), f).normalized();
    const Vec3 no = m_DedosD[6] ? m_DedosD[6]->position() : mao->position() + f * kPalmoPadrao;
    const Vec3 origem = (mao->position() + no) / 2 + cross(f, lado) * 0.022f;
    const Quat giro =
        alvo ? m_Macarico->GiroParaMirar((*alvo - origem).normalized(), Vec3::up()) : Quat::look(lado, -f);
    m_Macarico->transform()->setPose(origem, giro);
}

void AnimacaoDeMecanicoXJ6::PegarMacarico(Vec3 p, float peso) {
    const Ref<Transform> ombro = Osso(HumanBone::RightUpperArm);
    const Ref<Transform> cotovelo = Osso(HumanBone::RightLowerArm);
    const Ref<Transform> mao = Osso(HumanBone::RightHand);
    if (!ombro || !cotovelo || !mao || !m_DedosD[6]) {
        Braco(0, p, 0.82f * peso);
        SegurarMacarico(&p);
        return;
    }
    const Transform& raiz = *m_Jogador->transform();
    const Vec3 cima = raiz.up(), direita = raiz.right(), frente = raiz.forward();
    const Vec3 plano = frente.flat().normalized();

    Ref<Transform> peito = Osso(HumanBone::UpperChest);
    if (!peito) peito = Osso(HumanBone::Chest);
    // The aim starts from a point before the chest, not from the hand, because the hand's own
    // place is worked out from the aim further down.
    const Vec3 origem =
        peito ? peito->position() + plano * 0.28f + direita * 0.03f - Vec3::up() * 0.1f : ombro->position();
    const Quat mira = m_Macarico->GiroParaMirar((p - origem).normalized(), cima);

    Quat r = mira;
    // During the fades the torch turns between the way the hand would hold it now and the aim, so
    // it doesn't snap.
    if (peso < 0.999f && m_DedosD[3] && m_DedosD[12]) {
        const Vec3 f = (m_DedosD[6]->position() - mao->position()).normalized();
        const Vec3 lado = projectOnPlane(m_DedosD[3]->position() - m_DedosD[12]->position(), f).normalized();
        r = slerp(GiroDaPegada(lado, cross(f, lado)), mira, peso);
    }
    const Vec3 palma = r * Vec3(-1, 0, 0);
    const Vec3 lado = r * Vec3(0, k_Sen25, k_Cos25);
    const Vec3 dedos = cross(lado, palma);
    const float palmo = distance(mao->position(), m_DedosD[6]->position());
    const Vec3 doNoAOrigem = palma * 0.025f - dedos * 0.0056f;

    // Works back from the cut to the wrist: subtract the nozzle's offset, then the step from
    // knuckle to torch origin, then the palm's length. At full weight this puts the nozzle on the
    // cut if the arm reaches.
    const Vec3 destino = p - mira * m_Macarico->BicoLocal() - doNoAOrigem - dedos * palmo;
    const Vec3 alvo = lerp(mao->position(), destino, math::clamp01(peso));
    const Vec3 polo = ombro->position() + direita * 0.45f - cima * 0.35f - frente * 0.1f;
    DoisOssos::Resolver(*ombro, *cotovelo, *mao, alvo, polo);
    MaoNoCilindro::OrientarMao(*mao, m_DedosD, dedos, palma, true, peso);
    // Placed from the knuckle as solved, not from the ideal spot, so the torch stays in the hand
    // even when the arm falls short.
    m_Macarico->transform()->setPose(m_DedosD[6]->position() + doNoAOrigem, r);
    NaPalmaSemAtravessar(peso);
    SegurarOTubo(peso);
}

// World-space copies that go stale once the torch moves, so callers rebuild them before testing or
// closing a hand.
void AnimacaoDeMecanicoXJ6::CapsulasDoMacarico() {
    const Transform& t = *m_Macarico->transform();
    for (size_t i = 0; i < kPecasDoMacarico.size(); ++i)
        m_CapsM[i] = Capsula(t.transformPoint(kPecasDoMacarico[i].a), t.transformPoint(kPecasDoMacarico[i].b),
                             kPecasDoMacarico[i].r);
}

void AnimacaoDeMecanicoXJ6::NaPalmaSemAtravessar(float peso) {
    const Ref<Transform> mao = Osso(HumanBone::RightHand);
    if (!mao) return;
    Vec3 f, lado;
    if (!MaoNoCilindro::EixosDaMao(*mao, m_DedosD, f, lado)) return;
    const Vec3 palma = MaoNoCilindro::NormalDaPalma(f, lado, true);
    Transform& macarico = *m_Macarico->transform();
    // Pushes the torch out of the palm, a little past the measured depth, for up to five rounds.
    // The last round may still move it, which is why the capsules are rebuilt before the fingers
    // close.
    for (int vez = 0; vez < 5; ++vez) {
        CapsulasDoMacarico();
        Vec3 tirar;
        const float fundo = MaoNoCilindro::PenetracaoDaPalma(mao, m_DedosD, m_Escala, m_CapsM, 4, tirar);
        if (fundo <= 0) break;
        // The palm's way out, taken by the torch the other way.
        if (tirar == Vec3()) tirar = -palma;
        macarico.setPosition(macarico.position() - tirar * (fundo + 0.001f));
    }
    CapsulasDoMacarico();
    MaoNoCilindro::Fechar(m_DedosD, f, palma, true, m_Escala, m_CapsM, 4, true, macarico.position(), macarico.forward(),
                          ModeloDoMacarico::RaioDoCabo, {}, {}, {}, {}, 1);
}

void AnimacaoDeMecanicoXJ6::SegurarOTubo(float peso) {
    const Ref<Transform> ombro = Osso(HumanBone::LeftUpperArm);
    const Ref<Transform> cotovelo = Osso(HumanBone::LeftLowerArm);
    const Ref<Transform> mao = Osso(HumanBone::LeftHand);
    const Transform& macarico = *m_Macarico->transform();
    if (!ombro || !cotovelo || !mao || !m_DedosE[6]) {
        Braco(1, macarico.transformPoint(kPertoDoTubo), 0.9f * peso);
        return;
    }
    const Transform& raiz = *m_Jogador->transform();
    const Vec3 tubo = macarico.transformPoint(kNoTubo);
    const Vec3 cimaDoTubo = macarico.up();
    const Vec3 ladoDoTubo = cross(cimaDoTubo, macarico.forward());
    const float palmo = distance(mao->position(), m_DedosE[6]->position());
    // The wrist goes below the tube and to one side, so the palm faces up under it. At scale 1 the
    // drop is 0.0085 + 0.012 = 0.0205.
    Vec3 destino = tubo - cimaDoTubo * (kRaioDoTubo + 0.012f * m_Escala) - ladoDoTubo * (0.75f * palmo);
    const float braco =
        distance(ombro->position(), cotovelo->position()) + distance(cotovelo->position(), mao->position());
    // Beyond 98 per cent of the arm's length the left hand keeps its pose rather than stretching
    // for the tube.
    if (distance(destino, ombro->position()) > 0.98f * braco) return;
    const Vec3 polo = ombro->position() - raiz.right() * 0.45f - raiz.up() * 0.35f - raiz.forward() * 0.1f;
    Vec3 alvo = lerp(mao->position(), destino, math::clamp01(peso));
    DoisOssos::Resolver(*ombro, *cotovelo, *mao, alvo, polo);
    // Partway through a fade the hand may still be far off; it is turned to the tube when its
    // knuckle is within 0.0785 of the axis at scale 1.
    const bool perto =
        MaoNoCilindro::Afastamento(m_DedosE[6]->position(), tubo, macarico.forward()) < 0.07f * m_Escala + kRaioDoTubo;
    if (perto) MaoNoCilindro::OrientarMao(*mao, m_DedosE, ladoDoTubo, cimaDoTubo, false, 1);
    // Here the hand gives way, not the torch, which is already settled in the right hand. Shifting
    // the target means solving the arm again, and that solve calls for turning the hand again.
    for (int vez = 0; vez < 5; ++vez) {
        CapsulasDoMacarico();
        Vec3 tirar;
        const float fundo = MaoNoCilindro::PenetracaoDaPalma(mao, m_DedosE, m_Escala, m_CapsM, 4, tirar);
        if (fundo <= 0) break;
        if (tirar == Vec3()) tirar = -cimaDoTubo;
        alvo += tirar * (fundo + 0.001f);
        DoisOssos::Resolver(*ombro, *cotovelo, *mao, alvo, polo);
        if (perto) MaoNoCilindro::OrientarMao(*mao, m_DedosE, ladoDoTubo, cimaDoTubo, false, 1);
    }
    Vec3 f, lado;
    if (!MaoNoCilindro::EixosDaMao(*mao, m_DedosE, f, lado)) return;
    CapsulasDoMacarico();
    MaoNoCilindro::Fechar(m_DedosE, f, MaoNoCilindro::NormalDaPalma(f, lado, false), false, m_Escala, m_CapsM, 4, perto,
                          tubo, macarico.forward(), kRaioDoTubo, {15, 20, 10}, {}, {}, {}, 1);
}

void AnimacaoDeMecanicoXJ6::SegurarChave(const Vec3* alvo, float t) {
    const Ref<Transform> mao = Osso(HumanBone::RightHand);
    if (!m_Chave || !mao) return;
    const Vec3 no = m_DedosD[6] ? m_DedosD[6]->position() : mao->position() + mao->right() * kPalmoPadrao;
    // About two thirds of the way from wrist to knuckle. With a target the screwdriver points at
    // it and twists up to 28 degrees each way; without one it follows the fingers, tipped ahead
    // and down.
    const Vec3 onde = lerp(mao->position(), no, 0.65f);
    Quat giro;
    if (alvo) {
        const Vec3 para = (*alvo - onde).normalized();
        giro = Quat::angleAxis(28 * std::sin(9 * t), para) * Quat::fromTo(Vec3::up(), para);
    } else {
        const Transform& raiz = *m_Jogador->transform();
        const Vec3 f = (no - mao->position()).normalized();
        giro = Quat::fromTo(Vec3::up(), (f + raiz.forward() * 0.4f - raiz.up() * 0.5f).normalized());
    }
    m_Chave->transform()->setPose(onde, giro);
}

} // namespace KelsaXJ6
