// Where the fender meets the road: the bent and cut tip, the support behind it, the ground probe and the wear.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/falls/EfeitosDaRaspada.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/falls/PoolDeLascas.h"
#include "game/bike/falls/RastrosDaRaspada.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {
namespace {

Vec3 Normalizado(Vec3 v) {
    return v.length() <= 0.00001f ? Vec3{} : v.normalized();
}

bool Zero(Vec3 v) {
    return v.length() <= 0.00001f;
}

} // namespace

Vec3 ParaBarroDanificavel::Eixo() const {
    return Normalizado(eixoDaPonta);
}

// Takes out the part along the tip axis, so bending turns the tip without stretching it. A fold
// direction parallel to the axis gives zero.
Vec3 ParaBarroDanificavel::Dobra() const {
    const Vec3 A = Eixo();
    return Normalizado(direcaoDaDobra - A * dot(direcaoDaDobra, A));
}

// Moves the tip back by the length already cut, then bends it. With a cut of 0.3 and an
// irregularity of 0.1, 0.74 of the length remains, so a length of 0.5 puts the tip 0.13 further
// back. An uncut tip ignores the irregularity.
Vec3 ParaBarroDanificavel::PontaQueSobrou(float pressao) const {
    const float fica = m_Corte <= 0 ? 1 : math::min(1 - m_Corte + 0.4f * irregularidade, 1.0f);
    return Deformar(pontaNoObjeto - Eixo() * ((1 - fica) * Comprimento()), pressao);
}

// Bends the part beyond inicioDaPonta into a circular arc. The angle grows evenly with the
// distance s, in radians, and points before the start have s = 0 and stay where they are.
Vec3 ParaBarroDanificavel::Deformar(Vec3 pM, float pressao) const {
    const float k = forcaDaDobra * dano + dobraAoRaspar * pressao;
    if (k <= 0.0001f) return pM;
    const Vec3 A = Eixo(), D = Dobra();
    const float s = math::max(dot(pM, A) - inicioDaPonta, 0.0f);
    const float theta = k * s / Comprimento();
    // Offset of the point from the tip's own line along the fold direction. The last line turns it
    // by theta, so the thickness follows the arc.
    const float m = dot(pM, D) - dot(D, pontaNoObjeto);
    float sigma, tau;
    // Near zero the exact forms divide two tiny numbers, so their power series take over. At theta
    // = 0.1 they give about -0.00167 for sigma and 0.04996 for tau.
    if (theta < 0.2f) {
        const float t2 = theta * theta;
        sigma = t2 * (t2 / 120 - 1.0f / 6);
        tau = theta * (0.5f - t2 / 24);
    } else {
        const float meio = std::sin(theta / 2);
        sigma = std::sin(theta) / theta - 1;
        tau = 2 * meio * meio / theta;
    }
    return pM + A * (s * sigma - m * std::sin(theta)) + D * (s * tau + m * (std::cos(theta) - 1));
}

Ref<Transform> ParaBarroDanificavel::Frente() const {
    if (m_Moto && m_Moto->bikeReferences.Rotator) return m_Moto->bikeReferences.Rotator;
    return transform()->root();
}

Vec3 ParaBarroDanificavel::Tras() const {
    return -Frente()->forward();
}

// Smallest positive angle at which the fairing, or another present piece that can begin the
// support, meets the road. Infinity stands for none while searching and comes out as 0, which
// callers read as no fairing support.
float ParaBarroDanificavel::InicioDaCarenagem() const {
    float i = anguloDaCarenagem > 0 ? anguloDaCarenagem : math::kInfinity;
    for (const OutraCarenagem& o : outrasCarenagens)
        if (o.angulo > 0 && o.comecaOApoio && Presente(o.renderer.get())) i = math::min(i, o.angulo);
    return std::isinf(i) ? 0 : i;
}

// Stays one degree short of the crash angle, so the wear can't carry the support up to the point
// of falling.
float ParaBarroDanificavel::MaximoDaCarenagem() const {
    return m_Moto ? math::min(anguloMaximoDaCarenagem, m_Moto->bikeWheelie.crashAngle - 1) : anguloMaximoDaCarenagem;
}

