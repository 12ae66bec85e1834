#pragma once

#include "game/hud/panels/CicloDeIgnicao.h"

namespace KelsaPainel {

/// A round rev tape over the bike's own screen art, between two columns of lamps.
class TelaDaTiger : public Mostrador {
public:
    /// Null, with a warning, when the art is missing.
    static std::shared_ptr<TelaDaTiger> Criar(const Lugar& lugar);
    static void Acompanhar(Ref<Moto> tigerMontada);

    TelaDaTiger(const Lugar& lugar, const Asset<Texture>& tela, const Asset<Texture>& folha);

private:
    void Desenhar(Ref<Moto> moto, const Leitura& leitura) override;

    std::vector<Asset<Sprite>> m_Letras;
    Ref<Picture> m_Fita, m_FitaVermelha, m_Marcha, m_FundoTft, m_Logo;
    std::array<Ref<Picture>, 3> m_Digitos;
    std::vector<Ref<Picture>> m_Luzes, m_Tampas;
    float m_Suave = 0;
    float m_BrilhoDasTampas = -1;
};

} // namespace KelsaPainel
