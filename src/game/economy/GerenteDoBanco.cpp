/*
 * Finds the bank building in the scene, offers its door to a nearby player, reminds the player of
 * instalments and points the navigator at places tied to financing. NoBoot makes Criar run on
 * entering a game scene; onCreate claims the shared instance, onStart builds the panel and takes
 * note of the date, and onUpdate then polls the clock, the pending reminder, the search for the
 * building, the door and the route. What was measured of the building is cached in s_Predio, which
 * the static queries fill too, so they work without an instance.
 */
#include "game/economy/GerenteDoBanco.h"

#include "engine/core/Text.h"
#include "engine/physics/Queries.h"
#include "engine/render/Renderer.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/Financiamento.h"
#include "game/economy/bank/PainelDoBanco.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Navegador.h"
#include "game/phone/Celular.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/PosseDeVeiculos.h"

#include <algorithm>

namespace KelsaEconomia {
namespace {

using KelsaBoot::ProximaAtualizacao;
using KelsaPersonagem::JogadorAtivo;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaTrabalhos::Navegador;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::GaragemDoJogador;

// Ground distance within which the action is offered. The marker on the floor has a radius of its
// own.
constexpr float k_RaioDaPorta = 6;
// Where the door is taken to be when the scene marks none.
constexpr float k_ForaDaFachada = 3;
// Offset of the doorway from the middle of the box along z, used when no marker gives the
// position.
constexpr float k_VaoEmZ = -1.1f;
// The three routes share this owner, so setting or clearing one never needs to know which of them
// is showing.
constexpr std::string_view k_DonoDaRota = "BancoRuv";
constexpr std::string_view k_NomeDaRota = "VIDIZ UVO";
constexpr Color k_CorDaRota{0.98f, 0.45f, 0.04f};
// The bank's route ends at 8, outside the 6 at which the door is offered, so the arrow is gone
// before the action appears. The other routes end at 12.
constexpr float k_ChegouAoBanco = 8, k_Chegou = 12;
// Seconds.
constexpr float k_PrimeiroAviso = 8, k_EntreRelogios = 15, k_EntreBuscas = 5;
// With 5 seconds between tries, onUpdate gives up about 30 seconds after the start. The static
// queries still search when called.
constexpr int k_MaximoDeBuscas = 6;
constexpr const char* k_RetireNaGaragem = "Retire na sua garagem: toque em PEGAR.";

// The box and the door mean something only while the object is not null.
struct Predio {
    Ref<SceneObject> Objeto; ///< Null until it is found, and once its scene is gone.
    Bounds Caixa;
    Vec3 Porta;
};

Static<Ref<GerenteDoBanco>> s_Instancia;
Static<Predio> s_Predio;

// Joins the boxes of the enabled renderers, or falls back to a fixed box at the building's
// position when there are none.
Bounds Medir(const SceneObject& predio) {
    std::optional<Bounds> caixa;
    for (const Ref<Renderer>& renderer : predio.getAllInChildren<Renderer>()) {
        if (!renderer->enabled()) continue;
        // The first renderer starts the box. Starting from a default one would stretch it to the
        // world's origin.
        if (!caixa) caixa = renderer->bounds();
        caixa->encapsulate(renderer->bounds());
    }
    return caixa.value_or(Bounds(predio.transform()->position(), {10, 6, 10}));
}

// A marker in the scene wins. Otherwise the door is placed outside the face with the lowest x, and
// a ray from above finds the ground there.
Vec3 AcharAPorta(const Bounds& caixa) {
    if (const Ref<SceneObject> marca = Find::byName(GerenteDoBanco::NomeDaPorta)) return marca->transform()->position();
    const Vec3 acima{caixa.min().x - k_ForaDaFachada, caixa.max().y + 5, caixa.center.z + k_VaoEmZ};
    // For a box from y 0 to 12 the ray starts at 17 and is 42 long, so it reaches 25 below the
    // base. If it hits nothing, the bottom of the box stands in for the ground.
    const auto chao = Physics::raycast(acima, Vec3::down(), caixa.size().y + 30, Layers::kAll, Triggers::Ignore);
    return acima.withY(chao ? chao->point.y : caixa.min().y);
}

// Measures once and keeps the result for as long as the object lives. When its scene goes, the
// next call searches again.
bool AcharOPredio() {
    if (s_Predio.Objeto) return true;
    const Ref<SceneObject> predio = Find::byName(GerenteDoBanco::NomeNaCena);
    if (!predio) return false;
    const Bounds caixa = Medir(*predio);
    *s_Predio = {predio, caixa, AcharAPorta(caixa)};
    return true;
}

std::string Escrito(Vec3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

void AvisarNoCelular() {
    guarded("the bank's reminder", [] {
        const std::optional<std::string> aviso = Financiamento::AvisoDeHoje();
        if (!aviso) return;
        if (const auto celular = KelsaCelular::Celular::Instancia()) celular->Avisar("Vidiz Uvo: " + *aviso);
        const auto contrato = Financiamento::Ativo();
        if (!contrato) return;
        // The phone message does not depend on a contract, but this notice needs its name. A late
        // instalment takes precedence over one due today.
        AvisoDeAcao::Segurar(contrato->Atrasadas(contrato->Hoje()) > 0
                                 ? fmt::format("PARCELA ATRASADA DA {}: PAGUE NO APP DO VIDIZ UVO", contrato->Nome)
                                 : fmt::format("PARCELA DA {} VENCE HOJE: PAGUE NO APP DO VIDIZ UVO", contrato->Nome),
                             4);
    });
}

// A charge to pay is tested before the plain contract text, which would otherwise hide it.
std::string MensagemDaPorta() {
    const auto contrato = Financiamento::Ativo();
    if (!contrato) return "VIDIZ UVO: FINANCIAMENTO DE MOTOS E CARROS";
    if (Financiamento::TemCobranca()) return "VIDIZ UVO: VOCÊ TEM PARCELA PARA PAGAR";
    return "VIDIZ UVO: SEU FINANCIAMENTO DA " + contrato->Nome;
}

// Leaves routes of other owners alone. At a distance of 9 the garage route is cleared, while the
// bank's stays until 8.
void LimparARotaAoChegar() {
    if (!Navegador::Apontando() || Navegador::Dono() != k_DonoDaRota) return;
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    const float raio = Navegador::Nome() == k_NomeDaRota ? k_ChegouAoBanco : k_Chegou;
    if (jogador && DistanciaNoChao(jogador->position(), Navegador::Alvo()) <= raio) Navegador::Limpar(k_DonoDaRota);
}

// Null when there is no garage or it has no main zone, so callers must test it.
const KelsaVeiculos::ZonaDaGaragem* GaragemPrincipal() {
    const Ref<GaragemDoJogador> garagem = GaragemDoJogador::Instancia();
    return garagem ? garagem->ZonaPrincipal() : nullptr;
}

// Whether a vehicle other than this one is rented. Without a catalogue the answer is no.
bool AlugaOutro(std::string_view id) {
    const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar();
    return catalogo && std::ranges::any_of(catalogo->Veiculos(), [id](const auto& outro) {
               return outro.Id != id && KelsaVeiculos::PosseDeVeiculos::Alugado(&outro);
           });
}

std::string Entregar(const CatalogoDeVeiculos::Veiculo& v) {
    if (!AlugaOutro(v.Id)) CatalogoDeVeiculos::Escolher(v.Id); // Choosing it would return the rental.
    const KelsaVeiculos::ZonaDaGaragem* zona = GaragemPrincipal();
    if (!zona) return k_RetireNaGaragem;
    // A zone was found, so the garage instance exists and needs no test of its own. An empty
    // refusal means that the vehicle was placed.
    const KelsaVeiculos::Recusa recusa = GaragemDoJogador::Instancia()->Pegar(&v, false, zona);
    if (!recusa) return "Ela já está te esperando DENTRO DA SUA GARAGEM.";
    // The refusal goes inside brackets in the middle of a sentence, hence the lower case and the
    // dropped full stop.
    return fmt::format("Retire na sua garagem tocando em PEGAR (agora não deu: {}).",
                       text::lower(text::trimEnd(*recusa, ".")));
}

} // namespace

Ref<GerenteDoBanco> GerenteDoBanco::Instancia() {
    return *s_Instancia;
}

void GerenteDoBanco::Zerar() {
    *s_Instancia = nullptr;
    *s_Predio = {};
}

void GerenteDoBanco::NoBoot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Criar);
}

