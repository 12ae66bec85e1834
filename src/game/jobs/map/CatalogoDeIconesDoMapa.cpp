// Nothing in this file is translated: the rows' and sections' names are for editing the catalogue.

#include "game/jobs/map/CatalogoDeIconesDoMapa.h"

namespace KelsaMapa {
namespace {

using Catalogo = CatalogoDeIconesDoMapa;
using enum CategoriaDoMapa;

// Bits, joined with `|` in the rows and tested one by one in `Padrao`; a new one must be the next
// power of two.
enum Marcas { k_Solto = 0, k_Borda = 1, k_SoNoGrande = 2, k_Fechado = 4, k_Sirene = 8 };

constexpr uint32_t k_Branco = 0xFFFFFF;
constexpr uint32_t k_Preto = 0x212121;
constexpr uint32_t k_AzulDaSirene = 0x1565C0;
constexpr uint32_t k_VermelhoDaSirene = 0xD50000;

// One built-in icon as plain constants. `Fundo` and `Desenho` are 0xRRGGBB colours; the glyph
// itself is named by `Arquivo`, which rows may share, as the three custom ones do.
struct Linha {
    CategoriaDoMapa Categoria;
    const char* Nome;
    uint32_t Fundo;
    uint32_t Desenho;
    float Tamanho;
    int Marcas;
    const char* Arquivo;
};

// Keep the rows in the enum's order, since `Categorias` hands them out as they stand and promises
// ascending numbers. Each number must also stay below `k_Maximo`, because `Garantir` uses it as an
// index without a check. A category left out here still gets an icon from `LinhaDe`, but
// `Garantir` won't add a row for it.
constexpr Linha k_Linhas[] = {
    {Vadarez, "Vadarez", 0xFF8C1A, k_Branco, 22, k_Borda, "vadarez"},
    {Dinamometro, "Dinamômetro", 0xBF5B04, k_Branco, 20, k_Borda | k_SoNoGrande, "dinamometro"},
    {Garagem, "Garagem", 0x3949AB, k_Branco, 22, k_Borda, "garagem"},
    {Delegacia, "Delegacia", 0x0D47A1, k_Branco, 22, k_Borda, "delegacia"},
    {PatioDaPolicia, "Pátio da polícia", 0x37474F, k_Branco, 20, k_Borda | k_SoNoGrande, "patio"},
    {Autoescola, "Autoescola", 0x00ACC1, k_Branco, 22, k_Borda, "autoescola"},
    {Cavalo, "Cavalo", 0x8D6E63, k_Branco, 20, k_Borda | k_SoNoGrande, "cavalo"},
    {Banco, "Vidiz Uvo", 0xF57C00, k_Branco, 22, k_Borda, "banco"},
    {MercadoNegro, "Mercado negro (VozozuRovo)", 0x000000, k_Branco, 22, k_Borda, "mercado_negro"},
    {Desmanche, "Desmanche", k_Preto, 0xFFB300, 22, k_Borda, "desmanche"},
    {Casa, "Sua casa", 0x2E7D32, k_Branco, 24, k_Borda, "casa"},
    {CasaAVenda, "Mansão à venda", 0xD32F2F, k_Branco, 24, k_Borda, "casa_venda"},
    {GuardaRoupa, "Guarda-roupa", 0x6A1B9A, k_Branco, 20, k_Solto, "cabide"},
    {TrabalhoFrutas, "Entregador de frutas", 0x7CB342, k_Branco, 24, k_Borda | k_Fechado, "frutas"},
    {TrabalhoLenhador, "Lenhador", 0x6D4C41, k_Branco, 24, k_Borda | k_Fechado, "lenhador"},
    {TrabalhoEletricista, "Eletricista", 0xFBC02D, k_Preto, 24, k_Borda | k_Fechado, "eletricista"},
    {TrabalhoEncomendas, "Encomendas", 0xB7793F, k_Branco, 24, k_Borda | k_Fechado, "encomendas"},
    {RestauranteDelivery, "Restaurante (EntregaJá)", 0xE63028, k_Branco, 22, k_Borda, "restaurante"},
    {Transportadora, "Transportadora (carreto)", 0x2E6BE0, k_Branco, 22, k_Borda, "transportadora"},
    {TrabalhoLavaRapido, "Lava-rápido", 0x0288D1, k_Branco, 22, k_Borda, "lava_rapido"},
    {Entrega, "Entrega (frutas, delivery, encomendas, carreto)", 0x00C853, k_Branco, 26, k_Borda, "entrega"},
    {Coleta, "Coleta / retirada", 0xFF6D00, k_Branco, 26, k_Borda, "coleta"},
    {VoltarABase, "Voltar à base / devolver", 0x546E7A, k_Branco, 26, k_Borda, "voltar"},
    {Poste, "Poste do chamado", 0xFBC02D, k_Preto, 26, k_Borda, "poste"},
    {DepositoDeLenha, "Depósito de lenha", 0x6D4C41, k_Branco, 26, k_Borda, "deposito_lenha"},
    {PontoDaAula, "Ponto da aula", 0x00ACC1, k_Branco, 26, k_Borda, "aula"},
    {DestinoMarcado, "Destino marcado (GPS)", 0x9952FF, k_Branco, 26, k_Borda, "destino"},
    {MinhaMoto, "Minha moto", 0x1E88E5, k_Branco, 24, k_Borda, "moto"},
    {MeuCarro, "Meu carro", 0x5E35B1, k_Branco, 24, k_Borda, "carro"},
    {VeiculoDoTrabalho, "Veículo do trabalho", 0x00897B, k_Branco, 24, k_Borda, "veiculo_trabalho"},
    {ViaturaPerseguindo, "Viatura (perseguição)", k_VermelhoDaSirene, k_Branco, 22, k_Borda | k_Sirene, "viatura"},
    {HelicopteroDaPolicia, "Helicóptero da polícia", k_VermelhoDaSirene, k_Branco, 24, k_Borda | k_Sirene,
     "helicoptero"},
    {Blitz, "Blitz policial", 0x0D47A1, k_Branco, 22, k_Sirene, "viatura"},
    {Personalizado1, "Personalizado 1", 0xE91E63, k_Branco, 22, k_Borda, "marcador"},
    {Personalizado2, "Personalizado 2", 0x8E24AA, k_Branco, 22, k_Borda, "marcador"},
    {Personalizado3, "Personalizado 3", 0x00897B, k_Branco, 22, k_Borda, "marcador"},
};

Static<Asset<Catalogo>> s_Atual;
Static<Asset<Catalogo>> s_Provisorio;
Static<bool> s_Tentou;
Static<int> s_Versao;
// `PadraoGuardado` returns references into this map, which later insertions leave valid because
// map nodes don't move.
Static<std::map<CategoriaDoMapa, IconeDoMapa>> s_Padroes;

/// A number without a name has a row without one.
Linha LinhaDe(CategoriaDoMapa categoria) {
    const Linha* linha = std::ranges::find(k_Linhas, categoria, &Linha::Categoria);
    // The null name tells `Padrao` to use the number as the name: 57 becomes "57", on a grey
    // ground with the "marcador" glyph.
    return linha != std::end(k_Linhas) ? *linha
                                       : Linha{categoria, nullptr, 0x757575, k_Branco, 22, k_Solto, "marcador"};
}

Asset<Sprite> CarregarDesenho(const std::string& arquivo) {
    return Resources::load<Sprite>(Catalogo::PastaDosDesenhos + arquivo);
}

} // namespace

Catalogo& CatalogoDeIconesDoMapa::Atual() {
    // The load is tried once, so a missing resource costs one search and one warning, not one per
    // call. After that, `s_Atual` can still be filled by `Avisar`, which is why it is tested again
    // below.
    if (!s_Atual && !std::exchange(*s_Tentou, true)) {
        *s_Atual = Resources::load<Catalogo>(Caminho);
        if (s_Atual)
            s_Atual->Garantir(true);
        else
            Log::warning(
                "[Icones] catalogo 'CatalogoDeIconesDoMapa' nao achado em Resources: usando os icones padrao.");
    }
    if (s_Atual) return *s_Atual.get();
    if (!s_Provisorio) {
        *s_Provisorio = makeAsset<Catalogo>();
        s_Provisorio->setName("Catalogo provisorio");
        // Keeps `Avisar` from taking this stand-by catalogue for the real one.
        s_Provisorio->m_Provisorio = true;
        s_Provisorio->Garantir(true);
    }
    return *s_Provisorio.get();
}

int CatalogoDeIconesDoMapa::Versao() {
    return s_Versao;
}

std::vector<CategoriaDoMapa> CatalogoDeIconesDoMapa::Categorias() {
    std::vector<CategoriaDoMapa> categorias;
    for (const Linha& linha : k_Linhas) categorias.push_back(linha.Categoria);
    return categorias;
}

const IconeDoMapa& CatalogoDeIconesDoMapa::Pegar(CategoriaDoMapa categoria) const {
    // The cast turns a negative number into a huge one, so this single comparison covers both ends
    // of the range.
    const std::optional<size_t> lugar = size_t(categoria) < k_Maximo ? m_Indice[size_t(categoria)] : std::nullopt;
    // An index past the end, left by rows removed without `Reindexar`, falls back to the built-in
    // row. Rows that were only reordered aren't noticed here, so they need `Reindexar` before the
    // next lookup.
    return lugar && *lugar < m_Icones.size() ? m_Icones[*lugar] : PadraoGuardado(categoria);
}

bool CatalogoDeIconesDoMapa::Garantir(bool comDesenho) {
    // The rows may have been edited through `Icones` since the last index, and a stale one would
    // add duplicates or miss gaps.
    Reindexar();
    const size_t antes = m_Icones.size();
    for (const CategoriaDoMapa categoria : Categorias())
        if (!m_Indice[size_t(categoria)])
            m_Icones.push_back(comDesenho ? PadraoGuardado(categoria) : Padrao(categoria));
    // The rows just added have no place in the index until this second pass.
    Reindexar();
    // Images already set are kept. Loading one doesn't affect the result, which speaks of rows
    // alone.
    if (comDesenho && !m_Fundo) m_Fundo = CarregarDesenho("fundo");
    if (comDesenho && !m_SetaDaBorda) m_SetaDaBorda = CarregarDesenho("seta_borda");
    return m_Icones.size() > antes;
}

// Replaces the first row of that category, the same one `Reindexar` points to, or appends one.
// `Versao` doesn't change, so layers learn of it only after `Avisar`.
void CatalogoDeIconesDoMapa::Substituir(IconeDoMapa novo) {
    const auto antigo = std::ranges::find(m_Icones, novo.Categoria, &IconeDoMapa::Categoria);
    (antigo != m_Icones.end() ? *antigo : m_Icones.emplace_back()) = std::move(novo);
    Reindexar();
}

void CatalogoDeIconesDoMapa::Avisar() {
    Reindexar();
    // Lets a catalogue that appears after the failed load in `Atual` take over from the
    // provisional one; its name must equal `Caminho`.
    if (!m_Provisorio && !s_Atual && name() == Caminho) *s_Atual = this;
    ++s_Versao;
}

void CatalogoDeIconesDoMapa::Reindexar() {
    m_Indice = {};
    for (size_t lugar = 0; lugar < m_Icones.size(); ++lugar) {
        const size_t numero = size_t(m_Icones[lugar].Categoria);
        // With duplicates the first row wins. Rows numbered 128 or more get no place, so `Pegar`
        // answers for them with the built-in look.
        if (numero < k_Maximo && !m_Indice[numero]) m_Indice[numero] = lugar;
    }
}

std::string CatalogoDeIconesDoMapa::Secao(CategoriaDoMapa categoria) {
    constexpr int k_PorSecao = 20;
    constexpr std::array k_Secoes{"Lugares",       "Empregos", "Objetivo do GPS",
                                  "Seus veículos", "Polícia",  "Personalizados"};
    // `Blitz` is 82, and 82 / 20 = 4 gives "Polícia". Numbers outside the bands are clamped: 130
    // gives 6, then 5, "Personalizados"; a negative one gives "Lugares".
    return k_Secoes[math::clamp(int(categoria) / k_PorSecao, 0, int(k_Secoes.size()) - 1)];
}

bool CatalogoDeIconesDoMapa::EhMovel(CategoriaDoMapa categoria) {
    // Depends on the enum's numbering: 40 and up counts as movable, so a category added in the
    // first two bands is fixed unless named here, as `Cavalo` is.
    return categoria >= Entrega || categoria == Cavalo;
}

bool CatalogoDeIconesDoMapa::PodeGirar(CategoriaDoMapa categoria) {
    // From 60 up, which takes in the police and custom bands as well as the vehicles.
    return categoria >= MinhaMoto || categoria == Cavalo;
}

std::string CatalogoDeIconesDoMapa::Arquivo(CategoriaDoMapa categoria) {
    return LinhaDe(categoria).Arquivo;
}

IconeDoMapa CatalogoDeIconesDoMapa::Padrao(CategoriaDoMapa categoria) {
    const Linha linha = LinhaDe(categoria);
    const std::string nome = linha.Nome ? linha.Nome : std::to_string(int(categoria));
    IconeDoMapa icone = Novo(categoria, nome, linha.Fundo, linha.Desenho, linha.Tamanho);
    if (linha.Marcas & k_Borda) Borda(icone);
    if (linha.Marcas & k_SoNoGrande) SoNoMapaGrande(icone);
    if (linha.Marcas & k_Fechado) Fechado(icone);
    if (linha.Marcas & k_Sirene) Sirene(icone);
    // Must follow `Sirene`, which sets blue: this row's ground is already blue, so the blink needs
    // red to show. The other siren rows are red and blink to blue.
    if (categoria == Blitz) icone.CorDoPiscar = Cor(k_VermelhoDaSirene);
    return icone;
}

const IconeDoMapa& CatalogoDeIconesDoMapa::PadraoGuardado(CategoriaDoMapa categoria) {
    // Inserts an empty entry if there was none and says so, so the row is built and its glyph
    // loaded once per category. A glyph that failed to load isn't tried again.
    const auto [entrada, nova] = s_Padroes.try_emplace(categoria);
    if (nova) {
        entrada->second = Padrao(categoria);
        // Numbers of 128 or more keep their row without a glyph.
        if (size_t(categoria) < k_Maximo) entrada->second.Desenho = CarregarDesenho(Arquivo(categoria));
    }
    return entrada->second;
}

// The blink colour is filled in even for icons that don't blink, so turning `Piscar` on later
// needs no colour. Flags not named here keep the defaults of `IconeDoMapa`.
IconeDoMapa CatalogoDeIconesDoMapa::Novo(CategoriaDoMapa categoria, std::string nome, uint32_t fundo, uint32_t desenho,
                                         float tamanho, bool ligado) {
    return {.Categoria = categoria,
            .Nome = std::move(nome),
            .Ligado = ligado,
            .CorDoFundo = Cor(fundo),
            .CorDoDesenho = Cor(desenho),
            .Tamanho = tamanho,
            .CorDoPiscar = Cor(k_AzulDaSirene)};
}

// Like the three below, changes the icon in place and returns the same one, so calls can be
// chained.
IconeDoMapa& CatalogoDeIconesDoMapa::Borda(IconeDoMapa& icone) {
    icone.PresoNaBorda = true;
    return icone;
}

IconeDoMapa& CatalogoDeIconesDoMapa::SoNoMapaGrande(IconeDoMapa& icone) {
    icone.NoMinimapa = false;
    return icone;
}

IconeDoMapa& CatalogoDeIconesDoMapa::Fechado(IconeDoMapa& icone) {
    icone.ApagarFechado = true;
    return icone;
}

IconeDoMapa& CatalogoDeIconesDoMapa::Sirene(IconeDoMapa& icone) {
    icone.Piscar = true;
    icone.CorDoPiscar = Cor(k_AzulDaSirene);
    return icone;
}

} // namespace KelsaMapa
