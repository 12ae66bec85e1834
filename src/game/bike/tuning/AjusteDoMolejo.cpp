/*
 * Keeps the player's body-spring record in memory and moves it between Settings, the drawers and
 * the paired rider. The first access loads and validates the stored text. Edits, presets and
 * drawers then replace values inside that same object and finish in Mudou, which marks the record
 * unsaved, applies it through AplicadorDoMolejo and raises AoMudar. Nothing reaches the store
 * until Gravar runs, which the applier calls on disable, pause and quit. All state is static, so
 * Zerar has to bring it back to the unloaded condition.
 */
#include "game/bike/tuning/AjusteDoMolejo.h"

#include "engine/platform/Settings.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/tuning/AplicadorDoMolejo.h"

namespace KelsaBikeIntegration {
namespace {

// Corpo has to stay the last tab: items of a tab added after it would be left out of the lists.
constexpr int k_Abas = int(AbaDoMolejo::Corpo) + 1;
// Bounds the repeat in Avisar, so a listener that edits the record on each call cannot keep it
// going forever.
constexpr int k_PassesDeAviso = 3;

Static<ConfigDoMolejo> s_Config;
Static<bool> s_Carregado{false};
// The record or a drawer holds something that the store has not yet confirmed.
Static<bool> s_Sujo{false};
Static<bool> s_MigrouPadrao{false};
Static<std::array<bool, AjusteDoMolejo::Gavetas>> s_TemGaveta{};
Static<bool> s_CurvaPraDireita{true};
Static<bool> s_Avisando{false};
Static<bool> s_AvisarDeNovo{false};

// Built on first use and never changed afterwards, so pointers to its items stay valid; Achar and
// the tab lists hand such pointers out.
const std::vector<ItemDoMolejo>& s_Itens() {
    static const std::vector<ItemDoMolejo> itens = CatalogoDoMolejo::Criar();
    return itens;
}

// Points into the storage of s_Itens and keeps the catalogue's order within each tab.
const std::array<std::vector<const ItemDoMolejo*>, k_Abas>& s_PorAba() {
    static const std::array<std::vector<const ItemDoMolejo*>, k_Abas> abas = [] {
        std::array<std::vector<const ItemDoMolejo*>, k_Abas> a;
        for (const ItemDoMolejo& item : s_Itens())
            if (const int aba = int(item.Aba); aba >= 0 && aba < k_Abas) a[size_t(aba)].push_back(&item);
        return a;
    }();
    return abas;
}

bool GavetaValida(int gaveta) {
    return gaveta >= 0 && gaveta < AjusteDoMolejo::Gavetas;
}

} // namespace

Static<Event<>> AjusteDoMolejo::AoMudar;

void AjusteDoMolejo::Carregar() {
    // The flag goes up before the reading, so later calls return at once and cannot overwrite
    // edits with the stored text.
    if (std::exchange(*s_Carregado, true)) return;
    std::optional<ConfigDoMolejo> lido = Ler(Settings::getString(k_Chave));
    *s_Config = lido ? std::move(*lido) : ConfigDoMolejo{};
    // An older default record had the spring on; the default now ships it off.
    s_MigrouPadrao =
        s_Config.Perfil == CatalogoDoMolejo::NomesDosPerfis[CatalogoDoMolejo::PerfilPadrao] && s_Config.Ligado >= 0.5f;
    // Mudar renames the record, so a player who switched the spring on by hand no longer matches
    // the default's name and keeps it on.
    if (*s_MigrouPadrao) s_Config.Ligado = 0;
    // Only the key's presence is noted here. A drawer with a damaged text still counts as filled,
    // and UsarGaveta then returns false.
    for (int g = 0; g < Gavetas; ++g) (*s_TemGaveta)[size_t(g)] = Settings::has(ChaveDaGaveta(g));
    // A plain load leaves nothing to write; a migrated one must be stored at the next save point.
    s_Sujo = *s_MigrouPadrao;
}

std::optional<ConfigDoMolejo> AjusteDoMolejo::Ler(std::string_view texto) {
    if (texto.empty()) return std::nullopt;
    ConfigDoMolejo c;
    if (const Status lido = json::read(texto, c); !lido) {
        Log::warning("[Molejo] configuracao guardada estragada, usando o padrao: {}", lido.error());
        return std::nullopt;
    }
    Validar(c);
    return c;
}

void AjusteDoMolejo::Validar(ConfigDoMolejo& c) {
    for (const ItemDoMolejo& item : s_Itens()) {
        if (!item.TemCampo()) continue;
        const float lido = item.Ler(c);
        const float limitado = item.Limitar(lido);
        // A value within the tolerance stays exactly as read. Igual answers false for NaN, so a
        // NaN goes on to the write instead of slipping through.
        if (Igual(item, limitado, lido)) continue;
        // The game stores only what it has held to range: anything else is damage.
        Log::warning("[Molejo] {} guardado era {}, fora do que o ajuste aceita: fica {}.", item.Id, lido, limitado);
        item.Escrever(c, limitado);
    }
    if (c.Perfil.empty()) c.Perfil = CatalogoDoMolejo::Personalizado;
}

bool AjusteDoMolejo::Igual(const ItemDoMolejo& item, float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return false;
    return std::abs(a - b) <= std::max(0.00001f, 0.01f * std::abs(item.Passo));
}

// The rider is updated before the listeners run, so they already find the new values in place.
void AjusteDoMolejo::Mudou() {
    s_Sujo = true;
    AplicadorDoMolejo::AplicarAgora();
    Avisar();
}

void AjusteDoMolejo::Avisar() {
    // A listener that changes the record asks for another pass instead of calling the listeners inside themselves.
    if (*s_Avisando) {
        s_AvisarDeNovo = true;
        return;
    }
    s_Avisando = true;
    // Lowers the flag on every way out, an exception from a listener included; left up, it would
    // silence all later notices.
    const Finally fim([] { s_Avisando = false; });
    for (int passe = 0; passe < k_PassesDeAviso; ++passe) {
        // Cleared before the raise, so only a request made during this pass leads to another. A
        // request in the last pass is dropped.
        s_AvisarDeNovo = false;
        if (AoMudar.empty()) break;
        AoMudar.raise();
        if (!*s_AvisarDeNovo) break;
    }
}

// Writing through this reference skips Mudou: nothing is marked for saving, applied or announced.
ConfigDoMolejo& AjusteDoMolejo::Config() {
    Carregar();
    return s_Config;
}

std::span<const ItemDoMolejo> AjusteDoMolejo::Itens() {
    return s_Itens();
}

std::span<const ItemDoMolejo* const> AjusteDoMolejo::DaAba(AbaDoMolejo aba) {
    const int i = int(aba);
    if (i < 0 || i >= k_Abas) return {};
    return s_PorAba()[size_t(i)];
}

const ItemDoMolejo* AjusteDoMolejo::Achar(std::string_view id) {
    if (id.empty()) return nullptr;
    for (const ItemDoMolejo& item : s_Itens())
        if (item.Id == id) return &item;
    return nullptr;
}

float AjusteDoMolejo::Valor(const ItemDoMolejo& item) {
    if (!item.TemCampo()) return 0;
    return item.Ler(Config());
}

void AjusteDoMolejo::Mudar(const ItemDoMolejo& item, float valor) {
    if (!item.TemCampo()) return;
    ConfigDoMolejo& c = Config();
    const float v = item.Limitar(valor);
    // Compared after limiting, so a request that lands on the current value neither renames the
    // record nor causes a save.
    if (Igual(item, v, item.Ler(c))) return;
    item.Escrever(c, v);
    c.Perfil = CatalogoDoMolejo::Personalizado;
    Mudou();
}

// Reads the record without loading it, so the caller must have gone through Config first.
bool AjusteDoMolejo::TudoNoPadrao() {
    for (const ItemDoMolejo& item : s_Itens())
        if (item.TemCampo() && !Igual(item, item.Ler(s_Config), item.Padrao)) return false;
    return true;
}

void AjusteDoMolejo::PadraoDaAba(AbaDoMolejo aba) {
    ConfigDoMolejo& c = Config();
    for (const ItemDoMolejo* item : DaAba(aba)) item->Escrever(c, item->Padrao);
    // The name depends on all tabs: resetting the last tab that differed brings the default
    // profile's name back.
    c.Perfil = TudoNoPadrao() ? CatalogoDoMolejo::NomesDosPerfis[CatalogoDoMolejo::PerfilPadrao]
                              : CatalogoDoMolejo::Personalizado;
    Mudou();
}

std::span<const char* const> AjusteDoMolejo::NomesDosPerfis() {
    return CatalogoDoMolejo::NomesDosPerfis;
}

// Only replaces the values; callers load beforehand and call Mudou afterwards.
void AjusteDoMolejo::Substituir(const ConfigDoMolejo& novo) {
    ConfigDoMolejo validado = novo;
    Validar(validado);
    // Into the same object: callers hold on to it.
    *s_Config = std::move(validado);
}

void AjusteDoMolejo::UsarPerfil(int indice) {
    if (indice < 0 || indice >= int(CatalogoDoMolejo::NomesDosPerfis.size())) return;
    // Without this, Mudou would reach the first load through AplicarAgora, and the stored record
    // would overwrite the chosen preset.
    Carregar();
    Substituir(CatalogoDoMolejo::Perfil(indice));
    Mudou();
}

std::string AjusteDoMolejo::PerfilAtual() {
    const ConfigDoMolejo& c = Config();
    return c.Perfil.empty() ? CatalogoDoMolejo::Personalizado : c.Perfil;
}

std::string AjusteDoMolejo::ChaveDaGaveta(int gaveta) {
    return GavetaValida(gaveta) ? k_Gaveta + std::to_string(gaveta) : std::string();
}

bool AjusteDoMolejo::GavetaTemAlgo(int gaveta) {
    Carregar();
    return GavetaValida(gaveta) && (*s_TemGaveta)[size_t(gaveta)];
}

void AjusteDoMolejo::GuardarNaGaveta(int gaveta) {
    if (!GavetaValida(gaveta)) return;
    Carregar();
    Settings::setString(ChaveDaGaveta(gaveta), json::write(*s_Config));
    (*s_TemGaveta)[size_t(gaveta)] = true;
    // The record itself is unchanged, but Gravar returns early unless marked, and the drawer's
    // text needs its Settings::save.
    s_Sujo = true;
    Gravar();
    Avisar();
}

bool AjusteDoMolejo::UsarGaveta(int gaveta) {
    // Also covers a drawer number out of range and makes sure the record is loaded.
    if (!GavetaTemAlgo(gaveta)) return false;
    const std::optional<ConfigDoMolejo> lido = Ler(Settings::getString(ChaveDaGaveta(gaveta)));
    if (!lido) return false;
    Substituir(*lido);
    Mudou();
    return true;
}

void AjusteDoMolejo::RestaurarTudo() {
    Carregar();
    Substituir(CatalogoDoMolejo::Perfil(CatalogoDoMolejo::PerfilPadrao));
    Mudou();
}

void AjusteDoMolejo::Gravar() {
    if (!*s_Carregado || !*s_Sujo) return;
    // The mark goes only once the store took the text, so that a failed write is tried again at the next save point.
    guarded("[Molejo] gravar", [] {
        Settings::setString(k_Chave, json::write(*s_Config));
        if (Settings::save()) s_Sujo = false;
    });
}

bool AjusteDoMolejo::NaMoto() {
    return AplicadorDoMolejo::TemMoto();
}

std::string AjusteDoMolejo::NomeDaMoto() {
    return AplicadorDoMolejo::NomeDaPareada();
}

bool AjusteDoMolejo::TesteMexe() {
    // Asks the rider's live flag, not the setting, so the answer is also false while the bike is
    // down.
    const Ref<Brivo_Pro::BikerAnimationController> boneco = AplicadorDoMolejo::BonecoPareado();
    return boneco && boneco->molejoLigado;
}

void AjusteDoMolejo::Testar(TesteDoMolejo teste) {
    constexpr float kSacudida = 0.035f, kDeLado = 0.03f;
    switch (teste) {
    case TesteDoMolejo::Buraco: AplicadorDoMolejo::Sacudir({0, -kSacudida, 0}); return;
    case TesteDoMolejo::Freada: AplicadorDoMolejo::Sacudir({0, 0, kSacudida}); return;
    case TesteDoMolejo::Arrancada: AplicadorDoMolejo::Sacudir({0, 0, -kSacudida}); return;
    // The curve kick changes sides on each call: 0.03 to one side, then -0.03 to the other.
    default:
        AplicadorDoMolejo::Sacudir({*s_CurvaPraDireita ? kDeLado : -kDeLado, 0, 0});
        s_CurvaPraDireita = !*s_CurvaPraDireita;
        return;
    }
}

void AjusteDoMolejo::AvisarMudancaDeMoto() {
    Avisar();
}

// The catalogue lists survive, being constant; the next Config call reads the store again.
void AjusteDoMolejo::Zerar() {
    AoMudar.clear();
    s_Avisando = false;
    s_AvisarDeNovo = false;
    *s_Config = {};
    s_Carregado = false;
    s_Sujo = false;
    s_MigrouPadrao = false;
    s_CurvaPraDireita = true;
    *s_TemGaveta = {};
}

} // namespace KelsaBikeIntegration
