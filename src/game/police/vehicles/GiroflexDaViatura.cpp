/*
 * Gives a police vehicle a rotating red and blue beacon by finding where the roof bar is, hanging
 * four camera-lit quads there and driving their brightness each frame. Montar does the setup once
 * from onCreate: it places the bar in the frame given by Referencia and gives it a material of its
 * own. The mesh and the shader are shared by the vehicles through statics, so whatever differs
 * between bars travels through the material. onLateUpdate then turns the beam, compares it with
 * the direction to the camera and sends the two strengths, or calls Apagar when nothing should
 * show.
 */
#include "game/police/vehicles/GiroflexDaViatura.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/police/MotoDaPolicia.h"
#include "game/world/lights/LuzesNoturnas.h"

#include <numbers>

namespace ZavivuvAzuv {
namespace {

constexpr float k_DoisPi = 2 * std::numbers::pi_v<float>;
/// Over the traffic's and the street lamps' glows.
constexpr int k_FilaDasLentes = 3020;

Static<Asset<Mesh>> s_Malha;
Static<Asset<Shader>> s_Shader;
// Tells a shader not yet looked for from one looked for and not found; both leave s_Shader null.
Static<bool> s_ShaderProcurado{false};

const PropertyId ID_CorA{"_CorA"}, ID_CorB{"_CorB"}, ID_Forcas{"_Forcas"}, ID_Meia{"_Meia"};

// Matches part of a name whatever its case: "LightBar_01" becomes "lightbar_01", which contains
// "lightbar". The cast to unsigned char matters because std::tolower is undefined for negative
// values, which accented letters can give.
bool MarcaABarra(const std::string& nome) {
    std::string baixo(nome);
    for (char& c : baixo) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view palavra : GiroflexDaViatura::k_NomesDaBarra)
        if (baixo.find(palavra) != std::string::npos) return true;
    return false;
}

/// Every transform under `raiz`, itself first, inactive ones included, in hierarchy order.
template <class F> void Percorrer(Transform& raiz, F&& visitar) {
    // A false from the visitor skips only what lies under this transform; its siblings are still
    // visited. To end the whole walk, the visitor must go on returning false.
    if (!visitar(raiz)) return;
    for (Transform* filho : raiz.children()) Percorrer(*filho, visitar);
}

Ref<MeshRenderer> Renderizador(const Transform& t) {
    return t.object()->get<MeshRenderer>();
}

// Levels a direction, or gives back `reserva` when the level part is 0.01 long or less and
// normalizing it would mean nothing.
Vec3 Achatado(Vec3 v, Vec3 reserva) {
    v.y = 0;
    return v.lengthSquared() > 0.0001f ? v.normalized() : reserva;
}

} // namespace

void GiroflexDaViatura::NoBoot() {
    s_Malha = nullptr;
    s_Shader = nullptr;
    // Must be cleared along with the shader, or ShaderDasLentes would go on returning null without
    // looking again.
    s_ShaderProcurado = false;
}

// Looks only once, even after a failure, so a missing shader costs one warning and not one for
// each vehicle.
Asset<Shader> GiroflexDaViatura::ShaderDasLentes() {
    if (s_ShaderProcurado) return s_Shader;
    s_ShaderProcurado = true;
    s_Shader = Shader::find("Brilhos");
    if (!s_Shader) Log::warning("[ZavivuvAzuv] shader do brilho do giroflex nao encontrado: viaturas sem giroflex.");
    return s_Shader;
}

