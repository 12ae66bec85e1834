/*
 * Copies the visible, close-up meshes of a vehicle template into a still model, stands it on a
 * plinth with a soft shadow and films it before a glowing card. Criar gives each showcase the
 * lowest free slot, so that several can stand at once, and hangs the card on its camera. Mostrar
 * places the parts in the template's own coordinates and sizes plinth and shadow from their joint
 * box. Reenquadrar works from that stored size and does nothing without it. The plinth and card
 * meshes are built once and shared, while m_LuzDeTras gives each showcase its own card colour.
 */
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

// The turntable: a low grey plinth as wide as the footprint's diagonal, so that no wheel hangs off it as it turns, yet
// whose front edge stays in the card, with grooves and faint spokes that show it turning.
constexpr float k_MargemDoPrato = 1.0f;
constexpr float k_AlturaDoPrato = 0.05f; ///< Metres, for the largest vehicle; a bike's is thinner.
constexpr int k_LadosDoPrato = 72;
// Radii pair by index with the tones below, so both arrays need the same length. Close pairs such
// as 0.30 and 0.31 change the tone quickly and draw a thin groove.
constexpr std::array k_AneisDoPrato = {0.0f, 0.3f, 0.31f, 0.62f, 0.63f, 0.95f, 0.975f, 1.0f};
constexpr std::array k_TomDoPrato = {0.80f, 0.80f, 0.74f, 0.79f, 0.73f, 0.78f, 0.90f, 0.90f};
constexpr float k_TomDaBorda = 0.60f;
constexpr float k_TomDoPe = 0.48f;
// Should divide k_LadosDoPrato evenly: 72 / 12 puts a spoke on every sixth side.
constexpr int k_RaiasDoPrato = 12; ///< Faint spokes every few sides, so that the turn reads.
constexpr float k_TomDaRaia = 0.975f;

// The back light: the card glows behind the vehicle and falls off towards its corners.
constexpr int k_ColunasDoFundo = 24;
constexpr int k_LinhasDoFundo = 14;
constexpr float k_BrilhoDaLuz = 1.12f;
constexpr float k_CantoDoFundo = 0.70f;
constexpr float k_AlturaDaLuz = 0.12f; ///< Of the card's height above its middle.
constexpr float k_AlemDoModelo = 2.5f; ///< Radii behind the turning axis.

// Holds the showcases whose slots are taken; destroyed ones are dropped when the next slot is
// sought.
Static<std::vector<Ref<PreviaDeVeiculo>>> s_Ativas;

// Collects the parts that appear in a lower level of detail but not in level 0. A part shared by
// levels 0 and 2 is kept out of the set, so it is still shown.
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
    // Walks from the part up to the template's root and stops there, so a template kept under a
    // switched-off parent still shows its parts. The part must lie under modelo, or the walk would
    // miss its end.
    for (Ref<Transform> t = parte.transform(); t != modelo.transform()->parent(); t = t->parent())
        if (!t->object()->activeSelf()) return false;
    // One effect material is enough to leave out the whole part.
    return !parte.materials().empty() && std::ranges::none_of(parte.materials(), EhEfeito);
}

Asset<Mesh> MalhaDe(const Renderer& parte) {
    return parte.kind() == RendererKind::Mesh || parte.kind() == RendererKind::SkinnedMesh ? parte.mesh() : nullptr;
}

