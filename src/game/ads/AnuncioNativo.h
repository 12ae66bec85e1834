#pragma once

#include "framework/ad_service/NativeAd.h"

namespace KelsaAnuncios {

/// In dp, from the top left of the screen.
struct AreaEmDp {
    int x = 0, y = 0, largura = 0, altura = 0;
};

/// The provider's native advert, laid over a frame of one of the game's screens.
class AnuncioNativo : public std::enable_shared_from_this<AnuncioNativo> {
public:
    static constexpr float k_DpiDeUmDp = 160;

    static bool NativoNaTela();
    static float PixelsPorDp();
    /// Rounded inwards, so that the advert stays inside the frame.
    static AreaEmDp EmDp(Rect px);
    static Vec2i TamanhoParaOPlugin(AreaEmDp a);
    static ad_service::NativeStyle Estilo();

    /// Call it for as long as the frame is visible: it also moves and refreshes the advert.
    void MostrarNativo(bool mostrar, Rect area);
    void DestruirNativo();
    /// Also forgets a load in flight and any back-off.
    void Descartar();
    /// Destroys it if it is not wanted on screen; returns whether it did.
    bool Soltar();

private:
    bool AindaServe() const;
    void AoCarregar(const ad_service::NativeAd::Handle& anuncio, const ad_service::Error& erro, Rect area);
    void ConferirOTamanho(const ad_service::NativeAd::Handle& anuncio, AreaEmDp a);
    void MedirDesenhado(AreaEmDp a);

    ad_service::NativeAd::Handle m_Nativo;
    int m_Geracao = 0;
    bool m_CarregandoNativo = false;
    bool m_QuerNativo = false;
    float m_NativoChegouEm = 0;
    float m_NativoDepoisDe = 0;
    AreaEmDp m_AreaDp;
    Vec2i m_TamanhoDesenhado;
};

} // namespace KelsaAnuncios
