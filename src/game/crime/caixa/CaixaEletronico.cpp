/*
 * Takes a cash machine from whole, through the walk up to it, the planting and the countdown, to
 * standing open with bundles of money to pass over, until it restocks. onUpdate picks the step for
 * the current phase, and Salvar and Carregar carry the lasting phases across sessions. The mission
 * object moves and holds the player: Plantar asks it for the walk, ConfirmarPlantio spends the
 * charge on arrival, and Cancelar lets him go. m_Mascara has a bit for a bundle already taken, and
 * m_Ciclo numbers the robbery, so that receipts from an earlier one do not count against the next.
 */
#include "game/crime/CaixaEletronico.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/DateTime.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/Health.h"
#include "game/boot/Pausa.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/Captura.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

namespace KelsaXJ6 {

using KelsaPersonagem::JogadorAtivo;
using KelsaTrabalhos::AcaoNoLugar;
using KelsaTrabalhos::AvisoDeAcao;
using ZavivuvAzuv::Captura;

namespace {

// A tick is 100 nanoseconds.
constexpr std::int64_t k_TicksPorSegundo = 10'000'000;
constexpr float k_DuracaoDoFlash = 0.35f;
constexpr float k_DuracaoDoEspalhar = 0.65f;
constexpr float k_AlturaDoEspalhar = 0.9f;
constexpr float k_IntensidadeDoFlash = 18;
constexpr float k_IntervaloDoSom = 0.12f;
// Moving this far or more between two frames counts as a jump, and bundles along the way are not
// swept up.
constexpr float k_SaltoMaximo = 3;

// UTC, so that stored times still hold after a restart or a change of time zone.
std::int64_t Agora() {
    return DateTime::utcNow().ticks();
}

/// A blown machine stands open this long.
std::int64_t HoraDeRepor() {
    // Widened before multiplying: ten minutes are already 6,000,000,000 ticks, more than 32 bits
    // hold.
    return Agora() + std::int64_t(EconomiaDoCrime::MinutosParaReporOCaixa) * 60 * k_TicksPorSegundo;
}

// Squared length on the ground plane, to be compared with squared distances.
float Plana(Vec3 v) {
    return v.flat().lengthSquared();
}

} // namespace

// Start of the keys this machine stores under; two machines sharing an id would share their state.
std::string CaixaEletronico::Chave() const {
    return std::string(Prefixo) + m_Id + ".";
}

// Covers the parts later code uses without testing, such as the explosion, the sound source and
// the bundles. The flash, smoke, beep and pickup sound are optional and tested where they are
// used.
bool CaixaEletronico::Preparado() const {
    return !m_Id.empty() && m_Inteiro && m_Danificado && m_Bomba && m_Notas.size() == size_t(k_Macos) &&
           std::all_of(m_Notas.begin(), m_Notas.end(), [](const Ref<Transform>& nota) { return bool(nota); }) &&
           m_Explosao && m_Som && m_Estouro;
}

int CaixaEletronico::NotasRestantes() const {
    int n = 0;
    // A set bit means taken: mask 5 has bundles 0 and 2 gone.
    for (int i = 0; i < k_Macos; ++i) n += (m_Mascara >> i & 1) == 0 ? 1 : 0;
    return n;
}

Vec3 CaixaEletronico::AlvoDePlantio() const {
    return m_Bomba ? m_Bomba->transform()->position() : transform()->position();
}

// Zero when the machine's forward points straight up or down, as nothing is left to normalize.
Vec3 CaixaEletronico::Frente() const {
    const Vec3 f = transform()->forward().flat();
    return f.length() < 0.00001f ? Vec3{} : f.normalized();
}

std::vector<Vec3> CaixaEletronico::RotaDePlantio(Ref<SceneObject> jogador) const {
    return RotaDePlantio(jogador ? jogador->transform()->position() : transform()->position());
}

// Way on foot to the planting spot. From in front it is the spot alone; from beside or behind,
// three points lead round the machine instead of through it.
std::vector<Vec3> CaixaEletronico::RotaDePlantio(Vec3 p) const {
    const Vec3 m = transform()->position();
    const Vec3 f = Frente();
    const Vec3 r = cross(Vec3::up(), f);
    Vec3 s = AlvoDePlantio() + f * k_FrenteDoPlantio;
    s.y = m.y;
    // Depths along the machine's front: his and the spot's. Up to 0.25 m short of the spot's depth
    // still counts as being in front.
    const float dp = dot(f, p - m);
    const float ds = dot(f, s - m);
    if (dp >= ds - 0.25f) return {s};

    float largura = 0;
    if (m_Inteiro) {
        // Hidden parts are measured too, so the width does not depend on what is showing.
        for (const Ref<Renderer>& renderer : m_Inteiro->getAllInChildren<Renderer>(Inactive::Include)) {
            const Bounds caixa = renderer->bounds();
            // Reach of an axis-aligned box along r, counted from the machine's middle: with r on
            // the x axis, a half-width of 0.5 and a centre 0.1 aside, it is 0.6.
            const float w = std::abs(r.x) * caixa.extents.x + std::abs(r.y) * caixa.extents.y +
                            std::abs(r.z) * caixa.extents.z + std::abs(dot(r, caixa.center - m));
            largura = std::max(largura, w);
        }
    }
    const float w = k_FrenteDoPlantio + largura;
    // He goes round by the side he is already on; dead centre counts as the positive one.
    const float lado = dot(r, p - m) >= 0 ? w : -w;
    // Out to the side at his own depth, forward along that side, then across to the spot.
    return {m + r * lado + f * dp, m + r * lado + f * ds, s};
}

bool CaixaEletronico::Parado() {
    return KelsaControles::Pausa::Pausado() || Time::scale() <= 0;
}

// Only starts the walk. Having a charge is required here, but it is spent in ConfirmarPlantio, so
// a walk given up costs nothing.
void CaixaEletronico::Plantar() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    if (Estado != Fase::Intacto || !jogador || !missao || MissaoDaXJ6::Interagindo() || Parado() ||
        Captura::Prendendo() || !KelsaVeiculos::GaragemDoJogador::JogadorAPe())
        return;
    if (distance(jogador->transform()->position(), transform()->position()) > k_LongeDoPlantio) return;
    if (RegistroDaXJ6::Bombas() < 1) return AvisoDeAcao::Segurar("COMPRE UMA BOMBA COM VOZOZU ROVO.", 3);
    // Set before the mission is asked, because ConfirmarPlantio accepts this phase alone; a
    // refusal puts it back.
    Estado = Fase::Aproximando;
    if (!missao->AproximarDoCaixa(Ref<CaixaEletronico>(this))) Estado = Fase::Intacto;
}

