#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Graphic.h"

namespace KelsaMapa {

/// A thick polyline with a border and round joints.
class LinhaDaRota : public Graphic {
public:
    /// Over the whole parent and with its pivot, so that the two share their coordinates.
    static Ref<LinhaDaRota> Criar(std::string nome, Ref<UiRect> pai);

    /// `quebras` are the ascending indices of the points that begin a new stretch.
    void Definir(std::span<const Vec2> pontos, std::span<const int> quebras, float largura, float borda, Color cor,
                 Color corDaBorda);
    void Definir(std::span<const Vec2> pontos, float largura, float borda, Color cor, Color corDaBorda) {
        Definir(pontos, {}, largura, borda, cor, corDaBorda);
    }

protected:
    void buildMesh(UiMesh& malha) override;

private:
    void Camada(UiMesh& malha, float largura, Color32 cor, bool comJuntas) const;

    std::vector<Vec2> m_Pontos;
    std::vector<int> m_Quebras;
    float m_Largura = 8;
    float m_Borda = 2;
    Color m_CorDaBorda = Color::black();
};

} // namespace KelsaMapa
