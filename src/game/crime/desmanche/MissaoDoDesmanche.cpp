// The chop shop as the mission runs it: the bike brought onto the bench, the hold-to-work loop with the battery first,
// the work place beside the bike, the sale, and the pile restored on a new entry into the city.

#include "engine/input/Keyboard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/CrouchAbility.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/PainelDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/SonsDaXJ6.h"
#include "game/crime/desmanche/BotaoDeSegurar.h"
#include "game/crime/desmanche/DesmancheDaXJ6.h"
#include "game/crime/desmanche/MaquinaDoMacarico.h"
#include "game/crime/desmanche/PontoPiscando.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/crime/roubo/AlarmeDaMoto.h"
#include "game/economy/Carteira.h"
#include "game/police/Captura.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <cmath>

namespace KelsaXJ6 {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaPersonagem::JogadorAtivo;
using KelsaVeiculos::GaragemDoJogador;
using KelsaVeiculos::VeiculoDaGaragem;

namespace {

// Scratch space for the box corners of LarguraDaMoto, overwritten for each mesh; nothing may count
// on its contents between calls.
Static<std::array<Vec3, 8>> s_Quinas;

Vec3 Plano(Vec3 v) {
    return {v.x, 0, v.z};
}

// Distance with the height left out, so a part high on the bike is as near as one on the floor
// below it.
float NoPlano(Vec3 a, Vec3 b) {
    return Plano(a - b).length();
}

bool AtivoEHabilitado(const Behaviour* b) {
    return b && b->isActiveAndEnabled();
}

/// A collider that the work place may overlap or stand on: a moving body, the player, a garage vehicle, the pile.
bool Ignorado(const Collider& c, const Transform* jogador, const Transform* pilha) {
    // A kinematic body, or a collider without a body, does not pass here and blocks the place,
    // unless one of the tests below lets it through.
    if (const Ref<RigidBody> corpo = c.body(); corpo && !corpo->isKinematic()) return true;
    const Transform* t = c.transform().get();
    if (jogador && (t == jogador || t->isChildOf(jogador))) return true;
    if (pilha && (t == pilha || t->isChildOf(pilha))) return true;
    return bool(c.getInParent<VeiculoDaGaragem>(Inactive::Include));
}

} // namespace

// The bench and what stands on it.

Ref<VeiculoDaGaragem> MissaoDaXJ6::AcharSuaMoto() const {
    // Keeps the nearest bike that the register holds as stolen. The search starts at 4.5 m and
    // only a smaller distance wins, so a bike at 4.5 m or more is not found, and of two at the
    // same distance the first in the list stays.
    if (!Locais) return nullptr;
    Ref<VeiculoDaGaragem> melhor;
    float perto = 4.5f;
    for (const Ref<VeiculoDaGaragem>& v : VeiculoDaGaragem::Todos()) {
        if (!v || !RegistroDaXJ6::Tem(v->Id()) || !RegistroDaXJ6::Furtada(v->Id())) continue;
        const float d = distance(v->Centro(), Locais->Desmanche);
        if (d < perto) {
            perto = d;
            melhor = v;
        }
    }
    return melhor;
}

// Same nearest-within-4.5 m search as AcharSuaMoto, but for vehicles that do not count as stolen
// for the police. One standing in a garage zone is passed over, even when that zone reaches the
// bench.
Ref<VeiculoDaGaragem> MissaoDaXJ6::AcharVeiculoProprio() const {
    if (!Locais) return nullptr;
    const Ref<GaragemDoJogador> garagem = GaragemDoJogador::Instancia();
    Ref<VeiculoDaGaragem> melhor;
    float perto = 4.5f;
    for (const Ref<VeiculoDaGaragem>& v : VeiculoDaGaragem::Todos()) {
        if (!v || RegistroDaXJ6::RoubadaParaAPolicia(v->Id())) continue;
        const Vec3 c = v->Centro();
        if (garagem && garagem->ZonaQueContem(c)) continue;
        const float d = distance(c, Locais->Desmanche);
        if (d < perto) {
            perto = d;
            melhor = v;
        }
    }
    return melhor;
}

// Reports the circle that the bench takes up. The out values are filled as soon as there is a
// mission, even when the answer is false, so a caller must go by the result. A pile widens the
// circle to its own reach plus 0.8 m: a reach of 2.0 gives 2.8, unless k_PertoDaPeca is larger.
bool MissaoDaXJ6::BancadaEmUso(Vec3& centro, float& raio) {
    const Ref<MissaoDaXJ6> m = Instancia();
    if (!m) return false;
    centro = m->Locais ? m->Locais->Desmanche : m->transform()->position();
    raio = k_PertoDaPeca;
    if (m->m_NaBancada && m->m_NaBancada->isActiveAndEnabled()) return true;
    if (!AtivoEHabilitado(m->m_Desmanche.get())) return false;
    raio = std::max(raio, m->m_Desmanche->AlcanceDaPilha(centro) + 0.8f);
    return true;
}

// The tests go from the most pressing down: a chase stops everything, then an open batch is either
// sold when all its parts are off or must be finished, and only then is a new bike looked for. A
// rider is first asked to get off; EsperarDescer calls this method again once he stands.
void MissaoDaXJ6::AoDesmanchar() {
    if (DinheiroSujo::Perseguido()) return Aviso("DESPISTE A POLÍCIA ANTES DO DESMANCHE");
    if (RegistroDaXJ6::Desmontando()) {
        if (RegistroDaXJ6::Pecas() >= DesmancheDaXJ6::k_Grupos) return ExecutarDesmanche();
        return Aviso("TERMINE O DESMANCHE DA MOTO QUE ESTÁ NA BANCADA.");
    }
    if (m_NaBancada) return;
    const Ref<VeiculoDaGaragem> moto = AcharSuaMoto();
    if (!moto) return;
    if (const Ref<RigidBody> corpo = moto->Corpo(); corpo && corpo->velocity().length() > 1)
        return Aviso("PARE A MOTO NA ÁREA DO DESMANCHE");
    const Ref<LqmBikeDriveSource> ponte = moto->Moto();
    if (ponte && ponte->Montado()) {
        m_Descendo = true;
        // The request to get off may never be met, for example for want of room, so the wait ends
        // after 6 seconds with a message.
        m_DescerAte = Time::now() + 6;
        ponte->PedirDescer();
        return;
    }
    if (EstaAPe(JogadorAtivo::Objeto()))
        PorNaBancada(moto);
    else
        Aviso("TERMINE DE DESCER DA MOTO PRIMEIRO");
}

// Second half of AoDesmanchar for a player who was riding. It does nothing until the vehicle has
// no rider, the player is on foot and the bike's own state says so too; acting on just one of
// these could move the bike while he is still getting off.
void MissaoDaXJ6::EsperarDescer() {
    if (!m_Descendo) return;
    if (Time::now() > m_DescerAte) {
        m_Descendo = false;
        Aviso("PARE OU REPOSICIONE A MOTO PARA TER ESPAÇO PARA DESCER.");
    }
    const Ref<VeiculoDaGaragem> moto = AcharSuaMoto();
    if (!moto) {
        m_Descendo = false;
        return;
    }
    const Ref<LqmBikeDriveSource> ponte = moto->Moto();
    if (moto->Pilotado() || !EstaAPe(JogadorAtivo::Objeto()) ||
        (ponte && ponte->State() != LqmBikeDriveSource::RideState::OnFoot))
        return;
    // Cleared before AoDesmanchar is called, since that call may raise the flag again for a new
    // wait.
    m_Descendo = false;
    Destravar();
    Fechar();
    m_ProximaOlhada = 0;
    AtualizarContexto();
    if (!m_NaBancada && !RegistroDaXJ6::Desmontando()) AoDesmanchar();
}

// Stands the bike on the bench point and marks it as being taken apart. The battery's time starts
// from zero here, so time spent on an earlier bike does not carry over.
void MissaoDaXJ6::PorNaBancada(Ref<VeiculoDaGaragem> moto) {
    if (!moto || !Locais) return;
    const Vec3 ponto = Locais->Desmanche;
    const float rumo = Locais->RumoDoDesmanche;
    // A bike with a drive source is placed through it rather than by its transform alone; only a
    // vehicle without one gets the bare pose.
    if (const Ref<LqmBikeDriveSource> ponte = moto->Moto())
        ponte->RecolocarEmPe(ponto, rumo);
    else
        moto->transform()->setPose(ponto, Quat::euler(0, rumo, 0));
    // The marker is looked for before it is added, so a bike that already carries one does not get
    // a second.
    Ref<MotoDaMissaoXJ6> trava = moto->object()->get<MotoDaMissaoXJ6>();
    if (!trava) trava = moto->object()->add<MotoDaMissaoXJ6>();
    trava->EmDesmanche = true;
    m_NaBancada = moto;
    m_TempoDaBateria = 0;
    m_CortandoBateria = false;
    m_ProximaOlhada = 0;
    AtualizarContexto();
    Aviso("MOTO NA BANCADA. VÁ ATÉ O PONTO PISCANDO E SEGURE DESMANCHAR.", true);
    Log::info("[XJ6] desmanche: {} na bancada ({:.1f}, {:.1f}, {:.1f}), travada para montar.", moto->Id(), ponto.x,
              ponto.y, ponto.z);
}

// The work step.

bool MissaoDaXJ6::SegurandoDesmanche() const {
    if (m_Segurar && m_Segurar->Segurando()) return true;
    return TeclaDoDesmanche();
}

// E does not count while the market or the panel is open, so a key pressed there cannot cut.
bool MissaoDaXJ6::TeclaDoDesmanche() const {
    return Keyboard::held(Key::E) && !MercadoAberto() && !(m_UI && m_UI->Aberto());
}

// One step of the chop shop. The running cut goes first, then the torch, the blinking point and
// the button are set from the state it left, and a new hold may start last. Without a player or
// places only the wait for the dismount goes on.
void MissaoDaXJ6::AtualizarDesmanche(Ref<SceneObject> jogador) {
    // The bike can be turned off or removed by something else while it stands on the bench;
    // without this the battery step would go on with a bike that is gone.
    if (m_NaBancada && !m_NaBancada->isActiveAndEnabled()) {
        m_NaBancada = nullptr;
        m_CortandoBateria = false;
    }
    if (!jogador || !Locais) return EsperarDescer();
    const Vec3 eu = jogador->transform()->position();
    const Vec3 desmanche = Locais->Desmanche;
    const bool pilha = m_Desmanche && RegistroDaXJ6::Desmontando() && RegistroDaXJ6::Pecas() < DesmancheDaXJ6::k_Grupos;
    const bool pendente = Estado == Fase::Procurar && (m_NaBancada || pilha);
    const bool perigo = DinheiroSujo::Perseguido() || ZavivuvAzuv::Captura::Prendendo();

    if (m_Cortando) {
        // Danger or more than 7 m from the bench breaks the work off even with the button held,
        // and so comes before the test of the hold. Letting go only pauses.
        if (perigo || distance(eu, desmanche) > 7)
            InterromperDesmanche();
        else if (SegurandoDesmanche())
            AvancarCorte();
        else
            PararDeSegurar();
    }

    const float distancia = distance(eu, desmanche);
    const bool perto = pendente && distancia < k_LongeDoDesmanche && EstaAPe(jogador);
    // A drone's flight covers the game too, and its E makes the drone climb.
    const bool telas = MercadoAberto() || (m_UI && m_UI->Aberto()) || KelsaDrone::ControleDoDrone::Atual();
    bool oferecer = pendente && !perigo && NoPlano(eu, AlvoDaVez()) < k_PertoDaPeca && perto && !telas;
    // Another interaction hides the button, but his own cut or walk to the part must not: the
    // button has to stay up for the hold to go on.
    oferecer = oferecer && (!Interagindo() || m_Cortando || m_AndandoParaPeca);

    // The torch leaves the hand when the player is 8.5 m or more from the machine's outlet, even
    // if the bench is near: at 8 m he holds it, at 9 m he does not. A borrowed pose is left alone,
    // as its borrower decides what is in the hand.
    if (m_Pose && !PoseEmprestada)
        m_Pose->MacaricoNaMao =
            perto && distancia < 14 &&
            (!m_Maquina || distance(eu, m_Maquina->Saida()->position()) < MaquinaDoMacarico::Alcance);

    const bool ponto = pendente && distancia < k_LongeDoDesmanche;
    // Made once, the first time there is work to show. After that it is told each time whether to
    // show, so it also goes out when the work ends or the player walks off.
    if (!m_Ponto && pendente) m_Ponto = PontoPiscando::Criar();
    if (m_Ponto) m_Ponto->Mostrar(ponto, ponto ? PontoDaVez() : Vec3());

    if (!m_Segurar && oferecer) m_Segurar = BotaoDeSegurar::Criar();
    bool comecou = false;
    if (m_Segurar) {
        // A held E looks on the button as a finger on it does.
        m_Segurar->Forcar = TeclaDoDesmanche();
        if (oferecer) {
            m_Segurar->Mostrar(TextoDaVez(), ProgressoDaVez());
            // The three flags keep a hold that lasts many frames from starting again in each of
            // them.
            if (SegurandoDesmanche() && !m_Cortando && !m_AndandoParaPeca && !m_Aproximando) {
                ComecarASegurar(jogador);
                comecou = true;
            }
        } else {
            m_Segurar->Esconder();
        }
    }
    // A walk to the part lasts only while the hold does and the point can be seen. The walk begun
    // just above is left out of this test, so it gets at least until the next call.
    if (!comecou && m_AndandoParaPeca && (!SegurandoDesmanche() || !(m_Ponto && m_Ponto->Visivel()))) PararDeSegurar();
    EsperarDescer();
}

// The bike on the bench comes before the pile here and in the methods below, since the battery is
// the first step. AtualizarDesmanche measures the player's flat distance to this point to decide
// on the button.
Vec3 MissaoDaXJ6::AlvoDaVez() const {
    if (m_NaBancada) return m_NaBancada->Centro();
    if (m_Desmanche) return m_Desmanche->Alvo();
    return Locais ? Locais->Desmanche : transform()->position();
}

Vec3 MissaoDaXJ6::PontoDaVez() const {
    if (m_NaBancada) return m_NaBancada->Centro() + Vec3(0, 0.48f, 0);
    if (m_Desmanche) {
        const Bounds b = m_Desmanche->PecaDaVez();
        // Above the top of the part's box rather than its centre, so the point is not buried in a
        // large part: a top at 0.90 puts it at 1.06.
        return {b.center.x, b.max().y + 0.16f, b.center.z};
    }
    return (Locais ? Locais->Desmanche : transform()->position()) + Vec3(0, 1, 0);
}

// Where the torch touches. For the battery the side comes from m_LadoDaBateria, and for a part
// from m_Fixo, the spot where the mechanic stands, so both must be set before a cut begins;
// LugarDeTrabalho and the start of the hold see to the near case.
Vec3 MissaoDaXJ6::ContatoDaVez() const {
    if (m_NaBancada) {
        Vec3 lado = Plano(m_NaBancada->transform()->right());
        lado = lado.length() > 0.00001f ? lado.normalized() : Vec3();
        return m_NaBancada->Centro() + lado * (0.17f * float(m_LadoDaBateria)) + Vec3(0, 0.08f, 0);
    }
    if (m_Desmanche) return m_Desmanche->Contato(m_Fixo);
    return Locais ? Locais->Desmanche : transform()->position();
}

std::string_view MissaoDaXJ6::TextoDaVez() {
    // The clamp keeps a finished batch on the last name instead of reading past the end. With 2
    // parts off, n is 2 and the text begins with PEÇA 3/8.
    const int n = std::clamp(RegistroDaXJ6::Pecas(), 0, DesmancheDaXJ6::k_Grupos - 1);
    const int chave = m_NaBancada ? -1 : n;
    // The text is built anew only when the step changes; -1 is the battery, which no part index
    // can equal. The view returned points into m_TextoDaVez and holds until the next change.
    if (chave != m_TextoDaEtapa) {
        m_TextoDaEtapa = chave;
        m_TextoDaVez = m_NaBancada ? std::string("BATERIA")
                                   : fmt::format("PEÇA {}/8 · {}", n + 1, DesmancheDaXJ6::Nomes[size_t(n)]);
    }
    return m_TextoDaVez;
}

float MissaoDaXJ6::ProgressoDaVez() const {
    if (m_NaBancada) return std::clamp(m_TempoDaBateria / k_TempoDaBateria, 0.0f, 1.0f);
    if (m_Desmanche) return m_Desmanche->Progresso();
    return 0;
}

// Where the mechanic stands.

float MissaoDaXJ6::LarguraDaMoto(Vec3 o, Vec3 a, Vec3 f, float L) {
    std::array<Vec3, 8>& quinas = *s_Quinas;
    float maior = 0;
    for (const Ref<MeshRenderer>& r : m_MalhasDaMoto) {
        if (!r || !r->isActiveAndEnabled() || !r->mesh()) continue;
        const Bounds local = r->mesh()->bounds();
        const Transform& t = *r->transform();
        float lado = -1e9f, baixo = 1e9f, alto = -1e9f, de = 1e9f, ate = -1e9f;
        for (int i = 0; i < 8; ++i) {
            quinas[size_t(i)] = t.transformPoint(local.corner(i));
            const Vec3 d = quinas[size_t(i)] - o;
            lado = std::max(lado, dot(d, a));
            baixo = std::min(baixo, d.y);
            alto = std::max(alto, d.y);
            de = std::min(de, dot(d, f));
            ate = std::max(ate, dot(d, f));
        }
        // Only what the mechanic's body could hit counts: boxes that touch the stretch from L -
        // 0.5 to L + 0.5 and the heights from 0.3 to 1.6 above o. With L at 0.4, a box from -0.3
        // to 0 along the bike counts, one from -0.6 to -0.2 does not. A box that touches the
        // stretch counts with its full width.
        if (ate >= L - 0.5f && de <= L + 0.5f && baixo <= 1.6f && alto >= 0.3f) maior = std::max(maior, lado);
    }
    return maior;
}

// Looks for ground first, then for room to stand on it. The ray runs from 2 m above p to 2 m
// below, and the highest fairly level surface that is not ignored is the ground. One more than 1 m
// off p, such as a roof or a drop, rules the place out.
bool MissaoDaXJ6::LugarDoMecanicoLivre(Vec3 p) const {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    const Transform* pilha = m_Desmanche ? m_Desmanche->transform().get() : nullptr;
    std::array<RayHit, 16> toques;
    const int n =
        Physics::raycastAll(p + Vec3(0, 2, 0), Vec3::down(), toques, 4, Physics::kDefaultMask, Triggers::Ignore);
    std::optional<float> chao;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = toques[size_t(i)];
        if (h.normal.y < 0.7f || !h.collider || Ignorado(*h.collider, jogador.get(), pilha)) continue;
        if (!chao || h.point.y > *chao) chao = h.point.y;
    }
    if (!chao || std::abs(*chao - p.y) > 1) return false;
    std::array<Ref<Collider>, 16> achados;
    // The capsule starts from 0.45 above the ground with a radius of 0.3, which leaves the floor
    // itself and low edges out of the test.
    const int k = Physics::overlap(Probe::capsule({p.x, *chao + 0.45f, p.z}, {p.x, *chao + 1.6f, p.z}, 0.3f), achados,
                                   Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < k; ++i)
        if (achados[size_t(i)] && !Ignorado(*achados[size_t(i)], jogador.get(), pilha)) return false;
    return true;
}

