/*
 * Puts one helmet on a turntable and films it either in a perspective view that turns or in a
 * flat, orthographic view of one side. Mostrar builds the helmet, measures its box and centres it;
 * Reenquadrar then chooses the framing from m_Em2D and that box. The point and scale conversions
 * work from the camera that Enquadrar2D placed, so sticker points follow the same axes as the
 * picture. Each late update fits the texture, then turns the helmet or holds it straight.
 */
#include "game/menu/showcase/PreviaDeCapacete.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/UiRect.h"
#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/PecasDoCapacete.h"

namespace KelsaMenu {
namespace {

using KelsaPersonagem::AdesivosDoCapacete;
using KelsaPersonagem::PecasDoCapacete;

constexpr float k_Campo = 22;
constexpr float k_GiroSozinho = 14;
constexpr Vec3 k_Palco{520, -3000, 40};
constexpr float k_Perto = 0.02f;
constexpr float k_Inclinacao = 12;
constexpr float k_Folga = 1.25f; ///< Of the framing radius, so that the turning visor never touches the edge.
constexpr float k_RaioMinimo = 0.1f;
constexpr float k_ProporcaoSemTextura = 1.8f;
constexpr float k_FolgaPlana = 1.1f;
// Keeps a box with almost no extent from giving the orthographic camera a size of zero.
constexpr float k_MenorMeiaAltura = 0.05f;

struct Eixos {
    Vec3 r, u, d;
};

Eixos EixosDe(VistaDoAdesivo vista) {
    Eixos e;
    KelsaVadarez::AdesivoDaMoto::Eixos(static_cast<int>(vista), e.r, e.u, e.d);
    return e;
}

Vec3 NormalOuZero(Vec3 v) {
    return v.length() <= 0.00001f ? Vec3() : v.normalized();
}

} // namespace

Ref<PreviaDeCapacete> PreviaDeCapacete::Criar(Ref<RawPicture> alvo, Color fundo) {
    const Ref<PreviaDeCapacete> previa = SceneObject::create("Vitrine de Capacetes")->add<PreviaDeCapacete>();
    previa->transform()->setPosition(k_Palco);
    previa->Montar({.Campo = k_Campo, .Perto = k_Perto, .Longe = 20, .Angulo = 215, .GiroSozinho = k_GiroSozinho}, alvo,
                   fundo);
    return previa;
}

void PreviaDeCapacete::Mostrar(const KelsaPersonagem::ModeloDeCapacete* modelo, const Asset<Texture>& pintura) {
    // The same Id keeps the built helmet and goes on to the repainting below. The box flag falls
    // with the old helmet, so that no flat framing uses its measurements.
    if (m_Capacete && (!modelo || m_Capacete->Modelo().Id != modelo->Id)) {
        destroy(std::exchange(m_Capacete, nullptr)->object());
        m_TemCaixa = false;
    }
    if (!modelo) return;

    if (!m_Capacete) {
        m_Capacete = PecasDoCapacete::Criar(*modelo, m_Giro);
        // A failed build leaves m_Capacete null, so the next call tries again.
        if (!m_Capacete) return;
        m_Capacete->TempoReal = true;
        m_Capacete->SempreCompleto = true;
        m_Capacete->FecharTudo(true);
        m_Capacete->PorNaCamada(Camada);
        for (const Ref<Renderer>& parte : m_Capacete->getAllInChildren<Renderer>(Inactive::Include))
            parte->setShadowMode(ShadowMode::Off);
        Bounds caixa;
        m_TemCaixa = AdesivosDoCapacete::CaixaDoCapacete(m_Capacete.get(), caixa);
        if (m_TemCaixa) {
            m_Caixa = caixa;
            // Brings the box's centre onto the turning axis: a centre at (0, 0.1, 0.02) puts the
            // helmet at (0, -0.1, -0.02), and it turns about its own middle.
            m_Capacete->transform()->setLocalPosition(-caixa.center);
            // The half diagonal is the radius of a sphere that holds the box however it turns.
            // Extents of (0.12, 0.14, 0.16) give about 0.24.
            m_Raio = math::max(k_RaioMinimo, caixa.extents.length());
        }
        Reenquadrar();
    }
    m_Capacete->Pintar(pintura);
}

void PreviaDeCapacete::ComecarArraste() {
    // A turned helmet would no longer match the side's axes, so the flat view ignores drags.
    if (!m_Em2D) Vitrine::ComecarArraste();
}

void PreviaDeCapacete::Arrastar(float pixels, float dt) {
    if (!m_Em2D) Vitrine::Arrastar(pixels, dt);
}

void PreviaDeCapacete::Mostrar2D(VistaDoAdesivo vista) {
    m_Vista = vista;
    m_Em2D = true;
    // Any running drag ends here, as the flat view takes no more of its steps. The rotation is
    // reset before the reframing because Enquadrar2D reads the helmet's directions in the world.
    TerminarArraste();
    DefinirVelocidade(0);
    m_Giro->setLocalRotation(Quat::identity());
    Reenquadrar();
}

void PreviaDeCapacete::Sair2D() {
    if (!m_Em2D) return;
    m_Em2D = false;
    DefinirVelocidade(k_GiroSozinho);
    Reenquadrar();
}

void PreviaDeCapacete::Reenquadrar() {
    if (!m_Camera) return;
    // If the flat view is asked for before there is a measured helmet, the perspective framing
    // serves until Mostrar reframes.
    if (m_Em2D && m_Capacete && m_TemCaixa) return Enquadrar2D();
    m_Camera->orthographic = false;
    m_Camera->fieldOfView = k_Campo;
    m_Camera->nearPlane = k_Perto;
    // The sine, not the tangent, keeps a whole sphere inside the view's cone. A radius of 0.24 and
    // a half angle of 11 degrees give 1.25 * 0.24 / 0.191, about 1.57.
    const float distancia = k_Folga * m_Raio / math::sinDeg(MeioAngulo());
    const Vec3 direcao(0, math::sinDeg(k_Inclinacao), -math::cosDeg(k_Inclinacao));
    m_Camera->transform()->setLocalPose(direcao * distancia, Quat::look(-direcao));
    m_Camera->farPlane = distancia + 6 * m_Raio;
}

float PreviaDeCapacete::MeiaAltura2D() const {
    const Eixos e = EixosDe(m_Vista);
    float minR = 0, maxR = 0, minU = 0, maxU = 0;
    AdesivosDoCapacete::Faixa(m_Caixa, e.r, minR, maxR);
    AdesivosDoCapacete::Faixa(m_Caixa, e.u, minU, maxU);
    const float proporcao = m_Camera->aspect() > 0.01f ? m_Camera->aspect() : k_ProporcaoSemTextura;
    // An aspect of 0.05 passes the test above but would still blow up the division by width, so it
    // is replaced here.
    const float largura = proporcao < 0.1f ? k_ProporcaoSemTextura : proporcao;
    const float margem = math::clamp(MargemDeCima2D, 0.f, 0.5f);
    // The larger of the two needs wins. A side 0.4 wide and 0.3 high, at aspect 1.8 and margin
    // 0.1, needs 0.122 for its width and 0.165 / 0.9 = 0.183 for its height, so 0.183 is used.
    return math::max((maxU - minU) / 2 * k_FolgaPlana / (1 - margem),
                     math::max((maxR - minR) / 2 * k_FolgaPlana / largura, k_MenorMeiaAltura));
}

void PreviaDeCapacete::Enquadrar2D() {
    const Eixos e = EixosDe(m_Vista);
    float minD = 0, maxD = 0;
    AdesivosDoCapacete::Faixa(m_Caixa, e.d, minD, maxD);
    const Transform& capacete = *m_Capacete->transform();
    const Vec3 centro = capacete.transformPoint(m_Caixa.center);
    const Vec3 cima = NormalOuZero(capacete.transformDirection(e.u));
    const Vec3 frente = NormalOuZero(capacete.transformDirection(e.d));

    const float margem = math::clamp(MargemDeCima2D, 0.f, 0.5f);
    const float meiaAltura = MeiaAltura2D();
    // The extra 0.5 stands the camera half a unit in front of the box's nearest face, well beyond
    // the near plane.
    const float meiaFundura = (maxD - minD) / 2 + 0.5f;
    m_Camera->orthographic = true;
    m_Camera->orthographicSize = meiaAltura;
    // Raising the camera lowers the helmet in the picture. With a half height of 0.183 and a
    // margin of 0.1 it rises 0.018, which leaves a tenth of the view's height free on top.
    m_Camera->transform()->setPosition(centro - frente * meiaFundura + cima * (margem * meiaAltura));
    m_Camera->transform()->setRotation(Quat::look(frente, cima));
    m_Camera->nearPlane = 0.01f;
    m_Camera->farPlane = 2 * meiaFundura + 1;
}

void PreviaDeCapacete::onLateUpdate() {
    AjustarTextura();
    if (!m_Em2D) return Girar();
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // lets about 0.16 degrees pass.
    if (std::abs(dot(m_Giro->localRotation(), Quat::identity())) <= 0.999999f)
        m_Giro->setLocalRotation(Quat::identity());
}

bool PreviaDeCapacete::CaixaNaVista(Rect& caixa) const {
    caixa = {};
    if (!m_TemCaixa) return false;
    const Eixos e = EixosDe(m_Vista);
    float minR = 0, maxR = 0, minU = 0, maxU = 0;
    AdesivosDoCapacete::Faixa(m_Caixa, e.r, minR, maxR);
    AdesivosDoCapacete::Faixa(m_Caixa, e.u, minU, maxU);
    caixa = Rect(minR, minU, maxR - minR, maxU - minU);
    return true;
}

Ref<Camera> PreviaDeCapacete::CameraDoCanvas() const {
    const Ref<RawPicture> alvo = Alvo();
    const Ref<Canvas> canvas = alvo ? alvo->uiRect()->canvas() : nullptr;
    // An overlay canvas has no camera of its own to convert through, so it gets null, as a missing
    // picture does.
    return canvas && canvas->mode() != Canvas::Mode::Overlay ? canvas->camera() : nullptr;
}

bool PreviaDeCapacete::TelaParaVista(Vec2 tela, Vec2& ponto) const {
    ponto = {};
    const Ref<RawPicture> alvo = Alvo();
    if (!m_Em2D || !m_Camera || !alvo || !m_Capacete) return false;
    const Ref<Camera> camera = CameraDoCanvas();
    const std::optional<Vec2> local = alvo->uiRect()->fromScreen(tela, camera.get());
    if (!local) return false;
    const Rect area = alvo->uiRect()->rect();
    if (area.width < 1 || area.height < 1) return false;
    const Vec2 naVista((local->x - area.x) / area.width, (local->y - area.y) / area.height);
    // Any depth in front of the camera will do: the view is orthographic along e.d, and the dot
    // products with e.r and e.u drop that axis.
    const Vec3 noMundo = m_Camera->viewportToWorld(Vec3(naVista.x, naVista.y, m_Camera->nearPlane + 0.01f));
    const Vec3 p = m_Capacete->transform()->inverseTransformPoint(noMundo);
    const Eixos e = EixosDe(m_Vista);
    ponto = Vec2(dot(p, e.r), dot(p, e.u));
    return true;
}

Vec2 PreviaDeCapacete::VistaParaLocal(Vec2 ponto) const {
    const Ref<RawPicture> alvo = Alvo();
    if (!m_Camera || !alvo || !m_Capacete) return {};
    const Eixos e = EixosDe(m_Vista);
    // The reverse of TelaParaVista, with the point at depth 0 along e.d, which the flat view does
    // not show.
    const Vec3 noMundo = m_Capacete->transform()->transformPoint(e.r * ponto.x + e.u * ponto.y);
    const Vec3 naVista = m_Camera->worldToViewport(noMundo);
    const Rect area = alvo->uiRect()->rect();
    return {area.x + naVista.x * area.width, area.y + naVista.y * area.height};
}

float PreviaDeCapacete::UnidadesPorMetro() const {
    const Ref<RawPicture> alvo = Alvo();
    if (!m_Em2D || !m_Camera || !alvo || m_Camera->orthographicSize < 0.00001f) return 0;
    // orthographicSize is half the view's height, so a picture 600 units high at size 0.2 gives
    // 600 / 0.4 = 1500.
    return alvo->uiRect()->rect().height / (2 * m_Camera->orthographicSize);
}

float PreviaDeCapacete::PixelsPorMetro() const {
    const Ref<RawPicture> alvo = Alvo();
    if (!m_Em2D || !m_Camera || !alvo || m_Camera->orthographicSize < 0.00001f) return 0;
    const std::array<Vec3, 4> cantos = alvo->uiRect()->worldCorners();
    const Ref<Camera> camera = CameraDoCanvas();
    const auto naTela = [&camera](Vec3 p) { return camera ? camera->worldToScreen(p).xy() : p.xy(); };
    // Measuring the edge between two corners on the screen takes in the canvas's scale: 900 pixels
    // at size 0.2 give 2250.
    return (naTela(cantos[1]) - naTela(cantos[0])).length() / (2 * m_Camera->orthographicSize);
}

} // namespace KelsaMenu