// Turns wear from 0 to 1 into an angle. With a start of 50, a maximum of 70 and a wear of 0.25 the
// result is 55. A maximum below the start leaves the angle at the start.
float ParaBarroDanificavel::AnguloDaCarenagemAgora() const {
    const float i = InicioDaCarenagem();
    if (i <= 0) return 0;
    return i + (math::max(i, MaximoDaCarenagem()) - i) * math::clamp01(m_GastoDaCarenagem);
}

bool ParaBarroDanificavel::CarenagemNaFrente() const {
    const float i = InicioDaCarenagem();
    return rasparCarenagem && carenagem && i > 0 && anguloDoCorpo > 0 && i < anguloDoCorpo;
}

// The fairing carries the bike until its wear angle passes the body's, and from then on the body
// does. AnguloDoApoio and PontoDoApoio follow the same choice, so angle and point must be changed
// together.
bool ParaBarroDanificavel::ApoioNaCarenagem() const {
    if (ForaDaMoto()) return true;
    return CarenagemNaFrente() && AnguloDaCarenagemAgora() <= anguloDoCorpo;
}

float ParaBarroDanificavel::AnguloDoApoio() const {
    if (ApoioNaCarenagem()) return AnguloDaCarenagemAgora();
    return CarenagemNaFrente() ? anguloDoCorpo : anguloDoResto;
}

Vec3 ParaBarroDanificavel::PontoDoApoio() const {
    if (ApoioNaCarenagem()) return PontoDaCarenagemAgora();
    return CarenagemNaFrente() ? pontoDoCorpo : pontoDoResto;
}

// A zero vector means the point was not set, so the choice falls from the body to the remainder
// and then to the fender's tip.
Vec3 ParaBarroDanificavel::PontoDoApoioDoCorpo() const {
    if (CarenagemNaFrente() && !Zero(pontoDoCorpo)) return pontoDoCorpo;
    return Zero(pontoDoResto) ? pontaNoObjeto : pontoDoResto;
}

// Another piece that has a contact at this angle comes first. Otherwise the point is interpolated
// from a table with the angle in w, in rising order, and returned in this object's space.
Vec3 ParaBarroDanificavel::PontoDaCarenagemAgora() const {
    Vec3 daOutra;
    if (!outrasCarenagens.empty() && PontoDasOutras(AnguloDaCarenagemAgora(), daOutra)) return daOutra;
    if (!carenagem || contatosDaCarenagem.empty()) return pontoDaCarenagem;
    const float angulo = AnguloDaCarenagemAgora();
    const std::vector<Vec4>& t = contatosDaCarenagem;
    size_t fim = t.size() - 1;
    // Finds the first entry above the angle. With entries at 40, 50 and 60 and an angle of 53, it
    // blends the last two at 0.3. Beyond the end f stops at 1, and a single entry is used as it
    // is.
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i].w > angulo) {
            fim = i;
            break;
        }
    const size_t j = fim == 0 ? 0 : fim - 1;
    const float largura = t[fim].w - t[j].w;
    const float f = largura > 0 ? math::clamp01((angulo - t[j].w) / largura) : 0;
    const Vec4 p = lerp(t[j], t[fim], f);
    const Transform& c = *carenagem->transform();
    const float escala = math::max(math::abs(c.worldScale().x), 1e-6f);
    // The table is in the fairing's axes at world size, so the scale is divided out before
    // transformPoint puts it back.
    return DoMundo(c.transformPoint(Vec3{p.x, p.y, p.z} / escala));
}

// Callers must make sure that RearWheel is set. With noGrau the wheel's parent gives the centre if
// there is one.
Vec3 ParaBarroDanificavel::EixoTraseiro(const Brivo_Pro::BrivoBikeController& moto, bool noGrau) {
    const Ref<Transform>& roda = moto.bikeReferences.RearWheel;
    if (noGrau && roda->parent()) return roda->parent()->position();
    return roda->position();
}

