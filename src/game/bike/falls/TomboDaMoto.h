#pragma once

#include "engine/Prelude.h"

#include "game/bike/falls/CascoDaMoto.h"

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Knows where a fallen bike touches the ground.
class TomboDaMoto : public Behaviour {
public:
    /// After the bike has been posed for the frame.
    static constexpr int kOrder = 15200;

    float meiaLarguraDoPneu = 0.06f;

    /// How far the bike's lowest point is above the ground under it; nothing when there is no ground.
    std::optional<float> FolgaDoCasco();
    /// Builds the hull that the bike goes over on, from the pose in which it stood on `chao`. Its first point is
    /// `apoioLocal`, where the tail touches. It is used for the clearance until `Cancelar`.
    const CascoDaMoto& MontarCasco(Vec3 apoioLocal, const Pose& gravada, const Plane& chao);
    /// Forgets both hulls.
    void Cancelar();

    void onCreate();
    void onLateUpdate();

private:
    void MontarApoio();
    std::optional<Plane> MedirChaoEm(Vec3 ponto) const;

    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    std::optional<CascoDaMoto> m_Casco;
    /// The whole bike as it is now; parts may come and go while it is ridden.
    std::optional<CascoDaMoto> m_Apoio;
};

} // namespace KelsaBikeIntegration
