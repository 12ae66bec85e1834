/*
 * Holds a single graphics state in memory, fills it on first use from the saved values laid over
 * this device's defaults, and pushes it into the quality level, texture streaming, window, frame
 * cap and scene. Start-up comes in two steps: an early one that touches level and textures, then a
 * full write that also subscribes to scene loads and window resizes, so that both write the state
 * again. The writing functions read the state without loading it, so `Garantir` or `Aplicar` must
 * have run before them.
 */
#include "game/boot/settings/ConfiguracoesGraficas.h"

#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Window.h"
#include "engine/render/Quality.h"
#include "engine/render/TextureStreaming.h"
#include "game/boot/settings/graphics/Aparelho.h"
#include "game/boot/settings/graphics/EscritaDaCena.h"
#include "game/boot/settings/graphics/EscritaDoNivel.h"
#include "game/boot/settings/graphics/LimiteDeTexturas.h"

namespace KelsaUI {
namespace {

// Each saved key is this prefix plus a field's name, such as "KelsaUI.Graficos.v2.fps". Changing
// either part orphans what players have saved, and they start again from the device's defaults.
constexpr std::string_view k_Chave = "KelsaUI.Graficos.v2.";
constexpr std::array<std::string_view, 3> k_NomesDosNiveis = {"Baixo", "Médio", "Alto"}; // not translated
// Percentages, indexed by quality. Through `AlcanceEmMetros` they come to 216.8, 516 and 1000 m.
constexpr std::array k_DistanciaDoNivel = {11, 45, 100};
constexpr float k_AlcanceCurto = 120;
constexpr float k_AlcanceLongo = 1000;
constexpr int k_RamDoModoLeve = 3500; ///< MB.
constexpr int k_MipExtraDoBaixo = 1;
constexpr float k_OrcamentoDoModoLeve = 128; ///< MB.
constexpr int k_ReducaoDoModoLeve = 3;

/// Pixels of the screen's shorter side that the scene is drawn at, at most.
constexpr float k_TetoDoAparelhoFraco = 540;
constexpr std::array k_TetoDoNivel = {720.0f, 900.0f, math::kInfinity};

template <class T> struct Campo {
    std::string_view Nome;
    T EstadoGrafico::*Membro;
    int Maximo = 1;

    std::string Chave() const { return std::string(k_Chave).append(Nome); }
};

// "qualidade" must stay first: `PodeBaixarSozinho` takes the key of entry 0 as the sign that a
// choice was saved.
constexpr Campo<int> k_Numeros[] = {
    {"qualidade", &EstadoGrafico::Qualidade, EstadoGrafico::k_Alto},
    {"fps", &EstadoGrafico::Fps, EstadoGrafico::k_Fps},
    {"resolucao", &EstadoGrafico::Resolucao, 100},
    {"distancia2", &EstadoGrafico::Distancia, 100},
    {"neblina", &EstadoGrafico::Neblina, 100},
    {"aa", &EstadoGrafico::Antisserrilhado, EstadoGrafico::k_Alto},
    {"qualsombra", &EstadoGrafico::QualidadeSombra, EstadoGrafico::k_Alto},
    {"texturas", &EstadoGrafico::Texturas, EstadoGrafico::k_Alto},
};
constexpr Campo<bool> k_Interruptores[] = {
    {"sombras", &EstadoGrafico::Sombras},
    {"reflexos", &EstadoGrafico::Reflexos},
    {"pos", &EstadoGrafico::PosProcessamento},
    {"oclusao", &EstadoGrafico::Oclusao},
};

Static<EstadoGrafico> s_Atual;
Static<bool> s_Carregado;
Static<std::optional<Aparelho>> s_Aparelho;
// -1 until `ModoLeve` has measured, then 0 or 1.
Static<int> s_ModoLeve{-1};
Static<float> s_UltimaAplicacao{-1};
Static<EscritaDoNivel> s_Niveis;
Static<EscritaDaCena> s_Cena;

const Aparelho& AparelhoMedido() {
    if (!s_Aparelho.has_value()) s_Aparelho.emplace(Aparelho::Medir(Device::current().facts));
    return s_Aparelho.value();
}

// Brings stored or passed numbers into 0..`Maximo`, so a distance of 250 becomes 100. `Qualidade`
// later indexes three-entry arrays, which an unclamped value would overrun. The frame rate ends up
// as `k_Fps` whatever came in.
EstadoGrafico Sanear(EstadoGrafico estado) {
    for (const auto& campo : k_Numeros) estado.*campo.Membro = math::clamp(estado.*campo.Membro, 0, campo.Maximo);
    estado.Fps = EstadoGrafico::k_Fps;
    return estado;
}

EstadoGrafico Leve(EstadoGrafico estado) {
    estado.PosProcessamento = estado.Oclusao = false;
    estado.Qualidade = estado.Antisserrilhado = estado.QualidadeSombra = EstadoGrafico::k_Baixo;
    // Lowers but never raises: a saved 45 becomes 11, while a saved 5 stays 5.
    estado.Distancia = math::min(estado.Distancia, k_DistanciaDoNivel.front());
    // Textures are held to the middle step just for a 32-bit process; a 64-bit one that is short
    // of memory keeps its own setting.
    if (ConfiguracoesGraficas::Processo32Bits()) estado.Texturas = math::min(estado.Texturas, EstadoGrafico::k_Medio);
    return estado;
}

void Garantir() {
    if (s_Carregado) return;
    s_Carregado = true;

    // The device's defaults go in first because each read passes the current value as its
    // fallback, so a key that was never saved keeps the default.
    EstadoGrafico estado = ConfiguracoesGraficas::Padrao();
    for (const auto& campo : k_Numeros) estado.*campo.Membro = Settings::getInt(campo.Chave(), estado.*campo.Membro);
    for (const auto& campo : k_Interruptores)
        estado.*campo.Membro = Settings::getBool(campo.Chave(), estado.*campo.Membro);
    // Only in memory: the store keeps what the player chose.
    s_Atual = ConfiguracoesGraficas::ModoLeve() ? Leve(Sanear(estado)) : Sanear(estado);
}

void Salvar() {
    for (const auto& campo : k_Numeros) Settings::setInt(campo.Chave(), (*s_Atual).*campo.Membro);
    for (const auto& campo : k_Interruptores) Settings::setBool(campo.Chave(), (*s_Atual).*campo.Membro);
    Settings::save();
}

/// The engine's level of that name, else the one at that index.
int NivelDaQualidade(int qualidade) {
    const std::span<QualityLevel> niveis = Quality::levels();
    for (size_t i = 0; i < niveis.size(); ++i)
        if (text::equalsIgnoreCase(niveis[i].name, k_NomesDosNiveis[qualidade])) return int(i);
    // With two levels, quality 2 falls back to index 1. With no levels at all the result is -1,
    // which callers must check before indexing.
    return math::min(qualidade, int(niveis.size()) - 1);
}

void AplicarTexturas() {
    const int nivel = NivelDaQualidade(s_Atual.Qualidade);
    if (nivel < 0) return;
    const bool baixo = text::equalsIgnoreCase(Quality::levels()[nivel].name, k_NomesDosNiveis.front());
    // The second argument grows as textures get cheaper: `Texturas` 2 gives 0 and 0 gives 2, plus
    // one on the level named "Baixo", where the range is thus 1 to 3.
    LimiteDeTexturas::Aplicar(nivel, (baixo ? k_MipExtraDoBaixo : 0) + EstadoGrafico::k_Alto - s_Atual.Texturas);
}

void AplicarNivel() {
    const int nivel = NivelDaQualidade(s_Atual.Qualidade);
    if (nivel < 0 || nivel == Quality::index()) return;
    Quality::select(nivel);
    Log::info("[Grafico] nivel de qualidade: {}.", Quality::current().name);
}

/// A small device keeps its textures within less memory, and lets the budget take more levels to stay there.
void AplicarModoLeve() {
    if (!ConfiguracoesGraficas::ModoLeve()) return;
    // Both values move in one direction only: a budget of 512 MB drops to 128, but one already at
    // 64 is left alone.
    if (TextureStreaming::budgetMb() > k_OrcamentoDoModoLeve) TextureStreaming::setBudgetMb(k_OrcamentoDoModoLeve);
    if (TextureStreaming::maxReduction() < k_ReducaoDoModoLeve) TextureStreaming::setMaxReduction(k_ReducaoDoModoLeve);
}

float TetoDePixels() {
    // The lower cap needs both a weak device and the lowest quality. If the player picks the
    // middle one on that same device, the cap is 900.
    const bool fraco = AparelhoMedido().GpuVetada || ConfiguracoesGraficas::ModoLeve();
    return fraco && s_Atual.Qualidade == EstadoGrafico::k_Baixo ? k_TetoDoAparelhoFraco
                                                                : k_TetoDoNivel[s_Atual.Qualidade];
}

/// The cap is on the screen's shorter side, so a window made larger or smaller draws its scene at a new scale.
void AoRedimensionar() {
    // A resize may arrive before anything was loaded, when `s_Atual` does not hold the player's
    // settings yet.
    if (s_Carregado) s_Niveis.Escrever(s_Atual, TetoDePixels());
}

} // namespace

float EstadoGrafico::AlcanceEmMetros() const {
    return math::lerp(k_AlcanceCurto, k_AlcanceLongo, Distancia / 100.0f);
}

Static<int> ConfiguracoesGraficas::ModoLeveDeTeste{-1};

EstadoGrafico ConfiguracoesGraficas::Atual() {
    Garantir();
    return s_Atual;
}

// Sets quality and distance alone; the other fields keep the defaults of the struct. `Preset(0)`
// therefore has distance 11, but still shadows on and textures at 2.
EstadoGrafico ConfiguracoesGraficas::Preset(int qualidade) {
    qualidade = math::clamp(qualidade, EstadoGrafico::k_Baixo, EstadoGrafico::k_Alto);
    return {.Qualidade = qualidade, .Distancia = k_DistanciaDoNivel[qualidade]};
}

int ConfiguracoesGraficas::NivelDoAparelho() {
    return ModoLeve() ? 0 : AparelhoMedido().Nivel;
}

bool ConfiguracoesGraficas::ModoLeve() {
    // The test override is read on every call and leaves the measured answer untouched, so setting
    // it back to -1 restores the real one.
    if (ModoLeveDeTeste >= 0) return ModoLeveDeTeste == 1;
    if (s_ModoLeve < 0) {
        const DeviceFacts& fatos = Device::current().facts;
        // A reported memory of 0 counts as unknown, not as little. 3499 MB turns light mode on,
        // 3500 MB does not.
        s_ModoLeve = Processo32Bits() || (fatos.memoryMb > 0 && fatos.memoryMb < k_RamDoModoLeve);
        Log::info("[Grafico] modo leve: {} ({} bits, ram {} MB)", s_ModoLeve == 1 ? "SIM" : "nao", fatos.processBits,
                  fatos.memoryMb);
    }
    return s_ModoLeve == 1;
}

bool ConfiguracoesGraficas::Processo32Bits() {
    return ModoLeveDeTeste >= 0 ? ModoLeveDeTeste == 1 : Device::current().facts.processBits == 32;
}

bool ConfiguracoesGraficas::PodeOclusao() {
    return Quality::current().hasAmbientOcclusion;
}

float ConfiguracoesGraficas::AlcanceDeVisao() {
    return s_Cena.Alcance(Atual());
}

float ConfiguracoesGraficas::UltimaAplicacao() {
    return s_UltimaAplicacao;
}

// The state is taken as given even in light mode; `Leve` turns it down again when the next run
// loads it.
void ConfiguracoesGraficas::Aplicar(EstadoGrafico estado) {
    s_Atual = Sanear(estado);
    // Without this, a later `Garantir` would load the store over the state just adopted.
    s_Carregado = true;
    s_UltimaAplicacao = float(Time::real());
    Escrever();
    Salvar();
    Log::info("[Grafico] menu aplicado: qualidade {}, texturas {}/2, teto de mip {}, resolucao {}%, distancia {}%, "
              "sombra {}/2.",
              Quality::current().name, s_Atual.Texturas, Quality::current().textureMipLimit, s_Atual.Resolucao,
              s_Atual.Distancia, s_Atual.QualidadeSombra);
}

bool ConfiguracoesGraficas::PodeBaixarSozinho() {
    return !Settings::has(k_Numeros[0].Chave()) && Atual().Qualidade != EstadoGrafico::k_Baixo;
}

bool ConfiguracoesGraficas::BaixarSeLento(float quadrosPorSegundo, float minimo) {
    // A rate equal to the minimum is not slow: 30 against 30 returns false.
    if (quadrosPorSegundo >= minimo || !PodeBaixarSozinho()) return false;
    Log::info("[Grafico] {:.1f} quadros por segundo no primeiro minuto, abaixo de {:.0f}: a qualidade passa a {}.",
              quadrosPorSegundo, minimo, k_NomesDosNiveis.front());
    // `Aplicar` also saves the quality key, which makes `PodeBaixarSozinho` false from here on, so
    // this does not repeat.
    Aplicar(Preset(EstadoGrafico::k_Baixo));
    return true;
}

void ConfiguracoesGraficas::Reaplicar(bool relistarLentes) {
    if (relistarLentes) s_Cena.RelistarLentes();
    Garantir();
    Escrever();
}

void ConfiguracoesGraficas::Reaplicar(Ref<SceneObject> raizDasLentes) {
    // The far planes must be photographed before `Escrever` shortens them, or the shortened value
    // would pass for the authored one. A null root just writes again.
    if (raizDasLentes) s_Cena.FotografarLentesEm(*raizDasLentes);
    Reaplicar(false);
}

void ConfiguracoesGraficas::NoBootCedo() {
    Garantir();
    // The texture step works on the level that the settings ask for, not the current one, so it
    // can run before that level is selected.
    AplicarTexturas();
    AplicarNivel();
    AplicarModoLeve();
}

void ConfiguracoesGraficas::NoBoot() {
    Reaplicar();
    // Removing first keeps a second `NoBoot` from subscribing the same handler twice.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Window::resized.remove(AoRedimensionar);
    Window::resized.add(AoRedimensionar);
}

void ConfiguracoesGraficas::AoCarregarCena(Scene, LoadMode modo) {
    // The old scene's fog has to be forgotten before the write, which would otherwise put it into
    // the new scene. A scene loaded on top of others leaves the pictures as they are.
    if (modo == LoadMode::Replace) s_Cena.TrocarDeCena();
    Reaplicar();
}

void ConfiguracoesGraficas::Escrever() {
    AplicarTexturas();
    AplicarNivel();
    AplicarModoLeve();
    Window::setVerticalSync(false);
    Time::setFrameCap(s_Atual.Fps);
    s_Niveis.Escrever(s_Atual, TetoDePixels());
    s_Cena.Escrever(s_Atual);
}

} // namespace KelsaUI
