// The points, vehicles and fines pages of the licence app.
#include "game/phone/apps/cnh/AppCnhDigital.h"

#include "engine/core/Text.h"
#include "engine/ui/ScrollView.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"
#include "game/phone/apps/cnh/DesenhosDaCnh.h"
#include "game/phone/apps/cnh/FotoDoCondutor.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/licence/Prontuario.h"
#include "game/vehicles/PosseDeVeiculos.h"

namespace KelsaCnh {
namespace {

using namespace KelsaCelular::PecasDoMolejo;
using enum TextAlign;
using KelsaEconomia::Financiamento;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;
using App = AppCnhDigital;

// Pairwise: the stored texts leave out the accents of these words.
constexpr std::array<std::string_view, 8> s_SemAcento{"habilitacao", "Habilitacao", "veiculo",  "Veiculo",
                                                      "perseguicao", "Perseguicao", "infracao", "Infracao"};
// Both capitalisations are listed because the search is case-sensitive; a word all in capitals
// passes through unchanged.
constexpr std::array<std::string_view, 8> s_ComAcento{
    "habilitação", "Habilitação", "veículo",  "Veículo",   // not translated
    "perseguição", "Perseguição", "infração", "Infração"}; // not translated

// Plates already worked out, keyed by licence number and vehicle id, so a new licence number never
// meets an old entry.
Static<std::map<std::string, std::string, std::less<>>> s_Placas;

// A vehicle counts as the driver's when it is unlocked and also bought, financed or rented; being
// unlocked is not enough.
bool NoNome(const CatalogoDeVeiculos::Veiculo& v) {
    return PosseDeVeiculos::Desbloqueado(&v) &&
           (PosseDeVeiculos::Comprado(&v) || PosseDeVeiculos::Financiado(&v) || PosseDeVeiculos::Alugado(&v));
}

/// Only when it differs by more than a hair, so that a fill that changes nothing lays nothing out again.
void Altura(const Ref<UiRect>& rt, float altura) {
    if (rt && std::abs(rt->placement().size.y - altura) > 0.01f) rt->setHeight(altura);
}

void Largura(const Ref<UiRect>& rt, float largura) {
    if (rt && std::abs(rt->placement().size.x - largura) > 0.01f) rt->setWidth(largura);
}

/// Across the list's whole width, that far below its top.
void Linha(const Ref<Picture>& raiz, float topo, float altura) {
    // Anchored to both top corners, so the zero width means "as wide as the parent". Heights grow
    // upwards, hence the minus: a topo of 100 puts the row's upper edge 100 units down.
    raiz->uiRect()->place({anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, -topo}, {0, altura}});
}

// Texto is not owned, so it must point to a literal; Detalhe is a string because some details are
// formatted on the spot.
struct Selo {
    const char* Texto;
    Color Fundo;
    Color Letra;
    std::string Detalhe;
};

// The first case that fits wins, so the order is the priority: no papers, impounded, blocked by
// the bank, late, financed, rented, owned. An impounded vehicle with a late instalment shows "NO
// PÁTIO" and gives the instalment as the detail.
Selo SeloDe(const CatalogoDeVeiculos::Veiculo& v) {
    if (KelsaXJ6::RegistroDaXJ6::Eh(v.Id)) return {"IRREGULAR", App::k_Vermelho, Color::white(), "MOTO SEM DOCUMENTO"};
    const auto contrato = PosseDeVeiculos::Financiado(&v) ? Financiamento::DoVeiculo(v.Id) : nullptr;
    // One date serves all the contract's checks, so the late count, the block and "due today"
    // cannot disagree around midnight.
    const DateTime hoje = contrato ? contrato->Hoje() : DateTime::localNow();
    const int atrasadas = contrato ? contrato->Atrasadas(hoje) : 0;
    const bool bloqueado = contrato && contrato->Bloqueado(hoje);
    if (VeiculosApreendidos::NoPatio(v.Id))
        return {"NO PÁTIO", App::k_Vermelho, Color::white(), atrasadas > 0 ? "PARCELA ATRASADA" : "APREENDIDO"};
    if (bloqueado) return {"PARCELA ATRASADA", App::k_Vermelho, Color::white(), "BLOQUEADO PELO BANCO"};
    if (atrasadas >= 1) {
        // The contract cannot be null here: without one the late count is 0.
        const int dias = contrato->DiasDeAtraso(hoje);
        return {"PARCELA ATRASADA", App::k_Laranja, App::k_NoAmarelo,
                dias >= 2 ? fmt::format("{} DIAS DE ATRASO", dias) : "1 DIA DE ATRASO"};
    }
    if (contrato)
        return {"FINANCIADO", App::k_Azul, Color::white(),
                contrato->VenceHoje(hoje) ? "PARCELA VENCE HOJE"
                                          : fmt::format("{}/{} PARCELAS PAGAS", contrato->Pagas, contrato->Parcelas)};
    if (PosseDeVeiculos::Alugado(&v)) return {"ALUGADO", App::k_Amarelo, App::k_NoAmarelo, "ATÉ TROCAR DE VEÍCULO"};
    // Neither financed nor rented, so it is owned outright; a price below 1 marks a vehicle that
    // was never paid for.
    return {"REGULAR", App::k_VerdeSelo, Color::white(), v.Preco() < 1 ? "SEU DESDE O INÍCIO" : "QUITADO"};
}

// As the record's callers may write them.
constexpr std::string_view k_Gravissima = "gravíssima"; // not translated
constexpr std::string_view k_Media = "média";           // not translated

struct Natureza {
    std::string Rotulo;
    Color Fundo;
    Color Letra;
};

// Compared without outer spaces and in lower case, so " Grave " matches "grave". An empty text
// counts as the gravest kind; an unknown one keeps its own words, in capitals on grey.
Natureza NaturezaDe(std::string_view texto) {
    const std::string aparado = text::trim(texto);
    const std::string chave = aparado.empty() ? "gravissima" : text::lower(aparado);
    if (chave == "gravissima" || chave == k_Gravissima) return {"GRAVÍSSIMA", App::k_Vermelho, Color::white()};
    if (chave == "grave") return {"GRAVE", App::k_Laranja, App::k_NoAmarelo};
    if (chave == "media" || chave == k_Media) return {"MÉDIA", App::k_Amarelo, App::k_NoAmarelo};
    if (chave == "leve") return {"LEVE", App::k_Azul, Color::white()};
    return {text::upper(aparado), App::k_Cinza, Color::white()};
}

} // namespace

