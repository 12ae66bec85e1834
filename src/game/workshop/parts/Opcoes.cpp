/*
 * Decides which option or removal a bike part may take and shows the result on the bike's scene
 * objects. A choice is checked, written to the stored configuration, then run through
 * ConferirRequisitos, which undoes whatever lost its requirement or support, and finally applied.
 * Removals hide material slots or whole renderers, with the original materials kept aside for
 * restoring. Options switch objects on and off and tell the listeners. The last part adds the
 * R1250's Vornisk dash as one more part, whose option depends on the original front being removed.
 */
#include "engine/core/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/PainelVorniskDaR1250.h"
#include "game/workshop/parts/IOuvinteDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaVadarez {

namespace {

// Only an ASCII capital is lowered: "Para-lama" becomes "para-lama", while a name starting with an
// accented letter stays as it is.
std::string PrimeiraMinuscula(std::string nome) {
    if (!nome.empty() && nome[0] >= 'A' && nome[0] <= 'Z') nome[0] = char(nome[0] - 'A' + 'a');
    return nome;
}

template <class T> void Anotar(std::vector<T>* lista, T valor) {
    if (lista) lista->push_back(std::move(valor));
}

} // namespace

// -1 means no part or a part without options. A part with no record, or with a stored id that none
// of its options has, counts as its first option, index 0.
int PecasDaMoto::IndiceDaOpcao(const PecaDaMoto* peca) {
    if (!peca) return -1;
    const PinturaDaPeca* estado = Config().Achar(peca->Id);
    return peca->IndiceDaOpcao(estado ? std::string_view(estado->Opcao) : std::string_view());
}

const OpcaoDaPeca* PecasDaMoto::OpcaoAtual(std::string_view idDaPeca) {
    const PecaDaMoto* peca = Peca(idDaPeca);
    if (!peca || peca->Opcoes.empty()) return nullptr;
    const int indice = IndiceDaOpcao(peca);
    return indice >= 0 && indice < int(peca->Opcoes.size()) ? &peca->Opcoes[indice] : nullptr;
}

// Judges one requirement from the values passed in, without reading a configuration, so Atende can
// ask about any record. The order matters: RequerRemovida is settled first, and after that a
// removed part meets nothing.
bool PecasDaMoto::Aceita(const OpcaoDaPeca* opcao, const PecaDaMoto* necessaria, int indice, bool removida) {
    if (!opcao || !opcao->TemRequisito()) return true;
    if (!necessaria) return false;
    if (opcao->RequerRemovida) return removida;
    if (removida) return false;
    // Without a list of accepted options, any but the first will do. A needed part with no options
    // at all has index -1 and so also passes, as long as it is fitted.
    if (opcao->RequerOpcoes.empty()) return indice != 0;
    const std::string_view primeira =
        necessaria->Opcoes.empty() ? std::string_view() : std::string_view(necessaria->Opcoes.front().Id);
    // Index 0 or -1 is the part as it comes, which the list can name by the first option's id or
    // by an empty id. With options a and b and a list holding only b, index 0 is refused and index
    // 1 accepted.
    if (indice < 1) {
        return std::ranges::any_of(opcao->RequerOpcoes, [&](const std::string& id) {
            return id.empty() || (!necessaria->Opcoes.empty() && id == primeira);
        });
    }
    if (indice >= int(necessaria->Opcoes.size())) return false;
    const std::string& atual = necessaria->Opcoes[indice].Id;
    return std::ranges::any_of(opcao->RequerOpcoes, [&](const std::string& id) {
        return !id.empty() && id == atual && (necessaria->Opcoes.empty() || id != primeira);
    });
}

bool PecasDaMoto::Atende(const ConfiguracaoDaMoto& config, const OpcaoDaPeca* opcao) const {
    if (!opcao || !opcao->TemRequisito()) return true;
    const PecaDaMoto* necessaria = Peca(opcao->RequerPeca);
    if (!necessaria) return false;
    const PinturaDaPeca* estado = config.Achar(necessaria->Id);
    const bool removida = necessaria->Removivel && estado && estado->Removida;
    const int indice = necessaria->IndiceDaOpcao(estado ? std::string_view(estado->Opcao) : std::string_view());
    return Aceita(opcao, necessaria, indice, removida);
}

