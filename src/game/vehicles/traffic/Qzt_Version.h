#pragma once

#include "engine/Prelude.h"

/// Marks an object with the version of the traffic's data formats that it was made for.
class Qzt_Version : public Behaviour {
public:
    std::string version = "V2.0";
};
