#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"
#include "game/phone/photo/CameraEmprestada.h"

namespace engine {
class Camera;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace ZavivuvAzuv {

class PoliceChaseForKqoVehicleAI;

/// Films the player from the police car that chases him: a camera behind and above that car, looking over its roof at
/// him. One service for the city; a long press of the camera control enters it, a short one leaves.
class CameraDaViatura : public Behaviour {
public:
    /// After first person, before the light bars.
    static constexpr int kOrder = 32000;

    static constexpr float SegurarParaEntrar = 2.0f;
    static constexpr float k_DistanciaParaEntrar = 40;
    static constexpr float k_DistanciaParaSair = 60;
    static constexpr float k_AnguloParaEntrar = 75;
    static constexpr float k_AnguloParaFicar = 110;
    static constexpr float k_Tolerancia = 1.2f;
    static constexpr float k_Teleporte = 20;
    static constexpr float k_AcimaDoTeto = 0.6f;
    static constexpr float k_AcimaDoTetoNoMaximo = 2.2f;
    static constexpr float k_FolgaSobreOTeto = 0.12f;
    static constexpr float k_AlturaQueApareceSobreOTeto = 0.35f;
    static constexpr float k_Lateral = 0.8f;
    static constexpr float k_AtrasDoParachoque = 3;
    static constexpr float k_BaixarAVisao = 9;
    static constexpr float k_GiroMaximo = 40;
    static constexpr float k_AlturaDoAlvo = 0.9f;
    static constexpr float k_Campo = 58;
    static constexpr float k_RaioDaLente = 0.3f;
    static constexpr float k_SeguirAViatura = 6;
    static constexpr float k_SeguirOJogador = 5;
    static constexpr float k_CimaDaViatura = 0.5f;

    /// Null while it is not showing.
    static Ref<Camera> CameraNaTela();
    /// After the camera control was held `SegurarParaEntrar` seconds: takes over, if it can.
    static bool EntrarSegurando();
    /// A short press: leaves, and then the caller does nothing more; false when it was not showing.
    static bool Trocar();
    static bool Ativa();
    /// Leaves at once; the reason is only for the caller's record.
    static void Sair(std::string_view motivo, bool devolverPrimeiraPessoa);
    /// The camera that draws the screen: this view while it shows, else the main camera. Police units are placed,
    /// recalled and respawned only where it does not see them.
    static Ref<Camera> DaTela();
    /// Whether that camera sees the point: depth in 0..alcance, both viewport coordinates strictly within
    /// -margem..1 + margem. False without a camera.
    static bool NaTela(const Camera* camera, Vec3 ponto, float margem, float alcance);
    /// It shows and switched first person off, which it will not give back itself.
    static bool GuardaAPrimeiraPessoa();
    /// What forbids the view now: "prisao", "drone", "selfie", "vadarez", or empty.
    static std::string_view Bloqueio();
    static Ref<CameraDaViatura> Instancia();

    static void NoBoot();
    static void Reiniciar();

    Ref<PoliceChaseForKqoVehicleAI> Viatura() const { return m_Viatura; }
    float Lado() const { return m_Lado; }
    float Recuo() const { return m_Recuo; }

    void onLateUpdate();
    void onDestroy();

private:
    bool TentarEntrar();
    void Entrar(Ref<PoliceChaseForKqoVehicleAI> viatura, Ref<Camera> principal);
    void SairAgora(bool devolverPrimeiraPessoa);
    bool AcharVeiculoDoJogador();
    bool AindaNoVeiculo() const;
    Vec3 PontoDoAlvo() const;
    Ref<PoliceChaseForKqoVehicleAI> Escolher(const PoliceChaseForKqoVehicleAI* fora);
    static bool Rodando(const PoliceChaseForKqoVehicleAI* viatura);
    bool Livre(Vec3 de, Vec3 para);
    void Medir(const PoliceChaseForKqoVehicleAI& viatura, float& teto, float& traseira, float& dianteira) const;
    void Pegar(Ref<PoliceChaseForKqoVehicleAI> viatura);
    void Calar(Ref<Camera> principal);
    void Devolver();
    void ConferirViatura(float dt);
    void Posicionar(float dt);

    bool m_Ativa = false;
    Ref<Camera> m_Camera;
    Ref<Camera> m_Principal;
    KelsaCelular::CameraEmprestada m_Emprestada;
    bool m_PrincipalMuda = false;
    Ref<PoliceChaseForKqoVehicleAI> m_Viatura;
    float m_Teto = 1.6f, m_Traseira = -2.6f, m_Dianteira = 2.6f;
    Vec3 m_UltimaPosDaViatura;
    Ref<Transform> m_Alvo;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;
    Ref<KelsaCarIntegration::VektDriveSource> m_Carro;
    Vec3 m_Frente = Vec3::forward();
    Vec3 m_Cima = Vec3::up();
    Quat m_Olhar;
    float m_Recuo = -1;
    bool m_Cortar = true;
    float m_Altura = 0;
    float m_Lateral = 0;
    float m_Lado = 1;
    float m_ProblemaDesde = -1;
    bool m_Visivel = true;
    float m_ProximaVista = 0;
    bool m_DesligouPrimeiraPessoa = false;
    std::array<RayHit, 16> m_Acertos{};
};

} // namespace ZavivuvAzuv
