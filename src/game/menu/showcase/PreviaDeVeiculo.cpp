#include "game/menu/showcase/PreviaDeVeiculo.h"

#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace KelsaMenu {
namespace {

constexpr float k_Campo = 26;
constexpr float k_GiroSozinho = 18;
constexpr float k_Profundidade = 3000;
constexpr float k_EntreVagas = 100; ///< Metres: further than any showcase's camera sees.
constexpr float k_Inclinacao = 14;
constexpr float k_Aproximacao = 0.8f; ///< A vehicle never fills its bounding sphere.
constexpr float k_AlturaDaMira = 0.5f;
constexpr float k_EscuroDaSombra = 0.42f; ///< Opacity under the middle of the vehicle.
constexpr float k_AlemDaPegada = 1.18f;   ///< The soft shadow spreads a little past the footprint.
constexpr float k_AcimaDoChao = 0.004f;
constexpr int k_AneisDaSombra = 6;
constexpr int k_LadosDaSombra = 40;

Static<std::vector<Ref<PreviaDeVeiculo>>> s_Ativas;

std::unordered_set<Ref<Renderer>> SoDeLonge(const SceneObject& modelo) {
    std::unordered_set<Ref<Renderer>> distantes;
    for (const Ref<LodGroup>& grupo : modelo.getAllInChildren<LodGroup>(Inactive::Include)) {
        const std::vector<LodLevel>& niveis = grupo->levels();
        for (size_t nivel = 1; nivel < niveis.size(); ++nivel)
            for (const Ref<Renderer>& parte : niveis[nivel].renderers)
                if (std::ranges::count(niveis[0].renderers, parte) == 0) distantes.insert(parte);
    }
    return distantes;
}

bool EhEfeito(const Asset<Material>& material) {
    return material && material->shader() &&
           text::containsAny(material->shader()->name(), {"Particle", "Flare", "Luz de Navegacao"});
}

bool Visivel(const Renderer& parte, const SceneObject& modelo) {
    if (!parte.enabled() || parte.shadowMode() == ShadowMode::ShadowsOnly) return false;
    for (Ref<Transform> t = parte.transform(); t != modelo.transform()->parent(); t = t->parent())
        if (!t->object()->activeSelf()) return false;
    return !parte.materials().empty() && std::ranges::none_of(parte.materials(), EhEfeito);
}

Asset<Mesh> MalhaDe(const Renderer& parte) {
    return parte.kind() == RendererKind::Mesh || parte.kind() == RendererKind::SkinnedMesh ? parte.mesh() : nullptr;
}

void Copiar(const Renderer& parte, const Mat4& lugar, const SceneObject& suporte) {
    const Ref<SceneObject> copia = SceneObject::create(parte.name(), &suporte);
    copia->setLayer(Vitrine::Camada);
    copia->transform()->setLocalPose(lugar.position(), lugar.rotation());
    copia->transform()->setLocalScale(lugar.axisScale());
    MeshRenderer::addTo(*copia, parte.mesh(), parte.materials());
}

/// A soft dark ellipse under the footprint, so that the vehicle stands on the card instead of floating over it.
void PorSombra(const Bounds& caixa, const SceneObject& modelo) {
    MeshData dados;
    const Vec3 centro{caixa.center.x, caixa.min().y + k_AcimaDoChao, caixa.center.z};
    const Vec2 raio = Vec2(caixa.size().x, caixa.size().z) * (k_AlemDaPegada / 2);
    dados.positions.push_back(centro);
    dados.colors.push_back(Color(0, 0, 0, k_EscuroDaSombra));
    for (int anel = 1; anel <= k_AneisDaSombra; ++anel) {
        const float r = float(anel) / k_AneisDaSombra, claro = 1 - r;
        for (int lado = 0; lado < k_LadosDaSombra; ++lado) {
            const float angulo = math::kTau * float(lado) / k_LadosDaSombra;
            dados.positions.push_back(centro + Vec3(std::cos(angulo) * raio.x, 0, std::sin(angulo) * raio.y) * r);
            dados.colors.push_back(Color(0, 0, 0, k_EscuroDaSombra * claro * claro * (1 + 2 * r)));
        }
    }
    std::vector<uint32_t>& triangulos = dados.triangles();
    const auto vertice = [](int anel, int lado) {
        return anel == 0 ? 0u : uint32_t(1 + (anel - 1) * k_LadosDaSombra + (lado % k_LadosDaSombra));
    };
    for (int anel = 0; anel < k_AneisDaSombra; ++anel)
        for (int lado = 0; lado < k_LadosDaSombra; ++lado) {
            const uint32_t a = vertice(anel, lado), b = vertice(anel, lado + 1);
            const uint32_t c = vertice(anel + 1, lado), d = vertice(anel + 1, lado + 1);
            if (anel > 0) triangulos.insert(triangulos.end(), {a, b, c});
            triangulos.insert(triangulos.end(), {b, d, c});
        }

    const Asset<Material> material = Material::create(Shader::require("Unlit"), "Sombra da Vitrine");
    material->makeTransparent();
    material->makeTwoSided();
    material->setFloat("_Fog", 0);
    const Ref<SceneObject> sombra = SceneObject::create("Sombra", &modelo);
    sombra->setLayer(Vitrine::Camada);
    MeshRenderer::addTo(*sombra, Mesh::create("Sombra da Vitrine", std::move(dados)), {material})
        ->setShadowMode(ShadowMode::Off);
}

} // namespace