std::string PecasDaMoto::Motivo(const OpcaoDaPeca* opcao) const {
    if (!opcao || !opcao->TemRequisito()) return {};
    // The option's own text wins. Otherwise a sentence is built from the needed part's name, or
    // from its id when the part is not on this bike.
    if (!opcao->Requisito.empty()) return opcao->Requisito;
    const PecaDaMoto* necessaria = Peca(opcao->RequerPeca);
    const std::string nome = necessaria && !necessaria->Nome.empty() ? necessaria->Nome : opcao->RequerPeca;
    return "Precisa de " + PrimeiraMinuscula(nome) + ".";
}

bool PecasDaMoto::SemApoio(const ConfiguracaoDaMoto& config, const PecaDaMoto& peca) const {
    if (peca.ApoiadaEm.empty()) return false;
    const PecaDaMoto* apoio = Peca(peca.ApoiadaEm);
    if (!apoio || !apoio->Removivel) return false;
    const PinturaDaPeca* estado = config.Achar(apoio->Id);
    return estado && estado->Removida;
}

std::string PecasDaMoto::MotivoDoApoio(const PecaDaMoto& peca) const {
    if (peca.ApoiadaEm.empty()) return {};
    const PecaDaMoto* apoio = Peca(peca.ApoiadaEm);
    const std::string nome = apoio && !apoio->Nome.empty() ? apoio->Nome : peca.ApoiadaEm;
    return "Precisa de " + PrimeiraMinuscula(nome) + ".";
}

// Runs over the parts until a pass changes nothing, because undoing one can take away what
// another, perhaps earlier in the list, relied on. With the list C, B, A, where C rests on B and B
// on A, removing A makes the first pass take B, the second take C and the third find nothing.
// Changes go one way only, setting Removida or clearing Opcao, and the passes are capped at one
// more than the number of parts.
bool PecasDaMoto::ConferirRequisitos(ConfiguracaoDaMoto& config, std::vector<std::string>* tiradas,
                                     std::vector<std::optional<std::string>>* opcoesTiradas) {
    const auto tirar = [&](const PecaDaMoto& peca, std::optional<std::string> opcao) {
        // tiradas holds each id once and opcoesTiradas grows together with it, so the same index
        // in both describes the same part. An empty optional means the part itself was taken off.
        if (!tiradas || std::ranges::find(*tiradas, peca.Id) != tiradas->end()) return;
        tiradas->push_back(peca.Id);
        Anotar(opcoesTiradas, std::move(opcao));
    };
    bool mudou = false;
    for (size_t passe = 0; passe <= Pecas.size(); ++passe) {
        bool nestePasse = false;
        for (size_t i = 0; i < Pecas.size(); ++i) {
            const PecaDaMoto& peca = Pecas[i];
            if (peca.Removivel && SemApoio(config, peca)) {
                PinturaDaPeca& estado = config.Peca(peca.Id);
                if (!estado.Removida) {
                    estado.Removida = true;
                    tirar(peca, std::nullopt);
                    nestePasse = true;
                }
            }
            if (peca.Opcoes.size() > 1) {
                PinturaDaPeca* estado = config.Achar(peca.Id);
                if (!estado || estado->Opcao.empty()) continue;
                const int indice = peca.IndiceDaOpcao(estado->Opcao);
                // The first option needs nothing, and a stored id that no option has also resolves
                // to index 0, so neither is touched.
                if (indice < 1 || Atende(config, &peca.Opcoes[indice])) continue;
                std::string perdida = std::exchange(estado->Opcao, {});
                // Listed with the option it lost, unless the pass had already listed it.
                if (tiradas && std::ranges::find(*tiradas, peca.Id) == tiradas->end()) {
                    tiradas->push_back(peca.Id);
                    Anotar(opcoesTiradas, std::optional<std::string>(peca.Opcoes[indice].Id));
                }
                nestePasse = true;
                (void)perdida;
            }
        }
        mudou |= nestePasse;
        if (!nestePasse) break;
    }
    return mudou;
}

