/*
 * Runs the workshop: finds its place in the city, offers it for a parked vehicle there and holds
 * it open over one car or one bike. onUpdate goes either to Fechado, which looks for vehicles and
 * makes the offers, or to Aberto, which closes once the vehicle is lost or taken. Abrir and
 * AbrirMoto record the vehicle and take over camera, HUD and cursor; Fechar gives them back. The
 * single instance in s_Instancia outlives scene changes, and a scene load makes it look for its
 * place and the fleet's saved cars again.
 */
#include "game/workshop/Vadarez.h"

#include "engine/core/Text.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/PainelDeManobras.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/sound/Som.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/phone/Celular.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/parts/ConfiguracaoDaMoto.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "game/workshop/stereo/SomAutomotivo.h"

#include <array>

namespace KelsaVadarez {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaCarIntegration::VektDriveSource;
using KelsaTrabalhos::AcaoNoLugar;
using KelsaTrabalhos::AvisoDeAcao;

constexpr float k_Marcador = 70;

// Height is left out, so a vehicle on a slope or a raised floor is measured by its ground distance
// alone.
float Horizontal(Vec3 a, Vec3 b) {
    return Vec2(a.x - b.x, a.z - b.z).length();
}

std::string Escrito(Vec3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

Ref<VektDriveSource> PonteDo(const Vekt_CarController* carro) {
    return carro ? carro->get<VektDriveSource>() : nullptr;
}

// A car without a bridge counts as not driven here, while CarroDoJogador takes such a car as
// driven when it is the manager's active one.
bool Dirigido(const Vekt_CarController* carro) {
    const Ref<VektDriveSource> ponte = PonteDo(carro);
    return ponte && ponte->Dirigindo();
}

// The factor 3.6 turns metres per second into km/h: 10 becomes 36. Without a controller the bike
// counts as standing still.
float KmhDaMoto(const LqmBikeDriveSource& ponte) {
    const Ref<Brivo_Pro::BrivoBikeController> controle = ponte.Controlador();
    return controle ? controle->localBikeVelocity.length() * 3.6f : 0;
}

void Erro() {
    KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
}

bool CelularAberto() {
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    return celular && celular->Ligado();
}

bool ContemSemCaixa(std::string_view nome, std::string_view parte) {
    return text::upper(nome).find(text::upper(parte)) != std::string::npos;
}

} // namespace

// ---- Static ---------------------------------------------------------------------------------------------------------

bool Vadarez::Aberta() {
    return s_Instancia && s_Instancia->m_Aberta;
}

// Answers true whenever the instance exists: until the place has been found, the default position
// is handed out instead.
bool Vadarez::PontoNoMapa(Vec3& ponto) {
    if (!s_Instancia) {
        ponto = {};
        return false;
    }
    if (!s_Instancia->m_TemPonto) s_Instancia->AcharOPonto();
    ponto = s_Instancia->m_TemPonto ? s_Instancia->m_Ponto : s_Instancia->m_PosicaoPadrao;
    return true;
}

bool Vadarez::Apertou(engine::Key tecla) {
    return Keyboard::pressed(tecla);
}

void Vadarez::AlternarSom(Ref<TuningDoCarro> tuning) {
    if (!tuning) return;
    const Ref<MontagemDoSom> montagem = tuning->Som();
    const Ref<KelsaSomAutomotivo::SomAutomotivo> som = montagem ? montagem->Som() : nullptr;
    // The live sound set decides the present state; the saved switch is consulted just when no set
    // is mounted. If the set is on while the configuration says off, the toggle turns it off and
    // both end up agreeing.
    const bool ligar = !(som ? som->Ligado() : tuning->Config.Som.Ligado);
    tuning->Config.Som.Ligado = ligar;
    if (som) {
        som->SetTocarAoIniciar(ligar);
        ligar ? som->Ligar() : som->Desligar();
    }
    // While the workshop is open the change stays in Config and is not written from here.
    if (!Aberta()) tuning->Salvar();
    AvisoDeAcao::Segurar(ligar ? "Som ligado" : "Som desligado", 1.2f);
}

void Vadarez::NoBoot() {
    s_Instancia = nullptr;
    Scenes::loaded.remove(AoCarregarCena);
}

void Vadarez::CriarSozinho() {
    // Outside a game scene the creation is put off: this same function is handed over to be run on
    // entering one.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    // Removing before adding keeps a single registration when this runs more than once.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    if (s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Vadarez (sistema)");
    objeto->keepAcrossScenes();
    objeto->add<Vadarez>();
}

// The instance survives the load but its findings do not: the place belongs to the old scene, and
// -1 makes ReaplicarSalvos go through the fleet again.
void Vadarez::AoCarregarCena(Scene, LoadMode) {
    if (!s_Instancia) return;
    s_Instancia->m_TemPonto = false;
    s_Instancia->m_VersaoDaFrota = -1;
}

Ref<Vadarez> Vadarez::Instancia() {
    return s_Instancia;
}

// ---- Lifecycle ------------------------------------------------------------------------------------------------------

void Vadarez::onCreate() {
    // A second instance destroys its whole object and returns before adding the panel, camera and
    // markers.
    if (s_Instancia && s_Instancia != Ref<Vadarez>(this)) {
        Log::warning("[Vadarez] ja existe uma Vadarez: esta se desfaz.");
        destroy(object().get());
        return;
    }
    s_Instancia = this;
    m_Painel = object()->getOrAdd<PainelDaVadarez>();
    m_Camera = object()->getOrAdd<CameraDaVadarez>();
    m_Marcadores = object()->getOrAdd<KelsaTrabalhos::MarcadoresDoTrabalho>();
}

void Vadarez::onDestroy() {
    // A duplicate being destroyed must not close the real workshop or clear its pointer.
    if (s_Instancia != Ref<Vadarez>(this)) return;
    Fechar();
    s_Instancia = nullptr;
}

// ---- Finding the point ----------------------------------------------------------------------------------------------

void Vadarez::AcharOPonto() {
    // The boots run while the city is still loading, when none of its objects can be found yet.
    if (!KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    // Set before the search, so it runs once per scene whether or not a named object turns up;
    // otherwise onUpdate would search on every frame.
    m_TemPonto = true;
    for (const std::string& nome : m_NomesNaCena) {
        const Ref<SceneObject> achado = Find::byName(nome);
        if (!achado || achado == object() || !achado->activeInHierarchy()) continue;
        m_Ponto = achado->transform()->position();
        Log::info("[Vadarez] ponto da oficina: '{}' em {}.", achado->name(), Escrito(m_Ponto));
        return;
    }
    m_Ponto = NoChao(m_PosicaoPadrao);
    Log::info("[Vadarez] ponto da oficina: a cobertura do posto em {}. Para mudar, ponha na cena um objeto vazio "
              "chamado 'Vadarez' onde quiser.",
              Escrito(m_Ponto));
}

// Casts from 60 above the point down to 140 below it and keeps the hit closest in height to the
// point, not the topmost one. With the point at height 10, a roof at 16 and a floor at 10.2, the
// floor wins by 0.2 against 6. With no usable hit the point comes back unchanged.
Vec3 Vadarez::NoChao(Vec3 ponto) {
    std::array<RayHit, 32> batidas;
    const int n = Physics::raycastAll(ponto + Vec3(0, 60, 0), Vec3(0, -1, 0), batidas, 200, Layers::kAll,
                                      Triggers::Ignore, OptIn::Include);
    float melhor = math::kInfinity;
    Vec3 chao = ponto;
    for (int i = 0; i < n; ++i) {
        const RayHit& batida = batidas[size_t(i)];
        // Hits on something with a physics body are skipped, so a vehicle standing there is not
        // taken for ground.
        if (!batida.collider || batida.body) continue;
        const float diferenca = math::abs(batida.point.y - ponto.y);
        if (diferenca < melhor) {
            melhor = diferenca;
            chao = {ponto.x, batida.point.y, ponto.z};
        }
    }
    return chao;
}

// ---- Every frame ----------------------------------------------------------------------------------------------------

void Vadarez::onUpdate() {
    // This runs before the pause checks and on unscaled time, so boot lids keep moving while the
    // game's time stands still.
    PortaMalas::AtualizarTodas(Time::unscaledDelta());
    ReaplicarSalvos();
    if (!m_TemPonto) AcharOPonto();
    // A pause or a stopped clock hides the panel and skips the rest of the frame, but leaves
    // m_Aberta as it is; the workshop carries on afterwards with the same vehicle.
    if (KelsaControles::Pausa::Pausado()) {
        if (m_Painel) m_Painel->Esconder(true);
        return;
    }
    const bool parado = Time::scale() <= 0;
    if (m_Painel) m_Painel->Esconder(parado);
    if (parado) return;
    // One branch per frame: a key press that opens the workshop in Fechado is not read again by
    // Aberto in that frame.
    if (m_Aberta)
        Aberto();
    else
        Fechado();
}

// Works just when the fleet's version changes. Cars that already have a TuningDoCarro are passed
// over, and one is added only where a configuration is saved under the car's name, so untouched
// cars carry no extra component.
void Vadarez::ReaplicarSalvos() {
    const int versao = KelsaVeiculos::Frota::Versao();
    if (versao == m_VersaoDaFrota) return;
    m_VersaoDaFrota = versao;
    for (const Ref<Vekt_CarController>& carro : KelsaVeiculos::Frota::Vekt()) {
        if (!carro || carro->get<TuningDoCarro>()) continue;
        if (ConfiguracaoDoCarro::Existe(carro->object()->name())) carro->object()->add<TuningDoCarro>();
    }
}

// Bikes are checked by the clock, once a second, instead of by the fleet version. It is called
// from Fechado, so no bike is dressed from here while the workshop is open.
void Vadarez::ReaplicarMotos() {
    const float agora = Time::unscaledNow();
    if (agora < m_ProximaMoto) return;
    m_ProximaMoto = agora + 1;
    for (const Ref<LqmBikeDriveSource>& ponte : LqmBikeDriveSource::Ativas()) {
        if (!ponte || ponte->get<PecasDaMoto>()) continue;
        if (!ConfiguracaoDaMoto::Existe(ponte->object()->name())) continue;
        const Ref<PecasDaMoto> pecas = ponte->object()->add<PecasDaMoto>();
        pecas->Pecas = PecasDaMoto::Detectar(ponte->object());
    }
}

Ref<Vekt_CarController> Vadarez::CarroDoJogador() {
    if (!m_Gerente) {
        const float agora = Time::unscaledNow();
        if (agora >= m_ProximoGerente) {
            // A missing manager is looked for at most once every 2 seconds; until it is found the
            // player has no car here.
            m_ProximoGerente = agora + 2;
            m_Gerente = KelsaVeiculos::Frota::GerenteVkt();
        }
    }
    if (!m_Gerente) return nullptr;
    const Ref<Vekt_CarController> carro = m_Gerente->activePlayerVehicle;
    if (!carro) return nullptr;
    const Ref<VektDriveSource> ponte = PonteDo(carro.get());
    // The active vehicle may still be set after the player got out, so a bridge, where there is
    // one, has the last word.
    return !ponte || ponte->Dirigindo() ? carro : nullptr;
}

Ref<LqmBikeDriveSource> Vadarez::MotoDoJogador() {
    for (const Ref<LqmBikeDriveSource>& ponte : LqmBikeDriveSource::Ativas())
        if (ponte && ponte->Montado() && !ponte->Caida()) return ponte;
    return nullptr;
}

// A driving player gets the offer to get out and the sound button; a player on foot gets the offer
// to open. The car is asked for first, and the bike only when there is none.
void Vadarez::Fechado() {
    ReaplicarMotos();
    const Ref<Vekt_CarController> carro = CarroDoJogador();
    const Ref<LqmBikeDriveSource> moto = carro ? nullptr : MotoDoJogador();
    if (carro || moto) {
        const Vec3 onde = carro ? carro->transform()->position() : moto->transform()->position();
        const bool naOficina = m_TemPonto && Horizontal(onde, m_Ponto) <= m_Raio;
        const bool devagar = (carro ? carro->absoluteSpeed() : KmhDaMoto(*moto)) <= m_Velocidade;
        // Called on each of these frames with the current answer, so leaving the area or speeding
        // up withdraws the request.
        PedirDescer(naOficina && devagar, carro, moto);
        m_Painel->MostrarBotao(false);
        const Ref<TuningDoCarro> tuning = carro ? carro->get<TuningDoCarro>() : nullptr;
        const Transform* sujeito = carro ? carro->transform().get() : moto->transform().get();
        if (tuning && tuning->Som() && tuning->Config.Som.TemAlgo()) {
            m_Painel->MostrarBotaoDoSom(true, tuning->Config.Som.Ligado);
            if (Apertou(m_TeclaDoSom)) AlternarSom(tuning);
            Marcador(sujeito);
            return;
        }
        m_Painel->MostrarBotaoDoSom(false, false);
        Marcador(sujeito);
        return;
    }

    // Reached on foot: withdraws what the driving branch may have left showing.
    PedirDescer(false, nullptr, nullptr);
    m_Painel->MostrarBotaoDoSom(false, false);
    VeiculoNaVadarez();
    m_Painel->MostrarBotao(false);
    if (m_CarroPerto || m_MotoPerto) {
        // Built on first use and kept, since the offer is repeated on every frame spent near a
        // vehicle.
        if (!m_PedirAbrir) m_PedirAbrir = Callback<>(this, &Vadarez::PedirAbrir);
        AcaoNoLugar::Oferecer(this, 20, "VADAREZ", "ABRIR", m_PedirAbrir, KelsaTrabalhos::IconesDeAcao::Vadarez());
        if (Apertou(m_Tecla) && AbrirOQueEstaPerto()) return;
    }
    Marcador(m_Jogador ? m_Jogador->transform().get() : nullptr);
}

bool Vadarez::AbrirOQueEstaPerto() {
    if (m_CarroPerto) return Abrir(m_CarroPerto.get());
    if (m_MotoPerto) return AbrirMoto(m_MotoPerto);
    return false;
}

// Picks the nearest parked vehicle, car or bike, four times a second and keeps the answer in
// m_CarroPerto or m_MotoPerto; at most one of them is set.
void Vadarez::VeiculoNaVadarez() {
    const float agora = Time::unscaledNow();
    if (agora < m_ProximaProcura) return;
    m_ProximaProcura = agora + 0.25f;
    m_CarroPerto = nullptr;
    m_MotoPerto = nullptr;
    // The player's object is fetched again when it is gone or inactive, as the cached one may no
    // longer be the character in use.
    if (!m_Jogador || !m_Jogador->activeInHierarchy()) {
        const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
        m_Jogador = raiz ? raiz->object() : nullptr;
    }
    if (!m_TemPonto || !m_Jogador) return;
    const Vec3 eu = m_Jogador->transform()->position();
    // The player may stand up to 4 units outside the radius, but the vehicle itself must be within
    // it.
    if (Horizontal(eu, m_Ponto) > m_Raio + 4) return;

    // m_Gerente is filled in by CarroDoJogador, which both callers run before this.
    const Ref<Vekt_CarController> doJogador = m_Gerente ? m_Gerente->activePlayerVehicle : nullptr;
    float melhor = math::kInfinity;
    for (const Ref<Vekt_CarController>& carro : KelsaVeiculos::Frota::Vekt()) {
        if (!carro || !carro->object()->activeInHierarchy() || Dirigido(carro.get())) continue;
        // Dirigido cannot tell for a car without a bridge, so the active one is taken as in use
        // and left out.
        if (carro == doJogador && !PonteDo(carro.get())) continue;
        const Vec3 onde = carro->transform()->position();
        if (Horizontal(onde, m_Ponto) > m_Raio) continue;
        const float d = Horizontal(onde, eu);
        if (d < melhor) {
            melhor = d;
            m_CarroPerto = carro;
        }
    }
    // The search goes on with the car's best distance, so a bike has to be strictly nearer: a car
    // at 3 and a bike at 2 leave the bike, and a tie keeps the car.
    for (const Ref<LqmBikeDriveSource>& ponte : LqmBikeDriveSource::Ativas()) {
        if (!ponte || !ponte->object()->activeInHierarchy() || ponte->Montado() || ponte->Caida()) continue;
        if (KelsaMissaoMotoca::MotoDoMotoca::EhDoMotoca(ponte.get())) continue;
        const Vec3 onde = ponte->transform()->position();
        if (Horizontal(onde, m_Ponto) > m_Raio) continue;
        const float d = Horizontal(onde, eu);
        if (d < melhor) {
            melhor = d;
            m_MotoPerto = ponte;
            // Clearing the car matters because AbrirOQueEstaPerto tries the car first.
            m_CarroPerto = nullptr;
        }
    }
}

void Vadarez::Aberto() {
    if (m_Moto || m_PonteDaMoto) {
        // Either half of the pair missing closes the workshop, as does somebody mounting the bike
        // or the bike falling. With both gone, the car branch below finds no car and closes as
        // well.
        if (!m_Moto || !m_PonteDaMoto || m_PonteDaMoto->Montado() || m_PonteDaMoto->Caida()) return Fechar();
    } else {
        if (!m_Carro || Dirigido(m_Carro.get())) return Fechar();
        // Repeated each frame, so that control given back to the car by other code does not last
        // while it is being worked on.
        if (m_Carro->canControl) m_Carro->canControl = false;
    }
    ManterOCursorSolto();
    if (Apertou(m_Tecla)) Fechar();
}

// Acts only if the workshop released the cursor itself, and releases it again whenever it has been
// captured meanwhile.
void Vadarez::ManterOCursorSolto() {
    if (m_SoltouOCursor && !KelsaControles::CursorComF1::Livre()) KelsaControles::CursorComF1::Liberar(true);
}

// ---- Offers ---------------------------------------------------------------------------------------------------------

void Vadarez::PedirDescer(bool pedir, Ref<Vekt_CarController> carro, Ref<LqmBikeDriveSource> moto) {
    // Forgetting the vehicles makes a late press of the button do nothing, since DescerDoVeiculo
    // acts on these two fields.
    if (!pedir) {
        m_CarroPedido = nullptr;
        m_MotoPedida = nullptr;
        return;
    }
    m_CarroPedido = carro;
    m_MotoPedida = moto;
    if (!m_DescerDoVeiculo) m_DescerDoVeiculo = Callback<>(this, &Vadarez::DescerDoVeiculo);
    AcaoNoLugar::Oferecer(this, 30, "VADAREZ: DESÇA DO VEÍCULO", "DESCER", m_DescerDoVeiculo,
                          KelsaTrabalhos::IconesDeAcao::Vadarez());
}

void Vadarez::DescerDoVeiculo() {
    if (m_CarroPedido) {
        if (const Ref<VektDriveSource> ponte = PonteDo(m_CarroPedido.get()))
            ponte->PedirSair();
        else
            AvisoDeAcao::Segurar("Este carro não tem por onde descer.", 2);
    } else if (m_MotoPedida) {
        m_MotoPedida->PedirDescer();
    }
}

// The button may be pressed after the situation changed, so the state is checked again here
// instead of relying on the offer.
void Vadarez::PedirAbrir() {
    if (m_Aberta) return;
    if (CarroDoJogador() || MotoDoJogador()) {
        AvisoDeAcao::Segurar("Desça do veículo para usar a oficina.", 2);
        return;
    }
    // Zero lifts the quarter-second wait, so the search runs now and the choice is not based on an
    // old result.
    m_ProximaProcura = 0;
    VeiculoNaVadarez();
    AbrirOQueEstaPerto();
}

void Vadarez::AlternarSomDoCarro() {
    const Ref<Vekt_CarController> carro = CarroDoJogador();
    const Ref<TuningDoCarro> tuning = carro ? carro->get<TuningDoCarro>() : nullptr;
    if (tuning && tuning->Som()) AlternarSom(tuning);
}

// ---- Opening and closing --------------------------------------------------------------------------------------------

bool Vadarez::Abrir(Vekt_CarController* carro) {
    // Refusals come before anything is changed, so a false return leaves the workshop closed.
    if (m_Aberta || !carro || Dirigido(carro) || CelularAberto()) return false;
    for (const Ref<KelsaJet::CarretinhaAvulsa>& carretinha : KelsaJet::CarretinhaAvulsa::Todas()) {
        // A car with a trailer hitched is turned away; the loop looks for a trailer whose towing
        // car is this one.
        if (carretinha && carretinha->Engatada() && carretinha->CarroQuePuxa().get() == carro) {
            AvisoDeAcao::Segurar("Solte a carretinha antes de entrar na oficina.", 2.5f);
            Erro();
            return false;
        }
    }
    const Ref<TuningDoCarro> tuning = carro->object()->getOrAdd<TuningDoCarro>();
    // A car whose tuning is not ready is refused for now. The component stays on it, so a later
    // attempt finds the same one.
    if (!tuning->Preparar()) {
        AvisoDeAcao::Segurar("Um instante: o carro ainda esta sendo preparado.", 1.5f);
        return false;
    }

    m_Carro = carro;
    m_Tuning = tuning;
    m_Porta = PortaMalas::De(carro);
    m_Aberta = true;
    PedirDescer(false, nullptr, nullptr);
    // The old value has to be read before the next line overwrites it; Fechar puts it back.
    m_ControleAntes = carro->canControl;
    carro->canControl = false;
    if (m_Porta) m_Porta->Abrir(true);
    if (m_Camera) m_Camera->Assumir(carro, m_Porta);
    EsconderOHud(true);
    AoAbrir();
    m_Painel->Abrir(this, tuning, m_Porta);
    KelsaSom::Som::Tocar("ui.notificacao", KelsaSom::CategoriaDeSom::Interface);
    Log::info("[Vadarez] aberta com o {}.", carro->object()->name());
    return true;
}

bool Vadarez::AbrirMoto(Ref<LqmBikeDriveSource> ponte) {
    if (m_Aberta || !ponte || ponte->Montado() || CelularAberto()) return false;
    // A bike without PecasDaMoto gets one on the spot, its parts detected from the model. It stays
    // on the bike even if the opening is refused below.
    Ref<PecasDaMoto> pecas = ponte->get<PecasDaMoto>();
    if (!pecas) {
        pecas = ponte->object()->add<PecasDaMoto>();
        pecas->Pecas = PecasDaMoto::Detectar(ponte->object());
        Log::info("[Vadarez] a moto '{}' nao tinha PecasDaMoto: {} pecas detectadas. Para acertar (e medir a UV das "
                  "imagens), use Tools/Moto/Vadarez: pecas da moto.",
                  ponte->object()->name(), pecas->Pecas.size());
    }
    using KelsaZevova::ModuloZevova;
    // A bike with no parts still has the engine module's page, if it can take the module.
    if (pecas->Pecas.empty() && !(ModuloZevova::DaGaragem(ponte) && ModuloZevova::Compativel(ponte))) {
        AvisoDeAcao::Segurar("Esta moto ainda não tem peças configuradas para a oficina.", 2.5f);
        Erro();
        return false;
    }

    // Both references are kept because Aberto watches the pair: the parts are what is edited, the
    // bridge tells whether the bike is mounted or fallen.
    m_Moto = pecas;
    m_PonteDaMoto = ponte;
    m_Aberta = true;
    PedirDescer(false, nullptr, nullptr);
    KelsaBikeIntegration::PainelDeManobras::FecharSeAberto();
    if (m_Camera) m_Camera->AssumirMoto(pecas);
    EsconderOHud(true);
    AoAbrir();
    m_Painel->AbrirMoto(this, pecas);
    KelsaSom::Som::Tocar("ui.notificacao", KelsaSom::CategoriaDeSom::Interface);
    Log::info("[Vadarez] aberta com a moto {}.", ponte->object()->name());
    return true;
}

// The steps shared by cars and bikes. In PC mode the cursor is released and the flag remembers it,
// which is what ManterOCursorSolto and Fechar go by.
void Vadarez::AoAbrir() {
    m_Painel->MostrarBotao(false);
    m_Painel->MostrarBotaoDoSom(false, false);
    if (m_Marcadores) m_Marcadores->Limpar();
    if (KelsaControles::ModoPC::Ativo()) {
        KelsaControles::CursorComF1::Liberar(true);
        m_SoltouOCursor = true;
    }
}

void Vadarez::Fechar() {
    if (!m_Aberta) return;
    // Cleared first, so a call to Fechar made from within the steps below returns at once.
    m_Aberta = false;
    if (m_Painel) m_Painel->Fechar();
    // The boot lid follows the saved look: it stays open if the sound set asks for it and shuts
    // otherwise. It needs m_Tuning, so it comes before the references are dropped.
    if (m_Porta && m_Tuning) m_Porta->Abrir(m_Tuning->SomPedeTampaAberta());
    if (m_Camera) m_Camera->Devolver();
    EsconderOHud(false);
    if (const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia(); celular && celular->Ligado())
        celular->Fechar();
    // The flag is read and reset in one step, so the cursor is captured again only when the
    // workshop was what released it.
    if (std::exchange(m_SoltouOCursor, false)) KelsaControles::CursorComF1::Liberar(false);
    if (m_Carro) {
        const Ref<VektDriveSource> ponte = PonteDo(m_Carro.get());
        // If somebody is driving by now, control follows whether the bridge reports the car as on,
        // because the value saved at opening dates from before the driver got in. Otherwise that
        // saved value returns.
        m_Carro->canControl = ponte && ponte->Dirigindo() ? ponte->Ligada() : m_ControleAntes;
    }
    m_Carro = nullptr;
    m_Tuning = nullptr;
    m_Porta = nullptr;
    m_Moto = nullptr;
    m_PonteDaMoto = nullptr;
    // Comes after the panel is closed and the references are dropped, since it frees only textures
    // that nothing else holds.
    ImagensDaVadarez::Liberar();
    Log::info("[Vadarez] fechada.");
}

void Vadarez::Vista(CameraDaVadarez::Vista vista) {
    if (m_Camera) m_Camera->Mostrar(vista);
    // The view of the boot is of no use with the lid down, so choosing it opens the lid as well.
    if (vista == CameraDaVadarez::Vista::PortaMalas && m_Porta) m_Porta->Abrir(true);
}

void Vadarez::VistaDaPeca(const PecaDaMoto* peca) {
    if (!m_Moto || !peca || !m_Camera) return;
    m_Camera->MostrarCaixa(m_Moto->CaixaNoMundo(*peca));
}

// ---- The HUD --------------------------------------------------------------------------------------------------------

void Vadarez::EsconderOHud(bool esconder) {
    // Showing walks the two lists side by side: entry i of m_EscondidosCriados tells whether group
    // i was added here. Such a group is destroyed, leaving the canvas without one as before; the
    // others are made visible and responsive again.
    if (!esconder) {
        for (std::size_t i = 0; i < m_Escondidos.size(); ++i) {
            const Ref<UiGroup>& grupo = m_Escondidos[i];
            if (!grupo) continue;
            if (m_EscondidosCriados[i]) {
                destroy(grupo.get());
                continue;
            }
            grupo->setOpacity(1);
            grupo->setTouchable(true);
            grupo->setInteractable(true);
        }
        m_Escondidos.clear();
        m_EscondidosCriados.clear();
        return;
    }
    m_Escondidos.clear();
    m_EscondidosCriados.clear();
    static constexpr std::array<std::string_view, 5> k_Nomes{"HUD do Carro", "Controles", "Vekt_Canvas",
                                                             "Canvas das Manobras", "Canvas dos Veiculos"};
    std::vector<Ref<Canvas>> raizes;
    // The root canvases are gathered first, so that no component is added while the engine's list
    // is being walked.
    for (Canvas* canvas : Canvas::enabledCanvases())
        if (canvas->isRoot() && canvas->object()->activeInHierarchy()) raizes.emplace_back(canvas);
    for (const Ref<Canvas>& canvas : raizes) {
        const std::string& nome = canvas->object()->name();
        // A part of the name is enough and case is ignored, so "vekt_canvas (1)" matches
        // "Vekt_Canvas".
        if (std::ranges::none_of(k_Nomes, [&](std::string_view parte) { return ContemSemCaixa(nome, parte); }))
            continue;
        Ref<UiGroup> grupo = canvas->get<UiGroup>();
        const bool criado = !grupo;
        if (criado) {
            grupo = canvas->object()->add<UiGroup>();
        } else if (grupo->opacity() <= 0) {
            continue; // somebody else hid it
        }
        grupo->setOpacity(0);
        grupo->setTouchable(false);
        grupo->setInteractable(false);
        // The two lists must grow together, as the way back pairs them by index. Skipped canvases
        // enter neither, so closing does not reveal what other code had hidden.
        m_Escondidos.push_back(grupo);
        m_EscondidosCriados.push_back(criado);
    }
}

// ---- The marker -----------------------------------------------------------------------------------------------------

void Vadarez::Marcador(const Transform* sujeito) {
    // Refreshed at most four times a second on unscaled time. A subject within k_Marcador of the
    // place gets the marker redrawn; a null or farther one, or a place not yet found, clears it.
    const float agora = Time::unscaledNow();
    if (agora < m_ProximoMarcador) return;
    m_ProximoMarcador = agora + 0.25f;
    if (!m_Marcadores) return;
    if (sujeito && m_TemPonto && Horizontal(sujeito->position(), m_Ponto) <= k_Marcador) {
        m_Marcadores->Comecar();
        m_Marcadores->Acao(m_Ponto);
        m_Marcadores->Terminar();
    } else {
        m_Marcadores->Limpar();
    }
}

} // namespace KelsaVadarez