// Makes a plain, still mesh even from a skinned part, so the copy needs no bones or behaviours.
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
    // The plinth's top lies at the bottom of the box, and a shadow at the very same height would
    // flicker against it.
    const Vec3 centro{caixa.center.x, caixa.min().y + k_AcimaDoChao, caixa.center.z};
    const Vec2 raio = Vec2(caixa.size().x, caixa.size().z) * (k_AlemDaPegada / 2);
    dados.positions.push_back(centro);
    dados.colors.push_back(Color(0, 0, 0, k_EscuroDaSombra));
    for (int anel = 1; anel <= k_AneisDaSombra; ++anel) {
        const float r = float(anel) / k_AneisDaSombra, claro = 1 - r;
        for (int lado = 0; lado < k_LadosDaSombra; ++lado) {
            const float angulo = math::kTau * float(lado) / k_LadosDaSombra;
            dados.positions.push_back(centro + Vec3(std::cos(angulo) * raio.x, 0, std::sin(angulo) * raio.y) * r);
            // The opacity falls in a smooth curve with no hard edge: 0.42 in the middle, 0.21
            // halfway out and 0 at the rim.
            dados.colors.push_back(Color(0, 0, 0, k_EscuroDaSombra * claro * claro * (1 + 2 * r)));
        }
    }
    std::vector<uint32_t>& triangulos = dados.triangles();
    // Vertex 0 is the centre, ring 1 starts at 1 and ring 2 at 41. The remainder makes side 40
    // meet side 0 again.
    const auto vertice = [](int anel, int lado) {
        return anel == 0 ? 0u : uint32_t(1 + (anel - 1) * k_LadosDaSombra + (lado % k_LadosDaSombra));
    };
    for (int anel = 0; anel < k_AneisDaSombra; ++anel)
        for (int lado = 0; lado < k_LadosDaSombra; ++lado) {
            const uint32_t a = vertice(anel, lado), b = vertice(anel, lado + 1);
            const uint32_t c = vertice(anel + 1, lado), d = vertice(anel + 1, lado + 1);
            // At ring 0, a and b are both the centre, so this triangle would have no area.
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

Asset<Material> MaterialSemLuz(std::string nome) {
    const Asset<Material> material = Material::create(Shader::require("Unlit"), std::move(nome));
    // Drawn from both sides, so the order of a triangle's corners does not decide whether it is
    // seen.
    material->makeTwoSided();
    material->setFloat("_Fog", 0);
    return material;
}

/// A unit plinth, its top at height 0, shared by every showcase.
Asset<Mesh> MalhaDoPrato() {
    static Static<Asset<Mesh>> s_Malha;
    if (*s_Malha) return *s_Malha;
    MeshData dados;
    const auto ponto = [](float raio, int lado, float altura) {
        const float angulo = math::kTau * float(lado) / k_LadosDoPrato;
        return Vec3(std::cos(angulo) * raio, altura, std::sin(angulo) * raio);
    };
    std::vector<uint32_t>& triangulos = dados.triangles();
    // Joins two rings by the index of their first vertices. Each must hold k_LadosDoPrato vertices
    // in a row, in the same order of sides.
    const auto faixa = [&](uint32_t dentro, uint32_t fora) {
        for (int lado = 0; lado < k_LadosDoPrato; ++lado) {
            const int proximo = (lado + 1) % k_LadosDoPrato;
            triangulos.insert(triangulos.end(),
                              {dentro + uint32_t(lado), dentro + uint32_t(proximo), fora + uint32_t(proximo),
                               dentro + uint32_t(lado), fora + uint32_t(proximo), fora + uint32_t(lado)});
        }
    };
    for (size_t anel = 0; anel < k_AneisDoPrato.size(); ++anel) {
        const uint32_t inicio = uint32_t(dados.positions.size());
        for (int lado = 0; lado < k_LadosDoPrato; ++lado) {
            // Spokes darken rings 1 to 5, leaving the centre and the two outer rings plain. On
            // ring 3 the tone goes from 0.79 to about 0.77.
            const bool raia =
                lado % (k_LadosDoPrato / k_RaiasDoPrato) == 0 && anel > 0 && anel + 2 < k_AneisDoPrato.size();
            dados.positions.push_back(ponto(k_AneisDoPrato[anel], lado, 0));
            dados.colors.push_back(Color::grey(k_TomDoPrato[anel] * (raia ? k_TomDaRaia : 1)));
        }
        if (anel > 0) faixa(inicio - k_LadosDoPrato, inicio);
    }
    // The rim, lit from above at its lip and shaded towards its foot.
    for (const auto& [altura, tom] : {std::pair{0.0f, k_TomDaBorda}, std::pair{-1.0f, k_TomDoPe}}) {
        // The rim repeats the top's outer circle with vertices of its own, so that its darker tone
        // does not bleed into the top. The first pass just lays the lip; the second joins the foot
        // to it.
        const uint32_t inicio = uint32_t(dados.positions.size());
        for (int lado = 0; lado < k_LadosDoPrato; ++lado) {
            dados.positions.push_back(ponto(1, lado, altura));
            dados.colors.push_back(Color::grey(tom));
        }
        if (altura < 0) faixa(inicio - k_LadosDoPrato, inicio);
    }
    *s_Malha = Mesh::create("Prato da Vitrine", std::move(dados));
    return *s_Malha;
}

/// A unit card, brightest a little above its middle, shared by every showcase.
Asset<Mesh> MalhaDoFundo() {
    static Static<Asset<Mesh>> s_Malha;
    if (*s_Malha) return *s_Malha;
    MeshData dados;
    for (int linha = 0; linha <= k_LinhasDoFundo; ++linha)
        for (int coluna = 0; coluna <= k_ColunasDoFundo; ++coluna) {
            const Vec2 p{2 * float(coluna) / k_ColunasDoFundo - 1, 2 * float(linha) / k_LinhasDoFundo - 1};
            // Distance from the light, with the sideways part shrunk so that the glow is wider
            // than high. The corner (1, -1) gives 1.376 / 1.3, clamped to 1, and so the darkest
            // tone, 0.70.
            const float longe = math::clamp01(Vec2(p.x * 0.8f, p.y - k_AlturaDaLuz).length() / 1.3f);
            dados.positions.push_back({p.x, p.y, 0});
            dados.colors.push_back(Color::grey(math::lerp(1.0f, k_CantoDoFundo, longe * longe * (3 - 2 * longe))));
        }
    std::vector<uint32_t>& triangulos = dados.triangles();
    // A row has one vertex more than it has columns, so row 1 starts at 25.
    const auto vertice = [](int linha, int coluna) { return uint32_t(linha * (k_ColunasDoFundo + 1) + coluna); };
    for (int linha = 0; linha < k_LinhasDoFundo; ++linha)
        for (int coluna = 0; coluna < k_ColunasDoFundo; ++coluna) {
            const uint32_t a = vertice(linha, coluna), b = vertice(linha, coluna + 1);
            const uint32_t c = vertice(linha + 1, coluna), d = vertice(linha + 1, coluna + 1);
            triangulos.insert(triangulos.end(), {a, c, b, b, c, d});
        }
    *s_Malha = Mesh::create("Fundo da Vitrine", std::move(dados));
    return *s_Malha;
}

/// The turntable under the vehicle, turning with it.
void PorPrato(const Bounds& caixa, const SceneObject& modelo, float maiorLado) {
    static Static<Asset<Material>> s_Material;
    if (!*s_Material) *s_Material = MaterialSemLuz("Prato da Vitrine");
    // Half the footprint's diagonal: 0.8 by 2.1 gives about 1.12, which reaches the box's corners.
    const float raio = k_MargemDoPrato * Vec2(caixa.size().x, caixa.size().z).length() / 2;
    // A longest side of 2.1 gives 0.05 * 0.767, about 0.038; from 3.15 up the plinth has its full
    // 0.05.
    const float altura = k_AlturaDoPrato * math::clamp01(maiorLado / 4.5f + 0.3f);
    const Ref<SceneObject> prato = SceneObject::create("Prato", &modelo);
    prato->setLayer(Vitrine::Camada);
    prato->transform()->setLocalPosition({caixa.center.x, caixa.min().y, caixa.center.z});
    // The unit mesh reaches down to -1, so the y scale is the plinth's thickness and its top stays
    // at the box's bottom.
    prato->transform()->setLocalScale({raio, altura, raio});
    MeshRenderer::addTo(*prato, MalhaDoPrato(), {*s_Material})->setShadowMode(ShadowMode::Off);
}

} // namespace