bool PecasDaMoto::ConferirRequisitos() {
    m_Tiradas.clear();
    m_OpcoesTiradas.clear();
    const bool mudou = ConferirRequisitos(Config(), &m_Tiradas, &m_OpcoesTiradas);
    for (const std::string& id : m_Tiradas) Aplicar(Peca(id));
    return mudou;
}

bool PecasDaMoto::PodeEscolher(const PecaDaMoto* peca, int indice, std::string& motivo) {
    motivo.clear();
    if (!peca || indice < 0 || indice >= int(peca->Opcoes.size())) return false;
    if (indice == 0) return true;
    if (peca->Id == PainelVorniskDaR1250::IdDaPeca && !PainelVorniskDaR1250::ModeloDisponivel(*this)) {
        motivo = "O modelo do Painel Vornisk não está disponível.";
        return false;
    }
    if (Atende(Config(), &peca->Opcoes[indice])) return true;
    motivo = Motivo(&peca->Opcoes[indice]);
    return false;
}

bool PecasDaMoto::EscolherOpcao(const PecaDaMoto* peca, int indice) {
    m_Tiradas.clear();
    m_OpcoesTiradas.clear();
    if (std::string motivo; !PodeEscolher(peca, indice, motivo)) return false;
    // The id is copied so that the later steps look the part up afresh instead of relying on the
    // pointer.
    const std::string id = peca->Id;
    ConfiguracaoDaMoto& config = Config();
    // The first option is stored as an empty string, the value PinturaDaPeca::Original expects of
    // an unchanged part.
    config.Peca(id).Opcao = indice == 0 ? std::string() : peca->Opcoes[indice].Id;
    ConferirRequisitos(config, &m_Tiradas, &m_OpcoesTiradas);
    Aplicar(Peca(id));
    // If the check undid the chosen part itself, the choice failed. Its entry leaves both lists at
    // the same index, the other parts are still applied, and the caller gets false.
    if (const auto propria = std::ranges::find(m_Tiradas, id); propria != m_Tiradas.end()) {
        m_OpcoesTiradas.erase(m_OpcoesTiradas.begin() + (propria - m_Tiradas.begin()));
        m_Tiradas.erase(propria);
        for (const std::string& tirada : m_Tiradas) Aplicar(Peca(tirada));
        return false;
    }
    for (const std::string& tirada : m_Tiradas) Aplicar(Peca(tirada));
    return true;
}

bool PecasDaMoto::PodeMudarRemocao(const PecaDaMoto* peca, bool removida, std::string& motivo) {
    motivo.clear();
    if (!peca || !peca->Removivel) return false;
    // Taking a removable part off is not refused here; whatever depended on it is undone
    // afterwards by ConferirRequisitos.
    if (removida) return true;
    if (peca->Id == PainelVorniskDaR1250::k_IdDaFrente && PainelVorniskDaR1250::EstaInstalado(*this)) {
        motivo = "Remova o Painel Vornisk antes de colocar a frente original.";
        return false;
    }
    if (SemApoio(Config(), *peca)) {
        motivo = MotivoDoApoio(*peca);
        return false;
    }
    return true;
}

bool PecasDaMoto::DefinirRemovida(const PecaDaMoto* peca, bool removida, std::string& motivo) {
    m_Tiradas.clear();
    m_OpcoesTiradas.clear();
    if (!PodeMudarRemocao(peca, removida, motivo)) return false;
    ConfiguracaoDaMoto& config = Config();
    config.Peca(peca->Id).Removida = removida;
    ConferirRequisitos(config, &m_Tiradas, &m_OpcoesTiradas);
    AplicarTudo(false);
    return true;
}

bool PecasDaMoto::EhCarenagem(const Ref<Renderer>& renderer) const {
    // The fender's damage does not yet draw a fairing of its own: only the fender's own renderer is damage-owned.
    return false;
}