// Derived rather than stored: the same licence number and vehicle give the same plate in each
// session, and another licence number gives new ones.
std::string AppCnhDigital::Placa(std::string_view idDoVeiculo) {
    const std::string chave = Prontuario::Numero() + "|" + std::string(idDoVeiculo);
    if (const auto feita = s_Placas.find(chave); feita != s_Placas.end()) return feita->second;
    // The prefix gives the plate a seed of its own, apart from other hashes made from the licence
    // number.
    const uint32_t h = DesenhosDaCnh::Fnv("PLACA|" + chave); // not translated
    const auto letra = [](uint32_t n) { return char('A' + n % 26); };
    const auto digito = [](uint32_t n) { return char('0' + n % 10); };
    // Reads the hash as a number with mixed bases, each divisor being the product of the bases
    // before it: 26, 26, 26, 10, 26, 10, 10. A hash of 27 gives 27 % 26 = 1, then 27 / 26 = 1,
    // then zeros: "BBA0A00". Changing one place's base means changing the divisors after it.
    const std::string placa{letra(h),          letra(h / 26),       letra(h / 676),      digito(h / 17576),
                            letra(h / 175760), digito(h / 4569760), digito(h / 45697600)};
    s_Placas.emplace(chave, placa);
    return placa;
}

// Works on parts of words too: "veiculos sem habilitacao" becomes "veículos sem habilitação". A
// form outside the table, such as "infracoes", stays as it is.
std::string AppCnhDigital::ComAcentos(std::string texto) {
    for (size_t i = 0; i < s_SemAcento.size(); ++i)
        if (texto.find(s_SemAcento[i]) != std::string::npos)
            texto = text::replace(texto, s_SemAcento[i], s_ComAcento[i]);
    return texto;
}

