#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// How badly the police want the player: 0 to 5 stars, raised by sight time and rams, lowered when they lose him.
/// The level is static so that anyone can read it; one component on the police object runs it.
class NivelDeProcura : public Behaviour {
public:
    /// What the police bring at one star count.
    struct Perfil {
        int Viaturas = 0;
        float SegundosParaOReforco = 0;
        bool Helicoptero = false;
        float VelocidadeMaximaKmh = 0;
        float AderenciaLateral = 0;
        float AderenciaNaEsquina = 0;
        float AjudaDeAlcance = 0;
        float DistanciaColando = 0;
        float AlcanceDeVisao = 0;
    };

    /// By star count; row 0 is never applied.
    static constexpr std::array<Perfil, 6> Perfis{{
        {0, 0, false, 0, 0, 0, 0, 0, 0},
        {1, 0, false, 175, 13, 10, 3, 10, 220},
        {2, 10, false, 195, 14, 11, 5, 9, 240},
        {2, 7, true, 215, 16, 13, 7, 8.5f, 260},
        {4, 4, true, 230, 17, 14, 9, 8, 280},
        {5, 3, true, 245, 18, 15, 11, 7.5f, 300},
    }};

    float SegundosPorEstrela = 40;
    float SegundosSemVerParaCair = 40;
    float SegundosPorEstrelaPerdida = 20;
    float SegundosParaPiscar = 3;
    float SegundosDeTregua = 90;

    /// Raised with the new star count after every change.
    static inline Static<Event<int>> AoMudar;

    static int Estrelas();
    /// 0..1 towards the next star, for the HUD.
    static float ProgressoDaProxima();
    /// Out of sight long enough that the HUD blinks the stars.
    static bool Caindo();
    static Ref<NivelDeProcura> Instancia();
    /// The test toggle holds five stars.
    static bool TesteCincoEstrelas();
    /// The profile in force: row 1 at 0 stars.
    static const Perfil& PerfilAtual();

    /// Sets the level when the police exist; does nothing otherwise.
    static void Forcar(int estrelas);
    /// A chase unit was rammed at that relative speed, m/s.
    static void BateuNaPolicia(float velocidadeRelativa);
    /// What the development key does: a pursuit forced at the player with so many stars and units placed on his
    /// trail out of sight (the key asks for five).
    static void IniciarTeste(int estrelas);
    /// Ends the test pursuit with no truce.
    static void EncerrarTeste();

    void Definir(int estrelas, std::string_view porque);
    /// Pushes the profile of the current level to the spawner, the coordinator and every chase unit.
    void Aplicar();

    static void Zerar();

    void onEnable();
    void onDisable();
    void onDestroy();
    void onUpdate();

private:
    void Avaliar();
    void Limpar();

    float m_Acumulado = 0;
    float m_UltimaQueda = -100;
    float m_UltimaBatida = -100;
    float m_Proxima = 0;
};

} // namespace ZavivuvAzuv
