// The cap comes off with the right hand before the helmet or the balaclava, and goes back on after: a rigid copy of the
// skinned cap rides in the hand meanwhile.

#include "engine/animation/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/outfit/AcessoriosDoBase.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/PoseDoCapacete.h"
#include "game/character/outfit/VestirAcessoriosDoBase.h"

namespace KelsaPersonagem {
namespace {

// One baked copy a cap mesh, for the program's life.
Static<std::map<const Mesh*, Asset<Mesh>>> s_MalhasNaCabeca;

// Eases from 0 to 1 with no speed and no acceleration at either end, so a blend driven by it
// starts and stops without a jerk; 0.5 gives 0.5.
float S5(float x) {
    const float u = math::clamp01(x);
    return u * u * u * (u * (u * 6 - 15) + 10);
}

// A lighter ease with no speed at the ends: 0.25 gives about 0.156.
float Suave(float x) {
    const float u = math::clamp01(x);
    return u * u * (3 - 2 * u);
}

float Sino(float x) {
    return std::sin(math::kPi * math::clamp01(x));
}

// A vector too short to have a direction becomes zero instead of being divided by almost nothing.
Vec3 Normalizar(Vec3 v) {
    const float n = v.length();
    return n <= 1e-5f ? Vec3() : v / n;
}

} // namespace

void Capacete::EsvaziarMalhasDoBone() {
    (*s_MalhasNaCabeca).clear();
}

// A result that is not null has a mesh, so callers need not ask again.
Ref<SkinnedMeshRenderer> Capacete::PeleDoBone() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador || AcessoriosDoBase::Cabeca().empty()) return nullptr;
    const Ref<VestirAcessoriosDoBase> vestir = jogador->getInChildren<VestirAcessoriosDoBase>();
    const Ref<SkinnedMeshRenderer> pele = vestir ? vestir->PeleDaCabeca() : nullptr;
    return pele && pele->mesh() ? pele : nullptr;
}

bool Capacete::BoneNaCabecaDoJogador() {
    return Instancia() && Instancia()->BoneNaCabeca();
}

// The player may still be dressed in the cap while it is off the head; BoneFora is what tells the
// two apart.
bool Capacete::BoneNaCabeca() const {
    return !m_Estado.BoneFora && PeleDoBone();
}

void Capacete::SoltarBoneNaMao() {
    if (m_Bone.NaMao && m_Bone.NaMao->activeSelf()) m_Bone.NaMao->setActive(false);
    m_Bone.Preso = false;
}

