/*
 * Keeps one jet-ski trailer parked in the city and offers the player the actions around it. Its
 * per-frame call first checks, at intervals, that the city is running; without a trailer it tries
 * to spawn one, and with one it makes offers according to where the player stands and what he
 * rides. Spawning searches rings around the garage door, or around the player, for flat, dry,
 * unobstructed ground, then turns and drops a cloned model there and has it made towable before
 * the bed is built on it. Offers only register callbacks, which check the state again when taken,
 * since it may have changed meanwhile.
 */
#include "game/vehicles/jet/GerenteDoJet.h"

#include "engine/physics/Queries.h"
#include "engine/render/Renderer.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/PilotoDoJet.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaJet {
namespace {

using KelsaPersonagem::JogadorAtivo;
using KelsaTrabalhos::AcaoNoLugar;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaVeiculos::GaragemDoJogador;

constexpr LayerMask k_Obstaculos = ~(Layers::bit(2) | Layers::bit(5));

// Depth first, each parent before its own children. The root itself is left out, and the list is
// appended to, not cleared.
void Descendentes(const Transform& raiz, std::vector<Ref<Transform>>& saida) {
    for (int i = 0; i < raiz.childCount(); ++i) {
        saida.push_back(raiz.child(i));
        Descendentes(*raiz.child(i), saida);
    }
}

struct NosDoModelo {
    Ref<Transform> Engate;
    std::vector<Ref<Transform>> Rodas;

    // Needs at least one wheel, because it divides by their number; callers test `Rodas` first. It
    // reads live positions, so it must be called again after the model has been turned or moved.
    Vec3 CentroDasRodas() const {
        Vec3 soma;
        for (const Ref<Transform>& roda : Rodas) soma += roda->position();
        return soma / float(Rodas.size());
    }
};

NosDoModelo AcharNos(const Transform& modelo) {
    std::vector<Ref<Transform>> todos;
    Descendentes(modelo, todos);
    NosDoModelo nos;
    for (const Ref<Transform>& t : todos) {
        const std::string_view nome = t->name();
        if (nome == "hookup") nos.Engate = t; // the last one found
        if (nome.starts_with("wheel_") && nome.ends_with("_dummy")) nos.Rodas.push_back(t);
    }
    return nos;
}

// The probe starts 2 m above the point, so ground somewhat higher than the garage door or the
// player is still found.
bool ChaoNaSonda(Vec3 ponto, float& y) {
    return CarretinhaDoJet::ChaoEmbaixo(ponto + Vec3(0, 2, 0), y);
}

/// Whether every probe at `ponto + right * a + forward * b` finds ground within `folga` of `chao`.
bool Plano(Vec3 ponto, const Quat& giro, std::span<const float> as, std::span<const float> bs, float chao,
           float folga) {
    // Callers pass the height under the centre as `chao`, so the tolerance is against that one
    // point and not between neighbours: with 0.22, one corner may be 0.2 m up and the opposite one
    // 0.2 m down, and the place still passes.
    const Vec3 direita = giro * Vec3::right(), frente = giro * Vec3::forward();
    for (const float a : as) {
        for (const float b : bs) {
            float y = 0;
            if (!ChaoNaSonda(ponto + direita * a + frente * b, y) || std::abs(y - chao) > folga) return false;
        }
    }
    return true;
}

} // namespace

Static<Ref<GerenteDoJet>> GerenteDoJet::s_Instancia;

void GerenteDoJet::NoBoot() {
    *s_Instancia = nullptr;
}

void GerenteDoJet::CriarSozinho() {
    if (!KelsaBoot::ProximaAtualizacao::CarretinhaJet) return;
    // Outside the game scene it hands itself over as the callback for entering it, and runs again
    // from the top then.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (*s_Instancia) return;
    // Lives and dies with the city scene: the trailer is spawned anew on each entry.
    *s_Instancia = SceneObject::create("Gerente do jet")->add<GerenteDoJet>();
}

void GerenteDoJet::onCreate() {
    m_Desde = Time::now();
    for (auto [acao, nome] : {std::pair{&m_Rampa, "Rampa"}, {&m_Tirar, "Tirar moto"}, {&m_Subir, "Subir no jet"}})
        *acao = SceneObject::create(nome, this);
}

void GerenteDoJet::onDestroy() {
    // Clears the reference only if it still points here, so a manager destroyed late cannot wipe
    // out its successor.
    if (*s_Instancia == Ref<GerenteDoJet>(this)) *s_Instancia = nullptr;
}

Ref<CarretinhaDoJet> GerenteDoJet::Carretinha() {
    return *s_Instancia ? s_Instancia->m_Carretinha : nullptr;
}

bool GerenteDoJet::TemLugar() {
    Vec3 posicao;
    Quat rotacao;
    return Vaga(posicao, rotacao);
}