void AppCnhDigital::PreencherPontos(Situacao situacao) {
    const int pontos = Prontuario::Pontos();
    const Color cor = CorDosPontos(pontos, situacao == Situacao::Suspensa);
    Escrever(m_Numero,
             fmt::format("{}<size=40%><color=#8E9A92> / {}</color></size>", pontos, Prontuario::LimiteDePontos));
    Cor(m_Numero, cor);
    Cor(m_Cheio, cor);
    // Points past the limit still fill the bar just once.
    const float fracao = std::clamp(float(pontos) / float(Prontuario::LimiteDePontos), 0.0f, 1.0f);
    // Even a single point shows a bar 24 units wide; with none the width is 0 and the bar is
    // switched off.
    const float largura = fracao <= 0 ? 0 : std::max(fracao * k_LarguraDaBarra, 24.0f);
    Ligar(m_Cheio, largura > 0);
    if (m_Cheio) Largura(m_Cheio->uiRect(), largura);

    const int suspensoes = Prontuario::Suspensoes();
    Escrever(m_Suspensoes, suspensoes <= 0   ? ""
                           : suspensoes == 1 ? "1 SUSPENSÃO"
                                             : fmt::format("{} SUSPENSÕES", suspensoes));
    const int faltam = Prontuario::Faltam();
    // The state is tested before the count, since the number of points left means nothing to a
    // driver who is suspended or has no licence.
    Escrever(m_Faltam, situacao == Situacao::Suspensa ? "Limite atingido: CNH suspensa"
                       : situacao == Situacao::SemCnh ? "Sem CNH: as infrações não somam pontos"
                       : faltam == 1                  ? "Falta 1 ponto para a suspensão"
                                                      : fmt::format("Faltam {} pontos para a suspensão", faltam));

    if (situacao == Situacao::Suspensa) {
        Escrever(m_TituloDoEstado, "CNH SUSPENSA");
        Cor(m_TituloDoEstado, k_Vermelho);
        Escrever(m_TextoDoEstado, "Refaça o exame na autoescola. Aprovado, a CNH volta e os pontos zeram.");
    } else if (situacao == Situacao::SemCnh) {
        Escrever(m_TituloDoEstado, "SEM HABILITAÇÃO");
        Cor(m_TituloDoEstado, k_Amarelo);
        Escrever(m_TextoDoEstado, "Tire a CNH na autoescola. Sem ela, a blitz multa por dirigir sem habilitação.");
    } else {
        Escrever(m_TituloDoEstado, "CNH REGULAR");
        Cor(m_TituloDoEstado, k_Verde);
        // Division rounded up, as a last fine that overshoots still suspends. If such a fine were
        // worth 7 points, 8 left would give (8 + 6) / 7 = 2 and 7 left would give 13 / 7 = 1.
        const int gravissimas = (faltam + Prontuario::PontosGravissima - 1) / Prontuario::PontosGravissima;
        Escrever(m_TextoDoEstado, pontos <= 0 ? "Nenhum ponto na carteira. Continue assim!"
                                  : gravissimas > 1
                                      ? fmt::format("Mais {} infrações gravíssimas suspendem a sua CNH.", gravissimas)
                                      : "Mais 1 infração gravíssima suspende a sua CNH.");
    }
    // The driving school is offered in both states that need its exam, suspended and without a
    // licence.
    Ligar(m_AutoescolaNosPontos, situacao != Situacao::Regular);
}

