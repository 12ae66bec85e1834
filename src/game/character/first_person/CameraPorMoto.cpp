/*
 * Keeps each bike's camera changes in a memory cache in front of the settings, keyed by the name
 * of the bike's root object. The first read of a key parses and clamps its stored text; a change
 * is clamped, cached and marked as unsaved, and reaches the settings only through Gravar, while a
 * reset is saved at once. Listeners of AoMudar hear of changes and resets.
 */
#include "game/character/first_person/CameraPorMoto.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaPersonagem {
namespace {

constexpr const char* k_Prefixo = "KelsaCameraMoto.v1.";

Static<std::unordered_map<std::string, AjusteDaCameraDaMoto>> s_Cache;
Static<std::set<std::string>> s_Sujas;

/// A missing part reads as 0, as a shorter record leaves it; one that is no number reads as 0 too, and is damage.
float Numero(const std::vector<std::string>& partes, size_t indice, bool& estragado) {
    if (indice >= partes.size() || partes[indice].empty()) return 0;
    const std::optional<float> valor = text::parseFloat(partes[indice]);
    if (valor && std::isfinite(*valor)) return *valor;
    estragado = true;
    return 0;
}

AjusteDaCameraDaMoto Ler(const std::string& gravado) {
    const std::vector<std::string> partes = text::split(gravado, ";");
    bool estragado = false;
    // The order of the parts must match Escrever. One shared flag gives a single warning however
    // many parts are damaged.
    const AjusteDaCameraDaMoto lido{Numero(partes, 0, estragado), Numero(partes, 1, estragado),
                                    Numero(partes, 2, estragado), Numero(partes, 3, estragado),
                                    Numero(partes, 4, estragado)};
    if (estragado)
        Log::warning("[Camera] o ajuste guardado da camera '{}' tem partes que nao sao numeros: elas valem 0.",
                     gravado);
    return CameraPorMoto::Limitar(lido);
}

std::string Escrever(const AjusteDaCameraDaMoto& ajuste) {
    // Rounding makes a reloaded value differ slightly from the cached one: a frente of 0.12346
    // comes back as 0.1235.
    return text::format("{0:0.###};{1:0.####};{2:0.####};{3:0.####};{4:0.###}", ajuste.campo, ajuste.frente,
                        ajuste.lado, ajuste.cima, ajuste.arfagem);
}

} // namespace

Static<Event<>> CameraPorMoto::AoMudar;

std::string CameraPorMoto::Chave(Ref<Transform> moto) {
    return moto ? std::string(text::trim(text::replace(moto->root()->name(), "(Clone)", ""))) : "";
}

std::string CameraPorMoto::MotoMontada() {
    const auto montada = KelsaBikeIntegration::LqmBikeDriveSource::Montada();
    return montada ? Chave(montada->transform()) : "";
}

AjusteDaCameraDaMoto CameraPorMoto::Limitar(AjusteDaCameraDaMoto ajuste) {
    // Zero or less stays 0, the mark of the default view, instead of rising to the minimum: 30
    // becomes 50, but 0 remains 0.
    return {ajuste.campo > 0 ? math::clamp(ajuste.campo, CampoMinimo, CampoMaximo) : 0,
            math::clamp(ajuste.frente, FrenteMinima, FrenteMaxima), math::clamp(ajuste.lado, -LadoMaximo, LadoMaximo),
            math::clamp(ajuste.cima, CimaMinimo, CimaMaximo),
            math::clamp(ajuste.arfagem, -ArfagemMaxima, ArfagemMaxima)};
}

AjusteDaCameraDaMoto CameraPorMoto::De(const std::string& chave) {
    if (chave.empty()) return {};
    const auto [guardado, novo] = s_Cache.try_emplace(chave);
    if (novo) guardado->second = Ler(Settings::getString(k_Prefixo + chave));
    return guardado->second;
}

void CameraPorMoto::Mudar(const std::string& chave, AjusteDaCameraDaMoto ajuste) {
    ajuste = Limitar(ajuste);
    // Compared after clamping, so pushing a value further past its limit neither marks the key nor
    // raises the event.
    if (chave.empty() || (s_Cache.contains(chave) && s_Cache[chave] == ajuste)) return;
    s_Cache[chave] = ajuste;
    s_Sujas.insert(chave);
    AoMudar.raise();
}

void CameraPorMoto::Gravar() {
    if (s_Sujas.empty()) return;
    for (const std::string& chave : std::exchange(*s_Sujas, {})) {
        // A default record is removed, since a missing one reads back as the same zeros.
        if (s_Cache[chave].Padrao())
            Settings::remove(k_Prefixo + chave);
        else
            Settings::setString(k_Prefixo + chave, Escrever(s_Cache[chave]));
    }
    Settings::save();
}

void CameraPorMoto::Restaurar(const std::string& chave) {
    if (chave.empty()) return;
    s_Cache[chave] = {};
    // Without this, the next Gravar would handle a key that is already settled here.
    s_Sujas.erase(chave);
    Settings::remove(k_Prefixo + chave);
    Settings::save();
    AoMudar.raise();
}

void CameraPorMoto::Zerar() {
    s_Cache.clear();
    s_Sujas.clear();
    AoMudar.clear();
}

} // namespace KelsaPersonagem
