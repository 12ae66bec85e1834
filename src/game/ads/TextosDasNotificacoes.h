#pragma once

#include <span>

namespace KelsaNotificacoes {

struct Novidade {
    const char* titulo;
    const char* texto;
};

/// What the notifications say, in one language.
struct TextosDasNotificacoes {
    const char* TituloDaRecompensa;
    const char* TextoDaRecompensa;
    const char* DescricaoDoCanal;
    std::span<const Novidade> Novidades;

    /// Portuguese for an unknown language.
    static const TextosDasNotificacoes& NoIdiomaSalvo();
};

} // namespace KelsaNotificacoes
