/*
 * Runs a roller dynamometer as a state machine around the mounted bike: it finds the machine in
 * the scene, squares the bike up on the roller, holds it there for a run and gives it back
 * afterwards. onUpdate follows the rider, the machine and the presses and feeds the screen, while
 * onPhysicsStep holds the bike and moves the timed states on; m_Estado links the two. PrenderAMoto
 * and SoltarAMoto are a pair, the first saving what the second restores, so the bike must be
 * released before m_Moto points to another.
 */
#include "game/bike/tuning/Dinamometro.h"

#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scenes.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/bike/tuning/TelaDoDinamometro.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/CursorComF1.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/workshop/Vadarez.h"

namespace KelsaBikeIntegration {
namespace {

constexpr std::string_view k_SemMaquina =
    "[Dino] nao achei nenhum objeto chamado \"DinamometroMoto\" nesta cena depois de 12 tentativas: o dinamometro fica de fora.";
constexpr std::string_view k_SemMotor = "LIGUE A MOTO PARA MEDIR NO DINAMÔMETRO.";
// Metres. Both nominal sizes step in when MedirORolo gets an implausible result.
constexpr float k_RaioNominal = 0.2166f;
constexpr float k_ComprimentoNominal = 1.3f;

Static<Ref<Dinamometro>> s_Instancia;

using CorteDeGiroModo = CorteDeGiro::ModoDePipoco;

// Makes a scale fit to divide by: the sign is dropped and zero becomes 0.0001.
float AoMenos(float valor) {
    return std::max(std::abs(valor), 0.0001f);
}

std::string Vetor(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

void Liberar(bool livre) {
    KelsaControles::CursorComF1::Liberar(livre);
}

} // namespace

void Dinamometro::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Dinamometro (sistema)", CriarSozinho);
}

void Dinamometro::NoBoot() {
    s_Instancia = nullptr;
}

Ref<Dinamometro> Dinamometro::Instancia() {
    return *s_Instancia;
}

// Answers by the hidden HUD, not by the state, so it stays false when the screen could not be
// created.
bool Dinamometro::NoDinamometro() {
    return s_Instancia && s_Instancia->m_Escondendo;
}

// The state's value is the index, so the names must keep the order in which Estado is declared.
std::string_view Dinamometro::NomeDoEstado(Estado estado) {
    static constexpr std::string_view k_Nomes[] = {"Longe",   "Pronto",   "Ajustando", "Armada",
                                                   "Passada", "Descendo", "Resultado"};
    return k_Nomes[int(estado)];
}

void Dinamometro::onCreate() {
    Scenes::loaded.add(this, &Dinamometro::AoCarregarCena);
}

void Dinamometro::AoCarregarCena(Scene, LoadMode) {
    // Each city entry has a machine of its own to find.
    m_TentativasDeProcura = 0;
    // Zero lets the first search run on the next update instead of waiting out the old interval.
    m_ProximaProcura = 0;
}

// The HUD and the bike are given back first. The instance is cleared only if it is still this one,
// so a successor keeps its place.
void Dinamometro::onDestroy() {
    EsconderOResto(false);
    SoltarAMoto();
    if (*s_Instancia == this) s_Instancia = nullptr;
}

void Dinamometro::onUpdate() {
    // Comes before the machine check, so a bike gets its saved remap in a scene without a
    // dynamometer too.
    SeguirAMoto();
    if (!AcharAMaquina()) return;
    Marcadores();
    // Relies on the four states from Ajustando to Descendo being consecutive. The turn is
    // corrected in all of them, but the bike is shifted only while adjusting.
    if (m_Estado >= Estado::Ajustando && m_Estado <= Estado::Descendo)
        AjustarNoRolo(false, Time::delta(), m_Estado == Estado::Ajustando);

    if (NoDinamometroAgora()) {
        // After Sair the bike is still on the roller; m_Dispensado keeps the screen from reopening
        // until NoDinamometroAgora has been false once.
        if (m_Estado == Estado::Longe && !m_Dispensado) {
            m_Estado = Estado::Pronto;
            m_Dados = RemapDaMoto::Carregar(m_NomeDaMoto);
            GarantirTela();
            if (m_Tela) {
                m_Tela->Mostrar(m_NomeDaMoto, m_Dados);
                m_Tela->Convidar();
                // The screen takes the HUD's place.
                EsconderOResto(true);
            }
            Liberar(true);
        }
    } else {
        m_Dispensado = false;
        // Stopping a run and letting go are separate steps: Largar waits for a frame in which
        // Medindo is already false.
        if (Medindo()) {
            TerminarPassada(false, false);
        } else if (m_Estado != Estado::Longe) {
            Largar();
        }
    }

    if (m_Estado == Estado::Pronto || m_Estado == Estado::Armada || m_Estado == Estado::Resultado) {
        const float gas = GasDoJogador();
        // A press is the throttle crossing 0.5: 0.3 then 0.7 counts, 0.7 then 0.8 doesn't. On the
        // result only the screen's own button counts, so a throttle still open after the run
        // starts nothing.
        const bool borda = m_Estado != Estado::Resultado && gas > 0.5f && m_GasDaMotoAntes <= 0.5f;
        m_GasDaMotoAntes = gas;
        if (m_Tela && !m_Tela->Dormindo() && (m_Tela->ApertouAgora() || borda)) Apertar();
    } else {
        // Tracked in the other states too, so a throttle held through a state change isn't taken
        // for a new press.
        m_GasDaMotoAntes = GasDoJogador();
    }

    // The live figures go out at most ten times a second, on unscaled time. The speed is in metres
    // per second, so 20 shows as 72 km/h.
    if (Medindo() && Time::unscaledNow() >= m_ProximoAoVivo) {
        m_ProximoAoVivo = Time::unscaledNow() + 0.1f;
        if (m_Tela) m_Tela->AoVivo(m_Rpm, m_VelocidadeVirtual * 3.6f, CvAgora(), NmAgora());
    }
}

void Dinamometro::onPhysicsStep() {
    if (!m_Moto || !m_Som) return;
    switch (m_Estado) {
    case Estado::Ajustando:
        PrenderAMoto();
        // The same clock on which ComecarAjuste set the deadline.
        if (Time::now() >= m_AjusteAte) {
            m_Estado = Estado::Armada;
            if (m_Tela) m_Tela->Armada();
        }
        break;
    case Estado::Armada: PrenderAMoto(); break;
    case Estado::Passada: PassoDaPassada(); break;
    case Estado::Descendo:
        PrenderAMoto();
        Descer();
        break;
    default: break;
    }
}

// Takes the first mounted bike in the list and does its work only when that bike changes,
// including to none.
void Dinamometro::SeguirAMoto() {
    Ref<LqmBikeDriveSource> montada;
    for (const Ref<LqmBikeDriveSource>& ponte : LqmBikeDriveSource::Ativas()) {
        if (ponte && ponte->Montado()) {
            montada = ponte;
            break;
        }
    }
    if (montada == m_Ponte) return;
    // The run is ended and the old bike released while m_Moto still points to it; after the
    // assignments below, its saved freeze flags would go to the new bike.
    if (Medindo()) TerminarPassada(false, false);
    SoltarAMoto();
    m_Ponte = montada;
    m_Moto = montada ? montada->Controlador() : nullptr;
    m_Som = montada ? montada->get<LqmBikeEngineSound>() : nullptr;
    m_Corte = montada ? montada->get<CorteDeGiro>() : nullptr;
    m_NomeDaMoto = RemapDaMoto::Nome(m_Moto);
    if (!m_Moto) return;
    // Every mount restores the bike's remap and pop mode, wherever it happens.
    const DadosDoDinamometro dados = RemapDaMoto::Carregar(m_NomeDaMoto);
    RemapDaMoto::Aplicar(m_Moto, dados.Remapada);
    if (m_Corte) m_Corte->pipoco = CorteDeGiroModo(std::clamp(dados.Pipoco, 0, 2));
}

// An open workshop or a pause counts as leaving the roller, so onUpdate then stops a run or closes
// the screen.
bool Dinamometro::NoDinamometroAgora() const {
    return m_Ponte && m_Ponte->Montado() && !m_Ponte->Caida() && m_Moto && NoRolo(m_Moto) &&
           !KelsaVadarez::Vadarez::Aberta() && !KelsaControles::Pausa::Pausado();
}

void Dinamometro::Apertar() {
    if (!m_Moto || !m_Som) return;
    if (!m_Som->Ligada()) {
        if (m_Tela) m_Tela->Recado(k_SemMotor);
        return;
    }
    // From Pronto the press only goes to the screen; from Armada or Resultado it starts the run at
    // once.
    if (m_Estado == Estado::Pronto) {
        if (m_Tela) m_Tela->PedirOInicio();
    } else {
        ComecarPassada();
    }
}

void Dinamometro::PedirPassada() {
    // The same request works as a stop while a run is being measured.
    if (Medindo()) {
        TerminarPassada(false, false);
        return;
    }
    // A sleeping screen is woken before the checks, so it can show the message about the engine.
    if (m_Tela && m_Tela->Dormindo()) m_Tela->Mostrar(m_NomeDaMoto, RemapDaMoto::Carregar(m_NomeDaMoto));
    if (m_Estado == Estado::Longe || !m_Moto || !m_Som) return;
    if (m_Som->Ligada()) {
        ComecarAjuste();
    } else if (m_Tela) {
        m_Tela->Recado(k_SemMotor);
    }
}

// Freezes the bike, makes the first correction at once and leaves the rest to onUpdate until the
// deadline passes in onPhysicsStep.
void Dinamometro::ComecarAjuste() {
    if (!m_Moto || !m_Rolo) return;
    m_Estado = Estado::Ajustando;
    // A throttle already held is no press.
    m_GasDaMotoAntes = 1;
    m_AjusteAte = Time::now() + k_TempoDoAjuste;
    PrenderAMoto();
    // Only this call logs, so a bike too far from the roller gives one warning per adjustment and
    // not one per frame.
    AjustarNoRolo(true, Time::physicsStep(), true);
    if (m_Tela) m_Tela->Ajustando();
}

// Made on first need, since the screen hangs on the machine and that must have been found.
void Dinamometro::GarantirTela() {
    if (!m_Tela && m_Dino) m_Tela = TelaDoDinamometro::Criar(m_Dino, this);
}

void Dinamometro::EsconderOResto(bool esconder) {
    // Only a change reaches the HUD, so Largar and onDestroy can both ask for it back.
    if (esconder == m_Escondendo) return;
    m_Escondendo = esconder;
    KelsaHud::AplicadorDoHud::Esconder(esconder);
}

void Dinamometro::Largar() {
    m_Estado = Estado::Longe;
    SoltarAMoto();
    if (m_Tela) m_Tela->Dormir();
    EsconderOResto(false);
    Liberar(false);
}

void Dinamometro::TrocarRemap(bool remapada) {
    // Refused while measuring, so a run keeps one map from start to end.
    if (!m_Moto || Medindo()) return;
    // Loaded again so that only the remap changes and the stored pop mode survives.
    DadosDoDinamometro dados = RemapDaMoto::Carregar(m_NomeDaMoto);
    dados.Remapada = remapada;
    RemapDaMoto::Salvar(m_NomeDaMoto, dados);
    RemapDaMoto::Aplicar(m_Moto, remapada);
    m_Dados = dados;
    if (m_Tela) {
        m_Tela->Mostrar(m_NomeDaMoto, dados);
        m_Tela->Recado(remapada ? "REMAP APLICADO. FAÇA UMA NOVA PASSADA." : "REMAP REMOVIDO.");
    }
}

// Unlike the remap, this may change in mid-run. The mode is saved, set on the rev limiter if there
// is one, and passed to the module, so the three agree.
void Dinamometro::TrocarPipoco(int modo) {
    DadosDoDinamometro dados = RemapDaMoto::Carregar(m_NomeDaMoto);
    dados.Pipoco = std::clamp(modo, 0, 2);
    RemapDaMoto::Salvar(m_NomeDaMoto, dados);
    m_Dados = dados;
    if (m_Corte) m_Corte->pipoco = CorteDeGiroModo(dados.Pipoco);
    KelsaZevova::ModuloZevova::PipocoMudouNoDinamometro(m_NomeDaMoto, dados.Pipoco);
    if (m_Tela && !m_Tela->Dormindo()) m_Tela->Mostrar(m_NomeDaMoto, dados);
}

void Dinamometro::Sair() {
    if (Medindo()) TerminarPassada(false, false);
    // Set before the next update, which would otherwise find a bike on the roller in Longe and
    // open the screen again.
    m_Dispensado = true;
    Largar();
}

bool Dinamometro::AceleradorApertado() const {
    return m_Estado == Estado::Passada && Acelerador() >= 0.5f;
}

float Dinamometro::GasDoJogador() const {
    // Throttle flagged as AcelerandoPeloGrau counts as zero, so it neither starts a run nor feeds
    // one.
    if (!m_Moto || m_Moto->bikeInput.AcelerandoPeloGrau) return 0;
    return m_Moto->bikeInput.Accelerate;
}

float Dinamometro::Acelerador() const {
    const float botao = m_Tela ? m_Tela->Acelerador() : 0;
    // The stronger of the two inputs wins. A negative throttle counts as zero.
    return std::max(botao, std::clamp(GasDoJogador(), 0.f, 1.f));
}

// The machine

bool Dinamometro::AcharAMaquina() {
    if (m_Dino && m_Rolo) return true;
    // Tries are spaced out on unscaled time. Once they are used up, only a scene load allows more.
    if (m_TentativasDeProcura >= k_MaximoDeProcuras || Time::unscaledNow() < m_ProximaProcura) return false;
    m_ProximaProcura = Time::unscaledNow() + k_EntreProcuras;
    ++m_TentativasDeProcura;
    if (Procurar()) {
        m_TentativasDeProcura = 0;
        PrepararAMaquina();
        return true;
    }
    // The equality makes this warn once, since the check above blocks further tries.
    if (m_TentativasDeProcura == k_MaximoDeProcuras) Log::warning(k_SemMaquina);
    return false;
}

// Finds the machine by name, then the nearest active "Cylinder" less than 8 m from it. The
// machine's siblings are tried first and the whole scene only if none fits. Both references are
// set together, so a failed search leaves no half-found machine.
bool Dinamometro::Procurar() {
    const Ref<SceneObject> maquina = Find::byName("DinamometroMoto");
    if (!maquina) return false;
    const Vec3 ondeEsta = maquina->transform()->position();
    Ref<Transform> melhor;
    float maisPerto = 8;
    const auto considerar = [&](Transform& candidato) {
        if (candidato.name() != "Cylinder" || !candidato.object()->activeInHierarchy()) return;
        const float d = distance(candidato.position(), ondeEsta);
        // The limit shrinks with each hit: after one at 5 m, only a nearer one replaces it.
        if (d < maisPerto) {
            maisPerto = d;
            melhor = &candidato;
        }
    };
    if (const Ref<Transform> pai = maquina->transform()->parent()) {
        for (Transform* filho : pai->children()) considerar(*filho);
    }
    if (!melhor) {
        for (const Ref<Transform>& t : Find::all<Transform>()) considerar(*t);
    }
    if (!melhor) return false;
    m_Dino = maquina->transform();
    m_Rolo = melhor;
    return true;
}

void Dinamometro::PrepararAMaquina() {
    // Must come first: the support and the stripe are built from the measured size.
    MedirORolo();
    if (const Ref<MeshCollider> malha = m_Rolo->get<MeshCollider>(); malha && malha->enabled())
        malha->setEnabled(false);
    if (!m_Apoio) {
        // Placed beside the machine and not under the roller, so the tyre's support stays still
        // while the roller turns.
        const Ref<SceneObject> apoio = SceneObject::create("Apoio do Rolo (dino)", m_Dino->parent().get());
        apoio->setLayer(m_Rolo->object()->layer());
        // The box is 0.1 m high, so a centre 0.05 m down puts its upper face level with the
        // roller's top.
        apoio->transform()->setPose(TopoDoRolo() + Vec3::down() * 0.05f, Quat::look(EixoDoRolo(), Vec3::up()));
        m_Apoio = apoio->add<BoxCollider>();
        m_Apoio->setSize({0.52f, 0.1f, m_ComprimentoDoRolo});
    }
    DesenharAListra();
}

void Dinamometro::MedirORolo() {
    float raio = 0, comprimento = 0;
    const Ref<MeshRenderer> desenho = m_Rolo->get<MeshRenderer>();
    if (desenho && desenho->isStatic()) {
        const Bounds caixa = desenho->bounds();
        const Vec3 eixo = EixoDoRolo();
        raio = caixa.extents.y;
        // Projects the world box onto the axis: extents of 0.65, 0.2166 and 0.2166 with the axis
        // along x give 1.30 m. This is exact only when the axis lies along a world axis.
        comprimento = 2 * (caixa.extents.x * std::abs(eixo.x) + caixa.extents.y * std::abs(eixo.y) +
                           caixa.extents.z * std::abs(eixo.z));
    } else if (desenho && desenho->mesh()) {
        // Here the size comes from the mesh's own box times the world scale, with local z as the
        // axis.
        const Vec3 meia = desenho->mesh()->bounds().extents;
        const Vec3 escala = m_Rolo->worldScale();
        raio = std::max(std::abs(escala.x * meia.x), std::abs(escala.y * meia.y));
        comprimento = 2 * std::abs(escala.z * meia.z);
    }
    // Written as negated ranges so that NaN fails too, as do the zeros left when there is no
    // renderer.
    if (!(raio > 0.05f && raio < 1) || !(comprimento > 0.3f && comprimento < 4)) {
        Log::warning("[Dino] nao consegui medir o rolo (raio {:.3f} m, comprimento {:.3f} m): fico com 0,2166 x 1,30 "
                     "m, os valores medidos no FBX.",
                     raio, comprimento);
        raio = k_RaioNominal;
        comprimento = k_ComprimentoNominal;
    }
    m_RaioDoRolo = raio;
    m_ComprimentoDoRolo = comprimento;
    DesenharORolo();
}

// Replaces a static renderer with a child cylinder that follows the roller's rotation. A renderer
// that isn't static is kept as it is.
void Dinamometro::DesenharORolo() {
    const Ref<MeshRenderer> batido = m_Rolo->get<MeshRenderer>();
    if (!batido || !batido->isStatic() || m_RoloDesenhado) return;
    const Ref<SceneObject> rolo = SceneObject::create("Rolo Desenhado (dino)", m_Rolo.get());
    rolo->transform()->setLocalRotation(Quat::euler(90, 0, 0));
    const Vec3 escala = m_Rolo->worldScale();
    // The quarter turn lays the cylinder's y along the roller's z, so y is divided by the z scale
    // and z by the y scale. Dividing cancels the parent's scale: a radius of 0.2166 under a scale
    // of 2 needs 0.2166, not 0.4332.
    rolo->transform()->setLocalScale({2 * m_RaioDoRolo / AoMenos(escala.x), m_ComprimentoDoRolo / 2 / AoMenos(escala.z),
                                      2 * m_RaioDoRolo / AoMenos(escala.y)});
    const Ref<MeshRenderer> desenho = MeshRenderer::addTo(*rolo, primitives::cylinder(), batido->materials());
    desenho->setShadowMode(batido->shadowMode());
    batido->setEnabled(false);
    m_RoloDesenhado = rolo->transform();
}

// A bar along the surface that makes the turning visible.
void Dinamometro::DesenharAListra() {
    if (m_Listra) return;
    const Ref<MeshRenderer> desenho = m_Rolo->get<MeshRenderer>();
    if (!desenho || !desenho->material()) return;
    const Ref<SceneObject> listra = SceneObject::create("Listra do Rolo (dino)", m_Rolo.get());
    const Vec3 s = m_Rolo->worldScale();
    // At a radius of 0.2166 the centre sits at 0.2175; with half the 0.008 thickness, the bar
    // stands about 5 mm proud.
    listra->transform()->setLocalPosition({0, m_RaioDoRolo * 1.004f / AoMenos(s.y), 0});
    listra->transform()->setLocalScale(
        {0.05f / AoMenos(s.x), 0.008f / AoMenos(s.y), m_ComprimentoDoRolo * 0.96f / AoMenos(s.z)});
    // A copy, so the paint doesn't spread to the roller, which uses the original.
    const Asset<Material> tinta = desenho->material()->copy();
    constexpr Color k_Cor{0.86f, 0.84f, 0.8f, 1};
    tinta->setBaseColor(k_Cor);
    if (const PropertyId cor{"_Color"}; tinta->has(cor)) tinta->setColor(cor, k_Cor);
    const Ref<MeshRenderer> faixa = MeshRenderer::addTo(*listra, primitives::cube(), {tinta});
    faixa->setShadowMode(ShadowMode::Off);
    faixa->setReceivesShadows(false);
    m_Listra = listra->transform();
}

Vec3 Dinamometro::EixoDoRolo() const {
    return m_Rolo ? m_Rolo->forward() : Vec3::right();
}

Vec3 Dinamometro::TopoDoRolo() const {
    return m_Rolo ? m_Rolo->position() + Vec3::up() * m_RaioDoRolo : Vec3::zero();
}

// The top of the machine's drawn box, or 3.4 m above its origin when it has no renderer.
Vec3 Dinamometro::AltoDaMaquina() const {
    if (!m_Dino) return Vec3::zero();
    if (const Ref<MeshRenderer> desenho = m_Dino->get<MeshRenderer>()) {
        const Bounds caixa = desenho->bounds();
        return caixa.center + Vec3::up() * caixa.extents.y;
    }
    return m_Dino->position() + Vec3::up() * 3.4f;
}

// Splits the rear wheel's offset from the roller into parts along the axis, upward and across.
// With the axis along x and a length of 1.3 m, an offset of (0.2, 0.5, 0.3) passes: 0.2 is within
// 0.65, 0.5 within the height range, and the 0.3 left across is under 0.55.
bool Dinamometro::NoRolo(Ref<Brivo_Pro::BrivoBikeController> moto) const {
    if (!moto || !m_Rolo || !moto->bikeReferences.RearWheel) return false;
    const Vec3 d = moto->bikeReferences.RearWheel->position() - m_Rolo->position();
    const Vec3 eixo = EixoDoRolo();
    const float a = dot(d, eixo);
    if (std::abs(a) > m_ComprimentoDoRolo / 2 || d.y < -0.1f || d.y > 1.2f) return false;
    return (d - eixo * a - Vec3::up() * d.y).length() < 0.55f;
}

// Turns the bike square to the roller but keeps its pitch, brings the lean back to zero and, if
// asked, moves the wheel onto the roller.
void Dinamometro::AjustarNoRolo(bool logar, float dt, bool mover) {
    if (!m_Moto || !m_Rolo) return;
    const Ref<Transform> virado = m_Moto->bikeReferences.Rotator ? m_Moto->bikeReferences.Rotator : m_Moto->transform();
    const Vec3 frente = virado->forward();
    Vec3 rumo = cross(Vec3::up(), EixoDoRolo());
    // The product is zero when the axis is vertical; the bike then keeps its own heading.
    if (rumo.lengthSquared() < 0.000001f) rumo = frente;
    rumo = rumo.length() < 0.00001f ? Vec3::zero() : rumo.normalized();
    // Two headings are square to the roller; this takes the one the bike already faces, so it
    // never turns around.
    if (dot(rumo, frente) < 0) rumo = -rumo;
    // A frente.y of 0.5 gives 30 degrees, put back onto the level heading below.
    const float arfagem = std::asin(std::clamp(frente.y, -1.f, 1.f)) * math::kRadToDeg;
    const Quat nivelada = Quat::look(rumo, Vec3::up());
    const Quat alvo = nivelada * Quat::angleAxis(-arfagem, Vec3::right());
    // At most 270 degrees a second, so a 0.02 s step turns up to 5.4 degrees.
    const float maximo = 270 * std::max(dt, 0.0001f);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    if (std::abs(dot(virado->rotation(), alvo)) < 1 - 0.000001f)
        virado->setRotation(rotateTowards(virado->rotation(), alvo, maximo));
    if (const Ref<Transform> inclinacao = m_Moto->bikeReferences.LeanTransform)
        inclinacao->setLocalRotation(rotateTowards(inclinacao->localRotation(), Quat::identity(), maximo));
    // Last, because turning the bike can shift the rear wheel that this lines up.
    if (mover) PorAMotoNoRolo(logar);
}

void Dinamometro::PorAMotoNoRolo(bool logar) {
    if (!m_Moto || !m_Rolo || !m_Moto->bikeReferences.RearWheel) return;
    const float raio = m_Moto->bikeGeometry.RearWheelRadius;
    const Vec3 alvo = TopoDoRolo() + Vec3::up() * raio;
    const Vec3 roda = m_Moto->bikeReferences.RearWheel->position();
    // Only the horizontal error is corrected; the height stays as it is.
    const Vec3 desvio{alvo.x - roda.x, 0, alvo.z - roda.z};
    const float d2 = desvio.lengthSquared();
    // Squared distance: 0.81 is 0.9 m. A bike further away is left where it stands.
    if (d2 > 0.81f) {
        if (logar)
            Log::warning("[Dino] NAO pus a moto no rolo: a roda esta a {:.2f} m do ponto no plano (limite 0,9 m). Alvo "
                         "{}, roda em {}.",
                         std::sqrt(d2), Vetor(alvo), Vetor(roda));
        return;
    }
    // Within 5 mm the wheel counts as placed.
    if (d2 < 0.000025f) return;
    if (const Ref<RigidBody> corpo = m_Moto->bikeReferences.BikeRb) {
        // The whole body moves by the wheel's error, which brings the wheel over the roller. The
        // speeds are cleared so that no earlier motion carries it off again.
        corpo->setPosition(corpo->position() + desvio);
        corpo->setVelocity(Vec3::zero());
        corpo->setAngularVelocity(Vec3::zero());
    } else {
        m_Moto->transform()->setPosition(m_Moto->transform()->position() + desvio);
    }
}

void Dinamometro::PrenderAMoto() {
    if (!m_Moto) return;
    const Ref<RigidBody> corpo = m_Moto->bikeReferences.BikeRb;
    // This runs on each held physics step, so the state is saved on the first one only; a later
    // save would record the freeze itself and the bike would never be freed.
    if (!m_PrendendoAMoto) {
        m_PrendendoAMoto = true;
        m_TravasDeAntes = corpo ? corpo->frozen() : Freeze::None;
        m_PodiaAcelerar = m_Moto->canAccelerate;
    }
    m_Moto->canAccelerate = false;
    if (corpo) {
        corpo->setFrozen(Freeze::All);
        corpo->setVelocity(Vec3::zero());
        corpo->setAngularVelocity(Vec3::zero());
    }
}

void Dinamometro::SoltarAMoto() {
    if (!m_PrendendoAMoto) return;
    // Cleared before the bike is checked, so a bike that is gone leaves no hold behind for the
    // next one.
    m_PrendendoAMoto = false;
    if (!m_Moto) return;
    m_Moto->externalRearSpinSpeed = 0;
    m_Moto->canAccelerate = m_PodiaAcelerar;
    if (const Ref<RigidBody> corpo = m_Moto->bikeReferences.BikeRb) corpo->setFrozen(m_TravasDeAntes);
}

// Refreshes the markers four times a second. Comecar and Terminar enclose each refresh, even one
// that places nothing.
void Dinamometro::Marcadores() {
    if (Time::unscaledNow() < m_ProximoMarcador) return;
    m_ProximoMarcador = Time::unscaledNow() + 0.25f;
    if (!m_Marcadores) m_Marcadores = object()->add<KelsaTrabalhos::MarcadoresDoTrabalho>();
    m_Marcadores->Comecar();
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Vec3 alto = AltoDaMaquina();
    if (m_Estado == Estado::Longe && jogador && !KelsaVadarez::Vadarez::Aberta() && !KelsaControles::Pausa::Pausado()) {
        const Vec3 onde = jogador->transform()->position();
        if (distance(onde, alto) <= k_AlcanceDoPoint) {
            // Near the roller the player gets the action marker on it; further out, but within
            // reach of the machine, the pointer above it.
            if (distance(onde, m_Rolo->position()) <= k_AlcanceDoAcao) {
                m_Marcadores->Acao(TopoDoRolo());
            } else {
                m_Marcadores->Indicar(alto);
            }
        }
    }
    m_Marcadores->Terminar();
}

void Dinamometro::AtualizarGiroDaRoda(float passo) {
    if (!m_Moto) return;
    // A fraction of 0.5 on a top speed of 40 m/s gives 20 m/s.
    m_VelocidadeVirtual = std::max(1.f, m_Moto->bikeSettings.maxSpeed) * std::clamp(m_FracaoDaVelocidade, 0.f, 1.f);
    m_Moto->externalRearSlip = 0;
    const Ref<Transform> eixoDaRoda = m_Moto->bikeReferences.RearWheelParent;
    const Vec3 eixo = eixoDaRoda ? eixoDaRoda->right() : Vec3::right();
    if (const Ref<Transform> roda = m_Moto->bikeReferences.RearWheel) {
        const float raio = std::max(0.05f, m_Moto->bikeGeometry.RearWheelRadius);
        // Speed over radius is radians a second: 20 m/s on a 0.3 m wheel turns about 76 degrees in
        // 0.02 s.
        roda->rotateAround(roda->position(), eixo, m_VelocidadeVirtual / raio * passo * math::kRadToDeg);
    }
    if (m_Rolo) {
        // Held at eight turns a second. At 20 m/s a 0.2166 m roller would need about 5290 degrees,
        // so it gets 2880.
        float graus = std::min(m_VelocidadeVirtual / std::max(0.02f, m_RaioDoRolo) * math::kRadToDeg, 2880.f);
        // Surfaces in contact turn opposite ways, so the sign flips when the two axes point the
        // same way.
        if (dot(eixo, EixoDoRolo()) >= 0) graus = -graus;
        m_Rolo->rotate(Quat::angleAxis(graus * passo, Vec3::forward()), Space::Local);
    }
}

} // namespace KelsaBikeIntegration
