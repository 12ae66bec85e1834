/*
 * Carries a bike's customisation out to a share file and back in. On the way out, Montar copies
 * the changed parts and stickers into a package with their imported pictures, and Gravar writes
 * it. On the way in, Ler parses the text and has Limpar bring it within limits. ImagensUsadas then
 * lists the embedded pictures, TrocarImagens turns the file's ids into stored ones, and
 * ParaAplicar makes the configuration for the bike. ParaAplicar comes last because it needs the
 * losses that TrocarImagens returns.
 */
#include "game/workshop/share/ArquivoDeCustomizacao.h"

#include "engine/core/DateTime.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <cmath>
#include <set>

namespace KelsaVadarez {

const FormatoDoArquivo::Tipo ArquivoDeCustomizacao::k_Tipo{
    .Assinatura = k_Assinatura,
    .MaximoDoTexto = k_MaximoDoTexto,
    .MaximoDeImagens = k_MaximoDeImagens,
    .CriaAPasta = false,
    .AvisaSemCompressao = true,
    .NaoEDoTipo = "não é um arquivo de customização",
    .SemVeiculo = "o arquivo não diz de que moto ele é",
    .NaoGravou = "[Vadarez] nao gravou a customizacao em '",
    .NaoAbriu = "[Vadarez] a customizacao '",
};

namespace {

// Gives a part a record of its own, so that Montar and ParaAplicar can change it without touching
// the one it came from. A field that the stored form leaves out comes back at its default.
std::shared_ptr<PinturaDaPeca> CopiaDe(const PinturaDaPeca& peca) {
    // Through the record's own stored form, as a file would carry it.
    auto copia = std::make_shared<PinturaDaPeca>();
    json::fromValue(json::toValue(peca), *copia);
    return copia;
}

/// Non-finite becomes 0, then the range.
float Limitado(float v, float min, float max) {
    // std::clamp alone would let NaN through, since comparisons with it are false. With the range
    // 0 to 90, 120 gives 90 but infinity gives 0. That 0 is not clamped, so the range passed in
    // must contain it.
    return std::isfinite(v) ? std::clamp(v, min, max) : 0.0f;
}

} // namespace

int CustomizacaoDaMoto::PecasPintadas() const {
    // A picture or a finish other than 0 counts as paint even with Pintar off. A part both painted
    // and swapped counts here and in PecasTrocadas, so the two sums can exceed the number of
    // parts.
    return static_cast<int>(std::ranges::count_if(
        Pecas, [](const auto& p) { return p && (p->Pintar || p->Acabamento != 0 || !p->Imagem.empty()); }));
}

int CustomizacaoDaMoto::PecasTrocadas() const {
    return static_cast<int>(
        std::ranges::count_if(Pecas, [](const auto& p) { return p && (p->Removida || !p->Opcao.empty()); }));
}

ConfiguracaoDaMoto CustomizacaoDaMoto::ComoConfiguracao() const {
    ConfiguracaoDaMoto config;
    config.Pecas = Pecas;
    config.Adesivos = Adesivos;
    return config;
}

Json CustomizacaoDaMoto::ParaJson() const {
    Json valor = Json::object();
    valor.add("Versao", Versao);
    valor.add("Moto", Moto);
    valor.add("NomeDaMoto", NomeDaMoto);
    valor.add("Data", Data);
    Json pecas = Json::array();
    // A null part is written as an empty value rather than skipped, so the array keeps the list's
    // length and order.
    for (const auto& peca : Pecas) pecas.push(peca ? json::toValue(*peca) : Json());
    valor.add("Pecas", std::move(pecas));
    valor.add("Adesivos", adesivos::Escrever(Adesivos));
    valor.add("Zevova", Zevova);
    return valor;
}

CustomizacaoDaMoto CustomizacaoDaMoto::DeJson(const Json& valor) {
    CustomizacaoDaMoto dados;
    dados.Versao = valor["Versao"].asInt(1);
    dados.Moto = valor["Moto"].asString();
    dados.NomeDaMoto = valor["NomeDaMoto"].asString();
    dados.Data = valor["Data"].asString();
    for (const Json& item : valor["Pecas"].items()) {
        if (!item.isObject()) {
            // An item that is not an object holds its place as a null. Limpar erases these before
            // it reads a part's fields.
            dados.Pecas.push_back(nullptr);
            continue;
        }
        auto peca = std::make_shared<PinturaDaPeca>();
        json::fromValue(item, *peca);
        dados.Pecas.push_back(std::move(peca));
    }
    dados.Adesivos = adesivos::Ler(valor["Adesivos"]);
    dados.Zevova = valor["Zevova"].asString();
    return dados;
}

std::optional<PacoteDeCustomizacao> ArquivoDeCustomizacao::Montar(const Ref<PecasDaMoto>& moto, std::string_view nome,
                                                                  std::optional<std::string> zevova) {
    if (!moto) return std::nullopt;
    moto->ConferirRequisitos();
    const ConfiguracaoDaMoto& config = moto->Config();

    PacoteDeCustomizacao pacote;
    CustomizacaoDaMoto& dados = pacote.Dados;
    dados.Moto = moto->Id();
    dados.NomeDaMoto = nome.empty() ? dados.Moto : std::string(nome);
    dados.Data = DateTime::localNow().format("yyyy-MM-dd");
    // Copied because the picture may be cleared below, which must not strip it from the bike
    // itself.
    for (const auto& peca : config.Pecas)
        if (peca && !peca->Original() && !peca->Id.empty()) dados.Pecas.push_back(CopiaDe(*peca));
    for (const auto& adesivo : config.Adesivos)
        if (adesivo && adesivo->Valido()) dados.Adesivos.push_back(adesivo->Copia());
    dados.Zevova = zevova.value_or("");

    // Parts first, then stickers: past the limits the later users lose their pictures.
    for (const auto& peca : dados.Pecas)
        if (ImagensDaVadarez::EhImportada(peca->Imagem) && !Embutir(pacote, peca->Imagem)) {
            // The part stays in the package with its colour and other changes; just the picture
            // goes, and Molde with it.
            peca->Imagem.clear();
            peca->Molde = false;
        }
    // Unlike a part, a sticker whose picture does not fit goes altogether.
    std::erase_if(dados.Adesivos, [&](const auto& adesivo) {
        return ImagensDaVadarez::EhImportada(adesivo->Imagem) && !Embutir(pacote, adesivo->Imagem);
    });

    // Tested last, since dropped stickers may have emptied their list. A part that lost its
    // picture still counts, so the package is made.
    if (dados.Pecas.empty() && dados.Adesivos.empty() && dados.Zevova.empty()) return std::nullopt;
    return pacote;
}

bool ArquivoDeCustomizacao::Embutir(PacoteDeCustomizacao& pacote, std::string_view id) {
    // The text is written out again at each call to get its present size. Montar therefore fills
    // the parts, stickers and Zevova before the first call, or the size would leave them out.
    return FormatoDoArquivo::Embutir(pacote.Imagens, id, k_MaximoDeImagens, pacote.Dados.ParaJson().write().size());
}

void ArquivoDeCustomizacao::Limpar(CustomizacaoDaMoto& dados) {
    // Dropped whole, not cut, because a piece of JSON text would no longer parse. Exactly 65,536
    // bytes is still kept.
    if (dados.Zevova.size() > k_MaximoDoZevova) dados.Zevova.clear();
    // Nulls must go before the loop below, which dereferences each part. They also go before the
    // cut to 64, so that they take no place from real parts.
    std::erase_if(dados.Pecas, [](const auto& peca) { return !peca || peca->Id.empty(); });
    if (dados.Pecas.size() > k_MaximoDePecas) dados.Pecas.resize(k_MaximoDePecas);
    for (const auto& peca : dados.Pecas) {
        peca->Acabamento = std::clamp(peca->Acabamento, 0, 3);
        peca->Cor.a = 1;
        peca->Cor.r = std::clamp(FormatoDoArquivo::Valor(peca->Cor.r), 0.0f, 1.0f);
        peca->Cor.g = std::clamp(FormatoDoArquivo::Valor(peca->Cor.g), 0.0f, 1.0f);
        peca->Cor.b = std::clamp(FormatoDoArquivo::Valor(peca->Cor.b), 0.0f, 1.0f);
        // The antenna's values go straight into its pose: nothing outside its travel.
        peca->Recolhida = Limitado(peca->Recolhida, 0, 1);
        peca->Dobra = Limitado(peca->Dobra, 0, 90);
        peca->Giro = Limitado(peca->Giro, -180, 180);
    }
    std::erase_if(dados.Adesivos, [](const auto& adesivo) { return !adesivo || !adesivo->Valido(); });
    if (dados.Adesivos.size() > k_MaximoDeAdesivos) dados.Adesivos.resize(k_MaximoDeAdesivos);
    for (const auto& adesivo : dados.Adesivos) adesivo->Normalizar(AdesivoDaMoto::k_Maior);
}

std::vector<std::string> ArquivoDeCustomizacao::ImagensUsadas(const PacoteDeCustomizacao& pacote, bool pintura,
                                                              bool adesivos) {
    std::vector<std::string> lista;
    const auto usar = [&](const std::string& id) {
        // The search keeps each id once, in order of first use. An id that the package does not
        // hold, such as a catalogue picture, is passed over.
        if (pacote.Imagens.Tem(id) && std::ranges::find(lista, id) == lista.end()) lista.push_back(id);
    };
    if (pintura)
        for (const auto& peca : pacote.Dados.Pecas)
            if (peca) usar(peca->Imagem);
    if (adesivos)
        for (const auto& adesivo : pacote.Dados.Adesivos)
            if (adesivo) usar(adesivo->Imagem);
    return lista;
}

ArquivoDeCustomizacao::DeFora ArquivoDeCustomizacao::TrocarImagens(CustomizacaoDaMoto& dados,
                                                                   const std::map<std::string, std::string>& ids,
                                                                   bool pintura, bool adesivos) {
    // An imported id is good only through the map, and another id only if the catalogue has it. An
    // empty result for an id that was not empty means a lost picture.
    const auto trocar = [&](const std::string& id) -> std::string {
        if (id.empty()) return {};
        if (ImagensDaVadarez::EhImportada(id)) {
            const auto achado = ids.find(id);
            return achado != ids.end() ? achado->second : std::string();
        }
        return ImagensDaVadarez::ExisteNoCatalogo(id) ? id : std::string();
    };
    DeFora deFora;
    std::set<std::string, std::less<>> perdidas;
    // One picture counts once however many use it: lost by three parts and a sticker with both
    // groups chosen, it adds 1 to Imagens, while Pecas gets three ids. `conta` keeps a group that
    // was not chosen out of the count.
    const auto perdeu = [&](const std::string& id, bool conta) {
        if (conta && perdidas.insert(id).second) ++deFora.Imagens;
    };
    for (const auto& peca : dados.Pecas) {
        if (!peca) continue;
        // exchange hands back the file's id, which tells a part that lost its picture from one
        // that never had any.
        const std::string vinda = std::exchange(peca->Imagem, trocar(peca->Imagem));
        if (peca->Imagem.empty()) peca->Molde = false;
        if (!vinda.empty() && peca->Imagem.empty()) {
            perdeu(vinda, pintura);
            deFora.Pecas.push_back(peca->Id);
        }
    }
    for (const auto& adesivo : dados.Adesivos)
        if (adesivo) {
            const std::string vinda = std::exchange(adesivo->Imagem, trocar(adesivo->Imagem));
            if (!vinda.empty() && adesivo->Imagem.empty()) perdeu(vinda, adesivos);
        }
    // Stickers that arrived with no picture at all go here too, without counting as lost.
    std::erase_if(dados.Adesivos, [](const auto& adesivo) { return !adesivo || adesivo->Imagem.empty(); });
    return deFora;
}

ConfiguracaoDaMoto ArquivoDeCustomizacao::ParaAplicar(const CustomizacaoDaMoto& dados, const DeFora& deFora,
                                                      const ConfiguracaoDaMoto& atual) {
    ConfiguracaoDaMoto config = dados.ComoConfiguracao();
    for (auto& peca : config.Pecas) {
        if (!peca || std::ranges::find(deFora.Pecas, peca->Id) == deFora.Pecas.end()) continue;
        // A copy: the file's record is shared with the package.
        auto mantida = CopiaDe(*peca);
        const PinturaDaPeca* sua = atual.Achar(peca->Id);
        // Stands in when the player's bike has no record of the part, which then gets the default
        // paint. Just the paint fields below are replaced; removal, option and pose stay as the
        // file has them.
        const PinturaDaPeca original;
        const PinturaDaPeca& deixar = sua ? *sua : original;
        mantida->Pintar = deixar.Pintar;
        mantida->Cor = deixar.Cor;
        mantida->Acabamento = deixar.Acabamento;
        mantida->Imagem = deixar.Imagem;
        mantida->Molde = deixar.Molde;
        peca = std::move(mantida);
    }
    return config;
}

std::string ArquivoDeCustomizacao::NomeDoArquivo(std::string_view nome) {
    return FormatoDoArquivo::NomeLimpo(nome, "Moto") + " customizada" + std::string(Extensao);
}

bool ArquivoDeCustomizacao::Gravar(PacoteDeCustomizacao& pacote, const std::string& caminho, std::string& erro) {
    // The package is written as it stands, since Limpar runs on reading.
    return FormatoDoArquivo::Gravar(k_Tipo, pacote.Dados.ParaJson().write(), pacote.Imagens, caminho, pacote.Tamanho,
                                    erro);
}

std::optional<PacoteDeCustomizacao> ArquivoDeCustomizacao::Ler(const std::string& caminho, std::string& erro) {
    PacoteDeCustomizacao pacote;
    // Fills the package during the read. Broken JSON throws with the parser's message, while sound
    // JSON that is not an object or names no bike gives false.
    const auto registro = [&](std::string_view texto) {
        const Result<Json> valor = Json::parse(texto);
        if (!valor) throw std::runtime_error(valor.error());
        if (!valor->isObject()) return false;
        pacote.Dados = CustomizacaoDaMoto::DeJson(*valor);
        return !pacote.Dados.Moto.empty();
    };
    std::optional<FormatoDoArquivo::Lido> lido = FormatoDoArquivo::Ler(k_Tipo, caminho, registro, erro);
    if (!lido) return std::nullopt;
    pacote.Imagens = std::move(lido->Imagens);
    pacote.Tamanho = lido->Tamanho;
    // Runs before the package leaves, so that callers of Ler get no null parts or stickers and no
    // pose out of range.
    Limpar(pacote.Dados);
    return pacote;
}

} // namespace KelsaVadarez
