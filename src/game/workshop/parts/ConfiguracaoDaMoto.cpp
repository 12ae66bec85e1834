/*
 * Turns a bike's customisation into JSON text in the settings store and back. Loading goes from
 * the key through parsing to DeJson, which drops unusable entries, and a failure on the way ends
 * in a fresh record. Saving first asks Original, since a record with nothing changed is removed
 * instead of written. Part records are found by id, and Assinatura gives two states a text to be
 * compared by.
 */
#include "game/workshop/parts/ConfiguracaoDaMoto.h"

#include "engine/platform/Settings.h"

namespace KelsaVadarez {

bool PinturaDaPeca::Original() const {
    return !Pintar && Acabamento == 0 && Imagem.empty() && !Removida && Opcao.empty() && Recolhida == 0 && Dobra == 0 &&
           Giro == 0;
}

void PinturaDaPeca::LimparPintura() {
    Imagem.clear();
    Pintar = false;
    Cor = Color::white();
    Acabamento = 0;
    Molde = false;
}

// These strings are the keys of a stored part, so renaming one would leave values already saved
// under the old key unread.
void PinturaDaPeca::fields(JsonFields& field) {
    field("Id", Id);
    field("Pintar", Pintar);
    field("Cor", Cor);
    field("Acabamento", Acabamento);
    field("Imagem", Imagem);
    field("Molde", Molde);
    field("Removida", Removida);
    field("Opcao", Opcao);
    field("Recolhida", Recolhida);
    field("Dobra", Dobra);
    field("Giro", Giro);
}

std::string ConfiguracaoDaMoto::Chave(std::string_view idDaMoto) {
    return std::string(k_Prefixo) + std::string(idDaMoto);
}

bool ConfiguracaoDaMoto::Existe(std::string_view idDaMoto) {
    return !idDaMoto.empty() && Settings::has(Chave(idDaMoto));
}

Json ConfiguracaoDaMoto::ParaJson() const {
    Json saida = Json::object();
    saida.add("Versao", Versao);
    Json pecas = Json::array();
    // A null entry keeps its place as an empty value, which DeJson then skips for not being an
    // object.
    for (const auto& peca : Pecas) pecas.push(peca ? json::toValue(*peca) : Json());
    saida.add("Pecas", std::move(pecas));
    saida.add("Adesivos", adesivos::Escrever(Adesivos));
    return saida;
}

ConfiguracaoDaMoto ConfiguracaoDaMoto::DeJson(const Json& valor) {
    if (!valor.isObject()) throw std::runtime_error("o texto nao e um objeto");
    ConfiguracaoDaMoto config;
    config.Versao = valor["Versao"].asInt(config.Versao);
    for (const Json& item : valor["Pecas"].items()) {
        if (!item.isObject()) continue;
        auto peca = std::make_shared<PinturaDaPeca>();
        json::fromValue(item, *peca);
        // Achar finds parts by id alone, so a record without one would be of no use and is
        // dropped.
        if (!peca->Id.empty()) config.Pecas.push_back(std::move(peca));
    }
    for (auto& adesivo : adesivos::Ler(valor["Adesivos"])) {
        if (!adesivo || !adesivo->Valido()) continue;
        adesivo->Normalizar(AdesivoDaMoto::k_Maior);
        config.Adesivos.push_back(std::move(adesivo));
    }
    return config;
}

ConfiguracaoDaMoto ConfiguracaoDaMoto::Carregar(std::string_view idDaMoto) {
    if (!Existe(idDaMoto)) return {};
    try {
        const Result<Json> lido = Json::parse(Settings::getString(Chave(idDaMoto)));
        // Thrown so that a parse error takes the same path as a record DeJson refuses: a warning
        // and a fresh record.
        if (!lido) throw std::runtime_error(lido.error());
        if (lido->isNull()) return {};
        return DeJson(*lido);
    } catch (const std::exception& erro) {
        Log::warning("[Vadarez] a configuracao salva da moto '{}' nao abriu ({}): a moto fica original.", idDaMoto,
                     erro.what());
        return {};
    }
}

void ConfiguracaoDaMoto::Salvar(std::string_view idDaMoto) const {
    if (idDaMoto.empty()) return;
    // If one part is changed, ParaJson still writes the other records too, original ones included.
    // The key goes away only when all parts are original and there are no stickers.
    if (Original())
        Settings::remove(Chave(idDaMoto));
    else
        Settings::setString(Chave(idDaMoto), ParaJson().write());
    Settings::save();
}

PinturaDaPeca& ConfiguracaoDaMoto::Peca(std::string_view idDaPeca) {
    if (PinturaDaPeca* achada = Achar(idDaPeca)) return *achada;
    auto nova = std::make_shared<PinturaDaPeca>();
    nova->Id = std::string(idDaPeca);
    return *Pecas.emplace_back(std::move(nova));
}

const PinturaDaPeca* ConfiguracaoDaMoto::Achar(std::string_view idDaPeca) const {
    for (const auto& peca : Pecas)
        if (peca && peca->Id == idDaPeca) return peca.get();
    return nullptr;
}

PinturaDaPeca* ConfiguracaoDaMoto::Achar(std::string_view idDaPeca) {
    return const_cast<PinturaDaPeca*>(std::as_const(*this).Achar(idDaPeca));
}

bool ConfiguracaoDaMoto::Original() const {
    return std::ranges::all_of(Pecas, [](const auto& peca) { return !peca || peca->Original(); }) && Adesivos.empty();
}

std::string ConfiguracaoDaMoto::Assinatura() const {
    std::vector<const PinturaDaPeca*> mudadas;
    for (const auto& peca : Pecas)
        if (peca && !peca->Original()) mudadas.push_back(peca.get());
    // Sorting a list of pointers keeps the order in which parts were first touched out of the text
    // and leaves Pecas as it is. Changed parts stored as b, a give the same text as a, b.
    std::ranges::sort(mudadas, [](const PinturaDaPeca* a, const PinturaDaPeca* b) { return a->Id < b->Id; });
    std::string texto;
    for (const PinturaDaPeca* peca : mudadas) texto += json::toValue(*peca).write() + "|";
    for (const auto& adesivo : Adesivos)
        if (adesivo) texto += "#" + json::toValue(*adesivo).write();
    return texto;
}

} // namespace KelsaVadarez
