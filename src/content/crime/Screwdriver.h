#pragma once

namespace content {

/// The screwdriver that the mechanic's pose can turn at a lock, "XJ6/ChaveDeFenda".
void installScrewdriver();

} // namespace content
