#include "game/police/licence/Prontuario.h"

#include "engine/core/Json.h"
#include "engine/math/Rng.h"
#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"

#include <limits>

namespace KelsaCnh {
namespace {

using KelsaAutoEscola::Habilitacao;
using KelsaAutoEscola::TipoDeAula;

Static<std::optional<Prontuario::Dados>> s_Dados;

int64_t Agora() {
    return DateTime::localNow().ticks();
}

std::string NovoNumero() {
    Rng rng(uint64_t(Time::real() * 1000));
    std::string numero(11, '0');
    for (char& digito : numero) digito = char('0' + rng.rangeInt(0, 10));
    if (numero[0] == '0') numero[0] = '1';
    return numero;
}

void Gravar() {
    if (!s_Dados.has_value()) return;
    Settings::setString(Prontuario::k_Chave, json::write(s_Dados.value()));
}

void Salvar() {
    Gravar();
    Settings::save();
}

/// Points below zero are never stored: rubbish there would hand him points to spare before a suspension, so they are
/// counted again from the infractions since the last suspension, each never below zero.
void Sanear(Prontuario::Dados& dados) {
    bool lixo = dados.Pontos < 0;
    for (Infracao& infracao : dados.Infracoes)
        if (infracao.Pontos < 0) {
            infracao.Pontos = 0;
            lixo = true;
        }
    if (!lixo) return;
    int64_t pontos = 0;
    for (const Infracao& infracao : dados.Infracoes)
        if (dados.SuspensaEm <= 0 || infracao.Quando > dados.SuspensaEm) pontos += infracao.Pontos;
    const int antes = dados.Pontos;
    dados.Pontos = dados.Pontos < 0 ? int(std::min<int64_t>(pontos, std::numeric_limits<int>::max())) : dados.Pontos;
    Log::warning("[CNH] o prontuario guardado tinha pontos abaixo de zero ({}): ficam {}, contados das infracoes.",
                 antes, dados.Pontos);
}

Prontuario::Dados& D() {
    if (s_Dados.has_value()) return s_Dados.value();
    const std::string texto = Settings::getString(Prontuario::k_Chave);
    std::optional<Prontuario::Dados> lido;
    if (!texto.empty()) {
        Prontuario::Dados dados;
        if (const Status status = json::read(texto, dados); status)
            lido = std::move(dados);
        else
            Log::warning("[CNH] prontuario ilegivel, comecando vazio: {}", status.error());
    }
    if (lido && lido->Numero.empty())
        Log::warning("[CNH] o prontuario guardado nao tinha numero: um novo foi dado, o resto fica como estava.");
    if (lido) Sanear(*lido);
    s_Dados = lido ? std::move(*lido) : Prontuario::Dados{};
    if (s_Dados->Numero.empty()) {
        s_Dados->Numero = NovoNumero();
        Salvar();
    }
    return s_Dados.value();
}

std::string OuVazio(std::string_view texto) {
    return std::string(texto);
}

} // namespace

Static<Event<>> Prontuario::AoMudar;

DateTime Infracao::Data() const {
    return Quando < 1 ? DateTime::localNow() : DateTime::fromTicks(Quando);
}

Infracao Prontuario::Registrar(std::string_view descricao, std::string_view local, std::string_view veiculo,
                               int centavos, int pontos, bool paga, bool removido, std::string_view natureza) {
    Dados& dados = D();
    const bool contaPontos = Habilitacao::TemAlguma() && !dados.Suspensa;

    Infracao nova{
        .Quando = Agora(),
        .Descricao = OuVazio(descricao),
        .Local = OuVazio(local),
        .Veiculo = OuVazio(veiculo),
        .Centavos = std::max(centavos, 0),
        .Pontos = contaPontos ? std::max(pontos, 0) : 0,
        .Paga = paga,
        .Removido = removido,
        .Natureza = natureza.empty() ? "Gravissima" : std::string(natureza),
    };
    dados.Infracoes.insert(dados.Infracoes.begin(), nova);
    if (dados.Infracoes.size() > size_t(k_MaximoDeInfracoes)) dados.Infracoes.resize(k_MaximoDeInfracoes);
    dados.Pontos += nova.Pontos;

    const std::string multa =
        nova.Centavos < 1 ? "sem multa" : KelsaEconomia::Carteira::Formatar(nova.Centavos) + (nova.Paga ? " paga" : "");
    Log::info("[CNH] infracao: {} ({}, {}) -- {} pontos, {}{}. Total {}/{}.", nova.Descricao, nova.Local, nova.Veiculo,
              nova.Pontos, multa, nova.Removido ? ", veiculo removido" : "", dados.Pontos, LimiteDePontos);

    if (!dados.Suspensa && contaPontos && dados.Pontos >= LimiteDePontos) {
        dados.Suspensa = true;
        dados.SuspensaEm = Agora();
        ++dados.Suspensoes;
        // Written first, so that the save that takes the licences away holds the suspension too.
        Gravar();
        const int categorias = Habilitacao::Suspender();
        Log::info("[CNH] SUSPENSA com {} pontos ({} categoria(s) saem; refazer o exame na autoescola).", dados.Pontos,
                  categorias);
        guarded("the suspension's notice", [&] {
            KelsaTrabalhos::Avisos::Publicar(
                fmt::format("Sua CNH foi SUSPENSA: {0} pontos. Refaça o exame na autoescola.", dados.Pontos));
        });
    }

    Salvar();
    AoMudar.raise();
    return nova;
}

int Prontuario::Pontos() {
    return D().Pontos;
}

bool Prontuario::Suspensa() {
    return D().Suspensa;
}

int Prontuario::Suspensoes() {
    return D().Suspensoes;
}

const std::string& Prontuario::Numero() {
    return D().Numero;
}

int Prontuario::Faltam() {
    return Suspensa() ? 0 : std::max(0, LimiteDePontos - Pontos());
}

const std::vector<Infracao>& Prontuario::Infracoes() {
    return D().Infracoes;
}

int64_t Prontuario::SuspensaEm() {
    return D().SuspensaEm;
}

void Prontuario::AoAprovarNaAutoescola(TipoDeAula tipo) {
    Dados& dados = D();
    if (!dados.Suspensa) return;
    dados.Suspensa = false;
    dados.Pontos = 0;
    Log::info("[CNH] CNH de volta (aprovado em {} depois da suspensao): pontos zerados.",
              KelsaAutoEscola::NomeDoTipo(tipo));
    Salvar();
    AoMudar.raise();
}

void Prontuario::Esquecer() {
    Settings::remove(k_Chave);
    Settings::save();
    s_Dados.reset();
    AoMudar.raise();
}

void Prontuario::Zerar() {
    s_Dados.reset();
    AoMudar.clear();
}

void Prontuario::NoBoot() {
    Habilitacao::AoAprovar.remove(Event<TipoDeAula>::Listener(&Prontuario::AoAprovarNaAutoescola));
    Habilitacao::AoAprovar.add(Event<TipoDeAula>::Listener(&Prontuario::AoAprovarNaAutoescola));
}

} // namespace KelsaCnh
