#pragma once

#include "engine/Prelude.h"

#include <memory>
#include <vector>

namespace onfoot {
class CharacterMotor;
}

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaBlitz {
class LugarDaBlitz;
class PolicialDaBlitz;
enum class TipoDeVia : int;
} // namespace KelsaBlitz

namespace KelsaGuincho {

class CargaDoGuincho;
class GuinchoDaCena;

/// The road-side plan of the impound scene, worked out once from where the vehicle stands at the road block: the
/// flatbed comes up from behind in a lane clear of the vehicle, passes it, changes into its lane ahead, stops,
/// reverses until the lowered platform meets the ground just before the vehicle, and later leaves in the leaving lane.
/// Also which of the block's cones stand in its way, and the move of the vehicle to the block's safe spot.
/// Everything is in the place's frame: along `Frente` from the place point, lateral towards the kerb.
class PlanoDoGuincho {
public:
    /// Who the safe-spot move moves; whatever is missing is skipped.
    struct QuemVaiAoLugarSeguro {
        std::shared_ptr<CargaDoGuincho> Carga;
        Ref<KelsaVeiculos::VeiculoDaGaragem> Veiculo;
        Ref<KelsaBikeIntegration::LqmBikeDriveSource> Moto;
        Ref<SceneObject> Personagem;
        Ref<onfoot::CharacterMotor> Locomocao;
        Ref<KelsaBlitz::PolicialDaBlitz> Policial;
        /// The scene runs without the truck.
        bool SemGuincho = false;
        /// The truck to put back at the start of the new path, and the block whose cones are hidden again.
        Ref<GuinchoDaCena> Guincho;
        Ref<SceneObject> RaizDaBlitz;
    };

    /// Every field from the load's current measures; nothing without a place or a load.
    void Planejar(const KelsaBlitz::LugarDaBlitz* lugar, const CargaDoGuincho* carga);
    /// (start, end) along of the truck's path at that place.
    static Vec2 Limites(std::string_view idDoLugar);
    /// Lateral of the passing lane for a vehicle at that lateral.
    static float FaixaLivre(KelsaBlitz::TipoDeVia tipo, float latDoVeiculo);
    /// (lateral, slope) of the arrival path at that along.
    Vec2 LatChegando(float a) const;
    /// (lateral, slope) of the leaving path.
    Vec2 LatSaindo(float a) const;
    /// Poses the truck at (a, lat) of the path, with the slope's heading.
    void PousarGuincho(GuinchoDaCena* guincho, float a, float lat, float inclinacao) const;
    /// Hides the cones of the block in the truck's way (a fresh list; nothing is shown).
    void EsconderCones(const Ref<SceneObject>& raizDaBlitz);
    /// Shows again every cone this plan hid, and forgets them.
    void MostrarCones();
    /// The truck's footprint, rear limit included.
    static bool DentroDoGuincho(Vec3 ponto, Vec3 pontoDoGuincho, Vec3 frenteDoGuincho, float limiteDeTras);
    /// The move to the block's safe spot; true when something moved (the scene then restarts its truck state at
    /// `m_AInicio`, `m_LatPass` and cuts the camera). The truck is already posed there and the cones rehidden.
    bool LevarAoLugarSeguro(const QuemVaiAoLugarSeguro& quem);

    const KelsaBlitz::LugarDaBlitz* L = nullptr;

    float m_ABase = 0;
    float m_LatV = 0;
    float m_ATopo = 0;
    float m_S = 0;
    float m_P1 = 0;
    float m_ALc = 0;
    float m_Lc = 0;
    float m_LatPass = 0;
    float m_LatFinal = 0;
    float m_AInicio = 0;
    float m_AFim = 0;
    float m_LatSaida = 0;
    float m_ASaidaLc = 0;
    float m_LsSaida = 0;
    float m_DeslizeAlvo = 0;
    float m_ThetaAlvo = 0;
    float m_LatCam = 0;
    float m_YBase = 0;
    std::vector<Ref<SceneObject>> m_ConesEscondidos;
};

} // namespace KelsaGuincho
