// The controller's life, the offer at the start point, the choice and the preparing of a lesson.
#include "game/police/AutoEscolaManager.h"

#include "engine/core/Text.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/outfit/Capacete.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/NomeNoTexto.h"
#include "game/jobs/services/PontoDeTrabalho.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculoDeTrabalho.h"
#include "game/jobs/services/ZeladorDosVeiculosDeTrabalho.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/police/school/BatidaDoExame.h"
#include "game/police/school/Colocar.h"
#include "game/police/school/HudDaAula.h"
#include "game/police/school/PainelDaAutoEscola.h"
#include "game/police/school/PistaDaAutoEscola.h"
#include "game/police/school/TrajetoDaAula.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/services/DesvirarVeiculo.h"
#include "game/vehicles/services/SonoPorDistancia.h"
#include "game/vehicles/traffic/control/ZonaSemTrafego.h"

namespace KelsaAutoEscola {
namespace {

using KelsaBikeIntegration::BikeDrive;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaCarIntegration::VektDriveSource;
using KelsaPersonagem::Capacete;
using KelsaPersonagem::JogadorAtivo;
using KelsaPersonagem::PrimeiraPessoa;
using KelsaTrabalhos::AcaoNoLugar;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaTrabalhos::Trabalhos;

Static<Ref<AutoEscolaManager>> s_Instancia;
/// Found by the creator, handed to the first frame.
Static<Ref<Transform>> s_PointDoBoot;

// Where the student and the vehicle are put at the start, in metres.
constexpr float k_AoLadoDoCarro = 1.8f;
constexpr float k_AoLadoDaMoto = 1.2f;
constexpr float k_AcimaDoChao = 0.1f;
constexpr float k_QuedaDoCarro = 0.4f;

bool PointServe(const Ref<Transform>& point) {
    return point && point->object()->activeInHierarchy() && point->object()->name() == AutoEscolaManager::NomeDoPoint;
}

} // namespace

std::string NomeDaPosicao(Vec3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

// The ray spans 3 m above to 5 m below the point, so a point at height 10 is looked for from 13
// down to 5. No hit, or a first hit on something with a body, returns the point as given.
Vec3 NoChao(Vec3 ponto) {
    const std::optional<RayHit> acerto =
        Physics::raycast(ponto + Vec3::up() * 3, -Vec3::up(), 8, Layers::kAll, Triggers::Ignore);
    return acerto && !acerto->body ? acerto->point : ponto;
}

void ColocarAPe(Ref<SceneObject> jogador, Ref<onfoot::CharacterMotor> motor, Vec3 posicao, Quat rotacao) {
    if (motor)
        motor->place(posicao, rotacao);
    else if (jogador)
        jogador->transform()->setPose(posicao, rotacao);
    Physics::sync();
}

Ref<RigidBody> CorpoDe(const Ref<SceneObject>& raiz) {
    if (!raiz) return nullptr;
    if (const Ref<RigidBody> corpo = raiz->get<RigidBody>()) return corpo;
    return raiz->getInChildren<RigidBody>();
}

// raiz must not be null, since the last pose is written through it unchecked. Without a body only
// the transform moves; with one, the body is left non-kinematic whatever it was before.
void Pousar(const Ref<SceneObject>& raiz, Vec3 posicao, Quat rotacao) {
    if (const Ref<RigidBody> corpo = CorpoDe(raiz)) {
        KelsaVeiculos::DesvirarVeiculo::Esquecer(corpo);
        corpo->setKinematic(false);
        corpo->setVelocity({});
        corpo->setAngularVelocity({});
        corpo->setPosition(posicao);
        corpo->setRotation(rotacao);
    }
    raiz->transform()->setPose(posicao, rotacao);
    Physics::sync();
}

Ref<AutoEscolaManager> AutoEscolaManager::Instancia() {
    return *s_Instancia;
}

void AutoEscolaManager::Criar() {
    // Outside the game scene this only books itself for the entry and returns. Inside it makes one
    // controller at most, and none when the point is missing.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(Criar);
    if (*s_Instancia) return;
    const Ref<SceneObject> point = Find::byName(NomeDoPoint);
    if (!point) return;
    // Stored before the component is added, because onStart takes it from here.
    s_PointDoBoot = point->transform();
    SceneObject::create(std::string(NomeDoObjeto))->add<AutoEscolaManager>();
}

// The allowance plus the driving time is brought to a multiple of 5 s: 62.5 s gives 12.5, which
// goes to 12 and so 60 s, while 67.5 s gives 13.5, then 14 and 70 s.
float AutoEscolaManager::LimiteDe(TipoDeAula tipo, float metros) {
    const float bruto = tipo == TipoDeAula::Moto ? (k_FolgaMoto + metros / k_MetrosPorSegundoMoto) / 5
                                                 : (k_FolgaCarro + metros / k_MetrosPorSegundoCarro) / 5;
    // Rounded half to even, as the rest of the game rounds.
    return static_cast<float>(std::nearbyint(bruto)) * 5;
}

// m_Encerrando keeps this true while a lesson is being wound up, even if the state is already
// Livre.
bool AutoEscolaManager::UsandoOCarro() const {
    return m_Estado != EstadoDaAula::Livre || m_Encerrando;
}

float AutoEscolaManager::Restante() const {
    return std::max(0.f, m_Limite - (Time::now() - m_Comecou));
}

void AutoEscolaManager::onCreate() {
    s_Instancia = this;
    m_Marcadores = object()->getOrAdd<KelsaTrabalhos::MarcadoresDoTrabalho>();
}

void AutoEscolaManager::onStart() {
    // Emptied as it is read, so that a later controller cannot pick up the point meant for this
    // one.
    m_Point = std::exchange(*s_PointDoBoot, nullptr);
    if (!PointServe(m_Point)) {
        const Ref<SceneObject> achado = Find::byName(NomeDoPoint);
        m_Point = achado ? achado->transform() : nullptr;
    }
    if (!m_Point) {
        Log::warning("[Autoescola] nao achei o point 'Iniciar Aula' na cena.");
        return setEnabled(false);
    }
    Log::info("[Autoescola] pronta em {}. Pista {}.", NomeDaPosicao(m_Point->position()),
              PistaDaAutoEscola::Pronta() ? "lida" : "NAO lida");
}

// Livre goes to Escolhendo on the button, to Preparando on the choice and to Rodando when Preparar
// ends. The two middle states do nothing here: the panel's callbacks and the routine move them on.
void AutoEscolaManager::onUpdate() {
    if (m_Estado == EstadoDaAula::Rodando)
        Passo();
    else if (m_Estado == EstadoDaAula::Livre)
        Oferecer();
}

void AutoEscolaManager::onDestroy() {
    if (*s_Instancia == this) s_Instancia = nullptr;
    CortinaDaAula::Limpar();
    if (m_Encerrando) {
        KelsaHud::AplicadorDoHud::Esconder(false);
        AvisoDeAcao::Ocultar(false);
    }
    // Closed before the Livre test, so that the zone does not outlast the controller in any state.
    KelsaVeiculos::ZonaSemTrafego::Fechar(m_RuaLivre);
    if (m_Estado == EstadoDaAula::Livre) return;
    // Gone in the middle of a lesson, as when the player leaves for the menu: nothing of it may outlive it.
    Trabalhos::Soltar(Emprego);
    KelsaTrabalhos::Navegador::Limpar(Emprego);
    HudDaAula::Fechar();
    // The bike is a clone made for the lesson and goes with it. The car belongs to the scene, so
    // it gets its controls back and returns to the pose saved by ColocarCarro.
    if (m_Veiculo && m_MotoEhMinha) {
        destroy(m_Veiculo);
    } else if (m_Veiculo) {
        for (const Ref<Vekt_CarController>& carro : m_Veiculo->getAllInChildren<Vekt_CarController>(Inactive::Include))
            carro->canControl = true;
        Pousar(m_Veiculo, m_CarroVoltaPara, m_CarroVoltaRot);
    }
}

std::string AutoEscolaManager::Recusa() {
    return fmt::format("TERMINE O SERVIÇO DE {} ANTES DA AULA.",
                       text::upper(KelsaTrabalhos::NomeNoTexto(Trabalhos::Dono())));
}

// Runs each frame in Livre. The marker depends on distance alone and changes only when he crosses
// k_RaioDoMarcador; the offer also needs him within k_RaioDoPoint, on foot, and the job lock free.
void AutoEscolaManager::Oferecer() {
    if (!m_Point || m_Encerrando) return;
    const Ref<Transform> raiz = JogadorAtivo::Raiz();
    if (!raiz) return;
    const float d = (raiz->position() - m_Point->position()).length();
    if ((d <= k_RaioDoMarcador) != m_MarcadorAceso) MostrarMarcador(d <= k_RaioDoMarcador);
    const bool aqui = d <= k_RaioDoPoint && KelsaVeiculos::GaragemDoJogador::JogadorAPe();
    if (aqui && !Trabalhos::Livre(Emprego) && !Trabalhos::Barrado(Emprego)) {
        // The exact text is kept so that the later clearing takes down only this message, not
        // another one put up since.
        m_RecusaNaTela = Recusa();
        return KelsaTrabalhos::PontoDeTrabalho::Recusar(m_RecusaNaTela);
    }
    // Gone from the point, or the lock is free: the refusal goes with him.
    if (!m_RecusaNaTela.empty() && AvisoDeAcao::MensagemAtual() == m_RecusaNaTela) AvisoDeAcao::Limpar();
    m_RecusaNaTela.clear();
    // Also the way out when Emprego is barred: neither a refusal nor an offer is shown then.
    if (!aqui || !Trabalhos::Livre(Emprego)) return;
    const bool duas = Habilitacao::Tem(TipoDeAula::Carro) && Habilitacao::Tem(TipoDeAula::Moto);
    AcaoNoLugar::Oferecer(this, AcaoNoLugar::Lugar, duas ? "AUTOESCOLA — VOCÊ JÁ É HABILITADO NAS DUAS" : "AUTOESCOLA",
                          "INICIAR AULA", {this, &AutoEscolaManager::AoApertar},
                          KelsaTrabalhos::IconesDeAcao::Trabalho());
}

void AutoEscolaManager::MostrarMarcador(bool mostrar) {
    m_MarcadorAceso = mostrar;
    if (!m_Marcadores) return;
    if (!mostrar) return m_Marcadores->Limpar();
    m_Marcadores->Comecar();
    m_Marcadores->Acao(m_Point->position());
    m_Marcadores->Terminar();
}

void AutoEscolaManager::AoApertar() {
    if (m_Estado != EstadoDaAula::Livre) return;
    // Set before the panel opens, because both callbacks do nothing outside Escolhendo.
    m_Estado = EstadoDaAula::Escolhendo;
    AvisoDeAcao::Limpar();
    PainelDaAutoEscola::Abrir({this, &AutoEscolaManager::AoEscolher}, {this, &AutoEscolaManager::AoFecharOPainel});
}

// A close that follows a successful choice finds Preparando and leaves the lesson alone.
void AutoEscolaManager::AoFecharOPainel() {
    if (m_Estado == EstadoDaAula::Escolhendo) m_Estado = EstadoDaAula::Livre;
}

void AutoEscolaManager::AoEscolher(TipoDeAula tipo) {
    if (m_Estado != EstadoDaAula::Escolhendo) return;
    // The lock may have been taken while the panel was open; the choice is then dropped and the
    // state goes back to Livre.
    if (!Trabalhos::Tomar(Emprego)) {
        m_Estado = EstadoDaAula::Livre;
        AvisoDeAcao::Segurar(Recusa(), 3.5f);
        return;
    }
    Trabalhos::QuandoParar(Emprego, {this, &AutoEscolaManager::Cancelar});
    m_Estado = EstadoDaAula::Preparando;
    // Must be set before the routine starts: Preparar copies it, and ColocarVeiculo and
    // DistribuirAsParadas read it.
    m_Tipo = tipo;
    m_Preparando = startRoutine(Preparar());
}

// Registered through QuandoParar once the lock is taken. In Livre and Escolhendo there is no
// lesson under way, so the call is ignored.
void AutoEscolaManager::Cancelar() {
    if (m_Estado == EstadoDaAula::Preparando || m_Estado == EstadoDaAula::Rodando) Terminar(false, "AULA CANCELADA");
}

bool AutoEscolaManager::Pilotando() const {
    if (m_Moto) return m_Moto->Montado();
    return m_Carro && m_Carro->Dirigindo();
}

// Builds the lesson over several frames: route, cleared street, vehicle, student, mounting, helmet
// or crash watch, then the exam's state. Failures up to the placing of the vehicle close it
// through Encerrar; later ones are only logged and the exam goes on.
Routine AutoEscolaManager::Preparar() {
    const TipoDeAula tipo = m_Tipo;
    const bool moto = tipo == TipoDeAula::Moto;
    // A route from the panel wins over the one given by Ler. Two points are the least that give
    // both a start and a heading.
    std::vector<Vec3> rota = TrajetoDaAula::PegarDoPainel(tipo);
    if (rota.empty()) rota = TrajetoDaAula::Ler(tipo);
    if (rota.size() < 2) {
        Log::warning("[Autoescola] o trajeto de {} tem {} point(s); precisa de pelo menos 2.", NomeDoTipo(tipo),
                     rota.size());
        AvisoDeAcao::Segurar(fmt::format("O TRAJETO DE {} NÃO ESTÁ MONTADO NA CENA.", text::upper(NomeDoTipo(tipo))),
                             4);
        Encerrar();
        co_return;
    }
    if (!moto) LivrarARua(rota);
    // Only the level part of the first leg counts, so a climb from (0, 0, 0) to (0, 2, 10) still
    // faces along (0, 0, 10). Points less than 1 cm apart on the level give no direction and leave
    // the identity.
    Vec3 frente = rota[1] - rota[0];
    frente.y = 0;
    const Quat rumo = frente.lengthSquared() < 0.0001f ? Quat::identity() : Quat::look(frente.normalized());
    const Vec3 chao = NoChao(rota[0]);

    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<onfoot::CharacterMotor> motor = jogador ? jogador->getInParent<onfoot::CharacterMotor>() : nullptr;
    // Read before he is moved, then handed to AposTeleporte a frame after the placing.
    const bool primeiraPessoa = PrimeiraPessoa::Ligada();
    if (!ColocarVeiculo(chao, rumo)) {
        Encerrar();
        co_return;
    }
    const Vec3 lugar =
        chao + rumo * Vec3::left() * (moto ? k_AoLadoDaMoto : k_AoLadoDoCarro) + Vec3::up() * k_AcimaDoChao;
    ColocarAPe(jogador, motor, lugar, rumo);
    co_await nextFrame();
    PrimeiraPessoa::AposTeleporte(primeiraPessoa);
    co_await nextFrame();

    Montar(motor);
    const float desde = Time::now();
    while (!Pilotando() && Time::now() - desde < k_EsperaParaMontar) co_await nextFrame();
    if (!Pilotando())
        Log::warning("[Autoescola] o aluno nao subiu no veiculo em {} s; a aula comeca assim mesmo.",
                     k_EsperaParaMontar);

    m_ExigirCapacete = false;
    if (moto) {
        if (!Capacete::Posto()) Capacete::Alternar();
        const float pedido = Time::now();
        while (!Capacete::Posto() && Time::now() - pedido < k_EsperaParaMontar) co_await nextFrame();
        // Follows what he really wears, not the request, so a helmet that never came on is not
        // demanded.
        m_ExigirCapacete = Capacete::Posto();
        if (!m_ExigirCapacete) Log::warning("[Autoescola] o capacete nao entrou; a prova corre sem exigir capacete.");
    }
    if (!moto && m_Veiculo) {
        const Ref<RigidBody> corpo = CorpoDe(m_Veiculo);
        // The watcher sits with the body, which may be below the root. getOrAdd may return the one
        // from an earlier lesson, and Armar clears its old crash.
        const Ref<SceneObject> dono = corpo ? corpo->object() : m_Veiculo;
        m_Batida = dono->getOrAdd<BatidaDoExame>();
        m_Batida->Armar(k_BatidaQueReprova);
    }

    m_Pontos = std::move(rota);
    ZerarOExame();
    m_PernaDaPrancha = moto ? TrajetoDaAula::PernaDaPrancha(m_Pontos) : -1;
    DistribuirAsParadas();
    MostrarMarcador(false);

    const float comprimento = TrajetoDaAula::Comprimento(m_Pontos);
    m_Limite = LimiteDe(tipo, comprimento);
    // The clock starts only now, so the mounting and helmet waits cost no exam time.
    m_Comecou = Time::now();
    m_Estado = EstadoDaAula::Rodando;
    // Counted only here, so a lesson that fails while being prepared is no attempt.
    Habilitacao::ContarTentativa(tipo);

    // The banner first, so that the phone's card telling the start takes its place under it from the first frame.
    HudDaAula::Garantir();
    // The count leaves out point 0, where the lesson starts: five points are announced as four.
    KelsaTrabalhos::Avisos::Publicar(fmt::format(
        fmt::runtime(moto ? "Aula de moto iniciada: {} pontos em {}." : "Aula de carro iniciada: {} pontos em {}."),
        m_Pontos.size() - 1, Habilitacao::Relogio(m_Limite)));
    Log::info("[Autoescola] exame de {}: {} points, {:.0f} m, limite {:.0f} s{}.", NomeDoTipo(tipo), m_Pontos.size(),
              comprimento, m_Limite,
              m_PernaDaPrancha >= 0 ? fmt::format(", prancha na perna {}", m_PernaDaPrancha) : std::string());
}

// The circle is centred on the route's bounding box: (0, 0), (10, 0) and (10, 20) give the centre
// (5, 10) and a radius of about 11.2 m, before k_RuaLivreEmVolta is added. rota must not be empty.
void AutoEscolaManager::LivrarARua(const std::vector<Vec3>& rota) {
    Vec2 menor = rota.front().xz(), maior = menor;
    for (const Vec3& ponto : rota) {
        menor = minEach(menor, ponto.xz());
        maior = maxEach(maior, ponto.xz());
    }
    const Vec2 centro = (menor + maior) / 2;
    float raio = 0;
    for (const Vec3& ponto : rota) raio = std::max(raio, distance(ponto.xz(), centro));
    // The zone of an earlier lesson goes first, as its handle is overwritten next.
    KelsaVeiculos::ZonaSemTrafego::Fechar(m_RuaLivre);
    m_RuaLivre = KelsaVeiculos::ZonaSemTrafego::Abrir({centro.x, rota.front().y, centro.y}, raio + k_RuaLivreEmVolta,
                                                      "exame de carro");
}

bool AutoEscolaManager::ColocarVeiculo(Vec3 chao, Quat rumo) {
    // Cleared for either kind, so that Pilotando cannot answer for the vehicle of an earlier
    // lesson.
    m_Moto = nullptr;
    m_Carro = nullptr;
    m_MotoEhMinha = false;
    return m_Tipo == TipoDeAula::Moto ? ColocarMoto(chao, rumo) : ColocarCarro(chao, rumo);
}

bool AutoEscolaManager::ColocarMoto(Vec3 chao, Quat rumo) {
    const Ref<SceneObject> modelo = KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo(IdDaMoto);
    if (!modelo) {
        Log::warning("[Autoescola] nao achei o modelo da moto da escola '{}' no catalogo.", IdDaMoto);
        AvisoDeAcao::Segurar("A MOTO DA AUTOESCOLA NÃO FOI ENCONTRADA.", 4);
        return false;
    }
    // Built under an inactive holder, so that nothing of it starts before it stands where it should.
    const Ref<SceneObject> berco = SceneObject::create("Moto da autoescola (nascendo)");
    berco->setActive(false);
    const Ref<SceneObject> moto = clone(modelo.get(), chao, rumo, berco.get());
    moto->setName("Vevir da Autoescola");
    // Freed before the holder is destroyed, or the bike would go with it.
    moto->transform()->setParent(nullptr);
    destroyNow(berco.get());
    moto->setActive(true);
    const Ref<KelsaTrabalhos::VeiculoDeTrabalho> etiqueta = moto->getOrAdd<KelsaTrabalhos::VeiculoDeTrabalho>();
    etiqueta->Emprego = std::string(Emprego);
    etiqueta->SaidaPedida = false;
    // Off and on again, so that the tag is enabled anew with Emprego already filled in.
    etiqueta->setEnabled(false);
    etiqueta->setEnabled(true);
    KelsaTrabalhos::ZeladorDosVeiculosDeTrabalho::Garantir();
    m_Veiculo = moto;
    m_MotoEhMinha = true;
    m_Moto = moto->getInChildren<LqmBikeDriveSource>(Inactive::Include);
    // When the source does not stand the bike up itself, the transform is posed directly. A bike
    // without a source still counts as placed.
    if (m_Moto && !m_Moto->RecolocarEmPe(chao, rumo.eulerAngles().y)) moto->transform()->setPose(chao, rumo);
    return true;
}

bool AutoEscolaManager::ColocarCarro(Vec3 chao, Quat rumo) {
    Ref<SceneObject> carro;
    for (const Ref<SceneObject>& raiz : Scenes::active().roots()) {
        if (raiz->activeSelf() && raiz->name() == NomeDoCarro) {
            carro = raiz;
            break;
        }
    }
    if (!carro) carro = Find::byName(NomeDoCarro);
    if (!carro) {
        Log::warning("[Autoescola] nao achei o 'CarroAutoEscola' na cena.");
        AvisoDeAcao::Segurar("O CARRO DA AUTOESCOLA NÃO ESTÁ NA CENA.", 4);
        return false;
    }
    KelsaVeiculos::SonoPorDistancia::Acordar(carro);
    m_Veiculo = carro;
    m_Carro = carro->getInChildren<VektDriveSource>(Inactive::Include);
    // Saved before Pousar moves the car, since onDestroy puts it back there.
    m_CarroVoltaPara = carro->transform()->position();
    m_CarroVoltaRot = carro->transform()->rotation();
    Pousar(carro, chao + Vec3::up() * k_QuedaDoCarro, rumo);
    return true;
}

// Starts the riding ability with the lesson's vehicle as its source. It reports nothing back:
// Preparar watches Pilotando, and a refusal leaves him to mount by himself.
void AutoEscolaManager::Montar(Ref<onfoot::CharacterMotor> motor) {
    const Ref<BikeDrive> drive = motor ? motor->ability<BikeDrive>() : nullptr;
    if (!drive) {
        Log::warning("[Autoescola] o personagem nao tem a BikeDrive: o aluno vai ter de subir sozinho.");
        return;
    }
    if (drive->isActive()) return;
    if (m_Moto)
        drive->UsarFonte(m_Moto.get(), m_Moto->object());
    else if (m_Carro)
        drive->UsarFonte(m_Carro.get(), m_Carro->object());
    if (!drive->tryStart({.skipCheck = true}))
        Log::info("[Autoescola] a Drive recusou comecar; o aluno sobe pela tarja normal.");
}

// Point 0 is the start, so the first target is 1. The fields set to -1 have no index or moment
// yet, because 0 could be a real one.
void AutoEscolaManager::ZerarOExame() {
    m_UltimaFalta.clear();
    m_Derrapagem = 0;
    m_Proximo = 1;
    m_Faltas = 0;
    m_JaMontou = false;
    m_APeDesde = -1;
    m_Apontado = -1;
    m_TemRodasAnteriores = false;
    m_CobrandoAPrancha = false;
    m_EntrouNoPatio = false;
    m_ForaDoPatioDesde = -1;
    m_ParadaAtiva = -1;
    m_ParadoDesde = -1;
    m_SigaAte = 0;
}

// Fills two lists in step, one entry per stop in the order of Paradas(). They are cleared before
// the early return, so a car lesson keeps none from an earlier bike lesson.
void AutoEscolaManager::DistribuirAsParadas() {
    m_PernaDaParada.clear();
    m_ParadaCumprida.clear();
    const std::vector<Parada>& paradas = PistaDaAutoEscola::Paradas();
    if (m_Tipo != TipoDeAula::Moto || m_Pontos.empty() || paradas.empty()) return;
    m_ParadaJaLogada = -1;
    for (const Parada& parada : paradas) {
        const int perna = TrajetoDaAula::PernaDaParada(m_Pontos, parada);
        const std::string_view nome = parada.Tipo == TipoDeParada::Rampa ? "Rampa" : "Pare";
        m_PernaDaParada.push_back(perna);
        // A stop that falls on no leg is marked as met from the start, since he could not reach it
        // on the route.
        m_ParadaCumprida.push_back(perna < 0);
        if (perna < 0)
            Log::warning("[Autoescola] a parada de {} nao caiu em nenhuma perna do trajeto: ignorada.", nome);
        else
            Log::info("[Autoescola] parada de {} na perna que chega ao point {}.", nome, perna);
    }
}

} // namespace KelsaAutoEscola
