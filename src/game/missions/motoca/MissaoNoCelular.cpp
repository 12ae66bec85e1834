/*
 * Answers the missions app for this story mission from the progress record and the running
 * director, keeping no state of its own here. Starting it plays no scene and spawns nothing in
 * this code: it checks the state and the blocking reason, writes the record, publishes a notice
 * and then tells the app.
 */
#include "game/missions/motoca/MissaoNoCelular.h"

#include "game/boot/ProximaAtualizacao.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/RegistroDaMissao.h"
#include "game/vehicles/PosseDeVeiculos.h"

namespace KelsaMissaoMotoca {

using KelsaMissoes::EstadoDaMissao;
using KelsaMissoes::MissoesDoJogo;

void MissaoNoCelular::Registrar() {
    MissoesDoJogo::Registrar(std::make_shared<MissaoNoCelular>());
}

std::string MissaoNoCelular::Id() const {
    return "VozozuRovo";
}

std::string MissaoNoCelular::Nome() const {
    return "A moto do Vozozu Rovo";
}

std::string MissaoNoCelular::Descricao() const {
    return "O Motoca largou a moto dele no mato fugindo da polícia. Busque ela na carretinha, conserte no desmanche, "
           "lave e entregue rodando.";
}

// Without a catalogue, or without an entry for the bike, its id stands in for the name. The "já
// liberada" text needs a secret entry that is already unlocked; other cases promise the release.
std::string MissaoNoCelular::Recompensa() const {
    using KelsaVeiculos::CatalogoDeVeiculos;
    using KelsaVeiculos::PosseDeVeiculos;
    const std::string dinheiro = KelsaEconomia::Carteira::Formatar(int(ConfigDaMissao::Recompensa));
    const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar();
    const CatalogoDeVeiculos::Veiculo* moto = catalogo ? catalogo->Achar(ConfigDaMissao::IdDaMoto) : nullptr;
    const std::string nome = moto ? moto->Nome : std::string(ConfigDaMissao::IdDaMoto);
    if (moto && moto->Secreto && PosseDeVeiculos::Desbloqueado(moto)) return dinheiro + " · " + nome + " já liberada";
    return dinheiro + " + " + nome + " liberada para comprar ou alugar";
}

// The switch is tested first, so a disabled mission hides whatever its progress. A finished one
// counts as available even if its started flag is still set, which lets it be replayed.
EstadoDaMissao MissaoNoCelular::Estado() const {
    if (!*KelsaBoot::ProximaAtualizacao::MissaoMotoca) return EstadoDaMissao::Escondida;
    if (RegistroDaMissao::Concluida()) return EstadoDaMissao::Disponivel;
    return RegistroDaMissao::Iniciada() ? EstadoDaMissao::EmAndamento : EstadoDaMissao::Disponivel;
}

std::optional<std::string> MissaoNoCelular::Agora() const {
    const Ref<MissaoDoMotoca> diretor = MissaoDoMotoca::Instancia();
    return diretor ? diretor->ObjetivoAtual() : std::nullopt;
}

// A missing or unready director outranks a job in progress. No text means nothing blocks the
// start, but the mission's state is not looked at here.
std::optional<std::string> MissaoNoCelular::PorQueNaoInicia() const {
    const Ref<MissaoDoMotoca> diretor = MissaoDoMotoca::Instancia();
    if (!diretor || !diretor->Pronto()) return "ENTRE NA CIDADE PARA COMEÇAR";
    if (KelsaTrabalhos::Trabalhos::Ocupado()) return "TERMINE O TRABALHO ATUAL PRIMEIRO";
    return std::nullopt;
}

int32_t MissaoNoCelular::VezesConcluida() const {
    return RegistroDaMissao::VezesConcluida();
}

void MissaoNoCelular::Iniciar() {
    // Checked again here, so a call on a running or hidden mission changes nothing.
    if (Estado() != EstadoDaMissao::Disponivel || PorQueNaoInicia()) return;
    if (RegistroDaMissao::Concluida()) {
        RegistroDaMissao::Recomecar();
    } else {
        RegistroDaMissao::SetIniciada(true);
        RegistroDaMissao::SetAvisouNoApp(true);
    }
    KelsaTrabalhos::Avisos::Publicar(
        "VOZOZU ROVO: Fala, parceiro! Tenho um trampo bom pra você. Cola no meu ponto, tá marcado no GPS.");
    Log::info("[Missao] missao do Motoca INICIADA pelo app MISSOES ({}).", RegistroDaMissao::Resumo());
    // Comes after the record is written, so a state read in response is the new one.
    MissoesDoJogo::Avisar();
}

} // namespace KelsaMissaoMotoca
