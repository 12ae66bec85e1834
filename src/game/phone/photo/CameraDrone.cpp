/*
 * Flies a photo camera that takes the screen over from the main one. Entrar borrows the main
 * camera, the clock, the cursor and the fog, Sair gives them back, and m_Ativa keeps the two
 * paired. While open, onUpdate turns input into a turn, then a move, then the final aim, and
 * onLateUpdate lays the chosen fog over the scene. A photo runs as a routine across frames, during
 * which the camera holds still.
 */
#include "game/phone/photo/CameraDrone.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/ui/Pointers.h"
#include "game/boot/Pausa.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/CursorComF1.h"
#include "game/crime/ControleDoDrone.h"
#include "game/phone/photo/ArquivoDeFoto.h"
#include "game/phone/photo/TelaDoModoFoto.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/Captura.h"
#include "game/vehicles/jet/TelaDoJet.h"
#include "game/workshop/Vadarez.h"

namespace KelsaCelular {
namespace {

using KelsaControles::CursorComF1;
using KelsaPersonagem::JogadorAtivo;
using Direcao = TelaDoModoFoto::Direcao;

constexpr float k_RecuoInicial = 3.5f;
constexpr float k_AlturaInicial = 1.4f;
constexpr float k_AcimaDaPrincipal = 10; ///< In drawing order.
constexpr float k_MaiorPasso = 0.05f;
constexpr float k_MaiorInclinacao = 89;
constexpr float k_MenorElevacao = -80;
constexpr float k_MaiorElevacao = 85;
constexpr float k_MenorFoco = 0.3f;
constexpr float k_MenorNevoa = 0.00001f;
constexpr float k_PrioridadeDoVolume = 1000;
constexpr float k_PausaAposAFoto = 0.35f;

Static<Ref<CameraDrone>> s_Instancia;

// A failed capture and a failed write both end up in `caminho`, so one warning covers either and
// the caller just gets no path.
std::optional<std::string> SalvarATela() {
    const Result<Image> tela = Graphics::captureScreen();
    const Result<std::string> caminho =
        tela ? ArquivoDeFoto::Gravar(*tela, ArquivoDeFoto::NomeDeAgora()) : Failure{tela.error()};
    if (caminho) return *caminho;
    Log::warning("[Foto] nao consegui salvar: {}", caminho.error());
    return std::nullopt;
}

} // namespace

bool CameraDrone::Aberta() {
    return s_Instancia && s_Instancia->m_Ativa;
}

bool CameraDrone::Bloqueado() {
    // A drone's flight holds the view, and its pilot's keys steer it. Behind the black curtain of a move the
    // screen shows nothing to photograph, and its button would stand out alone.
    return KelsaControles::Pausa::Pausado() || KelsaVadarez::Vadarez::Aberta() || ZavivuvAzuv::Captura::Prendendo() ||
           KelsaDrone::ControleDoDrone::Atual() || KelsaJet::TelaDoJet::Escuridao() > 0;
}

void CameraDrone::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Camera drone (modo foto)", CriarSozinho);
}

Ref<Transform> CameraDrone::PontoDoPersonagem(Ref<SceneObject> personagem) {
    const Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(personagem);
    const Ref<Transform> coluna = animador ? animador->bone(HumanBone::Spine) : nullptr;
    return coluna ? coluna : personagem->transform();
}

void CameraDrone::onCreate() {
    m_Tela = TelaDoModoFoto::CriarUI(*this);
    m_Volume = SceneObject::create("Volume do modo foto", this)->add<PostVolume>();
    m_Volume->priority = k_PrioridadeDoVolume;
    m_Volume->weight = 0;
    m_Volume->vignette = 0;
    // Entrar checks Bloqueado only on the way in, so an arrest that starts later has to close the
    // mode itself.
    ZavivuvAzuv::Captura::AoPrender.add(this, &CameraDrone::Sair);
}

