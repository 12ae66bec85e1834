#pragma once

#include "game/hud/panels/Mostrador.h"
#include "game/hud/panels/kit/Montagem.h"

namespace KelsaPainel {

/// The plain display of a bike whose own art is missing.
class Tela : public Mostrador {
public:
    explicit Tela(const Lugar& lugar);

private:
    /// Seven bars, the unlit ones faintly seen.
    class Digito {
    public:
        Digito() = default;
        Digito(const SceneEntity* pai, Vec2 centro, Vec2 tamanho);
        /// Anything but 0 to 9 is dark.
        void Mostrar(int valor) const;

    private:
        std::array<Ref<Picture>, 7> m_Segmentos;
    };

    enum Luz { SetaEsq, Neutro, Alto, Bomba, Injecao, Eco, SetaDir, k_Luzes };

    void Desenhar(Ref<Moto> moto, const Leitura& leitura) override;
    /// From shares of the face to millimetres around its centre.
    Rect Caixa(float x0, float x1, float y0, float y1) const;
    Ref<Label> Escrever(const std::string& texto, Vec2 centro, Vec2 caixa, float corpo, Color cor) const;
    void MontarLuzes();
    void MontarGiro();
    void MontarCombustivel();

    Ref<UiRect> m_Conteudo;
    Ref<Picture> m_Barra, m_Coluna;
    std::array<Ref<Graphic>, k_Luzes> m_Luzes;
    std::array<Digito, 3> m_Velocidade;
    Ref<Label> m_TotalNum, m_Relogio2;
    bool m_EstavaLigada = false;
    float m_AutotesteAte = -1;
    float m_Suave = 0;
};

} // namespace KelsaPainel
