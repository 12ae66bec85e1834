/*
 * Measures one drag per frame in pixels and hands it out in two forms: degrees pushed into the
 * walker's input, and axis values that the cameras' look axes pull through Eixo. Medir feeds both,
 * and its frame check lets either side ask first without counting a movement twice. With no touch
 * and no mouse drag, the locked mouse is read instead, while a free mouse gives zero. onUpdate
 * also finds the walker's input again when the player changes, and tunes the axes of each live
 * camera the first time it appears.
 */
#include "game/controls/OlharPorArraste.h"

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/input/Mouse.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenControls.h"
#include "framework/camera_rig/CameraBrain.h"
#include "framework/camera_rig/FollowCamera.h"
#include "framework/camera_rig/FreeLookCamera.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/input/CharacterInput.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/AndarPorToque.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/phone/photo/CameraDrone.h"

namespace KelsaControles {
namespace {

using camera_rig::LookAxis;

constexpr std::string_view k_EixoX = "Mouse X";
constexpr std::string_view k_EixoY = "Mouse Y";

constexpr float k_AcumuloMaximo = 120; // Degrees in one go.
constexpr float k_GrausPorPixelX = 0.18f;
constexpr float k_GrausPorPixelY = 0.14f;
constexpr float k_GrausPorMouse = 1.8f;

// A pixel turns a vehicle's camera as far as it turns the walker's.
constexpr float k_SensibilidadeDoEixo = 0.1f;
// Tied to the degrees per pixel above: 0.1 x 1.8 = 0.18 across and 0.1 x 1.4 = 0.14 up and down.
// Change one and the other must follow, or walking and driving turn at different rates.
constexpr float k_GanhoDoEixoX = 1.8f;
constexpr float k_GanhoDoEixoY = 1.4f;
constexpr float k_GanhoDeAlturaDoFreeLook = 0.02f;

// Stored in m_Dedo as if the mouse were a finger, so it must differ from every real finger number.
constexpr int k_DedoDoMouse = 100000;
constexpr std::size_t k_AreasLembradas = 256;

Static<Ref<OlharPorArraste>> s_Instancia;
Static<std::vector<Ref<SceneObject>>> s_BotoesQueOlham;

bool OlhaTambem(const SceneObject& objeto) {
    return std::ranges::any_of(*s_BotoesQueOlham, [&](Ref<SceneObject> botao) {
        return botao && objeto.transform()->isChildOf(botao->transform());
    });
}

/// Makes an axis of the mouse follow its input with no run-up and no run-out.
void Arrumar(LookAxis& eixo, const std::string& rotulo) {
    if (eixo.inputName != k_EixoX && eixo.inputName != k_EixoY) return;
    // An axis that already responds directly is left alone, its own gain included.
    if (eixo.response == LookAxis::Response::Direct && eixo.decelerationTime <= 0.0001f) return;

    const float curso = eixo.maximum - eixo.minimum;
    // A short range that does not wrap is a height, not an angle. From 0 to 1 it gets 0.02; the
    // 1.4 meant for degrees would cross it in about eight pixels of drag. A Mouse X axis from -180
    // to 180 gets 1.8.
    const bool altura = curso > 0 && curso <= 2 && !eixo.wraps;
    eixo.response = LookAxis::Response::Direct;
    eixo.gain = altura ? k_GanhoDeAlturaDoFreeLook : eixo.inputName == k_EixoY ? k_GanhoDoEixoY : k_GanhoDoEixoX;
    eixo.accelerationTime = eixo.decelerationTime = 0;
    Log::info("[Olhar] eixo {} ({}) passou a acompanhar o dedo: ganho {}, sem aceleracao nem desaceleracao.", rotulo,
              eixo.inputName, text::number(eixo.gain, "0.###"));
}

} // namespace

void OlharPorArraste::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Olhar (arraste)", CriarSozinho);
}

void OlharPorArraste::BotaoQueOlha(Ref<SceneObject> botao) {
    // Drops destroyed buttons and any earlier entry for this one, so registering twice leaves a
    // single entry; a null button only prunes the list.
    std::erase_if(*s_BotoesQueOlham, [&](Ref<SceneObject> outro) { return !outro || outro == botao; });
    if (botao) s_BotoesQueOlham.push_back(botao);
}

// Looks the instance up on each call, so a camera that asks while there is none still gets the
// plain input axis.
float OlharPorArraste::Eixo(std::string_view nome) {
    return s_Instancia ? s_Instancia->Valor(nome) : Input::axis(nome);
}

void OlharPorArraste::onCreate() {
    LookAxis::setSource(Eixo);
}