void CameraDrone::Entrar() {
    if (m_Ativa || Bloqueado()) return;
    ZavivuvAzuv::CameraDaViatura::Sair("drone", true);
    const Ref<Camera> principal = Camera::main();
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!principal || !jogador) return;

    m_Alvo = PontoDoPersonagem(jogador);
    PorACamera(principal, *jogador->transform());
    if (congelarOJogo) {
        // Congelar replaces this with the current scale if that is above 0. If time already stood
        // still, leaving sets it running at 1.
        m_EscalaAntes = 1;
        Congelar(true);
    }
    CursorComF1::Liberar(true);
    m_FogAntes = Environment::current().fog;
    m_Nevoa = m_FogAntes.enabled ? m_FogAntes.density : 0;
    m_MexeuNaNevoa = false;
    m_Volume->weight = 1;
    m_Principal.Calar(principal, false);

    m_Ativa = true;
    m_Arrastando = false;
    m_DedoDoArrasto.reset();
    m_Tela->Abrir(m_Nevoa);
}

void CameraDrone::PorACamera(const Ref<Camera>& principal, const Transform& jogador) {
    if (!m_Camera) m_Camera = SceneObject::create("Camera drone", this)->add<Camera>();
    // As it drew before any view silenced it.
    m_Camera->settings() = CameraEmprestada::Original(principal);
    m_Camera->depth += k_AcimaDaPrincipal;
    m_Camera->postProcessing = true;
    // The main camera's mask may leave out this volume's layer, and then no lens effect would
    // show.
    m_Camera->volumeMask |= Layers::bit(m_Volume->object()->layer());
    m_Campo = principal->fieldOfView;

    const Vec3 alvo = m_Alvo->position();
    m_Camera->transform()->setPosition(alvo - jogador.forward() * k_RecuoInicial + Vec3::up() * k_AlturaInicial);
    m_Camera->transform()->lookAt(alvo);
    LerOsAngulos();
    m_Camera->object()->setActive(true);
}

void CameraDrone::Sair() {
    // Clearing the flag first makes a second call do nothing: the keys, an arrest and onDestroy
    // can all end the same session.
    if (!std::exchange(m_Ativa, false)) return;
    m_Foto.stop();
    if (m_Camera) m_Camera->object()->setActive(false);
    m_Principal.Devolver();
    if (m_Volume) m_Volume->weight = 0;
    // Brings back the fog's mode too, which onLateUpdate may have changed.
    Environment::current().fog = m_FogAntes;
    if (congelarOJogo) Congelar(false);
    CursorComF1::Liberar(false);
    if (m_Tela) m_Tela->Fechar();
}

// Freezing twice loses nothing: at scale 0.5 the first call stores 0.5 and sets 0, the second
// finds 0 and keeps the stored value, and thawing sets 0.5 again.
void CameraDrone::Congelar(bool congelar) {
    // A time scale that somebody else has set meanwhile is left alone.
    if (congelar && Time::scale() > 0) m_EscalaAntes = Time::scale();
    if (congelar || Time::scale() <= 0) Time::setScale(congelar ? 0 : m_EscalaAntes);
}

void CameraDrone::SetCongelarOJogo(bool congelar) {
    congelarOJogo = congelar;
    if (m_Ativa) Congelar(congelar);
}

void CameraDrone::SetNevoa(float densidade) {
    m_Nevoa = densidade;
    m_MexeuNaNevoa = true;
}

// Aperture and focal length move together: 0.5 gives an aperture of 8.7 and a focal length of 90.
// At 0.001 or less the effect is off.
void CameraDrone::SetDesfoque(float quanto) {
    m_Desfocando = quanto > 0.001f;
    m_Desfoque.aperture = math::lerp(16, 1.4f, quanto);
    m_Desfoque.focalLength = math::lerp(30, 150, quanto);
}

void CameraDrone::SetDistanciaDoFoco(float metros) {
    // Otherwise AtualizarPosProcessamento would overwrite the chosen distance with the
    // character's.
    m_FocoNoPersonagem = false;
    m_Desfoque.focusDistance = metros;
}

