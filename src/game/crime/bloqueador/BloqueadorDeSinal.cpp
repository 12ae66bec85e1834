/*
 * While the police are after a player on foot, this offers a signal jammer beside a stolen bike
 * and plays out its use. onUpdate finds the bike and makes the offer; Usar takes the lock, creates
 * the model and starts Sequencia, a routine that gives the verdict near its end. The item is spent
 * only on success. m_Usando is up for the whole use and shuts out a second one. The early exits,
 * the routine's end and the destruction of the component all go through Soltar, which gives back
 * the camera, the model and the lock.
 */
#include "game/crime/BloqueadorDeSinal.h"

#include "engine/input/Keyboard.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/ModeloDoBloqueador.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/RegistroDoBloqueador.h"
#include "game/crime/roubo/AlarmeDaMoto.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaBloqueador {

using KelsaBoot::CenaDeJogo;
using KelsaPersonagem::JogadorAtivo;
using KelsaSom::Som;
using KelsaTrabalhos::AcaoNoLugar;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaTrabalhos::Avisos;
using KelsaVeiculos::GaragemDoJogador;
using KelsaVeiculos::VeiculoDaGaragem;
using KelsaXJ6::MissaoDaXJ6;
using KelsaXJ6::RegistroDaXJ6;
using ZavivuvAzuv::Captura;
using ZavivuvAzuv::CoordenadorDaPolicia;
using ZavivuvAzuv::NivelDeProcura;
using ZavivuvAzuv::RadioDaPolicia;

namespace {

constexpr int k_Prioridade = 52;
constexpr float k_IntervaloDaBusca = 0.2f;
// Seconds before the use began in which a police sighting still spoils it.
constexpr float k_AntesDoUso = 1.5f;
constexpr float k_Bloqueio = 1.7f;

} // namespace

void BloqueadorDeSinal::Instalar() {
    Startup::add(StartupStage::Earliest, [] {
        *s_Instancia = nullptr;
        *UltimoResultado = 0;
    });
    Startup::add(StartupStage::AfterFirstScene, CriarSozinho);
}

void BloqueadorDeSinal::CriarSozinho() {
    // Outside a game scene it hands itself to AoEntrar and tries again from the top, so the
    // component is not made in a menu.
    if (!CenaDeJogo::Ativa()) return CenaDeJogo::AoEntrar(CriarSozinho);
    if (*s_Instancia) return;
    *s_Instancia = SceneObject::create("Bloqueador de sinal")->add<BloqueadorDeSinal>();
}

bool BloqueadorDeSinal::Usando() {
    return *s_Instancia && (*s_Instancia)->m_Usando;
}

Ref<ModeloDoBloqueador> BloqueadorDeSinal::NaMao() {
    return *s_Instancia && (*s_Instancia)->m_Usando ? (*s_Instancia)->m_Modelo : nullptr;
}

bool BloqueadorDeSinal::PoliciaAtras() {
    return CoordenadorDaPolicia::Perseguindo() || NivelDeProcura::Estrelas() > 0;
}

void BloqueadorDeSinal::onCreate() {
    m_Icone = Resources::load<Sprite>("Inventario/bloqueador");
    if (!*s_Instancia) *s_Instancia = Ref<BloqueadorDeSinal>(this);
}

// Only the registered instance clears the static, so a duplicate's end leaves the real one in
// place. A use cut short here still returns the lock through Soltar.
void BloqueadorDeSinal::onDestroy() {
    if ((*s_Instancia).get() == this) *s_Instancia = nullptr;
    if (m_Usando) Soltar();
}

bool BloqueadorDeSinal::Roubada(const Ref<VeiculoDaGaragem>& v) {
    if (!v) return false;
    // A stolen-bike id stops counting only when he has the bike and its stolen flag is gone. Any
    // other id counts through the mission component, on the bike's children or parents, inactive
    // ones included.
    if (RegistroDaXJ6::Eh(v->Id())) return RegistroDaXJ6::Furtada(v->Id()) || !RegistroDaXJ6::Tem(v->Id());
    const SceneObject& o = *v->object();
    return o.getInChildren<KelsaXJ6::MotoDaMissaoXJ6>(Inactive::Include) ||
           o.getInParent<KelsaXJ6::MotoDaMissaoXJ6>(Inactive::Include);
}