// Bakes the cap into the head's space, finds where the hand takes it and readies the hidden copy.
// Returns false, and so no gesture is shown, when the skin is not bound to the head bone.
bool Capacete::PrepararBoneNaMao(SkinnedMeshRenderer& pele) {
    const Ref<Transform> cabeca = m_Animador ? m_Animador->bone(HumanBone::Head) : nullptr;
    const Asset<Mesh> malha = pele.mesh();
    if (!cabeca || !malha) return false;
    const std::vector<Ref<Transform>>& ossos = pele.bones();
    int indice = -1;
    // Bounded by the bind poses as well, because the index found here is used to read one of them.
    for (size_t i = 0; i < ossos.size() && i < malha->data().bindPoses.size(); ++i)
        if (ossos[i] == cabeca) {
            indice = int(i);
            break;
        }
    if (indice < 0) return false;

    // A reference into the map: the first use of a mesh creates an empty entry, and the baked copy
    // is written back through it.
    Asset<Mesh>& copia = (*s_MalhasNaCabeca)[malha.get()];
    if (!copia) {
        // The whole mesh, so that its colours and every UV channel look the same in the hand as on the head.
        MeshData dados = malha->data();
        // The head's bind matrix takes the vertices from mesh space to the head bone's space, so
        // the copy placed at the head's matrix lies where the skin follows the head. Normals are
        // renormalized because the matrix may scale.
        const Mat4 bind = dados.bindPoses[size_t(indice)];
        for (Vec3& p : dados.positions) p = bind.transformPoint(p);
        if (dados.normals.size() == dados.positions.size())
            for (Vec3& n : dados.normals) n = Normalizar(bind.transformVector(n));
        // Rigid now: a skin or shapes would move the baked vertices a second time.
        dados.boneWeights.clear();
        dados.bindPoses.clear();
        dados.blendShapes.clear();
        copia = Mesh::create(malha->name() + " (na mao)", std::move(dados));
    }

    const Mat4 H = MatrizDaCabeca();
    const Mat4 Hi = H.inverse();
    const Transform& corpo = *m_Animador->transform();
    const Vec3 f = Normalizar(Hi.transformVector(corpo.forward()));
    const Vec3 u = Normalizar(Hi.transformVector(corpo.up()));
    Vec3 ponta;
    float melhor = -math::kInfinity;
    // The grip starts from the vertex furthest forward along the body, measured in the head's
    // space.
    for (const Vec3& p : copia->positions())
        if (dot(p, f) > melhor) {
            melhor = dot(p, f);
            ponta = p;
        }
    // The length in head space of one body unit, which keeps the offsets the same size in the
    // world. With Escala 1 and a head matrix scaled by 2, L is 0.5 and the 0.025 step back becomes
    // 0.0125.
    const float L = Hi.transformVector(corpo.forward() * Escala()).length();
    m_Bone.PegaNaCabeca = ponta + u * (0.006f * L) - f * (0.025f * L);

    if (!m_Bone.NaMao) {
        m_Bone.NaMao = SceneObject::create("Bone na mao (capacete)");
        m_Bone.Renderer = m_Bone.NaMao->add<MeshRenderer>();
    }
    // Dressed again only for another cap, so that a gesture's start allocates nothing.
    if (m_Bone.Pele != Ref(&pele) || m_Bone.Renderer->mesh() != copia ||
        m_Bone.Renderer->materials() != pele.materials()) {
        m_Bone.Pele = &pele;
        m_Bone.Renderer->setMesh(copia);
        m_Bone.Renderer->setMaterials(pele.materials());
    }
    // Every time: the wardrobe can paint the same cap anew, and the copy reuses the room it has.
    m_Bone.Renderer->setOverrides(pele.overrides());
    m_Bone.Renderer->setShadowMode(pele.shadowMode());
    m_Bone.NaMao->setLayer(pele.object()->layer());
    m_Bone.NaMao->setActive(false);
    return true;
}