void CameraDrone::SetVinheta(float forca) {
    m_Volume->vignette = forca;
}

void CameraDrone::onUpdate() {
    if (!m_Ativa) {
        const bool disponivel = JogadorAtivo::Objeto() && !Bloqueado() && Camera::main();
        m_Tela->MostrarEntrada(disponivel);
        if (disponivel && Keyboard::pressed(tecla)) Entrar();
        // Ends the frame here: the key that has just opened the mode would otherwise be read below
        // as the one that closes it.
        return;
    }
    if (Keyboard::pressed(tecla) || Keyboard::pressed(Key::Escape)) return Sair();
    AtualizarPosProcessamento();
    if (m_Foto.isRunning()) return;
    if (const Vec2 arrasto = LerArrasto(); arrasto != Vec2()) Girar(arrasto);
    // Unscaled, since the frozen game's own delta is 0. The cap keeps a slow frame from causing a
    // leap: after 0.2 s at 6 m/s the camera moves 0.3 m, not 1.2 m.
    Mover(std::min(Time::unscaledDelta(), k_MaiorPasso));
    // Comes last, because an orbiting camera has to aim from where Girar and Mover have left it.
    Apontar();
}

void CameraDrone::onLateUpdate() {
    if (!m_Ativa) return;
    Fog& nevoa = Environment::current().fog;
    nevoa.enabled = m_Nevoa > k_MenorNevoa;
    nevoa.density = m_Nevoa;
    // A clear day's linear fog has no density to set.
    if (m_MexeuNaNevoa && nevoa.mode == FogMode::Linear) nevoa.mode = FogMode::Exponential;
}

void CameraDrone::AtualizarPosProcessamento() {
    // Measured again each frame, since the camera moves: at 5 m it focuses at 5 m, and closer than
    // 0.3 m it stays at 0.3 m.
    if (m_Desfocando && m_FocoNoPersonagem && m_Alvo)
        m_Desfoque.focusDistance =
            std::max(k_MenorFoco, distance(m_Camera->transform()->position(), m_Alvo->position()));
    m_Volume->depthOfField = m_Desfocando ? std::optional(m_Desfoque) : std::nullopt;
}

// The first finger to go down outside the interface claims the drag and alone turns the view. The
// claim ends when that finger lifts or is missing from the touches, and a new touch can then take
// it.
Vec2 CameraDrone::ArrastoDoDedo() {
    for (const Touch& toque : Input::touches()) {
        if (!m_DedoDoArrasto && toque.phase == TouchPhase::Began && !Pointers::overInterface(toque.finger))
            m_DedoDoArrasto = toque.finger;
        if (toque.finger != m_DedoDoArrasto) continue;
        if (toque.finished()) break;
        return toque.phase == TouchPhase::Moved ? toque.movement : Vec2();
    }
    m_DedoDoArrasto.reset();
    return {};
}

Vec2 CameraDrone::LerArrasto() {
    constexpr float k_MenorArrasto = 0.0001f; ///< Squared pixels.
    const auto graus = [](Vec2 pixels, float taxa) {
        return pixels.lengthSquared() < k_MenorArrasto ? Vec2() : pixels * taxa;
    };
    if (!Input::touches().empty()) return graus(ArrastoDoDedo(), sensibilidadeDoToque);
    m_DedoDoArrasto.reset();
    // Tracked even with no button held, so a new drag is measured from the latest position and not
    // from the end of the previous one.
    const Vec2 movimento = Mouse::position() - std::exchange(m_UltimoPonteiro, Mouse::position());
    if (Mouse::pressed(MouseButton::Left)) {
        // Where the press lands decides for the whole drag: one begun on a panel never turns the
        // view, even after the pointer slides off it.
        m_Arrastando = !Pointers::overInterface();
        return {};
    }
    m_Arrastando &= Mouse::held(MouseButton::Left);
    return m_Arrastando ? graus(movimento, sensibilidadeDoMouse) : Vec2();
}

