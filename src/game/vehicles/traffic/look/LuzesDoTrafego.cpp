/*
 * Lights a traffic car's lamps at night with a single mesh shared by all cars and a material copy
 * for each car. Creation takes the lamp places from the template or measures the body, and
 * switches the component off when it can't have lamps. Each late update works out the brightness
 * from night and camera distance, switches the renderer and sends the lamp strengths when they
 * have changed enough. The shared list of lit cars follows the same threshold, and disabling takes
 * the car out of it.
 */
#include "game/vehicles/traffic/look/LuzesDoTrafego.h"

#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/police/PatrulhaDaPolicia.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/world/lights/LuzesNoturnas.h"

namespace KelsaVeiculos {
namespace {

constexpr const char* k_Nome = "Lampadas do trafego";
constexpr Color k_Farol{1, 0.94f, 0.84f};
constexpr Color k_Lanterna{1, 0.06f, 0.03f};
constexpr Color k_Seta{1, 0.42f, 0.03f};
constexpr float k_ComecaAAcender = 0.08f, k_TodaAcesa = 0.3f; ///< Of the night factor.
// At or below this a lamp counts as unlit; it is also the smallest change of strengths worth
// sending.
constexpr float k_Apagada = 0.002f;
constexpr float k_ForcaDoFreio = 1.15f, k_ForcaDaLanterna = 0.3f, k_ForcaDaSeta = 1.1f;
constexpr float k_MeiaCaixa = 7;

const PropertyId ID_Forcas{"_Forcas"};
const PropertyId ID_Ganho{"_Ganho"};

Static<Asset<Mesh>> s_Malha;
Static<Asset<Shader>> s_Shader;
Static<bool> s_ShaderProcurado;
Static<std::vector<Ref<LuzesDoTrafego>>> s_Acesas;

// Climbs from the mesh to the car, so a part under a node named "Wheel_FL" is left out whatever
// its own name. The car's own name is not tested.
bool EntraNaMedida(Ref<Transform> no, const Ref<Transform>& carro) {
    for (; no && no != carro; no = no->parent())
        if (text::containsAnyIgnoreCase(no->name(), {"roda", "wheel", "sombra", "vlo"})) return false;
    return true;
}

} // namespace

void LuzesDoTrafego::NoBoot() {
    *s_Malha = nullptr;
    *s_Shader = nullptr;
    s_ShaderProcurado = false;
}

Asset<Shader> LuzesDoTrafego::ShaderDasLampadas() {
    if (!s_ShaderProcurado) {
        // Set before the result is known, so a missing shader is searched for and warned about
        // once, not for each car, until NoBoot clears the flag.
        s_ShaderProcurado = true;
        *s_Shader = Shader::find("Brilhos");
        if (!*s_Shader) Log::warning("[Trafego] shader das lampadas nao encontrado: trafego sem luz a noite.");
    }
    return *s_Shader;
}

Asset<Mesh> LuzesDoTrafego::Malha() {
    if (*s_Malha) return *s_Malha;
    struct Lampada {
        float Tipo, Lado, Ponta; ///< Kinds: headlight, tail light, left and right indicator.
    };
    constexpr Lampada k_Lampadas[] = {{0, -1, 1}, {0, 1, 1},   {1, -1, -1}, {1, 1, -1},
                                      {2, -1, 1}, {2, -1, -1}, {3, 1, 1},   {3, 1, -1}};
    // Eight lamps in two layers make 16 quads, which is 64 vertices and 96 indices.
    MeshData dados;
    for (const Lampada& lampada : k_Lampadas) {
        for (const float camada : {0.0f, 1.0f}) {
            // Indices go in before their corners, so the vertex count is still the quad's first
            // vertex: the second quad gets 4, 6, 5, 5, 6, 7.
            for (const uint32_t canto : {0, 2, 1, 1, 2, 3})
                dados.triangles().push_back(uint32_t(dados.positions.size()) + canto);
            for (const Vec2 uv : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
                // All four corners share one point that only tells side and end; the uv tells them
                // apart when the shader spreads the glow.
                dados.positions.push_back({lampada.Lado, 0, lampada.Ponta});
                dados.uvs.push_back(uv);
                // The kind is divided by 3 to fit a colour channel: 0, 1/3, 2/3 and 1.
                dados.colors.push_back({lampada.Tipo / 3, camada, 0});
            }
        }
    }
    const Asset<Mesh> malha = Mesh::create(k_Nome, std::move(dados));
    // Set by hand, since the vertices lie within 1 of the centre and say nothing of where the
    // glows are drawn.
    malha->setBounds({{}, Vec3::one() * 2 * k_MeiaCaixa});
    return *s_Malha = malha;
}

Ref<MeshRenderer> LuzesDoTrafego::CriarRenderer(const SceneEntity& carro) {
    if (!ShaderDasLampadas()) return nullptr;
    const Asset<Material> material = Material::create(ShaderDasLampadas(), k_Nome);
    material->setFloat("_DoTrafego", 1);
    material->setColor("_CorFarol", k_Farol);
    material->setColor("_CorLanterna", k_Lanterna);
    material->setColor("_CorSeta", k_Seta);

    const Ref<MeshRenderer> renderer =
        MeshRenderer::addTo(*SceneObject::create("Lampadas", &carro), Malha(), {material});
    renderer->setShadowMode(ShadowMode::Off);
    renderer->setReceivesShadows(false);
    renderer->setEnabled(false);
    return renderer;
}

std::optional<LuzesDoTrafego::Lugares> LuzesDoTrafego::Medir() const {
    std::optional<Bounds> corpo;
    for (const Ref<MeshRenderer>& renderer : getAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (!renderer->mesh() || !EntraNaMedida(renderer->transform(), transform())) continue;
        // Measured in the car's space, so the way the car faces in the world doesn't change the
        // result.
        const Mat4 paraOCarro = transform()->worldToLocal() * renderer->transform()->localToWorld();
        const Bounds caixa = renderer->mesh()->bounds().transformed(paraOCarro);
        if (!corpo) corpo = caixa;
        corpo->encapsulate(caixa);
    }
    if (!corpo) return std::nullopt;

    const Vec3 baixo = corpo->min(), alto = corpo->max();
    // The wider side counts, because the lamps are mirrored about the car's middle: sides at -0.9
    // and 1.0 give 1.0.
    const float meiaLargura = math::max(math::abs(baixo.x), math::abs(alto.x));
    if (corpo->size().z < 1 || meiaLargura < 0.3f) return std::nullopt;
    // A half width of 0.9 puts head and tail lights at 0.648 and indicators at 0.81. With the body
    // from 0.2 to 1.6 high, the headlights sit at 0.76.
    const float x = math::clamp(0.72f * meiaLargura, 0.3f, 1.3f);
    return Lugares{{x, math::lerp(baixo.y, alto.y, 0.4f), alto.z - 0.1f, 0},
                   {x, math::lerp(baixo.y, alto.y, 0.46f), baixo.z + 0.1f, 0},
                   {math::clamp(0.9f * meiaLargura, 0.3f, 1.5f), math::lerp(baixo.y, alto.y, 0.42f), 0, 0}};
}

void LuzesDoTrafego::onCreate() {
    m_Qzt = get<Qzt_CarController>();
    if (!m_Qzt || get<ZavivuvAzuv::PatrulhaDaPolicia>()) return setEnabled(false);

    // A recorded renderer counts only with a material, as that is what gets copied below.
    const bool gravado = m_RendererGravado && m_RendererGravado->material();
    const std::optional<Lugares> lugares = gravado ? Lugares{m_FrenteGravada, m_TrasGravada, m_SetaGravada} : Medir();
    if (lugares) m_Renderer = gravado ? m_RendererGravado : CriarRenderer(*this);
    // A renderer is set only when places were found, so beyond this check they can be read.
    if (!m_Renderer) return setEnabled(false);

    // Each car needs its own copy, or the strengths of one would show on every car using that
    // material.
    m_Material = m_Renderer->material()->copy();
    m_Material->setName(k_Nome);
    m_Material->setVector("_Frente", lugares->Frente);
    // With x at 0 the point lies midway between the two headlights, where PontoDosFarois starts
    // the beam.
    m_Frente = {0, lugares->Frente.y, lugares->Frente.z};
    m_Material->setVector("_Tras", lugares->Tras);
    m_Material->setVector("_Seta", lugares->Seta);
    m_Renderer->setMaterial(m_Material);
    m_Renderer->setEnabled(false);
}

float LuzesDoTrafego::Acendimento() const {
    using KelsaLuzes::LuzesNoturnas;
    const Ref<Camera> camera = LuzesNoturnas::Camera();
    if (!camera || distance(camera->transform()->position(), transform()->position()) > DistanciaMaxima) return 0;
    // Night factors of 0.08, 0.19 and 0.3 give 0, 0.5 and 1.
    return math::smooth01(math::inverseLerp(k_ComecaAAcender, k_TodaAcesa, LuzesNoturnas::FatorDeNoite()));
}

const std::vector<Ref<LuzesDoTrafego>>& LuzesDoTrafego::Acesas() {
    return s_Acesas;
}

Vec3 LuzesDoTrafego::PontoDosFarois() const {
    return transform()->transformPoint(m_Frente);
}

void LuzesDoTrafego::onLateUpdate() {
    if (!m_Renderer) return;
    const float acesa = Acendimento();
    m_Renderer->setEnabled(acesa > k_Apagada);
    // Acts only when the threshold is crossed, so a car enters the list once. It compares with
    // last frame's value and must run before m_Acesa is replaced.
    if ((acesa > k_Apagada) != (m_Acesa > k_Apagada)) {
        if (acesa > k_Apagada) {
            s_Acesas.push_back(this);
        } else {
            std::erase(*s_Acesas, Ref(this));
        }
    }
    m_Acesa = acesa;
    if (acesa <= k_Apagada) return;
    m_Material->setVector(ID_Ganho, KelsaLuzes::LuzesNoturnas::GanhoContraOPos().rgba());

    // In the order headlights, tail lights, left, right. At 0.5 the tail lights get 0.15, or 0.575
    // when braking; indicators keep their full 1.1 however faint the rest is.
    const Vec4 forcas{acesa, acesa * (m_Qzt->ShowsBrakeLights() ? k_ForcaDoFreio : k_ForcaDaLanterna),
                      m_Qzt->IndicatesLeft() ? k_ForcaDaSeta : 0, m_Qzt->IndicatesRight() ? k_ForcaDaSeta : 0};
    const Vec4 mudanca = forcas - m_ForcasEnviadas;
    // Compared with what was last sent, so slow changes add up until they pass. The initial -1
    // values make the first lit frame send.
    if (dot(mudanca, mudanca) <= math::square(k_Apagada)) return;
    m_Material->setVector(ID_Forcas, forcas);
    m_ForcasEnviadas = forcas;
}

void LuzesDoTrafego::onDisable() {
    // Zeroing the value lets the next lit frame after waking count as a crossing and list the car
    // again.
    if (std::exchange(m_Acesa, 0.0f) > k_Apagada) std::erase(*s_Acesas, Ref(this));
}

void LuzesDoTrafego::onDestroy() {
    if (m_Renderer) destroy(m_Renderer->object());
}

} // namespace KelsaVeiculos
