#pragma once

#include "engine/Prelude.h"

#include <functional>
#include <optional>

namespace KelsaVadarez {

/// The device's picture picker. The answer, on the main thread, is the path of a PNG or JPG copy in the cache
/// folder, or none with the platform's reason (empty when the player cancelled).
class SeletorDeImagem {
public:
    static constexpr std::string_view k_Classe = "com.kelsa.vadarez.SeletorDeImagem";

    using AoEscolher = std::function<void(std::optional<std::string> caminho, std::string erro)>;

    static bool Disponivel();
    /// Nothing happens without a callback.
    static void Escolher(AoEscolher fim);
};

} // namespace KelsaVadarez
