#pragma once

#include "engine/Prelude.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Queries.h"
#include "game/police/IVeiculoDoMotorista.h"

#include <array>
#include <limits>
#include <span>

namespace KqoTPS::VehicleSystem {
class CarController;
}

namespace ZavivuvAzuv {

/// Drives one chase unit, a police car or a police motorcycle: plans a route over the police navigation mesh, follows
/// it, caps its speed for bends, obstacles and the target, dodges, backs out when stuck, and writes the commands.
class MotoristaDaViatura : public Behaviour {
public:
    static constexpr float k_ColadaNoAlvo = 5;
    static constexpr const char* k_MotivoEsquina = "esquina";
    static constexpr const char* k_MotivoObstaculo = "obstaculo";
    static constexpr int k_PontosDaRota = 160;
    static constexpr int k_Cantos = 96;
    static constexpr int k_Batidas = 12;

    // What the pursuit brain writes.
    Vec3 Destino;
    Vec3 VelocidadeDoAlvo;
    float DistanciaDeParada = 7;
    Ref<Transform> Alvo;
    Ref<RigidBody> CorpoDoAlvo;
    bool PodeMirarDireto = true;
    bool UsarRastro = false;
    float TetoExtraKmh = std::numeric_limits<float>::max();
    float VelocidadeMaximaKmh = 200;
    float AderenciaLateral = 16;
    float AderenciaNaEsquina = 13;
    float Frenagem = 8;
    float FreioAoSoltar = 350;
    float AjudaDeAlcance = 7;
    float DistanciaDaAjuda = 20;
    float AderenciaExtra = 2.5f;
    float FolgaAtras = 2.5f;

    static Static<bool> LogDeBatidas;

    const std::string& Estado() const { return m_Estado; }
    void SetEstado(std::string estado) { m_Estado = std::move(estado); }
    float VelocidadeDesejada() const { return m_VelocidadeDesejada; }
    void SetVelocidadeDesejada(float v) { m_VelocidadeDesejada = v; }
    bool EmModoDireto() const { return m_EmModoDireto; }
    void SetEmModoDireto(bool direto) { m_EmModoDireto = direto; }
    int Manobras() const { return m_Manobras; }
    void SetManobras(int n) { m_Manobras = n; }
    int RotasEmFrente() const { return m_RotasEmFrente; }
    void SetRotasEmFrente(int n) { m_RotasEmFrente = n; }
    bool RotaParcial() const { return m_RotaParcial; }
    void SetRotaParcial(bool parcial) { m_RotaParcial = parcial; }
    bool NoRastro() const { return m_NoRastro; }
    void SetNoRastro(bool rastro) { m_NoRastro = rastro; }
    int Batidas() const { return m_Batidas; }
    void SetBatidas(int n) { m_Batidas = n; }
    const std::string& UltimaBatida() const { return m_UltimaBatida; }
    void SetUltimaBatida(std::string texto) { m_UltimaBatida = std::move(texto); }
    float Ajuda() const { return m_Ajuda; }
    void SetAjuda(float ajuda) { m_Ajuda = ajuda; }
    float SegundosSemProgresso() const;
    std::string MotivoDoLimite() const;
    std::string UltimoObstaculo() const;
    /// The route in use, for inspection.
    std::span<const Vec3> Rota() const { return {m_Rota.data(), size_t(m_N)}; }
    /// Takes a route as if it had been planned, up to the route's room; it lasts until the next re-plan.
    void CarregarRota(std::span<const Vec3> pontos);

    /// Forgets the route and the manoeuvres and re-plans in the next frame.
    void ReiniciarRota();

    // The route half.
    void CalcularRota(float v);
    Vec3 SeguirRota(Vec3 pos, float v, int& melhor, float& dRestante, float& vCabe, const char*& motivo);
    bool RetaLivre(Vec3 de, Vec3 para);
    /// Whether the way from `de` towards the player turns away from `rumo` within 90 m.
    bool CurvaAFrente(Vec3 de, Vec3 rumo, Vec3 jogador, float& distancia);
    bool RotaDaMotoPeloRastro(Vec3 pos);
    void AbrirEsquinas(std::span<Vec3> r, int n);
    static float Comprimento(std::span<const Vec3> r, int n);

