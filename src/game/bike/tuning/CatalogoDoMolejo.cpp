/*
 * Builds the list of adjustable spring settings and the ready-made presets, handing both out as
 * new values with no shared state. An item points at the float of ConfigDoMolejo that it edits, so
 * one piece of code can read, limit, show and write a setting without knowing which one it is. To
 * change a setting, a caller reads it with Ler, passes the new number through Limitar and stores
 * it with Escrever, which does no limiting of its own. Presets skip that path and copy their
 * numbers straight from a table, so the table must already fit the ranges given in Criar.
 */
#include "game/bike/tuning/CatalogoDoMolejo.h"

#include "game/boot/language/Idioma.h"

#include <cmath>

namespace KelsaBikeIntegration {
namespace {

using C = ConfigDoMolejo;
using enum AbaDoMolejo;

// Leaves LigaDesliga false, so a switch has to set that flag afterwards. The four floats in a row
// are minimum, maximum, step and default, and a swapped pair would still compile: 0.8f, 5, 0.1f,
// 2.2f means from 0.8 to 5 in tenths, with 2.2 as the default.
ItemDoMolejo Item(std::string id, AbaDoMolejo aba, std::string rotulo, float minimo, float maximo, float passo,
                  float padrao, std::string unidade, int casas, float C::*campo, std::string dica) {
    ItemDoMolejo item;
    item.Id = std::move(id);
    item.Aba = aba;
    item.Rotulo = std::move(rotulo);
    item.Dica = std::move(dica);
    item.Minimo = minimo;
    item.Maximo = maximo;
    item.Passo = passo;
    // Limitar falls back on this number when it gets a value that is not finite. ConfigDoMolejo
    // declares the same default for a new record, so a change to one belongs in the other too.
    item.Padrao = padrao;
    item.Unidade = std::move(unidade);
    item.Casas = casas;
    // A pointer to member belongs to no particular record, so the same item works on the settings
    // in use, on a preset or on a copy.
    item.Campo = campo;
    return item;
}

/// A percentage of the bike's own value, in steps of 5.
ItemDoMolejo Pct(std::string id, AbaDoMolejo aba, std::string rotulo, float minimo, float maximo, float padrao,
                 float C::*campo, std::string dica) {
    // The value stays a whole percentage, 100 and not 1.0, both in the record and on the screen.
    // With a minimum of 0, an input of 97 is 19.4 steps of 5, which Limitar turns into 19 steps,
    // or 95.
    return Item(std::move(id), aba, std::move(rotulo), minimo, maximo, 5, padrao, "%", 0, campo, std::move(dica));
}

/// A blank cell of the presets' table: the field keeps its default.
constexpr float _ = NAN;

// One setting across four presets. A row needs all four values written out: C++ fills missing ones
// with 0, and 0 counts as a real setting here, while a blank has to be NaN to be skipped.
struct LinhaDosPerfis {
    float C::*Campo;
    float Valor[4]; ///< "MACIO", "SOLTO", "FIRME", "EXAGERADO".
};

// clang-format off
const LinhaDosPerfis k_Perfis[] = {
    {&C::Ligado,              {1, 1, 1, 1}},
    {&C::Intensidade,         {120, 140, 60, 200}},
    {&C::Firmeza,             {1.6f, 1.8f, 3.5f, 1.5f}},
    {&C::Amortecimento,       {40, 25, 70, 20}},
    {&C::FrenteTras,          {_, _, _, 160}},
    {&C::Curva,               {_, 130, _, 160}},
    {&C::Buracos,             {_, _, _, 160}},
    {&C::Tronco,              {120, 140, 70, 180}},
    {&C::Cabeca,              {80, 100, 30, 150}},
    {&C::Limite,              {7, 8, 4, 11}},
    {&C::NoGrau,              {30, 35, 15, 50}},
    {&C::PrimeiraPessoa,      {35, _, 25, 40}},
    {&C::Ginga,               {_, 35, _, 60}},
    {&C::RitmoDaGinga,        {_, 0.8f, _, 1}},
    {&C::GingaAte,            {_, 50, _, 80}},
    {&C::RespostaDoCorpo,     {75, _, 140, _}},
    {&C::RapidezDaInclinacao, {80, _, 120, _}},
    {&C::TroncoNaCurva,       {_, 115, _, 120}},
    {&C::BundaPraDentro,      {_, 130, _, 180}},
    {&C::ContrapesoAndando,   {_, 120, _, 160}},
    {&C::PeitoNaCurva,        {_, _, _, 200}},
    {&C::Joelhos,             {_, 150, _, 250}},
    {&C::GrauRapidez,         {85, _, 130, _}},
    {&C::GrauPeito,           {_, _, _, 150}},
    {&C::GrauContrapeso,      {_, _, _, 120}},
    {&C::GrauSubida,          {_, _, _, 130}},
    {&C::GrauTroca,           {85, _, 120, _}},
    {&C::GrauRespostaTronco,  {_, _, 120, _}},
    {&C::GrauBundaAcompanha,  {_, 130, _, 160}},
    {&C::PuxadaBunda,         {_, _, _, 125}},
    {&C::PuxadaLevanta,       {_, _, _, 160}},
    {&C::PuxadaLado,          {_, 110, _, 115}},
    {&C::TrancoForca,         {_, 130, 70, 180}},
    {&C::TrancoMola,          {85, _, _, _}},
    {&C::TrancoBalanco,       {_, 140, 60, 150}},
    {&C::Cotovelos,           {_, 120, _, 150}},
    {&C::CotovelosRapidez,    {80, _, 130, _}},
    {&C::CabecaRapidez,       {85, _, 130, _}},
    {&C::Drift,               {_, 150, _, 200}},
    {&C::DriftPeito,          {_, _, _, 150}},
    {&C::Manobras,            {_, 140, 70, 180}},
};
// clang-format on

} // namespace

// Brings any number to one the item accepts: first finite, then on the grid, then inside the
// range. For FIRMEZA DA MOLA, 2.34 lies 15.4 steps of 0.1 above 0.8, so it becomes step 15, about
// 2.3.
float ItemDoMolejo::Limitar(float valor) const {
    // This has to come first, because NaN would pass through the rounding and the clamp unchanged.
    // The default then goes through the same steps as any other value.
    if (!std::isfinite(valor)) valor = Padrao;
    // A switch leaves before the grid and the range are used, so its limits and step play no part
    // in the result. Exactly 0.5 counts as on.
    if (LigaDesliga) return valor >= 0.5f ? 1.0f : 0.0f;
    // Sorts the two limits because std::clamp requires the lower one first. The grid below still
    // counts from Minimo, even if that is the larger of the two.
    const auto [lo, hi] = std::minmax(Minimo, Maximo);
    // Without a positive step there is no grid, and the test also keeps the division away from
    // zero.
    if (Passo > 0) {
        // Ties go to the even grid index, as the default rounding mode does.
        const double k = std::nearbyint((double(valor) - double(Minimo)) / double(Passo));
        // The sum is done in double and narrowed once, which keeps the error of a step such as
        // 0.1f from building up over many steps. On a percentage starting at 0, 102.5 is step 20.5
        // and goes to 100, while 107.5 is step 21.5 and goes to 110.
        valor = float(double(Minimo) + double(Passo) * k);
    }
    // The clamp follows the rounding because a grid point can lie outside the range: an
    // INTENSIDADE of 250 is exactly step 50, and this line brings it down to 200.
    return std::clamp(valor, lo, hi);
}

// Shows the value as given, without limiting it, so a number off the grid or out of range is
// displayed that way. With one decimal, -0.04 loses its minus sign because it is under half a
// tenth, while -0.5 also begins with "-0" but is large enough to keep it.
std::string ItemDoMolejo::Formatar(float valor) const {
    if (LigaDesliga) return valor >= 0.5f ? "LIGADO" : "DESLIGADO";
    // Holds the decimals between 0 and 3, so an odd Casas can neither give the format a negative
    // precision nor produce a long tail of digits.
    const int d = std::clamp(Casas, 0, 3);
    const double escala = std::pow(10.0, d);
    const double arredondado = std::nearbyint(double(valor) * escala) / escala;
    // The unit is added after this call, so the sign check works on the number alone.
    std::string texto = KelsaIdioma::Idioma::Decimal(fmt::format("{:.{}f}", arredondado, d));
    // A tiny negative value rounds to zero: never show "-0".
    if (texto.starts_with("-0") && std::abs(double(valor)) < 0.5 / escala) texto.erase(0, 1);
    return texto + Unidade;
}

// Every call builds another list, so a pointer to an item is tied to the vector it came from and
// the same setting has a different address in the next one. Across lists, compare by Id. The order
// of the calls below is the order of the list, and it matches that of the numbers in
// ConfigDoMolejo.
std::vector<ItemDoMolejo> CatalogoDoMolejo::Criar() {
    std::vector<ItemDoMolejo> l;
    // Makes room for the 72 items in one allocation. Itens is a plain constant that nothing here
    // compares with the real count, so adding or removing an item means changing it as well.
    l.reserve(Itens);
    // clang-format off
    ItemDoMolejo ligado = Item("mola.ligado", Mola, "MOLEJO", 0, 1, 1, 0, "", 0, &C::Ligado,
        "Liga o balanço do corpo: arrancada joga pra trás, freada pra frente, buraco afunda.");
    // Turns this item into a switch for Limitar and Formatar. It must happen before the move
    // below, which hands the item's contents to the list.
    ligado.LigaDesliga = true;
    l.push_back(std::move(ligado));
    l.push_back(Pct("mola.intensidade", Mola, "INTENSIDADE", 0, 200, 100, &C::Intensidade,
        "Quanto o corpo se mexe com a moto. 0% deixa o piloto parado como antes."));
    // The grid starts at 0.8, so the default 2.2 is step 14 and the maximum 5 is step 42.
    l.push_back(Item("mola.firmeza", Mola, "FIRMEZA DA MOLA", 0.8f, 5, 0.1f, 2.2f, " Hz", 1, &C::Firmeza,
        "Baixo = corpo mole, que demora a voltar. Alto = firme, volta rápido."));
    l.push_back(Pct("mola.amortecimento", Mola, "AMORTECIMENTO", 10, 95, 45, &C::Amortecimento,
        "Baixo = o corpo balança várias vezes. Alto = vai e volta uma vez só."));
    l.push_back(Pct("mola.frentetras", Mola, "ARRANCADA E FREIO", 0, 200, 100, &C::FrenteTras,
        "Quanto o corpo vai pra trás na arrancada e pra frente na freada."));
    // The tab is Mola and the field is C::Curva. Without the C:: prefix, Curva is the tab used by
    // the next group, so the prefix matters.
    l.push_back(Pct("mola.curva", Mola, "CURVA", 0, 200, 100, &C::Curva,
        "Quanto o corpo é jogado pra fora ao entrar, sair e trocar de lado na curva."));
    l.push_back(Pct("mola.buracos", Mola, "BURACOS E POUSO", 0, 200, 100, &C::Buracos,
        "Quanto o corpo afunda em buraco, lombada e no pouso de um salto."));
    l.push_back(Pct("mola.tronco", Mola, "TRONCO ACOMPANHA", 0, 200, 100, &C::Tronco,
        "Quanto o tronco inclina com o balanço. 0% mexe só o quadril."));
    l.push_back(Pct("mola.cabeca", Mola, "CABEÇA BALANÇA", 0, 200, 60, &C::Cabeca,
        "Quanto a cabeça acena com o balanço do corpo."));
    l.push_back(Item("mola.limite", Mola, "LIMITE DO BALANÇO", 2, 12, 0.5f, 6, " cm", 1, &C::Limite,
        "O máximo que o corpo anda pra cada lado. Chegando nele o balanço amacia."));
    l.push_back(Pct("mola.nograu", Mola, "MOLEJO NO GRAU", 0, 100, 25, &C::NoGrau,
        "Quanto do balanço fica com a moto empinada. Baixo deixa o grau mais firme."));
    l.push_back(Pct("mola.primeirapessoa", Mola, "NA PRIMEIRA PESSOA", 0, 100, 40, &C::PrimeiraPessoa,
        "Quanto do balanço fica na primeira pessoa, onde ele sacode a câmera."));
    // Off by default. Among the presets, SOLTO and EXAGERADO turn it on, with 35 and 60, and the
    // same two also fill in its rhythm and its top speed.
    l.push_back(Pct("mola.ginga", Mola, "GINGA", 0, 100, 0, &C::Ginga,
        "Balanço no ritmo enquanto anda: o corpo ginga de um lado pro outro. 0% desliga."));
    l.push_back(Item("mola.ritmoginga", Mola, "RITMO DA GINGA", 0.3f, 2, 0.1f, 0.8f, " Hz", 1, &C::RitmoDaGinga,
        "Quantas vezes por segundo o corpo vai e volta na ginga."));
    l.push_back(Item("mola.gingaate", Mola, "GINGA ATÉ", 10, 150, 5, 60, " km/h", 0, &C::GingaAte,
        "Acima desta velocidade a ginga some."));

    // The two rate settings that open this tab start at 40 and 30, so unlike the amounts after
    // them they cannot be brought down to 0.
    l.push_back(Pct("curva.resposta", Curva, "RESPOSTA DO CORPO", 40, 250, 100, &C::RespostaDoCorpo,
        "Rapidez com que o corpo troca de pose. Baixo = macio e atrasado. Alto = seco."));
    l.push_back(Pct("curva.rapidez", Curva, "RAPIDEZ DA INCLINAÇÃO", 30, 200, 100, &C::RapidezDaInclinacao,
        "Rapidez com que o quadril e os joelhos acompanham a curva."));
    l.push_back(Pct("curva.tronco", Curva, "TRONCO DEITA NA CURVA", 0, 130, 100, &C::TroncoNaCurva,
        "Quanto o tronco deita de lado com a moto inclinada."));
    l.push_back(Pct("curva.quadril", Curva, "QUADRIL GIRA NA CURVA", 0, 150, 100, &C::QuadrilNaCurva,
        "Quanto o quadril gira junto com a curva."));
    l.push_back(Pct("curva.bunda", Curva, "BUNDA PRA DENTRO", 0, 200, 100, &C::BundaPraDentro,
        "Quanto a bunda escorrega no banco pro lado de dentro da curva."));
    l.push_back(Pct("curva.contrapeso", Curva, "CONTRAPESO ANDANDO", 0, 200, 100, &C::ContrapesoAndando,
        "Quanto o tronco joga pro lado contrário da curva, andando nas duas rodas."));
    l.push_back(Pct("curva.peito", Curva, "PEITO PRA FRENTE NA CURVA", 0, 300, 100, &C::PeitoNaCurva,
        "Quanto o peito vai pra frente com a moto deitada. Ajuda a mão a ficar no guidão."));
    l.push_back(Pct("curva.peitonofim", Curva, "PEITO SÓ NO FIM DA CURVA", 20, 200, 100, &C::PeitoNoFim,
        "Alto = o peito só vai pra frente com a moto quase toda deitada."));
    l.push_back(Pct("curva.ombros", Curva, "OMBROS ALINHADOS", 0, 200, 100, &C::OmbrosAlinhados,
        "Alto = o tronco deita sem torcer os ombros. Baixo = um ombro vai pra frente."));
    l.push_back(Pct("curva.joelhos", Curva, "JOELHOS ABERTOS", 0, 300, 100, &C::Joelhos,
        "Quanto os joelhos abrem pro lado na curva."));
    l.push_back(Pct("curva.debruco", Curva, "DEBRUÇO NO TANQUE", 0, 200, 100, &C::Debruco,
        "Quanto o peito fica curvado pro tanque o tempo todo."));

    // The ids of this tab begin with "grau" although the enum value is Diva, so the tab cannot be
    // worked out from an id by its name; use Aba.
    l.push_back(Pct("grau.rapidez", Diva, "RAPIDEZ DA POSE", 40, 250, 100, &C::GrauRapidez,
        "Rapidez com que o corpo entra e sai da pose do grau."));
    l.push_back(Pct("grau.peito", Diva, "PEITO NO TANQUE", 0, 200, 100, &C::GrauPeito,
        "Quanto o peito curva pra frente com a moto empinada."));
    // With a negative minimum, the neutral 0 is step 8 of the grid rather than its start. An input
    // of 2.3 is 12.6 steps above -4, so it becomes step 13, or 2.5.
    l.push_back(Item("grau.bundatras", Diva, "BUNDA PRA TRÁS", -4, 8, 0.5f, 0, " cm", 1, &C::GrauBundaTras,
        "Quanto a bunda recua no banco o grau inteiro. Negativo leva pra frente."));
    l.push_back(Item("grau.alturabunda", Diva, "ALTURA DA BUNDA", -4, 4, 0.5f, 0, " cm", 1, &C::GrauAlturaBunda,
        "Sobe ou desce a bunda no banco com a moto empinada."));
    l.push_back(Pct("grau.contrapeso", Diva, "CONTRAPESO NO GRAU", 0, 150, 100, &C::GrauContrapeso,
        "Quanto o tronco joga pro lado contrário da curva no grau."));
    l.push_back(Pct("grau.minima", Diva, "INCLINAÇÃO MÍNIMA", 0, 150, 100, &C::GrauMinima,
        "O tronco nunca fica reto no grau: este é o mínimo pro lado, com a moto reta."));
    l.push_back(Pct("grau.subida", Diva, "CONTRAPESO NA SUBIDA", 0, 200, 100, &C::GrauSubida,
        "Quanto o contrapeso aumenta enquanto a moto está subindo."));
    l.push_back(Pct("grau.troca", Diva, "TROCA DE LADO", 30, 200, 100, &C::GrauTroca,
        "Rapidez com que o tronco troca de lado no grau."));
    l.push_back(Pct("grau.resposta", Diva, "RESPOSTA DO TRONCO", 30, 200, 100, &C::GrauRespostaTronco,
        "Rapidez com que o tronco chega na pose do grau."));
    l.push_back(Pct("grau.frente", Diva, "CORPO NA FRENTE DA MOTO", 0, 300, 100, &C::GrauNaFrente,
        "Quanto o corpo antecipa a moto na troca de lado. 0% = junto com ela."));
    l.push_back(Pct("grau.bunda", Diva, "BUNDA ACOMPANHA", 0, 200, 100, &C::GrauBundaAcompanha,
        "Quanto a bunda desliza de lado junto com o tronco no grau."));
    // Starts at 0 and stops at 50, unlike its neighbours, which rest at 100. No preset touches it.
    l.push_back(Pct("grau.quadrilgira", Diva, "QUADRIL GIRA JUNTO", 0, 50, 0, &C::GrauQuadrilGira,
        "Quanto o quadril gira junto com o contrapeso do tronco no grau."));
    l.push_back(Item("grau.salvarpeito", Diva, "SALVAR: PEITO NO TANQUE", -30, 30, 1, 0, "°", 0, &C::SalvarPeito,
        "Graus a mais de peito pra frente quando o grau passa do ponto e ele segura. Negativo leva pra trás."));
    l.push_back(Pct("grau.salvarbunda", Diva, "SALVAR: BUNDA PRA TRÁS", 0, 200, 100, &C::SalvarBunda,
        "Quanto a bunda recua quando o grau passa do ponto."));
    l.push_back(Pct("grau.salvarrapidez", Diva, "SALVAR: RAPIDEZ", 30, 200, 100, &C::SalvarRapidez,
        "Rapidez com que o corpo entra na pose de salvar o grau."));

    // This label is the same as that of "grau.bundatras", so a label does not identify an item;
    // the Id does.
    l.push_back(Pct("puxada.bunda", Puxada, "BUNDA PRA TRÁS", 0, 140, 100, &C::PuxadaBunda,
        "Quanto a bunda vai pra trás no gesto de puxar o grau."));
    l.push_back(Pct("puxada.levanta", Puxada, "LEVANTA DO BANCO", 0, 200, 100, &C::PuxadaLevanta,
        "Quanto o piloto sai do banco no gesto de puxar."));
    l.push_back(Pct("puxada.tronco", Puxada, "TRONCO COMPENSA", 0, 200, 100, &C::PuxadaTronco,
        "Quanto o tronco vem pra frente enquanto a bunda recua na puxada."));
    l.push_back(Pct("puxada.lado", Puxada, "JOGA DE LADO", 0, 120, 100, &C::PuxadaLado,
        "Quanto o tronco cai pro lado na puxada feita virando."));
    l.push_back(Pct("puxada.duracao", Puxada, "DURAÇÃO", 60, 200, 100, &C::PuxadaDuracao,
        "Tempo do gesto de puxar o grau, da ida até a volta."));
    l.push_back(Pct("puxada.impulso", Puxada, "IMPULSO ANTES", 0, 200, 100, &C::PuxadaImpulso,
        "Quanto o corpo vai pra frente antes de puxar, tomando impulso."));
    l.push_back(Pct("puxada.golpe", Puxada, "TEMPO DO GOLPE", 50, 300, 100, &C::PuxadaGolpe,
        "Tempo até o extremo do gesto. Curto = puxão seco. Longo = puxada macia."));
    l.push_back(Pct("puxada.curva", Puxada, "VIRANDO: JOGA PRA CURVA", 0, 150, 100, &C::PuxadaNaCurva,
        "Puxando o grau virando, quanto o tronco vai pro lado da curva."));
    l.push_back(Pct("puxada.curvaduracao", Puxada, "VIRANDO: DURAÇÃO", 50, 200, 100, &C::PuxadaNaCurvaDuracao,
        "Quanto tempo o tronco fica jogado pra curva na puxada virando."));
    l.push_back(Pct("puxada.tranco", Puxada, "TRANCO: FORÇA", 0, 200, 100, &C::TrancoForca,
        "Quanto o corpo vai pra trás no tranco ao soltar a embreagem de uma vez."));
    l.push_back(Pct("puxada.trancomola", Puxada, "TRANCO: MOLA", 50, 200, 100, &C::TrancoMola,
        "Rapidez do tranco. Alto = golpe curto. Baixo = vai e volta devagar."));
    l.push_back(Pct("puxada.trancobalanco", Puxada, "TRANCO: BALANÇO", 0, 200, 100, &C::TrancoBalanco,
        "Alto = o corpo balança depois do tranco. Baixo = volta sem balançar."));

    l.push_back(Pct("corpo.cotovelos", Corpo, "COTOVELOS ABERTOS", 0, 200, 100, &C::Cotovelos,
        "Quanto os cotovelos abrem pra fora."));
    l.push_back(Pct("corpo.cotovelosgrau", Corpo, "COTOVELOS NO GRAU", 0, 200, 100, &C::CotovelosNoGrau,
        "Quanto os cotovelos abrem a mais com a moto empinada."));
    l.push_back(Pct("corpo.cotovelosrapidez", Corpo, "RAPIDEZ DOS COTOVELOS", 30, 200, 100, &C::CotovelosRapidez,
        "Rapidez com que os cotovelos acompanham o corpo."));
    l.push_back(Pct("corpo.cabecarapidez", Corpo, "CABEÇA: RAPIDEZ", 50, 200, 100, &C::CabecaRapidez,
        "Rapidez com que a cabeça segue o olhar. Baixo arrasta, alto fica sem inércia."));
    l.push_back(Pct("corpo.olharlonge", Corpo, "CABEÇA: OLHAR LONGE", 50, 200, 100, &C::OlharLonge,
        "A que distância na frente da moto o piloto olha."));
    l.push_back(Pct("corpo.alturaolhar", Corpo, "CABEÇA: ALTURA DO OLHAR", 60, 140, 100, &C::AlturaDoOlhar,
        "Altura do ponto que o piloto olha. Mais alto = cabeça mais levantada."));
    l.push_back(Pct("corpo.cabecarua", Corpo, "CABEÇA OLHA A RUA", 50, 200, 100, &C::CabecaNaRua,
        "Alto = no grau a cabeça olha a rua mais cedo, em vez de seguir a moto."));
    l.push_back(Pct("corpo.drift", Corpo, "CORPO NO DRIFT", 0, 300, 100, &C::Drift,
        "Quanto o tronco balança de lado no drift com o pé no chão."));
    l.push_back(Pct("corpo.driftpeito", Corpo, "PEITO NO DRIFT", 0, 200, 100, &C::DriftPeito,
        "Quanto o peito vai pra frente no drift com o pé no chão."));
    l.push_back(Pct("corpo.manobras", Corpo, "CORPO VIVO NAS MANOBRAS", 0, 200, 100, &C::Manobras,
        "Quanto o corpo se mexe sozinho nas manobras, sem ficar travado."));
    l.push_back(Pct("corpo.borrachaosubida", Corpo, "BORRACHÃO: SUBIDA", 50, 150, 100, &C::BorrachaoSubida,
        "Quanto o piloto fica de pé no borrachão."));
    l.push_back(Pct("corpo.borrachaotronco", Corpo, "BORRACHÃO: TRONCO", 50, 150, 100, &C::BorrachaoTronco,
        "Quanto o tronco vem pra frente de pé no borrachão."));
    l.push_back(Pct("corpo.rltronco", Corpo, "RL: TRONCO PRA TRÁS", 0, 200, 100, &C::RlTronco,
        "Quanto o tronco vai pra trás no RL, devolvendo a inclinação da moto."));
    l.push_back(Pct("corpo.rlinercia", Corpo, "RL: INÉRCIA DO TRONCO", 0, 200, 100, &C::RlInercia,
        "Quanto o tronco atrasa na subida do RL e balança na descida."));
    l.push_back(Pct("corpo.rlfreio", Corpo, "RL: TRANCO DO FREIO", 0, 200, 100, &C::RlTrancoDoFreio,
        "Quanto o corpo é jogado pra frente quando o freio morde no RL."));
    l.push_back(Pct("corpo.rlbunda", Corpo, "RL: BUNDA SAI DO BANCO", 0, 200, 100, &C::RlBunda,
        "Quanto a bunda sobe e recua no banco no RL."));
    l.push_back(Pct("corpo.realtura", Corpo, "RÉ: ALTURA DO PASSO", 0, 200, 100, &C::ReAltura,
        "Quanto o pé sobe a cada passo andando de ré."));
    l.push_back(Pct("corpo.retamanho", Corpo, "RÉ: TAMANHO DO PASSO", 0, 200, 100, &C::ReTamanho,
        "Tamanho do passo andando de ré."));
    l.push_back(Pct("corpo.reritmo", Corpo, "RÉ: RITMO", 30, 200, 100, &C::ReRitmo,
        "Rapidez dos passos andando de ré."));
    // clang-format on
    return l;
}

// Starts from the defaults and lays the preset over them, so a field the table leaves blank or
// does not list keeps its default. Index 4, "FIRME", reads the third column: INTENSIDADE becomes
// 60 and the spring 3.5 Hz, while BURACOS stays at 100.
ConfigDoMolejo CatalogoDoMolejo::Perfil(int indice) {
    ConfigDoMolejo c;
    // Guards the name lookup at the end: -1 turned into size_t would be a huge index into an array
    // of six.
    const bool conhecido = indice >= 0 && indice < int(NomesDosPerfis.size());
    // States that "ORIGINAL" has the spring off, whatever default Ligado may be given.
    if (indice == 1) c.Ligado = 0;
    // The first two names have no column in the table, hence the shift by 2: indices 2 to 5 read
    // columns 0 to 3. A new preset needs a name, a column and a wider range here.
    if (indice >= 2 && indice <= 5)
        for (const LinhaDosPerfis& linha : k_Perfis)
            if (const float v = linha.Valor[indice - 2]; !std::isnan(v)) c.*linha.Campo = v;
    c.Perfil = conhecido ? NomesDosPerfis[size_t(indice)] : NomesDosPerfis[PerfilPadrao];
    return c;
}

} // namespace KelsaBikeIntegration
