/*
 * Offers the motorbike being ridden to the cruise commands and reports its wheelie angle. The bike
 * is looked up afresh on each request among the active drive sources, so nothing here needs
 * telling when the rider gets on or off. The cruise source wraps the bike it finds in an adapter,
 * which keeps that one bike for its whole life.
 */
#include "Commands.h"
#include "Cruise.h"
#include "Driver.h"

#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace drive {
namespace {

using Brivo_Pro::BrivoBikeController;

Ref<BrivoBikeController> riddenBike() {
    for (const auto& source : KelsaBikeIntegration::LqmBikeDriveSource::Ativas()) {
        if (source && source->Montado()) return source->m_BikeController;
    }
    return nullptr;
}

class CruisedBike : public CruisedVehicle {
public:
    explicit CruisedBike(Ref<BrivoBikeController> bike) : m_bike(bike) {}

    std::optional<Pose> pose() const override {
        // An empty pose tells that this bike is no longer the one ridden, even if another is. The
        // other readings use m_bike unasked.
        if (!m_bike || riddenBike() != m_bike) return std::nullopt;
        const Transform& frame = *m_bike->bikeReferences.Rotator;
        return Pose{frame.position() - frame.forward() * (m_bike->wheelbase / 2), frame.rotation()};
    }
    float speed() const override { return m_bike->localBikeVelocity.z; }
    float grip() const override { return 7; }
    float steeringFor(float curvature) const override {
        // The angle is the arctangent of curvature times wheelbase: 0.1 and 1.4 give about 8
        // degrees, or 0.4 of a 20 degree limit. The floor of 0.1 avoids dividing by zero.
        const float degrees = Brivo_Pro::AtanDeg(curvature * m_bike->wheelbase);
        return Brivo_Pro::ClampAbs(degrees / math::max(m_bike->EstercoMaximoAtual(), 0.1f), 1);
    }
    float steering() const override { return m_bike->curvaRampa; }
    float rpm() const override {
        const auto motor = m_bike->get<KelsaBikeIntegration::LqmBikeEngineSound>();
        return motor ? motor->Rpm() : 0;
    }
    int gear() const override {
        // Neutral reads as 0; without a gearbox component the controller's own gear is reported.
        const auto gearbox = KelsaBikeIntegration::CambioDaMoto::De(m_bike);
        return gearbox && gearbox->Neutro() ? 0 : m_bike->currentGear;
    }

private:
    Ref<BrivoBikeController> m_bike;
};

} // namespace

void addBikeCommands(Driver& driver) {
    cruiseSources().vehicles.push_back([]() -> std::unique_ptr<CruisedVehicle> {
        const Ref<BrivoBikeController> bike = riddenBike();
        return bike ? std::make_unique<CruisedBike>(bike) : nullptr;
    });
    driver.addField("wheelie", [] {
        const Ref<BrivoBikeController> bike = riddenBike();
        return bike ? bike->wheelieAngle : 0.0f;
    });
}

} // namespace drive
