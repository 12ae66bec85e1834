// The trailer's buttons on the garage screen.

#include "engine/ui/Ui.h"
#include "game/vehicles/garage/PainelDaGaragem.h"
#include "game/vehicles/garage/panel/Estilo.h"
#include "game/vehicles/jet/GerenteDoJet.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaVeiculos {
namespace {

using KelsaJet::GerenteDoJet;
using KelsaJet::ProdutoDoJet;

constexpr float k_TempoDaMensagem = 3;
constexpr const char* k_SemLugar = "SEM LUGAR AO LADO DA GARAGEM: TIRE OS VEÍCULOS DE PERTO DA PORTA.";

} // namespace

// The trailer's manager stands for the trailer: it is out when the manager exists, and bringing it
// means making sure there is one. The callables are matched by position, so their order matters.
Static<PainelDaGaragem::ServicoDaCarretinha> PainelDaGaragem::Carretinha{{
    [] { return bool(GerenteDoJet::Atual()); },
    GerenteDoJet::TemLugar,
    [] { return bool(GerenteDoJet::Garantir()); },
    ProdutoDoJet::Alugar,
}};

// Ownership is tested before rental, so a trailer bought while rented shows the owner's buttons.
// While rented, buying moves to the second button, as the first only states the rental.
void PainelDaGaragem::AtualizarCarretinha(const Veiculo& v) {
    if (ProdutoDoJet::Comprado() && Carretinha.NaRua()) {
        m_TipoGrande->setText(v.Tipo + "  -  AO LADO DA SUA GARAGEM");
        Botao(m_Principal, Acao::Nada, "NA RUA", EstiloDoBotao::Desligado(k_Tinta));
    } else if (ProdutoDoJet::Comprado()) {
        m_TipoGrande->setText(v.Tipo);
        Botao(m_Principal, Acao::Pegar, "PEGAR", EstiloDoBotao::Aceso(k_Roxo, !PorQueNaoTrazCarretinha()).ComAnuncio());
    } else if (ProdutoDoJet::Alugado()) {
        m_TipoGrande->setText("ALUGADA ATÉ VOLTAR AO MENU");
        Botao(m_Principal, Acao::Nada, "ALUGADA", EstiloDoBotao::Desligado(k_Tinta));
        DesenharComprar(m_Segundo, v);
    } else {
        m_TipoGrande->setText("SÓ CARRO PUXA A CARRETINHA");
        DesenharComprar(m_Principal, v);
        DesenharAlugar();
    }
}

void PainelDaGaragem::FazerCarretinha(Acao acao, const Veiculo& v) {
    if (acao == Acao::Comprar) {
        Comprar(v, Carretinha.NaRua() ? "CARRETINHA AGORA É SUA!" : "CARRETINHA AGORA É SUA! TOQUE EM PEGAR");
    } else if (acao == Acao::Pegar && !Recusou(PorQueNaoTrazCarretinha())) {
        // Asked again once the advert is over, since a car may have entered the garage or the room
        // beside it gone meanwhile.
        DepoisDoIntersticial([this] {
            if (!Recusou(PorQueNaoTrazCarretinha())) TrazerCarretinha("CARRETINHA PRONTA AO LADO DA GARAGEM");
        });
    } else if (acao == Acao::Alugar) {
        // The rental is entered before the trailer is brought.
        const auto alugar = [this] {
            Carretinha.Alugar();
            TrazerCarretinha("CARRETINHA ALUGADA: AO LADO DA GARAGEM ATÉ VOLTAR AO MENU");
        };
        EsperarAnuncio({[this] { return PorQueNaoTrazCarretinha(); }, alugar, k_SemAluguel});
    }
}

Recusa PainelDaGaragem::PorQueNaoTrazCarretinha() {
    if (Carretinha.NaRua()) return "A CARRETINHA JÁ ESTÁ AO LADO DA GARAGEM.";
    if (!GaragemDoJogador::JogadorAPe()) return "DESÇA DO VEÍCULO PRIMEIRO.";
    // The call fills m_Meus before the second half reads it. It returns the count of other
    // vehicles, so 0 with one of his own inside still refuses.
    if (m_Garagem->NaGaragem(&m_Meus) > 0 || !m_Meus.empty())
        return "GARAGEM OCUPADA: TIRE O VEÍCULO DE DENTRO DA GARAGEM PARA PEGAR A CARRETINHA.";
    if (!Carretinha.TemLugar()) return k_SemLugar;
    return std::nullopt;
}

void PainelDaGaragem::TrazerCarretinha(const std::string& mensagem) {
    // Held by name until the function returns, so it covers both the bringing and the message. A
    // failed bringing is reported as lack of room.
    const auto semCargas = SegurarAnuncios();
    Concluir(Carretinha.Trazer() ? Recusa() : k_SemLugar, mensagem, k_TempoDaMensagem);
}

} // namespace KelsaVeiculos