// Rows are made on demand and reused at each fill. k is both the next free row and, at the end,
// the number of vehicles; without a catalogue it stays 0 and the page shows as empty.
void AppCnhDigital::PreencherVeiculos() {
    int k = 0;
    if (const auto catalogo = CatalogoDeVeiculos::Carregar())
        for (const auto& veiculo : catalogo->Veiculos()) {
            if (!NoNome(veiculo)) continue;
            while (int(m_Veiculos.size()) <= k) m_Veiculos.push_back(NovaLinhaDeVeiculo(int(m_Veiculos.size())));
            EscreverVeiculo(m_Veiculos[size_t(k)], veiculo);
            ++k;
        }
    // Rows left over from a longer list are hidden, not destroyed: with 5 rows and 3 vehicles,
    // rows 3 and 4 go off.
    for (size_t i = 0; i < m_Veiculos.size(); ++i) Ligar(m_Veiculos[i].Raiz, int(i) < k);
    // The last row's top plus one row's height, so no gap trails the list: 3 vehicles take two
    // steps and one height.
    Altura(m_ListaDeVeiculos->content(), k == 0 ? 0 : float(k - 1) * k_PassoDoVeiculo + k_AlturaDoVeiculo);

    const std::string nome = FotoDoCondutor::NomeDoCondutor();
    Escrever(m_CabecalhoDosVeiculos, k == 0   ? fmt::format("VEÍCULOS NO NOME DE {}", nome)
                                     : k == 1 ? fmt::format("1 VEÍCULO NO NOME DE {}", nome)
                                              : fmt::format("{} VEÍCULOS NO NOME DE {}", k, nome));
    Ligar(m_SemVeiculos, k == 0);
}

// Reuses its rows as the vehicles page does, in the order the record keeps its fines.
void AppCnhDigital::PreencherMultas() {
    const auto& infracoes = Prontuario::Infracoes();
    while (m_Multas.size() < infracoes.size()) m_Multas.push_back(NovaLinhaDeMulta(int(m_Multas.size())));
    for (size_t i = 0; i < m_Multas.size(); ++i) {
        Ligar(m_Multas[i].Raiz, i < infracoes.size());
        if (i < infracoes.size()) EscreverMulta(m_Multas[i], infracoes[i]);
    }
    const int n = int(infracoes.size());
    Altura(m_ListaDeMultas->content(), n == 0 ? 0 : float(n - 1) * k_PassoDaMulta + k_AlturaDaMulta);

    // Asked of the record, not added up from the rows, so the heading need not equal the sum of
    // the points listed below it.
    const int pontos = Prontuario::Pontos();
    Escrever(m_CabecalhoDasMultas, n == 0   ? fmt::format("NENHUMA INFRAÇÃO - {} PONTOS VALENDO", pontos)
                                   : n == 1 ? fmt::format("1 INFRAÇÃO NO PRONTUÁRIO - {} PONTOS VALENDO", pontos)
                                            : fmt::format("{} INFRAÇÕES NO PRONTUÁRIO - {} PONTOS VALENDO", n, pontos));
    Ligar(m_SemMultas, n == 0);
}

// Writes each changing part of the row, because a reused row may have shown another vehicle
// before.
void AppCnhDigital::EscreverVeiculo(LinhaDeVeiculo& linha, const CatalogoDeVeiculos::Veiculo& veiculo) {
    const Asset<Sprite> glifo = Financiamento::EhCarro(&veiculo) ? DesenhosDaCnh::Carro() : DesenhosDaCnh::Moto();
    // Set only when it differs, so refilling the same vehicle leaves the picture alone.
    if (linha.Glifo && linha.Glifo->sprite() != glifo) linha.Glifo->setSprite(glifo);
    Escrever(linha.Nome, veiculo.Nome);
    Escrever(linha.Placa, KelsaXJ6::RegistroDaXJ6::Eh(veiculo.Id) ? "SEM DOCUMENTO" : Placa(veiculo.Id));
    const Selo selo = SeloDe(veiculo);
    Escrever(linha.Selo, selo.Texto);
    Cor(linha.FundoDoSelo, selo.Fundo);
    Cor(linha.Selo, selo.Letra);
    Escrever(linha.Detalhe, selo.Detalhe);
}