int PreviaDeVeiculo::PrimeiraVagaLivre() {
    // Dead references go first, both because the search below reads through each one and so that
    // their slots can be used again. With slots 0 and 2 taken, the result is 1.
    std::erase_if(*s_Ativas, [](const Ref<PreviaDeVeiculo>& previa) { return !previa; });
    int vaga = 0;
    while (std::ranges::any_of(*s_Ativas, [vaga](const auto& previa) { return previa->m_Vaga == vaga; })) ++vaga;
    return vaga;
}

Ref<PreviaDeVeiculo> PreviaDeVeiculo::Criar(Ref<RawPicture> alvo, Color fundo) {
    const Ref<PreviaDeVeiculo> previa = SceneObject::create("Vitrine de Veiculos")->add<PreviaDeVeiculo>();
    // Chosen before the showcase joins the list, so that its own unset slot is not counted as
    // taken.
    previa->m_Vaga = PrimeiraVagaLivre();
    s_Ativas.push_back(previa);
    previa->transform()->setPosition({0, -k_Profundidade, -k_EntreVagas * float(previa->m_Vaga)});
    previa->Montar({.Campo = k_Campo, .Perto = 0.05f, .Longe = 60, .Angulo = 205, .GiroSozinho = k_GiroSozinho}, alvo,
                   fundo);
    // The card is made a child of m_Camera, so this comes after Montar.
    previa->MontarFundo(fundo);
    return previa;
}