// Entering further game scenes runs this again, so it does nothing while an instance exists.
void GerenteDoBanco::Criar() {
    if (ProximaAtualizacao::Financiamento && !Instancia() && KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active()))
        SceneObject::create("Vidiz Uvo (sistema)")->add<GerenteDoBanco>();
}

// Gives the middle of the building at ground level, not the door. Unlike Porta, it also asks for
// the feature's flag. The point is zeroed when the answer is false.
bool GerenteDoBanco::PontoNoMapa(Vec3& ponto) {
    const bool existe = ProximaAtualizacao::Financiamento && AcharOPredio();
    ponto = existe ? s_Predio.Caixa.center.withY(s_Predio.Caixa.min().y) : Vec3();
    return existe;
}

bool GerenteDoBanco::Porta(Vec3& ponto) {
    const bool existe = AcharOPredio();
    ponto = existe ? s_Predio.Porta : Vec3();
    return existe;
}

void GerenteDoBanco::AvisarAgora() {
    if (Instancia()) AvisarNoCelular();
}

std::string GerenteDoBanco::EntregarNaGaragem(const CatalogoDeVeiculos::Veiculo* v) {
    if (!v) return {};
    // Set before the attempt, so there is still a usable sentence if Entregar yields none.
    std::string frase = k_RetireNaGaragem;
    guarded("delivering a financed vehicle", [&] { frase = Entregar(*v); });
    return frase;
}

