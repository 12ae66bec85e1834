#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// A job app in the store.
struct Emprego {
    std::string Id;
    std::string App;
    std::string Cargo;
    std::string Descricao;
    std::string Icone;
    std::string Cor;     ///< RRGGBB.
    bool Pronto = false; ///< Else it is coming soon.
    int Megas = 0;
};

/// The job apps that the player can download, and which of them he has.
class LojaDeEmpregos {
public:
    static Static<Event<>> AoMudar;

    static std::span<const Emprego> Empregos();
    static int Quantos() { return int(Empregos().size()); }
    /// An empty row out of range.
    static Emprego Ler(int indice);
    static bool NoCatalogo(std::string_view id);
    static bool Pronto(std::string_view id);
    /// True for the empty id: apps outside the store are always there.
    static bool Instalado(std::string_view id);

    /// False unless the app is ready and not installed yet.
    static bool Instalar(std::string_view id);
    static void Desinstalar(std::string_view id);
    static void InstalarTudo();
    static void DesinstalarTudo();
};

} // namespace KelsaTrabalhos
