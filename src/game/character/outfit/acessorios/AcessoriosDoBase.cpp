/*
 * Holds the accessory catalogue and the two chosen ids, one for the head and one for the bag. Each
 * of the three is filled on first use and then kept until Reiniciar. Stored and new ids alike pass
 * through Validar, so a cached choice is either an item of its own slot or empty. Escolher changes
 * the choices and raises Mudou so that listeners can dress again; Avancar only finds the
 * neighbouring id and hands it over.
 */
#include "game/character/outfit/AcessoriosDoBase.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"

namespace KelsaPersonagem {

namespace {

// An unset optional means not read yet. An empty list or id is a real result and is not read
// again.
Static<std::optional<std::vector<AcessoriosDoBase::Item>>> s_Itens;
Static<std::optional<std::string>> s_Cabeca;
Static<std::optional<std::string>> s_Bolsa;

/// A stored id of no item of that slot is dropped, and said so.
std::string Lido(std::string_view chave, bool cabeca) {
    const std::string guardado = Settings::getString(chave);
    std::string valido = AcessoriosDoBase::Validar(guardado, cabeca);
    if (valido.empty() && !guardado.empty())
        Log::warning("[Acessorios] {} guardava '{}', que nao e um item dessa vaga: fica sem nenhum", chave,
                     guardado.substr(0, 60));
    return valido;
}

} // namespace

void AcessoriosDoBase::Item::fields(JsonFields& field) {
    field("id", id);
    field("nome", nome);
    field("modelo", modelo);
}

void AcessoriosDoBase::Catalogo::fields(JsonFields& field) {
    field("itens", itens);
}

const std::vector<AcessoriosDoBase::Item>& AcessoriosDoBase::Itens() {
    if (!s_Itens.has_value()) {
        // Set before loading, so a missing or unreadable catalogue leaves an empty list instead of
        // a new load at each call.
        s_Itens = std::vector<Item>();
        if (const Asset<TextFile> texto = Resources::load<TextFile>(k_Catalogo)) {
            const Result<Json> valor = Json::parse(texto->text);
            if (valor && valor->isObject()) {
                Catalogo catalogo;
                json::fromValue(*valor, catalogo);
                **s_Itens = std::move(catalogo.itens);
            } else {
                Log::warning("[Acessorios] o catalogo {} nao leu: {}", k_Catalogo,
                             valor ? std::string("nao e um objeto") : valor.error());
            }
        }
    }
    return **s_Itens;
}

const std::string& AcessoriosDoBase::Cabeca() {
    if (!s_Cabeca.has_value()) s_Cabeca = Lido(k_ChaveCabeca, true);
    return **s_Cabeca;
}

const std::string& AcessoriosDoBase::Bolsa() {
    if (!s_Bolsa.has_value()) s_Bolsa = Lido(k_ChaveBolsa, false);
    return **s_Bolsa;
}

// The slot follows from the model name alone: these two go on the head and any other model counts
// as a bag.
bool AcessoriosDoBase::NaCabeca(const Item& item) {
    return item.modelo == "Bone" || item.modelo == "Chapeu";
}

std::string AcessoriosDoBase::Validar(std::string_view id, bool cabeca) {
    const Item* item = id.empty() ? nullptr : Buscar(id);
    return item && NaCabeca(*item) == cabeca ? std::string(id) : std::string();
}

std::optional<std::string> AcessoriosDoBase::PecaDaTextura(const Item* item) {
    if (!item || item->modelo.empty()) return std::nullopt;
    return text::lower(item->modelo);
}

// Items of one model share the piece name but load a material by their own id, so a worn item is
// preferred to the catalogue's first match.
Asset<Material> AcessoriosDoBase::MaterialDaPeca(std::string_view peca) {
    const Item* achado = nullptr;
    for (const std::string* vestido : {&Cabeca(), &Bolsa()})
        if (const Item* item = Buscar(*vestido); item && PecaDaTextura(item) == peca) achado = item;
    if (!achado)
        for (const Item& item : Itens())
            if (PecaDaTextura(&item) == peca) {
                achado = &item;
                break;
            }
    return achado ? Resources::load<Material>(std::string(k_Pasta) + achado->id) : nullptr;
}

// The pointer leads into the cached list and is good only until Reiniciar drops it.
const AcessoriosDoBase::Item* AcessoriosDoBase::Buscar(std::string_view id) {
    for (const Item& item : Itens())
        if (item.id == id) return &item;
    return nullptr;
}

void AcessoriosDoBase::Escolher(std::string_view cabeca, std::string_view bolsa, bool gravar) {
    // Copied, because both references lead into the caches overwritten below.
    const std::string antesCabeca = Cabeca(), antesBolsa = Bolsa();
    s_Cabeca = Validar(cabeca, true);
    s_Bolsa = Validar(bolsa, false);
    if (gravar) {
        Settings::setString(k_ChaveCabeca, **s_Cabeca);
        Settings::setString(k_ChaveBolsa, **s_Bolsa);
        Settings::save();
    }
    if (**s_Cabeca != antesCabeca || **s_Bolsa != antesBolsa) Mudou.raise();
}

void AcessoriosDoBase::Avancar(bool cabeca, int direcao) {
    std::vector<const std::string*> candidatos;
    static const std::string nenhum;
    candidatos.push_back(&nenhum);
    for (const Item& item : Itens())
        if (NaCabeca(item) == cabeca) candidatos.push_back(&item.id);
    const std::string& atual = cabeca ? Cabeca() : Bolsa();
    const int n = static_cast<int>(candidatos.size());
    int p = 0;
    for (int i = 0; i < n; ++i)
        if (*candidatos[i] == atual) {
            p = i;
            break;
        }
    // The second modulo handles steps back: with n = 3, p = 0 and direcao = -1, -1 % 3 is -1, plus
    // 3 is 2, the last candidate. Index 0 is wearing nothing.
    const std::string novo = *candidatos[((p + direcao) % n + n) % n];
    if (cabeca)
        Escolher(novo, Bolsa(), false);
    else
        Escolher(Cabeca(), novo, false);
}

// Drops the listeners too, so a component must subscribe again to hear later changes.
void AcessoriosDoBase::Reiniciar() {
    s_Itens.reset();
    s_Cabeca.reset();
    s_Bolsa.reset();
    Mudou.clear();
}

} // namespace KelsaPersonagem
