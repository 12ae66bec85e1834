#pragma once

#include "engine/Prelude.h"
#include "engine/core/Json.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"

#include <memory>
#include <string>
#include <string_view>

namespace KelsaVadarez {

/// The stored state of one bike part: paint, finish, picture, removal, chosen model and the antenna's adjustments.
struct PinturaDaPeca {
    std::string Id;
    bool Pintar = false;
    Color Cor = Color::white();
    int32_t Acabamento = 0; ///< 0 the part's own, 1 matte, 2 gloss, 3 metallic.
    std::string Imagem;     ///< Image-store id ("cat:" or "imp:"), empty for none.
    bool Molde = false;     ///< The picture covers the whole texture, not only the part's rectangle.
    bool Removida = false;
    std::string Opcao;   ///< Empty for the part's first option.
    float Recolhida = 0; ///< Antenna: 0 out .. 1 in.
    float Dobra = 0;     ///< Antenna: fold, 0..90 degrees.
    float Giro = 0;      ///< Antenna: turn, -180..180 degrees.

    /// Nothing changed from the factory look; `Cor` and `Molde` alone do not count.
    bool Original() const;
    /// No picture, no paint, white, own finish, no template; removal, option and antenna stay.
    void LimparPintura();

    void fields(JsonFields& field);
};

/// A bike's stored customisation, one per bike id, kept as JSON in the settings store. It knows no scene object.
struct ConfiguracaoDaMoto {
    static constexpr std::string_view k_Prefixo = "KelsaVadarez.moto.v1.";

    int32_t Versao = 1;
    /// Records are shared so that a part's record keeps its address while others are added.
    std::vector<std::shared_ptr<PinturaDaPeca>> Pecas;
    ListaDeAdesivos Adesivos;

    static std::string Chave(std::string_view idDaMoto);
    static bool Existe(std::string_view idDaMoto);
    /// Never fails: a fresh record when nothing is stored, and when the stored text does not read (with a warning,
    /// leaving the stored key as it is).
    static ConfiguracaoDaMoto Carregar(std::string_view idDaMoto);
    /// Stores it, or deletes the key when it is original, and saves the settings store at once.
    void Salvar(std::string_view idDaMoto) const;

    /// The part's record, appended fresh when there is none.
    PinturaDaPeca& Peca(std::string_view idDaPeca);
    const PinturaDaPeca* Achar(std::string_view idDaPeca) const;
    PinturaDaPeca* Achar(std::string_view idDaPeca);

    bool Original() const;
    /// Compares two states of one record: original parts and their order do not count, the stickers' order does.
    std::string Assinatura() const;

    Json ParaJson() const;
    /// Reads and cleans a record; throws on text that is not a record.
    static ConfiguracaoDaMoto DeJson(const Json& valor);
};

} // namespace KelsaVadarez
