#pragma once

#include "game/jobs/map/IconeDoMapa.h"

namespace KelsaMapa {

/// The look of each kind of place on the map. What it lacks comes from the built-in rows.
class CatalogoDeIconesDoMapa : public Resource {
public:
    static constexpr const char* Caminho = "CatalogoDeIconesDoMapa";
    static constexpr const char* PastaDosDesenhos = "IconesDoMapa/";
    static constexpr float ProporcaoPadrao = 0.72f;

    /// The resource, or else a provisional catalogue of built-in rows.
    static CatalogoDeIconesDoMapa& Atual();
    /// Grows with `Avisar`, for the layers to dress their icons again.
    static int Versao();
    /// Ascending.
    static std::vector<CategoriaDoMapa> Categorias();

    /// Answers for any number. Valid until the rows change.
    const IconeDoMapa& Pegar(CategoriaDoMapa categoria) const;

    /// Call `Avisar` after editing them.
    std::vector<IconeDoMapa>& Icones() { return m_Icones; }
    const Asset<Sprite>& Fundo() const { return m_Fundo; }
    void SetFundo(Asset<Sprite> fundo) { m_Fundo = std::move(fundo); }
    const Asset<Sprite>& SetaDaBorda() const { return m_SetaDaBorda; }
    void SetSetaDaBorda(Asset<Sprite> seta) { m_SetaDaBorda = std::move(seta); }
    float EscalaNoMapaGrande() const { return m_EscalaNoMapaGrande; }
    void SetEscalaNoMapaGrande(float escala) { m_EscalaNoMapaGrande = math::clamp(escala, 1, 3); }
    /// The glyph's side over the disc's.
    float ProporcaoDoDesenho() const { return m_ProporcaoDoDesenho; }
    void SetProporcaoDoDesenho(float proporcao) { m_ProporcaoDoDesenho = math::clamp(proporcao, 0.4f, 0.9f); }
    bool NoMinimapa() const { return m_NoMinimapa; }
    void SetNoMinimapa(bool ligado) { m_NoMinimapa = ligado; }
    bool NoMapaGrande() const { return m_NoMapaGrande; }
    void SetNoMapaGrande(bool ligado) { m_NoMapaGrande = ligado; }
    bool Provisorio() const { return m_Provisorio; }

    /// Adds the built-in row of every missing category; false when there was none.
    bool Garantir(bool comDesenho);
    void Substituir(IconeDoMapa novo);
    /// Makes edits take effect.
    void Avisar();
    void Reindexar();

    static std::string Secao(CategoriaDoMapa categoria);
    static bool EhMovel(CategoriaDoMapa categoria);
    static bool PodeGirar(CategoriaDoMapa categoria);
    /// Its glyph's name in `PastaDosDesenhos`.
    static std::string Arquivo(CategoriaDoMapa categoria);
    /// The built-in row, without its glyph.
    static IconeDoMapa Padrao(CategoriaDoMapa categoria);
    static const IconeDoMapa& PadraoGuardado(CategoriaDoMapa categoria);

    // For making rows. Colours are 0xRRGGBB.
    static IconeDoMapa Novo(CategoriaDoMapa categoria, std::string nome, uint32_t fundo, uint32_t desenho,
                            float tamanho, bool ligado = true);
    static Color Cor(uint32_t rgb) { return Color::hex(rgb); }
    static IconeDoMapa& Borda(IconeDoMapa& icone);
    static IconeDoMapa& SoNoMapaGrande(IconeDoMapa& icone);
    static IconeDoMapa& Fechado(IconeDoMapa& icone);
    static IconeDoMapa& Sirene(IconeDoMapa& icone);

private:
    static constexpr size_t k_Maximo = 128;

    std::vector<IconeDoMapa> m_Icones;
    Asset<Sprite> m_Fundo;
    Asset<Sprite> m_SetaDaBorda;
    float m_EscalaNoMapaGrande = 1.6f;
    float m_ProporcaoDoDesenho = ProporcaoPadrao;
    bool m_NoMinimapa = true;
    bool m_NoMapaGrande = true;
    std::array<std::optional<size_t>, k_Maximo> m_Indice; ///< Each category's place in `m_Icones`.
    bool m_Provisorio = false;
};

} // namespace KelsaMapa
