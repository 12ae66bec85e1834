/*
 * Shows a model on a turntable by drawing it into a texture that a picture of the interface
 * displays. A derived class calls Montar first, since Girar uses the turntable unchecked; the
 * camera stays off until AjustarTextura has a texture for it. Each late update fits the texture to
 * the picture, then turns the model by the drag or the idle spin. Around each draw of this camera,
 * AcenderEstudio swaps the scene's light and fog for the studio's, and ApagarEstudio puts back
 * what m_LuzDaCena kept.
 */
#include "game/menu/showcase/Vitrine.h"

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/UiRect.h"

namespace KelsaMenu {
namespace {

constexpr float k_GrausPorPixel = 0.35f;
constexpr float k_VoltaAoGiro = 1.5f; ///< A second: how fast a flick eases back to the idle spin.
constexpr float k_SegueODedo = 0.5f;
// A shorter frame leaves the speed alone, as dividing by it would blow the speed up.
constexpr float k_MenorQuadro = 0.0001f;

// The texture is drawn larger than it is shown, in place of multisampling.
constexpr float k_EscalaNoCelular = 1.25f;
constexpr float k_Escala = 1.5f;
constexpr float k_MaiorLargura = 1600;
constexpr float k_MenorLado = 8;

// The town's late-morning sun.
constexpr Color k_CorDoEstudio = Color::hex(0xfff4e0);
constexpr float k_IntensidadeDoEstudio = 1.15f;
constexpr float k_AlturaDoEstudio = 48; ///< Degrees above the horizon.

constexpr float k_ProporcaoSemTextura = 1.8f;
constexpr float k_RumoSemLuz = 30;
constexpr float k_RumoAoLadoDaLuz = 35;

/// The scene's own sun, else the first directional light that shines.
Ref<Light> Sol() {
    if (const Ref<Light> sol = Environment::current().sun) return sol;
    for (const Ref<Light>& luz : Find::all<Light>())
        if (luz->type == LightType::Directional && luz->isActiveAndEnabled()) return luz;
    return nullptr;
}

} // namespace

void Vitrine::Montar(const Palco& palco, Ref<RawPicture> alvo, Color fundo) {
    m_Alvo = alvo;
    m_Angulo = palco.Angulo;
    m_Velocidade = m_GiroSozinho = palco.GiroSozinho;
    m_Giro = SceneObject::create("Giro", this)->transform();

    m_Camera = SceneObject::create("Camera da Vitrine", this)->add<Camera>();
    m_Camera->background = Background::Color;
    m_Camera->backgroundColor = fundo;
    m_Camera->layerMask = Layers::bit(Camada);
    m_Camera->fieldOfView = palco.Campo;
    m_Camera->nearPlane = palco.Perto;
    m_Camera->farPlane = palco.Longe;
    m_Camera->multisampling = false;
    m_Camera->postProcessing = false;
    // With no texture yet it would draw over the screen.
    m_Camera->setEnabled(false);

    if (const Ref<Camera> principal = Camera::main()) principal->layerMask &= ~Layers::bit(Camada);
    AjustarTextura();
}

void Vitrine::DefinirFundo(Color cor) {
    if (m_Camera) m_Camera->backgroundColor = cor;
}

void Vitrine::AjustarTextura() {
    if (!m_Alvo || !m_Camera) return;
    const std::array<Vec3, 4> cantos = m_Alvo->uiRect()->worldCorners();
    const Vec2 medido = absEach(cantos[2] - cantos[0]).xy();
    if (medido.x < k_MenorLado || medido.y < k_MenorLado) return;

    // On a desktop a picture 1000 wide gets a texture of 1500; one 2000 wide is held to 1600, a
    // scale of 0.8.
    const float escala =
        math::min(Device::current().isMobile() ? k_EscalaNoCelular : k_Escala, k_MaiorLargura / medido.x);
    const Vec2i tamanho{math::roundToInt(medido.x * escala), math::roundToInt(medido.y * escala)};
    if (m_Textura && tamanho == m_Tamanho) return;

    // The camera gets its target before it is switched on, and Reenquadrar comes last so that it
    // frames for the new shape.
    m_Tamanho = tamanho;
    m_Textura = RenderTexture::create(tamanho.x, tamanho.y);
    m_Textura->setName(name());
    m_Camera->setTarget(m_Textura);
    m_Camera->setEnabled(true);
    m_Alvo->setTexture(m_Textura);
    Reenquadrar();
}

float Vitrine::MeioAngulo() const {
    const float proporcao = m_Camera->aspect() > 0.01f ? m_Camera->aspect() : k_ProporcaoSemTextura;
    const float vertical = m_Camera->fieldOfView / 2;
    // The horizontal half angle follows from the aspect: with a field of 30 and an aspect of 0.5
    // it is atan(0.5 * tan 15), about 7.6, which wins over the vertical 15.
    return math::min(math::atan2Deg(proporcao * math::tanDeg(vertical), 1), vertical);
}

float Vitrine::RumoDaLuz() {
    const Ref<Light> sol = Sol();
    const Vec3 paraOSol = sol ? -sol->transform()->forward().flat() : Vec3();
    if (paraOSol.lengthSquared() <= 0.0001f) return k_RumoSemLuz;
    // A sun towards +x is at 90 and gives 125. The sum is not wrapped again, so it may pass 360.
    return math::repeat(math::atan2Deg(paraOSol.x, paraOSol.z), 360) + k_RumoAoLadoDaLuz;
}

// The model turns by as much as the light moved the camera from its heading without one, so the
// same side is seen; with no light the angle is unchanged.
float Vitrine::NaLuz(float angulo) {
    return angulo + RumoDaLuz() - k_RumoSemLuz;
}

void Vitrine::ComecarArraste() {
    m_Velocidade = 0;
    m_Arrastando = true;
}

void Vitrine::Arrastar(float pixels, float dt) {
    const float passo = -k_GrausPorPixel * pixels;
    m_Angulo += passo;
    // Ten pixels in 0.02 s are -3.5 degrees, or -175 a second; from rest the speed goes halfway,
    // to -87.5, which evens out a jerky finger.
    if (dt > k_MenorQuadro) m_Velocidade = math::lerp(m_Velocidade, passo / dt, k_SegueODedo);
}

void Vitrine::onLateUpdate() {
    AjustarTextura();
    Girar();
}

void Vitrine::Girar() {
    if (!m_Arrastando) {
        const float dt = Time::unscaledDelta();
        // The exponential makes the easing the same at any frame rate: after a second about 78% of
        // the gap to the idle spin is closed.
        m_Velocidade = math::lerp(m_Velocidade, m_GiroSozinho, 1 - std::exp(-k_VoltaAoGiro * dt));
        m_Angulo += dt * m_Velocidade;
    }
    m_Giro->setLocalRotation(Quat::euler(0, m_Angulo, 0));
}

void Vitrine::onEnable() {
    Camera::beforeDraw.add(this, &Vitrine::AcenderEstudio);
    Camera::afterDraw.add(this, &Vitrine::ApagarEstudio);
}

void Vitrine::onDisable() {
    Camera::beforeDraw.remove(this, &Vitrine::AcenderEstudio);
    Camera::afterDraw.remove(this, &Vitrine::ApagarEstudio);
}

void Vitrine::AcenderEstudio(Camera& camera) {
    // The draw events come for other cameras too, which must keep the scene's light.
    if (&camera != m_Camera.get()) return;
    Environment& ambiente = Environment::current();
    const Ref<Light> sol = Sol();
    m_LuzDaCena = LuzDaCena{.Ambiente = ambiente.ambient, .NevoaLigada = ambiente.fog.enabled};
    ambiente.ambient = Ambient{};
    ambiente.fog.enabled = false;
    if (!sol) return;
    m_LuzDaCena->Sol = sol;
    m_LuzDaCena->Cor = sol->color;
    m_LuzDaCena->Intensidade = sol->intensity;
    m_LuzDaCena->Rotacao = sol->transform()->rotation();
    // Its heading stays, which the camera is turned by; the night's sun would light from under the floor.
    const Vec3 frente = sol->transform()->forward().flat();
    const float rumo = frente.lengthSquared() > 0.0001f ? math::atan2Deg(frente.x, frente.z) : 0;
    sol->color = k_CorDoEstudio;
    sol->intensity = k_IntensidadeDoEstudio;
    sol->transform()->setRotation(Quat::euler(k_AlturaDoEstudio, rumo, 0));
}

void Vitrine::ApagarEstudio(Camera& camera) {
    if (&camera != m_Camera.get() || !m_LuzDaCena) return;
    // Emptied as it is read, so a second call cannot put an old light back.
    const LuzDaCena luz = *std::exchange(m_LuzDaCena, std::nullopt);
    Environment& ambiente = Environment::current();
    ambiente.ambient = luz.Ambiente;
    ambiente.fog.enabled = luz.NevoaLigada;
    if (!luz.Sol) return;
    luz.Sol->color = luz.Cor;
    luz.Sol->intensity = luz.Intensidade;
    luz.Sol->transform()->setRotation(luz.Rotacao);
}

void Vitrine::onDestroy() {
    // The picture may already show the showcase that replaced this one.
    if (m_Alvo && m_Alvo->texture().get() == m_Textura.get()) m_Alvo->setTexture(nullptr);
}

} // namespace KelsaMenu
