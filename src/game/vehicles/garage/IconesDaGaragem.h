#pragma once

#include "engine/Prelude.h"

#include <unordered_set>

namespace KelsaVeiculos {

/// Floats a turning, bobbing sign over every garage but the standard house's, to be seen from the street.
class IconesDaGaragem : public Behaviour {
public:
    /// The sign's template.
    static constexpr const char* k_Modelo = "PointGaragem";
    /// The name of its mesh, by which a sign already placed in the scene is known.
    static constexpr const char* k_NomeDaMalha = "PointGaragem";

    float m_Folga = 0.6f;    ///< Metres above the garage's top.
    float m_Balanco = 0.25f; ///< Metres.
    float m_GiroPorSegundo = 60;

    static void AoIniciar();
    static bool TemNomeDePonto(std::string_view nome);

    void onCreate();
    void onStart();
    void onLateUpdate();

private:
    struct Icone {
        Ref<Transform> Objeto;
        std::optional<Ref<Transform>> Alvo; ///< None for a sign that was placed in the scene.
        Vec3 Base;
        float Fase = 0; ///< Radians.
        float Giro = 0;
    };

    void Varrer(Ref<SceneObject> modelo);
    void Animar(Icone& icone) const;

    std::vector<Icone> m_Icones;
    std::unordered_set<Ref<Transform>> m_Vistos; ///< Garage points already given a sign.
};

} // namespace KelsaVeiculos
