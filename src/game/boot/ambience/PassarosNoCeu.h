#pragma once

#include "engine/Prelude.h"

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine

namespace KelsaSom {

/// Sends a small flock past the player now and then, on clear days. The flock is one mesh; a shader flaps the wings.
class PassarosNoCeu : public Behaviour {
public:
    static void NoBoot();
    static void CriarSozinho();

    void onCreate();
    void onEnable() { Scenes::loaded.add(this, &PassarosNoCeu::AoCarregarCena); }
    void onDisable() { Scenes::loaded.remove(this, &PassarosNoCeu::AoCarregarCena); }
    void onUpdate();
    void onDestroy();

private:
    void AoCarregarCena(Scene cena, LoadMode modo);
    void TentarComecar();
    void Comecar(Vec3 centro);
    void MontarBando(int aves);
    void Voar();
    void Esperar(float segundos);

    Vec2i m_Quantidade{3, 5};
    float m_Envergadura = 0.9f;
    Color m_Cor{0.07f, 0.07f, 0.08f};
    Vec2 m_Espera{35, 90};
    float m_PrimeiraEspera = 15;
    Vec2 m_Velocidade{10, 15};
    Vec2 m_Altura{40, 75}; ///< Above the player.
    float m_AlturaMinima = 32;
    Vec2 m_DistanciaLateral{35, 140};
    float m_MeiaRota = 260;
    float m_NoiteMaxima = 0.15f;

    Ref<Transform> m_Bando;
    Ref<MeshRenderer> m_Renderer;
    Asset<Mesh> m_Malha;
    bool m_Voando = false;
    float m_ProximaPassagem = 0;
    Vec3 m_Inicio, m_Fim, m_Lado;
    float m_Total = 0;
    float m_Percorrido = 0;
    float m_VelocidadeAtual = 0;
    float m_EscalaEscrita = 1;
    float m_BrilhoEscrito = -1;
};

} // namespace KelsaSom
