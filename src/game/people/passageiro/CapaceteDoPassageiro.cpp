/*
 * Builds the helmet a passenger wears and moves it between hidden, in his hands and on his head.
 * Criar picks a model, assembles its pieces and looks up the head fit and the recorded gesture.
 * Por and Tirar start a gesture, Atualizar places the helmet on each frame of it, and
 * TerminarNaHora settles the end state, whether time ran out or a caller cut it short. Head fits,
 * the loaded pose and the last drawn index are static, so passengers share them until Zerar.
 */
#include "game/people/passageiro/CapaceteDoPassageiro.h"

#include "engine/animation/Animator.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/ChapeuDaSkin.h"

namespace KelsaUber {
using namespace KelsaPersonagem;

// The flag has to fall together with the pose: left true, it would stop Criar from loading the
// pose again.
void CapaceteDoPassageiro::Zerar() {
    (*s_Ajustes).clear();
    s_PoseCarregada = false;
    s_Pose = Asset<PoseDoCapacete>();
    s_Sorteio = 0;
}

// Draws among the models that have a Molde; null when there is no catalogue or no such model.
const ModeloDeCapacete* CapaceteDoPassageiro::Sortear() {
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    if (!catalogo) return nullptr;
    std::vector<const ModeloDeCapacete*> modelos;
    for (const ModeloDeCapacete& m : catalogo->Capacetes)
        if (m.Molde) modelos.push_back(&m);
    if (modelos.empty()) return nullptr;
    // A lone model is kept even when it is the player's own, so the list is filtered only when it
    // holds two or more.
    if (modelos.size() > 1) {
        try {
            if (const ModeloDeCapacete* dele = CatalogoDeCapacetes::Escolhido())
                std::erase_if(modelos, [&](const ModeloDeCapacete* m) { return m->Id == dele->Id; });
        } catch (const std::exception&) {
        }
    }
    const int n = static_cast<int>(modelos.size());
    // Steps on from the last index, and the modulo keeps the result in range even if the list has
    // shrunk. With 3 models and a last index of 1, a draw of 0 gives 2 and a draw of 1 gives 0.
    const int indice = (*s_Sorteio + Random::rangeInt(0, n) + 1) % n;
    s_Sorteio = indice;
    return modelos[indice];
}

std::shared_ptr<CapaceteDoPassageiro> CapaceteDoPassageiro::Criar(const Ref<Animator>& anim, const Ref<Transform>& raiz,
                                                                  const std::string& skin, std::optional<Dono> dono) {
    if (!anim || !raiz || !anim->isHumanoid() || !anim->skeleton()) return nullptr;
    if (KelsaPersonagem::UniformeDeTrabalho::EhUniforme(skin)) return nullptr;
    const Ref<Transform> cabeca = anim->bone(HumanBone::Head);
    if (!cabeca) return nullptr;

    const ModeloDeCapacete* modelo = nullptr;
    if (dono) {
        try {
            if (CatalogoDeCapacetes::Carregar()) modelo = CatalogoDeCapacetes::EscolhidoDe(*dono);
        } catch (const std::exception&) {
        }
    }
    // False only when the model came from the owner, so the reads of *dono further down have a
    // value.
    const bool sorteado = !modelo;
    if (!modelo) modelo = Sortear();
    if (!modelo) return nullptr;

    Ref<PecasDoCapacete> pecas;
    // A model that fails to assemble costs the passenger his helmet, not his creation: the error
    // is logged and null goes back.
    try {
        pecas = PecasDoCapacete::Criar(*modelo, raiz);
    } catch (const std::exception& e) {
        Log::warning("[Uber] capacete do passageiro nao montou: {}", e.what());
        return nullptr;
    }
    if (!pecas) return nullptr;

    std::string pintura;
    if (sorteado)
        pintura = modelo->Texturas.size() >= 2
                      ? PinturasDoCapacete::DoJogo(Random::rangeInt(0, static_cast<int>(modelo->Texturas.size())))
                      : std::string();
    else
        pintura = PinturasDoCapacete::PinturaEmUso(*dono, *modelo);
    pecas->Pintar(PinturasDoCapacete::Textura(*modelo, pintura));
    pecas->FecharTudo(true);
    if (!sorteado) AdesivosDoCapacete::Instalar(*pecas, *dono);
    if (pecas->Tem(Capacete::Parte::Viseira)) pecas->Definir(Capacete::Parte::Viseira, true, true);
    pecas->PorNaCamada(anim->object()->layer());

    auto c = std::make_shared<CapaceteDoPassageiro>();
    c->m_Anim = anim;
    c->m_Raiz = raiz;
    c->m_Cabeca = cabeca;
    c->m_Pecas = pecas;
    c->m_Capacete = pecas->transform();
    c->Esconder(true);

    // The fit is measured once for each key. The skeleton's name stands in when the skin has none.
    const std::string chave = skin.empty() ? anim->skeleton()->name() : skin;
    if (const auto achado = (*s_Ajustes).find(chave); achado != (*s_Ajustes).end())
        c->m_Ajuste = achado->second;
    else
        c->m_Ajuste = (*s_Ajustes).emplace(chave, AjusteNaCabeca::Medir(anim)).first->second;

    // Raised before loading, so a pose that fails to load is not tried again for every passenger.
    if (!s_PoseCarregada) {
        s_PoseCarregada = true;
        s_Pose = PoseDoCapacete::Carregar(k_PoseDoCapacete);
    }
    // When recording fails m_Gravada stays null, and Por and Tirar then switch the helmet at once,
    // with no gesture.
    if (*s_Pose && (*s_Pose)->Valida()) {
        try {
            c->m_Gravada = PoseGravadaDoCapacete::Gravar(anim, **s_Pose);
        } catch (const std::exception& e) {
            Log::warning("[Uber] a pose do capacete nao gravou no passageiro: {}", e.what());
            c->m_Gravada = nullptr;
        }
    }
    return c;
}

// m_Posto turns true as the gesture starts, not when it ends. False comes back both for a refusal
// and for a helmet put on at once, so a caller has to ask Posto to tell them apart.
bool CapaceteDoPassageiro::Por() {
    if (Ocupado() || m_Posto || !m_Capacete) return false;
    m_Posto = true;
    if (!m_Gravada) {
        PrenderNaCabeca(true);
        return false;
    }
    m_Acao = Acao::Por;
    m_Inicio = Time::now();
    m_Base.Dobra = {};
    PrenderNaCabeca(false);
    Esconder(true);
    return true;
}

// The helmet stays on the head here; Atualizar moves it to the hands at 0.62 s. m_Posto is already
// false by then.
bool CapaceteDoPassageiro::Tirar() {
    if (Ocupado() || !m_Posto || !m_Capacete) return false;
    m_Posto = false;
    if (!m_Gravada) {
        PrenderNaCabeca(false);
        Esconder(true);
        if (m_Pecas) m_Pecas->FecharTudo(true);
        return false;
    }
    m_Acao = Acao::Tirar;
    m_Inicio = Time::now();
    m_Base.Dobra = {};
    return true;
}

// Jumps to the end of the gesture under way. m_Acao tells which end that is, so it is cleared
// last.
void CapaceteDoPassageiro::TerminarNaHora() {
    if (!Ocupado() || !m_Capacete) {
        m_Acao = Acao::Nada;
        return;
    }
    if (m_Acao == Acao::Por) {
        PrenderNaCabeca(true);
    } else {
        PrenderNaCabeca(false);
        Esconder(true);
        if (m_Pecas) m_Pecas->FecharTudo(true);
    }
    m_Acao = Acao::Nada;
}

void CapaceteDoPassageiro::Atualizar() {
    if (!Ocupado() || !m_Capacete || !m_Gravada || !m_Anim) return;
    const bool tirando = m_Acao == Acao::Tirar;
    const float tau = Time::now() - m_Inicio;
    if (tau >= (tirando ? k_DuracaoDeTirar : k_DuracaoDePor)) {
        TerminarNaHora();
        return;
    }
    const GestoDoCapacete::Pesos pesos = GestoDoCapacete::PesosPorTirar(tau, tirando);
    // The base is stored before the arms are blended below, and MaosNoCasco receives it at the
    // end.
    GestoDoCapacete::GuardarBase(*m_Gravada, m_Base);
    for (int lado = 0; lado < 2; ++lado)
        m_Gravada->AplicarBraco(lado, pesos.TempoDoClipe, 0.45f * pesos.Braco, pesos.Braco, pesos.Braco);
    const Vec3 direita = m_Raiz->right();
    const float fase = tirando ? -0.4f : -0.95f;
    const float amplitude = tirando ? 5.0f : 6.0f;
    // The argument passes zero at 0.95 s when putting on and at 0.4 s when taking off.
    m_Gravada->Inclinar(direita, GestoDoCapacete::Sino((tau + fase) / 0.4f) * amplitude);

    bool nasMaos;
    if (tirando) {
        // Taking off: on the head until 0.62 s, then in the hands, and hidden from 1.4 s.
        nasMaos = tau >= 0.62f;
        if (tau >= 1.4f) {
            Esconder(true);
            if (m_Pecas) m_Pecas->FecharTudo(true);
        }
    } else {
        // Putting on: hidden until 0.32 s, in the hands until 1.18 s, then on the head.
        nasMaos = tau < 1.18f;
        if (tau >= 0.32f) Esconder(false);
    }
    if (nasMaos) {
        PrenderNaCabeca(false);
        const Mat4 m = NoCaminho(tau);
        m_Capacete->setPosition(m.position());
        m_Capacete->setRotation(m.rotation());
    } else {
        PrenderNaCabeca(true);
    }
    // Comes last because the hands reach for the helmet where this frame has just placed it.
    if (pesos.Contato > 0.0001f)
        GestoDoCapacete::MaosNoCasco(*m_Gravada, *m_Anim->transform(), std::abs(m_Anim->transform()->worldScale().y),
                                     m_Capacete->localToWorld(), m_Pecas ? m_Pecas->MeiaLargura() : 0.14f,
                                     pesos.Contato, pesos.Soltura, m_Base,
                                     GestoDoCapacete::DedosParaTras(tau, tirando));
}

Mat4 CapaceteDoPassageiro::EncaixeLocal() const {
    if (m_Ajuste.Medido && m_Pecas) return AjusteNaCabeca::MatrizLocal(m_Ajuste, *m_Pecas);
    // Without a measured fit: a little above and in front of the head bone, turned as the body is.
    const float s = std::abs(m_Raiz->worldScale().y);
    const Vec3 mundo = m_Cabeca->position() + (m_Raiz->up() * 0.09f + m_Raiz->forward() * 0.015f) * s;
    const Quat giro = m_Cabeca->rotation().inverse() * m_Raiz->rotation();
    const Vec3 escala = m_Cabeca->worldScale();
    // Cancels the head bone's own scale: with a body at 1 and a head at 2, the local scale is 0.5
    // and the helmet keeps the body's size.
    const float e = escala.y != 0 ? s / escala.y : s;
    return Mat4::trs(m_Cabeca->inverseTransformPoint(mundo), giro, Vec3::one() * e);
}

// World pose on the way between hands and head: the worn pose, shifted along the root's up and
// forward by the gesture's path and tilted. It carries no scale, and Atualizar takes only position
// and rotation from it.
Mat4 CapaceteDoPassageiro::NoCaminho(float tau) const {
    const Mat4 P = m_Cabeca->localToWorld() * EncaixeLocal();
    const GestoDoCapacete::Caminho c = GestoDoCapacete::CaminhoDaMao(tau, m_Acao == Acao::Tirar);
    const float s = std::abs(m_Raiz->worldScale().y);
    const Vec3 posicao = P.position() + (m_Raiz->up() * c.AoLongo + m_Raiz->forward() * c.Acima) * s;
    const Quat giro = P.rotation() * Quat::angleAxis(-c.Inclinacao, Vec3::right());
    return Mat4::trs(posicao, giro);
}

// Wearing also shows the helmet, while letting go leaves its visibility alone, so callers that
// stow it must hide it themselves. The skin's own hat is covered only while the helmet is on the
// head.
void CapaceteDoPassageiro::PrenderNaCabeca(bool naCabeca) {
    m_NaCabeca = naCabeca;
    if (m_Anim) ChapeuDaSkin::Cobrir(m_Anim->transform(), naCabeca && m_Capacete && m_Cabeca);
    if (!m_Capacete) return;
    if (!naCabeca || !m_Cabeca) {
        if (m_Capacete->parent() != m_Raiz) m_Capacete->setParent(m_Raiz, Keep::World);
        return;
    }
    m_Capacete->setParent(m_Cabeca, Keep::World);
    const Mat4 m = EncaixeLocal();
    m_Capacete->setLocalPosition(m.position());
    m_Capacete->setLocalRotation(m.rotation());
    // The length of the transformed X axis is the fit's scale, applied evenly to all three axes.
    m_Capacete->setLocalScale(Vec3::one() * m.transformVector(Vec3::right()).length());
    Esconder(false);
}

void CapaceteDoPassageiro::Esconder(bool escondido) {
    if (m_Capacete) m_Capacete->object()->setActive(!escondido);
}

// Uncovers the skin's hat and drops the references, after which Por and Tirar refuse.
void CapaceteDoPassageiro::Destruir() {
    if (m_Anim) ChapeuDaSkin::Cobrir(m_Anim->transform(), false);
    if (m_Capacete) destroy(m_Capacete->object().get());
    m_Capacete = nullptr;
    m_Pecas = nullptr;
}

std::string CapaceteDoPassageiro::Modelo() const {
    return m_Pecas ? m_Pecas->Modelo().Id : std::string();
}

// A hidden helmet does not count, unlike Posto, which is true from the start of the gesture.
bool CapaceteDoPassageiro::NaCabeca() const {
    return m_NaCabeca && m_Capacete && m_Capacete->object()->activeInHierarchy();
}

Vec3 CapaceteDoPassageiro::Centro() const {
    return m_Capacete ? m_Capacete->position() : Vec3();
}

float CapaceteDoPassageiro::Raio() const {
    if (!m_Pecas || !m_Capacete) return 0.14f;
    return m_Pecas->MeiaLargura() * std::abs(m_Capacete->worldScale().x);
}

} // namespace KelsaUber
