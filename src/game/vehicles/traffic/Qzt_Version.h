#pragma once

/// The version of the traffic's data formats.
struct Qzt_Version {
    static constexpr const char* version = "V2.0";
};
