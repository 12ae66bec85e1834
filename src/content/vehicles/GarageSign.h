#pragma once

namespace content {

/// Defines the template of the sign that floats over each garage.
void installGarageSign();

} // namespace content
