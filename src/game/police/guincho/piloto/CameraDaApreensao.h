#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"
#include "game/phone/photo/VistaEmprestada.h"

namespace engine {
class Camera;
class Collider;
} // namespace engine

namespace KelsaGuincho {

/// A cinematic camera that takes the screen from the main one while a cut-scene runs: it eases towards the place,
/// the target and the framing radius its user asks for, keeps the lens out of walls, moves aside when the place is
/// blocked or cannot see the target, and picks the field of view that fits the radius. See docs/impound.md.
class CameraDaApreensao : public Behaviour {
public:
    /// After the riders and drivers have posed, before the first-person view.
    static constexpr int kOrder = 15300;
    static constexpr std::array<float, 9> k_Lados{0, 1, -1, 2, -2, 3.5f, -3.5f, 5, -5};

    Vec3 Lugar{};
    Vec3 Alvo{};
    float Raio = 3;
    float TempoDoLugar = 1.4f;
    float TempoDoOlhar = 0.55f;
    /// The lens shift the shot eases to (the camera's `lensShift`): it moves the picture, not where the camera looks.
    Vec2 Enquadramento{};

    /// Whether a cinematic camera has the screen.
    static bool Ativa();
    static void ZerarAsVivas();
    /// Null, with a warning, when there is no main camera.
    static Ref<CameraDaApreensao> Ligar(Vec3 lugar, Vec3 alvo, float raio);

    void onCreate();
    void onLateUpdate();
    void onDestroy();

    void Cortar(Vec3 lugar, Vec3 alvo, float raio);
    void Desligar();
    Ref<engine::Camera> Camera() const { return m_Camera; }
    const Vec3& LugarLivreAtual() const { return m_LugarLivre; }

    static Vec3 LugarLivre(Vec3 lugar, Vec3 alvo, std::span<Ref<Collider>> perto, std::span<RayHit> toques);
    static bool LenteLivre(Vec3 ponto, std::span<Ref<Collider>> perto);
    static bool Encoberto(Vec3 alvo, Vec3 lente, std::span<RayHit> toques);
    static Vec3 SemParede(Vec3 alvo, Vec3 lente, std::span<RayHit> toques);
    static float CampoDeVisao(float raio, float distancia);

private:
    void Montar(Ref<engine::Camera> principal);
    void Aplicar();
    void Devolver();

    Ref<engine::Camera> m_Camera;
    KelsaCelular::VistaEmprestada m_Principal;
    Vec3 m_Pos{}, m_VelPos{};
    Vec3 m_Olhar{}, m_VelOlhar{};
    float m_Raio = 0, m_VelRaio = 0;
    Vec2 m_Enquadramento{}, m_VelEnquadramento{};
    std::array<RayHit, 8> m_Toques{};
    Vec3 m_LugarLivre{};
    Vec3 m_LugarDaBusca{};
    float m_ProximaBusca = 0;
    std::array<Ref<Collider>, 8> m_Perto{};
    bool m_Contou = false;

    static Static<int> s_Vivas;
};

} // namespace KelsaGuincho
