#pragma once

/// The version of the car physics.
struct Vekt_Version {
    static constexpr const char* version = "D3.1.0"; // not translated
};