// Finds where the mechanic stands and which way he faces. Six places are tried: three on the
// player's side, each 0.25 m farther out, then three on the other side. The first free one wins.
// On false, ponto and giro are not set.
bool MissaoDaXJ6::LugarDeTrabalho(Vec3& ponto, Quat& giro) {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    const Transform* ref = m_NaBancada   ? m_NaBancada->transform().get()
                           : m_Desmanche ? m_Desmanche->transform().get()
                                         : nullptr;
    if (!ref || !jogador || !Locais) return false;
    Vec3 direita = Plano(ref->right());
    direita = direita.length() < 0.00001f ? Vec3() : direita.normalized();
    const Vec3 comprimento = cross(direita, Vec3::up());
    const Vec3 origem = ref->position();
    const int s = dot(jogador->position() - origem, direita) < 0 ? -1 : 1;

    // The list is filled anew on each search, because parts come off between one hold and the next
    // and LarguraDaMoto must measure only what is still there.
    m_MalhasDaMoto.clear();
    if (m_NaBancada) {
        for (const Ref<MeshRenderer>& r : m_NaBancada->object()->getAllInChildren<MeshRenderer>())
            if (DesmancheDaXJ6::Visivel(r->transform().get(), ref)) m_MalhasDaMoto.push_back(r);
    } else {
        std::vector<Ref<Renderer>> montados;
        m_Desmanche->RenderersMontados(montados);
        for (const Ref<Renderer>& r : montados)
            if (const Ref<MeshRenderer> m = r->object()->get<MeshRenderer>()) m_MalhasDaMoto.push_back(m);
    }

    const float chao = Locais->Desmanche.y;
    for (int i = 0; i < 6; ++i) {
        const int h = i < 3 ? s : -s;
        Vec3 contato;
        if (m_NaBancada) {
            // Set before ContatoDaVez, which reads it. It keeps the side of the place that is
            // chosen, so the cut later touches the battery from where the mechanic stands.
            m_LadoDaBateria = h;
            contato = ContatoDaVez();
        } else {
            // The point 3 m out on side h takes the place of the mechanic, whose spot is not known
            // yet; ContatoDaVez passes m_Fixo for the same purpose.
            contato = m_Desmanche->Contato(m_Desmanche->Alvo() + direita * (3.0f * float(h)));
        }
        const float L = dot(contato - origem, comprimento);
        const Vec3 lado = direita * float(h);
        const float W = LarguraDaMoto(origem, lado, comprimento, L);
        const float E = dot(contato - origem, lado);
        const float folga = contato.y - chao > 0.8f ? 0.76f : 0.7f;
        // He must be far enough from both the contact (E) and the widest part near him (W). At the
        // battery with E 0.17, W 0.40 and a low contact, that is the larger of 0.95 and 1.10, so
        // 1.10, and the next tries are at 1.35 and 1.60.
        const float precisa = std::max(E + (m_NaBancada ? 0.78f : 0.55f), W + folga) + 0.25f * float(i % 3);
        Vec3 candidato = origem + comprimento * L + lado * precisa;
        candidato.y = chao;
        if (!LugarDoMecanicoLivre(candidato)) continue;
        if (i % 3 == 0)
            Log::info("[XJ6] desmanche: lugar de trabalho a {:.2f} m do eixo da moto (corte a {:.2f}, moto montada ate "
                      "{:.2f} na altura do corpo).",
                      precisa, E, W);
        const Vec3 olhar = Plano(contato - candidato);
        // With the contact less than 0.1 m away on the plane there is no direction to look in, so
        // the player's own rotation stays.
        giro = olhar.lengthSquared() > 0.01f ? Quat::look(olhar) : jogador->rotation();
        ponto = candidato;
        return true;
    }
    return false;
}

