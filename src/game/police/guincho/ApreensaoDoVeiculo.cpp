/*
 * Decides whether the police may take a vehicle and carries the impound from its start to the
 * notice the player reads. Comecar hands a scene to Captura and, once it is accepted, keeps the
 * record in s_NoCaminho and the stolen vehicle in s_Roubada. When Captura later reports the move
 * to the yard, AoLevarAoPatio uses that record to choose the notice. The same hook serves an
 * arrest without an impound, where only a vehicle behind on its instalments is taken. Assinar must
 * have run for the hook to be called.
 */
#include "game/police/guincho/ApreensaoDoVeiculo.h"

#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Financiamento.h"
#include "game/jobs/services/Avisos.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/Habilitacao.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/guincho/CenaDaApreensao.h"
#include "game/police/guincho/Guardado.h"
#include "game/police/licence/Prontuario.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaGuincho {
namespace {

using KelsaVeiculos::VeiculoDaGaragem;
using ZavivuvAzuv::Captura;

// The scene of the current impound. It is set before Captura receives the scene, so CenaAtual can
// already answer while Apreender runs.
Static<std::shared_ptr<CenaDaApreensao>> s_Cena;
/// The record of the impound whose vehicle the arrest routine is still to take to the yard.
Static<std::shared_ptr<DadosDaRemocao>> s_NoCaminho;
/// The vehicle that the impound under way took as stolen, kept past the move to the yard.
Static<Ref<VeiculoDaGaragem>> s_Roubada;

constexpr std::string_view k_Local = "Abordagem policial";

} // namespace

Ref<VeiculoDaGaragem> ApreensaoDoVeiculo::Pilotado() {
    for (const Ref<VeiculoDaGaragem>& veiculo : VeiculoDaGaragem::Todos())
        if (veiculo && veiculo->Pilotado()) return veiculo;
    return nullptr;
}

bool ApreensaoDoVeiculo::Atrasado(std::string_view id) {
    // No id or no contract means nothing is owed, so such a vehicle is not late.
    if (id.empty()) return false;
    const auto contrato = KelsaEconomia::Financiamento::DoVeiculo(id);
    if (!contrato) return false;
    // The contract derives its own day from the local clock, and both questions below are asked of
    // that same day.
    const DateTime hoje = contrato->Hoje(DateTime::localNow());
    return contrato->Atrasadas(hoje) >= 1 || contrato->Bloqueado(hoje);
}

bool ApreensaoDoVeiculo::Atrasado(const Ref<VeiculoDaGaragem>& veiculo) {
    return veiculo && Atrasado(veiculo->Id());
}

bool ApreensaoDoVeiculo::Roubada(const Ref<VeiculoDaGaragem>& veiculo) {
    return veiculo && KelsaXJ6::RegistroDaXJ6::RoubadaParaAPolicia(veiculo->Id());
}

bool ApreensaoDoVeiculo::ApreendidaComoRoubada(const Ref<VeiculoDaGaragem>& veiculo) {
    // s_Roubada keeps its value after the impound ends, until the next accepted Comecar or Zerar.
    // The Apreendendo test stops that old value from answering.
    return veiculo && Captura::Apreendendo() && *s_Roubada == veiculo;
}

bool ApreensaoDoVeiculo::PrecisaRemover(const Ref<VeiculoDaGaragem>& veiculo) {
    if (!veiculo) return false;
    return Roubada(veiculo) || Atrasado(veiculo);
}

// Falls back in steps: the catalogue's name, then the id, then the scene object's name. A
// catalogue that throws costs only a warning, so callers still get a name for the notice.
std::string ApreensaoDoVeiculo::Nome(const Ref<VeiculoDaGaragem>& veiculo) {
    if (!veiculo) return {};
    try {
        const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
        const auto* entrada = catalogo ? catalogo->Achar(veiculo->Id()) : nullptr;
        if (entrada && !entrada->Nome.empty()) return entrada->Nome;
    } catch (...) {
        Log::warning("[Apreensao] catalogo ilegivel para o nome de '{}' ({}).", veiculo->Id(), Log::exceptionMessage());
    }
    return veiculo->Id().empty() ? veiculo->object()->name() : veiculo->Id();
}

bool ApreensaoDoVeiculo::TemCnhPara(const Ref<VeiculoDaGaragem>& veiculo) {
    using KelsaAutoEscola::TipoDeAula;
    // With no vehicle given, the motorcycle licence is the one asked for.
    const bool moto = !veiculo || veiculo->Moto();
    return KelsaAutoEscola::Habilitacao::Tem(moto ? TipoDeAula::Moto : TipoDeAula::Carro);
}