// Builds two quads for each of the two lenses. The four corners of a quad share one position at x
// = -1 or 1, and the corner itself is kept in the UV for the shader to spread. Red in the vertex
// colour holds the lens and green which of its two quads it is. Positions carry no real width,
// which is why one mesh serves all bars.
Asset<Mesh> GiroflexDaViatura::Malha() {
    if (s_Malha) return s_Malha;
    MeshData dados;
    constexpr Vec2 cantos[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    std::vector<uint32_t>& triangulos = dados.triangles(0);
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 2; ++c) {
            const auto i = uint32_t(dados.positions.size());
            for (const Vec2 canto : cantos) {
                dados.positions.emplace_back(k == 0 ? -1.0f : 1.0f, 0.0f, 0.0f);
                dados.uvs.push_back(canto);
                dados.colors.emplace_back(float(k), float(c), 0.0f, 1.0f);
            }
            // Two triangles over the quad's four vertices: the third quad starts at i = 8 and
            // gives 8, 10, 9 and 9, 10, 11.
            triangulos.insert(triangulos.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
        }
    s_Malha = Mesh::create("Lentes do giroflex", std::move(dados));
    // The glow is placed by the shader, so the box must hold it wherever it lands.
    s_Malha->setBounds(Bounds(Vec3(), Vec3::one() * 4));
    s_Malha->releaseVerticesAfterUpload();
    return s_Malha;
}

// A failure to read the night counts as day, which only lowers the gain in onLateUpdate to 0.8.
float GiroflexDaViatura::Noite() {
    try {
        return KelsaLuzes::LuzesNoturnas::FatorDeNoite();
    } catch (const std::exception&) {
        return 0;
    }
}

Ref<Transform> GiroflexDaViatura::Referencia() const {
    if (const Ref<MotoDaPolicia> moto = get<MotoDaPolicia>(); moto && moto->inclinacao) return moto->inclinacao;
    return transform();
}

void GiroflexDaViatura::onCreate() {
    // A random starting angle keeps vehicles standing together from flashing in step.
    m_Defasagem = Random::range(0, k_DoisPi);
    Montar();
}

void GiroflexDaViatura::Montar() {
    // With a bar and lenses already there, only the material is replaced by a copy. Sharing it
    // would let one vehicle's strengths show on another's lenses.
    if (m_Lentes && m_Barra) {
        const Asset<Material> compartilhado = m_Lentes->material();
        m_Material = compartilhado ? compartilhado->copy() : nullptr;
        if (m_Material) {
            m_Material->setName("Lentes do giroflex (instância)");
            m_Lentes->setMaterial(m_Material);
        }
        return;
    }
    Vec3 posicao;
    float meia = k_MeiaPadrao;
    // Fails only when no name matches and the vehicle has no mesh to measure either.
    if (!AcharABarra(posicao, meia)) {
        Log::warning("[ZavivuvAzuv] {} sem barra de giroflex no modelo: esta viatura fica sem giroflex.",
                     object()->name());
        setEnabled(false);
        return;
    }
    m_MeiaLargura = meia;
    const Ref<SceneObject> barra = SceneObject::create("Giroflex", Referencia().get());
    barra->transform()->setLocalPose(posicao, Quat::identity());
    // Set before the shader is looked for, so Barra() and MeiaLargura() have values even when
    // there are no lenses.
    m_Barra = barra->transform();
    const Asset<Shader> shader = ShaderDasLentes();
    if (!shader) {
        setEnabled(false);
        return;
    }
    m_Material = Material::create(shader, "Lentes do giroflex");
    // Picks the beacon's part of a shader that the helicopter's searchlight glow uses too, with
    // `_DoHolofote` set in its place.
    m_Material->setFloat("_DoGiroflex", 1);
    m_Material->setQueue(k_FilaDasLentes);
    m_Material->setColor(ID_CorA, Vermelho);
    m_Material->setColor(ID_CorB, Azul);
    // The shared mesh puts the lenses at -1 and 1, so this bar's half width has to come from its
    // material.
    m_Material->setFloat(ID_Meia, m_MeiaLargura);
    const Ref<SceneObject> lentes = SceneObject::create("Lentes do Giroflex", barra.get());
    m_Lentes = MeshRenderer::addTo(*lentes, Malha(), {m_Material});
    m_Lentes->setShadowMode(ShadowMode::Off);
    m_Lentes->setReceivesShadows(false);
    // Stays off until onLateUpdate has worked out the first strengths.
    m_Lentes->setEnabled(false);
}

// Gives the bar's place and half width in the frame of Referencia, under which Montar hangs it.
// The first matching transform with a renderer wins, then the first matching one without, then the
// top of the whole vehicle.
bool GiroflexDaViatura::AcharABarra(Vec3& posicao, float& meiaLargura) {
    posicao = k_PosicaoPadrao;
    meiaLargura = k_MeiaPadrao;
    Ref<Transform> comMalha, semMalha;
    Percorrer(*transform(), [&](Transform& t) {
        // Once a match with a renderer is found, each remaining visit returns here, which ends the
        // walk.
        if (comMalha) return false;
        if (MarcaABarra(t.object()->name())) {
            if (Renderizador(t))
                comMalha = &t;
            else if (!semMalha)
                semMalha = &t;
        }
        return true;
    });
    const Ref<Transform> achado = comMalha ? comMalha : semMalha;
    if (!achado) {
        m_ComoAchou = "sem barra: alto da carroceria";
        return CaixaDeTodoOVeiculo(posicao, meiaLargura);
    }
    const Transform& referencia = *Referencia();
    const Ref<MeshRenderer> renderizador = Renderizador(*achado);
    const Asset<Mesh> malha = renderizador ? renderizador->mesh() : nullptr;
    // A bare marker gives only a position: it is centred on the vehicle, raised by 0.04, and the
    // half width keeps its default.
    if (!malha || malha->vertexCount() == 0) {
        m_ComoAchou = achado->object()->name() + " (ponto, sem malha)";
        posicao = referencia.inverseTransformPoint(achado->position());
        posicao.x = 0;
        posicao.y += 0.04f;
        return true;
    }
    const Bounds caixa = malha->bounds();
    float topo = -math::kMaxFloat, somaZ = 0, maiorX = 0;
    // Each corner of the mesh's box goes through the bar's own transform into the reference frame,
    // since the bar may be turned or scaled. The bits of i choose the corner: i = 5 takes the
    // greatest x, the least y and the greatest z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local(i & 1 ? caixa.max().x : caixa.min().x, i & 2 ? caixa.max().y : caixa.min().y,
                         i < 4 ? caixa.min().z : caixa.max().z);
        const Vec3 p = referencia.inverseTransformPoint(achado->transformPoint(local));
        topo = math::max(topo, p.y);
        somaZ += p.z;
        maiorX = math::max(maiorX, math::abs(p.x));
    }
    posicao = {0, topo + 0.04f, somaZ / 8};
    // The reach is measured from the vehicle's centre line, not from the bar's middle. A reach of
    // 0.6 gives a half width of 0.33; one of 0.2 gives 0.11, raised to 0.16.
    meiaLargura = math::clamp(0.55f * maiorX, 0.16f, 0.8f);
    m_ComoAchou = achado->object()->name();
    return true;
}