// Runs at the end of the walk and tests the conditions afresh, since he may have been arrested or
// have lost the charge on the way. On false the phase is still Aproximando, so CancelarPlantio can
// free him.
bool CaixaEletronico::ConfirmarPlantio() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    if (Estado != Fase::Aproximando || !jogador || !missao || !MissaoDaXJ6::Interagindo() || Parado() ||
        Captura::Prendendo() || !KelsaVeiculos::GaragemDoJogador::JogadorAPe())
        return false;
    const Vec3 lugar = AlvoDePlantio() + Frente() * k_FrenteDoPlantio;
    if (distance(jogador->transform()->position(), lugar) > k_ChegadaAoPlantio) return false;
    if (RegistroDaXJ6::Bombas() < 1) return false;
    // Asked before the charge is spent, so a refusal leaves it in his hands.
    if (!missao->AcionarPolicia(true)) return false;
    // The planting is stored with the spent charge in one save: a game killed before the arming gives it back.
    Settings::setInt(Chave() + "estado", int(Fase::Plantando));
    if (!RegistroDaXJ6::ConsumirBomba()) {
        // Nothing was spent, so the stored planting is withdrawn; left there, the next load would
        // give him a charge for free.
        Settings::setInt(Chave() + "estado", int(Fase::Intacto));
        return false;
    }
    m_Tempo = 0;
    Estado = Fase::Plantando;
    if (m_Bomba) m_Bomba->setActive(true);
    missao->ComecarInteracao(AlvoDePlantio());
    return true;
}

