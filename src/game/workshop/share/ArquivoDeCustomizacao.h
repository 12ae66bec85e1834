#pragma once

#include "game/workshop/parts/ConfiguracaoDaMoto.h"
#include "game/workshop/share/FormatoDoArquivo.h"

namespace KelsaVadarez {

class PecasDaMoto;

/// What a bike share file says: the parts that differ from the factory, the stickers and the engine module's tuning.
struct CustomizacaoDaMoto {
    int32_t Versao = 1;
    std::string Moto;
    std::string NomeDaMoto;
    std::string Data; ///< "yyyy-MM-dd", local time.
    std::vector<std::shared_ptr<PinturaDaPeca>> Pecas;
    ListaDeAdesivos Adesivos;
    std::string Zevova; ///< The module's own JSON text, or empty.

    bool TemZevova() const { return !Zevova.empty(); }
    int PecasPintadas() const;
    int PecasTrocadas() const;
    /// A bike record over this one's lists (shared, not copied).
    ConfiguracaoDaMoto ComoConfiguracao() const;

    Json ParaJson() const;
    /// Lists hold no entry for items that are not records: cleaning drops them.
    static CustomizacaoDaMoto DeJson(const Json& valor);
};

struct PacoteDeCustomizacao {
    CustomizacaoDaMoto Dados;
    ImagensDoPacote Imagens;
    std::int64_t Tamanho = 0;
};

/// Bike share files (".nq2moto").
class ArquivoDeCustomizacao {
public:
    static constexpr std::string_view k_Assinatura = "NQ2M";
    static constexpr std::string_view Extensao = ".nq2moto";
    static constexpr std::int32_t k_MaximoDoTexto = 2'097'152;
    static constexpr int k_MaximoDeImagens = 64;
    static constexpr int k_MaximoDePecas = 64;
    static constexpr int k_MaximoDeAdesivos = 20;
    static constexpr std::size_t k_MaximoDoZevova = 65'536;
    static const FormatoDoArquivo::Tipo k_Tipo;

    /// None when nothing on the bike is customised.
    static std::optional<PacoteDeCustomizacao> Montar(const Ref<PecasDaMoto>& moto, std::string_view nome,
                                                      std::optional<std::string> zevova);
    /// Adds an imported picture's bytes; false past the file's limits, and later users then go without.
    static bool Embutir(PacoteDeCustomizacao& pacote, std::string_view id);
    static void Limpar(CustomizacaoDaMoto& dados);
    /// The embedded pictures that the chosen groups use, first use first.
    static std::vector<std::string> ImagensUsadas(const PacoteDeCustomizacao& pacote, bool pintura, bool adesivos);
    /// What an import left out: the chosen groups' pictures that did not come in (broken, or never in the file),
    /// and the parts that wore one.
    struct DeFora {
        int Imagens = 0;
        std::vector<std::string> Pecas;
    };
    /// After storing the pictures: file id to stored id. A sticker whose picture did not come in goes; a part whose
    /// picture did not is told, for it to keep the player's own paint.
    static DeFora TrocarImagens(CustomizacaoDaMoto& dados, const std::map<std::string, std::string>& ids,
                                bool pintura = true, bool adesivos = true);
    /// The file's look to apply, with the player's own paint on the parts whose picture stayed out: what he did not
    /// get changes nothing.
    static ConfiguracaoDaMoto ParaAplicar(const CustomizacaoDaMoto& dados, const DeFora& deFora,
                                          const ConfiguracaoDaMoto& atual);

    static std::string NomeDoArquivo(std::string_view nome);
    static bool Gravar(PacoteDeCustomizacao& pacote, const std::string& caminho, std::string& erro);
    static std::optional<PacoteDeCustomizacao> Ler(const std::string& caminho, std::string& erro);
};

} // namespace KelsaVadarez
