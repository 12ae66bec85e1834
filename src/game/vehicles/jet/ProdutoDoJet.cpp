#include "game/vehicles/jet/ProdutoDoJet.h"

#include "engine/platform/Settings.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Cenas.h"
#include "game/boot/ProximaAtualizacao.h"

namespace KelsaJet {
namespace {

using KelsaVeiculos::PosseDeVeiculos;

constexpr std::string_view k_ChaveDaSelecao = "KelsaVeiculos.selecionado.JetSki";

/// Rented in the city, and so given back at the menu.
Static<bool> s_AlugadaNaCidade;

void DevolverNoMenu(Scene cena, LoadMode) {
    if (cena.name() != KelsaBoot::k_CenaDoMenu || !std::exchange(*s_AlugadaNaCidade, false)) return;
    PosseDeVeiculos::Devolver(ProdutoDoJet::Veiculo());
}

} // namespace

void ProdutoDoJet::Alugar() {
    PosseDeVeiculos::Alugar(Veiculo());
    if (!KelsaBoot::CenaDeJogo::Ativa()) return;
    s_AlugadaNaCidade = true;
    Scenes::loaded.remove(DevolverNoMenu);
    Scenes::loaded.add(DevolverNoMenu);
}

bool ProdutoDoJet::ComJet() {
    return KelsaBoot::ProximaAtualizacao::JetSki;
}

bool ProdutoDoJet::Selecionada() {
    return Settings::getInt(k_ChaveDaSelecao) == 1;
}

void ProdutoDoJet::SetSelecionada(bool selecionada) {
    Settings::setInt(k_ChaveDaSelecao, selecionada ? 1 : 0);
    Settings::save();
    PosseDeVeiculos::AvisarMudanca();
}

const KelsaVeiculos::CatalogoDeVeiculos::Veiculo* ProdutoDoJet::Veiculo() {
    using Produto = KelsaVeiculos::CatalogoDeVeiculos::Veiculo;
    static const Produto comJet{"JetSki", "JET SKI", "JET + CARRETINHA", {}, {}, 1'800'000};
    static const Produto semJet{"JetSki", "CARRETINHA", "LEVA 2 MOTOS", {}, {}, 1'500'000};
    return KelsaBoot::ProximaAtualizacao::JetSki ? &comJet : &semJet;
}

std::shared_ptr<ResourceLoad<Asset<ReceitaDoJet>>> ProdutoDoJet::CarregarReceitaAsync() {
    return Resources::loadAsync<ReceitaDoJet>("Jet/ReceitaDoJet");
}

} // namespace KelsaJet