// The work loop.

void MissaoDaXJ6::ComecarASegurar(Ref<SceneObject> jogador) {
    Vec3 lugar;
    Quat giro;
    if (!LugarDeTrabalho(lugar, giro)) {
        Aviso("SEM ESPAÇO PARA TRABALHAR AQUI. TIRE O QUE ESTÁ NO CAMINHO.");
        return;
    }
    Travar(true);
    const Ref<Transform> raiz = jogador ? jogador->transform() : nullptr;
    if (raiz && NoPlano(raiz->position(), lugar) <= 0.35f) {
        // Must be set before ComecarCorte, which measures the height of the contact from it and,
        // for a part, picks the contact by it.
        m_Fixo = NoChaoDoMecanico(raiz->position());
        m_RotacaoFixa = giro;
        raiz->setRotation(giro);
        ComecarCorte();
        return;
    }
    if (m_Locomocao) {
        m_ConferirParadoEm = 0;
        m_PosAnterior = raiz ? raiz->position() : Vec3();
        m_AndandoParaPeca = true;
        if (IniciarCaminhada(lugar, giro)) return;
        m_AndandoParaPeca = false;
    }
    Destravar();
}

void MissaoDaXJ6::ComecarCorte() {
    m_AndandoParaPeca = false;
    const Vec3 contato = ContatoDaVez();
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    m_Agachar = jogador ? jogador->getInChildren<onfoot::CrouchAbility>() : nullptr;
    // He crouches for a contact less than 0.85 m above his feet: at 0.5 he does, at 1.0 he stays
    // up. m_Agachou records only a crouch begun here, so PararAgachamento does not end one that
    // the player was already in.
    if (m_Agachar && !m_Agachar->isActive() && contato.y - m_Fixo.y < 0.85f)
        m_Agachou = m_Agachar->tryStart({.skipCheck = true});
    if (m_Pose) {
        m_Pose->Alvo = contato;
        m_Pose->Ativa = true;
        m_Pose->Soldando = true;
        m_Pose->ArmandoBomba = false;
        m_Pose->Progresso = ProgressoDaVez();
    }
    if (m_NaBancada)
        m_CortandoBateria = true;
    else if (m_Desmanche)
        m_Desmanche->Comecar();
    m_Cortando = true;
}

