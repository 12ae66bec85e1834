#pragma once

#include "engine/Prelude.h"
#include "engine/render/Frustum.h"

#include <vector>

namespace engine {
class Camera;
class RigidBody;
} // namespace engine

class Qzt_CarController;
class Qzt_DontSpawnAround;
class Qzt_TrafficSpawner;

namespace KelsaGuincho {

/// Keeps traffic out of the stretch of road where the impound plays: a rectangle of the carriageway round the flatbed
/// and the seized vehicle. Cars that would drive in are held before it, cars already inside go back to the pool where
/// the camera does not see them, and a no-spawn zone keeps new ones away. Added by the flatbed to its own object.
class TransitoDaCena : public Behaviour {
public:
    static constexpr float k_Intervalo = 0.1f;
    static constexpr float k_Espera = 0.6f;
    static constexpr float k_FreioDaConta = 6;
    static constexpr float k_FreioCheio = 7;
    static constexpr float k_AtrasDoCaminhao = 5;
    static constexpr float k_AFrenteDoVeiculo = 36;
    static constexpr float k_TempoMaximo = 150;

    /// Opens (or reopens) the closure round the flatbed at `caminhao`, heading `frente`.
    void Abrir(Vec3 caminhao, Vec3 frente);
    /// Lets every held car go. Nothing when not open.
    void Fechar(std::string_view motivo);
    /// True when the body was a traffic car that went back to the pool, so the flatbed may ignore it.
    bool TirarDaFrente(Ref<RigidBody> corpo);
    bool Aberta() const { return m_Aberta; }
    /// (along, lateral) in the zone's frame.
    Vec2 Local(Vec3 ponto) const;
    /// At the zone's road height.
    Vec3 Mundo(float along, float lateral) const;
    /// Raises the car's wait to at least `k_Espera`.
    static void Esperar(Qzt_CarController& carro);

    // Read by tests and the log.
    float AIni() const { return m_AIni; }
    float AFim() const { return m_AFim; }
    float LatMin() const { return m_LatMin; }
    float LatMax() const { return m_LatMax; }
    const std::string& Via() const { return m_Via; }
    int NoCorte() const { return m_NoCorte; }
    int Depois() const { return m_Depois; }
    int DaFrente() const { return m_DaFrente; }
    int SeguradosAoTodo() const { return m_SeguradosAoTodo; }
    const std::vector<Ref<Qzt_CarController>>& Segurados() const { return m_Segurados; }

    void onUpdate();
    void onDisable();
    void onDestroy();

private:
    void Passo(bool corte);
    void Segurar(Ref<Qzt_CarController> carro);
    bool Tirar(Ref<Qzt_CarController> carro);
    void Camera_();
    bool Visivel(const Qzt_CarController& carro) const;
    void SemNascer(float raio);
    Ref<Qzt_CarController> CarroDoCorpo(const Ref<RigidBody>& corpo) const;

    bool m_Aberta = false;
    float m_Proxima = 0;
    float m_AbertaEm = 0;
    Vec3 m_Origem;
    Vec3 m_Frente = Vec3::forward();
    Vec3 m_Lado = Vec3::right();
    float m_AIni = 0;
    float m_AFim = 0;
    float m_LatMin = 0;
    float m_LatMax = 0;
    float m_Y = 0;
    std::string m_Via;
    Transient<std::vector<Ref<Qzt_CarController>>> m_Carros;
    Transient<std::vector<Ref<Qzt_CarController>>> m_Segurados;
    Transient<std::vector<Ref<Qzt_CarController>>> m_Soltos;
    int m_NoCorte = 0;
    int m_Depois = 0;
    int m_DaFrente = 0;
    int m_SeguradosAoTodo = 0;
    Ref<Qzt_CarController> m_NaFrente;
    float m_NaFrenteDesde = 0;
    float m_NaFrenteVisto = 0;
    Ref<Qzt_TrafficSpawner> m_Spawner;
    bool m_ProcureiOSpawner = false;
    Ref<SceneObject> m_SemNascer;
    Ref<Qzt_DontSpawnAround> m_SemNascerZona;
    Ref<Camera> m_Camera;
    float m_ProximaCamera = 0;
    Transient<std::vector<Ref<Camera>>> m_Cameras;
    Frustum m_Planos;
    bool m_TemPlanos = false;
};

} // namespace KelsaGuincho
