/*
 * Removes the trunk, or what lies inside a box, from a character's skinned meshes. Ligar undoes
 * the previous cut, marks the vertices of each enabled renderer by bone weight and by box, and
 * gives the renderer a mesh copy without the triangles that touch a mark. Each swap is recorded in
 * m_Trocas, from which Desligar puts meshes and materials back. Cut copies stay in m_Copias so
 * that the next cut can reuse them.
 */
#include "game/character/first_person/CorteDoCorpo.h"

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace KelsaPersonagem {
namespace {

using Regras = CorteDoCorpo::Regras;

enum Parte { k_Tronco, k_Braco, k_Perna };

/// Where the arms and the legs begin.
struct Membros {
    Ref<Transform> bracos[2], pernas[2];

    bool Completos() const { return bracos[0] && bracos[1] && pernas[0] && pernas[1]; }
    Parte ParteDe(const Transform* osso) const {
        // A missing bone counts as leg, so its weight never adds to the trunk's share. Bones under
        // neither an arm nor a leg are trunk, the neck and head included.
        if (!osso) return k_Perna;
        if (osso->isChildOf(bracos[0]) || osso->isChildOf(bracos[1])) return k_Braco;
        return osso->isChildOf(pernas[0]) || osso->isChildOf(pernas[1]) ? k_Perna : k_Tronco;
    }
};

Membros MembrosDe(const Animator& animador, bool soDoCotovelo) {
    return {{animador.bone(soDoCotovelo ? HumanBone::LeftLowerArm : HumanBone::LeftUpperArm),
             animador.bone(soDoCotovelo ? HumanBone::RightLowerArm : HumanBone::RightUpperArm)},
            {animador.bone(HumanBone::LeftUpperLeg), animador.bone(HumanBone::RightUpperLeg)}};
}

void MarcarTronco(const SkinnedMeshRenderer& pele, const Membros& membros, const Regras& regras,
                  std::vector<bool>& marcados) {
    const std::vector<BoneWeights>& pesos = pele.mesh()->data().boneWeights;
    // Without one weight record per vertex nothing can be judged, and the marks stay as they were.
    if (pesos.size() != marcados.size()) return;
    std::vector<Parte> partes;
    for (const Ref<Transform>& osso : pele.bones()) partes.push_back(membros.ParteDe(osso));

    for (size_t vertice = 0; vertice < pesos.size(); ++vertice) {
        float soma[3] = {};
        for (size_t i = 0; i < pesos[vertice].bones.size(); ++i)
            if (const size_t osso = pesos[vertice].bones[i]; osso < partes.size())
                soma[partes[osso]] += pesos[vertice].weights[i];
        // The heavier limb picks the limit, and a tie takes the leg's. With 0.4 on the trunk, 0.6
        // on an arm and an arm limit of 0.3 the vertex goes; with a limit of 0.5 it stays.
        marcados[vertice] =
            soma[k_Tronco] > (soma[k_Braco] > soma[k_Perna] ? regras.limiarDoBraco : regras.limiarDaPerna);
    }
}

void MarcarCaixa(const SkinnedMeshRenderer& pele, const Regras& regras, Mesh& assada, std::vector<bool>& marcados) {
    pele.bake(assada);
    // Takes a baked vertex from the renderer's space to the world and then into the box's axes,
    // where the box is centred on the origin.
    const Mat4 paraACaixa = regras.caixa.inverse() * pele.transform()->localToWorld();
    const Bounds caixa({}, regras.tamanhoDaCaixa);
    for (size_t vertice = 0; vertice < std::min(marcados.size(), assada.positions().size()); ++vertice)
        if (caixa.contains(paraACaixa.transformPoint(assada.positions()[vertice]))) marcados[vertice] = true;
}

std::vector<uint32_t> TriangulosQueFicam(const std::vector<uint32_t>& triangulos, const std::vector<bool>& marcados) {
    std::vector<uint32_t> ficam;
    ficam.reserve(triangulos.size());
    // One marked corner is enough to drop a triangle, so the edge of the cut runs outside the
    // marked vertices.
    for (size_t i = 0; i + 2 < triangulos.size(); i += 3)
        if (!marcados[triangulos[i]] && !marcados[triangulos[i + 1]] && !marcados[triangulos[i + 2]])
            ficam.insert(ficam.end(), &triangulos[i], &triangulos[i] + 3);
    return ficam;
}

/// The cut leaves sleeves and trouser legs open towards the camera, and their insides must not be see-through.
std::vector<Asset<Material>> ComAvesso(std::vector<Asset<Material>> materiais) {
    // Copies leave the shared materials, and the list kept for Desligar, as they were. An empty
    // slot stays in place so that the later ones keep their index.
    for (Asset<Material>& material : materiais) {
        if (!material) continue;
        material = material->copy();
        material->makeTwoSided();
    }
    return materiais;
}

} // namespace

Mat4 CorteDoCorpo::Caixa(const Transform& peito, Quat rumo, Vec3 centro) {
    return Mat4::trs(peito.position() + rumo * centro, rumo);
}

Mesh& CorteDoCorpo::Assada() {
    if (!m_Assada) {
        m_Assada = std::make_shared<Mesh>();
        m_Assada->setName("corte (assada)");
    }
    return *m_Assada;
}

int CorteDoCorpo::Ligar(Ref<Animator> animador, const Regras& regras) {
    // Must come first: the meshes read below have to be the originals, which are also the keys of
    // m_Copias.
    Desligar();
    if (!animador || (!regras.tronco && !regras.comCaixa)) return 0;
    const Membros membros = MembrosDe(*animador, regras.soDoCotovelo);
    if (regras.tronco && !membros.Completos())
        Log::warning(
            "[PrimeiraPessoa] o personagem nao tem os 4 ossos de braco/perna do humanoide: corte do tronco desligado.");

    int removidos = 0;
    std::unordered_set<Asset<Mesh>> emUso;
    for (const Ref<SkinnedMeshRenderer>& pele : animador->getAllInChildren<SkinnedMeshRenderer>()) {
        // Noted before the skip below, so a switched-off renderer still keeps the copy of its mesh
        // from being dropped at the end.
        const bool repetida = !emUso.insert(pele->mesh()).second;
        if (!pele->mesh() || !pele->enabled()) continue;
        std::vector<bool> marcados(pele->mesh()->vertexCount());
        if (regras.tronco && membros.Completos()) MarcarTronco(*pele, membros, regras, marcados);
        // Has to follow MarcarTronco, which overwrites every mark, while the box only adds to
        // them.
        if (regras.comCaixa) MarcarCaixa(*pele, regras, Assada(), marcados);
        removidos += Cortar(pele, marcados, repetida);
    }
    std::erase_if(m_Copias, [&](const auto& copia) { return !emUso.contains(copia.first); });
    return removidos;
}

/// A second renderer of the same mesh may lose other triangles, so it gets a copy that is not kept.
int CorteDoCorpo::Cortar(Ref<SkinnedMeshRenderer> pele, const std::vector<bool>& marcados, bool avulsa) {
    const Asset<Mesh> original = pele->mesh();
    std::vector<std::vector<uint32_t>> ficam;
    int removidos = original->triangleCount();
    // Counts down from the whole: of 100 triangles in two submeshes that keep 60 and 30, 10 are
    // removed.
    for (const std::vector<uint32_t>& triangulos : original->data().subMeshes)
        removidos -= int(ficam.emplace_back(TriangulosQueFicam(triangulos, marcados)).size() / 3);
    if (removidos == 0) return 0;

    Asset<Mesh> cortada = avulsa ? nullptr : m_Copias[original];
    if (!cortada) {
        cortada = original->copy();
        cortada->setName(original->name() + " (primeira pessoa)");
        if (!avulsa) m_Copias[original] = cortada;
    }
    // A kept copy may hold an earlier cut, so its triangles are replaced whole. Submeshes left
    // empty remain, which keeps the materials matched to them.
    cortada->edit().subMeshes = std::move(ficam);
    cortada->setBounds(original->bounds());
    pele->setMesh(cortada);
    // Recorded before the next line replaces the materials, or Desligar would restore the
    // two-sided ones.
    m_Trocas.push_back({pele, original, cortada, pele->materials()});
    pele->setMaterials(ComAvesso(pele->materials()));
    return removidos;
}

void CorteDoCorpo::Desligar() {
    for (const Troca& troca : m_Trocas) {
        // A renderer that was given another mesh since the cut keeps it, along with its present
        // materials.
        if (!troca.Pele || troca.Pele->mesh() != troca.Cortada) continue;
        troca.Pele->setMesh(troca.Original);
        troca.Pele->setMaterials(troca.Materiais);
    }
    m_Trocas.clear();
}

void CorteDoCorpo::Liberar() {
    Desligar();
    m_Copias.clear();
}

} // namespace KelsaPersonagem
