#pragma once

#include "engine/Prelude.h"

#include <array>
#include <vector>

namespace engine {
class Animator;
class Camera;
class Renderer;
class Sprite;
} // namespace engine

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace KelsaBloqueador {

class CloseDoBloqueador;
class ModeloDoBloqueador;

/// The signal jammer in use: offered on foot beside a stolen bike while the police are after him, it holds him still
/// with the device raised in both hands for a few seconds and then ends the chase, unless the police saw him.
class BloqueadorDeSinal : public Behaviour {
public:
    /// After nearly every other component, so that the hold and the pose come after the character's own animation.
    static constexpr int kOrder = 32500;
    static constexpr float k_Raio = 3.5f;
    /// Degrees by which each finger's proximal, intermediate and distal bones bend round the device's back.
    static constexpr std::array<float, 3> k_Dobra{72, 22, 15};

    /// 0 before any verdict and while a use runs, 1 the chase ended, -1 the police saw him.
    static inline Static<int> UltimoResultado{0};

    static bool Usando();
    static Ref<ModeloDoBloqueador> NaMao();
    /// A pursuit runs or he has a star.
    static bool PoliciaAtras();
    /// The start-up hooks: a fresh count at load, the component on every city entry.
    static void Instalar();
    static void CriarSozinho();
    static Ref<BloqueadorDeSinal> Instancia() { return *s_Instancia; }

    void Usar();
    Ref<KelsaVeiculos::VeiculoDaGaragem> MotoRoubadaPerto(Vec3 posicao) const;
    static bool Roubada(const Ref<KelsaVeiculos::VeiculoDaGaragem>& v);

    /// What of a vehicle beside him the close-up would see in front of the device or his hands, such as a bike's
    /// mirror that the device is raised through: hidden from the close-up alone while it shows.
    const std::vector<Ref<Renderer>>& Tapam() const { return m_Tapam; }

    void onCreate();
    void onEnable();
    void onDisable();
    void onUpdate();
    void onLateUpdate();
    void onDestroy();

private:
    Routine Sequencia();
    bool Vivo() const;
    void Travar(const Ref<SceneObject>& jogador);
    void Segurar();
    void Soltar();
    void AcharOssos();

    // The hold pose.
    void Posar();
    void Pegar(float lado, float peso, float aperto);
    Ref<Transform> Dedo(const std::array<Ref<Transform>, 15>& dedos, int i) const;
    static Vec3 Direcao(const std::array<Ref<Transform>, 15>& dedos, int i, Vec3 reserva);
    static void Girar(Transform& osso, Vec3 agora, Vec3 quer, float peso);

    // The close-up's clear view.
    void AcharOQueTapa();
    void AntesDoClose(Camera& camera);
    void DepoisDoClose(Camera& camera);

    static inline Static<Ref<BloqueadorDeSinal>> s_Instancia;

    Asset<Sprite> m_Icone;
    float m_ProximaBusca = 0;
    Ref<KelsaVeiculos::VeiculoDaGaragem> m_Moto;
    bool m_Usando = false;
    bool m_Baixando = false;
    float m_Pose = 0;
    Ref<SceneObject> m_Jogador;
    bool m_Travou = false;
    Ref<Animator> m_Animador;
    Ref<Transform> m_OmbroE, m_CotoveloE, m_MaoE, m_OmbroD, m_CotoveloD, m_MaoD, m_Pescoco, m_Cabeca;
    Ref<ModeloDoBloqueador> m_Modelo;
    Ref<CloseDoBloqueador> m_Close;
    std::array<Ref<Transform>, 15> m_DedosE, m_DedosD;
    float m_Aperto = -10;
    float m_Inicio = 0;
    std::vector<Ref<Renderer>> m_Tapam;
    std::vector<Ref<Renderer>> m_Apagados;
};

} // namespace KelsaBloqueador