// Gives the list as it was before any slot was hidden, so slot numbers still match
// AlvoDaPeca::Material even while the renderer carries a shortened list.
std::vector<Asset<Material>> PecasDaMoto::MateriaisOriginais(const Ref<Renderer>& renderer) const {
    if (!renderer) return {};
    if (const auto achado = m_Originais.find(renderer); achado != m_Originais.end()) return achado->second;
    return renderer->materials();
}

// Works out what has to be hidden on each renderer of the removable parts, then sets that state
// from the saved originals rather than from the current materials. Repeated calls therefore do not
// add up, and several parts may share a renderer.
void PecasDaMoto::AtualizarRemocoes() {
    std::map<Ref<Renderer>, std::set<int>> escondidos;
    std::set<Ref<Renderer>> inteiros;
    const ConfiguracaoDaMoto& config = Config();
    for (const PecaDaMoto& peca : Pecas) {
        if (!peca.Removivel) continue;
        const PinturaDaPeca* estado = config.Achar(peca.Id);
        const bool removida = estado && estado->Removida;
        for (const AlvoDaPeca& alvo : peca.Alvos) {
            if (!alvo.Renderer) continue;
            // The entry is made even when nothing is removed, so a renderer hidden by an earlier
            // call is visited and restored.
            std::set<int>& slots = escondidos[alvo.Renderer];
            if (removida) slots.insert(alvo.Material);
        }
        for (const Ref<Renderer>& renderer : peca.Objetos) {
            if (!renderer) continue;
            escondidos[renderer];
            if (removida) inteiros.insert(renderer);
        }
    }
    for (auto& [renderer, slots] : escondidos) {
        const bool inteiro = inteiros.contains(renderer);
        auto original = m_Originais.find(renderer);
        // No saved list means the renderer is untouched. The originals are saved before the first
        // change.
        if (original == m_Originais.end()) {
            if (slots.empty() && !inteiro) continue;
            original = m_Originais.emplace(renderer, renderer->materials()).first;
        }
        const std::vector<Asset<Material>>& originais = original->second;
        const int n = int(originais.size());
        bool tudo = inteiro;
        if (!tudo && !slots.empty()) {
            tudo = true;
            // With three materials, slots {0, 1, 2} hide the whole renderer, while {0, 2} leaves
            // slot 1 to be drawn.
            for (int slot = 0; slot < n; ++slot) tudo &= slots.contains(slot);
        }
        const bool doDano = EhDoParaBarro(renderer) || EhCarenagem(renderer);
        // Slots outside the range count for nothing. This result is used before tudo, because with
        // an empty material list the loop above leaves tudo true.
        const bool nada = !inteiro && std::ranges::none_of(slots, [n](int slot) { return slot >= 0 && slot < n; });
        if (nada) {
            // The materials go back before the erase, since originais refers to the entry being
            // erased.
            if (!doDano) renderer->setMaterials(originais);
            renderer->setForcedOff(false);
            m_Originais.erase(original);
            continue;
        }
        if (tudo) {
            renderer->setForcedOff(true);
            continue;
        }
        renderer->setForcedOff(false);
        if (doDano) {
            Log::warning("[Vadarez] '{}' tem o dano do para-barro: so da para tirar o renderer inteiro, nao uma parte "
                         "dele.",
                         renderer->name());
            continue;
        }
        // Hidden slots at the end can be cut from the list. Of four materials, hiding {2, 3} gives
        // inicio 2 and keeps the first two. Hiding {1, 3} gives inicio 3, and as slot 1 lies
        // before it, the invisible material goes into slots 1 and 3 so that the others keep their
        // numbers.
        int inicio = n;
        while (inicio > 0 && slots.contains(inicio - 1)) --inicio;
        const bool soNoFim =
            std::ranges::all_of(slots, [&](int slot) { return slot < 0 || slot >= n || slot >= inicio; });
        if (soNoFim) {
            renderer->setMaterials({originais.begin(), originais.begin() + inicio});
        } else {
            std::vector<Asset<Material>> copia = originais;
            const Asset<Material> invisivel = Invisivel();
            if (invisivel)
                for (const int slot : slots)
                    if (slot >= 0 && slot < n) copia[slot] = invisivel;
            renderer->setMaterials(std::move(copia));
        }
    }
    if (const auto adesivos = get<AdesivosDaMoto>()) adesivos->AtualizarVisibilidade();
    ++m_VersaoDasPecas;
}

