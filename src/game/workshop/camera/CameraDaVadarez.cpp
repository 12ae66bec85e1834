// Taking the main camera over, the preset views and the orbit under the pointer.
#include "game/workshop/camera/CameraDaVadarez.h"

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Pointers.h"
#include "framework/camera_rig/CameraBrain.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/camera/CameraControls.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/character/JogadorAtivo.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/PainelDaVadarez.h"

#include <cmath>

namespace KelsaVadarez {

namespace {

constexpr float kGrau = 57.29578f;

// Unit vector from the focus towards the camera, in the vehicle's frame. Yaw 0 looks at it from
// ahead (+z), 180 from behind, and -90 with no elevation gives (-1, 0, 0), its left side.
Vec3 Direcao(const CameraDaVadarez::Pose& pose) {
    const float giro = pose.Giro / kGrau, altura = pose.Altura / kGrau;
    return {std::sin(giro) * std::cos(altura), std::sin(altura), std::cos(giro) * std::cos(altura)};
}

float Aproximar(float de, float para, float t) {
    return de + (para - de) * t;
}

// Searches the parents too, inactive ones included, so any mesh or collider hanging under a
// character counts as part of him.
bool DePersonagem(const SceneEntity& coisa) {
    return static_cast<bool>(coisa.getInParent<onfoot::CharacterMotor>(Inactive::Include));
}

} // namespace

// From 350 to 10 the remainder is -340, which becomes +20, so the result is 370 and not 10. The
// yaw may run past 360, which lets onLateUpdate blend it as a plain number without spinning the
// long way round.
float CameraDaVadarez::GiroMaisPerto(float atual, float alvo) {
    float diferenca = std::fmod(alvo - atual, 360.0f);
    if (diferenca < 0) diferenca += 360;
    if (diferenca > 180) diferenca -= 360;
    return atual + diferenca;
}

// Effects are left out of both the vehicle's box and the character's list, so a puff or a trail
// cannot stretch the framing.
bool CameraDaVadarez::Desenhavel(const Renderer& renderer) {
    const RendererKind tipo = renderer.kind();
    return tipo != RendererKind::Particles && tipo != RendererKind::Trail && tipo != RendererKind::Line;
}

float CameraDaVadarez::Fracao() const {
    return math::max(m_FracaoDoMenu, PainelDaVadarez::FatiaDaTela);
}

// A call while the camera is already held returns true and keeps the vehicle it has; another
// vehicle needs Devolver first.
bool CameraDaVadarez::Assumir(Vekt_CarController* carro, std::shared_ptr<PortaMalas> porta) {
    if (m_Ativa) return true;
    if (!carro) return false;
    return Tomar(carro, std::move(porta), nullptr, carro->transform(), carro->transform());
}

// A bike is measured and framed in the axes of Referencial(), while its renderers are gathered
// from its own transform. For a car both are the same transform.
bool CameraDaVadarez::AssumirMoto(Ref<PecasDaMoto> moto) {
    if (m_Ativa) return true;
    if (!moto) return false;
    Ref<Brivo_Pro::BrivoBikeController> controle = moto->get<Brivo_Pro::BrivoBikeController>();
    return Tomar(nullptr, nullptr, controle, moto->Referencial(), moto->transform());
}

bool CameraDaVadarez::Tomar(Ref<Vekt_CarController> carro, std::shared_ptr<PortaMalas> porta,
                            Ref<Brivo_Pro::BrivoBikeController> moto, Ref<Transform> referencial, Ref<Transform> raiz) {
    // Checked before any field changes, so a failure leaves nothing to undo.
    const Ref<engine::Camera> camera = engine::Camera::main();
    if (!camera) {
        Log::warning("[Vadarez] nao ha camera principal: a oficina abre sem mexer na camera.");
        return false;
    }
    m_Carro = carro;
    m_Porta = std::move(porta);
    m_Moto = moto;
    m_Referencial = referencial;
    m_Raiz = raiz;
    m_Camera = camera;
    m_Desligados.clear();
    m_Movedores.clear();

    // Only a car looks for the rig. With a bike, or with a rig that is switched off, the camera's
    // own followers are silenced instead.
    const Ref<Vekt_Camera> rig = carro ? camera->getInParent<Vekt_Camera>(Inactive::Include) : nullptr;
    if (rig && rig->isActiveAndEnabled()) {
        m_Vkt = rig;
        // The mode is saved before it is forced to TPS, and the reset runs before the rig is
        // disabled. From here on the rig's transform is what moves, not the camera's.
        m_ModoAntes = static_cast<int>(rig->cameraMode);
        if (rig->cameraMode != Vekt_Camera::CameraMode::TPS) rig->cameraMode = Vekt_Camera::CameraMode::TPS;
        rig->ResetCamera();
        rig->setEnabled(false);
        m_Movido = rig->transform();
    } else {
        m_Vkt = nullptr;
        if (const auto seguidor = camera->get<onfoot::CharacterCamera>()) m_Movedores.push_back(seguidor);
        if (const auto controles = camera->get<onfoot::CameraControls>()) m_Movedores.push_back(controles);
        if (const auto cerebro = camera->get<camera_rig::CameraBrain>()) m_Movedores.push_back(cerebro);
        ManterOsOutrosCalados();
        m_Movido = camera->transform();
    }

    m_CampoAntes = camera->fieldOfView;
    MedirOCarro();

    // Turns the camera's present position into an orbit pose, so the first view eases from there.
    // An offset of (0, 2, -4) from the box's centre gives yaw 180, elevation about 26.6 and
    // distance about 4.47.
    const Vec3 afastado = m_Referencial->inverseTransformPoint(m_Movido->position()) - m_Caixa.center;
    const float deLado = std::sqrt(afastado.x * afastado.x + afastado.z * afastado.z);
    m_Atual.Giro = std::atan2(afastado.x, afastado.z) * kGrau;
    m_Atual.Altura = math::clamp(std::atan2(afastado.y, deLado) * kGrau, -5.0f, 70.0f);
    m_Atual.Distancia = math::clamp(afastado.length(), 2.0f, 20.0f);
    m_Atual.Foco = m_Caixa.center;
    m_Alvo = m_Atual;

    // Order matters: the orbit view frames the character through the list filled here, and Mostrar
    // does nothing until m_Ativa is set.
    PrenderOPersonagem();
    m_Ativa = true;
    Mostrar(Vista::Orbita);
    return true;
}

// Runs at takeover and again on every late update, because other code may switch a follower back
// on. Only those found enabled enter m_Desligados, once each, so Devolver does not wake one that
// was off all along.
void CameraDaVadarez::ManterOsOutrosCalados() {
    for (const Ref<Behaviour>& movedor : m_Movedores) {
        if (!movedor || !movedor->enabled()) continue;
        movedor->setEnabled(false);
        if (std::ranges::find(m_Desligados, movedor) == m_Desligados.end()) m_Desligados.push_back(movedor);
    }
}

// Builds the box in the vehicle's own frame from each mesh's local corners, so it stays aligned
// with the vehicle however it is parked. If nothing can be drawn, a fixed box at the frame's
// origin is used.
void CameraDaVadarez::MedirOCarro() {
    bool achou = false;
    Bounds caixa;
    for (const Ref<Renderer>& renderer : m_Raiz->getAllInChildren<Renderer>()) {
        if (!renderer->enabled() || !Desenhavel(*renderer) || DePersonagem(*renderer)) continue;
        const Asset<Mesh> malha = renderer->mesh();
        const Bounds local = malha ? malha->bounds() : renderer->localBounds();
        const Transform& lugar = *renderer->transform();
        // All eight corners are needed, since after a rotation any of them may be the outermost.
        for (int i = 0; i < 8; ++i) {
            const Vec3 ponto = m_Referencial->inverseTransformPoint(lugar.transformPoint(local.corner(i)));
            if (!achou)
                caixa = Bounds(ponto, {});
            else
                caixa.encapsulate(ponto);
            achou = true;
        }
    }
    m_Caixa = achou ? caixa : Bounds({}, Vec3(1, 0.75f, 2.25f) * 2);

    // A guess from the box, on the left side near the front, kept when no wheel is found below.
    m_RodaDaFrente = {-m_Caixa.extents.x, m_Caixa.min().y + 0.35f, m_Caixa.max().z - 1.0f};
    if (m_Carro) {
        float melhor = -INFINITY;
        for (const Ref<Vekt_WheelCollider>& roda : m_Carro->getAllInChildren<Vekt_WheelCollider>(Inactive::Include)) {
            const Transform& onde = roda->wheelModel ? *roda->wheelModel : *roda->transform();
            const Vec3 ponto = m_Referencial->inverseTransformPoint(onde.position());
            // Forward position weighs ten times more than side, so the front axle wins and the
            // left wheel breaks the tie. At z 1.3, x -0.75 scores 13.75 and x 0.75 scores 12.25; a
            // rear wheel at z -1.3, x -0.75 gets -12.25.
            if (10 * ponto.z - ponto.x > melhor) melhor = 10 * ponto.z - ponto.x, m_RodaDaFrente = ponto;
        }
    } else if (m_Moto && m_Moto->bikeReferences.FrontWheel) {
        m_RodaDaFrente = m_Referencial->inverseTransformPoint(m_Moto->bikeReferences.FrontWheel->position());
    }
    m_AlturaDoEixo = m_RodaDaFrente.y;
}

void CameraDaVadarez::PrenderOPersonagem() {
    m_Personagem = KelsaPersonagem::JogadorAtivo::Objeto();
    m_IkDoPersonagem = nullptr;
    if (!m_Personagem) return;
    // onLateUpdate puts this rotation back whenever something turns him.
    m_RotacaoDoPersonagem = m_Personagem->transform()->rotation();
    const Ref<onfoot::CharacterIk> ik = m_Personagem->getInChildren<onfoot::CharacterIk>();
    // Remembered only if it was on, so SoltarOPersonagem does not enable an IK that was already
    // off.
    if (ik && ik->enabled()) {
        ik->setEnabled(false);
        m_IkDoPersonagem = ik;
    }
    m_DoPersonagem.clear();
    // Only what is visible now is listed; parts already hidden are neither measured nor shown
    // later by this class.
    for (const Ref<Renderer>& renderer : m_Personagem->getAllInChildren<Renderer>())
        if (renderer->enabled() && !renderer->isForcedOff() && Desenhavel(*renderer))
            m_DoPersonagem.push_back(renderer);
    m_TapamAVista.reserve(m_DoPersonagem.size()); // hiding him allocates nothing in the orbit's frames
}

void CameraDaVadarez::SoltarOPersonagem() {
    TaparOPersonagem(false);
    m_DoPersonagem.clear();
    if (m_IkDoPersonagem) m_IkDoPersonagem->setEnabled(true);
    m_IkDoPersonagem = nullptr;
    m_Personagem = nullptr;
}

// Renderers destroyed meanwhile are skipped, but hidden ones still count: TirarOPersonagemDaFrente
// needs the box to know when he may come back.
std::optional<Bounds> CameraDaVadarez::Corpo() const {
    std::optional<Bounds> corpo;
    for (const Ref<Renderer>& renderer : m_DoPersonagem) {
        if (!renderer) continue;
        if (corpo)
            corpo->encapsulate(renderer->bounds());
        else
            corpo = renderer->bounds();
    }
    return corpo;
}

std::optional<Rect> CameraDaVadarez::PersonagemNaTela() const {
    const std::optional<Bounds> corpo = Corpo();
    if (!m_Ativa || m_Orto || m_PersonagemTapa || !m_Camera || !corpo) return std::nullopt;
    Vec2 baixo(INFINITY, INFINITY), alto(-INFINITY, -INFINITY);
    for (int i = 0; i < 8; ++i) {
        const Vec3 ponto = m_Camera->worldToViewport(corpo->corner(i));
        // A corner behind the camera has no meaningful place on screen. If all eight are behind,
        // the limits stay infinite and crossed, and the result is none.
        if (ponto.z <= 0) continue;
        baixo = {math::min(baixo.x, ponto.x), math::min(baixo.y, ponto.y)};
        alto = {math::max(alto.x, ponto.x), math::max(alto.y, ponto.y)};
    }
    if (baixo.x > alto.x) return std::nullopt;
    return Rect::fromMinMax(baixo, alto);
}

void CameraDaVadarez::TirarOPersonagemDaFrente(Vec3 olho) {
    std::optional<Bounds> achado = Corpo();
    if (!achado) return TaparOPersonagem(false);
    Bounds& corpo = *achado;
    // He goes as soon as he covers the vehicle and comes back only once clearly aside, so he never flickers.
    corpo.expand(m_PersonagemTapa ? 0.5f : 0.1f);
    // Five sight lines are tested: the focus, the centre, a point above it, and one towards each
    // end. With a half length of 2.25 the end points lie 1.8 from the centre.
    const Vec3 meio = m_Caixa.center, ponta(0, 0, 0.8f * m_Caixa.extents.z);
    const Vec3 alvos[] = {m_Atual.Foco, meio, meio + ponta, meio - ponta, meio + Vec3(0, 0.8f * m_Caixa.extents.y, 0)};
    bool tapa = false;
    for (const Vec3& alvo : alvos) {
        const Vec3 ate = m_Referencial->transformPoint(alvo) - olho;
        const float longe = ate.length();
        // Too short to give a direction; dividing by it would blow up.
        if (longe < 1e-3f) continue;
        const std::optional<float> entra = corpo.raycast(Ray(olho, ate / longe));
        // A hit beyond the target means he stands behind that point, so he does not cover it.
        if (entra && *entra < longe) {
            tapa = true;
            break;
        }
    }
    TaparOPersonagem(tapa);
}

void CameraDaVadarez::TaparOPersonagem(bool tapar) {
    if (tapar == m_PersonagemTapa) return;
    m_PersonagemTapa = tapar;
    if (!tapar) {
        for (const Ref<Renderer>& renderer : m_TapamAVista)
            if (renderer) renderer->setEnabled(true);
        m_TapamAVista.clear();
        return;
    }
    // Records exactly the renderers switched off here, so that showing him again does not turn on
    // one that something else had disabled.
    for (const Ref<Renderer>& renderer : m_DoPersonagem)
        if (renderer && renderer->enabled()) {
            renderer->setEnabled(false);
            m_TapamAVista.push_back(renderer);
        }
}

// Only sets the target pose; onLateUpdate eases towards it. Each pose reads focus, yaw, elevation,
// distance, and the distances grow with the vehicle's measured size.
void CameraDaVadarez::Mostrar(Vista vista) {
    if (!m_Ativa || !m_Referencial) return;
    Sair2D();
    m_Vista = vista;
    const float comprimento = m_Caixa.size().z, largura = m_Caixa.size().x;
    const float s = math::max(comprimento, largura);
    Pose alvo;
    switch (vista) {
    case Vista::Roda: alvo = {m_RodaDaFrente, -62, 8, 2.3f}; break;
    case Vista::Frente: alvo = {{0, m_AlturaDoEixo + 0.2f, m_RodaDaFrente.z}, 0, 3, largura / 2 + 3.2f}; break;
    case Vista::Lado: alvo = {{0, m_AlturaDoEixo + 0.35f, m_Caixa.center.z}, -90, 4, 0.75f * s + 1.6f}; break;
    case Vista::PortaMalas:
        if (m_Porta && m_Porta->Existe()) {
            const Bounds& espaco = m_Porta->Espaco();
            const bool portas = m_Porta->Qual() == PortaMalas::Tipo::Portas;
            // With doors the focus stays 0.6 inside the rear edge of the space rather than at its
            // middle, and the view is lower and farther back.
            const float z = portas ? espaco.min().z + 0.6f : espaco.center.z;
            alvo = {{espaco.center.x, espaco.min().y + math::min(espaco.extents.y, 0.45f), z},
                    180,
                    portas ? 12.0f : 26.0f,
                    portas ? 3.2f : 2.5f};
        } else {
            alvo = {m_Caixa.center, 180, 18, 0.9f * s + 2};
        }
        break;
    default: {
        // He stands held beside it: framed with it, so the panel never cuts him at its edge.
        Bounds quadro = m_Caixa;
        if (const std::optional<Bounds> corpo = Corpo())
            for (int i = 0; i < 8; ++i) quadro.encapsulate(m_Referencial->inverseTransformPoint(corpo->corner(i)));
        const float lado = math::max(quadro.size().z, quadro.size().x);
        alvo = {quadro.center, -38, 12, 0.85f * lado + 2.2f};
        break;
    }
    }
    // From a current yaw of 300, a preset of -38 becomes 322, a turn of 22 degrees instead of 338.
    alvo.Giro = GiroMaisPerto(m_Atual.Giro, alvo.Giro);
    m_Alvo = alvo;
}

// Takes a world box. Its diagonal sets the distance: 1 gives 2.6, while very small boxes stop at
// 1.3.
void CameraDaVadarez::MostrarCaixa(const Bounds& caixa) {
    if (!m_Ativa || !m_Referencial) return;
    Sair2D();
    Pose alvo;
    alvo.Foco = m_Referencial->inverseTransformPoint(caixa.center);
    alvo.Distancia = math::clamp(1.9f * math::max(caixa.size().length(), 0.25f) + 0.7f, 1.3f, 5.0f);
    alvo.Altura = 16;
    // How far along the vehicle the part lies, 0 at the middle and 1 at the front. The yaw runs
    // from -145 at the rear through -90 to -35 at the front, so the left side is always shown.
    const float k = (alvo.Foco.z - m_Caixa.center.z) / math::max(m_Caixa.extents.z, 0.3f);
    alvo.Giro = GiroMaisPerto(m_Atual.Giro, k < -1 ? -145 : math::min(k, 1.0f) * 55 - 90);
    m_Alvo = alvo;
}

void CameraDaVadarez::onLateUpdate() {
    if (!m_Ativa) return;
    ManterOsOutrosCalados();
    if (m_Personagem) {
        const Ref<Transform> corpo = m_Personagem->transform();
        // A quaternion and its negative are the same rotation, hence the absolute value.
        // Differences under about 0.16 degrees are left alone.
        if (std::abs(dot(corpo->rotation(), m_RotacaoDoPersonagem)) <= 0.999999f)
            corpo->setRotation(m_RotacaoDoPersonagem);
    }
    // The vehicle or the moved transform is gone, so the camera is handed back.
    if (!m_Referencial || !m_Movido) return Devolver();
    if (m_Orto) return Posicionar2D();

    Arrastar();
    // Eases by elapsed time, not by frame: about 8% of the gap at 60 frames per second and 15% at
    // 30, which add up to the same motion. Unscaled time keeps it moving while the game is paused.
    const float t = math::clamp(1 - std::exp(-5 * Time::unscaledDelta()), 0.0f, 1.0f);
    m_Atual.Foco = lerp(m_Atual.Foco, m_Alvo.Foco, t);
    m_Atual.Giro = Aproximar(m_Atual.Giro, m_Alvo.Giro, t);
    m_Atual.Altura = Aproximar(m_Atual.Altura, m_Alvo.Altura, t);
    m_Atual.Distancia = Aproximar(m_Atual.Distancia, m_Alvo.Distancia, t);

    const Vec3 direcao = m_Referencial->transformDirection(Direcao(m_Atual));
    const Vec3 foco = m_Referencial->transformPoint(m_Atual.Foco);
    // The shortened distance is not stored in m_Atual, so the camera returns to its full distance
    // once the way is clear.
    const float distancia = Afastamento(foco, direcao, m_Atual.Distancia);
    const Vec3 posicao = foco + direcao * distancia;
    const Vec3 cima = m_Referencial->up();
    Quat rotacao = Quat::look(foco - posicao, cima);
    const float f = Fracao();
    if (m_Camera && m_FracaoDoMenu > 0) {
        // Half the view's width at the focus, times the panel's share. Aiming that far to the
        // right moves the vehicle left: at distance 5, field of view 50, aspect 16:9 and a share
        // of 0.26, about 1.08.
        const float desvio = distancia * std::tan(m_Camera->fieldOfView / 2 / kGrau) * m_Camera->aspect() * f;
        rotacao = Quat::look(foco + rotacao.right() * desvio - posicao, cima);
    }
    m_Movido->setPose(posicao, rotacao);
    TirarOPersonagemDaFrente(posicao);
    if (m_Camera && std::abs(m_Camera->fieldOfView - 50) > 1e-3f)
        m_Camera->fieldOfView = Aproximar(m_Camera->fieldOfView, 50, t);
}

void CameraDaVadarez::Arrastar() {
    const std::span<const Touch> toques = Input::touches();
    if (toques.empty()) {
        // A press that begins on the interface cancels the drag, so holding the button and sliding
        // off a panel does not turn the view.
        if (Mouse::pressed(MouseButton::Left) && Pointers::overInterface(Pointers::kMouse)) {
            m_Arrastando = false;
            return;
        }
        const float rolagem = Mouse::wheel().y;
        // One wheel step changes the distance by a tenth: 5 becomes 4.5.
        if (std::abs(rolagem) > 0.01f && !Pointers::overInterface(Pointers::kMouse))
            m_Alvo.Distancia = math::clamp(m_Alvo.Distancia * (1 - 0.1f * rolagem), 1.5f, 14.0f);
        const Vec2 ponteiro = Mouse::position();
        if (Mouse::pressed(MouseButton::Left)) {
            m_Arrastando = true;
            m_UltimoPonteiro = Vec3(ponteiro, 0);
        } else if (Mouse::held(MouseButton::Left)) {
            ContinuarArrasto(ponteiro);
        } else {
            m_Arrastando = false;
        }
        return;
    }
    // Only the first touch steers; further fingers are ignored.
    const Touch& toque = toques.front();
    switch (toque.phase) {
    case TouchPhase::Began:
        if (Pointers::overInterface(toque.finger)) {
            m_Arrastando = false;
        } else {
            m_Arrastando = true;
            m_UltimoPonteiro = Vec3(toque.position, 0);
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: m_Arrastando = false; break;
    default: ContinuarArrasto(toque.position); break;
    }
}

void CameraDaVadarez::ContinuarArrasto(Vec2 ponteiro) {
    if (!m_Arrastando) return;
    // Dragging the full window height turns 180 degrees, about 0.17 per pixel at 1080. The floor
    // of 400 caps it at 0.45 in small windows.
    const float k = 180 / math::max(static_cast<float>(Window::height()), 400.0f);
    const Vec2 movimento = ponteiro - Vec2(m_UltimoPonteiro.x, m_UltimoPonteiro.y);
    m_UltimoPonteiro = Vec3(ponteiro, 0);
    // Adding to both yaws makes the view follow the pointer at once and keeps any easing still
    // under way. Elevation changes only the target, so it lags softly.
    m_Atual.Giro += movimento.x * k;
    m_Alvo.Giro += movimento.x * k;
    m_Alvo.Altura = math::clamp(m_Alvo.Altura - 0.6f * movimento.y * k, -2.0f, 70.0f);
}

// Sweeps a small sphere from the focus towards the camera and keeps the nearest obstacle. For a
// distance of 5, a wall at 3 gives 2.9 and a clear path 4.9; the result is at least 0.8.
float CameraDaVadarez::Afastamento(Vec3 foco, Vec3 direcao, float distancia) {
    const int acertos = Physics::sweepAll(Probe::sphere(foco, 0.2f), direcao, m_Acertos, distancia, Layers::kAll,
                                          Triggers::Ignore, OptIn::Include);
    float perto = distancia;
    for (int i = 0; i < acertos; ++i) {
        const RayHit& acerto = m_Acertos[static_cast<size_t>(i)];
        // Hits at almost zero distance are things the sphere already touches at the focus, which
        // would otherwise pull the camera right in.
        if (acerto.distance > 0.01f && acerto.distance < perto && EhObstaculo(acerto.collider)) perto = acerto.distance;
    }
    return math::max(perto - 0.1f, 0.8f);
}

bool CameraDaVadarez::EhObstaculo(const Ref<Collider>& colisor) {
    // Anything attached to a body is movable, so it does not block. This is asked before the
    // cache, so it follows the collider's present state.
    if (!colisor || colisor->body()) return false;
    const auto achado = m_Vereditos.find(colisor);
    if (achado != m_Vereditos.end()) return achado->second;
    bool obstaculo = !DePersonagem(*colisor);
    Ref<Transform> onde = colisor->transform();
    // Tests the collider's own name and those of its parent and grandparent. The verdict is cached
    // until Devolver, so later renames or moves are not noticed.
    for (int nivel = 0; obstaculo && onde && nivel < 3; ++nivel, onde = onde->parent())
        for (const std::string& nome : m_IgnorarNomes)
            if (text::containsIgnoreCase(onde->name(), nome)) {
                obstaculo = false;
                break;
            }
    m_Vereditos.emplace(colisor, obstaculo);
    return obstaculo;
}

// Undoes Tomar and does nothing when the camera is not held, so it may be called repeatedly.
void CameraDaVadarez::Devolver() {
    if (!m_Ativa) return;
    Sair2D();
    m_Ativa = false;
    SoltarOPersonagem();
    m_Arrastando = false;
    if (m_Camera) m_Camera->fieldOfView = m_CampoAntes;
    if (m_Vkt) {
        m_Vkt->setEnabled(true);
        const auto antes = static_cast<Vekt_Camera::CameraMode>(m_ModoAntes);
        // Tomar left the rig in TPS, so only another earlier mode has to be set again.
        if (antes != Vekt_Camera::CameraMode::TPS) m_Vkt->cameraMode = antes;
        if (m_Carro) m_Vkt->SetTarget(m_Carro);
    }
    for (const Ref<Behaviour>& movedor : m_Desligados)
        if (movedor) movedor->setEnabled(true);
    m_Desligados.clear();
    m_Movedores.clear();
    m_Vkt = nullptr;
    m_Movido = nullptr;
    m_Carro = nullptr;
    m_Porta = nullptr;
    m_Moto = nullptr;
    m_Referencial = nullptr;
    m_Raiz = nullptr;
    // Verdicts hold for one session only; the next takeover judges the colliders afresh.
    m_Vereditos.clear();
}

// Switching the component off must also give back the camera, the character and the silenced
// followers.
void CameraDaVadarez::onDisable() {
    Devolver();
}

void CameraDaVadarez::onDestroy() {
    if (m_Vinheta) destroy(m_Vinheta.get());
}

} // namespace KelsaVadarez
