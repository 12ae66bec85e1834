#pragma once

#include "engine/Prelude.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"

namespace engine {
class JsonFields;
}

namespace KelsaVadarez {

/// A car's replacement wheels.
struct RodasDaVadarez {
    bool Trocar = false;              ///< Modular wheels in place of the car's own.
    std::string Medida = "225/40R18"; ///< A size of the wheel catalogue.
    int Modelo = 0;                   ///< Rim design within the size.
    int Banda = 0;                    ///< Tread.
    bool DiscoEPinca = true;
    int CorDaPinca = 0; ///< Into the caliper palette.
    int CorDoAro = 0;   ///< Into the rim palette; 0 keeps the rim's own colour.
    float Diametro = 1;
    float Largura = 1;

    void fields(JsonFields& field);
};

/// The car-audio parts, as indices into the sound catalogue.
struct ConfigDoSom {
    int Caixa = -1; ///< -1 for no box.
    int Falante = 0;
    int TexturaDoFalante = 0;
    int Corneta = 0; ///< 0 none, 1 four horns, 2 the horn set with two tweeters.
    int TexturaDaCorneta = 0;
    int Tweeter = 0;
    int TexturaDoTweeter = 0;
    int AcabamentoDaCaixa = 0;
    bool Ligado = false; ///< The stereo is on; not a change of the car.

    bool TemAlgo() const { return Caixa >= 0 || Corneta >= 1 || Tweeter > 0; }
    ConfigDoSom Copia() const { return *this; }

    void fields(JsonFields& field);
};

/// The saved customisation of one car, stored under its name while it differs from the factory.
struct ConfiguracaoDoCarro {
    static constexpr std::string_view k_Prefixo = "KelsaVadarez.v1.";

    int Versao = 1;
    RodasDaVadarez Rodas;
    bool Pintar = false;
    Color Cor{1, 1, 1, 1};
    int Acabamento = 0;
    float Altura = 0; ///< Ride height, metres; positive raises the body.
    float CambagemFrente = 0;
    float CambagemTras = 0;
    ConfigDoSom Som;
    ListaDeAdesivos Adesivos; ///< Shared by copies: a sticker is known by its record.

    static std::string Chave(std::string_view carro);
    static bool Existe(std::string_view carro);
    /// Never fails: a missing or unreadable record gives the factory look.
    static ConfiguracaoDoCarro Carregar(std::string_view carro);
    /// Stores it, or deletes the key when the car is stock, then saves the settings.
    void Salvar(std::string_view carro) const;
    bool Original() const;
    /// Equal for two configurations the player would call the same; the stereo switch does not count.
    std::string Assinatura() const;

    void fields(JsonFields& field);
};

} // namespace KelsaVadarez
