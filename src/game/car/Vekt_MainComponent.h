#pragma once

#include "engine/Prelude.h"

class Vekt_Axles;
class Vekt_Gearbox;
class Vekt_Input;
class Vekt_Lights;

/// Finds the parts of a car. A missing part is null.
class Vekt_MainComponent : public Behaviour {
public:
    Ref<Vekt_Input> Inputs();
    Ref<Vekt_Axles> AxleManager();
    Ref<Vekt_Gearbox> Gearbox();
    Ref<Vekt_Lights> Lights();
};