// Switches and colours are set in both directions, or a reused row would keep the look of its
// former fine.
void AppCnhDigital::EscreverMulta(LinhaDeMulta& linha, const Infracao& infracao) {
    const Natureza natureza = NaturezaDe(infracao.Natureza);
    Escrever(linha.Natureza, natureza.Rotulo);
    Cor(linha.FundoDaNatureza, natureza.Fundo);
    Cor(linha.Natureza, natureza.Letra);
    Ligar(linha.Removido, infracao.Removido);
    Escrever(linha.Data, infracao.Data().format("dd/MM/yyyy HH:mm"));
    Escrever(linha.Descricao, infracao.Descricao.empty() ? "Infração" : ComAcentos(infracao.Descricao));

    // Place and vehicle are joined only when both exist: "Centro" and "Moto" give "Centro - Moto",
    // one alone stands by itself, and neither gives "-".
    std::string onde = ComAcentos(infracao.Local);
    if (!infracao.Veiculo.empty()) onde = onde.empty() ? infracao.Veiculo : onde + " - " + infracao.Veiculo;
    Escrever(linha.Onde, onde.empty() ? "-" : onde);

    // With no amount there is nothing to pay, so the paid flag is not looked at.
    if (infracao.Centavos < 1) {
        Escrever(linha.Valor, "SEM MULTA");
        Cor(linha.Valor, k_Fraco);
    } else {
        const std::string valor = KelsaEconomia::Carteira::Formatar(infracao.Centavos);
        Escrever(linha.Valor, infracao.Paga ? fmt::format("{} - PAGA", valor) : fmt::format("{} - NÃO PAGA", valor));
        Cor(linha.Valor, infracao.Paga ? k_Texto : k_Vermelho);
    }
    if (infracao.Pontos <= 0) {
        Escrever(linha.Pontos, "SEM PONTOS");
        Cor(linha.Pontos, k_Fraco);
    } else {
        Escrever(linha.Pontos, infracao.Pontos == 1 ? "+1 PONTO" : fmt::format("+{} PONTOS", infracao.Pontos));
        Cor(linha.Pontos, k_Laranja);
    }
}

// Builds row k with "-" as filler; EscreverVeiculo gives it its content. The position comes from
// k, so rows must be added to m_Veiculos in order. The badge (290 + 164) and the detail (240 +
// 214) both end at 454.
AppCnhDigital::LinhaDeVeiculo AppCnhDigital::NovaLinhaDeVeiculo(int k) {
    LinhaDeVeiculo linha;
    const Ref<Picture> raiz = Imagem("Veiculo " + std::to_string(k), m_ListaDeVeiculos->content(), 0,
                                     float(k) * k_PassoDoVeiculo, k_Dentro, k_AlturaDoVeiculo, k_Cartao, 16);
    // Replaces the fixed width just given with the list's own, at the same height and distance
    // from the top.
    Linha(raiz, float(k) * k_PassoDoVeiculo, k_AlturaDoVeiculo);
    linha.Raiz = raiz->object();
    const Ref<Picture> ladrilho = Imagem("Ladrilho", raiz, 14, 16, 80, 80, k_Apagado, 16);
    linha.Glifo = Imagem("Glifo", ladrilho, 10, 10, 60, 60, k_Texto);
    linha.Nome = Encolher(Texto(m_Fonte, "Nome", raiz, 108, 10, 176, 44, "-", 30, k_Texto, Left), 18);
    // The dark piece is 124 by 40 and the white one on it 120 by 36, set in by 2, which leaves a
    // border of 2 all round.
    const Ref<Picture> placa = Imagem("Placa", raiz, 108, 58, 124, 40, Color::hex(0x1A1A1A), 6);
    Imagem("Fundo", placa, 2, 2, 120, 36, Color::white(), 5);
    Imagem("Faixa", placa, 2, 2, 120, 10, k_AzulDaPlaca, 5);
    // Covers the lower half of the blue band, from 7 to 12, so that only its upper corners stay
    // rounded.
    Imagem("Faixa reta", placa, 2, 7, 120, 5, k_AzulDaPlaca);
    Texto(m_Fonte, "Brasil", placa, 2, 1, 120, 12, "BRASIL", 9.5f, Color::white(), Center);
    // A stolen bike's plate reads SEM DOCUMENTO, which is wider than a plate.
    linha.Placa = Encolher(Texto(m_Fonte, "Texto", placa, 2, 12, 120, 28, "-", 25, Color::hex(0x111111), Center), 12);
    linha.FundoDoSelo = Imagem("Selo", raiz, 290, 14, 164, 34, k_VerdeSelo, 17);
    linha.Selo =
        Encolher(Texto(m_Fonte, "Texto", linha.FundoDoSelo, 4, 0, 156, 34, "-", 20, Color::white(), Center), 13);
    linha.Detalhe = Encolher(Texto(m_Fonte, "Detalhe", raiz, 240, 60, 214, 34, "-", 19, k_Fraco, Right), 14);
    return linha;
}