// Can still return null: outside the game scene the creation is only postponed, and the spawn
// fails without a recipe or a free place. A spawn made here counts as an attempt but is not held
// back by the limit on the automatic ones.
Ref<CarretinhaDoJet> GerenteDoJet::Garantir() {
    if (!*s_Instancia) {
        CriarSozinho();
        if (!*s_Instancia) return nullptr;
    }
    if (!s_Instancia->m_Carretinha) s_Instancia->Nascer();
    return s_Instancia->m_Carretinha;
}

// Tries 16 directions, 22.5 degrees apart, on each ring in the order of `k_Distancias`, and takes
// the first free pose. On failure the outputs stay at the origin and identity.
bool GerenteDoJet::Vaga(Vec3& posicao, Quat& rotacao) {
    posicao = {};
    rotacao = Quat::identity();
    Vec3 base, rumo;
    const Ref<GaragemDoJogador> garagem = GaragemDoJogador::Instancia();
    if (const KelsaVeiculos::ZonaDaGaragem* zona = garagem ? garagem->ZonaPrincipal() : nullptr) {
        base = zona->Porta;
        rumo = zona->Saida.lengthSquared() > 0.01f ? zona->Saida.normalized() : Vec3::forward();
    } else if (const Ref<Transform> jogador = JogadorAtivo::Raiz()) {
        base = jogador->position();
        rumo = jogador->forward();
    } else {
        return false;
    }
    // The heading is flattened so the rings stay level; one pointing straight up or down leaves
    // nothing to normalize and falls back to world forward.
    const Vec3 d = rumo.flat().lengthSquared() > 1e-6f ? rumo.flat().normalized() : Vec3::forward();
    const Vec3 lado = cross(Vec3::up(), d);
    for (const float r : k_Distancias) {
        for (int j = 0; j < 16; ++j) {
            const Vec3 v = Quat::angleAxis(float(j) * 22.5f, Vec3::up()) * d;
            const Vec3 p = base + v * r;
            // Ahead of the door the trailer stands across the way out, elsewhere along it. The dot
            // is the cosine of the angle: 67.5 degrees gives 0.38 and stands across, 90 degrees
            // gives 0 and stands along.
            const Vec3 primeira = dot(d, v) > 0.2f ? lado : d;
            // Both ways round are tried because the check is not symmetric: it also wants free
            // space behind the trailer, which turning it may provide.
            for (const Vec3 frente : {primeira, -primeira}) {
                float chao = 0;
                if (!Livre(p, frente, chao)) continue;
                posicao = {p.x, chao + 0.05f, p.z};
                rotacao = Quat::look(frente, Vec3::up());
                return true;
            }
        }
    }
    return false;
}

// `p` is the centre of the wheels and `f` the way the hitch points. `chao` receives the ground
// height there, which the caller uses for the final position. The cheaper ground probes run before
// the box tests.
bool GerenteDoJet::Livre(Vec3 p, Vec3 f, float& chao) {
    if (!ChaoNaSonda(p, chao)) return false;
    const Quat giro = Quat::look(f, Vec3::up());
    const Vec3 frente = giro * Vec3::forward();
    constexpr std::array k_CantosX{-1.4f, 1.4f}, k_CantosZ{-3.2f, 3.4f};
    constexpr std::array k_DescargaX{-0.8f, 0.8f};
    constexpr std::array k_DescargaZ{-3.6f, -5.0f, -6.6f};
    if (!Plano(p, giro, k_CantosX, k_CantosZ, chao, 0.22f)) return false;
    // The strip behind, 3.6 to 6.6 m back, must be level too, with slightly more tolerance, for
    // the ramps and whatever comes down them.
    if (!Plano(p, giro, k_DescargaX, k_DescargaZ, chao, 0.25f)) return false;
    const Vec3 atras{p.x - 5.2f * frente.x, chao + 0.9f - 5.2f * frente.y, p.z - 5.2f * frente.z};
    if (Physics::overlapsAny(Probe::box(atras, {1.3f, 0.7f, 1.7f}, giro), k_Obstaculos, Triggers::Ignore)) return false;
    // Refuses a place with something solid overhead, such as a roof.
    if (Physics::raycast(p + Vec3(0, 0.5f, 0), Vec3::up(), 6, AguaDoMar::Solido, Triggers::Ignore)) return false;
    const Vec3 corpo{p.x + 0.1f * frente.x, chao + 1.05f + 0.1f * frente.y, p.z + 0.1f * frente.z};
    if (Physics::overlapsAny(Probe::box(corpo, {1.5f, 0.9f, 3.5f}, giro), k_Obstaculos, Triggers::Ignore)) return false;
    // In the sea area the ground must lie at least 0.1 m above the water: with the level at 0,
    // ground at 0.05 is refused and at 0.2 accepted.
    if (AguaDoMar::NoMar(p) && AguaDoMar::Nivel() > chao - 0.1f) return false;
    return true;
}

