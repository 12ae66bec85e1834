/*
 * Finds where a helmet belongs on a character's head by comparing the head's vertices with the
 * reference measures in the header. Medir keeps one result for each animator, and MedirAgora does
 * the work in the character's root space before turning the result into the head bone's space.
 * PoseLocal adds the corrections of helmet and skin to it, while PoseNoMundo gives the uncorrected
 * place in the world. An unmeasured result is all zeros, scale included, so check `Medido` before
 * using its pose.
 */
#include "game/character/outfit/AjusteNaCabeca.h"

#include "engine/animation/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/ChapeuDaSkin.h"
#include "game/character/outfit/PecasDoBase.h"

#include <algorithm>
#include <limits>

namespace KelsaPersonagem {
namespace {

// The worn balaclava hugs the head; measuring it would grow every helmet put on over it. The skin's own hat hides
// under the helmet, and would lift it off the head and push it forward by its brim.
constexpr std::string_view k_Balaclava = "Balaclava (vestida)";
constexpr std::string_view k_Chapeu = ChapeuDaSkin::NomeDoObjeto;

// Bones and bind poses are read with the same index, so their counts must match, and the vertices
// must still be in memory.
bool Usavel(const SkinnedMeshRenderer& pele) {
    const Asset<Mesh> malha = pele.mesh();
    if (!malha || malha->verticesReleased()) return false;
    return !pele.bones().empty() && pele.bones().size() == malha->data().bindPoses.size();
}

} // namespace

void AjusteNaCabeca::NoBoot() {
    (*s_Medidos).clear();
}

float AjusteNaCabeca::Peso(const std::vector<bool>& cabeca, int osso, float peso) {
    return osso >= 0 && osso < static_cast<int>(cabeca.size()) && cabeca[size_t(osso)] ? peso : 0;
}

// Rounds the position down: with 100 values, 0.98 gives floor(99 × 0.98) = 97. Using percentiles
// rather than extremes keeps a few stray vertices from setting the size.
float AjusteNaCabeca::Percentil(std::vector<float>& valores, float p) {
    if (valores.empty()) return 0;
    std::sort(valores.begin(), valores.end());
    const int ultimo = static_cast<int>(valores.size()) - 1;
    const int i = std::clamp(static_cast<int>(std::floor(static_cast<float>(ultimo) * p)), 0, ultimo);
    return valores[size_t(i)];
}

AjusteNaCabeca::Ajuste AjusteNaCabeca::Medir(const Ref<Animator>& animador) {
    if (!animador) return {};
    if (const auto achado = (*s_Medidos).find(animador.id()); achado != (*s_Medidos).end()) return achado->second;
    Ajuste ajuste;
    try {
        ajuste = MedirAgora(animador);
    } catch (const std::exception& e) {
        Log::warning("[Capacete] nao deu para medir a cabeca de {}: {}", animador->object()->name(), e.what());
        // A failure is stored too, so the measurement is not tried and logged again at each
        // request.
        ajuste = {};
    }
    // Filled in even when measuring failed; PoseLocal looks up the skin's correction by these
    // names.
    ajuste.Avatar = animador->skeleton() ? animador->skeleton()->name() : std::string();
    ajuste.Objeto = animador->object()->name();
    return (*s_Medidos).emplace(animador.id(), ajuste).first->second;
}

AjusteNaCabeca::Ajuste AjusteNaCabeca::MedirAgora(const Ref<Animator>& animador) {
    if (!animador) return {};
    const Ref<Transform> cabeca = animador->bone(HumanBone::Head);
    if (!cabeca) return {};

    const Mat4 R = animador->transform()->worldToLocal();
    std::vector<Vec3> pontos;
    pontos.reserve(2048);
    Mat4 H = Mat4::identity();
    bool achouH = false;
    float ymax = -std::numeric_limits<float>::max();
    float ymin = std::numeric_limits<float>::max();
    std::vector<bool> naCabeca;

    for (const Ref<SkinnedMeshRenderer>& pele : animador->getAllInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
        const std::string& nome = pele->object()->name();
        if (nome == k_Balaclava || nome == k_Chapeu || PecasDoBase::EhPeca(nome)) continue;
        if (!Usavel(*pele)) continue;
        const MeshData& dados = pele->mesh()->data();
        const std::vector<Ref<Transform>>& ossos = pele->bones();

        naCabeca.assign(ossos.size(), false);
        bool algum = false;
        int indiceDaCabeca = -1;
        for (size_t i = 0; i < ossos.size(); ++i) {
            if (!ossos[i]) continue;
            if (ossos[i] == cabeca && indiceDaCabeca < 0) indiceDaCabeca = static_cast<int>(i);
            if (ossos[i]->isChildOf(cabeca.get())) naCabeca[i] = algum = true;
        }
        const Mat4 M = R * pele->transform()->localToWorld();
        if (!achouH && indiceDaCabeca >= 0) {
            // The inverse bind pose gives the head bone as the mesh was bound. The vertices below
            // are not skinned either, so bone and vertices agree whatever the animation is doing
            // to the bones.
            H = M * dados.bindPoses[size_t(indiceDaCabeca)].inverse();
            achouH = true;
        }
        const bool comPesos = algum && !dados.boneWeights.empty() && dados.boneWeights.size() == dados.positions.size();
        for (size_t v = 0; v < dados.positions.size(); ++v) {
            const Vec3 p = M.transformPoint(dados.positions[v]);
            // Height is taken from every vertex of the usable meshes, before the weights are
            // looked at, because the scale comes from the whole body.
            ymax = std::max(ymax, p.y);
            ymin = std::min(ymin, p.y);
            if (!comPesos) continue;
            const BoneWeights& w = dados.boneWeights[v];
            float soma = 0;
            for (size_t k = 0; k < w.bones.size(); ++k) soma += Peso(naCabeca, w.bones[k], w.weights[k]);
            // A vertex belongs to the head when head bones hold at least half of it: weights of
            // 0.3 and 0.25 make 0.55 and count.
            if (soma >= 0.5f) pontos.push_back(p);
        }
    }
    if (!achouH || pontos.size() < 30) return {};

    float s = 1;
    // A character 1.71 tall gives 1.71 / 1.9 = 0.9. A height of 0.3 or less is not believed and
    // leaves the scale at 1.
    if (ymax - ymin > 0.3f) s = std::clamp((ymax - ymin) / k_AlturaRef, 0.8f, 1.25f);

    std::vector<float> alturas;
    alturas.reserve(pontos.size());
    for (const Vec3& p : pontos) alturas.push_back(p.y);
    const float topo = Percentil(alturas, 0.995f);

    std::vector<float> xs, zs;
    for (const Vec3& p : pontos) {
        // Keeps a band from 3 to 14 cm below the crown, at scale 1, to measure the skull without
        // the crown or the lower face and neck.
        if (p.y < topo - 0.14f * s || p.y > topo - 0.03f * s) continue;
        xs.push_back(p.x);
        zs.push_back(p.z);
    }
    // Too few points in the band for percentiles, so the whole head is measured instead.
    if (xs.size() <= 9) {
        xs.clear();
        zs.clear();
        for (const Vec3& p : pontos) {
            xs.push_back(p.x);
            zs.push_back(p.z);
        }
    }
    const float x = (Percentil(xs, 0.02f) + Percentil(xs, 0.98f)) / 2;
    const float nuca = Percentil(zs, 0.02f) - k_NucaRef * s;
    const float testa = Percentil(zs, 0.98f) - k_TestaRef * s;
    float z = 0;
    // Both are shifts from the reference. With the same sign the head sits forward or back, and
    // the smaller shift is taken: 0.02 and 0.03 give 0.02. With opposite signs the head is only
    // longer or shorter, and z stays 0.
    if (nuca * testa > 0) z = std::abs(nuca) < std::abs(testa) ? nuca : testa;

    // The anchor lies 1.896 - 1.79 = 0.106 below the crown, times the scale.
    const Vec3 origem{x, topo - (k_TopoRef - Ancora.y) * s, z + Ancora.z * s};
    // Goes from helmet space to root space, then into the bound head bone, so the result follows
    // the bone once it is animated.
    const Mat4 F = H.inverse() * Mat4::trs(origem, Quat::identity(), Vec3::one() * s);
    Ajuste ajuste;
    ajuste.Medido = true;
    ajuste.Posicao = F.position();
    ajuste.Rotacao = F.rotation();
    ajuste.Escala = F.axisScale();
    return ajuste;
}

void AjusteNaCabeca::PoseLocal(const Ajuste& a, const PecasDoCapacete* pecas, Vec3& posicao, Quat& rotacao,
                               Vec3& escala) {
    Vec3 c = pecas ? pecas->EscalaDaCorrecao() : Vec3::one();
    Vec3 d = pecas ? pecas->DeslocamentoDaCorrecao() : Vec3();
    if (const ModeloDeCapacete* modelo = pecas ? pecas->ModeloDoCatalogo() : nullptr) {
        if (const AjusteDaSkin* skin = modelo->AjusteNaSkin(a.Avatar, a.Objeto)) {
            d += skin->Deslocamento;
            // A scale of zero or less means no correction, otherwise the helmet would vanish or
            // turn inside out.
            if (skin->Escala > 0) c = c * skin->Escala;
        }
    }
    // The shift is in helmet space, so it takes the measured scale and rotation, but not the
    // correction's own scale.
    posicao = a.Posicao + a.Rotacao * (d * a.Escala);
    rotacao = a.Rotacao;
    escala = c * a.Escala;
}

Mat4 AjusteNaCabeca::MatrizLocal(const Ajuste& ajuste, const PecasDoCapacete* pecas) {
    Vec3 posicao, escala;
    Quat rotacao;
    PoseLocal(ajuste, pecas, posicao, rotacao, escala);
    return Mat4::trs(posicao, rotacao, escala);
}

void AjusteNaCabeca::PoseNoMundo(const Ref<Animator>& animador, Vec3& posicao, Quat& rotacao, Vec3& escala) {
    if (!animador) {
        posicao = {};
        rotacao = Quat::identity();
        escala = Vec3::one();
        return;
    }
    const Ref<Transform> raiz = animador->transform();
    const Ref<Transform> cabeca = animador->bone(HumanBone::Head);
    if (!cabeca) {
        posicao = raiz->position();
        rotacao = raiz->rotation();
        escala = Vec3::one();
        return;
    }
    const Ajuste ajuste = Medir(animador);
    if (ajuste.Medido) {
        const Mat4 m = cabeca->localToWorld() * Mat4::trs(ajuste.Posicao, ajuste.Rotacao, ajuste.Escala);
        posicao = m.position();
        rotacao = m.rotation();
        escala = m.axisScale();
        return;
    }
    // Estimate for a head that could not be measured: 9 cm above the head bone and 1.5 cm ahead,
    // along the root's axes. A root scale near zero becomes 1 so that the helmet keeps a size.
    float s = std::abs(raiz->worldScale().y);
    if (s < 1e-4f) s = 1;
    posicao = cabeca->position() + (raiz->up() * 0.09f + raiz->forward() * 0.015f) * s;
    rotacao = raiz->rotation();
    escala = Vec3::one() * s;
}

} // namespace KelsaPersonagem
