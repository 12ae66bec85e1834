#pragma once

#include "engine/Prelude.h"

#include <functional>
#include <optional>

namespace KelsaVadarez {

/// The bridge to the device's own file screens: the folder where share files are written and picked files copied,
/// the share sheet, the picker for one kind of share file, the files the phone kept when it closed the game during
/// a pick, and deleting copies once used. On the desktop the picker is the game's own and sharing saves the file in
/// `PastaNoComputador`. Main thread.
class ArquivosDoAparelho {
public:
    static constexpr double k_HorasDoGuardado = 24.0;
    static constexpr std::string_view k_Classe = "com.kelsa.vadarez.ArquivoDaVadarez";

    using AoCompartilhar = std::function<void(bool ok, std::string erro)>;
    /// The copy's path, or none; none with an empty error is a cancel.
    using AoAbrir = std::function<void(std::optional<std::string> caminho, std::string erro)>;

    static bool Disponivel();
    /// The desktop saves shared files in a folder rather than handing them to another app.
    static bool SoGrava();
    static std::string PastaNoComputador();
    /// Created whenever it is asked for.
    static std::string PastaTemporaria();

    static void Compartilhar(const std::string& caminho, std::string_view titulo, AoCompartilhar fim);
    /// The picker for bike share files.
    static void Abrir(AoAbrir fim);
    static void Abrir(AoAbrir fim, std::string_view titulo, std::string_view extensao);

    /// ".nq2moto" gives "nq2moto"; "arquivo" when no letter or digit is left.
    static std::string Tipo(std::string_view extensao);
    /// The newest kept file of that kind, deleting those older than a day.
    static std::optional<std::string> Guardado(std::string_view extensao);
    static std::string MarcarAvisado(const std::string& caminho);
    static bool JaAvisado(std::string_view caminho);
    /// Deletes a picked copy, and nothing outside the temporary folder.
    static void ApagarCopia(const std::string& caminho);
    /// "importar_" + 32 random hex digits + the extension: a picked copy's name.
    static std::string NomeDeCopia(std::string_view extensao);
    /// Whether `caminho` lies inside `pasta`, by whole path elements.
    static bool DentroDe(std::string_view caminho, std::string_view pasta);
};

} // namespace KelsaVadarez