// Gives the palm's place and turn at time tau, and how far the hand is towards the chest. It needs
// PegaNaCabeca from PrepararBoneNaMao, as well as the animator and the recorded pose.
void Capacete::CaminhoDoBone(float tau, bool tirando, const Mat4& H, Vec3& palma, Quat& rotacao, float& noPeito) const {
    const Transform& corpo = *m_Animador->transform();
    const float s = Escala();
    const Vec3 cima = corpo.up(), frente = corpo.forward(), direita = corpo.right();
    const Vec3 g = H.transformPoint(m_Bone.PegaNaCabeca) + (cima * 0.015f + frente * 0.03f) * s;
    const std::array<Vec3, 4> A{g, g + (cima * 0.07f + frente * 0.05f) * s,
                                g + (cima * 0.01f + frente * 0.2f + direita * 0.03f) * s,
                                H.position() + (cima * -0.3f + frente * 0.27f + direita * 0.08f) * s};
    const std::array<float, 4>& T = tirando ? k_TemposBoneTirar : k_TemposBonePor;
    // The points run from head to chest; putting on reads them backwards, so both gestures share
    // one path with different times.
    const auto no = [&](int i) { return A[size_t(tirando ? i : 3 - i)]; };
    // Zero at both ends, so the hand leaves and arrives at rest. Inner points use the slope
    // between their neighbours over the real time between them, as the steps are not of equal
    // length.
    const auto tangente = [&](int i) {
        if (i <= 0 || i >= 3) return Vec3();
        return (no(i + 1) - no(i - 1)) / (T[size_t(i + 1)] - T[size_t(i - 1)]);
    };
    float progresso;
    if (tau <= T[0]) {
        palma = no(0);
        progresso = 0;
    } else if (tau >= T[3]) {
        palma = no(3);
        progresso = 1;
    } else {
        // The last stretch is the default; the loop only has to look for the first two.
        int k = 2;
        for (int i = 0; i < 2; ++i)
            if (tau < T[size_t(i + 1)]) {
                k = i;
                break;
            }
        const float d = T[size_t(k + 1)] - T[size_t(k)];
        const float u = math::clamp01((tau - T[size_t(k)]) / d);
        const float u2 = u * u, u3 = u2 * u;
        palma = no(k) * (2 * u3 - 3 * u2 + 1) + tangente(k) * (d * (u3 - 2 * u2 + u)) + no(k + 1) * (3 * u2 - 2 * u3) +
                tangente(k + 1) * (d * (u3 - u2));
        // Each stretch counts for a third whatever its duration: halfway through the middle one
        // gives (1 + 0.5) / 3 = 0.5.
        progresso = (float(k) + u) / 3;
    }
    noPeito = tirando ? Suave(progresso) : Suave(1 - progresso);
    const PoseGravadaDoCapacete& pose = *m_Gravada;
    const Quat naCabeca = pose.RotacaoDaMao(1, Normalizar(cima * 0.55f - frente * 0.7f - direita * 0.2f), -cima);
    const Quat noPeitoR = pose.RotacaoDaMao(1, Normalizar(cima * 0.85f + frente * 0.15f - direita * 0.25f), -frente);
    rotacao = slerp(naCabeca, noPeitoR, noPeito);
}

void Capacete::ComecarBone(bool por) {
    const Ref<SkinnedMeshRenderer> pele = PeleDoBone();
    if (!pele || !m_Gravada || !m_Animador || !PrepararBoneNaMao(*pele)) {
        // When the gesture cannot be shown, the state is set as if it had been and the queue goes
        // on, so a waiting helmet or balaclava is not stuck.
        m_Estado.BoneFora = !por;
        return ProximaDaFila();
    }
    Comecar(por ? Acao::BonePor : Acao::BoneTirar);
    m_Bone.Preso = false;
    if (!por) return;
    // Putting on needs the cap in the hand from the first frame, while taking off fixes the grip
    // only when the hand reaches the head.
    m_Estado.BoneFora = true;
    const Mat4 H = MatrizDaCabeca();
    Vec3 P;
    Quat R;
    float peito = 0;
    CaminhoDoBone(k_EncaixaBone, false, H, P, R, peito);
    const Vec3 W = P - m_Gravada->CentroDaPalma(1, R);
    // The grip is worked out for the pose the hand should have at k_EncaixaBone: inverse of the
    // hand times the head. Carried by that hand, the cap then meets the head at that moment.
    m_Bone.NaPega = Mat4::trs(W, R).inverse() * H;
    m_Bone.Preso = true;
}