void ParaBarroDanificavel::JuntarColisores() {
    if (m_RaizDaMoto) m_RaizDaMoto->getAllInChildren<Collider>(m_ColisoresDaMoto, Inactive::Include);
}

// Takes the first hit that has a collider and isn't part of the bike's own body, so the ray can
// start inside the bike. At most 8 hits are looked at, in a buffer shared between calls.
bool ParaBarroDanificavel::AcertoDoChao(Vec3 origem, float alcance, RayHit& achado) {
    std::array<RayHit, 8>& acertos = m_Acertos;
    const int n = Physics::raycastAll(origem, Vec3::down(), acertos, alcance, camadaDoChao, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& acerto = acertos[size_t(i)];
        if (!acerto.collider) continue;
        if (m_Corpo && acerto.collider->body() == m_Corpo) continue;
        achado = acerto;
        return true;
    }
    return false;
}

// Decides which part touches the road in this step, then charges the distance travelled to that
// part. Contact is cleared first, so each early return before it is set again means no contact.
void ParaBarroDanificavel::Checar(float passo) {
    m_Encostado = false;
    if (m_Capotando) return;
    Vec3 ponto;
    bool naPonta = true;
    if (m_Moto) {
        const float lim = m_Moto->bikeWheelie.crashAngle - 1, w = m_Moto->wheelieAngle;
        const float base = m_ParaBarroAlcanca ? m_AnguloDaPontaReta : m_AnguloDoRestoAgora;
        // The wheelie angle from which the support can touch, held below the crash angle. Infinity
        // means nothing can reach the road, and the ray is skipped.
        const float porta = std::isinf(base) || base < lim ? base : lim;
        if (std::isinf(porta) || w < porta - k_MargemDoTeto) return;
        naPonta = m_ParaBarroAlcanca;
        ponto = naPonta ? PontaQueSobrou(m_Pressao) : PontoDoApoio();
    } else {
        ponto = PontaQueSobrou(m_Pressao);
    }
    RayHit acerto;
    // Starts k_Folga above the point and reaches that much further, so a point already sunk into
    // the road still finds the surface.
    if (!AcertoDoChao(ParaOMundo(ponto) + Vec3::up() * k_Folga, alcanceDoRaio + k_Folga, acerto)) return;
    m_PontoDoContato = acerto.point;
    m_NormalDoContato = acerto.normal;
    if (!m_Moto) {
        // Negative when the tip is below the surface. A depth of 0.03 gives a pressure of 0.5 and
        // 0.06 gives 1, while a gap of up to 0.01 counts as contact without pressure.
        const float folga = acerto.distance - k_Folga;
        if (folga > 0.01f) {
            m_PressaoAlvo = 0;
            return;
        }
        m_PressaoAlvo = math::clamp01(folga / -0.06f);
    }
    m_Encostado = true;
    m_EncostadoNoParaBarro = naPonta;
    m_Velocidade = m_Corpo ? m_Corpo->velocity().length() : 0;
    // Contact remains set at low speed, but nothing wears. The factor 3.6 turns metres per second
    // into km/h.
    if (m_Velocidade * 3.6f < velocidadeMinimaKmh) return;
    const float metros = m_Velocidade * passo * RitmoDasOutras();
    // While breaks remain, contact on the tip or the body damages the fender. The fairing wears
    // separately, and after the last break the other contacts add up until the fender tears off.
    if (m_Quebras < numeroDeQuebras && (naPonta || !ApoioNaCarenagem())) {
        SomarDano(metros * danoPorMetro);
        return;
    }
    if (!naPonta && ApoioNaCarenagem()) {
        GastarCarenagem(metros);
        return;
    }
    m_Desgaste += metros / math::max(metrosParaArrancar, 0.5f);
    if (m_Desgaste >= 1) Arrancar();
}

