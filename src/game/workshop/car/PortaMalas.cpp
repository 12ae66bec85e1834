/*
 * Finds a car's trunk panels, works out the cargo space and swings the panels. De builds one
 * object per car and caches it; the constructor must find the panels before measuring, since
 * measuring reads their type and boxes. Abrir only sets a target, AtualizarTodas moves the
 * progress toward it, and Aplicar turns progress into rotations, while NaHora and AbrirAte skip
 * the travel. Space and panel boxes are in car-local metres, with z growing toward the front.
 */
#include "game/workshop/car/PortaMalas.h"

#include "engine/core/Text.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/boot/sound/Som.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_PartConstraint.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace KelsaVadarez {

namespace {

struct Linha {
    // Compared with a lower-cased name, so the key itself must be lower case.
    std::string_view Chave;
    PortaMalas::Conhecido Caixa;
};

/// (half width, floor, roof, rear, front, open-lid height), car-local metres.
constexpr PortaMalas::Conhecido Medido(float meia, float piso, float teto, float tras, float frente, float aberto) {
    return {{-meia, piso, tras}, {meia, teto, frente}, aberto};
}

// Measured by hand; the first key that starts the lower-cased car name wins. The last three are our saloons' boots,
// between the wheel wells and under the lid, and the pickup's bed, up to the cab's roof.
constexpr Linha k_Conhecidos[] = {
    {"vizoduvo", Medido(0.575f, -0.2f, 0.29f, -1.68f, -1.29f, 0.8f)},
    {"journey", Medido(0.8f, -0.21f, 1.6f, -2.83f, -1.19f, 1.6f)},
    {"monsterb", Medido(0.89f, -0.1f, 0.33f, -2.74f, -0.36f, 0.33f)},
    {"burrito", Medido(0.93f, -0.2f, 1.78f, -2.23f, -0.76f, 1.78f)},
    {"yankee", Medido(1.4f, -0.35f, 1.95f, -5.95f, -3.2f, 1.95f)},
    {"sabre", Medido(0.6f, -0.29f, 0.24f, -2.17f, -1.55f, 0.78f)},
    {"windsor", Medido(0.62f, -0.36f, 0.28f, -2.42f, -1.65f, 0.85f)},
    {"sw4nq", Medido(0.7f, 0.09f, 0.9f, -2.53f, -1.08f, 0.96f)},
};

/// By the car's instance id.
Static<std::unordered_map<EntityId, std::shared_ptr<PortaMalas>>> s_Cache;
/// The frame in which every trunk was last swung.
Static<int> s_QuadroDaAtualizacao{-1};

const char* NomeDoTipo(PortaMalas::Tipo tipo) {
    switch (tipo) {
    case PortaMalas::Tipo::TampaDeCima: return "TampaDeCima";
    case PortaMalas::Tipo::TampaDeCacamba: return "TampaDeCacamba";
    case PortaMalas::Tipo::Portas: return "Portas";
    default: return "Nenhum";
    }
}

// Inactive objects are walked too, but only an enabled renderer on an active object counts, so a
// hidden panel is not taken for a trunk.
bool TemMalha(const Transform& objeto) {
    for (const Ref<Renderer>& renderer : objeto.getAllInChildren<Renderer>(Inactive::Include))
        if (renderer->enabled() && renderer->object()->activeInHierarchy()) return true;
    return false;
}

// Visits a parent before its children. A return inside the visitor ends only that visit; the
// descent goes on.
template <class F> void Percorrer(Transform& objeto, F&& visitar) {
    visitar(objeto);
    for (Transform* filho : objeto.children()) Percorrer(*filho, visitar);
}

Vec3 Girar(Vec3 v, Vec3 eixo, float graus) {
    return Quat::angleAxis(graus, eixo) * v;
}

} // namespace

PortaMalas::PortaMalas(const Vekt_CarController& carro) : m_Raiz(carro.object()) {
    AcharAsFolhas(carro);
    MedirOEspaco(carro);
}

