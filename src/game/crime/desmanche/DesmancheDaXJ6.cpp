/*
 * Takes a bike apart group by group and animates each cut group onto a pile. Preparar assembles
 * the model and records the world poses that the falls start from. Comecar then opens a cut and
 * Avancar feeds it time; once the time is full, Avancar raises the count in RegistroDaXJ6 and
 * hands the group to onUpdate, which moves it until TerminarQueda lays it down. Etapa reads the
 * stored count afresh on each call, while m_Caindo remembers the group still in the air.
 */
#include "game/crime/desmanche/DesmancheDaXJ6.h"

#include "engine/render/Renderer.h"
#include "game/crime/RegistroDaXJ6.h"

namespace KelsaXJ6 {

namespace {

Quat Rumo(float graus) {
    return Quat::euler(0, graus, 0);
}

bool Junto(const Renderer& r) {
    return std::string_view(r.name()).starts_with(DesmancheDaXJ6::PrefixoJunto);
}

Bounds Cubo(Vec3 centro) {
    return Bounds(centro, Vec3::one() * 0.2f);
}

} // namespace

int DesmancheDaXJ6::Etapa() const {
    // The count of parts off is also the index of the next group to cut. At 8 none is left, and
    // the value is no valid index into m_Grupos.
    return std::clamp(RegistroDaXJ6::Pecas(), 0, k_Grupos);
}

// The six piece lists are parallel, matched by index. If they are empty or differ in length,
// PosicionarPedacos does nothing and the groups move as wholes.
bool DesmancheDaXJ6::PedacosValidos() const {
    const size_t n = m_Pedacos.size();
    return n > 0 && m_GrupoDoPedaco.size() == n && m_PedacoOriginal.size() == n && m_PedacoGiroOriginal.size() == n &&
           m_PedacoNaPilha.size() == n && m_PedacoGiroNaPilha.size() == n;
}

bool DesmancheDaXJ6::Completo() const {
    return std::all_of(m_Grupos.begin(), m_Grupos.end(), [](const Ref<Transform>& g) { return bool(g); });
}

void DesmancheDaXJ6::Preparar(Ref<SceneObject> moto) {
    if (!Completo()) {
        Log::warning("[XJ6] desmanche de {} sem as 8 pecas: nada a preparar.", Modelo);
        return;
    }
    m_Trabalhando = false;
    m_Tempo = 0;
    m_EtapaDoTempo = -1;
    m_CaixaDaEtapa = -1;
    m_Caindo = -1;
    if (moto)
        transform()->setPose(moto->transform()->position(), moto->transform()->rotation());
    else
        transform()->setPose(m_Ponto, Rumo(m_Rumo));
    object()->setActive(true);
    for (int g = 0; g < k_Grupos; ++g) PosicionarPedacos(g, 0);
    const int etapa = Etapa();
    for (int g = 0; g < k_Grupos; ++g) {
        const Ref<Transform>& grupo = m_Grupos[size_t(g)];
        grupo->setLocalPose(m_Local[size_t(g)], m_LocalGiro[size_t(g)]);
        // World poses, so they can be read only after the model itself has been placed above.
        // Falls start from them and Interromper puts the group back on them.
        m_Origem[size_t(g)] = grupo->position();
        m_Giro[size_t(g)] = grupo->rotation();
        // Groups already cut go to the pile only after their origin is recorded, because PorNoChao
        // overwrites the pose.
        if (g < etapa) PorNoChao(g);
        Mostrar(g, Parado(g));
    }
}

bool DesmancheDaXJ6::Comecar() {
    const int etapa = Etapa();
    if (etapa >= k_Grupos || m_Trabalhando) return false;
    m_Trabalhando = true;
    // Time is kept when the same group is resumed: a cut paused at 1.5 s goes on from 1.5 s. A
    // different stage starts from zero.
    if (m_EtapaDoTempo != etapa) {
        m_Tempo = 0;
        m_EtapaDoTempo = etapa;
    }
    Mostrar(etapa, 0);
    return true;
}

bool DesmancheDaXJ6::Avancar(float dt) {
    if (dt <= 0 || !m_Trabalhando) return false;
    m_Tempo += dt;
    if (m_Tempo < k_Corte) return false;
    const int n = Etapa();
    // There is room for one falling group only, so an earlier one is laid down at once. The stage
    // is read into n before the count rises, so n remains the group just cut.
    TerminarQueda();
    m_Caindo = n;
    m_QuedaDesde = Time::now();
    RegistroDaXJ6::GuardarPecas(n + 1);
    // Work stops after each part; the caller has to call Comecar again for the next one, and time
    // beyond k_Corte is not carried over.
    m_Trabalhando = false;
    m_Tempo = 0;
    m_EtapaDoTempo = -1;
    return true;
}

void DesmancheDaXJ6::Interromper() {
    TerminarQueda();
    const int etapa = Etapa();
    // A paused cut still has its stage in m_EtapaDoTempo and is reset too; this returns only when
    // no cut has been begun on the current group.
    if (!m_Trabalhando && m_EtapaDoTempo != etapa) return;
    if (etapa <= k_Grupos - 1 && Existe(etapa)) {
        m_Grupos[size_t(etapa)]->setPose(m_Origem[size_t(etapa)], m_Giro[size_t(etapa)]);
        PosicionarPedacos(etapa, 0);
        Mostrar(etapa, 1);
    }
    m_Trabalhando = false;
    m_Tempo = 0;
    m_EtapaDoTempo = -1;
}

void DesmancheDaXJ6::Destruir() {
    TerminarQueda();
    Interromper();
    object()->setActive(false);
}

void DesmancheDaXJ6::TerminarQueda() {
    if (m_Caindo < 0) return;
    // Cleared before the group is placed, so a repeated call finds nothing to finish.
    const int g = std::exchange(m_Caindo, -1);
    if (!Existe(g)) return;
    PorNoChao(g);
    Mostrar(g, Parado(g));
}

void DesmancheDaXJ6::onUpdate() {
    if (m_Caindo < 0) return;
    const int g = m_Caindo;
    if (!Existe(g)) {
        m_Caindo = -1;
        return;
    }
    const float s = std::clamp((Time::now() - m_QuedaDesde) / k_Queda, 0.0f, 1.0f);
    // Eases in and out: 0.2 s into the 0.8 s fall, s is 0.25 and e is 0.1875 - 0.03125 = 0.156.
    const float e = 3 * s * s - 2 * s * s * s;
    const Vec3 o = m_Origem[size_t(g)];
    m_Grupos[size_t(g)]->setPose(o + (Destino(g) - o) * e, slerp(m_Giro[size_t(g)], GiroDoChao(g), e));
    PosicionarPedacos(g, e);
    if (e >= 1) TerminarQueda();
}

Vec3 DesmancheDaXJ6::Destino(int g) const {
    const size_t i = size_t(std::clamp(g, 0, k_Grupos - 1));
    // Without an authored pile, the groups spread over three columns and two rows, each 0.08
    // higher than the last: group 5 gets (-1.87, 0.40, 1.80). The result is turned and moved by
    // the bench point, not by this transform, so the pile stays put wherever the bike stands.
    const Vec3 local =
        m_PilhaPreparada ? m_PilhaLocal[i]
                         : Vec3(float(int(i) % 3 - 1) * 0.18f - 2.05f, float(i) * 0.08f, float(i % 2) * 0.15f + 1.65f);
    return m_Ponto + Rumo(m_Rumo) * local;
}

Quat DesmancheDaXJ6::GiroDoChao(int g) const {
    const int i = std::clamp(g, 0, k_Grupos - 1);
    Quat local;
    if (m_PilhaPreparada)
        local = m_PilhaGiro[size_t(i)];
    else if (i == 0 || i == 1)
        local = Quat::euler(90, 41.0f * float(i), 0); // the wheels lie flat
    else if (i == 5)
        local = Quat::euler(0, 205, 80);
    else
        local = Quat::euler(0, 41.0f * float(i), 0);
    return Rumo(m_Rumo) * local;
}

void DesmancheDaXJ6::PorNoChao(int g) {
    if (!Existe(g)) return;
    Transform& grupo = *m_Grupos[size_t(g)];
    grupo.setPose(Destino(g), GiroDoChao(g));
    if (m_PilhaPreparada) {
        PosicionarPedacos(g, 1);
        return;
    }
    // Without authored poses, the group's lowest point is measured after turning it and then
    // lifted or lowered to its own level: group 3 rests 0.241 above the bench point.
    const float fundo = BoundsDe(&grupo).min().y;
    const float alvo = m_Ponto.y + 0.001f + 0.08f * float(g);
    grupo.setPosition(grupo.position() + Vec3(0, alvo - fundo, 0));
}

void DesmancheDaXJ6::PosicionarPedacos(int grupo, float t) {
    if (!PedacosValidos()) return;
    const float f = std::clamp(t, 0.0f, 1.0f);
    for (size_t i = 0; i < m_Pedacos.size(); ++i) {
        if (m_GrupoDoPedaco[i] != grupo || !m_Pedacos[i]) continue;
        m_Pedacos[i]->setLocalPose(m_PedacoOriginal[i] + (m_PedacoNaPilha[i] - m_PedacoOriginal[i]) * f,
                                   slerp(m_PedacoGiroOriginal[i], m_PedacoGiroNaPilha[i], f));
    }
}

int DesmancheDaXJ6::Parado(int g) const {
    // Mode 2 is the joined pile object, used for a cut group when the pile is authored; otherwise
    // a resting group uses mode 1.
    return g < Etapa() && m_PilhaPreparada ? 2 : 1;
}

void DesmancheDaXJ6::Juntar() {
    // Collected once and then kept, so renderers added under a group later are not picked up.
    if (m_Soltos.size() == size_t(k_Grupos)) return;
    m_Soltos.assign(size_t(k_Grupos), {});
    for (int g = 0; g < k_Grupos; ++g) {
        if (!Existe(g)) continue;
        for (const Ref<Renderer>& r : m_Grupos[size_t(g)]->getAllInChildren<Renderer>(Inactive::Include))
            if (!Junto(*r)) m_Soltos[size_t(g)].push_back(r);
    }
}

const std::vector<Ref<Renderer>>& DesmancheDaXJ6::Soltos(int g) {
    Juntar();
    return m_Soltos[size_t(std::clamp(g, 0, k_Grupos - 1))];
}

void DesmancheDaXJ6::Mostrar(int g, int modo) {
    if (g < 0 || g >= k_Grupos) return;
    const size_t i = size_t(g);
    // Mode 0 draws the loose renderers, 1 the joined assembled object and 2 the joined pile
    // object. A group lacking either joined object draws its loose renderers in every mode.
    const bool juntos = i < m_JuntoMontado.size() && i < m_JuntoPilha.size() && m_JuntoMontado[i] && m_JuntoPilha[i];
    if (juntos) {
        if (m_JuntoMontado[i]->activeSelf() != (modo == 1)) m_JuntoMontado[i]->setActive(modo == 1);
        if (m_JuntoPilha[i]->activeSelf() != (modo == 2)) m_JuntoPilha[i]->setActive(modo == 2);
    }
    const bool desenhar = !juntos || modo == 0;
    for (const Ref<Renderer>& r : Soltos(g))
        if (r && r->isForcedOff() == desenhar) r->setForcedOff(!desenhar);
}

Bounds DesmancheDaXJ6::BoundsDe(const Transform* t) {
    bool algum = false;
    Bounds caixa;
    if (t)
        for (const Ref<Renderer>& r : t->getAllInChildren<Renderer>(Inactive::Include)) {
            if (Junto(*r)) continue;
            const Bounds b = r->bounds();
            // The first box is copied rather than merged, since merging into the default one could
            // stretch the result towards the origin.
            if (algum)
                caixa.encapsulate(b);
            else
                caixa = b;
            algum = true;
        }
    return algum ? caixa : Cubo(t ? t->position() : Vec3{});
}

Bounds DesmancheDaXJ6::PecaDaVez() {
    const int etapa = Etapa();
    // Measured once per stage and then reused; Preparar resets m_CaixaDaEtapa to force a new
    // measurement.
    if (etapa != m_CaixaDaEtapa) {
        m_CaixaDaEtapa = etapa;
        m_CaixaDaVez = etapa >= k_Grupos || !Existe(etapa) ? Cubo(Alvo()) : BoundsDe(m_Grupos[size_t(etapa)].get());
    }
    return m_CaixaDaVez;
}

Vec3 DesmancheDaXJ6::Alvo() const {
    const int etapa = Etapa();
    if (etapa < k_Grupos && Existe(etapa)) return m_Origem[size_t(etapa)];
    return m_Ponto + Vec3(0, 0.7f, 0);
}

Vec3 DesmancheDaXJ6::Contato(Vec3 jogador) {
    const int etapa = Etapa();
    if (etapa >= k_Grupos || !Existe(etapa)) return Alvo();
    const Bounds caixa = PecaDaVez();
    // The player's position is taken at the box's mid-height, so the contact point does not follow
    // the player's own height.
    return caixa.closestPoint({jogador.x, caixa.center.y, jogador.z});
}

float DesmancheDaXJ6::AlcanceDaPilha(Vec3 centro) const {
    float maior = 0;
    for (int g = 0; g < k_Grupos; ++g) {
        const Vec3 d = Destino(g) - centro;
        maior = std::max(maior, std::hypot(d.x, d.z));
    }
    return maior;
}

void DesmancheDaXJ6::RenderersMontados(std::vector<Ref<Renderer>>& saida) {
    saida.clear();
    // A falling group already counts as off, so it is left out along with the pile.
    for (int g = std::clamp(Etapa(), 0, k_Grupos); g < k_Grupos; ++g) {
        if (!Existe(g)) continue;
        for (const Ref<Renderer>& r : Soltos(g))
            if (r) saida.push_back(r);
    }
}

bool DesmancheDaXJ6::Visivel(const Transform* t, const Transform* raiz) {
    // Checks t and its parents below raiz; whether raiz itself is active does not matter, and a
    // null t counts as visible.
    for (const Transform* p = t; p && p != raiz; p = p->parent().get())
        if (!p->object()->activeSelf()) return false;
    return true;
}

} // namespace KelsaXJ6
