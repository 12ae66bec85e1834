#pragma once

#include "game/bike/engine/granular/importer/Leitura.h"

namespace KelsaBikeIntegration::ImportadorZozV {

/// Every .rel and .awc file of an unencrypted archive and of the archives inside it, depth first.
std::vector<Arquivo> LerRpf(Bytes pacote, std::string& log);

} // namespace KelsaBikeIntegration::ImportadorZozV
