#pragma once

#include "game/car/Vekt_Component.h"

class Vekt_AI;
class Vekt_BodyTilt;
class Vekt_Exhausts;
class Vekt_Exterior_Cameras;
class Vekt_FuelTank;
class Vekt_Limiter;
class Vekt_Nos;
class Vekt_Recorder;
class Vekt_TrailerAttacher;
class Vekt_Visual_Dashboard;
class Vekt_WheelBlur;

/// Holds a car's optional parts. Each is the one that registered last, or else the first on a direct child.
class Vekt_OtherAddons : public Vekt_Component {
public:
    static constexpr int kOrder = -5;

    Ref<Vekt_Nos> Nos();
    Ref<Vekt_Visual_Dashboard> Dashboard();
    Ref<Vekt_Exterior_Cameras> ExteriorCameras();
    Ref<Vekt_Exhausts> Exhausts();
    Ref<Vekt_AI> AI();
    Ref<Vekt_Recorder> Recorder();
    Ref<Vekt_TrailerAttacher> TrailAttacher();
    Ref<Vekt_Limiter> Limiter();
    Ref<Vekt_WheelBlur> WheelBlur();
    Ref<Vekt_FuelTank> FuelTank();
    Ref<Vekt_BodyTilt> BodyTilt();

    static bool IsAddon(Vekt_Component& part);
    /// Puts an add-on in the slot of its kind.
    void Adopt(Vekt_Component& part) { m_slots.take(part); }

private:
    struct Slots {
        Ref<Vekt_Nos> _nos;
        Ref<Vekt_Visual_Dashboard> _dashboard;
        Ref<Vekt_Exterior_Cameras> _exteriorCameras;
        Ref<Vekt_Exhausts> _exhausts;
        Ref<Vekt_AI> _AI;
        Ref<Vekt_Recorder> _recorder;
        Ref<Vekt_TrailerAttacher> _trailerAttacher;
        Ref<Vekt_Limiter> _limiter;
        Ref<Vekt_WheelBlur> _wheelBlur;
        Ref<Vekt_FuelTank> _fuelTank;
        Ref<Vekt_BodyTilt> _bodyTilt;

        /// False for a part of any other kind.
        bool take(Vekt_Component& part);
    };

    Slots m_slots;
};
