#pragma once

#include "game/car/camera/Vekt_Camera.h"

class Vekt_TrailerController;

namespace KelsaVeiculos {

/// Corrects the car camera on its object. A chase view is pulled in front of walls and lifted over vehicles; the fixed
/// view gets a roadside point from which the car can be seen.
class CameraDoCarroSemParede : public Behaviour {
public:
    static constexpr int kOrder = 30000; // After the camera has placed itself.

    // Metres.
    float raio = 0.3f;
    float distanciaMinima = 1.2f;
    float alturaDoFoco = 0.6f;
    float fixaDistanciaMaxima = 45; ///< A fixed point left this far behind is replaced.
    // A second. The way in is never slower than the wall: the camera jumps in, or the wall would show.
    float rapidezDeEncurtar = 30;
    float rapidezDeAlongar = 2.5f;

    /// Adds it to the camera if need be, in place of the camera's own avoidance.
    static Ref<CameraDoCarroSemParede> Garantir(Ref<Vekt_Camera> camera);
    /// Gives the lens back the place that the car camera chose.
    void Restaurar();

    void onLateUpdate();
    void onDisable() { Restaurar(); }

private:
    Vec3 Foco(const Vekt_CarController& carro) const;
    void Perseguir(Ref<Transform> lente, Ref<Vekt_CarController> carro, bool entrou);
    void AcompanharDistancia(float alvo);
    void Filmar(Ref<Vekt_CarController> carro, bool entrou);
    bool PrecisaDeOutroPonto(Vekt_CarController& carro, Vec3 foco);
    void EscolherPontoFixo(Vekt_CarController& carro, Vec3 foco);

    Ref<Vekt_Camera> m_Vekt;
    std::optional<Vekt_Camera::CameraMode> m_ModoAnterior;

    // The chase views.
    Ref<Transform> m_Camera; ///< Set while `m_LocalBase` holds its uncorrected place.
    Vec3 m_LocalBase;
    Ref<Vekt_CarController> m_VeiculoAnterior;
    Ref<Vekt_TrailerController> m_ReboqueAnterior;
    std::optional<float> m_Distancia;
    float m_Subida = 0;

    // The fixed view. Times are unscaled.
    std::optional<Vec3> m_PontoFixo;
    std::optional<float> m_FixaTapadaDesde;
    float m_FixaTrocouEm = -10;
    bool m_AvisouSemPonto = false;
};

} // namespace KelsaVeiculos