Ref<VeiculoDaGaragem> BloqueadorDeSinal::MotoRoubadaPerto(Vec3 posicao) const {
    Ref<VeiculoDaGaragem> melhor;
    // Starting at the radius with a strict comparison leaves out a bike exactly k_Raio away;
    // between equal distances the first one listed wins. Null when none is near.
    float menor = k_Raio;
    for (const Ref<VeiculoDaGaragem>& v : VeiculoDaGaragem::Todos()) {
        if (!v || !v->isActiveAndEnabled() || !v->Moto() || !Roubada(v)) continue;
        const float d = distance(posicao, v->Centro());
        if (d < menor) {
            menor = d;
            melhor = v;
        }
    }
    return melhor;
}

void BloqueadorDeSinal::onUpdate() {
    // Dropping the bike here keeps an old find from being offered when the next chase begins.
    if (m_Usando || !PoliciaAtras() || Captura::Prendendo() || RegistroDoBloqueador::Quantos() == 0) {
        m_Moto = nullptr;
        return;
    }
    if (MissaoDaXJ6::Interagindo()) return;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador || !GaragemDoJogador::JogadorAPe()) {
        m_Moto = nullptr;
        return;
    }
    // The search runs about five times a second, but the offer below is made on every frame with
    // the last bike found, which can thus be up to 0.2 s out of date.
    if (Time::now() >= m_ProximaBusca) {
        m_ProximaBusca = Time::now() + k_IntervaloDaBusca;
        m_Moto = MotoRoubadaPerto(jogador->transform()->position());
    }
    if (!m_Moto) return;
    AcaoNoLugar::Oferecer(this, k_Prioridade,
                          "BLOQUEADOR • Corte o sinal do rastreador da moto roubada. Longe da vista da polícia.",
                          "USAR BLOQUEADOR", Callback<>(this, &BloqueadorDeSinal::Usar), m_Icone);
    if (Keyboard::pressed(Key::E) && AcaoNoLugar::EDaTela(this)) Usar();
}

void BloqueadorDeSinal::Usar() {
    // Both the offer's button and the E key lead here, so the conditions are tested again: a
    // second call in the same frame finds m_Usando set and does nothing.
    if (m_Usando || RegistroDoBloqueador::Quantos() < 1) return;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador || !GaragemDoJogador::JogadorAPe()) return;
    m_Usando = true;
    m_Baixando = false;
    m_Pose = 0;
    *UltimoResultado = 0;
    m_Inicio = Time::now();
    Travar(jogador);
    m_Modelo = ModeloDoBloqueador::Criar();
    const Ref<Transform> raiz = jogador->transform();
    m_Modelo->transform()->setPosition(raiz->position() + raiz->forward() * 0.3f + Vec3::up() * 1.1f);
    startRoutine(Sequencia());
}

bool BloqueadorDeSinal::Vivo() const {
    return m_Jogador && m_Modelo && !Captura::Prendendo();
}