bool GerenteDoBanco::RotaAteOBanco() {
    if (!AcharOPredio()) return false;
    Navegador::Apontar(k_DonoDaRota, s_Predio.Porta, k_CorDaRota, k_NomeDaRota);
    return true;
}

bool GerenteDoBanco::RotaAteAGaragem() {
    const KelsaVeiculos::ZonaDaGaragem* zona = GaragemPrincipal();
    // Aims beyond the door, along the way out, instead of at the door itself.
    if (zona) Navegador::Apontar(k_DonoDaRota, zona->Porta + zona->Saida * 3, k_CorDaRota, "GARAGEM");
    return zona != nullptr;
}

bool GerenteDoBanco::RotaAteAAutoescola() {
    const Ref<SceneObject> aula = Find::byName("Iniciar Aula");
    if (aula) Navegador::ApontarObjeto(k_DonoDaRota, aula->transform(), k_CorDaRota, "AUTOESCOLA");
    return bool(aula);
}

void GerenteDoBanco::onCreate() {
    // A second copy removes itself and leaves the shared instance as it was.
    if (Instancia()) return destroy(object());
    *s_Instancia = this;
}

void GerenteDoBanco::onStart() {
    m_Painel = add<PainelDoBanco>();
    m_Marcador.Montar(*this);
    m_Icone = Resources::load<Sprite>("IconesDoMapa/banco");
    // Stored before the new-day work, so OlharORelogio does not repeat that work for the same
    // date.
    m_Dia = DateTime::today();
    Financiamento::NovoDia();
    Financiamento::AtualizarLembretes(true);
    // The first reminder waits 8 seconds instead of showing during the start.
    m_AvisarEm = Time::unscaledNow() + k_PrimeiroAviso;
    m_ProximaBusca = Time::unscaledNow() + k_EntreBuscas;
    if (AcharOPredio())
        Log::info("[Banco] pronto em {} (caixa {}), porta em {}.", Escrito(s_Predio.Caixa.center),
                  Escrito(s_Predio.Caixa.size()), Escrito(s_Predio.Porta));
    else
        Log::info("[Banco] pronto: NAO achei o 'BancoRuv' na cena.");
}

void GerenteDoBanco::onPause(bool pausado) {
    // The date may have changed during the pause, so the next update checks it without waiting out
    // the 15 seconds.
    if (!pausado) m_ProximoRelogio = 0;
}

void GerenteDoBanco::onUpdate() {
    const float agora = Time::unscaledNow();
    if (agora >= m_ProximoRelogio) OlharORelogio();
    if (agora >= m_AvisarEm) {
        // Infinity disarms the timer, which makes this reminder happen once.
        m_AvisarEm = math::kInfinity;
        AvisarNoCelular();
    }
    // The tries are counted over the life of this component and not reset when the building is
    // lost again.
    if (!s_Predio.Objeto && m_Buscas < k_MaximoDeBuscas && agora >= m_ProximaBusca) {
        ++m_Buscas;
        m_ProximaBusca = agora + k_EntreBuscas;
        AcharOPredio();
    }
    OferecerNaPorta();
    LimparARotaAoChegar();
}

// Any difference in the date counts, even a step backwards. The contract is brought up to the new
// day before the reminder reads it.
void GerenteDoBanco::OlharORelogio() {
    m_ProximoRelogio = Time::unscaledNow() + k_EntreRelogios;
    if (m_Dia == DateTime::today()) return;
    m_Dia = DateTime::today();
    Financiamento::NovoDia();
    AvisarNoCelular();
}

void GerenteDoBanco::OferecerNaPorta() {
    using KelsaTrabalhos::AcaoNoLugar;
    if (!s_Predio.Objeto || PainelDoBanco::Aberto()) return m_Marcador.Apagar();
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    // With no player to measure from, the marker stays as it was.
    if (!jogador) return;

    const float distancia = DistanciaNoChao(jogador->position(), s_Predio.Porta);
    if (distancia <= MarcadorDaPorta::k_RaioDoMarcador)
        m_Marcador.Acender(s_Predio.Porta);
    else
        m_Marcador.Apagar();
    // The offer is repeated on each update while the player is near, so its text follows changes
    // in the contract.
    if (distancia <= k_RaioDaPorta && PodeAtenderNaPorta())
        AcaoNoLugar::Oferecer(this, AcaoNoLugar::Lugar, MensagemDaPorta(), "ENTRAR", {this, &GerenteDoBanco::Abrir},
                              m_Icone);
}

void GerenteDoBanco::Abrir() {
    if (!m_Painel || m_Painel->EstaAberto()) return;
    // Tested before the route is cleared, so a player turned away in a vehicle keeps the arrow.
    if (!GaragemDoJogador::JogadorAPe()) return AvisoDeAcao::Segurar("DESÇA DO VEÍCULO PARA ENTRAR NO BANCO", 2.5f);
    Navegador::Limpar(k_DonoDaRota);
    m_Painel->Abrir();
}

} // namespace KelsaEconomia
