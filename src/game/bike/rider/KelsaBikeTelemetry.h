#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// The riding log, shared by every bike whose telemetry is on. One failure switches it off for the run.
class KelsaBikeTelemetry {
public:
    static constexpr int64_t k_MaiorArquivo = 8 * 1024 * 1024;

    /// Beside the data folder.
    static std::string Caminho();
    /// Appends one line, after the scaled time.
    static void Write(std::string_view registro);
    /// Nothing is written after this.
    static void Close();
    static void ResetStatics();

    static std::string V(Vec3 vetor);
    static std::string F(float numero);
};

/// Diagnostics that a release build leaves out.
class LogDaMoto {
public:
#ifdef NDEBUG
    static constexpr bool k_Ligado = false;
#else
    static constexpr bool k_Ligado = true;
#endif

    static void Info(std::string_view texto) {
        if (k_Ligado) Log::info(texto);
    }
};

} // namespace KelsaBikeIntegration
