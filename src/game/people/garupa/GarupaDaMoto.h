#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"
#include "game/people/garupa/MedidasDaGarupa.h"

#include <array>
#include <limits>
#include <optional>

namespace engine {
class Animator;
class RigidBody;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaUber {

/// Where and how a pillion passenger sits on one bike, and the geometry that walking to it, climbing on, riding and
/// climbing off ask of it. Measured on creation and by `Medir`; every other question reads the bike's pose of now.
/// Local values are in the space of the leaning frame `Quadro`; world values are in metres.
class GarupaDaMoto {
public:
    using RefDaMoto = Ref<KelsaBikeIntegration::LqmBikeDriveSource>;

    static constexpr float k_FolgaAtePiloto = 0.05f;
    static constexpr float k_Afunda = 0.015f;
    static constexpr float k_Acima = 0.07f;
    static constexpr float k_LadoEsquerdo = 0.675f;
    static constexpr float k_FrenteEsquerda = 0.108f;
    static constexpr float k_LadoDireito = 0.632f;
    static constexpr float k_FrenteDireita = 0.1f;
    static constexpr float k_FolgaDaTraseira = 0.24f;
    static constexpr float k_PeAcima = 0.12f;
    static constexpr float k_PeFrente = 0.03f;
    static constexpr float k_PeAbre = 0.78f;
    static constexpr float k_PernaMinima = 0.48f;
    static constexpr float k_PernaMaxima = 0.76f;
    static constexpr float k_MeiaLargura = 0.42f;
    static constexpr float k_Folga = 0.45f;
    static constexpr float k_PontaFolga = 0.27f;
    static constexpr float k_DistanciaDosQuadris = 0.33f;

    /// Null without the drive source or its bike controller.
    static std::shared_ptr<GarupaDaMoto> De(RefDaMoto moto);
    static void ZerarRebaixos();

    /// Measures again; run it just before he climbs on, with the bike upright and nearly still.
    void Medir();
    void DefinirGarupa(const std::string& skin, Ref<Animator> animador);

    // What was measured

    RefDaMoto Moto() const { return m_Moto; }
    void SetMoto(RefDaMoto moto) { m_Moto = moto; }
    Ref<Transform> Quadro() const { return m_Quadro; }
    Ref<Transform> Nivel() const { return m_Nivel; }
    Ref<RigidBody> Corpo() const { return m_Corpo; }
    Vec3 QuadrilLocal() const { return m_QuadrilLocal; }
    void SetQuadrilLocal(Vec3 local) { m_QuadrilLocal = local; }
    Quat GiroLocal() const { return m_GiroLocal; }
    void SetGiroLocal(Quat giro) { m_GiroLocal = giro; }
    /// A model record with `Ok` is in use.
    bool Medida() const { return m_Medida && m_Medida->Ok; }
    const MedidaDaSkin& CorpoDoPiloto() const { return m_CorpoDoPiloto; }
    const MedidaDaSkin& CorpoDoGarupa() const { return m_CorpoDoGarupa; }
    float CinturaDoPilotoMeia() const { return m_TemCorpoDoPiloto ? m_CorpoDoPiloto.Cintura : 0.16f; }
    bool Valida() const;

    // The seat and the feet, in the world

    Vec3 Quadril() const;
    Quat Giro() const;
    Vec3 FrentePlana() const;
    Vec3 DireitaPlana() const;
    /// Side >= 0 is right.
    Vec3 Pedaleira(int lado) const;
    Vec3 ApoioDoPe(int lado) const;
    /// The ground point from which he climbs on from that side.
    Vec3 PeDeSubir(int lado);
    Vec3 PeDeDescer();
    /// `p` with its height put on the static ground below it.
    Vec3 Chao(Vec3 p);
    /// -1, 0 or 1: the side of the bike that a point is on.
    int LadoDe(Vec3 p, float zonaMorta) const;
    /// The next point on the way from `de` to `para` round the bike.
    Vec3 Contornar(Vec3 de, Vec3 para) const;

    // The rider's posture; false, with neutral outputs, unless he rides it in his riding pose

    bool CinturaDoPiloto(Vec3& centro, Vec3& direita, Vec3& frente) const;
    bool EixoDoPiloto(Vec3& quadril, Vec3& pescoco, Vec3& cabeca) const;
    bool TroncoDoPiloto(float& inclinacao, Vec3& peito, Vec3& cabeca) const;
    /// Degrees that a direction taken as up leans about the bike's heading.
    float InclinacaoDe(Vec3 paraCima) const;
    /// World metres he must slide back because the rider sits further back than measured.
    float RecuoPeloPiloto() const;
    /// World metres he may slide back before the end of the seat.
    float RecuoMaximo() const;

    // The bike

    float Velocidade() const;
    float Diva() const;
    float Inclinacao() const;
    bool DePe() const;

    // Pieces that tests and the seat's users share

    /// 0.07 unless a family of bikes asks for another seat height.
    static float Ajuste(const std::string& nome);
    /// How far the pegs of that model move inwards.
    static float PeParaDentro(const std::string& id);
    /// Depth first, itself included.
    static Ref<Transform> Achar(Ref<Transform> raiz, std::string_view nome);
    /// The segment from a to b crosses the rectangle.
    static bool Corta(Vec2 a, Vec2 b, Vec2 min, Vec2 max);
    /// The rear and front ends of the bike's visible meshes, local; infinite until measured.
    float TraseiraLocal() const { return m_TraseiraLocal; }
    float FrenteLocal() const { return m_FrenteLocal; }

private:
    void MedirOComprimento();
    void MedirOPiloto();
    float RebaixoDosLados(float z0, float z1, float topo) const;
    float K() const;
    bool PilotoPosado(Ref<Animator>& animador) const;

    RefDaMoto m_Moto;
    Ref<Transform> m_Quadro;
    Ref<Transform> m_Nivel;
    Ref<RigidBody> m_Corpo;
    Vec3 m_QuadrilLocal{};
    Quat m_GiroLocal{};
    std::array<Vec3, 2> m_PeLocal{};
    std::array<Vec3, 2> m_ApoioLocal{};
    std::optional<MedidaDaMoto> m_Medida;
    MedidaDaSkin m_CorpoDoGarupa;
    MedidaDaSkin m_CorpoDoPiloto;
    bool m_TemCorpoDoPiloto = false;
    bool m_TemCorpoDoGarupa = false;
    Ref<Animator> m_AnimadorDoGarupa;
    std::string m_SkinDoGarupa;
    Ref<Transform> m_AlvoPeEsquerdo;
    Ref<Transform> m_AlvoPeDireito;
    std::array<RayHit, 8> m_Toques{};
    float m_TraseiraLocal = -std::numeric_limits<float>::infinity();
    float m_FrenteLocal = std::numeric_limits<float>::infinity();
};

} // namespace KelsaUber
