#pragma once

#include "engine/Prelude.h"

namespace engine {
class MeshRenderer;
}

namespace KelsaClima {

/// Lays puddles on the flat, open ground around the player while it rains. Their places come from a hash of the
/// world's grid, so a street corner always gets the same ones.
class PocasDeChuvaMobile : public Behaviour {
public:
    static constexpr int kOrder = 20100;

    /// An ellipse on the ground, whose main axis is (Cosseno, 0, Seno).
    struct Poca {
        Vec3 Centro;
        float RaioX, RaioZ;
        float Cosseno, Seno;
    };

    static bool EmPoca(Vec3 ponto);
    /// How wet the ground is, 0..1; dry without the service.
    static float Molhado();
    const std::vector<Poca>& Pocas() const { return m_Pocas; }

    static void Criar();
    static void Reiniciar();

    void onCreate();
    void onUpdate();
    void onDisable();

private:
    void SeguirONivel();
    void Molhar();
    void Reconstruir(Vec3 centro);
    void MontarMalha();

    std::vector<Poca> m_Pocas;
    Ref<MeshRenderer> m_Renderizador;
    Vec3 m_UltimoCentro{math::kMaxFloat, 0, 0};
    float m_Molhado = 0;
    float m_ProximaBusca = 0;
    size_t m_Maximo = 0;
};

} // namespace KelsaClima
