#pragma once

#include "engine/Prelude.h"
#include "game/workshop/car/rodas/CatalogoDeRodas.h"

namespace engine {
class Renderer;
class WheelCollider;
} // namespace engine

class Vekt_WheelCollider;

namespace KelsaRodas {

class PincaDeFreio;

/// A wheel assembled from the catalogue: tyre, rim, and optionally a disc and a caliper.
class RodaModular : public Behaviour {
public:
    /// Gives the caliper's material for a colour; null to use the catalogue's.
    using FonteDaPinca = std::function<Asset<Material>(Color)>;

    /// Null when any piece is missing or a parent mirrors. x of the wheel is the axle.
    static Ref<RodaModular> Montar(const CatalogoDeRodas* catalogo, const EscolhaDeRodas* escolha, Ref<Transform> pai,
                                   Ref<Transform> paiDaPinca, int lado, bool dianteira, bool centrarPeloVolume,
                                   const FonteDaPinca& materialDaPinca, Vec3 centro, Quat rotacao, float raioOriginal,
                                   float larguraOriginal);
    /// Measures a wheel from its renderers in the frame given; false when nothing larger than 2 cm was found.
    static bool Medir(std::span<const Ref<Renderer>> renderers, Quat rotacao, Vec3& centro, float& raio,
                      float& largura);
    static Vec3 CentroDoVolume(Transform& raiz);
    /// The local scale that cancels the parent's mean world scale.
    static Vec3 Compensacao(const Transform* pai);
    static bool EscalaNegativa(const Transform* transform);
    /// The caliper's turn within the wheel: always on the upper rear quarter of the disc.
    static Quat RotacaoDaPinca(Vec3 centroDaPinca, Quat lado);

    void LigarAoColisor(Ref<engine::WheelCollider> colisor);

    const EscolhaDeRodas& Escolha() const { return m_Escolha; }
    int Lado() const { return m_Lado; }
    bool Dianteira() const { return m_Dianteira; }
    float Raio() const { return m_Raio; }
    float RaioOriginal() const { return m_RaioOriginal; }
    float LarguraOriginal() const { return m_LarguraOriginal; }
    Ref<PincaDeFreio> Pinca() const { return m_Pinca; }
    /// Found lazily, at most once every 30 frames.
    Ref<engine::WheelCollider> Colisor();
    Ref<Vekt_WheelCollider> RodaDoVkt();

    void onStart();

    EscolhaDeRodas m_Escolha;
    int m_Lado = 1;
    bool m_Dianteira = false;
    float m_Raio = 0;
    float m_RaioOriginal = 0, m_LarguraOriginal = 0;
    Ref<PincaDeFreio> m_Pinca;

private:
    Ref<engine::WheelCollider> m_Colisor;
    Ref<Vekt_WheelCollider> m_RodaDoVkt;
    int m_ProximaBusca = 0;
};

} // namespace KelsaRodas
