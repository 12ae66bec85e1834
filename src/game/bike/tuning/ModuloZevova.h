#pragma once

#include "engine/Prelude.h"
#include "game/bike/tuning/ConfigDoZevova.h"

#include <map>
#include <optional>

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaZevova {

/// The engine-control module: per bike id, whether it was bought, its setting, and buying, fitting and taking it out.
/// It also remembers the one bike the phone app talks to.
class ModuloZevova {
public:
    using Ponte = Ref<KelsaBikeIntegration::LqmBikeDriveSource>;

    static constexpr std::string_view NomeDeExibicao = "Zevova";
    static constexpr std::string_view Modelo = "M250-X";
    static constexpr int PrecoEmCentavos = 250000;
    static constexpr std::string_view k_Comprado = "KelsaZevova.v1.comprado.";
    static constexpr std::string_view k_Config = "KelsaZevova.v1.cfg.";

    /// Every loaded setting, by bike id; callers change the cached one in place.
    static inline Static<std::map<std::string, ConfigDoZevova, std::less<>>> s_Configs;
    static inline Static<std::map<std::string, bool, std::less<>>> s_Comprado;
    static inline Static<Ref<KelsaBikeIntegration::LqmBikeDriveSource>> s_Pareada;
    /// With the bike id whose setting changed.
    static inline Static<Event<const std::string&>> AoMudar;

    /// The id that keys the bike's flags and setting; empty without a bike.
    static std::string Id(Ponte p);
    static std::string NomeDaMoto(std::string_view id);
    static bool DaGaragem(Ponte p);
    static bool Alugada(std::string_view id);
    static bool Compativel(Ponte p);
    static bool Comprado(std::string_view id);
    static bool Instalado(std::string_view id);
    /// The setting as text, to travel in a share file; none unless bought.
    static std::optional<std::string> AjusteParaExportar(Ponte p);
    /// The paired bike has the module fitted, so its phone app may show.
    static bool AppDisponivel();

    static bool Comprar(Ponte p, std::string& erro);
    static void Instalar(Ponte p);
    static void Remover(Ponte p);
    static bool ImportarAjuste(Ponte p, std::string_view json, std::string& erro);
    static void Parear(Ponte p);
    static void Zerar();
};

} // namespace KelsaZevova