void GerenteDoJet::Nascer() {
    // Counted before anything can fail, so a missing recipe or a lack of space also uses up the
    // automatic attempts.
    ++m_Tentativas;
    const Asset<ReceitaDoJet> receita = ProdutoDoJet::Receita();
    if (!receita || !receita->Modelo) {
        Log::warning("[Jet] sem a receita do jet (Resources/Jet/ReceitaDoJet).");
        return;
    }
    Vec3 lugar;
    Quat giro;
    if (!Vaga(lugar, giro)) {
        Log::warning("[Jet] nao achei lugar livre para a carretinha do jet perto da garagem (tentativa {}).",
                     m_Tentativas);
        return;
    }
    const Ref<SceneObject> modelo = clone(receita->Modelo.get());
    modelo->setName("CarretinhaJet");
    const Ref<Transform> raiz = modelo->transform();
    const NosDoModelo nos = AcharNos(*raiz);
    if (nos.Engate && !nos.Rodas.empty()) {
        // The model's own axes are not relied on: its front is the flat direction from the wheels'
        // centre to the hitch. A hitch right above that centre gives no direction, and the
        // rotation is left alone.
        const Vec3 h = (nos.Engate->position() - nos.CentroDasRodas()).flat();
        if (h.lengthSquared() > 0.0001f)
            raiz->setRotation(Quat::fromTo(h.normalized(), giro * Vec3::forward()) * raiz->rotation());
        // Taken anew because the turn was about the root's pivot, which need not be the wheels'
        // centre, so the wheels may have moved.
        const Vec3 c = nos.CentroDasRodas();
        raiz->setPosition(raiz->position() + Vec3(lugar.x - c.x, 0, lugar.z - c.z));
    }
    float baixo = math::kInfinity;
    for (const Ref<Transform>& roda : nos.Rodas)
        for (const Ref<Renderer>& renderer : roda->getAllInChildren<Renderer>(Inactive::Include))
            baixo = math::min(baixo, renderer->bounds().min().y);
    // `lugar.y` is the ground plus 0.05, so this leaves the lowest wheel mesh 0.03 above the
    // ground. With ground at 10 and `baixo` at 9.5, the model rises by 10.05 - 0.05 + 0.03 - 9.5 =
    // 0.53. Without wheel meshes `baixo` stays infinite and the height is kept.
    if (baixo < math::kInfinity) raiz->setPosition(raiz->position() + Vec3(0, lugar.y - 0.05f + 0.03f - baixo, 0));
    TrocarAsRodas(modelo);

    const Ref<CarretinhaAvulsa> avulsa = Rebocavel(modelo);
    const Ref<CarretinhaDoJet> carretinha = avulsa ? modelo->add<CarretinhaDoJet>() : nullptr;
    if (avulsa && carretinha && carretinha->Montar()) {
        m_Carretinha = carretinha;
        return;
    }
    // Once the towed trailer is built it has a root of its own, and that has to go; destroying
    // only the model would leave the root behind. Before that, the model is all there is.
    const Ref<Transform> montada = avulsa ? avulsa->Raiz() : nullptr;
    destroyNow(montada ? montada->object() : modelo);
}

Ref<CarretinhaAvulsa> GerenteDoJet::Rebocavel(Ref<SceneObject> modelo) {
    // The component is added while the object is inactive so that the mass is set before it wakes.
    // `Pronta` is read right after activation, so the build has to finish inside that call.
    modelo->setActive(false);
    const Ref<CarretinhaAvulsa> avulsa = modelo->add<CarretinhaAvulsa>();
    avulsa->m_Massa = k_MassaCarregada;
    modelo->setActive(true);
    return avulsa->Pronta() ? avulsa : nullptr;
}

int GerenteDoJet::TrocarAsRodas(Ref<SceneObject> modelo) {
    // The wheel catalogue is not in the game yet, so the placeholders keep their own wheels.
    if (!modelo) return 0;
    const NosDoModelo nos = AcharNos(*modelo->transform());
    if (!nos.Engate || nos.Rodas.empty()) return 0;
    return 0;
}

void GerenteDoJet::NoQuadro() {
    const float agora = Time::unscaledNow();
    if (agora >= m_ProximaCena) {
        m_ProximaCena = agora + 1;
        m_NaCidade = KelsaBoot::CenaDeJogo::Ativa() && !KelsaBoot::CenaDeJogo::AntesDaCidade();
    }
    if (!m_NaCidade) return;
    if (!m_Carretinha) {
        if (agora < m_ProximaOlhada) return;
        m_ProximaOlhada = agora + 2;
        // Attempts come at least 2 s apart, and the limit lets the fifth through: the counter is
        // still 4 when tested. After that only `Garantir` can spawn it.
        if (ProdutoDoJet::NasceAoEntrar() && JogadorAtivo::Objeto() && Time::now() - m_Desde > 2 && m_Tentativas <= 4)
            Nascer();
        return;
    }
    OferecerAcoes();
}

