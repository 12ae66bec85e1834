#pragma once

namespace KelsaUI {

/// The ceiling on texture sizes, in mip levels left out.
class LimiteDeTexturas {
public:
    /// The level's authored limit plus `reducao`. It is written to every level, so that a later switch keeps it.
    static void Aplicar(int nivel, int reducao);
    /// The ceiling last written; -1 before any.
    static int Atual();
};

} // namespace KelsaUI