void CaixaEletronico::CancelarPlantio() {
    Cancelar();
    // A walk that ends on a machine already back to whole must still free him.
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    if (missao && missao->m_CaixaEmInteracao.get() == this) missao->TerminarInteracao();
}

// Does nothing outside the walk and the planting, which is why an arrest or a disable can call it
// in whatever phase the machine is.
void CaixaEletronico::Cancelar() {
    if (Estado != Fase::Aproximando && Estado != Fase::Plantando) return;
    // A charge lost in play stays lost.
    if (Estado == Fase::Plantando) {
        // A stored planting would make Carregar hand the charge back on the next load.
        Settings::setInt(Chave() + "estado", int(Fase::Intacto));
        Settings::save();
    }
    Estado = Fase::Intacto;
    if (m_Bomba) m_Bomba->setActive(false);
    if (const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia()) missao->TerminarInteracao();
}

// Null when no machine is enabled. Squared distances are enough for comparing, and a tie keeps the
// one enabled earlier.
CaixaEletronico* CaixaEletronico::MaisPerto(Vec3 p) {
    CaixaEletronico* melhor = nullptr;
    float perto = 0;
    for (CaixaEletronico* caixa : *s_Todos) {
        const float d = (caixa->transform()->position() - p).lengthSquared();
        if (!melhor || d < perto) {
            melhor = caixa;
            perto = d;
        }
    }
    return melhor;
}

std::string_view CaixaEletronico::NomeDaFase(Fase fase) {
    switch (fase) {
    case Fase::Intacto: return "Intacto";
    case Fase::Plantando: return "Plantando";
    case Fase::Contagem: return "Contagem";
    case Fase::Saque: return "Saque";
    case Fase::Aproximando: return "Aproximando";
    }
    return "Intacto";
}

void CaixaEletronico::onEnable() {
    (*s_Todos).push_back(this);
    Captura::AoPrender.add(this, &CaixaEletronico::Cancelar);
}

// Ends with Cancelar, so a machine switched off in mid-planting does not leave the player held.
void CaixaEletronico::onDisable() {
    std::erase(*s_Todos, this);
    EsquecerPosicao();
    Captura::AoPrender.remove(this, &CaixaEletronico::Cancelar);
    Cancelar();
}

void CaixaEletronico::onStart() {
    m_Preparado = Preparado();
    if (m_Flash) {
        m_Flash->intensity = 0;
        m_Flash->setEnabled(false);
    }
    m_FlashLigado = false;
    // The bundles' resting places must be recorded before anything moves them.
    PrepararDestinos();
    EsquecerPosicao();
    m_ProximoSom = 0;
    m_EspalharAte = 0;
    m_Tempo = 0;
    m_FlashAte = 0;
    // May open the machine at once, when its fuse ran out between sessions.
    Carregar();
    AtualizarObjetos();
}

void CaixaEletronico::Carregar() {
    const std::string chave = Chave();
    m_Ciclo = Settings::getInt(chave + "ciclo");
    m_Mascara = Settings::getInt(chave + "notas");
    m_Detonar = LerTicks(chave + "detonar");
    m_Repor = LerTicks(chave + "repor");
    const int estado = Settings::getInt(chave + "estado");
    // The game stores only the phases that outlive a frame, and the planting while it spends the charge.
    if (estado == int(Fase::Plantando) || estado == int(Fase::Contagem) || estado == int(Fase::Saque)) {
        // Cast only after the number is known to be one of the stored phases.
        Estado = Fase(estado);
    } else {
        if (estado != int(Fase::Intacto))
            Log::warning("[XJ6] caixa {}: fase guardada {} nao existe: fica intacto.", m_Id, estado);
        Estado = Fase::Intacto;
    }
    if (Estado == Fase::Plantando) {
        // The game was killed before the arming: the charge it had spent comes back.
        const Settings::OneSave juntos;
        // The phase goes back to whole along with this; otherwise another load would return the
        // charge again.
        const bool devolvida = RegistroDaXJ6::GanharBomba();
        Settings::setInt(chave + "estado", int(Fase::Intacto));
        Settings::save();
        Log::info("[XJ6] caixa {}: plantio interrompido, {}.", m_Id,
                  devolvida ? "a bomba voltou para a mochila" : "mochila cheia, a bomba se perdeu");
    }
    if (Estado == Fase::Aproximando || Estado == Fase::Plantando) Estado = Fase::Intacto;
    // The fuse goes on while the game is closed. If it has run out, the machine is simply found
    // open, without blast or damage, and its restocking time counts from now.
    if (Estado == Fase::Contagem && Agora() >= m_Detonar) Explodir(false);
    // Without a restocking time a robbed machine would stay open for good: it restocks as if just blown.
    if (Estado == Fase::Saque && m_Repor <= 0) m_Repor = HoraDeRepor();
}

