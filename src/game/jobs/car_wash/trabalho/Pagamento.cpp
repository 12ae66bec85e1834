// From the hand-over to the customer driving off: the pay, the card, the advert double and the farewell.
#include "game/ads/Anuncios.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/Carteira.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/GestoDoCliente.h"
#include "game/jobs/car_wash/ferramentas/PainelDoLavaRapido.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"

#include <cmath>
#include <optional>

namespace KelsaLavaRapido {

using KelsaAnuncios::Anuncios;
using KelsaEconomia::Carteira;
using KelsaTrabalhos::AvisoDeAcao;
using Fase = ClienteDoLavaRapido::Fase;

namespace {

constexpr Vec3 k_Cima{0, 1, 0};
/// Room above the pay card for the note held out, in shares of the screen's height.
constexpr float k_AcimaDoCartao = 0.05f;
constexpr float k_MaiorEnquadramento = 0.9f;
constexpr std::string_view k_FalhouOAnuncio = "FALHOU AO CARREGAR O ANÚNCIO. TENTE NOVAMENTE.";

/// Half to even, in whole reais.
double R(double reais) {
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return std::nearbyint(reais);
}

} // namespace

// Turns quality and time into the pay and tip that the card shows and Receber credits. The power
// curve makes partial work pay less than its share: with a base of 40, a quality of 0.5 gives a
// factor of about 0.42, so 16.8, rounded to 17 and stored as 1700 cents.
void GerenteDoLavaRapido::CalcularPagamento(float q, float tempo) {
    const bool carro = m_Cliente && m_Cliente->EhCarro;
    const float base = carro ? LavaRapidoCarro : LavaRapidoMoto;
    const float fator = q >= Completo ? 1.0f : std::pow(std::clamp(q, 0.0f, 1.0f), 1.25f);
    // Below this quality both amounts stay 0, and Receber takes its unpaid branch.
    m_SemPagar = q < 0.12f;
    float pago = 0, caixinha = 0;
    if (!m_SemPagar) {
        pago = base * fator;
        const float limite = carro ? LavaRapidoRapidoCarro : LavaRapidoRapidoMoto;
        if (q >= 0.9f && tempo <= limite) {
            const float r = std::clamp(tempo / limite, 0.0f, 1.0f);
            // The tip's share of the base falls by up to 0.15 as the time nears the limit, and the
            // tip is rounded to a multiple of 5. With a base of 40, a maximum share of 0.30 and
            // half the limit used, 0.225 of 40 is 9, which becomes 10.
            caixinha = float(5 * R(double(base * (LavaRapidoCaixinhaMaxima - 0.15f * r) / 5)));
        }
    }
    m_Valor = int32_t(R(double(pago)) * 100);
    m_Caixinha = int32_t(R(double(caixinha)) * 100);
    UltimaQualidade = q;
    UltimaCaixinha = m_Caixinha;
    UltimoValor = m_Valor;
}

// Meant to be called repeatedly during its stage: it returns early until the customer has arrived,
// then opens the shot, and shows the card once the stage has lasted more than 0.8 s.
void GerenteDoLavaRapido::NoClienteVindo() {
    if (!m_Cliente) return Cancelar("O cliente foi embora.", true);
    if (m_Cliente->Atual != Fase::NoJogador) {
        // A customer who gets stuck holds the job up for 22 s at most; after that the payment goes
        // ahead wherever he is.
        if (NaEtapaHa() < 22) return;
        if (!m_Cena)
            Log::warning("[LavaRapido] o cliente nao chegou ao jogador em 22 s ({}): pagamento assim mesmo.",
                         ClienteDoLavaRapido::NomeDaFase(m_Cliente->Atual));
    }
    if (!m_Cena) LigarACena();
    EnquadrarAEntrega();
    if (m_CartaoNaTela || NaEtapaHa() <= 0.8f) return;
    if (const Ref<GestoDoCliente> gesto = m_Cliente->Gesto) gesto->Quer = 1;
    m_CartaoNaTela = true;
    if (m_Painel)
        m_Painel->MostrarPagamento(m_Cliente->EhCarro, UltimaQualidade, m_Valor, m_Caixinha, m_SemPagar,
                                   m_Valor + m_Caixinha > 0);
    Mudar(Etapa::Pagando);
}

// Frames the two from the side, square to the line between them. If somebody is missing, m_Cena
// stays null and NoClienteVindo tries again on its next pass.
void GerenteDoLavaRapido::LigarACena() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!jogador || !m_Cliente || !m_Cliente->Corpo()) return;
    const Vec3 p = jogador->transform()->position();
    const Vec3 c = m_Cliente->Corpo()->position();
    Vec3 n{c.x - p.x, 0, c.z - p.z};
    // Less than 0.1 m apart, the pair gives no usable direction, so the player's facing stands in.
    if (n.lengthSquared() < 0.01f) {
        const Vec3 f = jogador->transform()->forward();
        n = {f.x, 0, f.z};
    }
    n = n.length() <= 0.00001f ? Vec3{} : n / n.length();
    const Vec3 meio = (p + c) * 0.5f + k_Cima * 1.35f;
    const Vec3 lado = Vec3{n.z, 0, -n.x} * 2.5f;
    Vec3 tiro = meio + lado - n * 0.6f + k_Cima * 0.25f;
    // If something lies between the pair and the camera spot, the shot moves to the mirrored side.
    if (Physics::raycastBetween(meio, tiro, Physics::kDefaultMask, Triggers::Ignore))
        tiro = meio - lado - n * 0.6f + k_Cima * 0.25f;
    const Ref<Camera> principal = Camera::main();
    // The shot starts from the main camera's current place and line of sight; without one it
    // starts at its final spot.
    const Vec3 de = principal ? principal->transform()->position() : tiro;
    const Vec3 olhar = principal ? de + principal->transform()->forward() * 3 : meio;
    m_Cena = KelsaGuincho::CameraDaApreensao::Ligar(de, olhar, 1.6f);
    if (!m_Cena) return;
    m_Cena->Lugar = tiro;
    m_Cena->TempoDoLugar = 0.9f;
    m_Cena->TempoDoOlhar = 0.45f;
    m_Cena->Alvo = meio;
    m_Cena->Raio = 1.45f;
}

