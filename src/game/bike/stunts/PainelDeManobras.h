#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

namespace KelsaBikeIntegration {

class CatalogoDeManobras;

/// The button that chooses the trick of the next wheelie, with its grid of trick icons; M opens the grid and the digits
/// choose at once.
class PainelDeManobras : public Behaviour {
public:
    static constexpr int kOrder = -30; // Before the touch controls, which would pause on the Escape that closes it.
    static constexpr float k_Lado = 108;
    static constexpr float k_Espaco = 10;
    static constexpr int k_PorLinha = 5;
    static constexpr int k_Montagem = 1;

    Key m_Tecla = Key::M;
    Vec2 m_Ancora{1, 0};
    Vec2 m_Posicao{-190, 470};
    Vec2 m_TamanhoDoBotao{240, 84};
    /// Of a layout saved with a ready-made copy; 0 is none.
    int m_MontagemGravada = 0;
    std::vector<std::string> m_NomesDasLinhas;

    static Ref<PainelDeManobras> Instancia();
    static void NoBoot();
    static void CriarSozinho();
    static void FecharSeAberto();

    void Alternar();
    void Abrir();
    void Fechar();
    void Escolher(int indice);
    void EscolherPeloNumero(int numero);
    void Redesenhar();

    bool Aberto() const { return m_Aberto; }
    Ref<SceneObject> Grade() const { return m_Painel; }
    /// Where cell n of a grid sits, from the grid's centre.
    static Vec2 Casa(int n, int colunas, float largura, float altura);
    /// "Mão no asfalto" gives "mao_no_asfalto".
    static std::string ArquivoDe(std::string_view nome);
    static Asset<Sprite> IconeDaManobra(std::string_view nome, int indice);

    void onEnable();
    void onStart();
    void onUpdate();
    void onDisable();
    void onDestroy();

private:
    void LigarOGravado();
    bool MesmasManobras(const CatalogoDeManobras& catalogo) const;
    void Construir();
    void PorAoLadoDoBotao();
    void CriarIcone(Ref<SceneObject> grade, std::string rotulo, Asset<Sprite> icone, int indice, Vec2 centro);
    void Esquecer();

    bool m_Ligado = false;
    std::vector<Ref<Button>> m_Linhas;
    std::vector<int> m_IndiceDaLinha;
    bool m_Montado = false;
    bool m_Aberto = false;
    bool m_SoltouOCursor = false;
    Ref<SceneObject> m_Raiz;
    Ref<SceneObject> m_Painel;
    Ref<Button> m_Botao;
    Ref<Label> m_TextoDoBotao;
};

} // namespace KelsaBikeIntegration
