#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// Keeps a rear shock's two halves on one line as the swing arm moves: the body, hung from the frame, and the rod,
/// hung from the swing arm, each turn about their own eyelet to face the other's, so the rod slides in the body.
class AmortecedoresDaMoto : public Behaviour {
public:
    /// After the bridge, the hands, the pedals and the swing arm's own linkage.
    static constexpr int kOrder = 15010;
    /// Smaller changes of both angles are not applied, in degrees.
    static constexpr float k_AnguloMinimo = 0.002f;

    Ref<Transform> corpo; ///< Its parent is the frame.
    Ref<Transform> haste; ///< Its parent is the swing arm.
    // Each piece's eyelet, lateral axis and the direction of the other eyelet at rest, in the piece's own space.
    Vec3 olhalDoCorpo{0, 0.00026565f, 0.00041882f};
    Vec3 olhalDaHaste{0, -0.00014255f, -0.00024341f};
    Vec3 eixoDoCorpo = Vec3::right();
    Vec3 eixoDaHaste = Vec3::right();
    Vec3 direcaoDoCorpo{0, -0.5230533f, -0.8523f};
    Vec3 direcaoDaHaste{0, -0.5230533f, -0.8523f};

    /// Degrees from each piece's rest pose, as last applied.
    float AnguloDoCorpo = 0;
    float AnguloDaHaste = 0;

    bool Pronto() const { return m_Pronto; }
    /// After a setting changed.
    void Recalcular();
    /// The signed angle about `lateral` from `direcao` to `v` laid across it.
    static float Angulo(Vec3 direcao, Vec3 lateral, Vec3 v);

    void onCreate();
    void onEnable();
    void onLateUpdate();
    void onDisable();

private:
    struct Peca {
        Vec3 pos, esc;
        Quat rot;
        Vec3 olhalEsc, pivo, giro, lateralNoPai, direcaoNoPai;
    };

    bool Preparar();
    bool Derivar();
    static bool Derivar(Peca& peca, Vec3 olhal, Vec3 eixo, Vec3 direcao);
    void ConferirNaMalha(const Transform& peca, Vec3 olhal, std::string_view campo) const;
    static void Pousar(Transform& peca, const Peca& p, float graus);
    void Avisar(std::string_view texto) const;

    Peca m_Corpo, m_Haste;
    bool m_Pronto = false;
    bool m_Pousado = false;
};

} // namespace KelsaBikeIntegration
