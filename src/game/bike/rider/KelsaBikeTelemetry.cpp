/*
 * Appends timestamped lines to a log that is opened on the first write. Write leads to Abrir once,
 * then to Anexar for each record; three shared flags remember whether the log was opened, has
 * failed or is closed. ResetStatics clears them for a new run.
 */
#include "game/bike/rider/KelsaBikeTelemetry.h"

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"

namespace KelsaBikeIntegration {
namespace {

Static<bool> s_Aberto{false};
Static<bool> s_Failed{false};
Static<bool> s_Quit{false};

std::string AoLadoDosDados(std::string_view nome) {
    return Files::join(Files::folderOf(Files::dataFolder()), nome);
}

void Anexar(const std::string& linha) {
    const Status escrito = Files::appendText(KelsaBikeTelemetry::Caminho(), linha + "\n");
    if (escrito) return;
    Log::warning("[KelsaBike] telemetria desligada: {}", escrito.error());
    s_Failed = true;
}

void Abrir() {
    const std::string caminho = KelsaBikeTelemetry::Caminho();
    // An unreadable size counts as 0, so nothing is moved. The size is checked only on opening,
    // and a long run may pass the limit.
    if (Files::size(caminho).valueOr(0) > KelsaBikeTelemetry::k_MaiorArquivo) {
        if (const Status movido = Files::move(caminho, AoLadoDosDados("KelsaBikeTelemetry.1.log")); !movido)
            Log::warning("[KelsaBike] telemetria: nao rotacionou o log ({}); continuando no arquivo atual.",
                         movido.error());
    }
    Anexar("=== KelsaBike telemetry | " + DateTime::localNow().format("yyyy-MM-dd HH:mm:ss") + " | Kelsa ===");
    // Removing first keeps a single subscription when the log is opened again after ResetStatics.
    Loop::quitting.remove(KelsaBikeTelemetry::Close);
    Loop::quitting.add(KelsaBikeTelemetry::Close);
}

} // namespace

std::string KelsaBikeTelemetry::Caminho() {
    return AoLadoDosDados("KelsaBikeTelemetry.log");
}

void KelsaBikeTelemetry::Write(std::string_view registro) {
    if (s_Quit) return;
    // Marked open before trying, so a failed opening is not repeated. The failure flag is read
    // afterwards because the header line may have just set it.
    if (!std::exchange(*s_Aberto, true)) Abrir();
    if (!s_Failed) Anexar(fmt::format("{:.3f} {}", Time::nowPrecise(), registro));
}

void KelsaBikeTelemetry::Close() {
    s_Quit = true;
}

void KelsaBikeTelemetry::ResetStatics() {
    s_Aberto = s_Failed = s_Quit = false;
}

std::string KelsaBikeTelemetry::V(Vec3 vetor) {
    return text::format("({0:F2},{1:F2},{2:F2})", vetor.x, vetor.y, vetor.z);
}

std::string KelsaBikeTelemetry::F(float numero) {
    return text::fixed(numero, 2);
}

} // namespace KelsaBikeIntegration
