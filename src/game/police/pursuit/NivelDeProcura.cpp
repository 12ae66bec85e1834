/*
 * Runs the wanted level, from zero to five stars, on top of the coordinator's chase. Avaliar gives
 * the first star when a chase is on, adds stars for time in sight and takes them away for time out
 * of it. Definir changes the level, hands its profile to the spawn manager and the coordinator on
 * the same object and to the active units, and raises AoMudar. Stars and progress are static so
 * that others can read them without an instance; the counters belong to the component.
 */
#include "game/police/NivelDeProcura.h"

#include "engine/input/Keyboard.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/cars/KqoPoliceSpawnManager.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"

namespace ZavivuvAzuv {
namespace {

using KelsaPersonagem::JogadorAtivo;

Static<int> s_Estrelas;
Static<float> s_Progresso;
Static<bool> s_Caindo;
Static<Ref<NivelDeProcura>> s_Instancia;
Static<bool> s_Teste;

constexpr float k_Passo = 0.25f;
constexpr LayerMask k_Mascara = ~Layers::bit(2);

#ifdef KELSA_TECLAS_DE_TESTE
constexpr bool k_TeclaDeTeste = true;
#else
// Only development builds answer the test key; the driver's `chase` does what it does.
constexpr bool k_TeclaDeTeste = false;
#endif

bool EhMoto(const PoliceChaseForKqoVehicleAI& unidade) {
    return bool(unidade.get<MotoDaPolicia>());
}

} // namespace

int NivelDeProcura::Estrelas() {
    return *s_Estrelas;
}

float NivelDeProcura::ProgressoDaProxima() {
    return *s_Progresso;
}

bool NivelDeProcura::Caindo() {
    return *s_Caindo;
}

Ref<NivelDeProcura> NivelDeProcura::Instancia() {
    return *s_Instancia;
}

bool NivelDeProcura::TesteCincoEstrelas() {
    return *s_Teste;
}

// Zero stars borrow the profile of one.
const NivelDeProcura::Perfil& NivelDeProcura::PerfilAtual() {
    return Perfis[size_t(math::clamp(*s_Estrelas, 1, 5))];
}

void NivelDeProcura::Forcar(int estrelas) {
    if (*s_Instancia) (*s_Instancia)->Definir(estrelas, "forcado");
}

void NivelDeProcura::BateuNaPolicia(float velocidadeRelativa) {
    const Ref<NivelDeProcura> nivel = *s_Instancia;
    // Light touches and hits outside a chase do not count, nor do hits within 6 seconds of the
    // last counted one: after one at 10, a hit at 13 is ignored and one at 17 adds a star.
    if (!nivel || velocidadeRelativa < 4 || !CoordenadorDaPolicia::Perseguindo()) return;
    if (Time::now() - nivel->m_UltimaBatida < 6) return;
    nivel->m_UltimaBatida = Time::now();
    nivel->Definir(*s_Estrelas + 1, "bateu na policia");
}

void NivelDeProcura::EncerrarTeste() {
    *s_Teste = false;
    // The chase must end before the stars go out; with it still on, Avaliar would light the first
    // star again.
    CoordenadorDaPolicia::EncerrarPerseguicao("teste", 0);
    Forcar(0);
}

void NivelDeProcura::IniciarTeste(int estrelas) {
    const Ref<NivelDeProcura> nivel = *s_Instancia;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!nivel || !jogador) return;
    const Vec3 aqui = jogador->transform()->position();
    *s_Teste = true;
    // The chase comes first: without it, onUpdate would drop the test flag and Avaliar would put
    // the stars back to 0.
    CoordenadorDaPolicia::ForcarInicio(aqui);
    nivel->Definir(estrelas, "teste");

    const Ref<KqoPoliceSpawnManager> spawner = nivel->get<KqoPoliceSpawnManager>();
    if (!spawner || !spawner->enemyModelo) return;
    const int teto = Perfis[size_t(math::clamp(estrelas, 1, 5))].Viaturas;
    // Units already present count towards the ceiling, so the test only fills up what is missing.
    int n = PoliceChaseForKqoVehicleAI::Unidades();
    Vec3 pos, rumo;
    Quat rot;
    const auto& ativas = PoliceChaseForKqoVehicleAI::Ativas();
    const bool temMoto = std::any_of(ativas.begin(), ativas.end(), [](const auto& u) { return u && EhMoto(*u); });
    // The order matters: AcharLugar fills pos and rot, which DuplaNaPerseguicao then uses. A bike
    // pair is tried only when no bike is active, and raises the count by one.
    if (!temMoto && n < teto && *KelsaBoot::ProximaAtualizacao::MotosDaPolicia &&
        MontagemDaMotoPolicial::Disponivel() &&
        RastroDoJogador::AcharLugar(aqui, 110, 180, k_Mascara, nullptr, pos, rot, rumo) &&
        MontagemDaMotoPolicial::DuplaNaPerseguicao(pos - Vec3::up() * 0.55f, rot, jogador, "teste F9", 0) > 0)
        ++n;
    // Stops short of the ceiling when no place is found or no car is created, rather than trying
    // for ever.
    while (n < teto && RastroDoJogador::AcharLugar(aqui, 130, 220, k_Mascara, nullptr, pos, rot, rumo)) {
        const Ref<SceneObject> carro = KqoPoliceSpawnManager::NovaViatura(spawner->enemyModelo, pos, rot);
        if (!carro) break;
        carro->setName(spawner->enemyModelo->name() + " (teste F9)");
        ++n;
    }
}

