#include "game/boot/settings/graphics/Aparelho.h"

#include "engine/Prelude.h"

#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"

// Nothing in this file is translated: the names are those of graphics chips.

namespace KelsaUI {
namespace {

// What a device needs for each tier, in MB and cores.
constexpr int k_RamDoMedio = 3000;
constexpr int k_NucleosDoMedio = 4;
constexpr int k_RamDoAlto = 5400;
constexpr int k_RamDoAltoNoIos = 3600;
constexpr int k_NucleosDoAlto = 6;

/// Whether the name holds one of these models whole: "Mali-G510" is not a "Mali-G51".
bool Modelo(std::string_view nome, std::string_view prefixo, std::initializer_list<int> numeros) {
    return std::ranges::any_of(numeros, [&](int numero) {
        const std::string modelo = fmt::format("{}{}", prefixo, numero);
        const size_t inicio = text::findIgnoreCase(nome, modelo);
        if (inicio == std::string::npos) return false;
        const size_t fim = inicio + modelo.size();
        return fim >= nome.size() || !text::isDigit(nome[fim]);
    });
}

bool Vetada(std::string_view gpu) {
    return text::containsAny(gpu, {"Adreno (TM) 3", "Adreno (TM) 4", "Adreno (TM) 5", "Mali-T", "PowerVR"}) ||
           Modelo(gpu, "Adreno (TM) ", {605, 606, 610, 612, 613, 616, 618, 619}) ||
           Modelo(gpu, "Mali-G", {31, 51, 52, 53, 54, 56, 57});
}

int NivelPelaMemoriaENucleos(const DeviceFacts& fatos) {
    if (fatos.memoryMb < k_RamDoMedio || fatos.processorCount < k_NucleosDoMedio) return 0;
    const int ramDoAlto = fatos.kind == PlatformKind::Ios ? k_RamDoAltoNoIos : k_RamDoAlto;
    return fatos.memoryMb < ramDoAlto || fatos.processorCount < k_NucleosDoAlto ? 1 : 2;
}

} // namespace

Aparelho Aparelho::Medir(const DeviceFacts& fatos) {
    if (fatos.kind == PlatformKind::Desktop) {
        // A computer draws at the top level, unless its drawing is done by the processor: there "Alto" hitches.
        if (!Graphics::isSoftwareChip(fatos.graphicsName)) return {};
        Log::info("[Grafico] aparelho: gpu={} desenha por software -> nivel 0", fatos.graphicsName);
        return {0, false};
    }

    const bool vetada = Vetada(fatos.graphicsName);
    const int nivel = vetada ? 0 : NivelPelaMemoriaENucleos(fatos);
    Log::info("[Grafico] aparelho: gpu={} ram={}MB nucleos={} ({}MHz) video={}MB{} -> nivel {}", fatos.graphicsName,
              fatos.memoryMb, fatos.processorCount, fatos.processorMhz, fatos.graphicsMemoryMb,
              vetada ? " GPU-VETADA" : "", nivel);
    return {nivel, vetada};
}

} // namespace KelsaUI