int PreviaDeVeiculo::PrimeiraVagaLivre() {
    std::erase_if(*s_Ativas, [](const Ref<PreviaDeVeiculo>& previa) { return !previa; });
    int vaga = 0;
    while (std::ranges::any_of(*s_Ativas, [vaga](const auto& previa) { return previa->m_Vaga == vaga; })) ++vaga;
    return vaga;
}

Ref<PreviaDeVeiculo> PreviaDeVeiculo::Criar(Ref<RawPicture> alvo, Color fundo) {
    const Ref<PreviaDeVeiculo> previa = SceneObject::create("Vitrine de Veiculos")->add<PreviaDeVeiculo>();
    previa->m_Vaga = PrimeiraVagaLivre();
    s_Ativas.push_back(previa);
    previa->transform()->setPosition({0, -k_Profundidade, -k_EntreVagas * float(previa->m_Vaga)});
    previa->Montar({.Campo = k_Campo, .Perto = 0.05f, .Longe = 60, .Angulo = 205, .GiroSozinho = k_GiroSozinho}, alvo,
                   fundo);
    return previa;
}

void PreviaDeVeiculo::Mostrar(Ref<SceneObject> modelo) {
    destroy(std::exchange(m_Modelo, nullptr));
    m_TamanhoDoModelo.reset();
    if (!modelo) return;

    m_Modelo = SceneObject::create(modelo->name(), m_Giro);
    const std::unordered_set<Ref<Renderer>> distantes = SoDeLonge(*modelo);
    const Mat4 paraARaiz = modelo->transform()->worldToLocal();
    std::optional<Bounds> caixa;
    for (const Ref<Renderer>& parte : modelo->getAllInChildren<Renderer>(Inactive::Include)) {
        const Asset<Mesh> malha = MalhaDe(*parte);
        if (!malha || distantes.contains(parte) || !Visivel(*parte, *modelo)) continue;
        const Mat4 lugar = paraARaiz * parte->transform()->localToWorld();
        Copiar(*parte, lugar, *m_Modelo);
        const Bounds daParte = malha->bounds().transformed(lugar);
        if (!caixa) caixa = daParte;
        caixa->encapsulate(daParte);
    }
    if (!caixa) return;
    PorSombra(*caixa, *m_Modelo);
    m_Modelo->transform()->setLocalPosition(-caixa->center.withY(caixa->min().y));
    m_TamanhoDoModelo = caixa->size();
    Reenquadrar();
}

void PreviaDeVeiculo::Encarar(float antes) {
    const Vec3 olhar = m_Camera->transform()->localRotation().forward();
    DefinirAngulo(math::atan2Deg(olhar.x, olhar.z) + 180 - antes);
    Girar();
}

void PreviaDeVeiculo::Reenquadrar() {
    if (!m_TamanhoDoModelo) return;
    const float raio = m_TamanhoDoModelo->length() / 2;
    const float distancia = k_Aproximacao * raio / math::sinDeg(MeioAngulo());
    const Quat olhar = Quat::euler(k_Inclinacao, RumoDaLuz(), 0);
    const Vec3 mira = Vec3::up() * (k_AlturaDaMira * m_TamanhoDoModelo->y);
    m_Camera->transform()->setLocalPose(mira - olhar.forward() * distancia, olhar);
    m_Camera->farPlane = 4 * raio + distancia;
}

} // namespace KelsaMenu
