#pragma once

#include "engine/Prelude.h"

namespace engine {
class Sprite;
class Texture;
} // namespace engine

namespace KelsaCnh {

/// Every picture of the licence app, painted in code and made once. The code square and the signature follow from
/// the licence number, so each player's card is his own and stays the same across sessions.
class DesenhosDaCnh {
public:
    /// Card texels a unit.
    static constexpr float k_Nitidez = 1.5f;
    static constexpr float LarguraDoCartao = 468;
    static constexpr float AlturaDoCartao = 300;
    /// Card units from the top.
    static constexpr float FimDoCabecalho = 62;
    static constexpr float FimDaLinhaAmarela = 66;

    /// Only where the phone's art lacks one.
    static Asset<Sprite> Icone();
    static Asset<Sprite> Cartao();
    static Asset<Sprite> Bandeira();
    /// Until the driver's photo is taken.
    static Asset<Texture> Silhueta();
    /// Sliced, tinted by the stamp.
    static Asset<Sprite> Moldura();
    static Asset<Sprite> Moto();
    static Asset<Sprite> Carro();
    /// 29 pixels a side, point-filtered.
    static Asset<Texture> Qr(std::string_view numero);
    static Asset<Sprite> Assinatura(std::string_view numero);

    /// 32-bit FNV-1a over the text's UTF-16 units; it seeds the code square, the signature and the plates.
    static uint32_t Fnv(std::string_view texto);

    static void Zerar();
};

} // namespace KelsaCnh