void OlharPorArraste::onDestroy() {
    LookAxis::setSource(nullptr);
    // Manual mode relies on AlimentarOPersonagem running every frame, which ends with this object,
    // so the input goes back to smoothing.
    if (m_EntradaAPe) m_EntradaAPe->lookMode = onfoot::LookMode::Smoothed;
}

void OlharPorArraste::onUpdate() {
    Medir();
    AlimentarOPersonagem();
    ArrumarOsEixosDaVcamNoAr();

    // While game time stands still the free-look axes are reset each frame, so a drag made during
    // a pause is not left waiting in them.
    if (Time::delta() > 0) return;
    if (auto* livre = dynamic_cast<camera_rig::FreeLookCamera*>(m_UltimaVcam.get())) {
        livre->heading.resetInput();
        livre->height.resetInput();
    }
}

void OlharPorArraste::Medir() {
    // The first call in a frame stores its number and measures; a second finds the same number and
    // leaves m_Delta as it was.
    if (std::exchange(m_QuadroDoDelta, Time::frameCount()) == Time::frameCount()) return;
    m_Delta = {};
    if (Input::touches().empty()) return MedirOMouseComoDedo();

    // A mouse drag ends when a finger lands. Its number matches no touch, so keeping it would stop
    // any finger from being taken.
    if (m_Dedo == k_DedoDoMouse) m_Dedo.reset();
    for (const Touch& toque : Input::touches()) {
        // Only a landing finger can be taken, so when the held one lifts, another already resting
        // on the screen does not make the camera jump.
        if (!m_Dedo && toque.phase == TouchPhase::Began) Pegar(toque.finger, toque.position);
        if (m_Dedo != toque.finger) continue;
        // A finger that the walking control has claimed is let go even in mid-drag.
        if (toque.finished() || AndarPorToque::Dedo() == toque.finger)
            m_Dedo.reset();
        else
            Seguir(toque.position);
    }
}

void OlharPorArraste::MedirOMouseComoDedo() {
    if (!ModoPC::Ativo() || !CursorComF1::Livre() || !Mouse::present() || !Mouse::held(MouseButton::Left))
        return m_Dedo.reset();
    if (m_Dedo == k_DedoDoMouse) return Seguir(Mouse::position());
    m_Dedo.reset();
    // Only the frame of the press can start a drag; a button held down on the interface and then
    // moved off it turns nothing.
    if (Mouse::pressed(MouseButton::Left)) Pegar(k_DedoDoMouse, Mouse::position());
}

void OlharPorArraste::Pegar(int dedo, Vec2 onde) {
    // A refused start is not tried again, so the whole gesture is ignored, even after it leaves
    // the interface.
    if (EmCimaDaInterface(onde)) return;
    m_Dedo = dedo;
    m_UltimaPosicao = onde;
}

void OlharPorArraste::Seguir(Vec2 onde) {
    m_Delta += onde - std::exchange(m_UltimaPosicao, onde);
}

bool OlharPorArraste::EmCimaDaInterface(Vec2 naTela) {
    Pointers::hitsAt(naTela, m_Acertos);
    // Camera areas are skipped and the first other hit decides alone: a registered button lets the
    // drag through, anything else blocks it. The walking area blocks in either case.
    const auto topo = std::ranges::find_if(
        m_Acertos, [this](const UiHit& acerto) { return acerto.object && !EhAreaDaCamera(acerto.object); });
    const bool bloqueia = topo != m_Acertos.end() && !OlhaTambem(*topo->object);
    m_Acertos.clear();
    return bloqueia || AndarPorToque::NaArea(naTela);
}

/// Asked for every finger that lands, so the walk up to the stick is remembered.
bool OlharPorArraste::EhAreaDaCamera(Ref<SceneObject> objeto) {
    if (const auto lembrada = m_EhAreaDaCamera.find(objeto); lembrada != m_EhAreaDaCamera.end())
        return lembrada->second;
    const Ref<ScreenStick> alavanca = objeto->getInParent<ScreenStick>();
    const bool area = alavanca && alavanca->controlPath() == "<Gamepad>/rightStick";
    // The memory is emptied as a whole once it passes 256 entries; the answers are simply worked
    // out again when next asked.
    if (m_EhAreaDaCamera.size() > k_AreasLembradas) m_EhAreaDaCamera.clear();
    m_EhAreaDaCamera.emplace(objeto, area);
    return area;
}

bool OlharPorArraste::Arrastando() const {
    // Any touch counts, even one that is not turning the camera, so that the mouse axes are not
    // read while a finger is down.
    return !Input::touches().empty() || m_Dedo == k_DedoDoMouse;
}

