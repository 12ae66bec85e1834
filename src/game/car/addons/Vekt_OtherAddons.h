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

    // Each replaces what the getter hands out, so that a part can be swapped without moving objects.
    void SetNos(Ref<Vekt_Nos> part) { m_slots._nos = part; }
    void SetDashboard(Ref<Vekt_Visual_Dashboard> part) { m_slots._dashboard = part; }
    void SetExteriorCameras(Ref<Vekt_Exterior_Cameras> part) { m_slots._exteriorCameras = part; }
    void SetExhausts(Ref<Vekt_Exhausts> part) { m_slots._exhausts = part; }
    void SetAI(Ref<Vekt_AI> part) { m_slots._AI = part; }
    void SetRecorder(Ref<Vekt_Recorder> part) { m_slots._recorder = part; }
    void SetTrailAttacher(Ref<Vekt_TrailerAttacher> part) { m_slots._trailerAttacher = part; }
    void SetLimiter(Ref<Vekt_Limiter> part) { m_slots._limiter = part; }
    void SetWheelBlur(Ref<Vekt_WheelBlur> part) { m_slots._wheelBlur = part; }
    void SetFuelTank(Ref<Vekt_FuelTank> part) { m_slots._fuelTank = part; }
    void SetBodyTilt(Ref<Vekt_BodyTilt> part) { m_slots._bodyTilt = part; }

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
