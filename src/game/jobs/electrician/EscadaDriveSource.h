#pragma once

#include "engine/Prelude.h"

#include "framework/onfoot/DriveSource.h"

namespace onfoot {
class ApproachPoint;
class CharacterMotor;
class DriveAbility;
} // namespace onfoot

namespace KelsaEletricista {

/// Lets the player climb the ladder that leans on a pole, as the drive ability gets him onto a vehicle: he walks to
/// its foot, mounts, is carried up by a moving cursor to the working height, stays there, is carried down and
/// dismounts at the foot. One on each pole.
class EscadaDriveSource : public Behaviour, public onfoot::DriveSource {
public:
    static constexpr int kOrder = 0;

    enum class FaseDaEscada : std::int32_t { Livre, Entrando, Subindo, NoTopo, Descendo, NoPe, Saindo };

    /// The visible ladder that is measured; the anchor itself when empty.
    Ref<Transform> m_Visual;
    /// Where the climber is held.
    Ref<Transform> m_Cursor;
    /// Where he must stand at the foot to start.
    Ref<onfoot::ApproachPoint> m_Pe;
    /// The pole's solid colliders.
    std::vector<Ref<Collider>> m_Colisores;
    float m_AlturaDoTrabalho = 0;
    float m_FolgaDoTopo = 1.7f;
    float m_RecuoDoPe = 0.45f;
    float m_AlturaDaPoseNaEscada = 0.394f;
    float m_InclinarComAEscada = 1;
    float m_VelocidadeDeSubida = 0.9f;
    float m_VelocidadeDeDescida = 0.9f;
    int m_IdDaEscada = 80;
    int m_IdDoTopo = 90;
    int m_IdDaDescida = 110;
    bool m_Logar = false;

    Event<> AoComecar;
    Event<> AoSentar;
    Event<> AoChegarNoTopo;
    /// True when the climb ended through the foot.
    Event<bool> AoTerminar;

    /// The ladder in use, if any.
    static Ref<EscadaDriveSource> Ativa();
    static void NoBoot();

    FaseDaEscada Fase() const { return m_Fase; }
    bool EmUso() const { return m_Fase != FaseDaEscada::Livre; }
    bool NoTopo() const { return m_Fase == FaseDaEscada::NoTopo; }
    bool Armada() const { return m_Armada; }
    Ref<onfoot::ApproachPoint> LocalDePartida() const { return m_Pe; }
    Vec3 PontoDePartida();
    Vec3 PeDaEscada();
    Vec3 TopoDaEscada();
    float Comprimento();
    float AlturaMaxima();
    /// Along the axis from foot to top, and the horizontal way from the ladder to the pole.
    Vec3 Eixo();
    Vec3 Frente();
    /// He is walking to the foot to start.
    bool Indo() const;

    /// The foot of the ladder, when he may start, or while climbing stop, there.
    Ref<onfoot::ApproachPoint> LocalDeArranque(bool abilityAtiva);
    void Armar(bool ligar);
    /// Asks the character to climb.
    bool Subir(Ref<SceneObject> piloto);
    /// Only at the top.
    bool Descer();
    /// Stops a walk to the ladder or a climb at once.
    void Interromper();
    void Configurar(Ref<Transform> visual, Ref<Transform> cursor, Ref<onfoot::ApproachPoint> pe,
                    std::vector<Ref<Collider>> colisores);
    /// Measures again, and places the start location and the cursor.
    void Preparar();
    std::string Relatorio();

    Ref<Transform> vehicle() override;
    Ref<Transform> DriverLocation() override;
    std::vector<Ref<Collider>> Colliders() override;
    int AnimatorID() override;
    void EnterVehicle(Ref<onfoot::DriveAbility> ability) override;
    void EnteredVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitedVehicle(Ref<onfoot::DriveAbility> ability) override;

    void onCreate();
    void onUpdate();
    void onDisable();

    /// The one in use.
    static inline Static<Ref<EscadaDriveSource>> s_Ativa;

private:
    void Medir();
    void MedirSeFaltar();
    Vec3 NoChao(Vec3 ponto, float acima, float alcance) const;
    Quat PoseNaEscada() const;
    void MoverOCursor(Vec3 alvo, float velocidade);
    void ReenviarOAnimator();
    void Esquecer();
    void PorNoPe(onfoot::CharacterMotor& locomocao);
    void Log(const std::string& texto) const;

    FaseDaEscada m_Fase = FaseDaEscada::Livre;
    bool m_Armada = false;
    int m_Id = 80;
    Ref<onfoot::DriveAbility> m_Dirigir;
    Ref<SceneObject> m_Piloto;
    Ref<onfoot::CharacterMotor> m_Locomocao;
    bool m_Medida = false;
    bool m_MediuDeVerdade = false;
    Vec3 m_PeMundo;
    Vec3 m_TopoMundo;
    Vec3 m_EixoMundo = Vec3::up();
    Vec3 m_FrenteMundo = Vec3::forward();
    float m_Comprimento = 3.3f;
    float m_AlturaMaxima = 1.6f;
    Vec3 m_BaseDoCursor;
    float m_AlturaDaEntrada = 0;
    float m_TempoDoDegrau = 0.3f;
};

} // namespace KelsaEletricista
