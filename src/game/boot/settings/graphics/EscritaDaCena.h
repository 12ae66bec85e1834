#pragma once

#include "engine/Prelude.h"

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"

namespace engine {
class ReflectionProbe;
}
namespace camera_rig {
class VirtualCamera;
}

namespace KelsaUI {

struct EstadoGrafico;

/// Writes the graphics settings into the scene's cameras, lenses, fog and reflection probes. Each is pictured the first
/// time it is met and never again while it lives: a second look would take a lowered value for the authored one.
class EscritaDaCena {
public:
    void Escrever(const EstadoGrafico& estado);

    /// Metres: the shortest far plane last written, else the distance setting.
    float Alcance(const EstadoGrafico& estado) const;

    void TrocarDeCena();
    /// Has the next write look for new virtual cameras.
    void RelistarLentes() { m_LentesListadas = false; }
    void FotografarLentesEm(const SceneObject& raiz);

private:
    struct FotoDaCamera {
        float Longe;
        bool Sombras;
        bool Pos;
        Antialiasing Aa;
    };

    void EscreverCameras(const EstadoGrafico& estado);
    void EscreverLentes(const EstadoGrafico& estado);
    void EscreverNeblina(const EstadoGrafico& estado);
    void EscreverSondas(const EstadoGrafico& estado);
    void FotografarLentes(const std::vector<Ref<camera_rig::VirtualCamera>>& lentes);
    void Contar(float autorado, float escrito);

    std::unordered_map<Ref<Camera>, FotoDaCamera> m_Cameras;
    std::unordered_map<Ref<camera_rig::VirtualCamera>, float> m_Lentes; ///< Authored far planes.
    std::unordered_map<Ref<ReflectionProbe>, bool> m_Sondas;            ///< Authored as enabled.
    std::optional<Fog> m_Neblina;
    bool m_LentesListadas = false;
    bool m_SondasListadas = false;
    // The shortest far planes, as written and as authored.
    float m_AlcanceEfetivo = math::kInfinity;
    float m_AutoradoEfetivo = math::kInfinity;
};

} // namespace KelsaUI