void Capacete::AtualizarBone() {
    const Ref<SkinnedMeshRenderer> pele = PeleDoBone();
    const bool tirando = m_Estado.Atual == Acao::BoneTirar;
    if (!m_Gravada || !pele) {
        m_Estado.BoneFora = tirando;
        SoltarBoneNaMao();
        return Terminar();
    }
    if (std::isnan(m_Estado.AbortadoEm)) {
        std::string motivo;
        if (Travou(motivo)) Abortar(motivo, false);
    }
    const float agora = Time::now();
    const PesosAgora pesos = Pesos(agora);
    const float t = pesos.Tau;
    const bool abortado = !std::isnan(m_Estado.AbortadoEm);
    if (abortado && Fade(agora) <= 0) {
        SoltarBoneNaMao();
        return Terminar();
    }
    if (!abortado && t >= (tirando ? k_DuracaoBoneTirar : k_DuracaoBonePor)) {
        // Sets the end state again, so a long frame that jumped over the catch or the fit still
        // leaves the cap where it belongs.
        m_Estado.BoneFora = tirando;
        pele->setEnabled(!tirando);
        SoltarBoneNaMao();
        return Terminar();
    }
    float braco = 0, contato = 0, soltando = 0, tClip = 0;
    PesosDoBone(t, tirando, braco, contato, soltando, tClip);
    GuardarBase();
    m_Gravada->AplicarBraco(1, tClip, 0.45f * pesos.Braco, pesos.Braco, pesos.Braco);
    const float fade = Fade(agora);
    // Taking off leans from t = 0.25 to 0.70 with its peak at 0.475, putting on from 0.5 to 0.95
    // with its peak at 0.725, both up to 4 times fade.
    const float inclinar = tirando ? Sino((t - 0.25f) / 0.45f) * 4 * fade : Sino((t - 0.5f) / 0.45f) * 4 * fade;
    const Transform& corpo = *m_Animador->transform();
    m_Gravada->Inclinar(corpo.right(), inclinar);
    // Taken after the lean, so the path is built on the head as posed in this frame.
    const Mat4 H = MatrizDaCabeca();
    Vec3 P;
    Quat R;
    float peito = 0;
    CaminhoDoBone(t, tirando, H, P, R, peito);
    if (pesos.Contato > 1e-4f)
        MaoNatural(1, P, R, corpo.right() * 0.8f + corpo.forward() * 0.3f - corpo.up() * 0.45f, pesos.Contato,
                   soltando);
    // After an abort only the arm's fade goes on; the cap is neither moved nor swapped from here.
    if (abortado) return;
    const Ref<Transform> mao = m_Gravada->Osso(HumanBone::RightHand);
    if (!mao) return;

    bool visivel;
    if (!tirando) {
        // The skinned cap returns at the fit, and the copy may stay until 0.85; by then it is
        // fully blended onto the head's matrix.
        if (t >= k_EncaixaBone && m_Estado.BoneFora) {
            m_Estado.BoneFora = false;
            pele->setEnabled(true);
        }
        visivel = t >= k_ApareceBone && t < 0.85f;
    } else {
        if (!m_Bone.Preso && t >= k_PegaBone) {
            // Uses the hand's actual pose in the frame of the catch, so the copy appears just
            // where the skinned cap disappears.
            m_Bone.NaPega = Mat4::trs(mao->position(), mao->rotation()).inverse() * H;
            m_Bone.Preso = true;
            m_Estado.BoneFora = true;
            pele->setEnabled(false);
        }
        visivel = m_Bone.Preso && t < k_SomeBone;
    }
    if (visivel && m_Bone.NaMao) {
        const Mat4 W = Mat4::trs(mao->position(), mao->rotation()) * m_Bone.NaPega;
        Vec3 posicao = W.position(), escala = W.axisScale();
        Quat rotacao = W.rotation();
        if (!tirando) {
            // Over the last stretch the copy moves from the hand's carry to the head, b going from
            // 0 to 1, which hides any gap between the planned grip and the real hand.
            const float b = S5((t - k_TemposBonePor[2]) / (k_EncaixaBone - k_TemposBonePor[2]));
            posicao = lerp(posicao, H.position(), b);
            rotacao = slerp(rotacao, H.rotation(), b);
            escala = lerp(escala, H.axisScale(), b);
        }
        m_Bone.NaMao->transform()->setPosition(posicao);
        m_Bone.NaMao->transform()->setRotation(rotacao);
        m_Bone.NaMao->transform()->setLocalScale(escala);
    }
    if (m_Bone.NaMao && m_Bone.NaMao->activeSelf() != visivel) m_Bone.NaMao->setActive(visivel);
}

} // namespace KelsaPersonagem