// The card sits in the middle of the screen, where the hands meet: the side shot is framed low enough for the hand
// holding the note out to show above it. The camera keeps its place, its target and its radius.
void GerenteDoLavaRapido::EnquadrarAEntrega() {
    if (!m_Cena || !m_Cliente) return;
    const Ref<GestoDoCliente> gesto = m_Cliente->Gesto;
    const std::optional<Vec3> mao = gesto ? gesto->PontoDaEntrega() : std::nullopt;
    const std::optional<float> topo = m_Painel ? m_Painel->TopoDoCartao() : std::nullopt;
    // Both the hand and the card's top edge are needed; until the card reports its top, the
    // framing stays as it was.
    if (!mao || !topo) return;
    const Vec3 lente = m_Cena->LugarLivreAtual();
    const Vec3 olhar = m_Cena->Alvo - lente;
    const float distancia = olhar.length();
    if (distancia < 0.5f) return;
    const Vec3 frente = olhar / distancia;
    // The part of world up that is square to the view, which is the screen's vertical. It vanishes
    // when looking straight up or down, hence the test that follows.
    Vec3 cima = k_Cima - frente * dot(k_Cima, frente);
    if (cima.lengthSquared() < 0.0001f) return;
    cima = cima.normalized();
    const Vec3 ate = *mao - lente;
    const float adiante = dot(ate, frente);
    // A hand behind the lens or almost level with it would make the division below meaningless.
    if (adiante < 0.1f) return;
    const float meiaAltura =
        adiante * math::tanDeg(KelsaGuincho::CameraDaApreensao::CampoDeVisao(m_Cena->Raio, distancia) / 2);
    // Height on screen at the hand's own depth, where 0 is the centre and 1 the top edge.
    const float naTela = dot(ate, cima) / meiaAltura;
    // Turns a share of the screen's height into that same scale. With topo at 0.6 the target is
    // 0.3, and a hand at -0.1 then needs a shift of 0.4. A hand already high enough gives a
    // negative difference, clamped to 0.
    const float querida = 2 * (*topo + k_AcimaDoCartao) - 1;
    m_Cena->Enquadramento = {0, std::clamp(querida - naTela, 0.0f, k_MaiorEnquadramento)};
}

void GerenteDoLavaRapido::DesligarACena() {
    if (m_Cena) m_Cena->Desligar();
    m_Cena = nullptr;
}

// Keeps the shot on the midpoint while the card waits for an answer. Leaving the stage is up to
// Receber, or to Cancelar if the customer is gone.
void GerenteDoLavaRapido::NoPagando() {
    if (!m_Cliente) return Cancelar("O cliente foi embora.", true);
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (m_Cena && m_Cliente->Corpo() && jogador)
        m_Cena->Alvo = (jogador->transform()->position() + m_Cliente->Corpo()->position()) * 0.5f + k_Cima * 1.35f;
    EnquadrarAEntrega();
}

