/*
 * Follows the game's memory through engine events and writes it to the log. Armar hooks three
 * handlers, for scene loads, system low-memory warnings and changes of usage band; they record
 * what happened in shared statics, then log it, mostly with the line that Resumo builds from those
 * statics and the engine's counters. The two memory handlers can also call AliviarMemoria to free
 * some.
 */
#include "game/boot/memory/VigiaDeMemoria.h"

#include "engine/Prelude.h"

#include "engine/platform/Device.h"
#include "engine/render/Quality.h"
#include "engine/render/TextureMemory.h"
#include "engine/render/TextureStreaming.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/vehicles/AliviarMemoria.h"

// Nothing in this file is translated: it only writes the log.

namespace KelsaBoot {
namespace {

using KelsaVeiculos::AliviarMemoria;

// Characters reserved up front to spare reallocations; a longer summary still fits, as the string
// grows.
constexpr size_t k_TamanhoDoResumo = 320;

Static<float> s_UltimaCena{-1};
Static<std::string> s_NomeDaUltimaCena{"-"};
Static<int> s_Avisos;
Static<MemoryBand> s_Uso{MemoryBand::Unknown};
Static<bool> s_Armado;
// Real time in seconds; the negative start value means no warning yet, since real time is never
// below zero.
Static<float> s_UltimoAviso{-1};

std::string Mb(int64_t bytes) {
    return fmt::format("{:.0f}", double(bytes) / (1 << 20));
}

void AoCarregarCena(Scene cena, LoadMode) {
    // Stored before the summary is built, so that the line already names this scene as the last
    // load.
    s_UltimaCena = float(Time::real());
    *s_NomeDaUltimaCena = cena.name();
    Log::info("[Memoria] cena '{}' carregada: {}", cena.name(), VigiaDeMemoria::Resumo());
}

void AoFaltarMemoria() {
    // The count rises here and not in AoMudarOUso, which sets just the time of the last warning.
    // Two system warnings and one band change leave Avisos() at 2.
    s_Avisos += 1;
    s_UltimoAviso = float(Time::real());
    Log::warning("[Memoria] AVISO DE POUCA MEMORIA do sistema (#{}): {}", *s_Avisos, VigiaDeMemoria::Resumo());
    AliviarMemoria::Agora(fmt::format("aviso do sistema #{}", *s_Avisos));
}

void AoMudarOUso(MemoryBand faixa) {
    // The old band is kept for the comparison below, while s_Uso already holds the new one for
    // Resumo to print.
    const MemoryBand anterior = std::exchange(*s_Uso, faixa);
    if (faixa < MemoryBand::High) return Log::info("[Memoria] uso de memoria do app: {}.", nameOf(faixa));

    s_UltimoAviso = float(Time::real());
    Log::warning("[Memoria] uso de memoria do app passou a {}: {}", nameOf(faixa), VigiaDeMemoria::Resumo());
    // Memory is freed on the way up only. Falling back to High from a band above it still logs a
    // warning and renews its time, but asks for no relief.
    if (faixa > anterior) AliviarMemoria::Agora(fmt::format("faixa de uso {}", nameOf(faixa)));
}

} // namespace

std::string VigiaDeMemoria::Resumo() {
    std::string resumo;
    resumo.reserve(k_TamanhoDoResumo);
    const auto fim = std::back_inserter(resumo);
    const double agora = Time::real();

    // The chip's memory that the engine knows of is its textures'.
    const MemoryUse uso = Device::current().memoryUse();
    const StreamingCounts streaming = TextureStreaming::counts();
    fmt::format_to(fim,
                   "alocado {} MB (reservado {}, grafico {}), texturas {} MB [streaming {}: {} texturas, desejado {}, "
                   "alvo {}, fixo {}, orcamento {:.0f} MB], aparelho {} MB",
                   Mb(uso.allocated), Mb(uso.reserved), Mb(textureMemory()), Mb(textureMemory()),
                   TextureStreaming::active() ? "ligado" : "DESLIGADO", streaming.textures, Mb(streaming.desired),
                   Mb(streaming.target), Mb(streaming.fixed), TextureStreaming::budgetMb(),
                   Device::current().facts.memoryMb);
    if (s_Uso != MemoryBand::Unknown) fmt::format_to(fim, ", faixa {}", nameOf(s_Uso));

    fmt::format_to(fim, "; cena '{}'", Scenes::active().isValid() ? Scenes::active().name() : "?");
    // The start value of -1 leaves this part out until a scene has loaded with the watch armed.
    if (s_UltimaCena >= 0)
        fmt::format_to(fim, " (ultima carga '{}' ha {:.0f} s)", *s_NomeDaUltimaCena, agora - s_UltimaCena);

    fmt::format_to(fim, "; qualidade {}, limite de mipmap {}", Quality::current().name,
                   Quality::current().textureMipLimit);
    // A negative time means that the graphics menu has not been applied in this run.
    if (const float aplicado = KelsaUI::ConfiguracoesGraficas::UltimaAplicacao(); aplicado >= 0)
        fmt::format_to(fim, "; menu de graficos aplicado ha {:.0f} s", math::max(agora - aplicado, 0));
    else
        resumo += "; menu de graficos nao aplicado nesta execucao";
    fmt::format_to(fim, "; t={:.0f} s.", agora);
    return resumo;
}

int VigiaDeMemoria::Avisos() {
    return s_Avisos;
}

float VigiaDeMemoria::UltimoAvisoEm() {
    return s_UltimoAviso;
}

void VigiaDeMemoria::Armar() {
    if (s_Armado) return;
    s_Armado = true;
    // A reset forgets that it was armed, but not its listeners.
    Device::lowMemory.remove(AoFaltarMemoria);
    // Each handler is removed before it is added, so arming again after a reset leaves it
    // registered once and one event is not logged twice.
    Device::lowMemory.add(AoFaltarMemoria);
    Device::memoryBandChanged.remove(AoMudarOUso);
    Device::memoryBandChanged.add(AoMudarOUso);
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Log::info("[Memoria] vigia armado no boot: {}", Resumo());
}

} // namespace KelsaBoot