// Laid out from top to bottom: badges and date, description, place, then value and points. In the
// top line the kind ends at 132, the removal badge runs from 140 to 296 and the date starts at
// 300, so all three can show together.
AppCnhDigital::LinhaDeMulta AppCnhDigital::NovaLinhaDeMulta(int k) {
    LinhaDeMulta linha;
    const Ref<Picture> raiz = Imagem("Multa " + std::to_string(k), m_ListaDeMultas->content(), 0,
                                     float(k) * k_PassoDaMulta, k_Dentro, k_AlturaDaMulta, k_Cartao, 16);
    Linha(raiz, float(k) * k_PassoDaMulta, k_AlturaDaMulta);
    linha.Raiz = raiz->object();
    linha.FundoDaNatureza = Imagem("Natureza", raiz, 14, 12, 118, 28, k_Vermelho, 14);
    linha.Natureza =
        Encolher(Texto(m_Fonte, "Texto", linha.FundoDaNatureza, 2, 0, 114, 28, "-", 18, Color::white(), Center), 12);
    const Ref<Picture> removido = Imagem("Removido", raiz, 140, 12, 156, 28, k_AzulEscuro, 14);
    Texto(m_Fonte, "Texto", removido, 2, 0, 152, 28, "REMOVIDO AO PÁTIO", 17, k_Texto, Center);
    // The object is kept, not the picture, so that one switch hides the badge together with its
    // text.
    linha.Removido = removido->object();
    linha.Data = Texto(m_Fonte, "Data", raiz, 300, 10, 154, 32, "-", 19, k_Fraco, Right);
    linha.Descricao = Encolher(Texto(m_Fonte, "Descricao", raiz, 14, 46, 440, 37, "-", 25, k_Texto, Left), 16);
    linha.Onde = Encolher(Texto(m_Fonte, "Onde", raiz, 14, 80, 440, 30, "-", 20, k_Fraco, Left), 14);
    linha.Valor = Encolher(Texto(m_Fonte, "Valor", raiz, 14, 112, 270, 31, "-", 21, k_Texto, Left), 14);
    // Starts at 284, just where the value's box ends (14 + 270); widening one means narrowing the
    // other.
    linha.Pontos = Encolher(Texto(m_Fonte, "Pontos", raiz, 284, 112, 170, 31, "-", 21, k_Laranja, Right), 14);
    return linha;
}

// Drops only the stored results; a plate asked for again under the same licence number comes out
// the same.
void AppCnhDigital::ZerarPlacas() {
    s_Placas.clear();
}

} // namespace KelsaCnh
