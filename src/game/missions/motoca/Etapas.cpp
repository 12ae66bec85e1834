/*
 * Runs the stages of the Motoca mission one by one: the wait before it starts, fetching the bike,
 * repairing it at the bench, washing it and delivering it. The director's frame calls the method
 * of the current stage with the player and a flag, olhar, that is set only about five times a
 * second for the slower checks. A stage method reads the progress from RegistroDaMissao, sets the
 * objective text and the GPS, and then offers an action at a place or starts a scene through
 * Rodar. Most of the offers use callbacks that CriarAsOfertas builds, so it has to run before the
 * first stage does. Scenes that start by themselves ask PodeComecarCena first.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Find.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/RetratoDoPersonagem.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/hud/NotificacaoNoMinimapa.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/missions/AppMissoes.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/ConsertoNaBancada.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/police/Captura.h"
#include "game/police/NivelDeProcura.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/GerenteDoJet.h"

#include <fmt/format.h>

namespace KelsaMissaoMotoca {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaJet::CarretinhaDoJet;
using KelsaTrabalhos::AcaoNoLugar;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaTrabalhos::IconesDeAcao;
using KelsaTrabalhos::Trabalhos;

namespace {

bool APe() {
    return KelsaVeiculos::GaragemDoJogador::JogadorAPe();
}

// A missing bike or a bike without its bridge counts as not mounted, so callers need no null test
// of their own.
bool Montada(const Ref<MotoDoMotoca>& moto) {
    const Ref<LqmBikeDriveSource> ponte = moto ? moto->Ponte() : nullptr;
    return ponte && ponte->Montado();
}

} // namespace

// ---- The offers' callbacks ----

void MissaoDoMotoca::CriarAsOfertas() {
    // The stages repeat their offers frame after frame, so these callbacks are built once and
    // reused.
    m_AcDescarregar = Callback<>(this, &MissaoDoMotoca::AoDescarregar);
    m_AcMaquina = Callback<>(this, &MissaoDoMotoca::AoLigarAMaquina);
    m_AcCarregar = Callback<>(this, &MissaoDoMotoca::AoCarregar);
    m_AcLavar = Callback<>(this, &MissaoDoMotoca::ComecarALavagem);
    m_AcRampa = Callback<>(this, &MissaoDoMotoca::AoMexerNaRampa);
    m_AcTirar = Callback<>(this, &MissaoDoMotoca::AoTirarAMoto);
    // The banner tells offers apart by owner.
    m_DonoDaRampa = SceneObject::create("Rampa da carretinha do Motoca", this);
    // A second owner, because OferecerARampa can offer the ramp and the removal of a bike in the
    // same frame.
    m_DonoDoTirar = SceneObject::create("Tirar moto da carretinha do Motoca", this);
}

void MissaoDoMotoca::AoDescarregar() {
    // The action is chosen on foot, so true lets the player settle before the scene. Buscar runs
    // the same scene with false when the trailer arrives, since the player may still be driving
    // then.
    Rodar(CenaDescarregar(), true);
}

void MissaoDoMotoca::AoLigarAMaquina() {
    Rodar(CenaDaMaquina(), true);
}

void MissaoDoMotoca::AoCarregar() {
    Rodar(CenaCarregar(), true);
}

void MissaoDoMotoca::AoMexerNaRampa() {
    if (!m_Carretinha) return;
    // The answer has three forms: no value lets the ramp move, a text is shown as the reason, and
    // an empty text refuses without a word.
    const std::optional<std::string_view> motivo = m_Carretinha->PorQueNaoMexeNaRampa();
    if (!motivo)
        m_Carretinha->AlternarRampa();
    else if (!motivo->empty())
        AvisoDeAcao::Segurar(*motivo, 2);
}

void MissaoDoMotoca::AoTirarAMoto() {
    const Ref<SceneObject> j = Jogador();
    if (!m_Carretinha || !j) return;
    std::string motivo;
    // motivo goes in empty, so a refusal that writes nothing into it shows no message.
    if (m_Carretinha->PodeTirarMoto(motivo))
        m_Carretinha->TirarMoto(j->transform()->position());
    else if (!motivo.empty())
        AvisoDeAcao::Segurar(motivo, 2);
}

// Only asks for the dismount. Entregar watches the ride state and starts the delivery scene once
// the bike has been let go.
void MissaoDoMotoca::PedirParaDescer() {
    if (const Ref<LqmBikeDriveSource> ponte = m_Moto ? m_Moto->Ponte() : nullptr) ponte->PedirDescer();
}

void MissaoDoMotoca::AbrirAsMissoes() {
    KelsaMissoes::AppMissoes::AbrirNoCelular();
}

// ---- Before the start ----

void MissaoDoMotoca::NaoComecou(Ref<SceneObject> j, bool olhar) {
    // Once the record says Iniciada, the player is led to the seller and the talk opens. Until
    // then the code below only tries to make the call on the minimap.
    if (RegistroDaMissao::Iniciada()) {
        Objetivo("Vá falar com o Vozozu Rovo");
        const Vec3 vendedor = Vendedor();
        const float d = Distancia(vendedor);
        if (d > 15)
            Gps("Vozozu Rovo", vendedor);
        else
            SemGps();
        // The talk starts by itself, without a button: the GPS goes out at 15 and the scene comes
        // under 5.5. The false passed to PodeComecarCena demands a player on foot.
        if (d < 5.5f && olhar && PodeComecarCena(j, false) && !Trabalhos::Ocupado()) Rodar(CenaDaConversa(), true);
        return;
    }
    Objetivo(std::nullopt);
    SemGps();
    // The call comes at most once per session, and not at all for a player who has already
    // finished the mission.
    if (*s_ChamouNestaSessao || RegistroDaMissao::VezesConcluida() > 0) return;
    const float agora = Time::now();
    // The first try comes more than 25 seconds after onCreate, and a blocked one is repeated a
    // second later. Entering at 100, the first try falls just after 125 and the next just after
    // 126.
    if (agora - m_Entrou <= 25 || agora < m_ProximaChamada || Trabalhos::Ocupado() || CenaDaMissao::Rodando()) return;
    m_ProximaChamada = agora + 1;
    // In a chase the minimap is what he steers by: the call, which covers it, waits for the chase to end.
    const bool perseguido = ZavivuvAzuv::NivelDeProcura::Estrelas() >= 1;
    // An empty text means that the call can be shown. A chase gets its own word, so the log below
    // can name it like the other reasons.
    const std::string_view porQueNao =
        perseguido ? std::string_view("perseguicao") : KelsaHud::NotificacaoNoMinimapa::PorQueNao();
    if (porQueNao.empty()) {
        // His drawn portrait, else a photograph of a character of that name.
        Asset<Texture> foto = Resources::load<Texture>(k_FotoDoMotoca);
        if (!foto) foto = KelsaPersonagem::RetratoDoPersonagem::De(std::string(k_FotoDoMotoca));
        const bool mostrou = KelsaHud::NotificacaoNoMinimapa::Mostrar("VOZOZU ROVO", foto, std::string(k_Chamada),
                                                                      Callback<>(this, &MissaoDoMotoca::AbrirAsMissoes),
                                                                      ConfigDaMissao::CorDoMotoca);
        // When the notification is refused, the session flag stays down and the call is tried
        // again a second later.
        if (!mostrou) return;
        *s_ChamouNestaSessao = true;
        m_ChamouAos = agora - m_Entrou;
        RegistroDaMissao::SetAvisouNoApp(true);
        Log::info("[Missao] o Motoca chamou no minimapa ({:.1f} s depois de entrar na cidade).", m_ChamouAos);
        return;
    }
    // Tries run every second, but the reason for waiting is logged at most every 10 seconds.
    if (agora < m_ProximoLogDaChamada) return;
    m_ProximoLogDaChamada = agora + 10;
    Log::info("[Missao] a chamada do Motoca espera: {}.", porQueNao);
}

// ---- Fetching the bike ----

void MissaoDoMotoca::Buscar(Ref<SceneObject> j, bool olhar) {
    // Without a bike the objective bar is cleared and the stage does nothing more. Consertar,
    // Lavar and Entregar leave in the same way.
    if (!m_Moto) return Objetivo(std::nullopt);
    Lugar lugar = RegistroDaMissao::LugarDaMoto();
    const Ref<LqmBikeDriveSource> ponte = m_Moto->Ponte();
    const bool presa = ponte && CarretinhaDoJet::Presa(ponte.get());
    // The recorded place is brought into line with the world before anything below relies on it. A
    // bike recorded on the trailer but no longer held there is on the ground, and GuardarAMoto is
    // called at once instead of waiting for the periodic save.
    if (lugar == Lugar::Carretinha && !presa) {
        lugar = Lugar::Chao;
        RegistroDaMissao::SetLugarDaMoto(lugar);
        GuardarAMoto();
    }
    const Ref<CarretinhaDoJet> jet = presa ? CarretinhaDoJet::Com(ponte.get()) : nullptr;
    // The opposite correction: the bike is held and sits in its slot, so the record moves to
    // Carretinha. Trailer 0 is the mission's own and 1 is another one; the side falls back to "D"
    // when none is reported. A bike held but not yet in its slot keeps its old place.
    if (jet && jet->NaVaga(ponte.get()) && lugar != Lugar::Carretinha) {
        RegistroDaMissao::SetCarretinha(jet == m_Carretinha ? 0 : 1);
        RegistroDaMissao::SetVaga(jet->LadoDa(ponte.get()).value_or("D"));
        lugar = Lugar::Carretinha;
        RegistroDaMissao::SetLugarDaMoto(lugar);
    }
    const Vec3 referencia = presa && jet && jet->Raiz() ? jet->Raiz()->position() : m_Moto->transform()->position();
    const Vec3 bancada = Bancada();
    const float f = Plano(referencia - bancada);
    // f < g means that the bike has reached the bench. While it is held, the trailer's root is
    // measured in its place and the limit is wider: at 13 a bike on the trailer has arrived, a
    // loose one has not.
    const float g = presa ? 15.0f : 11.0f;
    Ref<CarretinhaDoJet> perto;
    const bool viu = RegistroDaMissao::ViuAMoto();
    if (lugar == Lugar::Carretinha) {
        Objetivo(f < g ? "Descarregue a moto na bancada do desmanche" : "Leve a moto até o desmanche");
        if (f < g)
            SemGps();
        else
            Gps("Desmanche", bancada);
    } else {
        // A trailer is looked for only while the bike is away from the bench. Near it perto stays
        // null, which also keeps the loading offer below from appearing there.
        if (f >= g) perto = CarretinhaPerto();
        if (!viu)
            Objetivo("Pegue a caminhonete e ache a moto do Motoca");
        else if (f < g)
            Objetivo("Ponha a moto na bancada");
        else
            Objetivo(perto ? "Ponha a moto do Motoca na carretinha" : "Traga a carretinha até a moto do Motoca");
        const Vec3 centro = m_Moto->Centro();
        // With the bike seen but no usable trailer beside it, a player on foot is sent to the
        // trailer first. If the trailer is missing, the target falls back to the bike.
        const Vec3 alvo = m_Carretinha && m_Carretinha->Raiz() ? m_Carretinha->Raiz()->position() : centro;
        if (viu && !perto && APe() && Distancia(alvo) > 20)
            Gps("Caminhonete do Motoca", alvo);
        else if (Distancia(centro) > 25)
            Gps("Moto do Motoca", centro);
        else
            SemGps();
    }
    // Comes before the scenes and the early returns below, so that none of them takes the ramp's
    // offer away.
    OferecerARampa(j);
    if (olhar) {
        const float d = Distancia(m_Moto->Centro());
        // Refreshed only when olhar is set. The frames between use the last value, so the offers
        // below stay steady.
        m_PertoDaMoto = d < 3.2f;
        // The first sight of the bike plays its scene by itself, within 22 and only while the bike
        // is still recorded as Abandonada.
        if (!viu && lugar == Lugar::Abandonada && d < 22 && PodeComecarCena(j, false) && !Trabalhos::Ocupado()) {
            Rodar(CenaDaMotoAbandonada(), true);
            return;
        }
    }
    // Arriving with the bike on the trailer cuts straight to the unloading, even at the wheel:
    // PodeComecarCena gets true for driving, and Rodar gets false so that it does not wait for a
    // dismount.
    if (lugar == Lugar::Carretinha && jet && !Trabalhos::Ocupado() && Time::now() >= m_ProximoDescarregar &&
        ChegouNoDesmanche(jet, j) && PodeComecarCena(j, true)) {
        // Set before the bench is checked, so a busy bench repeats its warning every 4 seconds at
        // most and not on each frame.
        m_ProximoDescarregar = Time::now() + 4;
        if (BancadaLivre()) {
            Rodar(CenaDescarregar(), false);
            return;
        }
        AvisoDeAcao::Segurar("TERMINE O DESMANCHE QUE ESTÁ NA BANCADA PRIMEIRO.", 3);
    }
    if (!APe() || Trabalhos::Ocupado()) return;
    const bool montada = Montada(m_Moto);
    // These offers share one owner, and the chain lets at most one through: load onto a trailer
    // nearby, unload from a stopped one, or put a loose bike on the bench. A bike that is lying
    // fallen gets no bench offer.
    if (perto && m_PertoDaMoto && viu && !montada) {
        AcaoNoLugar::Oferecer(this, k_Prioridade, "MOTO DO MOTOCA",
                              RegistroDaMissao::Levantou() ? "PÔR NA CARRETINHA" : "LEVANTAR A MOTO", m_AcCarregar,
                              IconesDeAcao::Moto());
    } else if (lugar == Lugar::Carretinha) {
        if (f < g && jet && jet->Raiz() && Distancia(jet->Raiz()->position()) < 8 && jet->Parada())
            AcaoNoLugar::Oferecer(this, k_Prioridade, "BANCADA DO DESMANCHE", "DESCARREGAR NA BANCADA", m_AcDescarregar,
                                  IconesDeAcao::Moto());
    } else if (m_PertoDaMoto && !montada && f < g && !(ponte && ponte->Caida())) {
        AcaoNoLugar::Oferecer(this, k_Prioridade, "BANCADA DO DESMANCHE", "PÔR NA BANCADA", m_AcDescarregar,
                              IconesDeAcao::Moto());
    }
}

void MissaoDoMotoca::OferecerARampa(Ref<SceneObject> j) {
    if (!m_Carretinha || !m_Carretinha->Raiz() || !j) return;
    const Vec3 raiz = m_Carretinha->Raiz()->position();
    // 225 is 15 squared: a cheap cut before the finer distance to the trailer's rear.
    if ((j->transform()->position() - raiz).lengthSquared() > 225) return;
    const bool aPe = !Montada(m_Moto);
    // aPe means only "not on the mission's bike". A player riding that bike may work the ramp,
    // while one in another vehicle is turned away.
    if ((!APe() && aPe) || Trabalhos::Ocupado()) return;
    const Vec3 referencia = aPe ? j->transform()->position() : m_Moto->transform()->position();
    if (m_Carretinha->DistanciaDaTraseira(referencia) >= 3.2f || !m_Carretinha->Parada()) return;
    AcaoNoLugar::Oferecer(m_DonoDaRampa.get(), AcaoNoLugar::Lugar, "CARRETINHA",
                          m_Carretinha->RampaAberta() ? "FECHAR RAMPA" : "ABRIR RAMPA", m_AcRampa);
    // A bike can be taken off only with the ramp almost fully down, at least one bike held and no
    // other bike on its way up or down.
    if (aPe && m_Carretinha->RampaAberta() && m_Carretinha->Abertura() > 0.98f && m_Carretinha->MotosPresas() >= 1 &&
        !m_Carretinha->TirandoMoto() && !m_Carretinha->SubindoMoto())
        AcaoNoLugar::Oferecer(m_DonoDoTirar.get(), AcaoNoLugar::Lugar, "MOTO PRESA", "TIRAR MOTO", m_AcTirar);
}

// Chooses between the mission's trailer and the one GerenteDoJet holds. If both can take the bike
// the nearer wins, and a tie goes to the mission's own.
Ref<CarretinhaDoJet> MissaoDoMotoca::CarretinhaPerto() {
    if (!m_Moto) return nullptr;
    const Vec3 mp = m_Moto->transform()->position();
    const Ref<CarretinhaDoJet> nossa = ServeParaAMoto(m_Carretinha, mp);
    const Ref<CarretinhaDoJet> dele = ServeParaAMoto(KelsaJet::GerenteDoJet::Carretinha(), mp);
    if (nossa && dele)
        return (dele->Raiz()->position() - mp).lengthSquared() < (nossa->Raiz()->position() - mp).lengthSquared()
                   ? dele
                   : nossa;
    return nossa ? nossa : dele;
}

// Explains a null from CarretinhaPerto, and gives no value when loading is possible. It repeats
// the tests of ServeParaAMoto in the same order on the nearest trailer, so the two must change
// together: the last text is reached by elimination and would otherwise give the wrong reason.
std::optional<std::string> MissaoDoMotoca::PorQueNaoCarrega() {
    if (!m_Moto) return "a moto do Motoca nao esta no mundo";
    if (!Jogador()) return "nao ha jogador";
    if (CarretinhaPerto()) return std::nullopt;
    const Vec3 mp = m_Moto->transform()->position();
    Ref<CarretinhaDoJet> perto;
    float d = 0;
    for (const Ref<CarretinhaDoJet>& c : {m_Carretinha, KelsaJet::GerenteDoJet::Carretinha()}) {
        if (!c || !c->Raiz()) continue;
        const float dc = (c->Raiz()->position() - mp).length();
        // d has no meaning until perto is set, so the null test comes first.
        if (!perto || dc < d) perto = c, d = dc;
    }
    if (!perto) return "nao ha carretinha";
    if (d > 25) return fmt::format("a carretinha mais perto esta a {:.1f} m da moto (mais de 25)", d);
    if (!perto->Parada()) return "a carretinha perto da moto esta andando";
    return "a moto nao fica em nenhuma vaga da carretinha";
}

// Gives back the trailer itself if it can take a bike standing at mp, or null. It must be stopped,
// no farther than 25 (625 is 25 squared) and able to give a point in its channel. That point is
// dropped, since only the yes or no matters here.
Ref<CarretinhaDoJet> MissaoDoMotoca::ServeParaAMoto(Ref<CarretinhaDoJet> c, Vec3 mp) {
    if (!c || !c->Raiz() || !c->Parada() || (c->Raiz()->position() - mp).lengthSquared() > 625) return nullptr;
    Vec3 posicao;
    Quat rotacao;
    return c->PontoNaCanaleta(mp, posicao, rotacao) ? c : nullptr;
}

bool MissaoDoMotoca::ChegouNoDesmanche(Ref<CarretinhaDoJet> c, Ref<SceneObject> j) {
    if (!c || !c->Raiz()) return false;
    const Vec3 raiz = c->Raiz()->position();
    // This call also fills m_Rua and its box, which NaRua reads, so it has to come first. Without
    // the marker, arrival is a flat radius around the bench with at most 5 of difference in
    // height.
    if (!RuaDoDesmanche()) {
        const Vec3 bancada = Bancada();
        return std::abs(raiz.y - bancada.y) <= 5 && Plano(raiz - bancada) <= k_ChegouNoDesmanche;
    }
    if (NaRua(raiz)) return true;
    // The player at the wheel enters the area before the trailer does, so his position counts too,
    // as long as the trailer is less than 20 behind.
    if (!j || !NaRua(j->transform()->position())) return false;
    return Plano(raiz - j->transform()->position()) < 20;
}

// Finds the marker once and keeps it. ChegouNoDesmanche may ask on every frame, so a failed search
// by name is repeated only after 2 seconds.
Ref<SceneObject> MissaoDoMotoca::RuaDoDesmanche() {
    if (m_Rua) return m_Rua;
    const float agora = Time::unscaledNow();
    if (agora < m_ProximaBuscaDaRua) return nullptr;
    m_ProximaBuscaDaRua = agora + 2;
    m_Rua = Find::byName(k_RuaDoDesmanche, Inactive::Include);
    if (!m_Rua) return nullptr;
    m_RuaTemCaixa = false;
    // The area comes from the first collider, or else from the first renderer. With neither, NaRua
    // works from the marker's position and scale.
    if (const Ref<Collider> forma = m_Rua->getInChildren<Collider>(Inactive::Include)) {
        m_CaixaDaRua = forma->bounds();
        m_RuaTemCaixa = true;
    } else if (const Ref<Renderer> r = m_Rua->getInChildren<Renderer>(Inactive::Include)) {
        m_CaixaDaRua = r->bounds();
        m_RuaTemCaixa = true;
    }
    // Extents run from the centre outwards, so the box gains 1 on each flat side and 4 both up and
    // down. A thin marker with a vertical extent of 0.1 ends up with 4.1, enough to contain a
    // trailer's root above the ground.
    if (m_RuaTemCaixa) m_CaixaDaRua.extents += Vec3(1, 4, 1);
    // An invisible marker that never blocks.
    for (const Ref<Renderer>& r : m_Rua->getAllInChildren<Renderer>(Inactive::Include)) r->setEnabled(false);
    for (const Ref<Collider>& c : m_Rua->getAllInChildren<Collider>(Inactive::Include)) c->setTrigger(true);
    const Vec3 p = m_Rua->transform()->position();
    Log::info("[Missao] RuaDoDesmanche em ({:.1f}, {:.1f}, {:.1f}): chegar ali com a moto na carretinha corta para a "
              "bancada.",
              p.x, p.y, p.z);
    return m_Rua;
}

bool MissaoDoMotoca::NaRua(Vec3 p) {
    if (!m_Rua) return false;
    if (m_RuaTemCaixa) return m_CaixaDaRua.contains(p);
    const Ref<Transform> t = m_Rua->transform();
    // Without a box the area is a circle of half the larger flat scale, but never under 10: a
    // scale of 30 by 12 gives 15, and 1 by 1 gives 10. Absolute values keep a mirrored marker from
    // counting as small.
    const Vec3 escala = absEach(t->worldScale());
    return std::abs(p.y - t->position().y) <= 5 &&
           Plano(p - t->position()) < std::max(10.0f, std::max(escala.x, escala.z) * 0.5f);
}

// The bench is shared with the XJ6 mission. It is free when that mission has no instance, and
// taken while its dismantling runs or it has something on the bench.
bool MissaoDoMotoca::BancadaLivre() {
    const Ref<KelsaXJ6::MissaoDaXJ6> xj6 = XJ6();
    if (!xj6) return true;
    if (KelsaXJ6::RegistroDaXJ6::Desmontando()) return false;
    return !xj6->NaBancada();
}

// ---- Repairing at the bench ----

void MissaoDoMotoca::Consertar(Ref<SceneObject> j, bool olhar) {
    // The repair goes in three steps: the welding machine is switched on, the player mends a few
    // points by hand, and then the final scene is started.
    if (!m_Moto || !m_Conserto) return Objetivo(std::nullopt);
    const Vec3 bancada = Bancada();
    const bool longe = Distancia(bancada) >= 14;
    if (longe)
        Gps("Desmanche", bancada);
    else
        SemGps();
    if (olhar) DevolverOsVeiculos(false);
    const Ref<Transform> maquina = MaquinaT();
    if (!RegistroDaMissao::MaquinaLigada()) {
        Objetivo("Ligue a máquina de solda da bancada");
        m_Conserto->EsconderAMao();
        // With the bench taken the offer still appears, but its title gives the reason and its
        // callback is empty.
        const bool livre = BancadaLivre();
        if (maquina && Distancia(maquina->position()) < 2.6f && APe())
            AcaoNoLugar::Oferecer(this, k_Prioridade,
                                  livre ? "MÁQUINA DE SOLDA" : "TERMINE O DESMANCHE QUE ESTÁ NA BANCADA",
                                  "LIGAR A MÁQUINA", livre ? m_AcMaquina : Callback<>(), IconesDeAcao::Trabalho());
        return;
    }
    m_Conserto->Maquina(true, maquina ? maquina->position() : bancada);
    m_Conserto->MacaricoNaMao(!longe && APe());
    const int postas = RegistroDaMissao::PecasPostas();
    const int total = m_Conserto->Total();
    // At most two repairs are done by hand, and two steps are kept back from that count: a total
    // of 5 gives 2, a total of 3 gives 1, and 2 or fewer gives 0, which goes straight to the final
    // scene.
    const int limite = std::min(std::max(total - 2, 0), 2);
    if (RegistroDaMissao::ConsertosAMao() >= limite || postas >= total - 1) {
        m_Conserto->EsconderAMao();
        if (PodeComecarCena(j, false) || m_Conserto->Segurando()) Rodar(CenaDoConsertoFinal(), true);
        return;
    }
    Objetivo("Conserte a moto: segure CONSERTAR nos pontos que piscam");
    // A player who is far away, under arrest or chased cannot mend, but AMao is still called with
    // that answer. Progress moves only when it returns true.
    const bool pode = !longe && !ZavivuvAzuv::Captura::Prendendo() && !KelsaXJ6::DinheiroSujo::Perseguido();
    if (!m_Conserto->AMao(postas, j, pode)) return;
    const ConsertoNaBancada::Passo& passo = m_Conserto->Passos()[size_t(postas)];
    if (passo.EhPeca)
        startRoutine(m_Conserto->Voar(passo.Id, 0.9f));
    else
        SonsDaMissao::TocarEm(SonsDaMissao::Ferramenta(), m_Conserto->PontoDoPasso(postas), 1, 30);
    // PecasPostas counts the finished steps and is the index of the next one, while ConsertosAMao
    // counts only the handmade ones and is what limite stops. With 5 steps, the second repair
    // brings it to 2 and the next frame turns to the final scene.
    RegistroDaMissao::SetPecasPostas(postas + 1);
    RegistroDaMissao::SetConsertosAMao(RegistroDaMissao::ConsertosAMao() + 1);
    AvisoDeAcao::Segurar(passo.Nome + ": CONSERTADO!", 1.8f);
    Log::info("[Missao] conserto a mao: {} ({}/{}).", passo.Id, RegistroDaMissao::PecasPostas(), total);
}

// ---- Washing ----

void MissaoDoMotoca::Lavar(Ref<SceneObject> j, bool olhar) {
    if (!m_Moto) return Objetivo(std::nullopt);
    if (olhar) DevolverOsVeiculos(false);
    const Ref<KelsaLavaRapido::GerenteDoLavaRapido> lava = Lava();
    if (!lava) return Objetivo("Leve a moto ao lava-rápido");
    // The bike is already in the wash, so only its dirt is watched here and the directions further
    // down are skipped.
    if (lava->Especial() && lava->Especial() == m_Moto->object()) {
        Objetivo("Lave a moto: espuma, água e soprador");
        SemGps();
        const Ref<KelsaLavaRapido::SujeiraDoVeiculo> sujeira = m_Moto->Sujeira();
        if (sujeira && sujeira->Pronta) {
            // The mean of foam, cleaning and drying: 1, 0.8 and 0.3 give 0.7. From
            // LavagemParaACena on, the scene waits for the tools to be off; from 0.67 on it starts
            // even with one running.
            const float q = (sujeira->Espumado + sujeira->Limpo + sujeira->Seco) / 3;
            const Ref<KelsaLavaRapido::FerramentasDoLavador> ferramentas = lava->Ferramentas();
            const bool ligadas = ferramentas && ferramentas->Ligada();
            if ((q >= ConfigDaMissao::LavagemParaACena && !ligadas) || q >= 0.67f) Rodar(CenaDaLavagemFinal(), true);
        }
        return;
    }
    const Vec3 centro = m_Moto->Centro();
    const Vec3 vaga = lava->Centro();
    const float x = Plano(centro - vaga);
    const bool montada = Montada(m_Moto);
    if (x < 3) {
        Objetivo("Desça e lave a moto do Motoca");
    } else if (!montada && Distancia(centro) > 12) {
        Objetivo("Pegue a moto do Motoca e leve ao lava-rápido");
        Gps("Moto do Motoca", centro);
        return;
    } else {
        Objetivo("Leve a moto ao lava-rápido e pare na vaga");
    }
    if (Distancia(vaga) > 20)
        Gps("Lava-rapido", vaga);
    else
        SemGps();
    // Offered once the bike stands in the bay with the player on foot beside it, and only while
    // the car wash is free.
    if (x < 3 && !montada && APe() && Distancia(centro) < 6 &&
        lava->Atual() == KelsaLavaRapido::GerenteDoLavaRapido::Etapa::Livre)
        AcaoNoLugar::Oferecer(this, k_Prioridade, "LAVA-RÁPIDO", "LAVAR A MOTO DO MOTOCA", m_AcLavar,
                              IconesDeAcao::Moto());
}

void MissaoDoMotoca::ComecarALavagem() {
    const Ref<KelsaLavaRapido::GerenteDoLavaRapido> lava = Lava();
    if (!lava || !m_Moto) return;
    // Lavar decides by the dirt when the wash is over, so the bike must have some. The floor of
    // 0.05 covers a recorded value of zero.
    if (!m_Moto->Sujeira()) m_Moto->Sujar(std::max(RegistroDaMissao::Sujeira(), 0.05f));
    *s_LavagemDaMissao = true;
    // BarreiraDosEmpregos refuses jobs during the mission, so the flag lets this one through while
    // it is being started. Afterwards the barrier recognises the wash by Especial. Finally lowers
    // the flag even if the call throws.
    const Finally soltar([] { *s_LavagemDaMissao = false; });
    // The wash ends much later than this call, so the callback tests eu in case the director is
    // gone by then.
    const Ref<MissaoDoMotoca> eu(this);
    std::string motivo;
    lava->IniciarEspecial(
        m_Moto->object(),
        [eu](bool completa, float sobrou) {
            if (eu) eu->AoTerminarALavagem(completa, sobrou);
        },
        motivo);
}

void MissaoDoMotoca::AoTerminarALavagem(bool completa, float sobrou) {
    // An interrupted wash keeps what dirt is left and the stage stays at Lavar, so the player can
    // start again.
    if (!completa) {
        RegistroDaMissao::SetSujeira(std::max(sobrou, 0.05f));
        return;
    }
    RegistroDaMissao::SetSujeira(0);
    // A late callback must not pull a mission that has moved on back to Entregar.
    if (RegistroDaMissao::EtapaAtual() != Etapa::Lavar) return;
    RegistroDaMissao::SetEtapaAtual(Etapa::Entregar);
    Log::info("[Missao] moto do Motoca LAVADA.");
}

// ---- Delivering ----

void MissaoDoMotoca::Entregar(Ref<SceneObject> j, bool olhar) {
    if (!m_Moto) return Objetivo(std::nullopt);
    const Ref<LqmBikeDriveSource> ponte = m_Moto->Ponte();
    // Renewed on each frame in which the bike is in use, so it holds the last moment before it was
    // let go.
    if (ponte && ponte->State() != LqmBikeDriveSource::RideState::OnFoot) m_SoltaDesde = Time::now();
    Objetivo("Leve a moto limpa até o Vozozu Rovo");
    const Vec3 vendedor = Vendedor();
    const float a = Plano(m_Moto->Centro() - vendedor);
    if (a > 14)
        Gps("Vozozu Rovo", vendedor);
    else
        SemGps();
    // A mounted player is offered only the dismount, and the return keeps the delivery from
    // starting under him.
    if (a < 14 && Montada(m_Moto)) {
        AcaoNoLugar::Oferecer(this, 35, "VOZOZU ROVO: DESÇA PARA ENTREGAR", "DESCER",
                              Callback<>(this, &MissaoDoMotoca::PedirParaDescer), IconesDeAcao::Moto());
        return;
    }
    // The delivery starts by itself with the bike within 14 and the player within 7. The 0.8
    // seconds since the bike was let go keep the scene from cutting into the dismount.
    if (a < 14 && olhar && Distancia(vendedor) < 7 && ponte &&
        ponte->State() == LqmBikeDriveSource::RideState::OnFoot && Time::now() - m_SoltaDesde > 0.8f &&
        PodeComecarCena(j, false))
        Rodar(CenaDaEntrega(), true);
}

} // namespace KelsaMissaoMotoca
