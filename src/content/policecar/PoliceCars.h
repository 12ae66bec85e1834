#pragma once

namespace content {

/// The chase car's and the patrol car's paths.
inline constexpr const char* kChaseCar = "ZavivuvAzuv/AI Viatura Vezudore";
inline constexpr const char* kPatrolCar = "ZavivuvAzuv/Patrulha Vezudore";
/// The chase car with nobody in its seats, for a player to get into and drive.
inline constexpr const char* kEmptyChaseCar = "ZavivuvAzuv/AI Viatura Vezudore Vazia";
/// The chase car with an officer who aims and shoots, and its impact effects: a scene for tests and the driver.
inline constexpr const char* kShooterCar = "ZavivuvAzuv/Testes/Viatura Atiradora";
inline constexpr const char* kSirenClip = "ZavivuvAzuv/Sirene";

/// Defines the police car templates and the siren.
void installPoliceCars();

} // namespace content
