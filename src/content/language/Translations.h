#pragma once

namespace content {

/// Defines the tables "Idioma/es" and "Idioma/en", merged from every area's file in assets/data/Idioma.
void installTranslations();

} // namespace content