// Times are kept as text because a tick count does not fit an int. The whole text must be a number
// that is not negative: "12a" or "-5" gives 0 with a warning, an empty text 0 without one.
std::int64_t CaixaEletronico::LerTicks(std::string_view chave) {
    const std::string texto = Settings::getString(chave);
    std::int64_t valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (erro != std::errc{} || fim != texto.data() + texto.size() || valor < 0) {
        if (!texto.empty()) Log::warning("[XJ6] {} guardava '{}', que nao e uma hora: esquecida.", chave, texto);
        return 0;
    }
    return valor;
}

void CaixaEletronico::Salvar() {
    const std::string chave = Chave();
    // Only the phases that outlive a frame are stored.
    const Fase guardada = Estado == Fase::Contagem || Estado == Fase::Saque ? Estado : Fase::Intacto;
    Settings::setInt(chave + "estado", int(guardada));
    Settings::setInt(chave + "ciclo", m_Ciclo);
    Settings::setInt(chave + "notas", m_Mascara);
    Settings::setString(chave + "detonar", std::to_string(m_Detonar));
    Settings::setString(chave + "repor", std::to_string(m_Repor));
    Settings::save();
}

// Machine "a", robbery 3, bundle 1 gives "caixa.a.3.1". The robbery's number keeps the same bundle
// payable next time.
std::string CaixaEletronico::Recibo(int ciclo, int indice) const {
    return fmt::format("caixa.{}.{}.{}", m_Id, ciclo, indice);
}

void CaixaEletronico::PrepararDestinos() {
    // Positions already recorded are kept: reading them again during the scatter would take a
    // point in mid-air for a resting place.
    if (m_Destinos.size() == m_Notas.size()) return;
    m_Destinos.clear();
    for (const Ref<Transform>& nota : m_Notas) m_Destinos.push_back(nota ? nota->position() : Vec3{});
}

// Breaks the swept path, so the next pickup test starts from where he stands.
void CaixaEletronico::EsquecerPosicao() {
    m_TemPosicao = false;
    m_JogadorAnterior = nullptr;
}

void CaixaEletronico::AtualizarObjetos() {
    if (m_Inteiro) m_Inteiro->setActive(Estado != Fase::Saque);
    if (m_Danificado) m_Danificado->setActive(Estado == Fase::Saque);
    if (m_Bomba) m_Bomba->setActive(Estado == Fase::Plantando || Estado == Fase::Contagem);
    PrepararDestinos();
    for (int i = 0; i < int(m_Notas.size()); ++i) {
        // A bundle whose receipt is recorded counts as taken even if the stored mask missed it, as
        // when the game died between the payment and Salvar. This comes before the bundles are
        // shown.
        if (Settings::getInt(fmt::format("{}{}", DinheiroSujo::ChaveDoRecibo, Recibo(m_Ciclo, i))) == 1)
            m_Mascara |= 1 << i;
        const Ref<Transform>& nota = m_Notas[size_t(i)];
        if (!nota) continue;
        nota->object()->setActive(Estado == Fase::Saque && (m_Mascara >> i & 1) == 0);
        if (size_t(i) < m_Destinos.size()) nota->setPosition(m_Destinos[size_t(i)]);
    }
}

