#pragma once

#include "engine/Prelude.h"
#include "game/bike/tuning/ConfigDoZevova.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {
class CorteDeGiro;
class LqmBikeDriveSource;
} // namespace KelsaBikeIntegration

namespace KelsaZevova {

/// The engine-control module: per bike id, whether it was bought, its setting, and buying, fitting, changing and
/// taking it out. It also remembers the one bike the phone app talks to.
class ModuloZevova {
public:
    using Ponte = Ref<KelsaBikeIntegration::LqmBikeDriveSource>;
    using Ajuste = std::shared_ptr<ConfigDoZevova>;

    static constexpr std::string_view NomeDeExibicao = "Zevova";
    static constexpr std::string_view Modelo = "M250-X";
    static constexpr int PrecoEmCentavos = 250000;
    /// The module's highest cut over the engine's ceiling, as the rev limiter allows.
    static constexpr float FolgaDoCorte = 1.15f;
    static constexpr std::string_view k_Comprado = "KelsaZevova.v1.comprado.";
    static constexpr std::string_view k_Config = "KelsaZevova.v1.cfg.";
    static constexpr std::string_view k_Novo = "KelsaZevova.v1.novo";

    /// Every loaded setting, by bike id. The one owner: the rev limiter shares the cached one, changed in place.
    static inline Static<std::map<std::string, Ajuste, std::less<>>> s_Configs;
    static inline Static<std::map<std::string, bool, std::less<>>> s_Comprado;
    static inline Static<Ponte> s_Pareada;
    /// Writes wait for `Gravar`.
    static inline Static<bool> s_Sujo;
    /// -1 until read.
    static inline Static<int> s_Novidade{-1};
    /// With the bike id whose setting changed.
    static inline Static<Event<const std::string&>> AoMudar;
    static inline Static<Event<>> AoTrocarAMoto;

    /// The id that keys the bike's flags and setting; empty without a bike.
    static std::string Id(Ponte p);
    static std::string NomeDaMoto(std::string_view id);
    static bool DaGaragem(Ponte p);
    static bool Alugada(std::string_view id);
    /// It has an enabled rev limiter with an exhaust tip, and an engine sound.
    static bool Compativel(Ponte p);
    static bool Comprado(std::string_view id);
    static bool Instalado(std::string_view id);
    /// A garage bike that takes the module and has it fitted.
    static bool Instalado(Ponte p);
    /// Loaded once and cached; none when nothing is stored for the bike.
    static Ajuste Config(std::string_view id);
    static NumerosDaMoto Numeros(Ponte p);
    /// What the module's map multiplies the bike's acceleration by; 1 without it.
    static float FatorDePotencia(Ref<Brivo_Pro::BrivoBikeController> moto);
    static float BatidasPorSegundo(Ref<KelsaBikeIntegration::CorteDeGiro> c, int histerese);
    /// The setting as text, to travel in a share file; none unless bought.
    static std::optional<std::string> AjusteParaExportar(Ponte p);
    /// None once destroyed.
    static Ponte Pareada();
    /// The paired bike has the module fitted, so its phone app may show.
    static bool AppDisponivel();
    static bool Novidade();
    static void Novidade(bool novidade);

    static bool Comprar(Ponte p, std::string& erro);
    static void Instalar(Ponte p);
    static void Remover(Ponte p);
    /// Runs the change and limits it; a change the limits undo stays silent.
    static void Alterar(Ponte p, const std::function<void(ConfigDoZevova&)>& mudanca);
    static void AplicarPreset(Ponte p, int preset);
    static void RestaurarPadrao(Ponte p);
    static void DefinirModoDosPops(Ponte p, int modo);
    static void PipocoMudouNoDinamometro(std::string_view id, int modo);
    static void EscreverPipoco(Ponte p, int modo);
    static bool ImportarAjuste(Ponte p, std::string_view json, std::string& erro);
    static void Parear(Ponte p);
    static void ConferirPareada();
    static bool Guardar(std::string_view id);
    static void Salvar(std::string_view id);
    /// Flushes what `Guardar` wrote; the mark stays when the disk refused.
    static void Gravar();
    static void Zerar();

private:
    static void SalvarJa();
};

} // namespace KelsaZevova