// Falls back on the box around the vehicle's meshes, taken in world space, and uses the middle of
// its top. The half width stays at the default, as a body's width says nothing of a bar's. Returns
// false when there is no mesh at all.
bool GiroflexDaViatura::CaixaDeTodoOVeiculo(Vec3& posicao, float& meiaLargura) {
    posicao = k_PosicaoPadrao;
    meiaLargura = k_MeiaPadrao;
    std::optional<Bounds> caixa;
    Percorrer(*transform(), [&](Transform& t) {
        if (const Ref<MeshRenderer> r = Renderizador(t); r && r->mesh()) {
            const Bounds b = r->bounds();
            if (caixa)
                caixa->encapsulate(b);
            else
                caixa = b;
        }
        return true;
    });
    if (!caixa) return false;
    const Vec3 topo = Referencia()->inverseTransformPoint({caixa->center.x, caixa->max().y, caixa->center.z});
    // Held near the middle of the vehicle, so that a long bonnet or boot does not carry the bar
    // off the roof.
    posicao = {0, topo.y + 0.05f, math::clamp(topo.z, -0.6f, 0.8f)};
    return true;
}

// Zeroes the strengths that others can read but leaves m_ForcasEnviadas alone, as the material
// still holds those values.
void GiroflexDaViatura::Apagar() {
    m_ForcaVermelha = m_ForcaAzul = 0;
    m_Aceso = false;
    if (m_Lentes && m_Lentes->enabled()) m_Lentes->setEnabled(false);
}

void GiroflexDaViatura::onLateUpdate() {
    // Either is null when Montar found no bar or no shader.
    if (!m_Lentes || !m_Barra) return;
    const Ref<Camera> camera = KelsaLuzes::LuzesNoturnas::Camera();
    if (!camera) return Apagar();
    const Vec3 barra = m_Barra->position();
    const Vec3 olho = camera->transform()->position();
    m_DistanciaDaCamera = distance(barra, olho);
    if (m_DistanciaDaCamera > DistanciaMaxima || !Ligado) return Apagar();

    m_Fase = m_Defasagem + float(Time::nowPrecise() * VoltasPorSegundo * k_DoisPi);
    Vec3 paraACamera = (olho - barra).withY(0);
    // With the camera straight above or below there is no level direction to it, so the bar's own
    // forward stands in.
    paraACamera = paraACamera.lengthSquared() > 0.0001f ? paraACamera.normalized() : m_Barra->forward();
    const Vec3 frente = Achatado(m_Barra->forward(), Vec3::forward());
    const Vec3 direita = Achatado(m_Barra->right(), Vec3::right());
    // Phase 0 points forward and a quarter turn points right; at 2.1 turns a second, a full turn
    // takes about 0.48 s.
    m_Feixe = frente * std::cos(m_Fase) + direita * std::sin(m_Fase);
    const float c = dot(m_Feixe, paraACamera);
    const float n = Noite();
    const float ganho = 0.8f + 0.2f * math::clamp01(n);
    // The blue beam is opposite the red, hence the negated cosine. With the red one head on by
    // day, red is 1.21 * 0.8 = 0.968 and blue 0.16 * 0.8 = 0.128.
    m_ForcaVermelha = Pico(c) * ganho;
    m_ForcaAzul = Pico(-c) * ganho;

    const Vec4 forcas(m_ForcaVermelha, m_ForcaAzul, 0, 0);
    // The threshold is a squared length: changes of 0.002 or less are not sent. The -1 that
    // m_ForcasEnviadas starts with makes the first strengths go through.
    if (dot(forcas - m_ForcasEnviadas, forcas - m_ForcasEnviadas) > 0.000004f) {
        m_ForcasEnviadas = forcas;
        m_Material->setVector(ID_Forcas, forcas);
    }
    // Switched on after the strengths are sent, so the lenses do not reappear with old ones.
    if (!m_Lentes->enabled()) m_Lentes->setEnabled(true);
    m_Aceso = true;
}

void GiroflexDaViatura::onDestroy() {
    // Lets go of this bar's own material only; the mesh and the shader stay for the others.
    m_Material = nullptr;
}

} // namespace ZavivuvAzuv