void GerenteDoLavaRapido::Receber(bool dobro) {
    // The change to Saindo at the end makes this test stop a second call, so a late tap or advert
    // reward cannot pay again.
    if (m_Atual != Etapa::Pagando) return;
    UltimoPago = 0;
    const int32_t valor = (m_Valor + m_Caixinha) * (dobro ? 2 : 1);
    if (valor < 1 || m_SemPagar) {
        m_CentavosParaConcluir = 0;
        Log::info("[LavaRapido] servico {}: o cliente nao pagou (nota {}%).", m_Id,
                  math::roundToInt(double(UltimaQualidade) * 100));
    } else {
        const bool pagou = Carteira::CreditarServico(std::string(Fonte), m_Id, valor,
                                                     dobro ? "Lava-Rápido (premiado 2x)" : "Lava-Rápido", false);
        // A refused credit leaves both at 0, so the closing screen does not announce money that
        // was not added.
        UltimoPago = m_CentavosParaConcluir = pagou ? valor : 0;
        KelsaSom::Som::Tocar("ui.dinheiro", KelsaSom::CategoriaDeSom::Interface, 1);
        Log::info("[LavaRapido] servico {} pago{}: {}{}.", m_Id, dobro ? " EM DOBRO" : "", Carteira::Formatar(valor),
                  pagou ? "" : " (ja estava pago)");
    }
    m_EsperandoDobro = false;
    if (m_Painel) m_Painel->EsconderPagamento();
    if (m_Cliente)
        if (const Ref<GestoDoCliente> gesto = m_Cliente->Gesto) gesto->Entregou = true;
    // The farewell runs as a routine on its own clock while NoSaindo watches the customer's phase.
    startRoutine(DespedidaDoCliente());
    Mudar(Etapa::Saindo);
}

void GerenteDoLavaRapido::ReceberEmDobro() {
    // A second tap while the advert loads would start a second wait, which fails at once and gives the card back
    // while the first may still pay.
    if (m_Atual != Etapa::Pagando || m_SemPagar || Anuncios::MostrandoTelaCheia() || m_EsperandoDobro) return;
    // Cleared by both advert callbacks and by Receber, so each way out of the wait allows a new
    // request.
    m_EsperandoDobro = true;
    if (m_Painel) m_Painel->Carregando(true);
    // The validity test holds its own reference and turns false once the stage is no longer
    // Pagando, for instance when the plain pay is taken during the wait.
    const Ref<GerenteDoLavaRapido> eu(this);
    startRoutine(Anuncios::AguardarRecompensado(
        {this, &GerenteDoLavaRapido::DobroAcabou}, {this, &GerenteDoLavaRapido::DobroIndisponivel},
        KelsaAnuncios::TesteDeValidade([eu] { return eu && eu->m_Atual == Etapa::Pagando; }), 8));
}

// The waiting state is cleared before anything else. Without the reward the stage stays at
// Pagando, so the customer can still be charged the plain amount.
void GerenteDoLavaRapido::DobroAcabou(bool ganhou) {
    m_EsperandoDobro = false;
    if (m_Painel) m_Painel->Carregando(false);
    if (ganhou) return Receber(true);
    if (m_Painel)
        m_Painel->Recado(Anuncios::FalhaNaUltimaExibicao() ? k_FalhouOAnuncio : "ANÚNCIO NÃO CONCLUÍDO: SEM O DOBRO",
                         true);
}

void GerenteDoLavaRapido::DobroIndisponivel() {
    m_EsperandoDobro = false;
    if (!m_Painel) return;
    m_Painel->Carregando(false);
    m_Painel->Recado(k_FalhouOAnuncio, true);
}

Routine GerenteDoLavaRapido::DespedidaDoCliente() {
    // A local reference, because NoSaindo may clear m_Cliente while this routine is waiting.
    const Ref<ClienteDoLavaRapido> cliente = m_Cliente;
    co_await seconds(0.7f);
    if (cliente)
        if (const Ref<GestoDoCliente> gesto = cliente->Gesto) gesto->Quer = 0;
    co_await seconds(0.5f);
    DesligarACena();
    // He starts to leave about 1.2 s after the payment, once the arm is down and the side shot has
    // ended.
    if (cliente) cliente->IrEmbora();
}

void GerenteDoLavaRapido::NoSaindo() {
    if (m_Cliente) {
        const Fase fase = m_Cliente->Atual;
        // The job can close before he is out of sight: leaving for more than 2.5 s, or having
        // walked more than 3, is enough. After 35 s it closes in any phase.
        const bool foi = fase == Fase::Foi || fase == Fase::Falhou ||
                         (fase == Fase::Saindo && (m_Cliente->AndouSaindo > 3 || m_Cliente->SaindoHa() > 2.5f));
        if (!foi && NaEtapaHa() <= 35) return;
        if (fase == Fase::Falhou) {
            m_Cliente->Sumir();
        } else {
            // A customer still on his way out is handed to m_ClienteIndo, so clearing m_Cliente
            // does not lose track of him.
            m_ClienteIndo = m_Cliente;
        }
    }
    m_Cliente = nullptr;
    // Taken and zeroed before Encerrar, so the choice of message rests on this job's amount
    // whatever the closing resets.
    const int32_t centavos = std::exchange(m_CentavosParaConcluir, 0);
    Encerrar();
    if (centavos < 1)
        AvisoDeAcao::Segurar("O cliente não gostou da lavagem e foi embora sem pagar.", 3.5f);
    else
        KelsaTrabalhos::TelaDeConclusao::Mostrar(centavos);
}

} // namespace KelsaLavaRapido