void CaixaEletronico::onUpdate() {
    if (!m_Preparado) return;
    PrepararDestinos();
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return;
    if (Parado()) {
        EsquecerPosicao();
        // The fuse is a clock time, so a pause must push it back by the real time that passed:
        // half a second adds 5,000,000 ticks. The scaled delta would add nothing while time stands
        // still.
        if (Estado == Fase::Contagem) m_Detonar += std::int64_t(double(Time::unscaledDelta()) * k_TicksPorSegundo);
        return;
    }
    AtualizarFlash();

    const float agora = Time::now();
    bool medida = false;
    // Distance is measured four times a second, and the answer holds in between.
    if (agora >= m_ProximaDistancia) {
        m_ProximaDistancia = agora + 0.25f;
        m_Longe = (jogador->transform()->position() - transform()->position()).lengthSquared() > k_Longe * k_Longe;
        medida = true;
    }

    // Far away, a whole machine has nothing to do, and an open one whose bundles have settled only
    // waits to restock. The walk, the planting and the countdown go on at any distance.
    if (m_Longe) {
        if (Estado == Fase::Intacto) return EsquecerPosicao();
        if (Estado == Fase::Saque && m_EspalharAte <= 0) {
            EsquecerPosicao();
            if (medida && m_Repor > 0 && Agora() >= m_Repor) Repor();
            return;
        }
    }
    if (Estado == Fase::Saque) {
        Espalhar();
        // With the player near, restocking waits until he is more than k_Perto away, so the
        // machine does not mend itself beside him.
        if (PodeRepor() && distance(jogador->transform()->position(), transform()->position()) > k_Perto) Repor();
        // Tested again because Repor may just have closed the machine.
        if (Estado == Fase::Saque) Coletar(jogador);
        return;
    }
    EsquecerPosicao();
    switch (Estado) {
    case Fase::Contagem: return Contar();
    case Fase::Plantando: return PlantarPasso(jogador);
    case Fase::Aproximando: return Aproximar();
    case Fase::Intacto: return Oferecer(jogador);
    default: return;
    }
}

bool CaixaEletronico::PodeRepor() const {
    return m_Repor > 0 && Agora() >= m_Repor;
}

// m_Ciclo stays as it is; the next arming raises it.
void CaixaEletronico::Repor() {
    Estado = Fase::Intacto;
    m_Mascara = 0;
    Salvar();
    AtualizarObjetos();
}

void CaixaEletronico::AtualizarFlash() {
    if (!m_Flash) return;
    const float agora = Time::now();
    if (agora < m_FlashAte) {
        if (!m_FlashLigado) {
            m_Flash->setEnabled(true);
            m_FlashLigado = true;
        }
        // Fades in a straight line: with 0.175 s of 0.35 left, the light is at 9 of 18.
        m_Flash->intensity = k_IntensidadeDoFlash * math::clamp01((m_FlashAte - agora) / k_DuracaoDoFlash);
    } else if (m_FlashLigado) {
        m_Flash->intensity = 0;
        m_Flash->setEnabled(false);
        m_FlashLigado = false;
    }
}

// Flies the bundles from the blast to their resting places on an arc. The added height is 0 at
// both ends and 0.9 at the middle, so they land where NoCaminho looks for them. An end time of 0
// means nothing is in flight.
void CaixaEletronico::Espalhar() {
    if (m_EspalharAte <= 0) return;
    const float u = math::clamp01(1 - (m_EspalharAte - Time::now()) / k_DuracaoDoEspalhar);
    const Vec3 o = m_Explosao->transform()->position();
    const float altura = std::sin(u * std::numbers::pi_v<float>) * k_AlturaDoEspalhar;
    for (size_t i = 0; i < m_Notas.size() && i < m_Destinos.size(); ++i) {
        const Ref<Transform>& nota = m_Notas[i];
        if (!nota->object()->activeSelf()) continue;
        nota->setPosition(o + (m_Destinos[i] - o) * u + Vec3{0, altura, 0});
    }
    if (u >= 1) m_EspalharAte = 0;
}

