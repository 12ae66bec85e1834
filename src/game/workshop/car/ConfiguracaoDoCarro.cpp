/*
 * Stores a car's customisation as JSON under a settings key and reads it back. The fields methods
 * list the members once for both directions, so Carregar, Salvar and Assinatura share one format.
 * Carregar also filters and normalises the stickers, while Salvar keeps a record only for a car
 * that differs from stock.
 */
#include "game/workshop/car/ConfiguracaoDoCarro.h"

#include "engine/core/Json.h"
#include "engine/platform/Settings.h"

namespace KelsaVadarez {

// These keys are the stored format: rename one and existing saves no longer fill that member.
void RodasDaVadarez::fields(JsonFields& field) {
    field("Trocar", Trocar);
    field("Medida", Medida);
    field("Modelo", Modelo);
    field("Banda", Banda);
    field("DiscoEPinca", DiscoEPinca);
    field("CorDaPinca", CorDaPinca);
    field("CorDoAro", CorDoAro);
    field("Diametro", Diametro);
    field("Largura", Largura);
}

void ConfigDoSom::fields(JsonFields& field) {
    field("Caixa", Caixa);
    field("Falante", Falante);
    field("TexturaDoFalante", TexturaDoFalante);
    field("Corneta", Corneta);
    field("TexturaDaCorneta", TexturaDaCorneta);
    field("Tweeter", Tweeter);
    field("TexturaDoTweeter", TexturaDoTweeter);
    field("AcabamentoDaCaixa", AcabamentoDaCaixa);
    field("Ligado", Ligado);
}

void ConfiguracaoDoCarro::fields(JsonFields& field) {
    field("Versao", Versao);
    field("Rodas", Rodas);
    field("Pintar", Pintar);
    field("Cor", Cor);
    field("Acabamento", Acabamento);
    field("Altura", Altura);
    field("CambagemFrente", CambagemFrente);
    field("CambagemTras", CambagemTras);
    field("Som", Som);
    // The stickers have their own converter, so the local value is filled before the field call
    // when writing and used after it when reading. Anything but an array reads as an empty list.
    Json adesivos;
    if (!field.isReading()) adesivos = adesivos::Escrever(Adesivos);
    field("Adesivos", adesivos);
    if (field.isReading()) Adesivos = adesivos.isArray() ? adesivos::Ler(adesivos) : ListaDeAdesivos{};
}

std::string ConfiguracaoDoCarro::Chave(std::string_view carro) {
    return std::string(k_Prefixo) + std::string(carro);
}

bool ConfiguracaoDoCarro::Existe(std::string_view carro) {
    return !carro.empty() && Settings::has(Chave(carro));
}

ConfiguracaoDoCarro ConfiguracaoDoCarro::Carregar(std::string_view carro) {
    if (!Existe(carro)) return {};
    try {
        // Null reads as none, as the bike's record does; anything else that is not an object is damage.
        const Result<Json> lido = Json::parse(Settings::getString(Chave(carro)));
        if (!lido) throw std::runtime_error(lido.error());
        if (lido->isNull()) return {};
        if (!lido->isObject()) throw std::runtime_error("o texto nao e um objeto");
        ConfiguracaoDoCarro config;
        json::fromValue(*lido, config);
        // Null and invalid stickers go first, because the next loop dereferences each one.
        std::erase_if(config.Adesivos, [](const auto& a) { return !a || !a->Valido(); });
        for (const auto& adesivo : config.Adesivos) adesivo->Normalizar(AdesivoDaMoto::k_MaiorNoCarro);
        return config;
    } catch (const std::exception& falha) {
        Log::warning("[Vadarez] configuracao salva do {} nao deu para ler ({}): o carro fica original.", carro,
                     falha.what());
        return {};
    }
}

void ConfiguracaoDoCarro::Salvar(std::string_view carro) const {
    if (carro.empty()) return;
    // Removing the key makes Existe false again for a car returned to stock.
    if (Original())
        Settings::remove(Chave(carro));
    else
        Settings::setString(Chave(carro), json::write(*this));
    Settings::save();
}

// Settings without effect by themselves are left out: the tyre size while Trocar is false, or the
// colour while Pintar is false. Small tolerances absorb slider remainders, so a height of 0.0005 m
// still counts as stock.
bool ConfiguracaoDoCarro::Original() const {
    return !Rodas.Trocar && Rodas.CorDoAro == 0 && math::approximately(Rodas.Diametro, 1) &&
           math::approximately(Rodas.Largura, 1) && !Pintar && Acabamento == 0 && math::abs(Altura) < 0.001f &&
           math::abs(CambagemFrente) < 0.01f && math::abs(CambagemTras) < 0.01f && Som.Caixa < 0 && Som.Corneta < 1 &&
           Som.Tweeter < 1 && Adesivos.empty();
}

std::string ConfiguracaoDoCarro::Assinatura() const {
    // The trip through JSON gives the copy stickers of its own, where a plain copy would share
    // them. Clearing Ligado then makes two configurations that differ only there yield the same
    // text.
    Json copia = json::toValue(*this);
    ConfiguracaoDoCarro profunda;
    json::fromValue(copia, profunda);
    profunda.Som.Ligado = false;
    return json::write(profunda);
}

} // namespace KelsaVadarez
