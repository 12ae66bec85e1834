#pragma once

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

/// Runs `gravar` with the store's file turned into a folder, so that its save fails, then runs it twice with the file
/// back, and gives how many of those two reached the disk.
template <class Gravar> int SavesAfterAFailedOne(Gravar&& gravar) {
    const std::string arquivo = Settings::filePath();
    Settings::save();
    int gravacoes = 0;
    const ListenerToken ouvinte = Settings::saved().add([&](bool ok) { gravacoes += ok; });
    Files::remove(arquivo);
    Files::createFolder(arquivo);
    gravar();
    Files::removeFolder(arquivo);
    gravacoes = 0;
    gravar();
    gravar();
    Settings::saved().remove(ouvinte);
    return gravacoes;
}