void PreviaDeVeiculo::Mostrar(Ref<SceneObject> modelo) {
    destroy(std::exchange(m_Modelo, nullptr));
    // Without a size Reenquadrar does nothing, so an empty showcase keeps its last framing.
    m_TamanhoDoModelo.reset();
    if (!modelo) return;

    m_Modelo = SceneObject::create(modelo->name(), m_Giro);
    const std::unordered_set<Ref<Renderer>> distantes = SoDeLonge(*modelo);
    // Takes each part into the root's space, so the template's own position, turn and scale in the
    // world have no effect on the copy.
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
    // The box is complete by now, so plinth and shadow do not widen it. They are placed in the
    // same coordinates as the parts, and the move below carries them along.
    PorPrato(*caixa, *m_Modelo, math::max(caixa->size().x, caixa->size().z));
    PorSombra(*caixa, *m_Modelo);
    // Sets the bottom at height 0 and the middle over the axis: a centre at (0.2, 0.9, 0) with its
    // bottom at 0.1 moves the model to (-0.2, -0.1, 0).
    m_Modelo->transform()->setLocalPosition(-caixa->center.withY(caixa->min().y));
    m_TamanhoDoModelo = caixa->size();
    Reenquadrar();
}

void PreviaDeVeiculo::MontarFundo(Color fundo) {
    // Must exist before DefinirFundo, which skips the card's colour while this is null.
    m_LuzDeTras = MaterialSemLuz("Luz da Vitrine");
    DefinirFundo(fundo);
    const Ref<SceneObject> cartao = SceneObject::create("Fundo", m_Camera);
    cartao->setLayer(Camada);
    m_Fundo = cartao->transform();
    MeshRenderer::addTo(*cartao, MalhaDoFundo(), {m_LuzDeTras})->setShadowMode(ShadowMode::Off);
    // The card has no fitting size or distance yet; Reenquadrar sets both and switches it on.
    cartao->setActive(false);
}

void PreviaDeVeiculo::DefinirFundo(Color cor) {
    Vitrine::DefinirFundo(cor);
    if (m_LuzDeTras)
        m_LuzDeTras->setBaseColor(Color(cor.r * k_BrilhoDaLuz, cor.g * k_BrilhoDaLuz, cor.b * k_BrilhoDaLuz, 1));
}

void PreviaDeVeiculo::Encarar(float antes) {
    const Vec3 olhar = m_Camera->transform()->localRotation().forward();
    // The camera's heading plus 180 degrees turns the model to face it, and antes holds it that
    // many degrees short. With the camera looking along +z and antes at 30, the angle is 150.
    DefinirAngulo(math::atan2Deg(olhar.x, olhar.z) + 180 - antes);
    Girar();
}

void PreviaDeVeiculo::Reenquadrar() {
    if (!m_TamanhoDoModelo) return;
    const float raio = m_TamanhoDoModelo->length() / 2;
    // A vehicle of 2 by 1.5 by 4.5 has a radius of 2.57; at a half angle of 13 degrees the camera
    // stands 0.8 * 2.57 / 0.225, about 9.2 away.
    const float distancia = k_Aproximacao * raio / math::sinDeg(MeioAngulo());
    const Quat olhar = Quat::euler(k_Inclinacao, RumoDaLuz(), 0);
    const Vec3 mira = Vec3::up() * (k_AlturaDaMira * m_TamanhoDoModelo->y);
    m_Camera->transform()->setLocalPose(mira - olhar.forward() * distancia, olhar);
    // Lies 4 radii beyond the aim, while the card below stands 2.5 beyond it, so the card is not
    // cut off at any size.
    m_Camera->farPlane = 4 * raio + distancia;

    // Far enough behind the axis that nothing turning reaches it, and just filling the view.
    const float longe = distancia + k_AlemDoModelo * raio;
    // Half the view's height at the card's distance, with 2 percent over so that no edge shows.
    const float meiaAltura = longe * math::tanDeg(m_Camera->fieldOfView / 2) * 1.02f;
    const float proporcao = m_Camera->aspect() > 0.01f ? m_Camera->aspect() : 1.8f;
    m_Fundo->setLocalPosition({0, 0, longe});
    // The card's mesh runs from -1 to 1, so half sizes serve directly as its scale.
    m_Fundo->setLocalScale({meiaAltura * proporcao, meiaAltura, 1});
    m_Fundo->object()->setActive(true);
}

} // namespace KelsaMenu
