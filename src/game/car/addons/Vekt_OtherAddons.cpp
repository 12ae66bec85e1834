/*
 * Finds a car's optional parts on request and sorts newly offered ones into slots by kind. A
 * getter passes its own slot and this component to one shared lookup, and Adopt and the setters
 * write to those same slots. What a setter or Adopt stored is therefore what the lookup is given
 * next time.
 */
#include "game/car/addons/Vekt_OtherAddons.h"

#include "game/car/addons/Vekt_BodyTilt.h"
#include "game/car/addons/Vekt_FuelTank.h"
#include "game/car/addons/Vekt_Limiter.h"
#include "game/car/addons/Vekt_Nos.h"
#include "game/car/ai/Vekt_AI.h"
#include "game/car/camera/Vekt_Exterior_Cameras.h"
#include "game/car/effects/Vekt_Exhausts.h"
#include "game/car/effects/Vekt_WheelBlur.h"
#include "game/car/replay/Vekt_Recorder.h"
#include "game/car/trailer/Vekt_TrailerAttacher.h"
#include "game/car/ui/Vekt_Visual_Dashboard.h"
#include "game/car/util/PartSlots.h"
#include "game/car/util/Vekt_TryGetComponentInChildren.h"

using Children = Vekt_TryGetComponentInChildren;

Ref<Vekt_Nos> Vekt_OtherAddons::Nos() {
    return Children::Cached(m_slots._nos, *this);
}

Ref<Vekt_Visual_Dashboard> Vekt_OtherAddons::Dashboard() {
    return Children::Cached(m_slots._dashboard, *this);
}

Ref<Vekt_Exterior_Cameras> Vekt_OtherAddons::ExteriorCameras() {
    return Children::Cached(m_slots._exteriorCameras, *this);
}

Ref<Vekt_Exhausts> Vekt_OtherAddons::Exhausts() {
    return Children::Cached(m_slots._exhausts, *this);
}

Ref<Vekt_AI> Vekt_OtherAddons::AI() {
    return Children::Cached(m_slots._AI, *this);
}

Ref<Vekt_Recorder> Vekt_OtherAddons::Recorder() {
    return Children::Cached(m_slots._recorder, *this);
}

Ref<Vekt_TrailerAttacher> Vekt_OtherAddons::TrailAttacher() {
    return Children::Cached(m_slots._trailerAttacher, *this);
}

Ref<Vekt_Limiter> Vekt_OtherAddons::Limiter() {
    return Children::Cached(m_slots._limiter, *this);
}

Ref<Vekt_WheelBlur> Vekt_OtherAddons::WheelBlur() {
    return Children::Cached(m_slots._wheelBlur, *this);
}

Ref<Vekt_FuelTank> Vekt_OtherAddons::FuelTank() {
    return Children::Cached(m_slots._fuelTank, *this);
}

Ref<Vekt_BodyTilt> Vekt_OtherAddons::BodyTilt() {
    return Children::Cached(m_slots._bodyTilt, *this);
}

bool Vekt_OtherAddons::IsAddon(Vekt_Component& part) {
    // The part goes into a temporary set of slots that is then thrown away. The test thus shares
    // its list of kinds with Adopt, and leaves the slots of real cars untouched.
    return Slots().take(part);
}

bool Vekt_OtherAddons::Slots::take(Vekt_Component& part) {
    // A new kind of add-on needs its slot listed here too; otherwise IsAddon answers false for it
    // and Adopt leaves its slot as it was.
    return storeByKind(part, _recorder, _exhausts, _limiter, _nos, _trailerAttacher, _dashboard, _exteriorCameras, _AI,
                       _wheelBlur, _fuelTank, _bodyTilt);
}
