#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The name a job's texts give one of its objects, or a job by the name that holds its lock: a work car or trailer
/// is found by its model's name, and a job's lock may be held under an id, neither of which a player should read. The
/// name is Portuguese and is translated with the text around it. An object without a name of its own keeps the one it
/// has.
std::string_view NomeNoTexto(std::string_view objeto);

} // namespace KelsaTrabalhos
