#pragma once

#include "engine/Prelude.h"
#include "engine/core/Result.h"

namespace KelsaIdioma {

/// Portuguese texts and their translations.
using Pares = std::map<std::string, std::string>;

/// Reads one flat JSON object of strings. It is lenient, so that a slip in a table costs an entry and not the
/// language: other values are skipped, and only a bad "\u" escape is an error.
Result<Pares> LerJson(std::string_view json);

} // namespace KelsaIdioma
