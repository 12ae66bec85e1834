/*
 * Keeps one JSON record per bike in the settings store and computes the acceleration and top speed
 * a bike runs with. Nome gives the id that Carregar and Salvar key by, while Fabrica remembers a
 * bike's first seen values in a table that Aplicar multiplies from.
 */
#include "game/bike/tuning/RemapDaMoto.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaBikeIntegration {

namespace {

std::string Chave(std::string_view id) {
    return std::string(RemapDaMoto::k_Chave) + std::string(id);
}

} // namespace

// Prefers the id of the bike's parts, inactive ones included, and falls back on the object's name.
// Cutting "(Clone)" makes "Moto (Clone)" and "Moto" share one record.
std::string RemapDaMoto::Nome(Moto moto) {
    if (!moto) return {};
    if (const Ref<KelsaVadarez::PecasDaMoto> pecas = moto->getInChildren<KelsaVadarez::PecasDaMoto>(Inactive::Include);
        pecas && !pecas->Id().empty())
        return pecas->Id();
    std::string nome = moto->object()->name();
    // A spawned copy is named after what it copied; a name that is only the suffix stays whole.
    if (const std::size_t clone = nome.find("(Clone)"); clone != std::string::npos && clone > 0) {
        nome.resize(clone);
        return text::trim(nome);
    }
    return nome;
}

DadosDoDinamometro RemapDaMoto::Carregar(std::string_view id) {
    if (id.empty() || !Settings::has(Chave(id))) return {};
    const Result<Json> lido = Json::parse(Settings::getString(Chave(id)));
    if (!lido) {
        Log::warning("[Dino] o que estava salvo da moto {} nao deu para ler ({}): comecando do zero.", id,
                     lido.error());
        return {};
    }
    DadosDoDinamometro dados;
    if (lido->isObject()) json::fromValue(*lido, dados);
    return dados;
}

void RemapDaMoto::Salvar(std::string_view id, const DadosDoDinamometro& dados) {
    if (id.empty()) return;
    Settings::setString(Chave(id), json::write(dados));
    Settings::save();
}

// The first call for a bike fixes its base values, so it has to come before anything alters
// bikeSettings; later calls return the remembered pair.
RemapDaMoto::DeFabrica RemapDaMoto::Fabrica(Moto moto) {
    if (!moto) return {};
    const auto achado = s_Fabrica.find(moto);
    if (achado != s_Fabrica.end()) return achado->second;
    const DeFabrica valores{moto->bikeSettings.acceleration, moto->bikeSettings.maxSpeed};
    s_Fabrica.emplace(moto, valores);
    return valores;
}

void RemapDaMoto::Aplicar(Moto moto, bool remapada) {
    if (!moto) return;
    // Starting from the factory values keeps repeated calls from compounding. With the other
    // factors at 1, an acceleration of 5 becomes 5.9 with the remap however often this runs, and
    // returns to 5 without it.
    const DeFabrica f = Fabrica(moto);
    const float aceleracao = (remapada ? 1 + Ganho : 1) * f.Aceleracao *
                             KelsaZevova::ModuloZevova::FatorDePotencia(moto) * MotorEstragado::FatorDeForca(moto);
    const float velocidade =
        (remapada ? 1 + GanhoDeVelocidade : 1) * f.VelocidadeMaxima * MotorEstragado::FatorDeVelocidade(moto);
    moto->bikeSettings.acceleration = aceleracao;
    moto->bikeSettings.maxSpeed = velocidade;
}

void RemapDaMoto::NoBoot() {
    s_Fabrica.clear();
}

} // namespace KelsaBikeIntegration
