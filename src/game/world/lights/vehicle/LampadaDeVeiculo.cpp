/*
 * Builds one vehicle lamp and keeps its glow turned to whichever camera draws it. Criar assembles
 * the light, the flare and the lamp on a child object; waking that object runs onCreate, which
 * builds the glow quad or, on a clone, gives it its own material. The late update moves the level
 * towards Alvo and has Brilhar place, size and colour the quad for the current eye. AntesDoDesenho
 * repeats that just before drawing if the eye or its pose differs from the one stored last. Lamps
 * share the quad mesh and the shader.
 */
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"

#include "engine/render/Camera.h"
#include "engine/render/FlareData.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/world/Desenho.h"
#include "game/world/lights/LuzesNoturnas.h"

namespace KelsaLuzes {
namespace {

/// Lens flares cost too much on a phone; the glow does their job.
constexpr bool k_FlareNoCelular = false;
constexpr float k_EscalaDoFlare = 0.5f;
constexpr float k_ComecaAApagar = 45;
constexpr float k_LongeDemais = 60;
constexpr float k_Forca = 2.2f;
constexpr float k_FrenteDaLampada = 0.08f;
// Degrees off the lamp's forward axis: full at 70, half at 92.5 and gone at 115, so a lamp seen
// slightly from behind still glows.
constexpr float k_AnguloCheio = 70;
constexpr float k_AnguloSome = 115;
constexpr float kApagada = 0.001f;

const PropertyId k_Cor{"_Cor"}, k_Textura{"_Textura"};

Static<Asset<Mesh>> s_Quadrado;
// Empty means not looked up yet; a null shader inside means looked up and not found, which keeps
// the search and the warning from repeating.
Static<std::optional<Asset<Shader>>> s_ShaderDoBrilho;

} // namespace

Ref<LampadaDeVeiculo> LampadaDeVeiculo::Criar(Ref<Transform> pai, std::string nome, Vec3 posicaoLocal,
                                              Quat rotacaoLocal, Color cor, float brilhoDoFlare,
                                              float tamanhoDoBrilho) {
    const Ref<SceneObject> objeto = SceneObject::create(std::move(nome), pai);
    // Asleep until the fields are set, so that onCreate finds them. Awake too early, it would see
    // m_Lado at 0 and size the glow from the default brilhoDoFlare.
    objeto->setActive(false);
    objeto->setLayer(pai->object()->layer());
    objeto->transform()->setLocalPose(posicaoLocal, rotacaoLocal);
    const Ref<Light> luz = objeto->add<Light>();
    luz->color = cor;
    luz->range = 1;
    luz->setEnabled(false);
    const Ref<LensFlare> flare = objeto->add<LensFlare>();
    if (const Asset<FlareData> dados = LuzesNoturnas::DadosDoFlare()) flare->elements = dados->elements;
    flare->intensity = 0;
    flare->setEnabled(false);
    const Ref<LampadaDeVeiculo> lampada = objeto->add<LampadaDeVeiculo>();
    lampada->cor = cor;
    lampada->brilhoDoFlare = brilhoDoFlare;
    lampada->m_Lado = tamanhoDoBrilho;
    objeto->setActive(true);
    return lampada;
}

// The default 1.5 gives 0.47 m. From 2 up the size stays at 0.67 m, and below 0.625 it rests on
// the floor of 0.12 m.
float LampadaDeVeiculo::TamanhoDoBrilho(float brilhoDoFlare) {
    return math::max(math::min(brilhoDoFlare, 2) * 0.4f - 0.13f, 0.12f);
}

Vec3 LampadaDeVeiculo::EscalaEmMetros(const Transform& pai, float lado) {
    // Under a parent scaled 0.01, a side of 0.47 m needs a local scale of 47. The floor of 0.0001
    // keeps a flattened axis from dividing by zero.
    return Vec3::one() * lado / maxEach(absEach(pai.worldScale()), Vec3::one() * 0.0001f);
}

Asset<Mesh> LampadaDeVeiculo::Quadrado() {
    if (s_Quadrado) return s_Quadrado;
    MeshData dados;
    // The coordinates have their zero in the middle of the glow. Halved, the same corners make a
    // quad of side 1, which EscalaEmMetros relies on.
    dados.uvs = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vec2 canto : dados.uvs) dados.positions.emplace_back(canto / 2);
    dados.triangles() = {0, 1, 2, 0, 2, 3};
    *s_Quadrado = Mesh::create("Brilho da lampada", std::move(dados));
    s_Quadrado->setBounds({{}, Vec3::one()});
    return s_Quadrado;
}

Asset<Shader> LampadaDeVeiculo::ShaderDoBrilho() {
    if (!s_ShaderDoBrilho.has_value() && !s_ShaderDoBrilho.emplace(Shader::find("Brilhos"))) {
        Log::warning(
            "[Farol] nao achei o shader Brilhos em Resources: as lampadas ficam sem o brilho proprio e voltam a depender do pos-processamento para aparecer.");
    }
    return s_ShaderDoBrilho.value();
}

Asset<Texture> LampadaDeVeiculo::ImagemDaLuz() {
    const Asset<FlareData> dados = LuzesNoturnas::DadosDoFlare();
    return dados ? dados->glow : nullptr;
}

void LampadaDeVeiculo::onCreate() {
    if (!m_Luz) m_Luz = get<Light>();
    if (!m_Flare) m_Flare = get<LensFlare>();
    if (m_Brilho) {
        // A clone must not light its original's glow.
        m_Brilho->setMaterial(m_Brilho->material()->copy());
    } else {
        CriarOBrilho();
    }
}

