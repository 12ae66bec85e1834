#pragma once

#include "game/phone/shell/AppDoCelular.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace engine {
class Font;
class RawPicture;
class ScrollView;
class UiRect;
} // namespace engine

namespace KelsaAutoEscola {
enum class TipoDeAula;
}

namespace KelsaCnh {

struct Infracao;

/// The phone's digital driving licence: the card with its portrait, the points, the vehicles in his name and their
/// legal state, and the infraction history. Built in code; it refreshes itself on every change it shows.
class AppCnhDigital : public KelsaCelular::AppDoCelular {
public:
    static constexpr const char* k_Titulo = "CNH Digital";

    enum class Situacao { Regular = 0, Suspensa = 1, SemCnh = 2 };

    // Interface units of the app's area, 520 wide.
    static constexpr float k_Margem = 26;
    static constexpr float k_Dentro = 468;
    static constexpr float k_TopoDasPaginas = 172;
    static constexpr float k_AlturaDasPaginas = 668;
    static constexpr float k_TopoDaLista = 42;
    static constexpr float k_AlturaDoVeiculo = 112;
    static constexpr float k_PassoDoVeiculo = 120;
    static constexpr float k_AlturaDaMulta = 150;
    static constexpr float k_PassoDaMulta = 158;
    static constexpr float k_LarguraDaBarra = 428;

    static constexpr int k_AbaCnh = 0;
    static constexpr int k_AbaPontos = 1;
    static constexpr int k_AbaVeiculos = 2;
    static constexpr int k_AbaMultas = 3;
    static constexpr std::array<const char*, 4> k_Abas{"CNH", "PONTOS", "VEÍCULOS", "MULTAS"};

    static constexpr Color k_Fundo = Color::hex(0x0E1411);
    static constexpr Color k_Cartao = Color::hex(0x18211C);
    static constexpr Color k_Apagado = Color::hex(0x2A3530);
    static constexpr Color k_Texto = Color::hex(0xEEF3EF);
    static constexpr Color k_Fraco = Color::hex(0x8E9A92);
    static constexpr Color k_Verde = Color::hex(0x2EC75F);
    static constexpr Color k_VerdeSelo = Color::hex(0x1E9E50);
    static constexpr Color k_Amarelo = Color::hex(0xF2C230);
    static constexpr Color k_NoAmarelo = Color::hex(0x1C1607);
    static constexpr Color k_Vermelho = Color::hex(0xE63028);
    static constexpr Color k_Laranja = Color::hex(0xF57C00);
    static constexpr Color k_Azul = Color::hex(0x2E6BE0);
    static constexpr Color k_AzulEscuro = Color::hex(0x24324A);
    static constexpr Color k_Cinza = Color::hex(0x4A5550);
    static constexpr Color k_AzulDaPlaca = Color::hex(0x1F4FA8);
    static constexpr Color k_Tinta = Color::hex(0x13201A);
    static constexpr Color k_TintaDoRotulo = Color::hex(0x2E6B3A);
    static constexpr Color k_CarimboVermelho{0.8f, 0.12f, 0.1f, 0.82f};
    static constexpr Color k_CarimboCinza{0.3f, 0.33f, 0.36f, 0.8f};

    static constexpr std::string_view k_ChaveDoVisto = "KelsaCnh.App.visto";
    static constexpr std::string_view k_ChaveDaEmissao = "KelsaCnh.App.emissao";

    struct LinhaDeVeiculo {
        Ref<SceneObject> Raiz;
        Ref<Picture> Glifo;
        Ref<Label> Nome;
        Ref<Label> Placa;
        Ref<Picture> FundoDoSelo;
        Ref<Label> Selo;
        Ref<Label> Detalhe;
    };

    struct LinhaDeMulta {
        Ref<SceneObject> Raiz;
        Ref<Picture> FundoDaNatureza;
        Ref<Label> Natureza;
        Ref<SceneObject> Removido;
        Ref<Label> Data;
        Ref<Label> Descricao;
        Ref<Label> Onde;
        Ref<Label> Valor;
        Ref<Label> Pontos;
    };

