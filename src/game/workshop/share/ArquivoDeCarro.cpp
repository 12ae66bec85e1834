/*
 * Turns a car's customisation into a package that can be shared, and back. On the way out, Montar
 * copies the configuration, embeds the imported sticker pictures and drops the stickers that
 * cannot travel, and Gravar hands the JSON and the images to FormatoDoArquivo. On the way in, Ler
 * parses the record, takes the images and runs Limpar, which brings the values into range and
 * notes the pictures that did not come. Guardar then stores the images on this side and returns a
 * configuration with the new ids, leaving the package as it was.
 */
#include "game/workshop/share/ArquivoDeCarro.h"

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "game/workshop/ImagensDaVadarez.h"

#include <cmath>

namespace KelsaVadarez {

// What sets the car's file apart for the shared reader and writer. The last two messages stop
// after an opening quote because the rest of the sentence is added to them.
const FormatoDoArquivo::Tipo ArquivoDeCarro::k_Tipo{
    .Assinatura = k_Assinatura,
    .MaximoDoTexto = k_MaximoDoTexto,
    .MaximoDeImagens = k_MaximoDeImagens,
    .CriaAPasta = true,
    .AvisaSemCompressao = false,
    .NaoEDoTipo = "não é um arquivo de carro",
    .SemVeiculo = "o arquivo não diz de que carro ele é",
    .NaoGravou = "[Vadarez] nao gravou o arquivo do carro '",
    .NaoAbriu = "[Vadarez] o arquivo do carro '",
};

namespace {

// The stickers are held through pointers, so a plain copy would not duplicate them, and changing a
// sticker's picture in the copy could reach the original. Going through JSON builds new ones, but
// carries over only what the JSON holds.
ConfiguracaoDoCarro CopiaDe(const ConfiguracaoDoCarro& config) {
    ConfiguracaoDoCarro copia;
    json::fromValue(json::toValue(config), copia);
    return copia;
}

// Infinity and NaN become 0 instead of the nearest bound, since clamping would let NaN through.
// Within -3 to 12, 20 gives 12 and NaN gives 0.
float OuZero(float v, float min, float max) {
    return std::isfinite(v) ? std::clamp(v, min, max) : 0.0f;
}

/// A sticker's picture must come with the file, or be one the catalogue holds.
bool Viaja(const AdesivoDaMoto& adesivo, const ImagensDoPacote& imagens) {
    // An imported id is looked up only among the package's images, never in the catalogue.
    if (ImagensDaVadarez::EhImportada(adesivo.Imagem)) return imagens.Tem(adesivo.Imagem);
    return ImagensDaVadarez::ExisteNoCatalogo(adesivo.Imagem);
}

} // namespace

// Ler reads these same keys by name, so a key renamed here must be renamed there too.
Json CustomizacaoDoCarro::ParaJson() const {
    Json valor = Json::object();
    valor.add("Versao", Versao);
    valor.add("Carro", Carro);
    valor.add("NomeDoCarro", NomeDoCarro);
    valor.add("Data", Data);
    valor.add("Config", json::toValue(Config));
    return valor;
}

// Cuts the name at the "(Clone)" mark, along with anything after it, and trims the space left
// behind: "Fusca (Clone)" becomes "Fusca".
std::string ArquivoDeCarro::IdDoCarro(std::string_view nome) {
    if (nome.empty()) return {};
    if (const size_t clone = nome.find("(Clone)"); clone != std::string_view::npos) nome = nome.substr(0, clone);
    return text::trim(nome);
}

std::optional<PacoteDeCarro> ArquivoDeCarro::Montar(std::string_view nomeDoObjeto, std::string_view nome,
                                                    const ConfiguracaoDoCarro* config) {
    // No configuration, or one still as original, leaves nothing to share.
    if (!config || config->Original()) return std::nullopt;
    PacoteDeCarro pacote;
    CustomizacaoDoCarro& dados = pacote.Dados;
    dados.Carro = IdDoCarro(nomeDoObjeto);
    dados.NomeDoCarro = nome.empty() ? dados.Carro : std::string(nome);
    dados.Data = DateTime::localNow().format("yyyy-MM-dd");
    dados.Config = CopiaDe(*config);
    ListaDeAdesivos& adesivos = dados.Config.Adesivos;
    // Null and invalid stickers go first, because the next pass reads each one's picture without
    // checking the pointer.
    std::erase_if(adesivos, [](const auto& adesivo) { return !adesivo || !adesivo->Valido(); });
    std::erase_if(adesivos, [&](const auto& adesivo) {
        if (ImagensDaVadarez::EhImportada(adesivo->Imagem)) return !Embutir(pacote, adesivo->Imagem);
        return !ImagensDaVadarez::ExisteNoCatalogo(adesivo->Imagem);
    });
    return pacote;
}

bool ArquivoDeCarro::Embutir(PacoteDeCarro& pacote, std::string_view id) {
    return FormatoDoArquivo::Embutir(pacote.Imagens, id, k_MaximoDeImagens, pacote.Dados.ParaJson().write().size());
}

// Brings everything read from a file into the ranges the car accepts. Ler calls it before handing
// the package out.
void ArquivoDeCarro::Limpar(PacoteDeCarro& pacote) {
    CustomizacaoDoCarro& dados = pacote.Dados;
    dados.Carro = IdDoCarro(dados.Carro);
    ConfiguracaoDoCarro& config = dados.Config;
    config.CambagemTras = OuZero(config.CambagemTras, -3, 12);
    config.CambagemFrente = OuZero(config.CambagemFrente, -3, 12);
    config.Altura = OuZero(config.Altura, -0.1f, 0.15f);
    // OuZero would not do for the wheels, since 0 lies outside both ranges.
    config.Rodas.Diametro = FormatoDoArquivo::Finito(config.Rodas.Diametro, 0.8f, 1.36f, 1);
    config.Rodas.Largura = FormatoDoArquivo::Finito(config.Rodas.Largura, 0.7f, 1.6f, 1);
    // The paint goes straight to the body's material: as the bike's, finite and within 0..1.
    config.Cor.r = std::clamp(FormatoDoArquivo::Valor(config.Cor.r), 0.0f, 1.0f);
    config.Cor.g = std::clamp(FormatoDoArquivo::Valor(config.Cor.g), 0.0f, 1.0f);
    config.Cor.b = std::clamp(FormatoDoArquivo::Valor(config.Cor.b), 0.0f, 1.0f);
    // The body's paint is always opaque, whatever alpha the file holds.
    config.Cor.a = 1;
    config.Acabamento = std::clamp(config.Acabamento, 0, 3);
    std::erase_if(config.Adesivos, [&](const auto& adesivo) {
        if (!adesivo || !adesivo->Valido()) return true;
        if (Viaja(*adesivo, pacote.Imagens)) return false;
        // Each missing picture is listed once, however many stickers use it: three stickers with
        // the same one make a single entry.
        if (std::ranges::find(pacote.ImagensDeFora, adesivo->Imagem) == pacote.ImagensDeFora.end())
            pacote.ImagensDeFora.push_back(adesivo->Imagem);
        return true;
    });
    // Cut after the filter, so rejected stickers do not use up places; the first ones in the list
    // are kept.
    if (config.Adesivos.size() > k_MaximoDeAdesivos) config.Adesivos.resize(k_MaximoDeAdesivos);
    for (const auto& adesivo : config.Adesivos) adesivo->Normalizar(AdesivoDaMoto::k_MaiorNoCarro);
}

// A picture that cannot be stored does not stop the rest: it is logged and counted, its stickers
// are dropped, and erro comes back empty. deFora may be null.
ConfiguracaoDoCarro ArquivoDeCarro::Guardar(const PacoteDeCarro& pacote, std::string& erro, int* deFora) {
    erro.clear();
    ConfiguracaoDoCarro copia = CopiaDe(pacote.Dados.Config);
    int naoGuardadas = 0;
    // From the id in the package to the new one, with an empty text for a picture that failed.
    // Being in the map also keeps a picture used by several stickers from being stored or counted
    // twice.
    std::map<std::string, std::string> guardadas;
    for (const auto& adesivo : copia.Adesivos) {
        if (!adesivo || !ImagensDaVadarez::EhImportada(adesivo->Imagem) || guardadas.contains(adesivo->Imagem))
            continue;
        std::string novo;
        if (const ImagensDoPacote::Bytes* bytes = pacote.Imagens.Achar(adesivo->Imagem)) {
            std::string falha;
            if (const auto id = ImagensDaVadarez::GuardarBytes(*bytes, falha, ImagensDaVadarez::SecaoAdesivo, true))
                novo = *id;
            else
                Log::warning("[Vadarez] um adesivo do carro nao entrou: {}", falha);
        }
        if (novo.empty()) ++naoGuardadas;
        guardadas[adesivo->Imagem] = novo;
    }
    // Adds the pictures Limpar had already set aside: two failures here and one there make 3.
    if (deFora) *deFora = naoGuardadas + static_cast<int>(pacote.ImagensDeFora.size());
    for (const auto& adesivo : copia.Adesivos)
        if (adesivo)
            if (const auto achado = guardadas.find(adesivo->Imagem); achado != guardadas.end())
                adesivo->Imagem = achado->second;
    // Stickers whose picture failed were given an empty id just above, and they leave here.
    std::erase_if(copia.Adesivos, [](const auto& adesivo) { return !adesivo || adesivo->Imagem.empty(); });
    return copia;
}

std::string ArquivoDeCarro::NomeDoArquivo(std::string_view nome) {
    return FormatoDoArquivo::NomeLimpo(nome, "Carro") + " carro" + std::string(Extensao);
}

bool ArquivoDeCarro::Gravar(PacoteDeCarro& pacote, const std::string& caminho, std::string& erro) {
    return FormatoDoArquivo::Gravar(k_Tipo, pacote.Dados.ParaJson().write(), pacote.Imagens, caminho, pacote.Tamanho,
                                    erro);
}

std::optional<PacoteDeCarro> ArquivoDeCarro::Ler(const std::string& caminho, std::string& erro) {
    PacoteDeCarro pacote;
    // Text that is not JSON throws with the parser's message; valid JSON without a Config object
    // or a car name returns false.
    const auto registro = [&](std::string_view texto) {
        const Result<Json> valor = Json::parse(texto);
        if (!valor) throw std::runtime_error(valor.error());
        const Json* config = valor->find("Config");
        if (!valor->isObject() || !config || !config->isObject()) return false;
        CustomizacaoDoCarro& dados = pacote.Dados;
        // A record without a version counts as version 1.
        dados.Versao = (*valor)["Versao"].asInt(1);
        dados.Carro = (*valor)["Carro"].asString();
        dados.NomeDoCarro = (*valor)["NomeDoCarro"].asString();
        dados.Data = (*valor)["Data"].asString();
        json::fromValue(*config, dados.Config);
        return !dados.Carro.empty();
    };
    std::optional<FormatoDoArquivo::Lido> lido = FormatoDoArquivo::Ler(k_Tipo, caminho, registro, erro);
    if (!lido) return std::nullopt;
    pacote.Imagens = std::move(lido->Imagens);
    pacote.Tamanho = lido->Tamanho;
    // Must come after the images are in the package: Limpar checks the stickers against them, and
    // would otherwise drop every one with an imported picture.
    Limpar(pacote);
    return pacote;
}

} // namespace KelsaVadarez
