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
constexpr float k_MenorQuadro = 0.0001f;

// The texture is drawn larger than it is shown, in place of multisampling.
constexpr float k_EscalaNoCelular = 1.25f;
constexpr float k_Escala = 1.5f;
constexpr float k_MaiorLargura = 1600;
constexpr float k_MenorLado = 8;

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

    const float escala =
        math::min(Device::current().isMobile() ? k_EscalaNoCelular : k_Escala, k_MaiorLargura / medido.x);
    const Vec2i tamanho{math::roundToInt(medido.x * escala), math::roundToInt(medido.y * escala)};
    if (m_Textura && tamanho == m_Tamanho) return;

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
    return math::min(math::atan2Deg(proporcao * math::tanDeg(vertical), 1), vertical);
}

float Vitrine::RumoDaLuz() {
    const Ref<Light> sol = Sol();
    const Vec3 paraOSol = sol ? -sol->transform()->forward().flat() : Vec3();
    if (paraOSol.lengthSquared() <= 0.0001f) return k_RumoSemLuz;
    return math::repeat(math::atan2Deg(paraOSol.x, paraOSol.z), 360) + k_RumoAoLadoDaLuz;
}

void Vitrine::ComecarArraste() {
    m_Velocidade = 0;
    m_Arrastando = true;
}

void Vitrine::Arrastar(float pixels, float dt) {
    const float passo = -k_GrausPorPixel * pixels;
    m_Angulo += passo;
    if (dt > k_MenorQuadro) m_Velocidade = math::lerp(m_Velocidade, passo / dt, k_SegueODedo);
}

void Vitrine::onLateUpdate() {
    AjustarTextura();
    Girar();
}

void Vitrine::Girar() {
    if (!m_Arrastando) {
        const float dt = Time::unscaledDelta();
        m_Velocidade = math::lerp(m_Velocidade, m_GiroSozinho, 1 - std::exp(-k_VoltaAoGiro * dt));
        m_Angulo += dt * m_Velocidade;
    }
    m_Giro->setLocalRotation(Quat::euler(0, m_Angulo, 0));
}

void Vitrine::onDestroy() {
    // The picture may already show the showcase that replaced this one.
    if (m_Alvo && m_Alvo->texture().get() == m_Textura.get()) m_Alvo->setTexture(nullptr);
}

} // namespace KelsaMenu