    /// Does nothing without a phone, or when the phone has it already.
    static void Instalar();
    /// Every pass, of either category, dates the licence anew.
    static void AoAprovarNaAutoescola(KelsaAutoEscola::TipoDeAula tipo);
    /// Three letters, a digit, a letter and two digits, the same for a licence number and a vehicle.
    static std::string Placa(std::string_view idDoVeiculo);
    static Situacao SituacaoAtual();
    /// Red from 20 points or while suspended, green at 0, yellow to 13, orange to 19.
    static Color CorDosPontos(int pontos, bool suspensa);
    /// Puts back the accents that the stored texts leave out.
    static std::string ComAcentos(std::string texto);

    static void Zerar();
    static void NoBoot();

    bool TemAviso() override;
    bool Disponivel() override { return true; }
    void AoHospedar() override;
    void AoAbrir() override;

    void MostrarAba(int aba);
    int Aba() const { return m_Aba; }

    void onDestroy();

private:
    void Montar();
    void MontarCabecalho();
    void MontarPaginaCnh(const SceneEntity* pagina);
    void MontarPaginaPontos(const SceneEntity* pagina);
    Ref<ScrollView> MontarPaginaDeLista(const SceneEntity* pagina, std::string nomeDaLista, Ref<Label>& cabecalho,
                                        Ref<Label>& vazio);
    Ref<Picture> BotaoDaAutoescola(const SceneEntity* pagina, float y);
    Ref<Label> Campo(const SceneEntity* cartao, std::string_view rotulo, float x, float y, float largura,
                     float tamanho);

    void Desassinar();
    void AoMudarAlgo();
    void AoMudarAFoto();
    /// Shows the tab's page without filling it.
    void MarcarAba(int aba);
    void Preencher();
    void PreencherCnh(Situacao situacao);
    void PreencherPontos(Situacao situacao);
    void PreencherVeiculos();
    void PreencherMultas();
    void EscreverVeiculo(LinhaDeVeiculo& linha, const KelsaVeiculos::CatalogoDeVeiculos::Veiculo& veiculo);
    void EscreverMulta(LinhaDeMulta& linha, const Infracao& infracao);
    LinhaDeVeiculo NovaLinhaDeVeiculo(int k);
    LinhaDeMulta NovaLinhaDeMulta(int k);
    void MostrarFoto();
    void MarcarAutoescola();
    static void ZerarPlacas();

    Asset<Font> m_Fonte;
    int m_Aba = k_AbaCnh;
    std::array<Ref<SceneObject>, 4> m_Paginas;
    std::array<Ref<Label>, 4> m_RotulosDasAbas;
    std::array<Ref<SceneObject>, 4> m_Sublinhados;
    Ref<Picture> m_Contagem;
    Ref<Label> m_TextoDaContagem;
    Ref<Picture> m_Selo;
    Ref<Label> m_TextoDoSelo;

    // The licence page.
    Ref<Picture> m_Cartao;
    Ref<RawPicture> m_Foto;
    Ref<RawPicture> m_Codigo;
    Ref<Picture> m_Assinatura;
    Ref<Label> m_Nome;
    Ref<Label> m_Registro;
    Ref<Label> m_Categoria;
    Ref<Label> m_Emissao;
    Ref<Label> m_Validade;
    Ref<Picture> m_Carimbo;
    Ref<Label> m_TextoDoCarimbo;
    Ref<Picture> m_Ponto;
    Ref<Label> m_ValorDaSituacao;
    Ref<Label> m_LadrilhoDePontos;
    Ref<Label> m_LadrilhoDeInfracoes;
    Ref<Label> m_LadrilhoDeVeiculos;
    Ref<Label> m_Nota;
    Ref<Picture> m_AutoescolaNaCnh;

    // The points page.
    Ref<Label> m_Numero;
    Ref<Label> m_Suspensoes;
    Ref<Picture> m_Cheio;
    Ref<Label> m_Faltam;
    Ref<Label> m_TituloDoEstado;
    Ref<Label> m_TextoDoEstado;
    Ref<Picture> m_AutoescolaNosPontos;

    // The lists.
    Ref<ScrollView> m_ListaDeVeiculos;
    Ref<Label> m_CabecalhoDosVeiculos;
    Ref<Label> m_SemVeiculos;
    std::vector<LinhaDeVeiculo> m_Veiculos;
    Ref<ScrollView> m_ListaDeMultas;
    Ref<Label> m_CabecalhoDasMultas;
    Ref<Label> m_SemMultas;
    std::vector<LinhaDeMulta> m_Multas;

    /// The number that the code and the signature were drawn for.
    std::string m_NumeroDesenhado;
    bool m_Assinado = false;
};

} // namespace KelsaCnh
