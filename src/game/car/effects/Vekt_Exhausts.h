#pragma once

#include "game/car/Vekt_Component.h"

class Vekt_Exhaust;

/// Holds a car's tail pipes.
class Vekt_Exhausts : public Vekt_Component {
public:
    static constexpr int kOrder = -5;

    const std::vector<Ref<Vekt_Exhaust>>& Exhaust() const { return _exhausts; }
    /// Every pipe below this, inactive ones too.
    void GetAllExhausts();

    void onCreate();

private:
    std::vector<Ref<Vekt_Exhaust>> _exhausts;
};
