#pragma once

#include "game/hud/panels/CicloDeIgnicao.h"
#include "game/hud/panels/GlifosDaAfrica.h"

namespace KelsaPainel {

class FitaDaAfrica : public Graphic {
public:
    /// In millimetres along the tape.
    void Encher(float ate);
    /// The whole of it, with `vermelha` from 8000 rpm on.
    static void Desenhar(UiMesh& vh, float ate, Color escura, Color vermelha);

protected:
    void buildMesh(UiMesh& vh) override;

private:
    float m_Ate = 0;
};

/// A colour screen over a strip of LCD, all cut from one sheet of art.
class TelaDaAfrica : public Mostrador {
public:
    /// Null, with a warning, when the art is missing. `lcd` is in the same parent as the main screen.
    static std::shared_ptr<TelaDaAfrica> Criar(const Lugar& lugar, const Pose& lcd);
    static void Acompanhar(Ref<Moto> africaMontada);
    static void Gravar();
    static double Total();

    TelaDaAfrica(const Lugar& lugar, const Pose& lcd, Asset<Texture> folha);

private:
    /// A line of glyphs from the sheet.
    class Escrita {
    public:
        enum class Alinhamento { Esquerda, Centro, Direita };

        Escrita() = default;
        Escrita(const TelaDaAfrica& tela, const char* nome, const SceneEntity* pai, const GlifosDaAfrica::Jogo& jogo,
                float cap, int maximo, Color cor);
        float Largura(std::string_view texto) const;
        /// Skips what the set lacks, and drops what is beyond the maximum.
        void Escrever(std::string_view texto, Vec2 pena, Alinhamento alinhamento = Alinhamento::Direita);

    private:
        const GlifosDaAfrica::Jogo* m_Jogo = nullptr;
        float m_Escala = 1;
        std::vector<Asset<Sprite>> m_Sprites;
        std::vector<Ref<Picture>> m_Imagens;
        std::string m_Escrito;
        Vec2 m_Pena;
    };

    void Desenhar(Ref<Moto> moto, const Leitura& leitura) override;
    void DesenharRelogio();
    Asset<Sprite> Peca(Rect area) const;

    Asset<Texture> m_Folha;
    Ref<FitaDaAfrica> m_Fita;
    Escrita m_Relogio, m_MeioDia, m_Velocidade, m_Marcha, m_Trip, m_Media, m_VelocidadeLcd, m_Total, m_MarchaLcd;
    std::vector<Ref<Picture>> m_Temperatura, m_Luzes;
    Ref<Picture> m_FundoDaAbertura, m_Logo;
    float m_Suave = 0;
    int m_VelocidadeNaFaixa = -1;
    bool m_EmTeste = false;
    char m_MarchaMostrada = 0;
};

} // namespace KelsaPainel
