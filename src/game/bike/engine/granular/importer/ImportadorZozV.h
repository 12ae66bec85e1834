#pragma once

#include "game/bike/engine/granular/BancoGranular.h"
#include "game/bike/engine/granular/importer/Leitura.h"

namespace KelsaBikeIntegration::ImportadorZozV {

// Turns a vehicle audio pack, or a loose audio container, into a grain bank. It is for authoring: the running game
// never calls it. Any fault of the pack throws DadosInvalidos, and `log` receives the report whether or not it fails.

/// `pipocosDoModeloKc` looks for the reference pack's pops when the pack names none of its own.
BancoGranular Importar(Bytes rpf, std::string_view nomeDoArquivo, bool pipocosDoModeloKc, std::string& log);
BancoGranular Importar(Bytes rpf, std::string_view nomeDoArquivo, std::string& log);
BancoGranular Importar(Bytes rpf, std::string& log);
/// Also throws for an empty path or a file that cannot be read.
BancoGranular Importar(const std::string& caminho, std::string& log);

} // namespace KelsaBikeIntegration::ImportadorZozV
