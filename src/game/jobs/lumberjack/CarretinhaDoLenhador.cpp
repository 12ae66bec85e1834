// The lumberjack's trailer: finding it with its log slots and rear door, the door's swing, and the timed sequences
// that load a log, take one off and unload it onto the pile.

#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/boot/sound/Som.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/lumberjack/ArvoreLenhaAlvo.h"
#include "game/jobs/lumberjack/LenhadorManager.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/jobs/services/NomeNoTexto.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"

#include <algorithm>

namespace KelsaLenhador {

using KelsaReboque::CarretinhaAvulsa;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaTrabalhos::NomeNoTexto;
using enum EstadoDoLenhador;

namespace {

// Layer height, in the local units of the pile's point.
constexpr float k_AlturaDaCamada = 0.4f;
// Widens the unloading radius: a radius of 2 accepts the player up to 2.7 away.
constexpr float k_FolgaDoPonto = 1.35f;
// Seconds between moving the log and closing the door.
constexpr float k_NaMao = 0.3f;

// Lists parents before their children and leaves out the root itself, so searches built on it
// never return the root.
void Descendentes(const Transform& raiz, std::vector<Ref<Transform>>& saida) {
    for (int i = 0; i < raiz.childCount(); ++i) {
        saida.push_back(raiz.child(i));
        Descendentes(*raiz.child(i), saida);
    }
}

// Searches again after each removal, so repeated markers go too: "Reboque_modelo(Clone)" becomes
// "Reboque".
std::string SemOsPedacos(std::string nome) {
    for (const std::string_view pedaco : {std::string_view("(Clone)"), std::string_view("_modelo")})
        for (size_t onde = nome.find(pedaco); onde != std::string::npos; onde = nome.find(pedaco))
            nome.erase(onde, pedaco.size());
    return std::string(text::trim(nome));
}

} // namespace

// Only the first name is stripped of its markers; the second has to be passed in plain form.
bool LenhadorManager::MesmoNome(std::string_view nome, std::string_view procurado) {
    return !nome.empty() && text::equalsIgnoreCase(SemOsPedacos(std::string(nome)), procurado);
}

std::vector<Ref<SceneObject>> LenhadorManager::FilhosComPrefixo(const Transform& raiz, std::string_view prefixo) {
    std::vector<Ref<Transform>> todos;
    Descendentes(raiz, todos);
    std::vector<Ref<SceneObject>> achados;
    for (const Ref<Transform>& t : todos)
        if (text::startsWithIgnoreCase(t->name(), prefixo)) achados.push_back(t->object());
    // The prefix ignores case but this order does not. It compares character by character, so
    // "Lenha10" comes before "Lenha2".
    std::ranges::stable_sort(
        achados, [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) { return a->name() < b->name(); });
    return achados;
}

// Reorders the pile by layer, then by x and z, so that showing it from index 0 builds it from the
// bottom up. Working in the point's local space keeps the order the same however the point is
// turned. The entries must not be null.
void LenhadorManager::EmpilharDeBaixoParaCima(std::vector<Ref<SceneObject>>& pilha, const Transform& ponto) {
    struct Lugar {
        int Camada;
        Vec3 Local;
        Ref<SceneObject> Lenha;
    };
    std::vector<Lugar> lugares;
    for (const Ref<SceneObject>& lenha : pilha) {
        const Vec3 local = ponto.inverseTransformPoint(lenha->transform()->position());
        // Rounding puts logs of slightly different height in one layer: 0.43 / 0.4 is about 1.08,
        // so layer 1, as is 0.38. Comparing whole layers also keeps the sort order consistent,
        // which a tolerance on the raw height would not.
        lugares.push_back({math::roundToInt(local.y / k_AlturaDaCamada), local, lenha});
    }
    std::ranges::stable_sort(lugares, [](const Lugar& a, const Lugar& b) {
        if (a.Camada != b.Camada) return a.Camada < b.Camada;
        if (a.Local.x != b.Local.x) return a.Local.x < b.Local.x;
        return a.Local.z < b.Local.z;
    });
    pilha.clear();
    for (const Lugar& lugar : lugares) pilha.push_back(lugar.Lenha);
}

Ref<Transform> LenhadorManager::Achar(const Transform& raiz, std::string_view nome) {
    std::vector<Ref<Transform>> todos;
    Descendentes(raiz, todos);
    for (const Ref<Transform>& t : todos)
        if (text::equalsIgnoreCase(t->name(), nome)) return t;
    return nullptr;
}

// Can run again: it drops the previous trailer's results before filling in new ones. The list of
// missing things is optional, and with null the search is the same but nothing is reported.
void LenhadorManager::ResolverCarretinha(std::vector<std::string>* falta) {
    m_Carretinha = nullptr;
    for (const Ref<CarretinhaAvulsa>& carretinha : CarretinhaAvulsa::Todas()) {
        const Ref<Transform> raiz = carretinha ? carretinha->Raiz() : nullptr;
        if (raiz && MesmoNome(raiz->name(), m_NomeDaCarretinha)) {
            m_Carretinha = carretinha;
            break;
        }
    }
    m_NaCarretinha.clear();
    m_Porta = nullptr;
    // The closed rotation and hinge axis belong to the door found before, so the next use has to
    // measure again.
    m_PortaMedida = false;
    if (!m_Carretinha) {
        if (falta)
            falta->push_back("a carretinha '" + m_NomeDaCarretinha + "' (tem de ser uma CarretinhaAvulsa montada)");
        return;
    }
    const Ref<Transform> raiz = m_Carretinha->Raiz();
    for (const Ref<SceneObject>& lenha : FilhosComPrefixo(*raiz, "Lenha")) {
        for (const Ref<Collider>& colisor : lenha->getAllInChildren<Collider>(Inactive::Include))
            colisor->setEnabled(false);
        m_NaCarretinha.push_back(lenha);
    }
    if (falta && m_NaCarretinha.empty()) falta->push_back("lenhas dentro da carretinha '" + m_NomeDaCarretinha + "'");
    m_Porta = Achar(*raiz, m_NomeDaPorta);
    if (falta && !m_Porta) falta->push_back("a porta '" + m_NomeDaPorta + "' da carretinha");
    // The trailer starts out looking empty; loading shows these logs again from index 0.
    for (const Ref<SceneObject>& lenha : m_NaCarretinha) lenha->setActive(false);
    // The shortest list sets the goal: 12 trees, 10 places in the pile and 8 in the trailer give
    // 8. The trees and the pile must therefore be gathered before this runs.
    m_Total = std::min({int(m_Arvores.size()), int(m_NoPonto.size()), int(m_NaCarretinha.size())});
}

// Hidden or disabled renderers are left out, and the door's pivot stands in when none remain. The
// door must exist, as MedirAPorta checks before calling.
Vec3 LenhadorManager::CentroDaPorta() const {
    std::optional<Bounds> juntos;
    for (const Ref<Renderer>& desenho : m_Porta->getAllInChildren<Renderer>(Inactive::Include)) {
        if (!desenho->enabled() || !desenho->object()->activeInHierarchy()) continue;
        if (!juntos)
            juntos = desenho->bounds();
        else
            juntos->encapsulate(desenho->bounds());
    }
    return juntos ? juntos->center : m_Porta->position();
}

// Works out from the door's shape which way it opens, once per trailer found. The door must still
// be closed at that moment, because its current rotation is stored as the closed one.
void LenhadorManager::MedirAPorta() {
    if (m_PortaMedida || !m_Porta || !m_Carretinha || !m_Carretinha->Raiz()) return;
    const Ref<Transform> raiz = m_Carretinha->Raiz();
    m_PortaFechada = m_Porta->localRotation();
    m_PortaMedida = true;
    const Vec3 c = CentroDaPorta();
    const Vec3 v = c - m_Porta->position();
    const Vec3 r = raiz->right(), u = raiz->up(), w = raiz->forward();
    const float lado = std::abs(dot(v, r));
    // The offset from pivot to centre tells where the hinge is. At 0.6 sideways and 0.1 up the
    // door hangs from its side and turns about the trailer's up axis; at 0.5 up and nothing
    // sideways it turns about the right axis.
    const bool vertical = lado > std::abs(dot(v, u)) && lado > std::abs(dot(v, w));
    const Vec3 a = vertical ? u : r;
    // Scores where the door's centre would end up after a turn either way. A side hinge favours
    // the rear; the other favours height, with a small pull to the rear to settle ties. A door
    // hung from the top and turned 90 degrees ends level both ways, and the rearward turn wins.
    const auto nota = [&](Vec3 p) { return vertical ? -dot(p, w) : dot(p, u) - 0.1f * dot(p, w); };
    float sinal =
        nota(Quat::angleAxis(m_AnguloDaPorta, a) * v) >= nota(Quat::angleAxis(-m_AnguloDaPorta, a) * v) ? 1 : -1;
    if (m_InverterAPorta) sinal = -sinal;
    // The axis goes into the door's own space because GirarAPorta applies the turn on the right of
    // the closed rotation. The sign is kept in the axis, so the angle is used there unchanged.
    const Vec3 local = m_Porta->rotation().inverse() * a;
    m_EixoDaPorta = local.length() >= 0.00001f ? local.normalized() * sinal : Vec3::zero();
    // Kept in the trailer's space, so the spot behind the door follows the trailer as it moves.
    m_TraseiraLocal = raiz->inverseTransformPoint(c - w * m_AtrasDaPorta);
    Log(fmt::format("porta {}: dobradica {}, eixo local ({:.2f}, {:.2f}, {:.2f})", m_Porta->name(),
                    vertical ? "vertical" : "horizontal", m_EixoDaPorta.x, m_EixoDaPorta.y, m_EixoDaPorta.z));
}

Vec3 LenhadorManager::TraseiraNoMundo() const {
    const Ref<Transform> raiz = m_Carretinha ? m_Carretinha->Raiz() : nullptr;
    return raiz ? raiz->transformPoint(m_TraseiraLocal) : Vec3::zero();
}

// Returns the seconds the caller should wait for the swing, or 0 when there is no door or it is
// already in, or heading for, the wanted state. Measuring comes first, before any swing can alter
// the closed rotation.
float LenhadorManager::Porta(bool abrir) {
    MedirAPorta();
    if (!m_Porta || m_PortaAberta == abrir) return 0;
    m_PortaAberta = abrir;
    KelsaSom::Som::TocarEm(abrir ? "porta.carretinha.abrir" : "porta.carretinha.fechar", m_Porta->position(), 1, 25,
                           KelsaSom::CategoriaDeSom::Efeitos);
    // Two swings at once would both write the door's rotation. The new one starts from wherever
    // the old one left it.
    m_GiroDaPorta.stop();
    m_GiroDaPorta = startRoutine(GirarAPorta(abrir));
    return std::max(m_TempoDaPorta, 0.05f);
}

Routine LenhadorManager::GirarAPorta(bool abrir) {
    const Ref<Transform> porta = m_Porta;
    const Quat de = porta->localRotation();
    const Quat ate = abrir ? m_PortaFechada * Quat::angleAxis(m_AnguloDaPorta, m_EixoDaPorta) : m_PortaFechada;
    const float duracao = std::max(m_TempoDaPorta, 0.05f);
    float passado = 0;
    while (passado < duracao) {
        // Uses the same unscaled clock as Esperar, so the swing and the wait for it stay in step
        // when game time is slowed or paused.
        passado += Time::unscaledDelta();
        const float t = math::clamp01(passado / duracao);
        // The door can be destroyed between frames, so it is checked again before each write.
        if (!porta) co_return;
        // Eases in and out: a quarter of the way through the time, the door has covered about 0.16
        // of its turn.
        porta->setLocalRotation(slerp(de, ate, 3 * t * t - 2 * t * t * t));
        co_await nextFrame();
    }
    if (porta) porta->setLocalRotation(ate);
    m_GiroDaPorta = nullptr;
}

// A wait of 0 or less ends without giving up a frame; otherwise it ends on the first frame at or
// past the time.
Routine LenhadorManager::Esperar(float segundos) {
    float falta = segundos;
    while (falta > 0) {
        falta -= Time::unscaledDelta();
        co_await nextFrame();
    }
}

bool LenhadorManager::AtrasDaCarretinha() {
    if (!m_Quem->APe() || !m_Carretinha || !m_Carretinha->Raiz()) return false;
    // The rear point is meaningless until the door has been measured, so this must come before the
    // distance.
    MedirAPorta();
    return m_Quem->DistanciaAte(TraseiraNoMundo()) <= m_RaioDaTraseira;
}

void LenhadorManager::MarcarATraseira() {
    if (!m_Carretinha || !m_Carretinha->Raiz()) return;
    MedirAPorta();
    m_Marcadores->Acao(m_Carretinha->Raiz(), m_TraseiraLocal);
}

void LenhadorManager::ColocarNaCarretinha() {
    // The busy flag keeps a second request from starting another sequence while one is moving the
    // door and the log.
    if (m_Estado != LevandoLenha || !Segurando() || m_Ocupado) return;
    if (!AtrasDaCarretinha())
        return Segurar("Chegue na traseira da " + std::string(NomeNoTexto(m_NomeDaCarretinha)) + ".", 2.5f);
    m_Sequencia = startRoutine(SequenciaDeCarga());
}

Routine LenhadorManager::SequenciaDeCarga() {
    m_Ocupado = true;
    Dizer("Abrindo a porta...");
    const float abrindo = Porta(true) + 0.1f;
    Routine esperaDaPorta = Esperar(abrindo);
    co_await esperaDaPorta;

    m_Maos->Largar();
    KelsaSom::Som::NoJogador("madeira.soltar", 1);
    m_ArvoreDaLenhaNaMao = nullptr;
    // A missing slot shows nothing but still counts below, so the job can go on to its total.
    if (m_NaCarretinhaAgora < int(m_NaCarretinha.size()) && m_NaCarretinha[size_t(m_NaCarretinhaAgora)])
        m_NaCarretinha[size_t(m_NaCarretinhaAgora)]->setActive(true);
    ++m_NaCarretinhaAgora;
    Routine esperaDaLenha = Esperar(k_NaMao);
    co_await esperaDaLenha;

    const float fechando = Porta(false);
    Routine esperaDoFecho = Esperar(fechando);
    co_await esperaDoFecho;

    m_Ocupado = false;
    m_Sequencia = nullptr;
    const std::string n = std::to_string(m_NaCarretinhaAgora), t = std::to_string(m_Total);
    // With a total of 8, the seventh log sends the player back to cutting with the axe in hand,
    // and the eighth moves on to transport.
    if (m_NaCarretinhaAgora < m_Total) {
        Transicionar(Cortando);
        EquiparOMachado();
        Segurar("Lenha guardada (" + n + "/" + t + ").", 2);
    } else {
        Transicionar(Transporte);
        Segurar("Carretinha cheia! Engate no " + std::string(NomeNoTexto(m_CarroExigido)) +
                    " e leve ao Ponto de lenha.",
                3);
    }
}

void LenhadorManager::PegarDaCarretinha() {
    if (m_Estado != Descarregando || Segurando() || m_Ocupado) return;
    if (!AtrasDaCarretinha())
        return Segurar("Chegue na traseira da " + std::string(NomeNoTexto(m_NomeDaCarretinha)) + ".", 2.5f);
    m_Sequencia = startRoutine(SequenciaDeDescarga());
}

Routine LenhadorManager::SequenciaDeDescarga() {
    m_Ocupado = true;
    Dizer("Abrindo a porta...");
    const float abrindo = Porta(true) + 0.1f;
    Routine esperaDaPorta = Esperar(abrindo);
    co_await esperaDaPorta;

    // Logs come off in the reverse of the loading order: with 8 aboard, index 7 goes first. With
    // none aboard the index is -1, the log stays null and the failure message follows.
    const int topo = m_NaCarretinhaAgora - 1;
    const Ref<SceneObject> lenha =
        topo >= 0 && topo < int(m_NaCarretinha.size()) ? m_NaCarretinha[size_t(topo)] : nullptr;
    // The log is hidden and the count lowered only after the hands have accepted it, so a refusal
    // leaves the load as it was. The door closes either way.
    const bool pegou = lenha && m_Maos->Pegar(lenha, true);
    if (pegou) {
        KelsaSom::Som::NoJogador("madeira.pegar", 1);
        lenha->setActive(false);
        --m_NaCarretinhaAgora;
        m_LenhaDaCarretinhaNaMao = true;
        Routine esperaDaLenha = Esperar(k_NaMao);
        co_await esperaDaLenha;
    }
    const float fechando = Porta(false);
    Routine esperaDoFecho = Esperar(fechando);
    co_await esperaDoFecho;
    m_Ocupado = false;
    m_Sequencia = nullptr;
    if (!pegou) Segurar("Não consegui pegar a lenha.", 2.5f);
}

// Runs in one call, with no door and no waiting. Places in the pile are shown from index 0, and
// the delivered count goes up even where a place has no object.
void LenhadorManager::Descarregar() {
    if (m_Estado != Descarregando || !Segurando()) return;
    if (!m_Ponto || m_Quem->DistanciaAte(m_Ponto->position()) > m_RaioParaDescarregar * k_FolgaDoPonto)
        return Segurar("Chegue no Ponto de lenha.", 2.5f);
    m_Maos->Largar();
    KelsaSom::Som::NoJogador("madeira.soltar", 1);
    m_LenhaDaCarretinhaNaMao = false;
    if (m_Descarregadas < int(m_NoPonto.size()) && m_NoPonto[size_t(m_Descarregadas)])
        m_NoPonto[size_t(m_Descarregadas)]->setActive(true);
    ++m_Descarregadas;
    if (m_Descarregadas >= m_Total) {
        Transicionar(Devolvendo);
        Segurar("Lenha entregue! Devolva a " + std::string(NomeNoTexto(m_NomeDaCarretinha)) + " onde ela estava.", 3);
    } else {
        Segurar("Lenha descarregada (" + std::to_string(m_Descarregadas) + "/" + std::to_string(m_Total) + ").", 2);
    }
}

} // namespace KelsaLenhador
