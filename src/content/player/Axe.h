#pragma once

namespace content {

/// The lumberjack's axe, as an `onfoot::ItemType` and as the template that shows it.
inline constexpr const char* kAxe = "Itens/Machado";

void installAxe();

} // namespace content
