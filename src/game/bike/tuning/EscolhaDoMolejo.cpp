/*
 * Remembers the chosen item of the AjusteDoMolejo list and stores it in Settings by its id. Item
 * answers from a cached pointer and searches again by id when the list's size changes; Escolher
 * replaces both pointer and id, and Zerar makes the next call read Settings again.
 */
#include "engine/platform/Settings.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/bike/tuning/BarraDoMolejo.h"

namespace KelsaCelular {
namespace {

using KelsaBikeIntegration::AjusteDoMolejo;
using KelsaBikeIntegration::ItemDoMolejo;

Static<std::string> s_Id;
Static<bool> s_Lido{false};
Static<const ItemDoMolejo*> s_Item{nullptr};
Static<int> s_Contagem{-1};

} // namespace

const ItemDoMolejo* EscolhaDoMolejo::Item() {
    const std::span<const ItemDoMolejo> itens = AjusteDoMolejo::Itens();
    if (itens.empty()) {
        s_Item = nullptr;
        s_Contagem = 0;
        return nullptr;
    }
    // The pointer refers into the list, so a different count is taken as a sign that it must be
    // looked up afresh.
    if (*s_Item && int(itens.size()) == *s_Contagem) return s_Item;
    const bool lendo = !std::exchange(*s_Lido, true);
    if (lendo) s_Id = Settings::getString(k_Chave);
    s_Item = nullptr;
    s_Contagem = int(itens.size());
    const ItemDoMolejo* primeiro = &itens.front();
    for (const ItemDoMolejo& item : itens)
        if (!s_Id.empty() && item.Id == *s_Id) {
            s_Item = &item;
            break;
        }
    // The first item stands in without being stored.
    if (!*s_Item && lendo && !s_Id.empty())
        Log::warning("[Molejo] {} guardava \"{:.40}\", que o ajuste não tem: fica {}.", k_Chave, *s_Id, primeiro->Id);
    if (!*s_Item) s_Item = primeiro;
    return s_Item;
}

void EscolhaDoMolejo::Escolher(const ItemDoMolejo* item) {
    if (!item) return;
    s_Item = item;
    s_Contagem = int(AjusteDoMolejo::Itens().size());
    s_Lido = true;
    // Choosing the stored item again writes nothing to Settings.
    if (item->Id == *s_Id) return;
    s_Id = item->Id;
    Settings::setString(k_Chave, *s_Id);
}

bool EscolhaDoMolejo::NoCatalogo(const ItemDoMolejo* item) {
    // Compares addresses, not ids: a copy of a listed item does not count.
    for (const ItemDoMolejo& i : AjusteDoMolejo::Itens())
        if (&i == item) return true;
    return false;
}

void EscolhaDoMolejo::Zerar() {
    s_Id.clear();
    s_Item = nullptr;
    s_Lido = false;
    s_Contagem = -1;
}

} // namespace KelsaCelular
