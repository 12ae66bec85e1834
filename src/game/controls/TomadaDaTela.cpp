/*
 * Changes what is shown through two records: m_Estados holds the former state of each object
 * passed to Guardar, and m_Escondidos the canvases switched off. LigarControles has to run before
 * EsconderCanvases, which knows the canvas to spare only through m_Controles. PassosDeDevolver
 * turns both records into undo steps, for the caller to run or for Devolver to run at once.
 */
#include "game/controls/TomadaDaTela.h"

#include "engine/ui/Canvas.h"
#include "game/controls/AlavancaDeToque.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/ControlesDeToque.h"

namespace KelsaControles {
namespace {

template <class T> Ref<T> PrimeiroEmbaixo(const Ref<Transform>& raiz) {
    if (!raiz) return nullptr;
    if (const Ref<T> aqui = raiz->get<T>()) return aqui;
    return raiz->getInChildren<T>(Inactive::Include);
}

bool Contem(const Transform* pai, const Ref<Transform>& alvo) {
    // A null target is never contained, so a name that was not found keeps no child visible.
    return alvo && (alvo.get() == pai || alvo->isChildOf(pai));
}

} // namespace

Ref<Transform> TomadaDaTela::Achar(const Ref<Transform>& raiz, std::string_view nome) {
    if (!raiz) return nullptr;
    if (raiz->name() == nome) return raiz;
    for (Transform* filho : raiz->children())
        if (const Ref<Transform> achado = Achar(Ref<Transform>(filho), nome)) return achado;
    return nullptr;
}

void TomadaDaTela::Guardar(const Ref<Transform>& alvo, bool ligar) {
    if (!alvo) return;
    const Ref<SceneObject> objeto = alvo->object();
    // Recorded even when nothing changes, and again on a repeated call. An object that was off and
    // is passed twice with true is stored as off, then on; undone backwards, it ends off.
    m_Estados.emplace_back(objeto, objeto->activeSelf());
    if (objeto->activeSelf() != ligar) objeto->setActive(ligar);
}

void TomadaDaTela::LigarControles(std::string_view semControles, std::initializer_list<std::string_view> tambem) {
    m_Controles = Find::first<ControlesDeToque>(Inactive::Include);
    if (!m_Controles) {
        Log::warning("{}", semControles);
        return;
    }
    // The search starts from the top of the tree, so the groups are found even when they are not
    // below the controls object.
    Ref<Transform> raiz = m_Controles->transform();
    while (raiz->parent()) raiz = raiz->parent();
    const Ref<Transform> veiculo = Achar(raiz, ControlesDeToque::k_GrupoDoVeiculo);
    Guardar(veiculo, true);
    Guardar(Achar(raiz, ControlesDeToque::k_GrupoAPe), false);
    if (!veiculo) return;

    const Ref<Transform> direcao = Achar(veiculo, "Direcao redonda");
    const Ref<Transform> acelerar = Achar(veiculo, "Acelerar");
    const Ref<Transform> frear = Achar(veiculo, "Frear");
    std::vector<Ref<Transform>> ficam{direcao, acelerar, frear};
    for (std::string_view nome : tambem) ficam.push_back(Achar(veiculo, nome));
    // The children are copied first, so the loop does not walk the live list while setActive runs.
    std::vector<Ref<Transform>> filhos;
    for (Transform* filho : veiculo->children()) filhos.emplace_back(filho);
    // A child stays on if it is a kept widget or holds one at any depth; the rest go off.
    for (const Ref<Transform>& filho : filhos)
        Guardar(filho, std::ranges::any_of(ficam, [&](const Ref<Transform>& f) { return Contem(filho.get(), f); }));
    // After their holders, so that one nested in a child hidden before comes back shown.
    for (const Ref<Transform>& peca : {direcao, acelerar, frear}) Guardar(peca, true);
    m_Alavanca = PrimeiroEmbaixo<AlavancaDeToque>(direcao);
    m_Acelerar = PrimeiroEmbaixo<BotaoDeToque>(acelerar);
    m_Frear = PrimeiroEmbaixo<BotaoDeToque>(frear);
}

void TomadaDaTela::EsconderCanvases(bool esconder, const Ref<SceneObject>& poupar) {
    if (!esconder) {
        for (const Ref<Canvas>& canvas : m_Escondidos)
            if (canvas) canvas->setEnabled(true);
        m_Escondidos.clear();
        return;
    }
    const Ref<Canvas> dosControles = m_Controles ? m_Controles->getInParent<Canvas>() : nullptr;
    // The controls may sit in a nested canvas, and only roots are compared below, so its root is
    // the one to spare.
    const Ref<Canvas> raizDosControles = dosControles ? Ref<Canvas>(dosControles->root()) : nullptr;
    for (const Ref<Canvas>& canvas : Find::all<Canvas>()) {
        // Canvases already off are not recorded, so giving back does not turn them on; a second
        // call with true also skips those hidden by the first.
        if (!canvas->enabled() || !canvas->isRoot() || canvas->mode() == Canvas::Mode::World) continue;
        if (canvas == raizDosControles || (poupar && canvas->object() == poupar)) continue;
        canvas->setEnabled(false);
        m_Escondidos.push_back(canvas);
    }
}

void TomadaDaTela::PassosDeDevolver(std::vector<std::function<void()>>& passos) {
    for (const Ref<Canvas>& canvas : m_Escondidos)
        passos.emplace_back([canvas] {
            if (canvas) canvas->setEnabled(true);
        });
    // This step and the last one use this object, so it must outlive the list. Run the steps
    // before taking more: a later record has no step here, yet the clearing would forget it.
    passos.emplace_back([this] { m_Escondidos.clear(); });
    for (auto it = m_Estados.rbegin(); it != m_Estados.rend(); ++it)
        passos.emplace_back([objeto = it->first, ativo = it->second] {
            if (objeto && objeto->activeSelf() != ativo) objeto->setActive(ativo);
        });
    passos.emplace_back([this] { m_Estados.clear(); });
}

void TomadaDaTela::Devolver() {
    std::vector<std::function<void()>> passos;
    PassosDeDevolver(passos);
    for (const std::function<void()>& passo : passos) {
        // Each step has its own try, so one failure does not keep the rest, or the clearing of the
        // records, from running.
        try {
            passo();
        } catch (...) {
            Log::warning("[Tela] passo da devolucao falhou: {}", Log::exceptionMessage());
        }
    }
}

} // namespace KelsaControles
