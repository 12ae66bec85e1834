#include "game/vehicles/jet/ProdutoDoJet.h"

#include "game/boot/ProximaAtualizacao.h"

namespace KelsaJet {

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
