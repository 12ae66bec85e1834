/*
 * Wears down the two halves of an engine guard separately while the bike scrapes the road.
 * Preparar puts the component on the bike's parts object and Montar readies it: one submesh per
 * half, sample points, the bike side of each half and the original materials. From then on,
 * onLateUpdate adds wear to a half that scrapes and passes a cut height to Cortar, which writes
 * the plane into a material that MaterialDeDano builds on first use. Consertar puts the original
 * materials back, so it relies on Montar having stored them.
 */
#include "game/workshop/accessories/DesgasteDoProtetorDeMotor.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/EstriboNoAsfalto.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <cmath>

namespace KelsaVadarez {

using KelsaBikeIntegration::EstriboNoAsfalto;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::ParaBarroDanificavel;

// MaterialDeDano and Cortar reach the damage shader only through these strings, so they must match
// its property names exactly.
const PropertyId DesgasteDoProtetorDeMotor::ID_Dano("_Dano");
const PropertyId DesgasteDoProtetorDeMotor::ID_EixoDaPonta("_EixoDaPonta");
const PropertyId DesgasteDoProtetorDeMotor::ID_DirecaoDaDobra("_DirecaoDaDobra");
const PropertyId DesgasteDoProtetorDeMotor::ID_ForcaDaDobra("_ForcaDaDobra");
const PropertyId DesgasteDoProtetorDeMotor::ID_DobraAoRaspar("_DobraAoRaspar");
const PropertyId DesgasteDoProtetorDeMotor::ID_Amassado("_Amassado");
const PropertyId DesgasteDoProtetorDeMotor::ID_CorDaBorda("_CorDaBorda");
const PropertyId DesgasteDoProtetorDeMotor::ID_ArranhaoForca("_ArranhaoForca");
const PropertyId DesgasteDoProtetorDeMotor::ID_CorDoArranhao("_CorDoArranhao");
const PropertyId DesgasteDoProtetorDeMotor::ID_ArranhaoMap("_ArranhaoMap");
const PropertyId DesgasteDoProtetorDeMotor::ID_ModoPlano("_ModoPlano");
const PropertyId DesgasteDoProtetorDeMotor::ID_PlanoDoCorte("_PlanoDoCorte");
const PropertyId DesgasteDoProtetorDeMotor::ID_CorDaEspuma("_CorDaEspuma");
const PropertyId DesgasteDoProtetorDeMotor::ID_CorDoMiolo("_CorDoMiolo");
const PropertyId DesgasteDoProtetorDeMotor::ID_TamparBuracos("_TamparBuracos");
const PropertyId DesgasteDoProtetorDeMotor::ID_EspumaBase("_EspumaBase");
const PropertyId DesgasteDoProtetorDeMotor::ID_CullDaFrente("_CullDaFrente");

void DesgasteDoProtetorDeMotor::Preparar(Ref<SceneObject> protetor, Ref<PecasDaMoto> pecas) {
    if (!protetor || !pecas) return;
    const Ref<MeshRenderer> renderer = protetor->getInChildren<MeshRenderer>(Inactive::Include);
    if (!renderer || !renderer->mesh()) return;
    pecas->getOrAdd<DesgasteDoProtetorDeMotor>()->Montar(renderer);
}

void DesgasteDoProtetorDeMotor::Montar(Ref<MeshRenderer> renderer) {
    // Mounting the same guard again keeps its wear and avoids splitting the mesh twice.
    if (m_Renderer == renderer && !m_Pontos[0].empty()) return;
    m_Renderer = renderer;
    m_Moto = get<LqmBikeDriveSource>();
    m_ParaBarro = getInChildren<ParaBarroDanificavel>(Inactive::Include);

    Asset<Mesh> malha = renderer->mesh();
    if (malha->verticesReleased()) {
        Log::warning("[Vadarez] protetor de motor: a malha '{}' nao e legivel (Read/Write): ele nao vai gastar. ({})",
                     malha->name(), renderer->object()->name());
        return;
    }
    // Each half needs its own material slot to be cut alone. A mesh that already has several
    // submeshes is used as it is, with the first two taken as the halves.
    if (malha->subMeshCount() == 1) {
        // Split into halves by the side each triangle lies on.
        const std::vector<uint32_t>& todos = malha->triangles(0);
        const std::vector<Vec3>& posicoes = malha->positions();
        std::vector<uint32_t> esquerda, direita;
        for (size_t i = 0; i + 2 < todos.size(); i += 3) {
            // The sum has the same sign as the triangle's centre, so no division is needed.
            // Corners at x = -0.2, 0.05 and 0.1 give -0.05, and the whole triangle goes left; a
            // sum of exactly 0 goes right.
            const float soma = posicoes[todos[i]].x + posicoes[todos[i + 1]].x + posicoes[todos[i + 2]].x;
            std::vector<uint32_t>& lado = soma < 0 ? esquerda : direita;
            lado.insert(lado.end(), todos.begin() + ptrdiff_t(i), todos.begin() + ptrdiff_t(i) + 3);
        }
        // Editing a copy leaves the shared mesh asset as it was for its other users.
        const Asset<Mesh> lados = malha->copy();
        lados->setName(malha->name() + " (lados)");
        lados->edit().subMeshes = {std::move(esquerda), std::move(direita)};
        m_MalhasCriadas.push_back(lados);
        renderer->setMesh(lados);
        const Asset<Material> primeiro = renderer->material(0);
        // Both slots start with the same material, so the split doesn't show until one half is
        // damaged.
        renderer->setMaterials({primeiro, primeiro});
        malha = lados;
        ++m_Versao;
    }

    // Left and right are judged in the bike model's space, since the guard may be mounted turned
    // or mirrored. Without a model, this component's own transform stands in.
    Ref<Transform> referencial = transform();
    if (m_Moto)
        if (const auto controlador = m_Moto->Controlador())
            if (controlador->bikeReferences.BikeModel) referencial = controlador->bikeReferences.BikeModel;

    const Transform& onde = *renderer->transform();
    for (int metade = 0; metade < 2; ++metade) {
        std::vector<Vec3>& pontos = m_Pontos[size_t(metade)];
        pontos.clear();
        if (metade >= malha->subMeshCount()) continue;
        std::vector<uint32_t> indices;
        // Triangles share vertices; listing each one once keeps the sampling below even.
        std::vector<bool> visto(malha->positions().size(), false);
        for (const uint32_t indice : malha->triangles(metade))
            if (indice < visto.size() && !visto[indice]) {
                visto[indice] = true;
                indices.push_back(indice);
            }
        // Integer division makes k_PontosPorLado a target, not a limit: 500 vertices give a step
        // of 3 and 167 points, while 319 give a step of 1 and all 319.
        const size_t passo = std::max<size_t>(1, indices.size() / k_PontosPorLado);
        Vec3 soma;
        for (size_t i = 0; i < indices.size(); i += passo) {
            pontos.push_back(malha->positions()[indices[i]]);
            soma += pontos.back();
        }
        const Vec3 centro = pontos.empty() ? Vec3{} : soma / float(pontos.size());
        m_Esquerda[size_t(metade)] = referencial->inverseTransformPoint(onde.transformPoint(centro)).x < 0;
    }
    // Read after the split, so that there is an entry for each half. MaterialDeDano uses them as
    // its base and Consertar restores them.
    m_Originais = renderer->materials();
}

Asset<Material> DesgasteDoProtetorDeMotor::MaterialCriado(int metade) const {
    return m_Criados[size_t(metade)];
}

void DesgasteDoProtetorDeMotor::Consertar() {
    // Forgetting the created materials as well makes the next scrape build new ones, with no trace
    // of the old cut.
    m_Gasto = {};
    if (m_Renderer && !m_Originais.empty()) m_Renderer->setMaterials(m_Originais);
    for (Asset<Material>& criado : m_Criados) criado = nullptr;
    ++m_Versao;
}

void DesgasteDoProtetorDeMotor::onLateUpdate() {
    if (!m_Renderer || !m_Moto || m_Originais.empty() || m_Pontos[0].empty()) return;
    if (!m_Renderer->object()->activeInHierarchy() || m_Renderer->isForcedOff()) return;
    const Mat4& matriz = m_Renderer->transform()->localToWorld();
    for (int metade = 0; metade < 2; ++metade) {
        const std::vector<Vec3>& pontos = m_Pontos[size_t(metade)];
        if (pontos.empty()) continue;
        Vec3 chao, normal;
        // A half that isn't scraping keeps its last cut, because the plane is stored in mesh space
        // and moves with the guard.
        if (!EstriboNoAsfalto::Raspando(m_Moto, m_Esquerda[size_t(metade)], chao, normal)) continue;
        float maisBaixo = math::kInfinity;
        for (const Vec3& ponto : pontos) maisBaixo = std::min(maisBaixo, dot(normal, matriz.transformPoint(ponto)));
        float& gasto = m_Gasto[size_t(metade)];
        // At 0.008 m a second, the 0.02 m limit is reached after 2.5 s of scraping.
        gasto = std::min(k_Maximo, gasto + Time::delta() * k_Velocidade);
        // Heights are measured along the road normal, and the higher one wins. With the road at 0
        // and 0.01 of wear, a lowest point at -0.03 is cut at the road, while one at -0.004 is cut
        // at 0.006.
        const float altura = std::max(maisBaixo + gasto, dot(normal, chao));
        Cortar(metade, matriz, normal, altura);
    }
}

void DesgasteDoProtetorDeMotor::Cortar(int metade, const Mat4& matriz, Vec3 normal, float altura) {
    const Asset<Material> material = MaterialDeDano(metade);
    if (!material) return;
    // Multiplying the normal by the transposed matrix carries the world plane into mesh space, and
    // stays right under uneven scale.
    const Vec3 local{dot(matriz.columns[0].xyz(), normal), dot(matriz.columns[1].xyz(), normal),
                     dot(matriz.columns[2].xyz(), normal)};
    const float r = local.length();
    // A collapsed matrix or a zero normal gives no direction to divide by, so the previous plane
    // stays.
    if (r < 1e-8f) return;
    const float escala = matriz.columns[0].xyz().length();
    const Vec3 n = local / r;
    // Points p on the cut satisfy dot(-n, p) * escala = w. Unscaled, with an upward normal, the
    // guard's origin at height 0.3 and the cut at 0.02, w is 0.28, which is met at y = -0.28 in
    // the mesh.
    material->setVector(ID_PlanoDoCorte, {-n.x, -n.y, -n.z, (dot(normal, matriz.position()) - altura) / r * escala});
    material->setVector(ID_DirecaoDaDobra, {n.x, n.y, n.z, 0});
    ++m_Versao;
}

Asset<Material> DesgasteDoProtetorDeMotor::MaterialDeDano(int metade) {
    Asset<Material>& criado = m_Criados[size_t(metade)];
    if (criado) return criado;
    const Asset<Material> base = metade < int(m_Originais.size()) ? m_Originais[size_t(metade)] : nullptr;
    Asset<Shader> shader = m_ParaBarro ? m_ParaBarro->shaderDeDano : nullptr;
    if (!shader) shader = Shader::find("Kelsa/Moto/Para-barro com Dano");
    // Nothing is stored on failure, so the next scraping frame tries again.
    if (!base || !shader) return nullptr;

    criado = Material::create(shader, base->name() + " (estribada)");
    // Carries over only the base values whose properties the damage shader also has. This comes
    // before the settings below, so that the base can't overwrite them.
    PropertySet comuns;
    comuns.merge(*base);
    for (const PropertyValue& valor : base->values())
        if (!criado->has(valor.id)) comuns.remove(valor.id);
    criado->merge(comuns);
    // May be null on a bike without this fender; the fixed colours and strength below then apply.
    const ParaBarroDanificavel* paraBarro = m_ParaBarro.get();
    criado->setFloat(ID_CullDaFrente, 0);
    criado->setFloat(ID_TamparBuracos, 1);
    criado->setColor(ID_CorDoMiolo, paraBarro ? paraBarro->corDoMiolo : Color{0.05f, 0.05f, 0.055f, 1});
    criado->setColor(ID_CorDaEspuma, paraBarro ? paraBarro->corDaEspuma : Color{0.5f, 0.5f, 0.5f, 1});
    criado->setVector(ID_EspumaBase, {0, 0, 0, 1000000});
    criado->setFloat(ID_ModoPlano, 1);
    criado->setFloat(ID_ForcaDaDobra, 0);
    criado->setFloat(ID_DobraAoRaspar, 0);
    criado->setFloat(ID_Amassado, 0);
    criado->setFloat(ID_Dano, 1);
    criado->setVector(ID_EixoDaPonta, {0, 1, 0, 0});
    // A placeholder: Cortar writes the real plane right after this returns, unless it finds no
    // usable direction.
    criado->setVector(ID_PlanoDoCorte, {0, 0, 0, 1000000});
    criado->setColor(ID_CorDaBorda, paraBarro ? paraBarro->corDaBorda : Color{0.55f, 0.55f, 0.55f, 0.8f});
    criado->setFloat(ID_ArranhaoForca, paraBarro ? paraBarro->forcaDoArranhao : 0.8f);
    criado->setColor(ID_CorDoArranhao, paraBarro ? paraBarro->corDoArranhao : Color{0.5f, 0.5f, 0.5f, 1});
    if (paraBarro && paraBarro->texturaDeArranhao) criado->setTexture(ID_ArranhaoMap, paraBarro->texturaDeArranhao);
    // Replaces this half's slot only; the other half keeps its current material.
    if (m_Renderer && metade < int(m_Renderer->materials().size())) m_Renderer->setMaterial(criado, metade);
    ++m_Versao;
    return criado;
}

void DesgasteDoProtetorDeMotor::onDestroy() {
    // Drops the references held here; putting the original materials back is left to Consertar.
    for (Asset<Material>& criado : m_Criados) criado = nullptr;
    m_MalhasCriadas.clear();
}

} // namespace KelsaVadarez
