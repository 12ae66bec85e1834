#pragma once

#include "engine/Prelude.h"

namespace KelsaSomAutomotivo {

/// The platform's audio picker.
class SeletorDeAudio {
public:
    /// Under the cache folder: where it leaves its copy of the chosen file.
    static constexpr const char* Pasta = "importar_audio";

    /// The copy's path, a suggested name and an error. A cancelled pick leaves all three empty.
    using Resposta = Callback<const std::string&, const std::string&, const std::string&>;

    static bool Disponivel();
    static void Escolher(Resposta resposta);
};

} // namespace KelsaSomAutomotivo