std::shared_ptr<PortaMalas> PortaMalas::De(const Vekt_CarController* carro) {
    if (!carro) return nullptr;
    // A reference into the map, so the assignment below also stores the new object. An entry whose
    // car was destroyed has a null m_Raiz and is rebuilt.
    std::shared_ptr<PortaMalas>& guardado = s_Cache[carro->object().id()];
    if (!guardado || !guardado->m_Raiz) guardado = std::make_shared<PortaMalas>(*carro);
    return guardado;
}

void PortaMalas::AtualizarTodas(float passo) {
    // Lets several callers share a frame without the lids moving twice.
    if (*s_QuadroDaAtualizacao == Time::frameCount()) return;
    *s_QuadroDaAtualizacao = Time::frameCount();
    for (auto& [id, porta] : s_Cache)
        if (porta) porta->Atualizar(passo);
}

void PortaMalas::NoBoot() {
    s_Cache.clear();
    *s_QuadroDaAtualizacao = -1;
}

std::string PortaMalas::Texto(const Bounds& caixa) {
    const Vec3 a = caixa.min(), b = caixa.max();
    return fmt::format("x {:.2f}..{:.2f}, y {:.2f}..{:.2f}, z {:.2f}..{:.2f}", a.x, b.x, a.y, b.y, a.z, b.z);
}

// A lid named boot_dummy wins over doors, which are used only when no such lid has a visible mesh.
void PortaMalas::AcharAsFolhas(const Vekt_CarController& carro) {
    Transform& raiz = *m_Raiz->transform();
    std::optional<float> eixoTraseiro;
    for (const Ref<Vekt_WheelCollider>& roda : carro.getAllInChildren<Vekt_WheelCollider>(Inactive::Include)) {
        const float z = raiz.inverseTransformPoint(roda->transform()->position()).z;
        eixoTraseiro = eixoTraseiro ? std::min(*eixoTraseiro, z) : z;
    }
    // Rear side doors and trunk doors can share the same name endings, so position tells them
    // apart: with the rear axle at -1.4, only doors hinged behind -1.6 count. Without wheels the
    // line is -1.2.
    const float linha = eixoTraseiro ? *eixoTraseiro - 0.2f : -1.2f;

    Ref<Transform> tampa;
    std::vector<Ref<Transform>> portas;
    Percorrer(raiz, [&](Transform& objeto) {
        const std::string nome = text::lower(objeto.name());
        if (nome == "boot_dummy") {
            if (!tampa && TemMalha(objeto)) tampa = &objeto;
            return;
        }
        if (!nome.starts_with("door_") || nome.find("_dummy") == std::string::npos) return;
        if (!text::containsAnyIgnoreCase(nome, {"_lr", "_rr", "_lb", "_rb"})) return;
        if (raiz.inverseTransformPoint(objeto.position()).z < linha && TemMalha(objeto)) portas.push_back(&objeto);
    });

    if (tampa)
        Adicionar(*tampa, false);
    else
        for (const Ref<Transform>& porta : portas) Adicionar(*porta, true);

    // Judged by the panels accepted, since Adicionar skips one without a measurable box. It gives
    // a lid hanging below its hinge 80 degrees and others 90 or more, so 85 separates the two
    // types.
    if (m_Folhas.empty())
        m_Qual = Tipo::Nenhum;
    else if (!tampa)
        m_Qual = Tipo::Portas;
    else
        m_Qual = m_Folhas.front().Angulo < 85 ? Tipo::TampaDeCima : Tipo::TampaDeCacamba;
}

