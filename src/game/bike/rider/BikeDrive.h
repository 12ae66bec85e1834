#pragma once

#include "engine/Prelude.h"

#include "framework/onfoot/abilities/DriveAbility.h"

namespace engine {
class RigidBody;
}

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaEletricista {
class EscadaDriveSource;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// The player's drive ability, for bikes, cars and the electrician's ladder. It decides what he may get on, picks among
/// several in reach, and lets each kind of vehicle carry him through the entry and the exit.
class BikeDrive : public onfoot::DriveAbility {
public:
    onfoot::CharacterMotor& Locomocao() const { return motor(); }
    /// The object of the vehicle chosen or driven; null when there is none.
    Ref<SceneObject> Fonte() const;
    /// Where he is walking to, to get on.
    Ref<onfoot::ApproachPoint> PontoDaCaminhada() const { return m_PontoDaCaminhada; }
    void SetPontoDaCaminhada(Ref<onfoot::ApproachPoint> ponto) { m_PontoDaCaminhada = ponto; }

    /// Pins the next start to this vehicle; null unpins. Follow it with `tryStart({.skipCheck = true})`.
    void UsarFonte(Ref<onfoot::DriveSource> fonte, Ref<SceneObject> objeto);
    /// Makes a change of the source's animator id show at once.
    void ReescreverOAnimator();

    /// Whether the vehicle is locked or held by the bank. Asking also releases it from the impound yard.
    static bool BloqueadoPeloBanco(Ref<SceneObject> veiculo, std::string& motivo);
    static Ref<onfoot::ApproachPoint> PontoDeMontarQualquer(const LqmBikeDriveSource& moto);

    bool canStart() override;
    bool blocks(const Ability& other) const override;
    std::vector<Ref<onfoot::ApproachPoint>> approachPoints() override;
    bool willStart() override;

protected:
    bool isValidObject(SceneObject& trigger) override;
    void objectLeft(Ref<SceneObject> trigger) override;
    Ref<onfoot::ApproachPoint> findClearPoint() override;
    void started() override;
    void stopped() override;
    void updateInactive() override;
    void updateRotation() override;
    void updatePosition() override;
    void stopRequested() override;

private:
    Ref<LqmBikeDriveSource> Moto() const;
    Ref<KelsaCarIntegration::VektDriveSource> Carro() const;
    Ref<KelsaEletricista::EscadaDriveSource> Escada() const;

    void VarrerGatilhosDeVeiculo();
    bool EstaNaListaDaBase(Ref<SceneObject> objeto);
    float DistanciaAoPonto(Ref<SceneObject> gatilho) const;
    bool Usavel(SceneObject& gatilho);
    void PorOMaisPertoPrimeiro();
    void PorOPrimeiroUsavelNaFrente();
    bool VeiculoLiberado(Ref<SceneObject> veiculo, SceneObject& gatilho);
    bool PontoDesimpedido(const onfoot::ApproachPoint& ponto) const;
    bool ColliderOverlapIgnoringVehicle(const Collider& colisor, Ref<RigidBody> corpoDoVeiculo) const;
    Ref<onfoot::ApproachPoint> PontoDoCarro(KelsaCarIntegration::VektDriveSource& carro);
    void NivelarComOCarro(const Transform& carro);

    /// Chosen by code, or being walked to: no other vehicle's trigger counts.
    bool m_FonteFixada = false;
    Ref<onfoot::ApproachPoint> m_PontoDaCaminhada;
    Ref<SceneObject> m_UltimoGatilhoAvisado;
    Ref<SceneObject> m_UsavelNaFrente;
    /// The vehicle he last got out of, until he stands at none of its doors: it refuses him nothing unasked.
    Ref<SceneObject> m_VeiculoDeixado;
    /// Triggers that the sweep reported, and so must also take back.
    std::vector<Ref<Collider>> m_GatilhosSimulados;
    float m_ProximaVarredura = 0;
    /// Set while the frame's look-out asks whether he could start, which must not say why not.
    bool m_SoConsultando = false;
};

} // namespace KelsaBikeIntegration
