#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// The rider's left hand reaching for the ignition key and turning it. One gesture at a time for the whole game; the
/// engine starts or stops at the turn.
class ChaveDaMoto : public Behaviour {
public:
    /// After the bridge, the hands, pedals, shocks, tricks and the tip-over; before the helmet and the fallen body.
    static constexpr int kOrder = 15250;

    /// Where a bike model's key is, in the frame of the part that carries the grips.
    struct Ignicao {
        Vec3 Ponto;
        Vec3 Eixo = Vec3::up(); ///< Points out of the lock.
        float Cabeca = 0.035f;  ///< How far along the axis the fingers hold it.
        bool Marcada = false;   ///< The model carries a "PointT".
    };

    static constexpr float k_Ida = 0.32f;
    static constexpr float k_Giro = 0.3f;
    static constexpr float k_Volta = 0.3f;
    static constexpr float k_GiroDaChave = 40;
    static constexpr float k_CabecaDaChave = 0.035f;
    static constexpr float k_CabecaNoPointT = 0.005f;
    static constexpr float k_PalmaNoBraco = 0.7f;
    static constexpr float k_Arco = 0.05f;
    static constexpr float k_Alcance = 0.99f;
    static constexpr float k_ClaviculaMaxima = 18, k_ClaviculaNoPointT = 30;
    static constexpr float k_InclinacaoMaxima = 18, k_InclinacaoNoPointT = 20;
    static constexpr float k_FolgaDaPinca = 0.23f;
    /// Degrees between the hand's forward direction and each finger bone in the pinch: index, middle, ring, little.
    static constexpr float k_Dobra[4][3] = {{40, 100, 128}, {58, 135, 168}, {64, 142, 175}, {70, 150, 182}};

    /// While set no gesture starts and a running one is dropped without its action. The arrest and the surrender set
    /// it; it also tells the helmet that the player has given himself up.
    static Static<bool> s_Travada;

    /// On any bike.
    static bool Girando();
    static bool GirandoNa(Ref<LqmBikeDriveSource> moto);
    /// 0..1: how far the rider's hand is at that bike's key.
    static float PesoDaMaoNaChave(Ref<LqmBikeDriveSource> moto);
    /// During an arrest the key cannot be turned.
    static bool Travada();
    static void SetTravada(bool travada) { *s_Travada = travada; }
    /// Runs `acao` as the key turns, or at once when the rider cannot make the gesture.
    static void Girar(Ref<LqmBikeDriveSource> moto, Callback<> acao);
    /// Ends a running gesture now; its action runs only when asked and not run yet.
    static void Cancelar(bool fazerAAcao);
    /// World centre and unit axis of the bike's key; false, both zero, without its grip frame.
    static bool PontoDaChave(Ref<LqmBikeDriveSource> moto, Vec3& centro, Vec3& eixo);
    static float CabecaDaChave(Ref<LqmBikeDriveSource> moto);
    static bool TemPointT(Ref<LqmBikeDriveSource> moto);
    /// The hand's weight and the key's angle in degrees, that many seconds into a gesture.
    static float PesoNoTempo(float t);
    static float AnguloNoTempo(float t, bool ligando);
    static void NoBoot();

    void onLateUpdate();
    void onDestroy();

private:
    static Ref<ChaveDaMoto> Instancia();
    static std::string ModeloDe(Ref<LqmBikeDriveSource> moto);
    static std::optional<Ignicao> MedirNoModelo(const std::string& modelo, Ref<LqmBikeDriveSource> moto);
    static Ref<Transform> MarcaDe(Ref<LqmBikeDriveSource> moto);
    static Vec3 IgnicaoPorModelo(const std::string& modelo);

    void Comecar(Ref<LqmBikeDriveSource> moto, Callback<> acao);
    void Terminar();
    void AdotarOssos(Ref<Animator> animador);
    void MedirPinca();
    bool EixosDaMao(Vec3& frente, Vec3& atravessado) const;
    void Pose(float peso, float angulo);
    float Necessario(Vec3 pivo, Vec3 eixo, Vec3 alvo, float alcance, float limite) const;
    void Braco(Vec3 alvo, Vec3 polo);
    Vec3 Dedos(float peso);

    Ref<LqmBikeDriveSource> m_Moto;
    Transient<Callback<>> m_Acao;
    float m_Inicio = 0;
    bool m_Fez = false;
    bool m_Ligando = true;
    Ref<Animator> m_Animador;
    Ref<Transform> m_Clavicula, m_Ombro, m_Cotovelo, m_Mao, m_Cintura, m_OmbroD, m_CotoveloD, m_MaoD;
    std::array<Ref<Transform>, 15> m_Dedos;
    std::array<Quat, 15> m_DedosAntes;
    Vec3 m_PincaNaMao;
    float m_Cabeca = k_CabecaDaChave;
    float m_ClaviculaMaxima = k_ClaviculaMaxima;
    float m_InclinacaoMaxima = k_InclinacaoMaxima;
};

} // namespace KelsaBikeIntegration