// One frame of cutting. The battery is timed here and the parts are timed by the pile. When a part
// comes off the cut ends in full; a hold that goes on starts the next part through
// ComecarASegurar, which looks for a new place to stand.
void MissaoDaXJ6::AvancarCorte() {
    if (m_Pose) {
        m_Pose->Ativa = true;
        m_Pose->Soldando = true;
        m_Pose->Progresso = ProgressoDaVez();
    }
    if (m_Sons) m_Sons->Solda(m_Pose ? m_Pose->Alvo : ContatoDaVez(), true);
    if (m_CortandoBateria) {
        m_TempoDaBateria += Time::delta();
        if (m_TempoDaBateria >= k_TempoDaBateria) TerminarBateria();
        return;
    }
    if (m_Desmanche && m_Desmanche->Avancar(Time::delta())) {
        FimDoCorte();
        if (m_Sons && Locais) m_Sons->Metal(Locais->Desmanche);
        m_ProximaOlhada = 0;
        AtualizarContexto();
        if (RegistroDaXJ6::Pecas() > 7) Aviso("MOTO DESMANCHADA! VENDA AS PEÇAS.", true);
    }
}

void MissaoDaXJ6::PararDeSegurar() {
    if (m_AndandoParaPeca) PararCaminhada();
    m_AndandoParaPeca = false;
    m_Aproximando = false;
    // While he was still walking no cut had begun, so there is only the lock to give back.
    if (!m_Cortando) return Destravar();
    // The battery's time stays, and so does the part's: the next hold goes on from there.
    if (m_Desmanche) m_Desmanche->Pausar();
    FimDoCorte();
}