Vec2 OlharPorArraste::GrausDoQuadro() {
    Medir();
    // 100 pixels to the right give 18 degrees here; Valor gives 10 for the same drag, and the axis
    // gain of 1.8 makes it 18.
    if (Arrastando()) return m_Delta * Vec2(k_GrausPorPixelX, k_GrausPorPixelY);
    return CursorComF1::Livre() ? Vec2() : Vec2(Input::axis(k_EixoX), Input::axis(k_EixoY)) * k_GrausPorMouse;
}

float OlharPorArraste::Valor(std::string_view nome) {
    if (nome != k_EixoX && nome != k_EixoY) return Input::axis(nome);
    Medir();
    if (Arrastando()) return (nome == k_EixoX ? m_Delta.x : m_Delta.y) * k_SensibilidadeDoEixo;
    return CursorComF1::Livre() ? 0 : Input::axis(nome);
}

bool OlharPorArraste::AcharAEntrada() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    // The found input is kept only while the same player owns it and it is active; otherwise a new
    // search runs, at most once a second.
    if (m_EntradaAPe && m_DonoDaEntrada == jogador && m_EntradaAPe->object()->activeInHierarchy()) return true;
    if (!jogador || Time::unscaledNow() < m_ProximaBusca) return false;
    m_ProximaBusca = Time::unscaledNow() + 1;

    m_LocomocaoAPe = jogador->get<onfoot::CharacterMotor>();
    m_EntradaAPe = m_LocomocaoAPe ? m_LocomocaoAPe->input : nullptr;
    if (!m_EntradaAPe) m_EntradaAPe = jogador->getInChildren<onfoot::CharacterInput>(Inactive::Include);
    if (!m_EntradaAPe) return false;

    m_DonoDaEntrada = jogador;
    m_CameraDoPersonagem = onfoot::CharacterCamera::following(jogador);
    TirarOAtrasoDoGiro();
    Log::info(
        "[Olhar] o olhar do personagem passou a ser escrito em graus por quadro (era manete com media de 20 quadros, que e o que fazia a camera continuar girando com o dedo parado).");
    return true;
}

/// The walker's camera turns every frame, so the look is handed over every frame: by physics steps it would judder.
void OlharPorArraste::AlimentarOPersonagem() {
    if (!AcharAEntrada()) return;
    // Set before the exits below, so the input stays in manual mode even in frames that hand it no
    // look.
    m_EntradaAPe->lookMode = onfoot::LookMode::Manual;

    const bool cameraDeOutro = m_CameraDoPersonagem && !m_CameraDoPersonagem->enabled();
    const bool dirigindo = m_LocomocaoAPe && m_LocomocaoAPe->isActive<onfoot::DriveAbility>();
    if (cameraDeOutro || dirigindo || Time::scale() <= 0 || !m_EntradaAPe->enabled() ||
        KelsaCelular::CameraDrone::Aberta())
        return;
    // The cut keeps the direction: 1000 pixels to the right would be 180 degrees and become 120.
    m_EntradaAPe->addLook(clampLength(GrausDoQuadro(), k_AcumuloMaximo));
}

void OlharPorArraste::TirarOAtrasoDoGiro() {
    if (!m_CameraDoPersonagem || math::approximately(m_CameraDoPersonagem->thirdPerson.rotationSpeed, 1)) return;
    // At 1 the Slerp arrives within one frame; at 0.6 it would leave 40% of the turn for later
    // frames.
    m_CameraDoPersonagem->thirdPerson.rotationSpeed = 1;
    Log::info(
        "[Olhar] atraso do giro tirado de {} camera(s) de terceira pessoa (RotationSpeed era um Slerp de 0,6 por quadro: a camera corria atras do dedo e passava dele ao parar).",
        1);
}

void OlharPorArraste::ArrumarOsEixosDaVcamNoAr() {
    if (!m_Cerebro && Camera::main()) m_Cerebro = Camera::main()->get<camera_rig::CameraBrain>();
    if (!m_Cerebro || m_Cerebro->liveCamera() == m_UltimaVcam) return;
    m_UltimaVcam = m_Cerebro->liveCamera();
    // The insertion fails for a camera seen before, so returning to it does not tune it or log
    // again.
    if (!m_UltimaVcam || !m_EixosArrumados.insert(m_UltimaVcam).second) return;

    if (auto* livre = dynamic_cast<camera_rig::FreeLookCamera*>(m_UltimaVcam.get())) {
        Arrumar(livre->heading, livre->name() + ".X");
        Arrumar(livre->height, livre->name() + ".Y");
    } else if (auto* presa = dynamic_cast<camera_rig::FollowCamera*>(m_UltimaVcam.get()); presa && presa->orbit) {
        Arrumar(*presa->orbit, presa->name() + ".X");
    }
}

} // namespace KelsaControles