void PecasDaMoto::AvisarOuvintes(const PecaDaMoto& peca, const OpcaoDaPeca* opcao) {
    for (Component* componente : object()->components()) {
        auto* ouvinte = dynamic_cast<IOuvinteDaVadarez*>(componente);
        if (!ouvinte) continue;
        // Caught per listener, so one that throws is logged and the rest still hear.
        try {
            ouvinte->AoMudarOpcao(Ref<PecasDaMoto>(this), &peca, opcao);
        } catch (...) {
            Log::exception(fmt::format("[Vadarez] {}: {}", object()->name(), componente->typeName()));
        }
    }
}

void PecasDaMoto::AplicarOpcao(const PecaDaMoto& peca, bool sempreAvisar) {
    if (peca.Opcoes.empty()) return;
    const int indice = IndiceDaOpcao(&peca);
    const OpcaoDaPeca* escolhida = indice >= 0 && indice < int(peca.Opcoes.size()) ? &peca.Opcoes[indice] : nullptr;
    // An object may belong to several options, and one that the chosen option also uses must not
    // be switched off on behalf of another.
    const auto daEscolhida = [&](const Ref<SceneObject>& objeto) {
        return escolhida && std::ranges::find(escolhida->Objetos, objeto) != escolhida->Objetos.end();
    };
    for (int i = 0; i < int(peca.Opcoes.size()); ++i) {
        if (i == indice) continue;
        for (const Ref<SceneObject>& objeto : peca.Opcoes[i].Objetos)
            if (objeto && objeto->activeSelf() && !daEscolhida(objeto)) {
                objeto->setActive(false);
                ++m_VersaoDasPecas;
            }
    }
    if (escolhida)
        for (const Ref<SceneObject>& objeto : escolhida->Objetos)
            if (objeto && !objeto->activeSelf()) {
                objeto->setActive(true);
                ++m_VersaoDasPecas;
            }
    // Listeners hear only a change of index, unless sempreAvisar asks for a repeat. The objects
    // above are brought in line either way.
    const auto aplicada = m_OpcaoAplicada.find(peca.Id);
    if (!sempreAvisar && aplicada != m_OpcaoAplicada.end() && aplicada->second == indice) return;
    m_OpcaoAplicada[peca.Id] = indice;
    ++m_VersaoDasPecas;
    if (escolhida) AvisarOuvintes(peca, escolhida);
}

void PecasDaMoto::AplicarOpcoes(bool sempreAvisar) {
    for (size_t i = 0; i < Pecas.size(); ++i) AplicarOpcao(Pecas[i], sempreAvisar);
}

// The R1250's dash.

bool PainelVorniskDaR1250::EhR1250(const PecasDaMoto& pecas) {
    return text::containsIgnoreCase(pecas.Id(), "r1250");
}

bool PainelVorniskDaR1250::EhModeloExistente(const SceneObject& objeto, const SceneObject& raiz) {
    if (!text::equalsIgnoreCase(objeto.name(), "PainelVornisk")) return false;
    for (Ref<Transform> acima = objeto.transform()->parent(); acima && acima != raiz.transform();
         acima = acima->parent())
        if (text::equalsIgnoreCase(acima->name(), "Guidao") ||
            text::equalsIgnoreCase(acima->name(), "Guidão")) // not translated
            return true;
    return false;
}

void PainelVorniskDaR1250::Preparar(PecasDaMoto& pecas) {
    if (!EhR1250(pecas)) return;
    const PecaDaMoto* frente = pecas.Peca(k_IdDaFrente);
    if (!frente || !frente->Removivel) return;
    pecas.getOrAdd<PainelVorniskDaR1250>()->PrepararAqui(pecas);
}