void CameraDrone::Girar(Vec2 graus) {
    if (!Orbitando()) {
        m_Yaw += graus.x;
        m_Pitch = std::clamp(m_Pitch - graus.y, -k_MaiorInclinacao, k_MaiorInclinacao);
        return;
    }
    const Ref<Transform> camera = m_Camera->transform();
    const Vec3 raio = camera->position() - m_Alvo->position();
    Vec3 eixo = cross(Vec3::up(), raio).normalized();
    if (eixo.lengthSquared() < 0.001f) eixo = camera->right();
    const Vec3 girado = Quat::angleAxis(graus.x, Vec3::up()) * (Quat::angleAxis(graus.y, eixo) * raio);
    const float elevacao = math::asinDeg(girado.normalized().y);
    // A turn that would leave the range from -80 to 85 degrees is dropped whole, its sideways part
    // included: at 84, a drag that adds 3 leaves the camera where it was.
    if (elevacao > k_MenorElevacao && elevacao < k_MaiorElevacao) camera->setPosition(m_Alvo->position() + girado);
}

void CameraDrone::Mover(float dt) {
    const auto pede = [this](Direcao botao, Key letra, Key seta) {
        return float(m_Tela->Segurando(botao) || Keyboard::held(letra) || Keyboard::held(seta));
    };
    const Ref<Transform> camera = m_Camera->transform();
    Vec3 frente = camera->forward().flat().normalized();
    // Looking straight down, forward has no horizontal part, and the camera's up then points ahead
    // along the ground.
    if (frente.lengthSquared() < 0.001f) frente = camera->up().flat().normalized();
    const Vec3 direita = cross(Vec3::up(), frente);
    const Vec3 rumo =
        frente * (pede(Direcao::Frente, Key::W, Key::Up) - pede(Direcao::Tras, Key::S, Key::Down)) +
        direita * (pede(Direcao::Direita, Key::D, Key::Right) - pede(Direcao::Esquerda, Key::A, Key::Left)) +
        Vec3::up() * (pede(Direcao::Sobe, Key::E, Key::E) - pede(Direcao::Desce, Key::Q, Key::Q));
    // Normalizing keeps diagonals from being faster: W and D together add up to a length of 1.41,
    // which is brought back to 1.
    camera->translate(rumo.normalized() * ((Keyboard::shiftHeld() ? velocidadeRapida : velocidade) * dt), Space::World);
}

void CameraDrone::LerOsAngulos() {
    const Vec3 angulos = m_Camera->transform()->eulerAngles();
    m_Yaw = angulos.y;
    // Brings the angle into -180 to 180, so 350 becomes -10. Left at 350, the next drag in Girar
    // would clamp it to 89.
    m_Pitch = math::deltaAngle(0, angulos.x);
}

void CameraDrone::Apontar() {
    const Ref<Transform> camera = m_Camera->transform();
    if (Orbitando()) {
        if (distance(camera->position(), m_Alvo->position()) > 0.01f) camera->lookAt(m_Alvo->position());
        // Keeps yaw and pitch current while orbiting, so that switching the aim off carries on
        // from the same view.
        LerOsAngulos();
    } else {
        camera->setEulerAngles({m_Pitch, m_Yaw, 0});
    }
    m_Camera->fieldOfView = m_Campo;
}

void CameraDrone::TirarFoto() {
    if (m_Ativa && !m_Foto.isRunning()) m_Foto = startRoutine(Fotografar());
}

Routine CameraDrone::Fotografar() {
    m_Tela->MostrarControles(false);
    // The next frame is drawn without the controls, and the capture waits until that frame is
    // complete.
    co_await nextFrame();
    co_await endOfFrame();
    const std::optional<std::string> caminho = SalvarATela();
    // Real time, as the scaled clock may be frozen. The routine still counts as running, so the
    // camera holds still for this too.
    co_await realSeconds(k_PausaAposAFoto);
    m_Tela->MostrarControles(true);
    m_Tela->Toast(caminho ? "Foto salva: " + *caminho : "Não consegui salvar a foto.");
}

} // namespace KelsaCelular
