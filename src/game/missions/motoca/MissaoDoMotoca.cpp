/*
 * Keeps one mission director in the city scene and runs its life from boot to teardown. NoBoot
 * resets the static state and installs the locks on other systems, and CriarSozinho listens for
 * scene loads and creates the director. After that onUpdate reads the stage from RegistroDaMissao
 * and calls its method, but only once m_Pronto is set and while no scene is running. Scenes pass
 * through Rodar, one at a time, and clean up after themselves. The director ends by being switched
 * off, rebuilt or destroyed with its city scene; an arrest instead fails the mission and wipes its
 * progress while the director lives on.
 */
#include "game/missions/motoca/MissaoDoMotoca.h"

#include "engine/platform/Settings.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/desmanche/MaquinaDoMacarico.h"
#include "game/economy/Carteira.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/ConsertoNaBancada.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/ObjetivoNaTela.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/phone/Celular.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/Captura.h"
#include "game/police/pursuit/Infracoes.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/workshop/Vadarez.h"

namespace KelsaMissaoMotoca {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBoot::CenaDeJogo;
using KelsaBoot::ProximaAtualizacao;
using KelsaTrabalhos::Navegador;
using KelsaTrabalhos::Trabalhos;

namespace {

// BarreiraDosEmpregos and Gps compare this text with the owner's name in the job service, so it
// has to match letter for letter, accent included.
constexpr std::string_view k_DonoDoLava = "Lava-Rápido";

// Read afresh on each call, so the mission can be switched off while the city is running; onUpdate
// then answers with Desligar.
bool Ligada() {
    return *ProximaAtualizacao::MissaoMotoca;
}

} // namespace

// ---- Start-up and the locks ----

void MissaoDoMotoca::NoBoot() {
    *s_Instancia = nullptr;
    *s_ChamouNestaSessao = false;
    *s_LavagemDaMissao = false;
    *KelsaXJ6::MissaoDaXJ6::PoseEmprestada = false;
    // With the mission off, the hooks below are emptied instead, so the other systems run as if it
    // did not exist.
    if (Ligada()) {
        LigarAsTravas();
        return;
    }
    *Trabalhos::Barreira = nullptr;
    *KelsaParceiro::ParceiroDoJogador::Barreira = nullptr;
    *ZavivuvAzuv::Infracoes::MotoDeFora = nullptr;
}

// The two barriers give no value to allow and a text to refuse. They ask the record on each call,
// so nothing has to be unhooked when the mission ends.
void MissaoDoMotoca::LigarAsTravas() {
    *Trabalhos::Barreira = &MissaoDoMotoca::BarreiraDosEmpregos;
    *KelsaParceiro::ParceiroDoJogador::Barreira = []() -> std::optional<std::string> {
        if (RegistroDaMissao::EmAndamento()) return "Termine a missão do Motoca antes de chamar o parceiro.";
        return std::nullopt;
    };
    *ZavivuvAzuv::Infracoes::MotoDeFora = &MotoDoMotoca::MontadaAgora;
}

// Refuses every job while the mission is under way and answers with the name that holds the
// player. The car wash passes in two moments: while ComecarALavagem is starting the mission's
// wash, and later for as long as a special wash exists.
std::optional<std::string> MissaoDoMotoca::BarreiraDosEmpregos(std::string_view dono) {
    if (!RegistroDaMissao::EmAndamento()) return std::nullopt;
    if (dono == k_DonoDoLava) {
        if (*s_LavagemDaMissao) return std::nullopt;
        const Ref<KelsaLavaRapido::GerenteDoLavaRapido> lava = Lava();
        if (lava && lava->Especial()) return std::nullopt;
    }
    return "Vozozu Rovo";
}

// ---- One director for each city scene ----

namespace {

void AoCarregarCena(Scene cena, LoadMode modo);

// Overwrites the static instance without looking at it, so callers first make sure that no
// director is left.
Ref<MissaoDoMotoca> Nascer() {
    const Ref<SceneObject> objeto = SceneObject::create("Missao do Motoca (primeira missao)");
    *MissaoDoMotoca::s_Instancia = objeto->add<MissaoDoMotoca>();
    return *MissaoDoMotoca::s_Instancia;
}

void AoCarregarCena(Scene cena, LoadMode modo) {
    // A scene added on top of the city does not replace it, so it brings no new director.
    if (modo == LoadMode::Add || !Ligada() || !CenaDeJogo::EhDeJogo(cena)) return;
    const Ref<MissaoDoMotoca> antigo = *MissaoDoMotoca::s_Instancia;
    if (antigo && antigo->object()->scene() == cena) return;
    // A director left over from another scene is destroyed at once, before the new one is born, so
    // that two never work on the same record.
    if (antigo) {
        Log::warning("[Missao] o gerente da missao ficou na cena '{}': refeito.", antigo->object()->scene().name());
        destroyNow(antigo->object());
        *MissaoDoMotoca::s_Instancia = nullptr;
    }
    // Nascer names no scene for its object, so the loaded scene is made the active one first for
    // the director to be born in it.
    if (Scenes::active() != cena) Scenes::setActive(cena);
    Nascer();
    Log::info("[Missao] gerente da missao do Motoca nasceu na cena '{}' (carregada).", cena.name());
}

} // namespace

void MissaoDoMotoca::CriarSozinho() {
    // Removing before adding keeps a single registration, however often this runs. With the
    // mission off, the handler stays removed.
    Scenes::loaded.remove(AoCarregarCena);
    if (!Ligada()) return;
    Scenes::loaded.add(AoCarregarCena);
    // Each way out is logged: a run that ends with no director tells which one it took.
    if (!CenaDeJogo::Ativa()) {
        Log::info("[Missao] gerente da missao espera a cena de jogo (ativa '{}').", Scenes::active().name());
        // The same method is handed over as the callback, so every test here runs again when the
        // game scene is entered.
        return CenaDeJogo::AoEntrar(CriarSozinho);
    }
    // The load handler may already have created the director.
    if (*s_Instancia) return;
    if (!CenaDeJogo::EhDeJogo(Scenes::active())) {
        Log::info("[Missao] gerente da missao espera a proxima cena: '{}' nao e de jogo.", Scenes::active().name());
        return;
    }
    Nascer();
    Log::info("[Missao] gerente da missao do Motoca nasceu na cena '{}'.", Scenes::active().name());
}

// Rebuilds the director from nothing. With the mission off or outside a game scene it returns
// null, but the old director is gone by then all the same.
Ref<MissaoDoMotoca> MissaoDoMotoca::Refazer() {
    if (const Ref<MissaoDoMotoca> antigo = *s_Instancia) {
        antigo->Desmontar();
        destroyNow(antigo->object());
    }
    *s_Instancia = nullptr;
    // Looked up apart from the director, because a bike may still be around even when there was no
    // director to take it down.
    if (const Ref<MotoDoMotoca> sobra = MotoDoMotoca::Atual()) destroyNow(sobra->object());
    if (!Ligada() || !CenaDeJogo::EhDeJogo(Scenes::active())) return nullptr;
    Nascer();
    Log::info("[Missao] gerente da missao do Motoca refeito na cena '{}'.", Scenes::active().name());
    return *s_Instancia;
}

Ref<MissaoDoMotoca> MissaoDoMotoca::Instancia() {
    return *s_Instancia;
}

void MissaoDoMotoca::onCreate() {
    // Start of the 25 second wait before the call in NaoComecou.
    m_Entrou = Time::now();
    m_Motoca = Falante("VOZOZU ROVO", ConfigDaMissao::CorDoMotoca, 0.8f, m_GestosDoMotoca);
    m_Motoca.Volume = 0.85f;
    m_Voce = Falante("VOCÊ", ConfigDaMissao::CorDoJogador, 1.1f, m_GestosDoJogador);
    CriarAsOfertas();
    m_Objetivo = ObjetivoNaTela::Criar(transform());
    // Bound to this object, so onDestroy has to remove it again.
    ZavivuvAzuv::Captura::AoPrender.add(this, &MissaoDoMotoca::AoSerPreso);
}

void MissaoDoMotoca::onStart() {
    startRoutine(Preparar());
}

void MissaoDoMotoca::onDestroy() {
    Log::info("[Missao] gerente da missao do Motoca saiu (cena '{}').", object()->scene().name());
    // Another director may have taken the slot already, and clearing it without this test would
    // lose that one.
    if (*s_Instancia == Ref<MissaoDoMotoca>(this)) *s_Instancia = nullptr;
    ZavivuvAzuv::Captura::AoPrender.remove(this, &MissaoDoMotoca::AoSerPreso);
    // This switch and the ones below are shared with other systems and outlive the director, so
    // they are put back whichever way it ends.
    NaCarretinhaPrende(false);
    *KelsaXJ6::MissaoDaXJ6::PoseEmprestada = false;
    *MotoDoMotoca::PodeMontarNaCena = false;
    Navegador::Limpar(ConfigDaMissao::DonoNoGps);
    if (m_Conserto) destroy(m_Conserto->object());
}

// m_Motoca was built in onCreate with the gestures of that moment. The copy takes the current
// ones, so gestures set later still reach the scenes. Voce works the same way.
Falante MissaoDoMotoca::Motoca() const {
    Falante f = m_Motoca;
    f.Gestos = m_GestosDoMotoca;
    return f;
}

Falante MissaoDoMotoca::Voce() const {
    Falante f = m_Voce;
    f.Gestos = m_GestosDoJogador;
    return f;
}

std::optional<std::string> MissaoDoMotoca::ObjetivoAtual() const {
    if (!m_Objetivo) return std::nullopt;
    return m_Objetivo->Atual();
}

// No value clears the bar.
void MissaoDoMotoca::Objetivo(std::optional<std::string_view> texto) {
    if (m_Objetivo) m_Objetivo->Mostrar(texto);
}

// ---- The frame ----

void MissaoDoMotoca::onUpdate() {
    if (!Ligada()) return Desligar();
    if (!m_Pronto) return;
    // Comes before the scene test, so an arrest fails the mission even if a scene is running.
    OlharAPrisao();
    if (m_NaCena || CenaDaMissao::Rodando() || m_Nascendo) return;
    const Ref<SceneObject> j = Jogador();
    if (!j || Time::scale() <= 0) return;
    const Etapa etapa = RegistroDaMissao::EtapaAtual();
    // Set on each frame from the record, not at the change of stage, so it stays right however the
    // stage was reached.
    NaCarretinhaPrende(etapa == Etapa::Buscar);
    const float agora = Time::unscaledNow();
    const bool olhar = agora >= m_ProximaOlhada;
    // The costlier checks run every 0.2 seconds. The stage method itself still runs on each frame,
    // because it has to keep its offers up.
    if (olhar) m_ProximaOlhada = agora + 0.2f;
    switch (etapa) {
    case Etapa::NaoComecou: NaoComecou(j, olhar); break;
    case Etapa::Buscar: Buscar(j, olhar); break;
    case Etapa::Consertar: Consertar(j, olhar); break;
    case Etapa::Lavar: Lavar(j, olhar); break;
    case Etapa::Entregar: Entregar(j, olhar); break;
    case Etapa::Concluida:
        Objetivo(std::nullopt);
        if (olhar) DevolverOsVeiculos(false);
        break;
    }
    // Saving comes after the stage method, so it takes in what that method has just changed.
    if (agora >= m_ProximoSalvar) {
        m_ProximoSalvar = agora + 2;
        Salvar();
    }
}

void MissaoDoMotoca::Salvar() {
    const Etapa etapa = RegistroDaMissao::EtapaAtual();
    // The vehicles are stored only while fetching and repairing. The bike's own spot is stored
    // only when it stands loose, as Chao or Rua.
    if (etapa == Etapa::Buscar || etapa == Etapa::Consertar) GuardarOsVeiculos();
    const Lugar lugar = RegistroDaMissao::LugarDaMoto();
    if (m_Moto && (lugar == Lugar::Chao || lugar == Lugar::Rua)) GuardarAMoto();
}

void MissaoDoMotoca::onPause(bool pausado) {
    // Before m_Pronto there may be nothing in the world worth storing yet.
    if (pausado && m_Pronto) Salvar();
}

void MissaoDoMotoca::onQuit() {
    if (m_Pronto) Salvar();
}

// ---- Scenes ----

void MissaoDoMotoca::Rodar(Routine cena, bool assentar) {
    // A second scene is dropped, not queued. A stage that starts one by its own tests simply asks
    // again on a later frame.
    if (m_NaCena || CenaDaMissao::Rodando()) return;
    startRoutine(RodarCena(std::move(cena), assentar));
}

Routine MissaoDoMotoca::RodarCena(Routine cena, bool assentar) {
    // Raised before the first wait, so the stages already stand still while Assentar runs and the
    // scene itself has not begun.
    m_NaCena = true;
    SemGps();
    // The scene's end moves the stage on: the bar keeps nothing of the old one to show before the director shows the
    // new one.
    Objetivo(std::nullopt);
    const Ref<MissaoDoMotoca> eu(this);
    // Thrown, cut short or finished, the scene leaves nothing of itself behind.
    const Finally limpar([eu] {
        // The director may be gone by the time this runs, yet the scene still has to be closed.
        if (eu) eu->m_NaCena = false;
        if (const Ref<CenaDaMissao> atual = CenaDaMissao::Atual()) atual->Encerrar();
    });
    if (assentar) {
        Routine assentando = Assentar();
        co_await assentando;
    }
    co_await cena;
}

// Says whether the player is free for a scene: no arrest, workshop, return to the menu, phone or
// chase. He must also be on foot unless dirigindo is true, as it is for the arrival at the bench
// with the trailer.
bool MissaoDoMotoca::PodeComecarCena(Ref<SceneObject> j, bool dirigindo) const {
    if (ZavivuvAzuv::Captura::Prendendo() || KelsaVadarez::Vadarez::Aberta() || KelsaUI::VoltarAoMenu::Voltando())
        return false;
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    if (celular && celular->Ligado()) return false;
    if (KelsaXJ6::DinheiroSujo::Perseguido()) return false;
    return dirigindo || KelsaVeiculos::GaragemDoJogador::JogadorAPe();
}

// Waits for the player to finish getting off a bike and then sets him down where he stands, so a
// scene does not begin halfway through a dismount.
Routine MissaoDoMotoca::Assentar() {
    const Ref<SceneObject> j = Jogador();
    const Ref<onfoot::CharacterMotor> locomocao = j ? j->get<onfoot::CharacterMotor>() : nullptr;
    if (!locomocao) co_return;
    const Ref<KelsaBikeIntegration::BikeDrive> dirigir = j->get<KelsaBikeIntegration::BikeDrive>();
    const Ref<SceneObject> fonte = dirigir ? dirigir->Fonte() : nullptr;
    const Ref<LqmBikeDriveSource> moto = fonte ? fonte->getInChildren<LqmBikeDriveSource>(Inactive::Include) : nullptr;
    // BikeDrive may go inactive while the bike is still in a dismount or a fall, so the bike's own
    // state is asked as well.
    const auto ocupado = [dirigir, moto] {
        if (dirigir && dirigir->isActive()) return true;
        if (!moto) return false;
        const LqmBikeDriveSource::RideState estado = moto->State();
        return estado == LqmBikeDriveSource::RideState::Dismounting || estado == LqmBikeDriveSource::RideState::Falling;
    };
    // The limit of 4 seconds keeps a dismount that does not end from holding the scene back for
    // good.
    const float ate = Time::now() + 4;
    while (ocupado() && Time::now() < ate && locomocao) co_await nextFrame();
    // The character may have been destroyed during the wait. One who is still riding is not moved,
    // and the scene goes ahead without this step.
    if (!locomocao || (dirigir && dirigir->isActive())) co_return;
    locomocao->place(locomocao->transform()->position(), locomocao->transform()->rotation());
    co_await nextFrame();
}

// ---- The navigator ----

void MissaoDoMotoca::Gps(std::string_view nome, Vec3 onde) {
    const float agora = Time::unscaledNow();
    const bool nosso = Navegador::Dono() == ConfigDaMissao::DonoNoGps;
    // The stages call this on each frame, but an unchanged target is looked at again only once a
    // second. A new name passes at once, so a change of target is not delayed.
    if (agora < m_ProximoGps && m_AlvoDoGps == nome && nosso) return;
    m_ProximoGps = agora + 1;
    // The GPS is left to a job in progress, except the car wash, which is part of this mission. A
    // route that belongs to someone else is not replaced either.
    if (Trabalhos::Ocupado() && Trabalhos::Dono() != k_DonoDoLava) return;
    if (Navegador::Apontando() && !nosso) return;
    // 4 is 2 squared: a target that moved 1.5 gives 2.25 and keeps the old route, while a move of
    // 3 gives 9 and is pointed again.
    if (m_AlvoDoGps == nome && nosso && (Navegador::Alvo() - onde).lengthSquared() < 4) return;
    m_AlvoDoGps = std::string(nome);
    Navegador::Apontar(ConfigDaMissao::DonoNoGps, onde, ConfigDaMissao::CorDoGps, nome);
}

void MissaoDoMotoca::SemGps() {
    // The name is set only when this director has pointed somewhere, so calls repeated on each
    // frame clear the route once.
    if (!m_AlvoDoGps) return;
    m_AlvoDoGps.reset();
    Navegador::Limpar(ConfigDaMissao::DonoNoGps);
}

void MissaoDoMotoca::Desligar() {
    // Switched off in the middle of the city: nothing of the mission stays, though its record is kept.
    Log::info("[Missao] missao do Motoca desligada: {}.", RegistroDaMissao::Resumo());
    Desmontar();
    destroy(object());
}

// Takes the mission out of the world but leaves its record alone, unlike Fracassar. Pointers are
// tested and then emptied, so a second call finds nothing left to destroy.
void MissaoDoMotoca::Desmontar() {
    NaCarretinhaPrende(false);
    if (m_Moto) {
        const Ref<LqmBikeDriveSource> ponte = m_Moto->Ponte();
        // The bike is let go before it is destroyed, or the trailer would be left holding one that
        // no longer exists.
        if (const Ref<KelsaJet::CarretinhaDoJet> c = ponte ? KelsaJet::CarretinhaDoJet::Com(ponte.get()) : nullptr)
            c->SoltarSemDescer(ponte.get());
        destroy(m_Moto->object());
        m_Moto = nullptr;
    }
    DevolverOsVeiculos(true);
    if (m_Conserto) destroy(m_Conserto->object());
    m_Conserto = nullptr;
    Objetivo(std::nullopt);
    SemGps();
}

// ---- Failure and arrest ----

void MissaoDoMotoca::AoSerPreso() {
    if (!RegistroDaMissao::EmAndamento()) return;
    // Only marks the arrest. OlharAPrisao fails the mission once the capture is over, so the world
    // is not taken apart in the middle of it.
    m_PresoNaMissao = true;
    Log::info("[Missao] preso pela policia com a missao do Motoca em andamento.");
}

void MissaoDoMotoca::OlharAPrisao() {
    if (!m_PresoNaMissao || ZavivuvAzuv::Captura::Prendendo()) return;
    // Lowered before the failure, so one arrest fails the mission only once.
    m_PresoNaMissao = false;
    Fracassar("Você foi preso pela polícia.");
}

// Sends the mission back to its beginning: first the world is cleared, then the record is wiped,
// and last the player is told.
void MissaoDoMotoca::Fracassar(std::string motivo) {
    Log::info("[Missao] missao do Motoca FRACASSADA: {} ({}).", motivo, RegistroDaMissao::Resumo());
    *MotoDoMotoca::PodeMontarNaCena = false;
    NaCarretinhaPrende(false);
    SemGps();
    Navegador::Limpar(ConfigDaMissao::DonoNoGps);
    if (m_Conserto) destroy(m_Conserto->object());
    m_Conserto = nullptr;
    *KelsaXJ6::MissaoDaXJ6::PoseEmprestada = false;
    if (m_Moto) {
        const Ref<LqmBikeDriveSource> ponte = m_Moto->Ponte();
        if (const Ref<KelsaJet::CarretinhaDoJet> c = ponte ? KelsaJet::CarretinhaDoJet::Com(ponte.get()) : nullptr)
            c->SoltarSemDescer(ponte.get());
        destroy(m_Moto->object());
        m_Moto = nullptr;
    }
    DevolverOsVeiculos(true);
    // Wiped only now, so the steps above could still read the record.
    RegistroDaMissao::Esquecer();
    // Set after Esquecer, so that the wipe cannot undo it.
    RegistroDaMissao::SetAvisouNoApp(true);
    Objetivo(std::nullopt);
    // The screen is only for show: if it throws, the error is logged and the message below still
    // goes out.
    try {
        KelsaTrabalhos::TelaDeConclusao::MostrarComSom(
            "MISSÃO FRACASSADA", motivo, "A moto do Motoca voltou para o mato. Fale com ele de novo.",
            KelsaAutoEscola::AutoEscolaManager::SomDeReprovado(), k_VermelhoDoFracasso);
    } catch (...) {
        Log::exception("[Missao] TelaDeConclusao");
    }
    KelsaTrabalhos::Avisos::Publicar(
        "VOZOZU ROVO: Rodou, parceiro?! A moto voltou pro mato. Cola aqui de novo que a gente tenta outra vez.");
}

// ---- Pay and the unlocked bike ----

Static<std::function<bool(int)>> MissaoDoMotoca::CreditarNaCarteira{&MissaoDoMotoca::CreditarDeVerdade};

void MissaoDoMotoca::Pagar() {
    if (RegistroDaMissao::Pago()) return;
    // The money and the mark that it was paid reach the disk together: a kill between them neither pays twice nor
    // loses the reward.
    const Settings::OneSave juntos;
    // The wallet is reached through a replaceable function, CreditarDeVerdade by default. If it
    // refuses, Pago stays false and PagarODevido can try again.
    if (!(*CreditarNaCarteira)(int(ConfigDaMissao::Recompensa))) return;
    RegistroDaMissao::SetPago(true);
}

void MissaoDoMotoca::PagarODevido() {
    // A delivery whose reward the wallet refused is paid on the next entry into the city.
    if (RegistroDaMissao::EtapaAtual() != Etapa::Concluida || RegistroDaMissao::Pago()) return;
    Log::info("[Missao] a recompensa da moto do Motoca ainda era devida: paga agora.");
    Pagar();
}

bool MissaoDoMotoca::CreditarDeVerdade(int centavos) {
    return KelsaEconomia::Carteira::Creditar(centavos, "Missão: a moto do Vozozu Rovo",
                                             KelsaEconomia::TipoDeLancamento::Missao);
}

bool MissaoDoMotoca::MotoJaLiberada() {
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    const auto* v = catalogo ? catalogo->Achar(ConfigDaMissao::IdDaMoto) : nullptr;
    // Unlocking counts only for a bike the catalogue marks as Secreto; for any other this is
    // false, even if it is unlocked.
    return v && v->Secreto && KelsaVeiculos::PosseDeVeiculos::Desbloqueado(v);
}

void MissaoDoMotoca::Desbloquear() {
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    // Without the catalogue or the bike's entry in it, nothing is unlocked and no error is raised.
    if (const auto* v = catalogo ? catalogo->Achar(ConfigDaMissao::IdDaMoto) : nullptr)
        KelsaVeiculos::PosseDeVeiculos::Desbloquear(v);
}

// ---- Places ----

Ref<SceneObject> MissaoDoMotoca::Jogador() {
    return KelsaPersonagem::JogadorAtivo::Objeto();
}

Ref<KelsaXJ6::MissaoDaXJ6> MissaoDoMotoca::XJ6() {
    return KelsaXJ6::MissaoDaXJ6::Instancia();
}

// Tries the living seller first, then the XJ6 mission's list of places, then a fixed point, so it
// gives a position even before that mission exists. The answer can change from one call to the
// next.
Vec3 MissaoDoMotoca::Vendedor() {
    const Ref<KelsaXJ6::MissaoDaXJ6> xj6 = XJ6();
    if (xj6 && xj6->Vendedor()) return xj6->Vendedor()->transform()->position();
    if (xj6 && xj6->Locais) return xj6->Locais->Vendedor;
    return {545.17f, 20, 1117.17f};
}

Vec3 MissaoDoMotoca::Bancada() {
    const Ref<KelsaXJ6::MissaoDaXJ6> xj6 = XJ6();
    if (xj6 && xj6->Locais) return xj6->Locais->Desmanche;
    return {551.46f, 23.03f, 569.55f};
}

float MissaoDoMotoca::RumoDaBancada() {
    const Ref<KelsaXJ6::MissaoDaXJ6> xj6 = XJ6();
    if (xj6 && xj6->Locais) return xj6->Locais->RumoDoDesmanche;
    // Goes with the fixed point in Bancada, so the two defaults have to change together.
    return 90;
}

// Null when the XJ6 mission or its machine is missing. Consertar then makes no offer and uses the
// bench's position in its place.
Ref<Transform> MissaoDoMotoca::MaquinaT() {
    const Ref<KelsaXJ6::MissaoDaXJ6> xj6 = XJ6();
    const auto maquina = xj6 ? xj6->Maquina() : nullptr;
    return maquina ? maquina->transform() : nullptr;
}

Ref<KelsaLavaRapido::GerenteDoLavaRapido> MissaoDoMotoca::Lava() {
    return KelsaLavaRapido::GerenteDoLavaRapido::Instancia();
}

std::shared_ptr<const ReceitaDaMissao> MissaoDoMotoca::R() {
    return SonsDaMissao::Receita();
}

} // namespace KelsaMissaoMotoca