void CaixaEletronico::Oferecer(Ref<SceneObject> jogador) {
    if (MissaoDaXJ6::Interagindo() || !KelsaVeiculos::GaragemDoJogador::JogadorAPe()) return;
    // The mission walks him in and steps the planting: switched off, it would hold him with nothing to let him go.
    if (const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia(); !missao || !missao->isActiveAndEnabled()) return;
    const Vec3 frente = transform()->position() + transform()->forward() * k_FrenteDaOferta;
    if (distance(jogador->transform()->position(), frente) >= k_RaioDaOferta) return;
    AcaoNoLugar::Oferecer(this, k_PrioridadeDaOferta,
                          "Caixa eletrônico • Plante a bomba, afaste-se e volte para recolher o dinheiro.",
                          "PLANTAR BOMBA", Callback<>(this, &CaixaEletronico::Plantar));
    // The key counts only while this machine's offer is the one holding it on screen.
    if (Keyboard::pressed(Key::E) && AcaoNoLugar::EDaTela(this)) Plantar();
}

// The mission does the walking; this only watches, and gives up on an arrest or when the mission
// has let go of him.
void CaixaEletronico::Aproximar() {
    if (!Captura::Prendendo() && MissaoDaXJ6::Interagindo())
        return AvisoDeAcao::Dizer("APROXIMANDO DO CAIXA ELETRÔNICO");
    Cancelar();
}

void CaixaEletronico::PlantarPasso(Ref<SceneObject> jogador) {
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    if (Captura::Prendendo() || !MissaoDaXJ6::Interagindo() || !missao ||
        distance(jogador->transform()->position(), transform()->position()) > k_LongeDoPlantio)
        return Cancelar();
    m_Tempo += Time::delta();
    // Progress and percentage share one scale, full at 2 s: after 0.5 s they are 0.25 and 25%.
    missao->AtualizarPlantio(m_Tempo * 0.5f);
    const int porcento = int(std::nearbyint(m_Tempo * 50));
    // The text is built again only when the number shown changes, not every frame.
    if (porcento != m_PorcentoDaFrase) {
        m_PorcentoDaFrase = porcento;
        m_FraseDoPlantio = fmt::format("PLANTANDO BOMBA  •  {}%", porcento);
    }
    AvisoDeAcao::Dizer(m_FraseDoPlantio);
    if (m_Tempo < k_SegundosDePlantio) return;

    missao->TerminarInteracao();
    Estado = Fase::Contagem;
    m_Mascara = 0;
    // A new number gives the bundles receipts that have not been paid yet.
    ++m_Ciclo;
    m_Detonar = Agora() + std::int64_t(k_SegundosDeFuso) * k_TicksPorSegundo;
    // From here m_Tempo is the time of the next beep, no longer the planting's length; 0 makes the
    // first one sound at once.
    m_Tempo = 0;
    // Stored now, so the countdown survives closing the game.
    Salvar();
    AtualizarObjetos();
}

void CaixaEletronico::Contar() {
    const double restam = std::max(0.0, double(m_Detonar - Agora()) / double(k_TicksPorSegundo));
    if (restam <= 0) return Explodir(true);
    const float agora = Time::now();
    if (agora >= m_Tempo) {
        // One beep a second, then four a second in the last three.
        m_Tempo = agora + (restam < 3 ? 0.25f : 1.0f);
        if (m_Bip) m_Som->playOnce(m_Bip, 0.6f);
    }
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (distance(jogador->transform()->position(), transform()->position()) >= k_Perto) return;
    // Rounded up, so 2.1 s reads 3 and the text does not show 0 before the blast.
    const int segundos = int(std::ceil(restam));
    if (segundos != m_SegundosDaFrase) {
        m_SegundosDaFrase = segundos;
        m_FraseDaContagem = fmt::format("BOMBA ARMADA  •  {} s\nAFASTE-SE DO CAIXA ELETRÔNICO!", segundos);
    }
    AvisoDeAcao::Dizer(m_FraseDaContagem);
}

