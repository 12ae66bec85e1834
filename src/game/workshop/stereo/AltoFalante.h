#pragma once

#include "engine/Prelude.h"

namespace KelsaSomAutomotivo {

class SomAutomotivo;

/// Pushes a speaker's cones in and out with the bass of the stereo it belongs to.
class AltoFalante : public Behaviour {
public:
    struct Cone {
        Ref<Transform> T;
        Vec3 Posicao;
        Vec3 Escala;
        Vec3 Frente; ///< In its parent's frame.
        int Eixo = 2;
        float Profundidade = 0; ///< 0 for a cone that moves instead of stretching.
    };

    Ref<SomAutomotivo> m_Som;
    float m_Curso = 0.015f;
    float m_Tremida = 0.012f;
    float m_Intensidade = 1;
    bool m_Inverter = false;
    bool m_CriarSomSeNaoHouver = true;
    std::vector<Ref<Transform>> m_ConesSalvos;
    std::vector<Vec3> m_PosicaoSalva;
    std::vector<Vec3> m_EscalaSalva;

    static constexpr float k_EscalaMin = 0.3f;
    static constexpr float k_EscalaMax = 1.7f;
    static constexpr float k_ProfundidadeMin = 0.005f;
    static constexpr float k_DistanciaDoDono = 2.5f;

    void onCreate();
    void onEnable();
    void onDisable();
    void onLateUpdate();
    void onParentChanged();

    float Intensidade() const { return m_Intensidade; }
    void SetIntensidade(float intensidade);
    int QuantosCones() const { return int(m_Cones.size()); }
    /// False when the stored rest pose already matches.
    bool CapturarRepouso();
    static float MedirProfundidade(Ref<Transform> cone);

    /// Alternates sign every frame, with a magnitude between 0.6 and 1.
    static float Tremida();

private:
    void Preparar();
    std::vector<Ref<Transform>> AcharTransformsDeCone();
    void MedirCone(Cone& cone);
    Ref<SomAutomotivo> Som();
    Ref<SceneObject> HospedeDoSom();
    void Repousar();

    Transient<std::vector<Cone>> m_Cones;
    Ref<SomAutomotivo> m_Achado;
    Ref<SceneObject> m_MeuVeiculo;
    double m_ProximaBusca = 0;
};

} // namespace KelsaSomAutomotivo