// The common end of a cut, whether it was finished or let go. It leaves m_TempoDaBateria as it is,
// which is what lets a battery cut go on later.
void MissaoDaXJ6::FimDoCorte() {
    m_Cortando = false;
    m_CortandoBateria = false;
    if (m_Pose) m_Pose->Parar();
    if (m_Sons) m_Sons->Solda(Locais ? Locais->Desmanche : Vec3(), false);
    PararAgachamento();
    Destravar();
}

void MissaoDaXJ6::InterromperDesmanche() {
    // Read before the flag is cleared below; after that it could no longer be told that the T has
    // to be put away.
    if (m_IndoAMicha)
        if (const Ref<AnimacaoDoT> t = AnimacaoDoT::Instancia()) t->Guardar();
    m_CortandoBateria = false;
    m_Cortando = false;
    m_AndandoParaPeca = false;
    m_Aproximando = false;
    m_IndoAMicha = false;
    PararCaminhada();
    PararAgachamento();
    if (m_Desmanche) m_Desmanche->Interromper();
    if (m_Sons) m_Sons->Solda(Locais ? Locais->Desmanche : Vec3(), false);
    if (m_Pose) m_Pose->Parar();
    Destravar();
}

void MissaoDaXJ6::PararAgachamento() {
    if (m_Agachar && m_Agachou && m_Agachar->isActive()) m_Agachar->tryStop();
    m_Agachou = false;
    m_Agachar = nullptr;
}