// A piece that speeds up the wear wins over those that slow it. Rates of 1.5 and 0.5 give 1.5,
// while 0.8 and 0.5 give 0.5. Pieces the angle hasn't reached yet don't count.
float ParaBarroDanificavel::RitmoDasOutras() const {
    if (outrasCarenagens.empty()) return 1;
    float alto = 1, baixo = 1;
    const float agora = AnguloDaCarenagemAgora();
    for (const OutraCarenagem& o : outrasCarenagens) {
        if (o.angulo <= 0 || o.ritmoDoDesgaste <= 0 || o.angulo > agora || !Presente(o.renderer.get())) continue;
        alto = math::max(alto, o.ritmoDoDesgaste);
        baixo = math::min(baixo, o.ritmoDoDesgaste);
    }
    return alto > 1 ? alto : baixo;
}

void ParaBarroDanificavel::GastarCarenagem(float metros) {
    if (!rasparCarenagem || !carenagem || InicioDaCarenagem() <= 0 || metros <= 0 || m_GastoDaCarenagem >= 1) return;
    if (!m_CarenagemTrocada && !TrocarCarenagem()) return;
    m_TetoSujo = true;
    const float gasto = m_GastoDaCarenagem;
    // Wear slows down as it advances. With 100 metres, a factor of 3 and half the wear done, the
    // divisor is 200, so 2 metres add 0.01.
    m_GastoDaCarenagem =
        math::min(gasto + metros / (math::max(metrosParaGastarACarenagem, 1.0f) *
                                    ((math::max(vezesMaisLentoNoBanco, 1.0f) - 1) * math::clamp01(gasto) + 1)),
                  1.0f);
    // The plane and the cap read the angle from the wear, so they have to follow its update.
    EnviarPlanoDaCarenagem();
    AtualizarTampa();
    ConferirQuedaDasOutras(false);
    ++VersaoDoQueSeVe;
    const float angulo = AnguloDaCarenagemAgora();
    if (angulo >= m_ProximaLascaDaCarenagem) {
        m_ProximaLascaDaCarenagem = angulo + math::max(grausEntreLascasDaCarenagem, 1.0f);
        Vec3 ponto = ParaOMundo(PontoDoApoio());
        if (m_Encostado) ponto.y = math::max(ponto.y, m_PontoDoContato.y + 0.04f);
        SoltarLascas(ponto, false);
        if (m_Efeitos) m_Efeitos->Estalo(ponto, Tras(), 0.6f, true);
    }
}

// Hides the fender and lets a separate piece take its place, with the same pose and the bike's
// motion. Without that piece the fender still disappears and chips still fly.
void ParaBarroDanificavel::Arrancar() {
    m_Arrancado = true;
    m_TetoSujo = true;
    const Vec3 origem = ParaOMundo(PontoDoApoioDoCorpo());
    if (m_PecaArrancada) {
        SceneObject& peca = *m_PecaArrancada;
        const Transform& eu = *transform();
        peca.transform()->setPose(eu.position(), eu.rotation());
        peca.transform()->setLocalScale(eu.worldScale());
        if (const Ref<Renderer> desenho = peca.get<Renderer>()) CopiarBlocos(*m_Renderer, *desenho);
        peca.setActive(true);
        const Transform& frente = *Frente();
        const Vec3 v = m_Corpo ? m_Corpo->velocity() : Vec3{};
        if (const Ref<RigidBody> corpo = peca.get<RigidBody>()) {
            // Keeps 70 percent of the bike's velocity and adds a push back, up and a little to the
            // side. At 20 m/s forward the piece leaves at about 12.5 m/s, so it falls behind the
            // bike.
            corpo->setVelocity(v * 0.7f - frente.forward() * 1.5f + Vec3::up() * 2.2f +
                               frente.right() * Random::range(-0.6f, 0.6f));
            corpo->setAngularVelocity(Random::insideSphere() * 6);
        }
        JuntarColisores();
        // The piece starts where the fender was, in among the bike's colliders, and would
        // otherwise push against them.
        if (const Ref<Collider> meu = peca.get<Collider>())
            for (const Ref<Collider>& outro : m_ColisoresDaMoto)
                if (outro && outro->enabled() && outro->object()->activeInHierarchy())
                    Physics::setIgnored(meu.get(), outro.get());
        m_FimDaPeca = Time::now() + math::max(vidaDoArrancado, 0.5f);
    }
    // Turns off the drawing alone; the object and this component stay active.
    m_Renderer->setEnabled(false);
    ++VersaoDoQueSeVe;
    SoltarLascas(origem, true);
    if (m_Efeitos) m_Efeitos->Estalo(origem, Tras(), 1, true);
}