// Joins the car-space corners of each visible renderer's local box, which keeps the result aligned
// with the car however the panel is turned. Returns false and leaves caixa alone if nothing
// counted.
bool PortaMalas::Caixa(Transform& objeto, Bounds& caixa) const {
    const Transform& raiz = *m_Raiz->transform();
    bool algum = false;
    for (const Ref<Renderer>& renderer : objeto.getAllInChildren<Renderer>(Inactive::Include)) {
        if (!renderer->enabled() || !renderer->object()->activeInHierarchy()) continue;
        if (renderer->kind() == RendererKind::Particles || renderer->kind() == RendererKind::Trail) continue;
        const Asset<Mesh> malha = renderer->mesh();
        const Bounds local = malha ? malha->bounds() : renderer->localBounds();
        // An empty box would stretch the result to the renderer's origin.
        if (local.size().lengthSquared() < 1e-10f) continue;
        const Mat4& matriz = renderer->transform()->localToWorld();
        for (int i = 0; i < 8; ++i) {
            const Vec3 canto = raiz.inverseTransformPoint(matriz.transformPoint(local.corner(i)));
            if (!algum)
                caixa = Bounds(canto, Vec3::zero());
            else
                caixa.encapsulate(canto);
            algum = true;
        }
    }
    return algum;
}

void PortaMalas::Adicionar(Transform& pivo, bool porta) {
    Bounds caixa;
    if (!Caixa(pivo, caixa)) return;
    const Transform& raiz = *m_Raiz->transform();
    // From hinge to panel centre, in car space; this offset decides the axis, the angle and the
    // direction.
    const Vec3 d = caixa.center - raiz.inverseTransformPoint(pivo.position());

    Vec3 eixo;
    float angulo;
    // Doors, and lids whose centre lies mainly to the side of the hinge, turn about the vertical.
    // The rest turn about the axis across the car: 80 degrees if they hang below the hinge,
    // otherwise 90.
    if (porta || (math::abs(d.x) > math::abs(d.y) && math::abs(d.x) > math::abs(d.z))) {
        eixo = Vec3::up();
        angulo = 95;
    } else {
        eixo = Vec3::right();
        angulo = d.y < 0 ? 80.0f : 90.0f;
    }
    // Tries both directions and keeps the one that ends further back. For an offset of (0, -0.5,
    // -0.1) and 80 degrees, plus gives z of about -0.51 and minus about 0.48, so the sign stays
    // positive.
    const float sinal = Girar(d, eixo, angulo).z > Girar(d, eixo, -angulo).z ? -1.0f : 1.0f;

    // Taken into the pivot's own space because Aplicar multiplies the turn onto the closed local
    // rotation.
    Vec3 local = pivo.rotation().inverse() * (raiz.rotation() * eixo);
    local = local.length() > 1e-5f ? local.normalized() : Vec3::zero();
    Folha folha{&pivo, pivo.localRotation(), local * sinal, angulo};
    folha.Preso = pivo.get<Vekt_PartConstraint>();
    if (folha.Preso) folha.PresoFechado = folha.Preso->rotationOffset;
    m_Folhas.push_back(folha);
}

