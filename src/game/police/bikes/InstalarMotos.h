#pragma once

namespace ZavivuvAzuv {

/// Registers the start-up resets of the police motorcycles.
void InstalarMotos();

} // namespace ZavivuvAzuv