void ParaBarroDanificavel::SoltarLascas(Vec3 ponto, bool doParaBarro) {
    GarantirPool();
    if (!m_Pool) return;
    JuntarColisores();
    const Transform& frente = *Frente();
    const Vec3 base = m_Corpo ? m_Corpo->velocity() * 0.8f : Vec3{};
    // Chips inherit 80 percent of the bike's velocity. The colour block goes along just for fender
    // chips, so those from the fairing get null.
    m_Pool->Soltar(ponto, transform()->rotation(), base, frente.right(), Vec3::up(), -frente.forward(),
                   m_ColisoresDaMoto, Time::now(), doParaBarro && BlocoDasLascas ? &*BlocoDasLascas : nullptr);
}

Vec3 ParaBarroDanificavel::PontoNoMundoDoToque(bool naPonta) const {
    return ParaOMundo(naPonta ? PontaQueSobrou(m_Pressao) : PontoDoApoio());
}

void ParaBarroDanificavel::AtualizarEfeitos() {
    if (!m_Efeitos) return;
    EfeitosDaRaspada& efeitos = *m_Efeitos;
    const bool raspando =
        m_Encostado && (m_EncostadoNoParaBarro || raspadaNoResto) && m_Velocidade * 3.6f >= velocidadeMinimaKmh;
    const Vec3 ponto = PontoNoMundoDoToque(m_EncostadoNoParaBarro);
    // When scraping ends the effect is stopped once but still moved to the point, and the update
    // below runs in both cases.
    if (raspando) {
        efeitos.Raspar(ponto, Tras(), m_Corpo ? m_Corpo->velocity().length() : m_Velocidade, CargaDeCapotar());
    } else if (efeitos.Ativo()) {
        efeitos.Parar();
        efeitos.Seguir(ponto);
    }
    efeitos.Atualizar(Time::delta());
}

void ParaBarroDanificavel::AtualizarRastros() {
    if (!m_Rastros) return;
    RastrosDaRaspada& rastros = *m_Rastros;
    const float agora = Time::now();
    if (m_Encostado && m_Velocidade * 3.6f >= velocidadeMinimaKmh && (!m_Moto || m_Moto->rearWheelIsGrounded)) {
        const int quem = m_EncostadoNoParaBarro ? 0 : ApoioNaCarenagem() ? 2 : 1;
        // A change between fender (0), body (1) and fairing (2) ends the current strip, so one
        // mark doesn't jump from one contact point to another.
        if (quem != m_QuemRaspa) {
            rastros.Soltar();
            m_QuemRaspa = quem;
        }
        const Vec3 ponto = PontoNoMundoDoToque(m_EncostadoNoParaBarro);
        const Vec3 n = m_NormalDoContato;
        // Signed height of the point over the contact plane; subtracting it along the normal lays
        // the mark on the road. Points more than 0.05 below, or surfaces tilted 60 degrees or
        // more, end the strip instead.
        const float h = dot(n, ponto - m_PontoDoContato);
        if (h > -0.05f && n.y > 0.5f && h < alcanceDoRaio)
            rastros.Marcar(ponto - n * h, n, Frente()->forward(), LarguraDoRastro(),
                           m_EncostadoNoParaBarro ? 0.7f : 1.0f, agora);
        else
            rastros.Soltar();
    } else {
        rastros.Soltar();
    }
    rastros.Atualizar(agora);
}

} // namespace KelsaBikeIntegration
