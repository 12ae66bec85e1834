#include "game/police/licence/Prontuario.h"

#include "engine/core/Json.h"
#include "engine/math/Rng.h"
#include "engine/platform/Settings.h"
#include "game/boot/ui/AvisoDeGravacao.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"

#include <limits>
#include <utility>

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

/// The escape \uXXXX at `i`, or -1.
int Escape(std::string_view texto, size_t i) {
    if (i + 6 > texto.size() || texto[i] != '\\' || texto[i + 1] != 'u') return -1;
    int valor = 0;
    for (const char c : texto.substr(i + 2, 4)) {
        const int digito = c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
        if (digito < 0) return -1;
        valor = valor * 16 + digito;
    }
    return valor;
}

/// One half of a UTF-16 pair escaped alone ("\udcff") makes the whole text unread, though it damages one letter of
/// one text: read again with U+FFFD in its place, the record keeps its infractions and its points.
std::string SemMeiasLetras(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (size_t i = 0; i < texto.size();) {
        const int unidade = Escape(texto, i);
        const bool alta = unidade >= 0xD800 && unidade < 0xDC00;
        const int seguinte = alta ? Escape(texto, i + 6) : -1;
        size_t passo = texto[i] == '\\' ? 2 : 1;
        if (unidade >= 0) passo = alta && seguinte >= 0xDC00 && seguinte < 0xE000 ? 12 : 6;
        if (unidade >= 0xD800 && unidade < 0xE000 && passo == 6)
            saida += "\\ufffd";
        else
            saida += texto.substr(i, passo);
        i += passo;
    }
    return saida;
}

/// A stored number that reads as the whole number it says: no fraction, no text, nothing past an int.
bool Inteiro(const Json* valor) {
    if (!valor || !valor->isNumber()) return false;
    const std::int64_t inteiro = valor->asInt64();
    return std::in_range<int>(inteiro) && double(inteiro) == valor->asDouble();
}

/// The points of the infractions since the last suspension, each never below zero: what the record's figure is
/// when it cannot be trusted.
int PontosDasInfracoes(const Prontuario::Dados& dados) {
    int64_t pontos = 0;
    for (const Infracao& infracao : dados.Infracoes)
        if (dados.SuspensaEm <= 0 || infracao.Quando > dados.SuspensaEm) pontos += std::max(infracao.Pontos, 0);
    return int(std::min<int64_t>(pontos, std::numeric_limits<int>::max()));
}

/// Points below zero, or of another kind than a whole number, are never taken: rubbish there would hand him points
/// to spare before a suspension, so they are counted again from the infractions. True when they were.
bool Sanear(Prontuario::Dados& dados, bool pontosLidos) {
    bool lixo = dados.Pontos < 0 || !pontosLidos;
    for (Infracao& infracao : dados.Infracoes)
        if (infracao.Pontos < 0) {
            infracao.Pontos = 0;
            lixo = true;
        }
    if (!lixo) return false;
    const int antes = dados.Pontos;
    if (dados.Pontos < 0 || !pontosLidos) dados.Pontos = PontosDasInfracoes(dados);
    if (pontosLidos)
        Log::warning("[CNH] o prontuario guardado tinha pontos abaixo de zero ({}): ficam {}, contados das infracoes.",
                     antes, dados.Pontos);
    else
        Log::warning("[CNH] os pontos do prontuario guardado nao eram um numero inteiro: ficam {}, contados das "
                     "infracoes.",
                     dados.Pontos);
    return true;
}

/// What the record lost is kept aside under a key of its own, and the player told.
void GuardarODanificado(const std::string& texto, const char* aviso) {
    const std::string copia = KelsaUI::AvisoDeGravacao::GuardarCopia(Prontuario::k_Chave, texto);
    if (!copia.empty()) Log::info("[CNH] o prontuario danificado foi guardado em {}", copia);
    KelsaUI::AvisoDeGravacao::AvisarDano(aviso);
}

Prontuario::Dados& D() {
    if (s_Dados.has_value()) return s_Dados.value();
    const std::string texto = Settings::getString(Prontuario::k_Chave);
    std::optional<Prontuario::Dados> lido;
    bool danificado = false; // read, but not all of it as stored
    if (!texto.empty()) {
        Result<Json> json = Json::parse(texto);
        bool remendado = false;
        if (!json)
            if (const std::string outro = SemMeiasLetras(texto); outro != texto) {
                json = Json::parse(outro);
                remendado = bool(json);
            }
        if (json && json->isObject()) {
            if (remendado)
                Log::warning("[CNH] o prontuario guardado tinha um texto danificado: lido com o caractere de "
                             "substituicao no lugar.");
            Prontuario::Dados dados;
            json::fromValue(*json, dados);
            const Json* pontos = json->find("Pontos");
            // A record without its figure counts from its infractions; one with none has nothing to count.
            danificado = Sanear(dados, Inteiro(pontos) || (!pontos && PontosDasInfracoes(dados) == 0)) || remendado;
            lido = std::move(dados);
        } else {
            Log::warning("[CNH] prontuario ilegivel, comecando vazio: {}",
                         json ? std::string("expected a JSON object") : json.error());
            GuardarODanificado(texto, KelsaUI::AvisoDeGravacao::k_ProntuarioIlegivel);
        }
    }
    if (lido && lido->Numero.empty())
        Log::warning("[CNH] o prontuario guardado nao tinha numero: um novo foi dado, o resto fica como estava.");
    if (danificado) GuardarODanificado(texto, KelsaUI::AvisoDeGravacao::k_ProntuarioDanificado);
    s_Dados = lido ? std::move(*lido) : Prontuario::Dados{};
    if (s_Dados->Numero.empty() || danificado) {
        if (s_Dados->Numero.empty()) s_Dados->Numero = NovoNumero();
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
