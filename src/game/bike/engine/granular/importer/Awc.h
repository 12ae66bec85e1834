#pragma once

#include "game/bike/engine/granular/importer/Leitura.h"

#include <optional>

namespace KelsaBikeIntegration::ImportadorZozV {

inline constexpr uint32_t k_Awc = 0x54414441;
/// References carry other bits above a stream's id.
inline constexpr uint32_t k_MascaraDoId = 0x1FFFFFFF;

/// One stream of an audio container. It points into the container's bytes and path, which must outlive it.
struct StreamAwc {
    uint32_t Id = 0;
    uint32_t Container = 0;
    std::string_view Arquivo;
    int Amostras = 0;
    int Taxa = 0;
    int Codec = 0;
    std::optional<Bytes> Dados, Graos, Lacos;
};

/// Appends the container's streams; a short or multichannel one is skipped with a warning.
void LerAwc(std::string_view caminho, Bytes dados, std::vector<StreamAwc>& saida, std::string& log);
uint32_t Joaat(std::string_view texto);
/// The folder, unless that is an archive, and the file's name without its extension, in lower case.
std::string NomeDoContainer(std::string_view caminho);
/// Falls back, with a warning, on a stream of that id in another container.
const StreamAwc* AcharStream(std::span<const StreamAwc> awcs, uint32_t container, uint32_t arquivo, std::string& log);

/// The stream's samples at the bank's rate.
std::vector<int16_t> Decodificar(const StreamAwc& s, int taxaDoBanco, Cota& amostras, std::string& log);
/// What the data does not reach stays 0.
std::vector<int16_t> DecodificarImaAdpcm(Bytes dados, int amostras);
std::vector<int16_t> Reamostrar(std::vector<int16_t> x, int de, int para);

} // namespace KelsaBikeIntegration::ImportadorZozV
