#pragma once

#include "engine/Prelude.h"

namespace engine {
class Sprite;
}

namespace KelsaVadarez {

/// The workshop's part icons, by key, made once from the pictures under "IconesDasPecas/" and kept for the run.
class IconesDasPecas {
public:
    static constexpr std::string_view k_Pasta = "IconesDasPecas/";
    static constexpr std::string_view k_Generico = "peca";

    /// The icon of a part, the generic one when it has none of its own; null when even that is missing.
    static Asset<Sprite> Carregar(std::string_view id, std::string_view nome);
    /// Which picture a part takes: its id when the table knows it, else a word of its id or name.
    static std::string Chave(std::string_view id, std::string_view nome);
    /// Every key a part can get.
    static std::vector<std::string_view> Chaves();
};

} // namespace KelsaVadarez
