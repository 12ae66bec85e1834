#pragma once

#include "engine/Prelude.h"
#include "engine/core/Json.h"

#include <array>
#include <optional>

namespace KelsaPersonagem {

/// One imported picture laid over one piece.
struct TexturaDaPeca {
    std::string Peca;
    std::string Arquivo;

    void fields(JsonFields& field) {
        field("Peca", Peca);
        field("Arquivo", Arquivo);
    }
};

/// One print on the body. Records keep the shape; cleaning empties the list.
struct EstampaNoCorpo {
    static constexpr float k_Menor = 0.05f;
    static constexpr float k_Maior = 1.2f;

    std::string Imagem;
    std::string Ilha = "camiseta_frente";
    float U = 0.5f;
    float V = 0.55f;
    float Tamanho = 0.45f;
    float Giro = 0;
    bool Espelho = false;

    bool Valida() const;
    EstampaNoCorpo Copia() const { return *this; }
    void Ajeitar();

    void fields(JsonFields& field) {
        field("Imagem", Imagem);
        field("Ilha", Ilha);
        field("U", U);
        field("V", V);
        field("Tamanho", Tamanho);
        field("Giro", Giro);
        field("Espelho", Espelho);
    }
};

/// The islands of the base body's texture, as the compositor's masks number them.
struct IlhasDoBase {
    static constexpr int Quantas = 31;
    static const std::array<std::string_view, Quantas> Nomes;
    static const std::array<std::string_view, Quantas> Rotulos;
    static const std::array<int, Quantas> Peca;
    static const std::array<float, Quantas * 4> Caixa;
    static const std::array<float, 6> Referencia;
    static const std::array<std::string_view, 17> ComEstampa;

    static int Indice(std::string_view nome);
};

/// What the player changed on the base character's clothes: one imported picture a piece, kept as
/// "customizacao.json" in the outfit folder with the pictures beside it, named by their content.
class CustomizacaoDoPersonagem {
public:
    static constexpr std::string_view Modelo = "base";
    static constexpr int k_Pecas = 6;
    static constexpr int k_MaximoDeEstampas = 16;
    static constexpr int PecasDaRoupa = 7;
    static constexpr int MoldesAtuais = 2;
    static constexpr std::string_view PrefixoDaTextura = "textura_";
    static constexpr std::string_view PrefixoDaPintura = "pintura_";
    static constexpr int k_LadoDaTextura = 2048;

    static constexpr std::array<std::string_view, k_Pecas> NomesDasPecas = {"CAMISETA",      "CALÇA", "TÊNIS",
                                                                            "SOLA DO TÊNIS", "PELE",  "CABELO"};
    static constexpr std::array<std::string_view, 12> PecasComTextura = {"pele",    "camiseta", "jaqueta", "calca",
                                                                         "bermuda", "tenis",    "chinelo", "bone",
                                                                         "chapeu",  "mochila",  "bolsa",   "balaclava"};
    static constexpr std::array<std::string_view, 12> NomesDasTexturas = {
        "PELE",    "CAMISETA", "JAQUETA", "CALÇA", "BERMUDA", "TÊNIS",
        "CHINELO", "BONÉ",     "CHAPÉU",  "BAG",   "BOLSA",   "BALACLAVA"};
    /// No slot takes a colour in this build.
    static constexpr std::array<int, 0> PecasComCor = {};

    std::int32_t Versao = 1;
    std::int32_t Moldes = 2;
    std::string Personagem = "base";
    std::string Data;
    std::optional<std::vector<std::string>> Cores = std::vector<std::string>(k_Pecas);
    std::string Pintura;
    std::optional<std::vector<EstampaNoCorpo>> Estampas = std::vector<EstampaNoCorpo>();
    std::optional<std::vector<TexturaDaPeca>> Texturas = std::vector<TexturaDaPeca>();

    void fields(JsonFields& field);

    /// The saved outfit, read from disk once a run; none when there is none or it is original.
    static const CustomizacaoDoPersonagem* Salva();
    /// Makes a copy of `c` the saved outfit and writes it; none or an original outfit deletes the file.
    static bool Gravar(const CustomizacaoDoPersonagem* c, std::string& erro);
    static void Zerar();

    bool Original() const;
    CustomizacaoDoPersonagem Copia() const;
    void Limpar();
    std::string Json() const;
    static std::optional<CustomizacaoDoPersonagem> DeJson(std::string_view json);

    /// The file name of a piece's picture; empty when it has none.
    std::string Textura(std::string_view peca) const;
    /// An empty or invalid name takes the piece's picture away.
    void DefinirTextura(std::string_view peca, std::string_view arquivo);
    bool Cor(int peca, Color& cor) const;
    void DefinirCor(int peca, const Color* cor);
    static bool TemCor(int peca) { return false; }

    /// 0 for none: FNV-1a of the record's JSON text.
    static std::uint32_t Assinatura(const CustomizacaoDoPersonagem* c);
    static std::string Pasta();
    static std::string Caminho();
    static std::optional<std::string> CaminhoDaTextura(std::string_view nome);
    static bool NomeDeTexturaValido(std::string_view nome);
    /// Stores an imported picture under its content's name and gives that name, or none with `erro`.
    static std::optional<std::string> GuardarTextura(std::span<const std::uint8_t> bytes, std::string& erro);
    /// The picture with its longer side at 2048 px, encoded as it came; none when it does not decode.
    static std::optional<std::vector<std::uint8_t>> Reduzida(std::span<const std::uint8_t> bytes, bool jpg);
    /// Deletes the pictures of the folder that `emUso` does not name, and every old paint.
    static void ApagarImagensSemUso(const CustomizacaoDoPersonagem* emUso);
    /// Whether the saved record's file was there but could not be read in this run: its pictures must stay.
    static bool LeituraFalhou();
    /// A picture of the saved outfit that is missing or does not open: the piece is drawn without it and the record
    /// keeps it, in case it comes back. The player is told the first time that picture fails him.
    static void AvisarImagemPerdida(std::string_view arquivo);

    static std::vector<Color> Paleta(int peca);
    static Color C(std::uint32_t rgb);
};

} // namespace KelsaPersonagem
