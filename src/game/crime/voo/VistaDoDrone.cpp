// The drone flight's view and controls: its own camera over a blanked main one, the touch controls cut down to the
// stick and the two buttons, and every other screen hidden, each change recorded so that the end puts back exactly
// what was there.
#include "engine/audio/SoundListener.h"
#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/controls/AlavancaDeToque.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/ControlesDeToque.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/ModeloDoDrone.h"
#include "game/crime/TelaDoDrone.h"
#include "game/police/CameraDaViatura.h"

#include <cmath>

namespace KelsaDrone {
namespace {

using KelsaControles::AlavancaDeToque;
using KelsaControles::BotaoDeToque;
using KelsaControles::ControlesDeToque;

constexpr LayerMask k_SemPersonagem = ControleDoDrone::Mascara & ~ControleDoDrone::CamadasDoPersonagem;

template <class T> Ref<T> PrimeiroEmbaixo(const Ref<Transform>& raiz) {
    if (!raiz) return nullptr;
    if (const Ref<T> aqui = raiz->get<T>()) return aqui;
    return raiz->getInChildren<T>(Inactive::Include);
}

bool Contem(const Transform* pai, const Ref<Transform>& alvo) {
    return alvo && (alvo.get() == pai || alvo->isChildOf(pai));
}

} // namespace

Ref<Transform> ControleDoDrone::Achar(const Ref<Transform>& raiz, std::string_view nome) {
    if (!raiz) return nullptr;
    if (raiz->name() == nome) return raiz;
    for (Transform* filho : raiz->children())
        if (const Ref<Transform> achado = Achar(Ref<Transform>(filho), nome)) return achado;
    return nullptr;
}

void ControleDoDrone::LigarCamera() {
    m_Principal = Camera::main();
    try {
        ZavivuvAzuv::CameraDaViatura::Sair("drone", true);
    } catch (...) {
        Log::exception("[Drone] sair da camera da viatura");
    }
    const Ref<SceneObject> objeto = SceneObject::create("Camera do drone", object());
    m_Cam = objeto->add<Camera>();
    if (m_Principal) {
        m_Cam->copyFrom(*m_Principal);
        m_Cam->depth = m_Principal->depth + 10;
    }
    objeto->setTag("Untagged");
    m_Cam->setTarget(nullptr);
    m_Cam->fieldOfView = 78;
    m_Cam->nearPlane = 0.05f;
    m_Cam->postProcessing = m_Principal ? m_Principal->postProcessing : true;
    if (m_Principal) {
        m_MascaraPrincipal = m_Principal->layerMask;
        m_PosPrincipal = m_Principal->postProcessing;
        // The close-up's borrower: culling nothing and no post-processing, until the last borrower gives it back.
        m_Emprestada.Calar(m_Principal, false);
        m_TrocouPrincipal = true;
        if (const Ref<SoundListener> ouvido = m_Principal->get<SoundListener>(); ouvido && ouvido->enabled()) {
            ouvido->setEnabled(false);
            m_OuvidoPrincipal = ouvido;
        }
    }
    objeto->add<SoundListener>();
    Posicionar(1);
}

void ControleDoDrone::Posicionar(float dt) {
    if (!m_Modelo || !m_Cam) return;
    const Quat h = Quat::euler(0, m_Rumo, 0);
    const Vec3 fwd = h * Vec3::forward();
    const Ref<Transform> cam = m_Cam->transform();
    const Vec3 drone = transform()->position();
    if (m_Terceira) {
        const Vec3 pivo = drone + Vec3(0, 0.1f, 0);
        Vec3 desejado = pivo + h * Vec3(0, 1.05f, -2.7f);
        const Vec3 caminho = desejado - pivo;
        const float distancia = caminho.length();
        if (distancia > 1e-5f) {
            const Vec3 direcao = caminho / distancia;
            if (const std::optional<RayHit> toque =
                    Physics::sweep(Probe::sphere(pivo, 0.2f), direcao, distancia, k_SemPersonagem, Triggers::Ignore))
                desejado = pivo + direcao * std::max(0.4f, toque->distance - 0.1f);
        }
        const Vec3 ponto = dt >= 1 ? desejado : lerp(cam->position(), desejado, math::clamp01(1 - std::exp(-10 * dt)));
        cam->setPose(ponto, Quat::look(pivo + fwd * 2.5f - Vec3(0, 0.6f, 0) - ponto, Vec3::up()));
        m_Cam->nearPlane = 0.1f;
        return;
    }
    Vec3 ponto = m_Modelo->Gimbal ? m_Modelo->Gimbal->position() : drone;
    if (const std::optional<RayHit> chao =
            Physics::raycast(drone + Vec3(0, 0.2f, 0), Vec3::down(), 2.5f, k_SemPersonagem, Triggers::Ignore))
        ponto.y = std::max(ponto.y, chao->point.y + 0.28f);
    cam->setPose(ponto, Quat::euler(InclinacaoDoGimbal, m_Rumo, 0));
    m_Cam->nearPlane = 0.05f;
}

void ControleDoDrone::Guardar(const Ref<Transform>& alvo, bool ligar) {
    if (!alvo) return;
    const Ref<SceneObject> objeto = alvo->object();
    m_Estados.emplace_back(objeto, objeto->activeSelf());
    if (objeto->activeSelf() != ligar) objeto->setActive(ligar);
}

void ControleDoDrone::LigarControles() {
    m_Controles = Find::first<ControlesDeToque>(Inactive::Include);
    if (!m_Controles) {
        Log::warning("[Drone] ControlesDeToque nao achado: so o teclado comanda.");
        return;
    }
    Ref<Transform> raiz = m_Controles->transform();
    while (raiz->parent()) raiz = raiz->parent();
    const Ref<Transform> veiculo = Achar(raiz, ControlesDeToque::k_GrupoDoVeiculo);
    Guardar(veiculo, true);
    Guardar(Achar(raiz, ControlesDeToque::k_GrupoAPe), false);
    if (veiculo) {
        const Ref<Transform> direcao = Achar(veiculo, "Direcao redonda");
        const Ref<Transform> acelerar = Achar(veiculo, "Acelerar");
        const Ref<Transform> frear = Achar(veiculo, "Frear");
        std::vector<Ref<Transform>> filhos;
        for (Transform* filho : veiculo->children()) filhos.emplace_back(filho);
        for (const Ref<Transform>& filho : filhos) {
            const bool fica =
                Contem(filho.get(), direcao) || Contem(filho.get(), acelerar) || Contem(filho.get(), frear);
            Guardar(filho, fica);
        }
        for (const Ref<Transform>& peca : {direcao, acelerar, frear}) Guardar(peca, true);
        m_Alavanca = PrimeiroEmbaixo<AlavancaDeToque>(direcao);
        m_Acelerar = PrimeiroEmbaixo<BotaoDeToque>(acelerar);
        m_Frear = PrimeiroEmbaixo<BotaoDeToque>(frear);
    }
    const auto achou = [](bool sim) { return sim ? "True" : "False"; };
    Log::info("[Drone] comando: analogico {}, acelerar {}, frear {}.", achou(bool(m_Alavanca)), achou(bool(m_Acelerar)),
              achou(bool(m_Frear)));
}

void ControleDoDrone::EsconderCanvases(bool esconder) {
    if (!esconder) {
        for (const Ref<Canvas>& canvas : m_Escondidos)
            if (canvas) canvas->setEnabled(true);
        m_Escondidos.clear();
        return;
    }
    const Ref<Canvas> dosControles = m_Controles ? m_Controles->getInParent<Canvas>() : nullptr;
    const Ref<Canvas> raizDosControles = dosControles ? Ref<Canvas>(dosControles->root()) : nullptr;
    const Ref<SceneObject> tela = m_Tela ? m_Tela->object() : nullptr;
    for (const Ref<Canvas>& canvas : Find::all<Canvas>()) {
        if (!canvas->enabled() || !canvas->isRoot() || canvas->mode() == Canvas::Mode::World) continue;
        if (canvas == raizDosControles || (tela && canvas->object() == tela)) continue;
        canvas->setEnabled(false);
        m_Escondidos.push_back(canvas);
    }
}

std::vector<std::function<void()>> ControleDoDrone::PassosDeDevolver() {
    std::vector<std::function<void()>> passos;
    passos.emplace_back([this] {
        if (!m_TrocouPrincipal) return;
        m_TrocouPrincipal = false;
        // Its mask and post-processing come back once no other borrower holds it.
        m_Emprestada.Devolver();
    });
    passos.emplace_back([this] {
        if (m_OuvidoPrincipal) m_OuvidoPrincipal->setEnabled(true);
        m_OuvidoPrincipal = nullptr;
    });
    passos.emplace_back([this] {
        if (m_Cam) destroy(m_Cam->object());
        m_Cam = nullptr;
    });
    for (const Ref<Canvas>& canvas : m_Escondidos)
        passos.emplace_back([canvas] {
            if (canvas) canvas->setEnabled(true);
        });
    passos.emplace_back([this] { m_Escondidos.clear(); });
    for (auto it = m_Estados.rbegin(); it != m_Estados.rend(); ++it)
        passos.emplace_back([objeto = it->first, ativo = it->second] {
            if (objeto && objeto->activeSelf() != ativo) objeto->setActive(ativo);
        });
    passos.emplace_back([this] { m_Estados.clear(); });
    return passos;
}

} // namespace KelsaDrone