Routine BloqueadorDeSinal::Sequencia() {
    AvisoDeAcao::Segurar("BLOQUEANDO O SINAL...", 3.5f);
    co_await seconds(0.55f);
    if (!Vivo()) co_return Soltar();
    m_Close = CloseDoBloqueador::Ligar(m_Modelo->transform(), m_Jogador->transform());
    AcharOQueTapa();
    m_Modelo->Tocar("bloqueador_tecla", 1);
    m_Aperto = Time::now();
    co_await seconds(0.12f);
    // These two short waits test only the model; an arrest during them is noticed at the first
    // light.
    if (m_Modelo) m_Modelo->Ligar();
    co_await seconds(0.4f);
    if (m_Modelo) m_Modelo->Numeros("100%");
    for (int i = 0; i < ModeloDoBloqueador::Leds; ++i) {
        if (!Vivo()) co_return Soltar();
        m_Modelo->Led(i, true);
        m_Modelo->Tocar("bloqueador_tecla", 0.45f);
        co_await seconds(0.045f);
    }

    if (!Vivo()) co_return Soltar();
    m_Modelo->Bloqueando(true);
    const float inicio = Time::now();
    int fase = 0;
    float proxima = 0;
    while (Time::now() - inicio < k_Bloqueio) {
        if (!Vivo()) co_return Soltar();
        const float passou = Time::now() - inicio;
        if (passou >= proxima) {
            ++fase;
            proxima = passou + 0.4f;
            // The charge falls from 100 to 4 over k_Bloqueio. The display changes about every 0.4
            // s, odd phases showing the charge: near 100% at the start, 55% at 0.8 s and 10% at
            // 1.6 s, with "JAM 20" between.
            const int porcento = int(std::nearbyint(100 - 96 * math::clamp01(passou / k_Bloqueio)));
            m_Modelo->Numeros(fase % 2 == 1 ? fmt::format("{}%", porcento) : std::string("JAM 20"));
            for (int i = 0; i < ModeloDoBloqueador::Leds; ++i) m_Modelo->Led(i, Random::value() > 0.12f);
        }
        co_await nextFrame();
    }

    // From the verdict on it runs to its end, whatever becomes of him.
    if (m_Modelo)
        for (int i = 0; i < ModeloDoBloqueador::Leds; ++i) m_Modelo->Led(i, true);
    // Counts sightings during the use as well as just before it. With a start at 100 s, one at
    // 98.6 or at 102 fails the attempt, while one at 98.4 does not.
    if (*RadioDaPolicia::VistaEm > m_Inicio - k_AntesDoUso) {
        *UltimoResultado = -1;
        if (m_Modelo) m_Modelo->Numeros("ERR");
        Som::Tocar("ui.erro");
        AvisoDeAcao::Segurar("A POLÍCIA TE VIU! SAIA DA VISTA DELA E TENTE DE NOVO", 4);
        Avisos::Publicar("A polícia te viu: o bloqueador não funcionou. Saia da vista dela e tente de novo.");
        Log::info("[Bloqueador] a policia viu (ha {:.1f} s): nao despistou, o item fica.", RadioDaPolicia::SemVerHa());
    } else {
        *UltimoResultado = 1;
        RegistroDoBloqueador::Gastar();
        // Both conditions of PoliciaAtras are dealt with here, the pursuit and the stars; ending
        // one alone could leave the other holding the chase.
        CoordenadorDaPolicia::EncerrarPerseguicao("sinal bloqueado", 90);
        NivelDeProcura::Forcar(0);
        // Nothing since the verdict has required him to be there, so the active player stands in
        // if the locked one is gone.
        const Ref<SceneObject> jogador = m_Jogador ? m_Jogador : JogadorAtivo::Objeto();
        // The bike is searched for afresh because onUpdate clears m_Moto for as long as m_Usando
        // is set.
        const Ref<VeiculoDaGaragem> moto = jogador ? MotoRoubadaPerto(jogador->transform()->position()) : nullptr;
        if (moto && KelsaXJ6::AlarmeDaMoto::Desligar(moto->object(), "bloqueador de sinal"))
            Avisos::Publicar("O bloqueador cortou o alarme da moto.");
        if (m_Modelo) m_Modelo->Numeros("0%");
        Som::Tocar("ui.notificacao");
        AvisoDeAcao::Segurar("SINAL BLOQUEADO! A POLÍCIA PERDEU VOCÊ", 4);
        Avisos::Publicar("Sinal bloqueado: a polícia perdeu o rastro da moto roubada.");
        Log::info("[Bloqueador] sinal bloqueado: perseguicao encerrada, restam {}.", RegistroDoBloqueador::Quantos());
    }
    co_await seconds(0.9f);
    if (m_Modelo) m_Modelo->Desligar();
    co_await seconds(0.25f);
    if (m_Close) m_Close->Desligar();
    m_Close = nullptr;
    m_Tapam.clear();
    m_Baixando = true;
    co_await seconds(0.45f);
    Soltar();
}

void BloqueadorDeSinal::Travar(const Ref<SceneObject>& jogador) {
    m_Jogador = jogador;
    // The one lock of the crime loop: it stops a walk, takes the controls and holds him where he stands.
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    // If the mission already holds him, the lock is not this component's: m_Travou stays false and
    // Soltar will not release it.
    m_Travou = missao && !MissaoDaXJ6::Interagindo();
    if (m_Travou) missao->Travar(false);
    AcharOssos();
}

// Can run at any stage of the use: each handle is tested before it is touched, and the lock is
// released only if Travar took it.
void BloqueadorDeSinal::Soltar() {
    if (m_Close) m_Close->Desligar();
    m_Close = nullptr;
    m_Tapam.clear();
    if (m_Modelo) {
        // After a full sequence the model is already off, so this call plays no second switch-off
        // sound.
        m_Modelo->Desligar();
        destroy(m_Modelo->object().get());
    }
    m_Modelo = nullptr;
    if (m_Travou)
        if (const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia()) missao->Destravar();
    m_Travou = false;
    m_Jogador = nullptr;
    m_Usando = false;
    m_Baixando = false;
    m_Pose = 0;
}

void BloqueadorDeSinal::onLateUpdate() {
    if (!m_Usando || !m_Jogador || !m_Modelo) return;
    Posar();
}

} // namespace KelsaBloqueador
