#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include <array>

class Qzt_Waypoint;

namespace ZavivuvAzuv {

class MotoDaPolicia;

/// Drives a police bike on patrol, as the leader along the traffic lanes or as the wing on its trail, and hands the
/// pair to the chase when it catches the player breaking the rules.
class PatrulhaDaMotoPolicial : public Behaviour {
public:
    static constexpr int kOrder = 25;

    float VelocidadeDePatrulha = 42;
    float DistanciaDaAla = 7;
    float LadoNaFaixa = 0.55f;
    float Alcance = 30;
    float SegundosParaFlagrar = 0.6f;

    /// Seconds held up; the manager recalls a pair whose leader is held up over 10 s.
    float Presa = 0;

    static int Flagrantes();
    static void Zerar();
    /// The waypoint after this one: its junction one time in three, when it has both.
    static Ref<Qzt_Waypoint> Seguinte(Ref<Qzt_Waypoint> ponto);

    bool EhLider() const;
    void Comecar(Ref<Qzt_Waypoint> ponto);
    Ref<Qzt_Waypoint> PontoAtual() const { return m_Alvo; }
    /// The point this far back along the leader's trail, and the way it was heading there.
    bool PontoNoRastro(float atras, Vec3& ponto, Vec3& direcao) const;
    int TamanhoDoRastro() const { return m_RastroQtd; }
    float Vendo() const { return m_Vendo; }

    void onCreate();
    void onEnable();
    void onUpdate();

private:
    static constexpr int k_Rastro = 96;

    void Lider(float dt);
    void Ala(float dt);
    void Dirigir(Vec3 T, float vMax, float dt);
    float CurvaAFrente(Vec3 P) const;
    float Sinal(Vec3 P, float v) const;
    float NaFrente(Vec3 P, float v, Ref<RigidBody> ignorar);
    /// The obstacle limit to ride by, given the limit of the way itself (bends, lights, the leader), once a body
    /// standing in the lane has held the bike long enough to go round it; the metres to the left it then rides aside.
    float Contornar(float limite, float resto, float v, float dt, float& desvio);
    void Gravar(Vec3 P);
    void Flagrante();
    void Flagrar(Ref<SceneObject> jogador);

    Ref<MotoDaPolicia> m_Moto;
    Ref<Qzt_Waypoint> m_Alvo;
    Ref<Qzt_Waypoint> m_Depois;
    std::array<Vec3, k_Rastro> m_Rastro{};
    int m_RastroIni = 0;
    int m_RastroQtd = 0;
    float m_Proximo = 0;
    float m_Vendo = 0;
    std::array<RayHit, 10> m_Toques{};
    /// The town round the ray that looks for a light ahead, which moves little from one frame to the next.
    mutable Physics::NearbyStatics m_PertoDoSinal;
    /// What `NaFrente` saw of bodies that stand still: the limit they set, and the one the moving bodies set.
    float m_LimiteParados = 0;
    float m_LimiteMoveis = 0;
    float m_Retida = 0;
    float m_Contornando = 0;
};

} // namespace ZavivuvAzuv