// Clamping comes before the comparison, so a sixth star asked for at five changes nothing. On a
// real change the count towards the next star restarts, and listeners are told only after the
// profile is applied.
void NivelDeProcura::Definir(int estrelas, std::string_view porque) {
    estrelas = math::clamp(estrelas, 0, 5);
    if (estrelas == *s_Estrelas) return;
    m_Acumulado = 0;
    *s_Estrelas = estrelas;
    Aplicar();
    AoMudar.raise(estrelas);
}

void NivelDeProcura::Aplicar() {
    const Perfil& p = PerfilAtual();
    if (const Ref<KqoPoliceSpawnManager> spawner = get<KqoPoliceSpawnManager>()) {
        spawner->MaximoDeViaturas = p.Viaturas;
        spawner->SegundosParaOReforco = p.SegundosParaOReforco;
    }
    if (const Ref<CoordenadorDaPolicia> coordenador = get<CoordenadorDaPolicia>())
        coordenador->SegundosParaOHelicoptero = p.Helicoptero ? 0 : std::numeric_limits<float>::max();
    // A unit may leave the list while it takes the profile.
    const std::vector<Ref<PoliceChaseForKqoVehicleAI>> unidades = PoliceChaseForKqoVehicleAI::Ativas();
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : unidades)
        if (unidade) unidade->AplicarNivel(*s_Estrelas);
}

void NivelDeProcura::Zerar() {
    *s_Estrelas = 0;
    *s_Progresso = 0;
    *s_Caindo = false;
    *s_Instancia = nullptr;
    AoMudar.clear();
    *s_Teste = false;
}

void NivelDeProcura::onEnable() {
    *s_Instancia = Ref(this);
}

void NivelDeProcura::onDisable() {
    Limpar();
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

void NivelDeProcura::onDestroy() {
    Limpar();
}

// The stars are static: with no live component to bring them down, a city left mid-chase would keep them lit, and
// everything that waits for the escape would wait for ever.
void NivelDeProcura::Limpar() {
    *s_Progresso = 0;
    *s_Caindo = false;
    *s_Teste = false;
    m_Acumulado = 0;
    // Disabling and then destroying the component both come through here; this test keeps
    // listeners from being told of zero stars twice.
    if (*s_Estrelas == 0) return;
    *s_Estrelas = 0;
    AoMudar.raise(0);
}

void NivelDeProcura::onUpdate() {
    if (k_TeclaDeTeste && Keyboard::pressed(Key::F9)) {
        if (*s_Teste)
            EncerrarTeste();
        else
            IniciarTeste(5);
    }
    // The chase may end by other means than the key, and the test flag must fall with it.
    if (*s_Teste && !CoordenadorDaPolicia::Perseguindo()) *s_Teste = false;
    const float agora = Time::now();
    if (agora < m_Proxima) return;
    // Avaliar counts a fixed k_Passo per call instead of the time elapsed, so its counts hold only
    // at this pace.
    m_Proxima = agora + k_Passo;
    Avaliar();
}

void NivelDeProcura::Avaliar() {
    if (!CoordenadorDaPolicia::Perseguindo()) {
        if (*s_Estrelas != 0) Definir(0, "sem perseguicao");
        m_Acumulado = 0;
        *s_Caindo = false;
        *s_Progresso = 0;
        return;
    }
    // Covers chases begun by the coordinator itself, which does not set stars.
    if (*s_Estrelas == 0) Definir(1, "perseguicao");
    if (RadioDaPolicia::VistoAgora()) {
        *s_Caindo = false;
        // With SegundosPorEstrela at 20, forty steps in sight add up to 10 seconds and show a
        // progress of 0.5. At five stars the progress stays at 1 and no star is added.
        m_Acumulado += k_Passo;
        *s_Progresso = *s_Estrelas <= 4 ? math::clamp01(m_Acumulado / math::max(SegundosPorEstrela, 1)) : 1.0f;
        if (m_Acumulado >= SegundosPorEstrela && *s_Estrelas <= 4) {
            m_Acumulado = 0;
            Definir(*s_Estrelas + 1, "visto");
        }
    } else {
        // The progress drains as fast as it builds; the bar keeps its last value.
        m_Acumulado = math::max(0, m_Acumulado - k_Passo);
        const float semVer = RadioDaPolicia::SemVerHa();
        *s_Caindo = semVer >= SegundosParaPiscar;
        const float agora = Time::now();
        // The second condition spaces out the losses: the unseen time stays past its threshold
        // after a drop, and alone it would take a star at each evaluation.
        if (semVer >= SegundosSemVerParaCair && agora - m_UltimaQueda >= SegundosPorEstrelaPerdida) {
            m_UltimaQueda = agora;
            // The last star is not taken here. Ending the chase starts the truce, and the next
            // evaluation, finding no chase, sets the level to 0.
            if (*s_Estrelas < 2)
                CoordenadorDaPolicia::EncerrarPerseguicao("despistou", SegundosDeTregua);
            else
                Definir(*s_Estrelas - 1, "sem ver");
        }
    }
    // Applied again at each evaluation during a chase, so units that joined after the last change
    // also get the current level.
    Aplicar();
}

} // namespace ZavivuvAzuv