// Opens and saves the machine first, then plays the blast. Passing false skips sound, light,
// scatter, damage and message, for a fuse that ran out between sessions.
void CaixaEletronico::Explodir(bool efeitos) {
    Estado = Fase::Saque;
    m_Mascara = 0;
    EsquecerPosicao();
    m_Repor = HoraDeRepor();
    Salvar();
    AtualizarObjetos();
    if (!efeitos) return;

    // Its child effects play along.
    m_Explosao->play();
    if (m_Fumaca) m_Fumaca->play();
    m_Som->playOnce(m_Estouro, 1);
    const float agora = Time::now();
    m_FlashAte = agora + k_DuracaoDoFlash;
    m_EspalharAte = agora + k_DuracaoDoEspalhar;

    if (const Ref<SceneObject> jogador = JogadorAtivo::Objeto()) {
        const Vec3 p = jogador->transform()->position();
        const Vec3 m = transform()->position();
        const float d = distance(p, m);
        const Ref<onfoot::Health> saude = jogador->get<onfoot::Health>();
        if (d < k_RaioDaExplosao && saude) {
            // Towards a point 0.4 m above him, so the blow lifts as it throws.
            const Vec3 rumo = p + Vec3{0, 0.4f, 0} - m;
            const Vec3 empurrao = rumo.length() < 0.00001f ? Vec3{} : rumo.normalized() * 0.5f;
            // Falls in a straight line from 70 at the machine towards 15 at the edge: halfway out
            // it is 42.5.
            saude->takeDamage({.amount = 70 - 55 * (d / k_RaioDaExplosao),
                               .position = p + Vec3{0, 1, 0},
                               .push = empurrao * 1.5f,
                               .attacker = object()});
        }
    }
    AvisoDeAcao::Segurar("CAIXA ABERTO! PASSE SOBRE O DINHEIRO PARA RECOLHER E DESPISTE A POLÍCIA.", 4);
}

bool CaixaEletronico::PodeRecolher() const {
    return Estado == Fase::Saque && NotasRestantes() > 0 && JogadorAtivo::Objeto() && !Parado() &&
           !Captura::Prendendo() && !MissaoDaXJ6::Interagindo();
}

// The point that picks up bundles: the centre of the vehicle being driven, or else his position
// lowered to the bottom of his lowest solid collider. Triggers are skipped, as they may reach well
// below his feet.
Vec3 CaixaEletronico::PosicaoDeColeta(Ref<SceneObject> jogador) const {
    for (const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo : KelsaVeiculos::VeiculoDaGaragem::Todos())
        if (veiculo && veiculo->Pilotado()) return veiculo->Centro();
    Vec3 p = jogador->transform()->position();
    std::optional<float> pe;
    for (const Ref<Collider>& colisor : jogador->getAllInChildren<Collider>()) {
        if (!colisor->enabled() || colisor->isTrigger()) continue;
        const Bounds caixa = colisor->bounds();
        const float fundo = caixa.center.y - caixa.extents.y;
        if (!pe || fundo < *pe) pe = fundo;
    }
    if (pe) p.y = *pe;
    return p;
}

// Bit mask of the untaken bundles near the segment walked since the last frame, so a fast vehicle
// does not skip over those between two positions. It tests resting places, not where a bundle is
// in flight.
int CaixaEletronico::NoCaminho(Vec3 de, Vec3 ate) const {
    int tocados = 0;
    const Vec3 trecho = ate - de;
    const float comprimento2 = Plana(trecho);
    for (int i = 0; i < int(m_Destinos.size()) && i < k_Macos; ++i) {
        if (m_Mascara >> i & 1) continue;
        const Vec3 nota = m_Destinos[size_t(i)];
        float t = 0;
        // Nearest point of the path, as a share of it: a bundle 0.5 m along a 2 m path gives 0.25.
        // Under 1 cm the path counts as a point, which avoids dividing by almost zero.
        if (comprimento2 >= 0.01f * 0.01f) t = math::clamp01(dot((nota - de).flat(), trecho.flat()) / comprimento2);
        const Vec3 perto = de + trecho * t;
        if (Plana(nota - perto) > RaioDeColeta * RaioDeColeta) continue;
        // Height is tested apart from the flat radius, so a bundle well above or below him is not
        // reached.
        if (std::abs(perto.y - nota.y) >= 0.9f) continue;
        tocados |= 1 << i;
    }
    return tocados;
}