void PortaMalas::MedirOEspaco(const Vekt_CarController& carro) {
    const std::string nome = text::lower(m_Raiz->name());
    // A measured car is settled here even if no panel was found; the estimate below is only for
    // the others.
    for (const Linha& conhecido : k_Conhecidos) {
        if (!nome.starts_with(conhecido.Chave)) continue;
        m_Espaco = Bounds::fromMinMax(conhecido.Caixa.Min, conhecido.Caixa.Max);
        m_TetoAberto = conhecido.Caixa.TetoAberto;
        Log::info("[Vadarez] porta-malas do {} ({}): espaco medido {}.", m_Raiz->name(), NomeDoTipo(m_Qual),
                  Texto(m_Espaco));
        return;
    }
    if (m_Qual == Tipo::Nenhum) return;

    std::optional<Bounds> folhas;
    for (const Folha& folha : m_Folhas) {
        Bounds caixa;
        if (!folha.Pivo || !Caixa(*folha.Pivo, caixa)) continue;
        if (folhas)
            folhas->encapsulate(caixa);
        else
            folhas = caixa;
    }
    if (!folhas) {
        m_Qual = Tipo::Nenhum;
        return;
    }
    // From here the space is estimated from the closed panels, the back seat and the rear wheels.
    const Transform& raiz = *m_Raiz->transform();
    const Vec3 c = folhas->center, e = folhas->extents;
    const float minY = c.y - e.y, maxY = c.y + e.y, minZ = c.z - e.z, maxZ = c.z + e.z;

    const float dobradica = raiz.inverseTransformPoint(m_Folhas.front().Pivo->position()).y;
    std::optional<Vec3> banco;
    Percorrer(*m_Raiz->transform(), [&](Transform& objeto) {
        if (!banco && text::equalsIgnoreCase(objeto.name(), "ped_backseat"))
            banco = raiz.inverseTransformPoint(objeto.position());
    });
    std::optional<float> pisoDasRodas;
    for (const Ref<Vekt_WheelCollider>& roda : carro.getAllInChildren<Vekt_WheelCollider>(Inactive::Include)) {
        const Vec3 p = raiz.inverseTransformPoint(roda->transform()->position());
        if (p.z >= 0) continue;
        const Ref<engine::WheelCollider> colisor = roda->WheelCollider();
        const float curso = colisor ? colisor->travel() : 0.0f;
        // Keeps the highest rear wheel position, lowered by half its travel, as a limit for the
        // floor.
        pisoDasRodas = std::max(pisoDasRodas.value_or(-std::numeric_limits<float>::infinity()), p.y - 0.5f * curso);
    }

    float meia = std::max(e.x - 0.04f, 0.3f);
    float piso = 0, teto = 0, tras = 0, frente = 0, aberto = 0;
    switch (m_Qual) {
    case Tipo::Portas:
        tras = maxZ + 0.02f;
        // Ends 0.35 m behind the back seat, or is 1.4 m deep when the model has none.
        frente = banco ? banco->z - 0.35f : tras + 1.4f;
        piso = minY + 0.05f;
        teto = maxY - 0.1f;
        aberto = teto;
        // A single door sits off centre, so its outer edge sets the width: centre and half width
        // of 0.4 give 0.75 instead of 0.36.
        meia = std::max(meia, e.x + math::abs(c.x) - 0.05f);
        break;
    case Tipo::TampaDeCacamba:
        // A tailgate is hinged at the bed's floor, so the hinge height is the floor and the load
        // may rise 1.6 m above it.
        piso = dobradica;
        teto = dobradica + 1.6f;
        tras = maxZ;
        frente = banco ? banco->z - 0.4f : tras + 1.5f;
        aberto = teto;
        break;
    default:
        // Takes the higher of two floors: with the lid's lower edge at -0.1 and the wheel limit at
        // -0.3, that is -0.22 rather than -0.25.
        piso = pisoDasRodas ? std::max(minY - 0.12f, *pisoDasRodas + 0.05f) : minY - 0.3f;
        teto = maxY - 0.08f;
        if (banco) teto = std::min(teto, banco->y + 0.45f);
        tras = minZ + 0.07f;
        frente = maxZ;
        if (banco) frente = std::min(frente, banco->z - 0.3f);
        aberto = maxY + 0.3f;
        break;
    }
    // A low or far-back seat could turn the box inside out, so it keeps at least 0.25 m of height
    // and 0.3 m of depth: a rear at -1.6 with a front at -1.5 becomes -1.3.
    const float topo = std::max(teto, piso + 0.25f);
    const float adiante = std::max(frente, tras + 0.3f);
    m_Espaco.center = {0, (piso + topo) / 2, (tras + adiante) / 2};
    m_Espaco.extents = {meia, (topo - piso) / 2, (adiante - tras) / 2};
    m_TetoAberto = std::max(aberto, topo);
    Log::info("[Vadarez] porta-malas do {} ({}): espaco estimado {}, ate {:.2f} com a tampa aberta. Se estiver "
              "errado, me mande esta linha.",
              m_Raiz->name(), NomeDoTipo(m_Qual), Texto(m_Espaco), m_TetoAberto);
}