// Turns the bike into the pile. The alarm is shut off and the pile prepared while the bike's
// object still exists, and the id is copied because it is needed after the bike is gone. The
// garage is saved last, with the bike gone and the batch open.
void MissaoDaXJ6::TerminarBateria() {
    FimDoCorte();
    if (!m_NaBancada) return;
    const Ref<VeiculoDaGaragem> moto = m_NaBancada;
    const std::string id = moto->Id();
    const bool alarme = AlarmeDaMoto::Desligar(moto->object(), "bateria tirada no desmanche");
    const Ref<DesmancheDaXJ6> pilha = ModeloDesmanche(id);
    // A pile that lacks a part would take the bike and give nothing back: the bike stays on the bench.
    if (!pilha || !pilha->Completo()) {
        Aviso("PEÇAS DESSE MODELO INDISPONÍVEIS.");
        m_NaBancada = nullptr;
        return;
    }
    RegistroDaXJ6::ComecarDesmanche(id);
    // A bike that is no longer his starts no batch, and is not taken either.
    if (!RegistroDaXJ6::Desmontando()) {
        m_NaBancada = nullptr;
        return;
    }
    m_Desmanche = pilha;
    pilha->Preparar(moto->object());
    m_NaBancada = nullptr;
    moto->object()->setActive(false);
    destroy(moto->object().get());
    if (const Ref<GaragemDoJogador> garagem = GaragemDoJogador::Instancia()) garagem->Salvar();
    if (m_Sons && Locais) m_Sons->Metal(Locais->Desmanche);
    m_ProximaOlhada = 0;
    AtualizarContexto();
    Aviso(alarme ? "BATERIA FORA: O ALARME PAROU. AGORA AS PEÇAS." : "BATERIA FORA. AGORA AS PEÇAS.", true);
    Log::info("[XJ6] desmanche: bateria tirada{}; {} virou as 8 pecas na bancada.", alarme ? " (o alarme parou)" : "",
              id);
}