    // The obstacle half.
    float Obstaculos(Vec3 pos, Vec3 dirMira, float v, int projSeg);
    /// How far a ball goes before a solid wall or a body; `perto` keeps the static world near a short whisker.
    float Livre(Vec3 origem, Vec3 dir, float alcance, Physics::NearbyStatics* perto = nullptr);
    float Quinas(Vec3 pos);
    bool FrenteColada(Vec3 pos);
    bool Ignorar(const RayHit& hit) const;

    /// Front (or rear) extent of the enabled solid colliders under `raiz`, along its forward axis.
    static float Extremo(const Transform& raiz, bool frente, float minimo, float maximo);
    float VaoAteOAlvo(Vec3 posicao);

    void onCreate();
    void onStart();
    void onUpdate();
    void onPhysicsStep();
    void onContactBegin(const Contact& contact);

private:
    bool TemVeiculo() const;
    bool VeiculoLigado() const;
    float VelocidadeDoVeiculo() const;
    bool VeiculoNoChao() const;
    float FatorDeEsterco() const;
    bool EhMoto() const { return !m_Carro && m_Moto; }
    void Medir();
    void Comandar(float acelerador, float direcao, float freio);
    std::string TextoDoMotivo() const;
    bool ParedeSolida(const RayHit& hit, float alturaMinima) const;
    bool PertenceAoAlvo(const Collider& collider) const;
    int CopiarRastro(Vec3 de, float raio, std::span<Vec3> saida, int inicio, float& comprimento, bool malha);

    Ref<KqoTPS::VehicleSystem::CarController> m_Carro;
    Ref<IVeiculoDoMotorista> m_Moto;
    Ref<RigidBody> m_Corpo;

    std::string m_Estado = "-";
    float m_VelocidadeDesejada = 0;
    bool m_EmModoDireto = false;
    int m_Manobras = 0;
    int m_RotasEmFrente = 0;
    bool m_RotaParcial = false;
    bool m_NoRastro = false;
    int m_Batidas = 0;
    std::string m_UltimaBatida = "-";
    float m_Ajuda = 0;

    float m_EntreEixos = 3;
    float m_MeiaLargura = 1.2f;
    float m_FrenteZ = 2.5f;
    float m_MaxEsterco = 40;
    float m_FrenteMedida = 2.5f;
    float m_TraseiraDoAlvo = 0.6f;
    Ref<RigidBody> m_CorpoMedido;

    std::array<Vec3, k_PontosDaRota> m_Rota{};
    std::array<Vec3, k_PontosDaRota> m_Tmp{};
    int m_N = 0;
    Transient<NavPath> m_Nav;
    Transient<NavPath> m_NavFrente;
    float m_ProximaRota = 0;
    std::array<float, k_Cantos> m_CantoS{};
    std::array<float, k_Cantos> m_CantoTh{};
    int m_NC = 0;

    LayerMask m_Mascara = Physics::kDefaultMask;
    std::array<RayHit, k_Batidas> m_Hits{};
    /// The static world round the nose, where the corner whiskers reach every frame.
    Physics::NearbyStatics m_PertoDoNariz{8};
    bool m_TemObstaculo = false;
    Ref<Collider> m_ObstaculoCol;
    float m_ObstaculoDist = 0;
    float m_Desvio = 0;
    float m_DesvioAlvo = 0;
    float m_DesvioAte = 0;
    int m_LadoDoDesvio = 0;
    float m_QuinasSuave = 0;

    const char* m_Motivo = nullptr;
    float m_VCabeDoMotivo = 0;
    float m_EsquinaGiro = 0;
    float m_EsquinaDist = 0;
    float m_EsquinaVEntrada = 0;
    float m_ReAte = -1;
    float m_ReEsterco = 1;
    float m_SemAndar = 0;
    float m_EncostadaAte = 0;
    bool m_QuerAndar = false;
    Vec3 m_PosProgresso;
    float m_ProgressoEm = 0;
    float m_RecuarAte = -1;
    float m_ProximoDireto = 0;
    bool m_DiretoOk = false;
    bool m_PertoAVista = false;
};

} // namespace ZavivuvAzuv