void LampadaDeVeiculo::CriarOBrilho() {
    if (!ShaderDoBrilho()) return;
    const Ref<SceneObject> objeto = SceneObject::create("Brilho", this);
    objeto->setLayer(object()->layer());
    if (m_Lado <= 0) m_Lado = TamanhoDoBrilho(brilhoDoFlare);
    m_EscalaDoPai = transform()->worldScale();
    objeto->transform()->setLocalScale(EscalaEmMetros(*transform(), m_Lado));
    const Asset<Material> material = Material::create(ShaderDoBrilho(), "Brilho da lampada");
    material->setFloat("_LampadaDoVeiculo", 1);
    if (const Asset<Texture> imagem = ImagemDaLuz()) material->setTexture(k_Textura, imagem);
    m_Brilho = KelsaMundo::NovoEfeito(*objeto, Quadrado(), {material});
    if (m_Flare) m_Flare->scale = k_EscalaDoFlare;
}

void LampadaDeVeiculo::onLateUpdate() {
    // On the step that brings m_Atual to 0 the code still runs on, with a null eye, and that is
    // what switches the glow off. After it, a dark lamp returns here.
    if (!m_Luz || !m_Flare || (m_Atual <= 0 && Alvo <= 0)) return;
    // In levels per second: going from 0 to 1 takes 0.1 s, or 0.05 s when rapida.
    m_Atual = math::moveTowards(m_Atual, math::clamp(Alvo, 0, 2), Time::delta() * (rapida ? 20 : 10));
    const Color ganho = LuzesNoturnas::GanhoContraOPos();
    const Ref<Camera> olho = m_Atual > kApagada ? LuzesNoturnas::Camera() : nullptr;
    if (m_Brilho) Brilhar(olho, ganho);
    m_Olho = olho;
    if (olho) m_PoseDoOlho = olho->transform()->pose();
    if (k_FlareNoCelular) AtualizarFlare(olho, ganho);
}

void LampadaDeVeiculo::onEnable() {
    Camera::beforeDraw.add(this, &LampadaDeVeiculo::AntesDoDesenho);
}

/// The eye of the frame's updates may have moved or been switched since (a cut, a camera that follows later in the
/// frame, a free view): the glow turns to the camera that draws the screen now, and hides from it if it sees the
/// lamp from behind.
void LampadaDeVeiculo::AntesDoDesenho(Camera& camera) {
    if (!m_Brilho || m_Atual <= kApagada || camera.target() || !camera.seesLayer(m_Brilho->object()->layer())) return;
    const Pose pose = camera.transform()->pose();
    if (m_Olho.get() == &camera && pose.position == m_PoseDoOlho.position && pose.rotation == m_PoseDoOlho.rotation)
        return;
    m_Olho = &camera;
    m_PoseDoOlho = pose;
    Brilhar(&camera, LuzesNoturnas::GanhoContraOPos());
}

void LampadaDeVeiculo::onDisable() {
    Camera::beforeDraw.remove(this, &LampadaDeVeiculo::AntesDoDesenho);
    // A lamp enabled again fades in from dark instead of resuming its old level.
    m_Atual = 0;
    if (m_Flare) m_Flare->setEnabled(false);
    if (m_Brilho) m_Brilho->setEnabled(false);
}

void LampadaDeVeiculo::Brilhar(const Camera* olho, Color ganho) {
    if (!olho) return m_Brilho->setEnabled(false);
    const Transform& lampada = *transform();
    const Vec3 doOlho = lampada.position() - olho->transform()->position();
    float visivel = 1;
    // With the eye almost on the lamp there is no direction to turn to, so the quad keeps its last
    // pose at full visibility.
    if (doOlho.length() > 0.001f) {
        visivel = math::inverseLerp(k_AnguloSome, k_AnguloCheio, angle(lampada.forward(), -doOlho));
        if (visivel <= kApagada) return m_Brilho->setEnabled(false);
        m_Brilho->transform()->setPose(lampada.position() - doOlho.normalized() * k_FrenteDaLampada,
                                       Quat::look(doOlho, olho->transform()->up()));
    }
    if (distance(lampada.worldScale(), m_EscalaDoPai) > 0.0001f) {
        m_EscalaDoPai = lampada.worldScale();
        m_Brilho->transform()->setLocalScale(EscalaEmMetros(lampada, m_Lado));
    }
    m_Brilho->setEnabled(true);
    // At level 1 and full visibility the colour is multiplied by 2.2; level 2 is cut to 1.6 and
    // gives 3.52.
    m_Brilho->material()->setVector(k_Cor, {(ganho * cor).rgb() * (visivel * math::min(m_Atual, 1.6f) * k_Forca), 0});
}

void LampadaDeVeiculo::AtualizarFlare(const Camera* olho, Color ganho) {
    if (!olho || !LuzesNoturnas::DadosDoFlare() || !LuzesNoturnas::PosLigado()) return m_Flare->setEnabled(false);
    const Vec3 paraOOlho = olho->transform()->position() - transform()->position();
    // The half metre floor keeps 8 / distancia at 16 or less. Below, deFrente is 1 straight ahead,
    // 0.5 at 50 degrees and negative past 100, where the max with 0 puts the flare out.
    const float distancia = math::max(paraOOlho.length(), 0.5f);
    const float deFrente = 1 - angle(transform()->forward(), paraOOlho) / 100;
    m_Flare->intensity = math::inverseLerp(k_LongeDemais, k_ComecaAApagar, distancia) * m_Atual *
                         math::max(0, 8 / distancia * brilhoDoFlare * deFrente / 3);
    m_Flare->setEnabled(m_Flare->intensity > 0.0005f);
    if (m_Flare->enabled()) m_Luz->color = (ganho * cor).withAlpha(1);
}

} // namespace KelsaLuzes