void CaixaEletronico::Coletar(Ref<SceneObject> jogador) {
    if (!PodeRecolher()) return EsquecerPosicao();
    const Vec3 aqui = PosicaoDeColeta(jogador);
    const bool continua =
        m_TemPosicao && m_JogadorAnterior == jogador && distance(m_PosicaoAnterior, aqui) < k_SaltoMaximo;
    // After a jump or a break, both ends are the present position and only what he stands on is
    // touched.
    const int tocados = NoCaminho(continua ? m_PosicaoAnterior : aqui, aqui);
    m_PosicaoAnterior = aqui;
    m_JogadorAnterior = jogador;
    m_TemPosicao = true;
    CreditarContatos(tocados);
}

// Takes one given bundle, if he is already on it. The index is tested before it is used as a
// shift.
bool CaixaEletronico::Recolher(int indice) {
    if (indice < 0 || indice >= k_Macos || !PodeRecolher() || (m_Mascara >> indice & 1)) return false;
    PrepararDestinos();
    const Vec3 aqui = PosicaoDeColeta(JogadorAtivo::Objeto());
    const int tocados = NoCaminho(aqui, aqui) & (1 << indice);
    return tocados != 0 && CreditarContatos(tocados);
}

bool CaixaEletronico::RecolherAoPassar() {
    if (!PodeRecolher()) return false;
    PrepararDestinos();
    const Vec3 aqui = PosicaoDeColeta(JogadorAtivo::Objeto());
    return CreditarContatos(NoCaminho(aqui, aqui));
}

bool CaixaEletronico::CreditarContatos(int tocados) {
    if (tocados == 0) return false;
    std::vector<std::string> recibos;
    for (int i = 0; i < k_Macos; ++i)
        if (tocados >> i & 1) recibos.push_back(Recibo(m_Ciclo, i));
    // Read once, so the payment and the message agree on whether the money is still being chased.
    const bool pendente = DinheiroSujo::Perseguido();
    int total = 0;
    // A refused lot changes nothing here: the bundles stay and can be touched again.
    if (!DinheiroSujo::Lote(recibos, EconomiaDoCrime::CentavosPorMacoDoCaixa, pendente, total)) return false;
    m_Mascara |= tocados;
    for (int i = 0; i < k_Macos && i < int(m_Notas.size()); ++i)
        if (tocados >> i & 1) m_Notas[size_t(i)]->object()->setActive(false);
    Salvar();
    // A lot that was accepted but paid nothing still clears its bundles, without sound or message.
    if (total == 0) return false;

    const float agora = Time::unscaledNow();
    // Several bundles taken in quick succession share one sound instead of piling them up.
    if (m_Coleta && agora >= m_ProximoSom) {
        m_ProximoSom = agora + k_IntervaloDoSom;
        m_Som->playOnce(m_Coleta, 0.8f);
    }
    const int restam = NotasRestantes();
    std::string aviso = "+" + KelsaEconomia::Carteira::Formatar(total) + (pendente ? " DO ROUBO • " : " SUJOS • ");
    if (restam > 0)
        aviso += fmt::format("{} MAÇOS RESTANTES", restam);
    else
        aviso += pendente ? "TUDO RECOLHIDO! DESPISTE A POLÍCIA PARA FICAR COM O DINHEIRO."
                          : "TODO O DINHEIRO RECOLHIDO! FUJA!";
    AvisoDeAcao::Segurar(aviso, 1.6f);
    return true;
}

} // namespace KelsaXJ6
