/*
 * Lets parked cars, mounts and garage motorbikes sleep according to distance, and stops the
 * cinematic camera's animators while that view is not in use. The sleepers in `m_Todos` do the
 * sleeping and waking themselves; this class collects them, gives them distances four times a
 * second and, while some are asleep, offers them a wake check each frame. `Recomecar` wakes and
 * forgets all of them on enabling and when a scene is replaced, and `Montar` gathers the new ones
 * five seconds later. `m_Dormindo` must be recounted after a change, as it decides whether the
 * wake check runs.
 */
#include "game/vehicles/services/SonoPorDistancia.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/RideableAbility.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CinematicCamera.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/services/sleep/CarroParado.h"
#include "game/vehicles/services/sleep/Cavalo.h"
#include "game/vehicles/services/sleep/MotoEstacionada.h"

namespace KelsaVeiculos {
namespace {

using KelsaPersonagem::JogadorAtivo;

// Unscaled seconds, like the wait below, so slowing or pausing game time does not hold them up.
constexpr float k_Intervalo = 0.25f;
constexpr float k_EsperaNaCena = 5;
/// The objects under which the scene parks cars.
constexpr const char* k_NomesDosCarros[] = {CarroParado::k_DaAutoescola, "--- spawncars ---"};

Static<Ref<SonoPorDistancia>> s_Instancia;
// Set on quitting, so that `onDisable` does not wake objects that are being torn down.
Static<bool> s_Encerrando;

void AoEncerrar() {
    s_Encerrando = true;
}

Ref<SceneObject> AcharRaiz(std::string_view nome) {
    // Active roots of the scene come first; the wider search by name is for objects that are not
    // among them.
    for (const Ref<SceneObject>& raiz : Scenes::active().roots())
        if (raiz->name() == nome && raiz->activeInHierarchy()) return raiz;
    return Find::byName(nome);
}

bool EstaEstacionado(Vekt_CarController& carro) {
    const Ref<Vekt_OtherAddons> extras = carro.OtherAddonsManager();
    // A car driven by AI or belonging to a garage vehicle is not parked. One without the add-ons
    // manager counts as having no AI.
    return carro.get<KelsaCarIntegration::VektDriveSource>() && !carro.getInParent<VeiculoDaGaragem>() &&
           !(extras && extras->AI());
}

} // namespace

void SonoPorDistancia::NoBoot() {
    *s_Instancia = nullptr;
    s_Encerrando = false;
    // Removing first leaves a single handler, however often this runs.
    Loop::quitting.remove(AoEncerrar);
    Loop::quitting.add(AoEncerrar);
}

void SonoPorDistancia::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Sono por Distancia", CriarSozinho);
}

// Wakes the sleepers under `raiz` at once. It does not pin them awake, since later sweeps go on
// judging them.
void SonoPorDistancia::Acordar(Ref<SceneObject> raiz) {
    if (!*s_Instancia || !raiz) return;
    for (const auto& dorminhoco : s_Instancia->m_Todos)
        if (dorminhoco->Raiz() && dorminhoco->Raiz()->transform()->isChildOf(raiz->transform()))
            dorminhoco->Despertar();
    s_Instancia->ContarOsQueDormem();
}

// Ownership passes in even on refusal: a sleeper whose root is already listed, or one that comes
// before the instance exists, is destroyed on return.
void SonoPorDistancia::Registrar(std::unique_ptr<Dorminhoco> dorminhoco) {
    if (!*s_Instancia || !dorminhoco || !dorminhoco->Raiz()) return;
    auto& todos = s_Instancia->m_Todos;
    if (std::ranges::count(todos, dorminhoco->Raiz(), &Dorminhoco::Raiz) == 0) todos.push_back(std::move(dorminhoco));
}

void SonoPorDistancia::onEnable() {
    Scenes::loaded.add(this, &SonoPorDistancia::AoCarregarCena);
    Vekt_Events::OnVektCameraSpawned.add(this, &SonoPorDistancia::AoNascerCameraVkt);
    // It is off while the menu shows, and so may have missed the load that brought the city back.
    Recomecar(Scenes::active());
}

void SonoPorDistancia::onDisable() {
    Scenes::loaded.remove(this, &SonoPorDistancia::AoCarregarCena);
    Vekt_Events::OnVektCameraSpawned.remove(this, &SonoPorDistancia::AoNascerCameraVkt);
    // Past this point other objects are touched, which must not happen while quitting. In the
    // ordinary case nothing may stay asleep or switched off, as nobody would be left to wake it.
    if (s_Encerrando) return;
    AcordarTodos();
    LigarCinematico(true);
}

void SonoPorDistancia::AoCarregarCena(Scene cena, LoadMode modo) {
    // A scene loaded on top of the present one leaves the sleepers as they are.
    if (modo == LoadMode::Replace) Recomecar(cena);
}

void SonoPorDistancia::Recomecar(Scene cena) {
    // Must come before the list is cleared, because afterwards nothing here could reach the
    // sleepers to wake them.
    AcordarTodos();
    m_Todos.clear();
    m_VeiculosVistos.clear();
    m_Montado = false;
    m_MontarEm = Time::unscaledNow() + k_EsperaNaCena;
    m_AnimadoresDoCinematico.clear();
    m_CameraVkt = nullptr;
    m_CinematicoLigado = true;
    m_CenaDeJogo = KelsaBoot::CenaDeJogo::EhDeJogo(cena);
}

