#pragma once

#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "game/workshop/share/FormatoDoArquivo.h"

namespace KelsaVadarez {

/// What a car share file says: the car and its whole configuration.
struct CustomizacaoDoCarro {
    int32_t Versao = 1;
    std::string Carro;
    std::string NomeDoCarro;
    std::string Data; ///< "yyyy-MM-dd", local time.
    ConfiguracaoDoCarro Config;

    Json ParaJson() const;
};

struct PacoteDeCarro {
    CustomizacaoDoCarro Dados;
    ImagensDoPacote Imagens;
    std::int64_t Tamanho = 0;
    /// The sticker pictures that the reader set aside, broken or missing, so that their stickers went.
    std::vector<std::string> ImagensDeFora;
};

/// Car share files (".nq2carro").
class ArquivoDeCarro {
public:
    static constexpr std::string_view k_Assinatura = "NQ2R";
    static constexpr std::string_view Extensao = ".nq2carro";
    static constexpr std::int32_t k_MaximoDoTexto = 524'288;
    static constexpr int k_MaximoDeImagens = 32;
    static constexpr int k_MaximoDeAdesivos = 32;
    static const FormatoDoArquivo::Tipo k_Tipo;

    /// "sabre(Clone) " gives "sabre".
    static std::string IdDoCarro(std::string_view nomeDoObjeto);
    /// None when the car is stock.
    static std::optional<PacoteDeCarro> Montar(std::string_view nomeDoObjeto, std::string_view nome,
                                               const ConfiguracaoDoCarro* config);
    static bool Embutir(PacoteDeCarro& pacote, std::string_view id);
    static void Limpar(PacoteDeCarro& pacote);
    /// Stores the package's sticker pictures; a picture that does not store only costs its stickers. `deFora`
    /// counts the pictures left out, those the reader set aside too.
    static ConfiguracaoDoCarro Guardar(const PacoteDeCarro& pacote, std::string& erro, int* deFora = nullptr);

    static std::string NomeDoArquivo(std::string_view nome);
    static bool Gravar(PacoteDeCarro& pacote, const std::string& caminho, std::string& erro);
    static std::optional<PacoteDeCarro> Ler(const std::string& caminho, std::string& erro);
};

} // namespace KelsaVadarez