// The pile's model.

Ref<DesmancheDaXJ6> MissaoDaXJ6::ModeloDesmanche(std::string_view id) {
    // Looks in order at the current pile, a template named after the id, the models held by the
    // mission and, for the register's own id, the default model. The current pile comes first so
    // that a pile being worked on is not loaded again.
    if (id.empty()) return nullptr;
    if (m_Desmanche && m_Desmanche->Modelo == id) return m_Desmanche;
    if (ModeloDefinido(id)) {
        const std::string caminho = std::string(PastaDoDesmanche) + std::string(id);
        if (const Ref<SceneObject> molde = Resources::loadTemplate(caminho)) {
            // The mission owns the copy it loaded and keeps one at a time, so the earlier one is
            // destroyed before it is replaced.
            if (m_DesmancheCarregado) destroy(m_DesmancheCarregado->object().get());
            const Ref<SceneObject> copia = clone(molde.get());
            copia->setName(molde->name());
            m_DesmancheCarregado = copia->get<DesmancheDaXJ6>();
            if (m_DesmancheCarregado) return m_DesmancheCarregado;
        }
    }
    for (const Ref<DesmancheDaXJ6>& d : m_ModelosDesmanche)
        if (d && d->Modelo == id) return d;
    if (id == RegistroDaXJ6::Id) return m_ModeloDesmanche;
    return nullptr;
}

bool MissaoDaXJ6::ModeloDefinido(std::string_view id) {
    // The stored model comes from an editable file: only a stolen bike's plain id may name a resource.
    if (!RegistroDaXJ6::Eh(id)) return false;
    // With only letters, digits and underscores left, an id cannot lead out of the folder: one
    // with a slash or a dot is refused. The name must then also be among the templates that exist.
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    const std::string caminho = std::string(PastaDoDesmanche) + std::string(id);
    for (const std::string& definido : Resources::listTemplates(PastaDoDesmanche))
        if (definido == caminho) return true;
    return false;
}

// The sale.

void MissaoDaXJ6::ExecutarDesmanche() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (DinheiroSujo::Perseguido() || !jogador || !Locais || !m_UI) return;
    // The player may have moved since the last part came off, so distance and footing are tested
    // here again before the panel opens.
    if (distance(jogador->transform()->position(), Locais->Desmanche) > 6 || !EstaAPe(jogador)) return;
    if (RegistroDaXJ6::Pecas() < DesmancheDaXJ6::k_Grupos) return;
    std::string nome = "moto";
    if (const auto catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar())
        if (const auto* v = catalogo->Achar(RegistroDaXJ6::Base(RegistroDaXJ6::Desmanchada())); v && !v->Nome.empty())
            nome = v->Nome;
    const Ref<MissaoDaXJ6> eu(this);
    m_UI->Venda(nome, RegistroDaXJ6::ValorDoLote(),
                [eu](bool dobro) {
                    // The callback may run after this method has returned, so it tests the mission
                    // before using it and answers with an error text if it is gone.
                    return eu ? eu->VenderPecas(dobro) : std::optional<std::string>("NÃO FOI POSSÍVEL VENDER AS PEÇAS");
                },
                {this, &MissaoDaXJ6::PainelDesmanche});
}

