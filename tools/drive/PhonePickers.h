#pragma once

#include "engine/core/Json.h"

#include <functional>
#include <string>
#include <vector>

namespace drive {

/// Where the phone's side of a picker puts its copy of the chosen file, from the call's arguments; `number` counts
/// the copies made.
using PhonePicker =
    std::function<std::string(const std::vector<engine::Json>& arguments, const std::string& chosen, int number)>;

/// A picker method of the app's classes on the simulated phone, held open until `pick` answers it.
void holdPhonePicker(const std::string& method, PhonePicker placeCopy);

} // namespace drive
