/*
 * Runs the life of a bike's parts component and keeps its look in step with a configuration shared
 * by bike id. Config() loads that configuration on first use and caches it in s_Configs; edits
 * change the cached object, and the Aplicar family then draws it on this bike and on the started
 * twins found by Irmas(). Applying goes removals first, then paint, then models, then stickers.
 * Nothing reaches the disk until Salvar(); Descartar() drops the cached entry so that it is loaded
 * again, while Restaurar() puts a blank one in its place. Bikes with SemCustomizacao keep a
 * private configuration and stay out of saving and twin updates.
 */
#include "engine/render/Material.h"

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/workshop/AcessoriosDoGuidao.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/PainelVorniskDaR1250.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <cmath>

namespace KelsaVadarez {

namespace {

/// One configuration a bike id, shared by every bike with that id.
Static<std::map<std::string, std::shared_ptr<ConfiguracaoDaMoto>, std::less<>>> s_Configs;
// Enabled components, added by onEnable and taken out by onDisable; Irmas() searches here for
// twins.
Static<std::vector<Ref<PecasDaMoto>>> s_Todas;
/// Drawn in the slots of a part taken off the middle of a renderer.
Static<Asset<Material>> s_Invisivel;

constexpr int k_MaximoDeAdesivos = 20;

/// A value that does not read as a number counts as none.
float Preso(float valor, float menor, float maior) {
    // For the range 0 to 90, 120 gives 90 and NaN gives 0. The fallback is not clamped, so a range
    // must contain 0, as those passed in here do.
    return std::isfinite(valor) ? math::clamp(valor, menor, maior) : 0.0f;
}

// A target whose renderer is empty does not count, so a part with nothing to draw on gets no
// inherited paint.
bool TemAlgumAlvo(const PecaDaMoto& peca) {
    return std::ranges::any_of(peca.Alvos, [](const AlvoDaPeca& alvo) { return bool(alvo.Renderer); });
}

} // namespace

const std::vector<Ref<PecasDaMoto>>& PecasDaMoto::Todas() {
    return s_Todas;
}

// Statics outlive a scene, so the list, the cached configurations and the invisible material are
// emptied together.
void PecasDaMoto::NoBoot() {
    s_Todas.clear();
    s_Configs.clear();
    s_Invisivel = nullptr;
}

// Built on the first call and kept. A missing shader is not remembered, so each later call looks
// for it again and repeats the warning; callers must cope with null.
Asset<Material> PecasDaMoto::Invisivel() {
    if (*s_Invisivel) return *s_Invisivel;
    const Asset<Shader> shader = Shader::find("Hidden/KelsaVadarez/Invisivel");
    if (!shader) {
        Log::warning("[Vadarez] sem o shader Hidden/KelsaVadarez/Invisivel: uma peca tirada do meio de um renderer "
                     "continua na moto.");
        return nullptr;
    }
    *s_Invisivel = Material::create(shader, "Vadarez: peca tirada");
    return *s_Invisivel;
}

// Compares identity with the cached material and never creates it: before Invisivel() has
// succeeded once, the answer is false.
bool PecasDaMoto::EhMaterialDePecaTirada(const Material* material) {
    return material && *s_Invisivel && material == s_Invisivel.get();
}

void PecasDaMoto::onCreate() {
    AdesivoDeFabrica();
    PainelVorniskDaR1250::Preparar(*this);
    AcessoriosDoGuidao::Preparar(this);
    m_Adesivos = AdesivosDaMoto::De(Ref<PecasDaMoto>(this));
}

void PecasDaMoto::onEnable() {
    const Ref<PecasDaMoto> eu(this);
    // Guards against a double entry, which would make Irmas() return the same twin twice.
    if (std::ranges::find(s_Todas, eu) == s_Todas.end()) s_Todas.push_back(eu);
}

void PecasDaMoto::onDisable() {
    std::erase(s_Todas, Ref<PecasDaMoto>(this));
}

// Brings the bike up to the shared configuration. Edits made earlier through a twin skipped this
// bike, because Irmas() ignores components whose m_Comecou is still false.
void PecasDaMoto::onStart() {
    PainelVorniskDaR1250::Preparar(*this);
    AcessoriosDoGuidao::Preparar(this);
    ConfiguracaoDaMoto& config = Config();
    ConferirRequisitos(config, nullptr, nullptr);
    m_Comecou = true;
    // An untouched configuration needs no removals or paint; models and stickers are applied
    // either way.
    if (!config.Original()) {
        AtualizarRemocoes();
        for (size_t i = 0; i < Pecas.size(); ++i) Pintar(Pecas[i]);
    }
    AplicarOpcoes(true);
    if (const auto adesivos = Adesivos()) adesivos->Montar(true);
}

// Puts the renderers back as they were: their original materials, and no longer forced off.
// Renderers already gone are skipped.
void PecasDaMoto::onDestroy() {
    m_Compostas.clear();
    for (auto& [renderer, originais] : m_Originais)
        if (renderer) {
            renderer->setMaterials(originais);
            renderer->setForcedOff(false);
        }
    m_Originais.clear();
    if (!m_ImagemPedida.empty()) ImagensDaVadarez::LiberarDepois();
}

Ref<AdesivosDaMoto> PecasDaMoto::Adesivos() {
    if (!m_Adesivos) m_Adesivos = AdesivosDaMoto::De(Ref<PecasDaMoto>(this));
    return m_Adesivos;
}

ConfiguracaoDaMoto& PecasDaMoto::Config() {
    PainelVorniskDaR1250::Preparar(*this);
    AcessoriosDoGuidao::Preparar(this);
    // Per-instance configuration: it never enters s_Configs, so two such bikes with one id do not
    // affect each other.
    if (SemCustomizacao) {
        std::shared_ptr<ConfiguracaoDaMoto>& propria = m_ConfigDeFabrica;
        if (!propria) propria = std::make_shared<ConfiguracaoDaMoto>();
        return *propria;
    }
    const std::string id = Id();
    if (const auto achada = s_Configs.find(id); achada != s_Configs.end()) return *achada->second;
    // Stored first, so that a look-up during the sanitising finds this one and does not load again.
    auto& guardada = s_Configs[id];
    guardada = std::make_shared<ConfiguracaoDaMoto>();
    *guardada = Carregada();
    return *guardada;
}

// Reads the saved configuration and fits it to the parts this bike has, before anyone sees it
// through Config().
ConfiguracaoDaMoto PecasDaMoto::Carregada() {
    const std::string id = Id();
    ConfiguracaoDaMoto config = ConfiguracaoDaMoto::Carregar(id);
    for (const PecaDaMoto& peca : Pecas) {
        PinturaDaPeca* estado = config.Achar(peca.Id);
        if (!estado) continue;
        if (peca.SemPintura) estado->LimparPintura();
        // Index 0 or below is stored as an empty option, so an id that stays in the record names a
        // model after the first.
        if (!estado->Opcao.empty() && peca.IndiceDaOpcao(estado->Opcao) < 1) estado->Opcao.clear();
    }
    // With no part called "pintura", a saved record of that id is spread over the tinted parts
    // that have a renderer and no paint of their own, then deleted. A part saved with finish 2
    // keeps it; one with no colour, finish or picture takes all five values.
    if (!Peca("pintura")) {
        if (const PinturaDaPeca* antiga = config.Achar("pintura")) {
            const PinturaDaPeca pintura = *antiga;
            if (!pintura.Original())
                for (const PecaDaMoto& peca : Pecas) {
                    if (peca.SemPintura || peca.Modo != ModoDePintura::Tinta || !TemAlgumAlvo(peca)) continue;
                    PinturaDaPeca& estado = config.Peca(peca.Id);
                    if (estado.Pintar || estado.Acabamento != 0 || !estado.Imagem.empty()) continue;
                    estado.Pintar = pintura.Pintar;
                    estado.Cor = pintura.Cor;
                    estado.Acabamento = pintura.Acabamento;
                    estado.Imagem = pintura.Imagem;
                    estado.Molde = pintura.Molde;
                }
            std::erase_if(config.Pecas, [](const auto& peca) { return peca && peca->Id == "pintura"; });
        }
    }
    std::vector<std::string> tiradas;
    // The check may send models back to the original; the ids collected here serve only the log
    // line, which falls back to the id when the part is not found.
    if (ConferirRequisitos(config, &tiradas, nullptr)) {
        std::string nomes;
        for (const std::string& tirada : tiradas) {
            const PecaDaMoto* peca = Peca(tirada);
            nomes += (nomes.empty() ? "" : ", ") + (peca ? peca->Nome : tirada);
        }
        Log::info("[Vadarez] {}: o salvo tinha modelo sem o que ele exige ({}); voltou ao original. ({})", id, nomes,
                  object()->name());
    }
    return config;
}

PinturaDaPeca& PecasDaMoto::Estado(const PecaDaMoto& peca) {
    return Config().Peca(peca.Id);
}

// A removable part can change what other parts' renderers show, so the removals are worked out
// again and the whole bike repainted; otherwise painting this part is enough.
void PecasDaMoto::AplicarPecaAqui(const PecaDaMoto& peca) {
    if (peca.Removivel) {
        AtualizarRemocoes();
        for (size_t i = 0; i < Pecas.size(); ++i) Pintar(Pecas[i]);
    } else {
        Pintar(peca);
    }
    AplicarOpcao(peca, false);
}

// Applies one part here and on the twins, finding it by id on each, since every bike has its own
// Pecas and renderers. If the requirement check changed something, other parts may differ too and
// everything is applied.
void PecasDaMoto::Aplicar(const PecaDaMoto* peca) {
    if (!peca) return;
    const std::string id = peca->Id;
    if (ConferirRequisitos(Config(), nullptr, nullptr)) return AplicarTudo(false);
    if (const PecaDaMoto* aqui = Peca(id)) AplicarPecaAqui(*aqui);
    for (const Ref<PecasDaMoto>& irma : Irmas())
        if (const PecaDaMoto* dela = irma->Peca(id)) irma->AplicarPecaAqui(*dela);
}

void PecasDaMoto::AplicarAqui(bool adesivosAosPoucos) {
    AtualizarRemocoes();
    for (size_t i = 0; i < Pecas.size(); ++i) Pintar(Pecas[i]);
    AplicarOpcoes(false);
    if (const auto adesivos = Adesivos()) adesivos->Montar(adesivosAosPoucos);
    AcessoriosDoGuidao::AplicarAjustes(this);
}

// The check runs once, because the twins read the same configuration; they only need to draw it.
void PecasDaMoto::AplicarTudo(bool adesivosAosPoucos) {
    ConferirRequisitos(Config(), nullptr, nullptr);
    AplicarAqui(adesivosAosPoucos);
    for (const Ref<PecasDaMoto>& irma : Irmas()) irma->AplicarAqui(adesivosAosPoucos);
}

// Returns a separate list, so a change to s_Todas while the twins are being updated does not upset
// the caller's loop.
std::vector<Ref<PecasDaMoto>> PecasDaMoto::Irmas() const {
    std::vector<Ref<PecasDaMoto>> irmas;
    if (SemCustomizacao) return irmas;
    const std::string id = Id();
    for (const Ref<PecasDaMoto>& outra : s_Todas)
        if (outra && outra.get() != this && outra->m_Comecou && !outra->SemCustomizacao && outra->Id() == id)
            irmas.push_back(outra);
    return irmas;
}

void PecasDaMoto::Salvar() {
    if (SemCustomizacao) return;
    ConferirRequisitos();
    Config().Salvar(Id());
}

// Goes back to the factory look. The blank object is stored directly because Config() would load
// the saved one. References taken from Config() earlier must be fetched again.
void PecasDaMoto::Restaurar(bool salvar) {
    m_Tiradas.clear();
    m_OpcoesTiradas.clear();
    if (SemCustomizacao) {
        m_ConfigDeFabrica = std::make_shared<ConfiguracaoDaMoto>();
        return AplicarAqui(false);
    }
    s_Configs[Id()] = std::make_shared<ConfiguracaoDaMoto>();
    AplicarTudo(false);
    if (salvar) Salvar();
}

void PecasDaMoto::Descartar() {
    m_Tiradas.clear();
    m_OpcoesTiradas.clear();
    if (SemCustomizacao) {
        m_ConfigDeFabrica = std::make_shared<ConfiguracaoDaMoto>();
        return AplicarAqui(false);
    }
    const std::string id = Id();
    s_Configs.erase(id);
    // Called for its effect: with the entry erased, this loads the saved state again.
    ConfiguracaoDaMoto& nova = Config();
    (void)nova;
    AplicarTudo(false);
}

// Copies the chosen groups from an imported configuration, cleaning each value, and leaves the
// groups whose flag is false untouched.
void PecasDaMoto::AplicarImportado(const ConfiguracaoDaMoto* importada, bool pintura, bool pecas, bool adesivos) {
    if (!importada) return;
    ConfiguracaoDaMoto& config = Config();
    const bool temPintura = Peca("pintura") != nullptr;
    for (size_t i = 0; i < Pecas.size(); ++i) {
        const PecaDaMoto& peca = Pecas[i];
        const PinturaDaPeca* fonte = importada->Achar(peca.Id);
        // Falls back to the import's "pintura" record under the same conditions as Carregada(), so
        // a tinted part without its own record still gets the colour.
        if (!fonte && !peca.SemPintura && peca.Modo == ModoDePintura::Tinta && TemAlgumAlvo(peca) && !temPintura)
            fonte = importada->Achar("pintura");
        if (pintura && !peca.SemPintura) {
            PinturaDaPeca& estado = config.Peca(peca.Id);
            if (fonte) {
                estado.Pintar = fonte->Pintar;
                const Color& cor = fonte->Cor;
                estado.Cor = {Preso(cor.r, 0, 1), Preso(cor.g, 0, 1), Preso(cor.b, 0, 1), 1};
                // Finishes run from 0 to 3: an imported 7 becomes 3.
                estado.Acabamento = math::clamp(fonte->Acabamento, 0, 3);
                estado.Imagem = peca.AceitaImagem ? fonte->Imagem : std::string();
                // The template flag means nothing without a picture, so it drops along with a
                // picture the part does not accept.
                estado.Molde = fonte->Molde && !estado.Imagem.empty();
            } else {
                estado.LimparPintura();
            }
        }
        if (pecas) {
            PinturaDaPeca& estado = config.Peca(peca.Id);
            estado.Removida = peca.Removivel && fonte ? fonte->Removida : false;
            estado.Opcao =
                fonte && !fonte->Opcao.empty() && peca.IndiceDaOpcao(fonte->Opcao) >= 1 ? fonte->Opcao : std::string();
            estado.Recolhida = fonte ? Preso(fonte->Recolhida, 0, 1) : 0.0f;
            estado.Dobra = fonte ? Preso(fonte->Dobra, 0, 90) : 0.0f;
            estado.Giro = fonte ? Preso(fonte->Giro, -180, 180) : 0.0f;
        }
    }
    if (adesivos) {
        config.Adesivos.clear();
        for (const auto& adesivo : importada->Adesivos) {
            if (int(config.Adesivos.size()) >= k_MaximoDeAdesivos) break;
            // Invalid stickers are skipped without using up a place in the limit of 20.
            if (!adesivo || !adesivo->Valido()) continue;
            auto copia = adesivo->Copia();
            copia->Normalizar();
            config.Adesivos.push_back(std::move(copia));
        }
    }
    m_Tiradas.clear();
    m_OpcoesTiradas.clear();
    // Fills the lists the screen reads to tell what came off. AplicarTudo() checks again with null
    // lists, so these names survive it.
    ConferirRequisitos(config, &m_Tiradas, &m_OpcoesTiradas);
    AplicarTudo(true);
}

} // namespace KelsaVadarez