// Returns nothing on success and the text of the error otherwise. A chase stops only the plain
// sale, not the double one. The pile is let go only after the register has accepted the sale, so a
// refused one leaves the parts on the bench.
std::optional<std::string> MissaoDaXJ6::VenderPecas(bool dobro) {
    if (!dobro && DinheiroSujo::Perseguido()) return std::string("DESPISTE A POLÍCIA ANTES DE VENDER");
    const int valor = dobro ? RegistroDaXJ6::ValorEmDobro() : RegistroDaXJ6::ValorDoLote();
    if (!RegistroDaXJ6::Vender(dobro)) return std::string("NÃO FOI POSSÍVEL VENDER AS PEÇAS");
    SoltarDesmanche();
    Fechar();
    const std::string quanto = KelsaEconomia::Carteira::Formatar(valor);
    Aviso(dobro ? fmt::format("PEÇAS VENDIDAS EM DOBRO! +{} EM DINHEIRO SUJO", quanto)
                : fmt::format("PEÇAS VENDIDAS! +{} EM DINHEIRO SUJO", quanto),
          true);
    if (m_Sons) m_Sons->Concluiu();
    m_NascerAte = Time::now() + 20;
    return std::nullopt;
}

// Only the copy loaded from a template is destroyed with its object; a model that the mission
// holds keeps its object and can serve another batch.
void MissaoDaXJ6::SoltarDesmanche() {
    if (!m_Desmanche) return;
    m_Desmanche->Destruir();
    if (m_Desmanche == m_DesmancheCarregado) {
        destroy(m_DesmancheCarregado->object().get());
        m_DesmancheCarregado = nullptr;
        if (const Ref<GaragemDoJogador> garagem = GaragemDoJogador::Instancia()) garagem->PedirDescarga();
    }
    m_Desmanche = nullptr;
}

void MissaoDaXJ6::PainelDesmanche() {
    Fechar();
    m_ProximaOlhada = 0;
    AtualizarContexto();
}

void MissaoDaXJ6::RestaurarDesmanche() {
    const std::string id = RegistroDaXJ6::Desmanchada();
    const Ref<DesmancheDaXJ6> pilha = ModeloDesmanche(id);
    if (!pilha || !pilha->Completo()) {
        Log::warning("[XJ6] Desmanche salvo de '{}' sem pecas preparadas: cancelado.", id);
        // An open batch makes AoDesmanchar turn down every other bike, and without a complete pile
        // this one could not be finished, so it is cancelled.
        RegistroDaXJ6::CancelarDesmanche();
        return;
    }
    m_Desmanche = pilha;
    // No bike is passed, since TerminarBateria destroyed it when the batch began.
    pilha->Preparar(nullptr);
}

// Walks the player to the pile with a simpler search than LugarDeTrabalho: the distance is taken
// from the contact alone, at 0.55, 0.85 and 1.15 m, first on his side and then on the other. Only
// the first free place is tried, and each way out with false gives the lock back.
bool MissaoDaXJ6::ComecarCaminhada() {
    Fechar();
    Travar(true);
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    if (!m_Locomocao || !m_Desmanche || !jogador || !Locais) {
        Destravar();
        return false;
    }
    Vec3 direita = Plano(m_Desmanche->transform()->right());
    direita = direita.length() < 0.00001f ? Vec3() : direita.normalized();
    const int s = dot(jogador->position() - m_Desmanche->transform()->position(), direita) < 0 ? -1 : 1;
    for (int i = 0; i < 6; ++i) {
        const Vec3 lado = direita * float(i < 3 ? s : -s);
        const Vec3 contato = m_Desmanche->Contato(m_Desmanche->Alvo() + lado * 3.0f);
        Vec3 candidato = contato + lado * (0.55f + 0.3f * float(i % 3));
        candidato.y = Locais->Desmanche.y;
        if (!LugarDoMecanicoLivre(candidato)) continue;
        const Vec3 olhar = Plano(contato - candidato);
        if (IniciarCaminhada(candidato, olhar.lengthSquared() > 0.01f ? Quat::look(olhar) : jogador->rotation()))
            return true;
        Destravar();
        return false;
    }
    Destravar();
    Aviso("SEM ESPAÇO PARA TRABALHAR AO LADO DAS PEÇAS. AFASTE-AS DA PAREDE.");
    return false;
}

} // namespace KelsaXJ6