// Does nothing when the state is already the one asked for, so the sound plays once per change.
// m_Aberta switches at once while the panel is still moving, and a call in mid-swing reverses it
// from where it is.
void PortaMalas::Abrir(bool abrir) {
    if (m_Qual == Tipo::Nenhum || !m_Raiz || m_Aberta == abrir) return;
    m_Aberta = abrir;
    m_Alvo = abrir ? 1.0f : 0.0f;
    const Ref<Transform> pivo = PivoDaFolha(0);
    const Vec3 onde = pivo ? pivo->position() : m_Raiz->transform()->position();
    const char* som = m_Qual == Tipo::Portas ? (abrir ? "porta.carro.abrir" : "porta.carro.fechar")
                                             : (abrir ? "mala.abrir" : "mala.fechar");
    KelsaSom::Som::TocarEm(som, onde, 1, 25, KelsaSom::CategoriaDeSom::Efeitos);
}

void PortaMalas::NaHora(bool aberta) {
    if (m_Qual == Tipo::Nenhum) return;
    m_Aberta = aberta;
    // Equal progress and target leave Mexendo false, so Atualizar does not move the panel
    // afterwards.
    m_Progresso = m_Alvo = aberta ? 1.0f : 0.0f;
    Aplicar();
}

// Holds the panel part way, without sound: 0.3 leaves it at that progress and still counts as
// closed, as Aberta changes at half.
void PortaMalas::AbrirAte(float fracao) {
    if (m_Qual == Tipo::Nenhum || !m_Raiz) return;
    m_Progresso = m_Alvo = std::clamp(fracao, 0.0f, 1.0f);
    m_Aberta = fracao >= 0.5f;
    Aplicar();
}

bool PortaMalas::Mexendo() const {
    return !math::approximately(m_Progresso, m_Alvo);
}

void PortaMalas::Atualizar(float passo) {
    if (!m_Raiz || !Mexendo()) return;
    const float degrau = passo / 0.6f; // a full swing takes 0.6 s
    // The last step lands on the target instead of passing it. At 0.015 s a frame each step is
    // 0.025, so a full swing takes 40 frames.
    if (math::abs(m_Alvo - m_Progresso) <= degrau)
        m_Progresso = m_Alvo;
    else
        m_Progresso += m_Alvo > m_Progresso ? degrau : -degrau;
    Aplicar();
}

void PortaMalas::Aplicar() {
    const float p = std::clamp(m_Progresso, 0.0f, 1.0f);
    // Eases both ends of the swing: a progress of 0.25 gives 0.15625, which is 12.5 degrees on an
    // 80 degree lid.
    const float s = 3 * p * p - 2 * p * p * p;
    for (const Folha& folha : m_Folhas) {
        // Each turn starts from the stored closed rotation, not the current one, so repeated
        // swings add up no error.
        const Quat giro = Quat::angleAxis(s * folha.Angulo, folha.Eixo);
        if (folha.Preso && folha.Preso->constraintActive && folha.Preso->source)
            folha.Preso->rotationOffset = folha.PresoFechado * giro; // it places the panel itself, late in the frame
        else if (folha.Pivo)
            folha.Pivo->setLocalRotation(folha.Fechada * giro);
    }
}

Ref<Transform> PortaMalas::PivoDaFolha(int indice) const {
    return indice >= 0 && indice < QuantasFolhas() ? m_Folhas[std::size_t(indice)].Pivo : nullptr;
}

// The axis is in the pivot's local space with the opening direction in its sign, so a positive
// angle opens. An index out of range gives the x axis.
Vec3 PortaMalas::EixoDaFolha(int indice) const {
    return indice >= 0 && indice < QuantasFolhas() ? m_Folhas[std::size_t(indice)].Eixo : Vec3{1, 0, 0};
}

Quat PortaMalas::RotacaoFechadaDaFolha(int indice) const {
    return indice >= 0 && indice < QuantasFolhas() ? m_Folhas[std::size_t(indice)].Fechada : Quat::identity();
}

// Applies the same test as Aplicar, so a non-null result means the constraint, not the pivot,
// receives the swing.
Ref<Vekt_PartConstraint> PortaMalas::PresoDaFolha(int indice) const {
    if (indice < 0 || indice >= QuantasFolhas()) return nullptr;
    const Ref<Vekt_PartConstraint>& preso = m_Folhas[std::size_t(indice)].Preso;
    return preso && preso->constraintActive && preso->source ? preso : nullptr;
}

} // namespace KelsaVadarez
