#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Moves every bike that lies on its side, or is being lifted, out of the walls and solids that its wheels, body and
/// handlebar ends have sunk into, a little each physics step.
class MotoCaidaForaDaParede : public Behaviour {
public:
    static constexpr int kOrder = 20; // After the bike controller's step, before the front-wheel probe and the bridge.

    bool ligado = true;
    float raioDaRoda = 0.3f;     ///< m, the probe at each wheel.
    float raioDoCorpo = 0.3f;    ///< m, the probe at the body.
    float meioGuidao = 0.35f;    ///< m from the handlebar's centre to each end's probe.
    float raioDaPonta = 0.1f;    ///< m, the probe at each handlebar end.
    float alturaDoCorpo = 0.65f; ///< m above the lean object, along its up.
    float chaoAcimaDe = 0.9f;    ///< A way out pointing up more than this is the floor.
    float passoMaximo = 0.08f;   ///< m, the largest move in one step.

    static Ref<MotoCaidaForaDaParede> Instancia();
    static void NoBoot();
    static void CriarSozinho();

    void onCreate();
    void onPhysicsStep();
    void onDestroy();

private:
    void Afastar(LqmBikeDriveSource& moto);
    void Somar(Vec3 centro, Vec3 ponto, float raio, LayerMask mascara, const LqmBikeDriveSource& moto, Vec3& empurrao);
    static bool DaMotoOuDoPiloto(const Collider& colisor, const LqmBikeDriveSource& moto);

    std::vector<Ref<LqmBikeDriveSource>> m_Motos;
    std::array<Ref<Collider>, 32> m_Toques;
    LayerMask m_Camadas = 0;
};

} // namespace KelsaBikeIntegration
