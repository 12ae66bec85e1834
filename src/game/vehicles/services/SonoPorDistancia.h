#pragma once

#include "game/vehicles/services/sleep/Dorminhoco.h"

class Vekt_Camera;

namespace KelsaVeiculos {

class VeiculoDaGaragem;

/// Saves frame time by switching off the costly parts of parked cars, horses, parked bikes and road-block officers at
/// their posts that neither the player nor the camera is near. Also stops the cinematic camera's animators while that
/// view is not in use.
class SonoPorDistancia : public Behaviour {
public:
    static constexpr int kOrder = -500; // What wakes must be whole before the rest of the frame runs.

    // Switches: with one off, its kind is woken and left awake.
    static constexpr bool k_Ligado = true;
    static constexpr bool k_Carros = true;
    static constexpr bool k_Cavalo = true;
    static constexpr bool k_Motos = true;
    static constexpr bool k_Policiais = true;
    static constexpr bool k_CameraCinematica = true; ///< Its animators run only in its own view.

    static void CriarSozinho();
    /// For code that is about to move a vehicle: wakes all at or below `raiz`, and restarts their timers.
    static void Acordar(Ref<SceneObject> raiz);
    /// Another area's sleeper, kept until the next scene; one whose root is already listed is dropped.
    static void Registrar(std::unique_ptr<Dorminhoco> dorminhoco);
    static void NoBoot();

    SonoPorDistancia() = default;
    SonoPorDistancia(const SonoPorDistancia&) = delete;

    void onEnable();
    void onUpdate();
    void onDisable();

private:
    void AoCarregarCena(Scene cena, LoadMode modo);
    void AoNascerCameraVkt(Ref<Vekt_Camera> camera) { m_CameraVkt = camera; }
    void Recomecar(Scene cena);
    void Montar();
    void RegistrarCarros(const SceneObject& raiz);
    void RegistrarMotosNovas(float agora);
    void Varrer(float agora);
    void AcordarTodos();
    void ContarOsQueDormem();
    void AtualizarCinematico();
    void LigarCinematico(bool ligar);

    std::vector<std::unique_ptr<Dorminhoco>> m_Todos;
    std::unordered_set<Ref<VeiculoDaGaragem>> m_VeiculosVistos;
    bool m_CenaDeJogo = false;
    bool m_Montado = false;
    // Unscaled times.
    float m_MontarEm = 0;
    float m_Proxima = 0;
    int m_Dormindo = 0; ///< The wake check runs only while something sleeps.

    std::vector<Ref<Component>> m_AnimadoresDoCinematico; ///< Only those that the scene had enabled.
    bool m_CinematicoLigado = true;
    Ref<Vekt_Camera> m_CameraVkt;
};

} // namespace KelsaVeiculos