bool ApreensaoDoVeiculo::Comecar(std::shared_ptr<DadosDaRemocao> d) {
    // Refusals up to the hand-over change no state, so the caller may treat false as nothing
    // started.
    if (!d || !d->Veiculo) return false;
    const Ref<ZavivuvAzuv::CoordenadorDaPolicia> coordenador = ZavivuvAzuv::CoordenadorDaPolicia::Instancia();
    const Ref<Captura> captura = coordenador ? coordenador->get<Captura>() : nullptr;
    if (!captura) {
        Log::warning("[Apreensao] sem a Captura da policia: o veiculo nao pode ser removido.");
        return false;
    }
    auto cena = std::make_shared<CenaDaApreensao>(d);
    *s_Cena = cena;
    bool aceitou = false;
    try {
        aceitou = captura->Apreender(d->Veiculo, cena->Rodar());
    } catch (...) {
        // Whatever threw, the routine decides: once it runs the scene, the impound is under way.
        aceitou = Captura::Apreendendo();
        Log::warning("[Apreensao] a Captura falhou ao receber a cena ({}).", Log::exceptionMessage());
    }
    // A refusal leaves s_NoCaminho and s_Roubada as they were; they are written only for an
    // accepted impound.
    if (!aceitou) {
        if (*s_Cena == cena) *s_Cena = nullptr;
        Log::warning("[Apreensao] a Captura recusou a apreensao (ja havia prisao em andamento?).");
        return false;
    }
    *s_NoCaminho = d;
    *s_Roubada = d->Roubada ? d->Veiculo : nullptr;
    const std::string id = d->Veiculo->Id();
    // The scene has started: from here nothing may read as a refusal, so each step stands guarded on its own.
    if (d->Roubada)
        Guardado("[Apreensao] o registro das motos roubadas falhou na apreensao",
                 [&] { KelsaXJ6::RegistroDaXJ6::Apreender(id); });
    // Listed in the yard as soon as the scene is accepted, not when the vehicle gets there. Marcar
    // therefore checks NoPatio later, to avoid listing it twice.
    Guardado("[Apreensao] o patio nao marcou o veiculo", [&] { KelsaCnh::VeiculosApreendidos::Marcar(id); });
    Guardado("[Apreensao] o aviso ao Uber falhou", [] { KelsaUber::GerenteDoUberMoto::AvisarApreensao(); });
    return true;
}

void ApreensaoDoVeiculo::Terminou(const CenaDaApreensao* cena) {
    // Compared by address, so a scene that ends late cannot clear a newer one.
    if (*s_Cena && (*s_Cena).get() == cena) *s_Cena = nullptr;
}

std::shared_ptr<CenaDaApreensao> ApreensaoDoVeiculo::CenaAtual() {
    return *s_Cena;
}

// Captura calls this both during an impound and after an ordinary arrest; Apreendendo tells the
// two apart.
void ApreensaoDoVeiculo::AoLevarAoPatio(Ref<VeiculoDaGaragem> veiculo) {
    if (!veiculo || veiculo->Id().empty()) return;
    const std::string nome = Nome(veiculo);
    if (Captura::Apreendendo()) {
        // Taking the record out empties s_NoCaminho, so it serves one move only. The vehicle must
        // also match: a different one arriving during the impound is announced as an instalment
        // case, not as stolen.
        const std::shared_ptr<DadosDaRemocao> dados = std::exchange(*s_NoCaminho, nullptr);
        Marcar(veiculo, nome, dados && dados->Veiculo == veiculo && dados->Roubada);
        return;
    }
    // In an ordinary arrest a vehicle with its payments in order gets no yard entry and no notice
    // from here.
    if (!Atrasado(veiculo)) return;
    const bool cnh = TemCnhPara(veiculo);
    // Stays 0 if the record fails, and the yard entry and notice below still follow. A player
    // without the right licence is registered with no points, as there is no licence to charge
    // them to.
    int pontos = 0;
    Guardado("[Apreensao] o prontuario nao registrou a remocao", [&] {
        pontos =
            KelsaCnh::Prontuario::Registrar(DescricaoDaInfracao, k_Local, nome, 0,
                                            cnh ? KelsaCnh::Prontuario::PontosGravissima : 0, true, true, "Gravissima")
                .Pontos;
    });
    Log::info("[Apreensao] {}: removido ao patio (abordagem policial, cnh {}, pontos {}).", nome, cnh ? "sim" : "nao",
              pontos);
    Marcar(veiculo, nome, false);
}

// The yard entry and the notice are guarded apart, so a failure in the first does not keep the
// player from being told.
void ApreensaoDoVeiculo::Marcar(const Ref<VeiculoDaGaragem>& veiculo, std::string_view nome, bool roubada) {
    if (!veiculo) return;
    const std::string id = veiculo->Id();
    Guardado("[Apreensao] o patio nao marcou o veiculo", [&] {
        if (!KelsaCnh::VeiculosApreendidos::NoPatio(id)) KelsaCnh::VeiculosApreendidos::Marcar(id);
        // Sent even when the id was already listed, which is the usual case after Comecar.
        KelsaVeiculos::PosseDeVeiculos::AvisarMudanca();
    });
    Guardado("[Apreensao] o aviso do patio falhou", [&] { KelsaTrabalhos::Avisos::Publicar(Aviso(nome, roubada)); });
}

// The two texts promise different things: a stolen motorcycle is gone for good, while an overdue
// vehicle is released by paying. A wrong roubada would therefore mislead the player about getting
// it back.
std::string ApreensaoDoVeiculo::Aviso(std::string_view nome, bool roubada) {
    if (roubada)
        return fmt::format("{} apreendida: moto roubada. Ela fica no pátio da delegacia, e não volta para você.", nome);
    return fmt::format("{} removido ao pátio da delegacia: parcela atrasada. Pague no app do Vidiz Uvo para liberar.",
                       nome);
}

void ApreensaoDoVeiculo::Zerar() {
    *s_Cena = nullptr;
    *s_NoCaminho = nullptr;
    *s_Roubada = nullptr;
}

void ApreensaoDoVeiculo::Assinar() {
    // Removed before it is added, so calling Assinar again leaves one subscription. With two, one
    // move to the yard would run the hook twice and publish two notices.
    Captura::AoLevarAoPatio.remove(&ApreensaoDoVeiculo::AoLevarAoPatio);
    Captura::AoLevarAoPatio.add(&ApreensaoDoVeiculo::AoLevarAoPatio);
}

} // namespace KelsaGuincho