void SonoPorDistancia::AcordarTodos() {
    for (const auto& dorminhoco : m_Todos) dorminhoco->Despertar();
    m_Dormindo = 0;
}

void SonoPorDistancia::ContarOsQueDormem() {
    m_Dormindo = int(std::ranges::count_if(m_Todos, [](const auto& dorminhoco) { return dorminhoco->Dormindo(); }));
}

void SonoPorDistancia::onUpdate() {
    if (!m_CenaDeJogo) return;
    // Each frame, so that waking does not wait for the next sweep. It stands before the test of
    // `k_Ligado` and passes the switch on, so those asleep are still asked when it is off.
    if (m_Dormindo > 0) {
        for (const auto& dorminhoco : m_Todos) dorminhoco->AcordarSePreciso(k_Ligado);
        ContarOsQueDormem();
    }
    AtualizarCinematico();

    const float agora = Time::unscaledNow();
    if (agora < m_Proxima) return;
    m_Proxima = agora + k_Intervalo;
    if (!m_Montado) {
        // `m_Proxima` has already moved on, so this is tried again every quarter second until the
        // wait is over.
        if (agora < m_MontarEm) return;
        m_Montado = true;
        Montar();
    }
    if (!k_Ligado) return;
    if (k_Motos) RegistrarMotosNovas(agora);
    Varrer(agora);
    ContarOsQueDormem();
}

void SonoPorDistancia::Montar() {
    for (const char* nome : k_NomesDosCarros)
        if (const Ref<SceneObject> raiz = AcharRaiz(nome)) RegistrarCarros(*raiz);

    // The player's own character is left out, even if it has the ability.
    for (const Ref<onfoot::CharacterMotor>& motor : Find::all<onfoot::CharacterMotor>())
        if (motor->object() != JogadorAtivo::Objeto() && motor->get<onfoot::RideableAbility>())
            m_Todos.push_back(std::make_unique<Cavalo>(motor));

    // Only animators enabled at this moment are noted, so `LigarCinematico` does not switch on one
    // that the scene keeps off.
    if (const auto cinematica = Find::first<Vekt_CinematicCamera>(Inactive::Include))
        for (const Ref<Animator>& animador : cinematica->getAllInChildren<Animator>(Inactive::Include))
            if (animador->enabled()) m_AnimadoresDoCinematico.push_back(animador);
    m_CinematicoLigado = true;
    // The spawn event may have supplied the camera already.
    if (!m_CameraVkt) m_CameraVkt = Frota::CameraVkt();
}

void SonoPorDistancia::RegistrarCarros(const SceneObject& raiz) {
    for (const Ref<Vekt_CarController>& carro : raiz.getAllInChildren<Vekt_CarController>()) {
        const bool repetido = std::ranges::count(m_Todos, carro->object(), &Dorminhoco::Raiz) > 0;
        if (!repetido && EstaEstacionado(*carro)) m_Todos.push_back(std::make_unique<CarroParado>(carro));
    }
}

void SonoPorDistancia::RegistrarMotosNovas(float agora) {
    for (const Ref<VeiculoDaGaragem>& veiculo : VeiculoDaGaragem::Todos())
        if (m_VeiculosVistos.insert(veiculo).second && veiculo->Moto())
            m_Todos.push_back(std::make_unique<MotoEstacionada>(veiculo->Moto(), agora));
}

void SonoPorDistancia::Varrer(float agora) {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!jogador) return;
    // Without a main camera the player's place serves for both distances.
    const Ref<Transform> camera = Camera::main() ? Camera::main()->transform() : jogador;
    // Those no longer valid go first, before anyone asks for their position.
    std::erase_if(m_Todos, [](const auto& dorminhoco) { return !dorminhoco->Valido(); });
    for (const auto& dorminhoco : m_Todos) {
        if (!dorminhoco->ChaveLigada()) continue;
        const Vec3 onde = dorminhoco->Posicao();
        // The nearer of player and camera counts, squared to save the root. At 30 m from the
        // player and 10 m from the camera the value is 100, so what the camera sees up close is
        // judged as close.
        dorminhoco->Avaliar(
            math::min((onde - jogador->position()).lengthSquared(), (onde - camera->position()).lengthSquared()),
            agora);
    }
}

void SonoPorDistancia::AtualizarCinematico() {
    if (m_AnimadoresDoCinematico.empty()) return;
    // With either switch off the view counts as in use, which brings the animators back on.
    const bool emUso = !k_Ligado || !k_CameraCinematica ||
                       (m_CameraVkt && m_CameraVkt->isActiveAndEnabled() &&
                        m_CameraVkt->cameraMode == Vekt_Camera::CameraMode::CINEMATIC);
    // Acts on a change only, not on each frame.
    if (emUso != m_CinematicoLigado) LigarCinematico(emUso);
}

void SonoPorDistancia::LigarCinematico(bool ligar) {
    m_CinematicoLigado = ligar;
    for (const Ref<Component>& animador : m_AnimadoresDoCinematico)
        if (animador) animador->setEnabled(ligar);
}

} // namespace KelsaVeiculos