// Finds the dash model in the bike's hierarchy and rebuilds the part around it. While the part,
// the model and its place are still as they were it returns at once, so Preparar can be called
// before each query.
void PainelVorniskDaR1250::PrepararAqui(PecasDaMoto& pecas) {
    PecaDaMoto* peca = pecas.Peca(IdDaPeca);
    const SceneObject& raiz = *pecas.object();
    if (peca && m_Peca == IdDaPeca && m_Modelo && EhModeloExistente(*m_Modelo, raiz)) return;
    // Read before m_Modelo is replaced, so a rebuilt part keeps the model shown or hidden as it
    // was. A part made for the first time starts hidden.
    const bool ativo = peca && m_Modelo && m_Modelo->activeSelf();

    Ref<SceneObject> achado;
    for (const Ref<Transform>& t : raiz.getAllInChildren<Transform>(Inactive::Include))
        if (EhModeloExistente(*t->object(), raiz)) {
            achado = t->object();
            break;
        }
    if (m_Modelo && m_Modelo != achado && m_Modelo->name() == "Painel Vornisk (oficina)") {
        m_Modelo->setActive(false);
        destroy(m_Modelo.get());
    }
    m_Modelo = achado;
    if (m_Modelo) m_Modelo->setActive(ativo);

    if (!peca) {
        peca = &pecas.Pecas.emplace_back();
        peca->Id = std::string(IdDaPeca);
        peca->Nome = "Painel Vornisk";
    }
    peca->SemPintura = true;
    peca->AceitaImagem = false;
    peca->Removivel = false;
    peca->Alvos.clear();
    peca->Objetos = m_Modelo ? m_Modelo->getAllInChildren<Renderer>(Inactive::Include) : std::vector<Ref<Renderer>>{};
    OpcaoDaPeca sem{.Id = "original", .Nome = "Sem painel"};
    OpcaoDaPeca vornisk{.Id = std::string(IdDoModelo),
                        .Nome = "Painel Vornisk",
                        .Nota = "Painel funcional montado sem a frente original.",
                        .RequerPeca = std::string(k_IdDaFrente),
                        .RequerRemovida = true,
                        .Requisito = "Retire a frente original antes de instalar o Painel Vornisk."};
    if (m_Modelo) vornisk.Objetos = {m_Modelo};
    // The order is relied on: index 0 is no dash and index 1 is the model, the number
    // EstaInstalado compares with.
    peca->Opcoes = {std::move(sem), std::move(vornisk)};
    m_Peca = std::string(IdDaPeca);
}

bool PainelVorniskDaR1250::EstaInstalado(PecasDaMoto& pecas) {
    if (!EhR1250(pecas)) return false;
    Preparar(pecas);
    const PecaDaMoto* peca = pecas.Peca(IdDaPeca);
    return peca && pecas.IndiceDaOpcao(peca) == 1;
}

bool PainelVorniskDaR1250::ModeloDisponivel(PecasDaMoto& pecas) {
    Preparar(pecas);
    const auto painel = pecas.get<PainelVorniskDaR1250>();
    return painel && painel->m_Modelo;
}

// The whole chain has to hold: the option stored, the front stored as removed and the model active
// in the scene. On failure painel is left null.
bool PainelVorniskDaR1250::TentarObter(Ref<SceneObject> moto, Ref<Transform>& painel) {
    painel = nullptr;
    const Ref<PecasDaMoto> pecas = moto ? moto->get<PecasDaMoto>() : nullptr;
    if (!pecas || !EstaInstalado(*pecas)) return false;
    const PinturaDaPeca* frente = pecas->Config().Achar(k_IdDaFrente);
    if (!pecas->Peca(k_IdDaFrente) || !frente || !frente->Removida) return false;
    const auto componente = pecas->get<PainelVorniskDaR1250>();
    if (!componente || !componente->m_Modelo || !componente->m_Modelo->activeInHierarchy()) return false;
    painel = componente->m_Modelo->transform();
    return true;
}

} // namespace KelsaVadarez
