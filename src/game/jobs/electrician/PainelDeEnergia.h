#pragma once

#include "engine/Prelude.h"

#include <array>

namespace engine {
class Button;
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaEletricista {

/// The puzzle at the top of a pole: each wire on the terminal of its colour, the burnt one left free, and the smallest
/// fuse that holds the load. The layout is the scene's; this only fills it. Every element may be missing.
class PainelDeEnergia : public Behaviour {
public:
    static constexpr int Fios = 4;
    static constexpr int Terminais = 5;
    static constexpr int Fusiveis = 3;

    Ref<SceneObject> m_Painel;
    Ref<Label> m_Titulo, m_Subtitulo, m_Status;
    std::array<Ref<Button>, Fios> m_Fios;
    std::array<Ref<Picture>, Fios> m_FundoDosFios, m_CorDosFios;
    std::array<Ref<Label>, Fios> m_RotuloDosFios;
    std::array<Ref<Button>, Terminais> m_Terminais;
    std::array<Ref<Picture>, Terminais> m_FundoDosTerminais, m_PontoDosTerminais;
    std::array<Ref<Label>, Terminais> m_RotuloDosTerminais;
    std::array<Ref<UiRect>, Fios> m_Linhas;
    std::array<Ref<Picture>, Fios> m_ImagemDasLinhas;
    Ref<Label> m_Carga;
    std::array<Ref<Button>, Fusiveis> m_Fusiveis;
    std::array<Ref<Picture>, Fusiveis> m_FundoDosFusiveis;
    std::array<Ref<Label>, Fusiveis> m_RotuloDosFusiveis;
    Ref<Button> m_BotaoTestar, m_BotaoConcluir;
    Ref<Picture> m_FundoDoConcluir;
    Ref<Button> m_BotaoFechar;

    std::vector<std::string> m_NomesDosFios{"FASE A", "FASE B", "NEUTRO", "TERRA"};
    std::vector<Color> m_Cores{
        {0.91f, 0.22f, 0.18f, 1}, {0.2f, 0.45f, 0.95f, 1}, {0.2f, 0.78f, 0.35f, 1}, {0.98f, 0.8f, 0.15f, 1}};
    Color m_Cartao{0.08f, 0.09f, 0.11f, 1};
    Color m_CartaoClaro{0.13f, 0.14f, 0.17f, 1};
    Color m_Selecionado{0.95f, 0.95f, 0.97f, 1};
    Color m_Ok{0.18f, 0.78f, 0.42f, 1};
    Color m_Erro{0.9f, 0.2f, 0.16f, 1};
    Color m_Queimado{0.22f, 0.2f, 0.19f, 1};
    Color m_Apagado{0.35f, 0.37f, 0.42f, 1};

    static Ref<PainelDeEnergia> Instancia();
    bool Aberto() const { return m_Aberto; }
    bool Resolvido() const { return m_Resolvido; }
    int Erros() const { return m_Erros; }

    /// A new puzzle every time. Either callback may be empty.
    void Abrir(std::string_view titulo, Callback<int> aoConcluir, Callback<> aoFechar);
    /// Keeps the puzzle drawn, if there is one.
    void Reabrir();
    /// Tells the close callback only when it was open and unsolved.
    void Fechar();
    /// Forgets the puzzle and both callbacks, telling nobody.
    void Limpar();

    void onUpdate();

    void TocouNoFio(int i);
    void TocouNoTerminal(int j);
    void TocouNoFusivel(int k);
    void Testar();
    void Concluir();

    // What the puzzle holds, for the driver and the tests.
    int TerminalDoFio(int i) const { return m_TerminalDoFio[size_t(i)]; }
    int CorDoTerminal(int j) const { return m_CorDoTerminal[size_t(j)]; }
    int Amperes(int k) const { return m_Amperes[size_t(k)]; }
    int FusivelCerto() const { return m_FusivelCerto; }
    int FusivelEscolhido() const { return m_FusivelEscolhido; }
    int FioSelecionado() const { return m_FioSelecionado; }
    int CargaAmperes() const { return m_CargaAmperes; }
    bool Sorteado() const { return m_Sorteado; }
    std::string NomeDoFio(int i) const;

    void Sortear();

    void onCreate();
    void onDestroy();

private:
    void Errou(const std::string& mensagem);
    void SoltarOsFios();
    void Redesenhar();
    void DesenharLinha(int i);
    void Status(const std::string& texto, Color cor);
    Color CorDoFio(int i) const;

    std::array<int, Fios> m_TerminalDoFio{-1, -1, -1, -1};
    std::array<int, Terminais> m_CorDoTerminal{0, 1, 2, 3, -1};
    std::array<int, Fusiveis> m_Amperes{10, 20, 40};
    int m_FioSelecionado = -1;
    int m_FusivelEscolhido = -1;
    int m_FusivelCerto = -1;
    int m_CargaAmperes = 0;
    int m_Erros = 0;
    bool m_Resolvido = false;
    bool m_Aberto = false;
    bool m_Sorteado = false;
    Callback<int> m_AoConcluir;
    Callback<> m_AoFechar;
};

} // namespace KelsaEletricista