void GerenteDoJet::OferecerAcoes() {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!jogador || PilotoDoJet::Pilotando() || Time::scale() <= 0) return;
    const Ref<JetSki> jet = m_Carretinha->Jet();
    const float agora = Time::unscaledNow();
    if (agora >= m_ProximoPerto) {
        m_ProximoPerto = agora + 0.2f;
        const Ref<Transform> raiz = m_Carretinha->Raiz();
        const auto perto = [&](const Ref<Transform>& alvo) {
            return alvo && (alvo->position() - jogador->position()).lengthSquared() <= 15 * 15;
        };
        // The jet is measured separately because it may be afloat far from its trailer. The result
        // is kept for 0.2 s.
        m_Perto = perto(raiz) || (jet && perto(jet->transform()));
    }
    if (!m_Perto) return;

    const auto moto = KelsaVeiculos::VeiculoDaGaragem::MotoMontada();
    const bool aPe = GaragemDoJogador::JogadorAPe();
    // Someone neither on foot nor on a bike, or busy with a job, gets no offers.
    if ((!aPe && !moto) || KelsaTrabalhos::Trabalhos::Ocupado()) return;
    // When riding, the distance is measured from the bike, not from the rider.
    const Vec3 p = moto ? moto->transform()->position() : jogador->position();
    if (m_Carretinha->DistanciaDaTraseira(p) <= 3.2f && m_Carretinha->Parada()) {
        AcaoNoLugar::Oferecer(this, AcaoNoLugar::Lugar, "CARRETINHA",
                              m_Carretinha->RampaAberta() ? "FECHAR RAMPA" : "ABRIR RAMPA",
                              {this, &GerenteDoJet::AcaoDaRampa});
        // Taking a bike off is offered only on foot, with the ramps practically down, a bike held
        // and none already coming off.
        if (aPe && !moto && m_Carretinha->RampaAberta() && m_Carretinha->Abertura() > 0.98f &&
            m_Carretinha->MotosPresas() > 0 && !m_Carretinha->TirandoMoto())
            AcaoNoLugar::Oferecer(m_Tirar.get(), AcaoNoLugar::Lugar, "MOTO PRESA", "TIRAR MOTO",
                                  {this, &GerenteDoJet::AcaoDeTirar});
        if (moto) return;
    }
    if (moto || !aPe) return;
    // The jet can be boarded only while it rests on the trailer or floats.
    if (!jet || (jet->Estado() != JetSki::Fase::NaCarretinha && jet->Estado() != JetSki::Fase::NaAgua)) return;
    const Ref<Transform> s = jet->Assento ? jet->Assento : jet->transform();
    const Vec3 ate = s->position() - jogador->position();
    if (ate.flat().length() >= 2.4f || std::abs(ate.y) >= 2.2f) return;
    // A refusal with a sentence is still offered, so that taking it tells him why (the police after him); an
    // empty one offers nothing.
    if (const std::optional<std::string> motivo = PilotoDoJet::PorQueNaoSobe(jet); !motivo || !motivo->empty())
        AcaoNoLugar::Oferecer(m_Subir.get(), AcaoNoLugar::Veiculo, "JET SKI", "SUBIR NO JET",
                              {this, &GerenteDoJet::AcaoDeSubir});
}

// No reason moves the ramps, a text is shown to the player, and an empty text does nothing at all.
void GerenteDoJet::AcaoDaRampa() {
    if (!m_Carretinha) return;
    const std::optional<std::string_view> motivo = m_Carretinha->PorQueNaoMexeNaRampa();
    if (!motivo)
        m_Carretinha->AlternarRampa();
    else if (!motivo->empty())
        AvisoDeAcao::Segurar(*motivo, 2);
}

// The player's position goes along with the request. A refusal without a text stays silent, as
// with the ramps.
void GerenteDoJet::AcaoDeTirar() {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!m_Carretinha || !jogador) return;
    std::string motivo;
    if (m_Carretinha->PodeTirarMoto(motivo))
        m_Carretinha->TirarMoto(jogador->position());
    else if (!motivo.empty())
        AvisoDeAcao::Segurar(motivo, 2);
}

void GerenteDoJet::AcaoDeSubir() {
    if (m_Carretinha && m_Carretinha->Jet()) PilotoDoJet::Subir(m_Carretinha->Jet());
}

} // namespace KelsaJet
