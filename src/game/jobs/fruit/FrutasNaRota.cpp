// The fruit job's run: the check ten times a second, the banner, the player's actions, the drops and the pay.

#include "engine/platform/Settings.h"
#include "game/boot/sound/Som.h"
#include "game/car/Vekt_CarController.h"
#include "game/economy/Carteira.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/fruit/FrutasManager.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/NomeNoTexto.h"
#include "game/jobs/services/PontoDeTrabalho.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaFrutas {

using namespace KelsaTrabalhos;
using enum EstadoDaFruta;

namespace {

constexpr float k_TempoDaRecusa = 2.5f;
constexpr float k_TempoDoAviso = 3;

std::string TextoDeCaixas(int n) {
    return n == 1 ? "1 caixa" : std::to_string(n) + " caixas";
}

} // namespace

std::string_view NomeDoEstado(EstadoDaFruta estado) {
    switch (estado) {
    case Livre: return "Livre";
    case Carregando: return "Carregando";
    case ProntoParaSair: return "ProntoParaSair";
    case IndoParaParada: return "IndoParaParada";
    case NaParada: return "NaParada";
    case PegandoDaMala: return "PegandoDaMala";
    case LevandoCaixa: return "LevandoCaixa";
    case Voltando: return "Voltando";
    }
    return "Livre";
}

std::string_view FrutasManager::NomeDoCarroNaCena() const {
    // Falls back to the configured name while no car is resolved, which also lets the refusal
    // messages name the missing car.
    return KelsaTrabalhos::NomeNoTexto(m_Carro ? std::string_view(m_Carro->object()->name()) : m_NomeDoCarro);
}

bool FrutasManager::AtrasDoCarro() {
    // Only a player on foot counts, measured from the stored rear point turned into the world at
    // the car's present pose.
    return m_Carro && m_Quem->APe() &&
           m_Quem->DistanciaAte(m_Carro->transform()->transformPoint(m_TraseiraLocal)) <= m_RaioDaTraseira;
}

Ref<SceneObject> FrutasManager::CaixaMaisPerto() {
    if (!m_Quem->APe()) return nullptr;
    Ref<SceneObject> melhor;
    // Starts at the reach, so it serves both as the limit and as the best distance so far; a crate
    // exactly at 1.8 still counts.
    float menor = m_AlcanceDaCaixa;
    for (const Ref<SceneObject>& caixa : m_NoChao) {
        // Crates already picked up are hidden, not removed from the list, and must be passed over.
        if (!caixa || !caixa->activeInHierarchy()) continue;
        const float d = m_Quem->DistanciaAte(caixa->transform()->position());
        if (d <= menor) {
            menor = d;
            melhor = caixa;
        }
    }
    return melhor;
}

bool FrutasManager::CarroParado() const {
    if (!m_Carro) return false;
    const Ref<Vekt_CarController> carro = m_Carro->Carro();
    // A car with no controller counts as standing still, since there is no speed to read.
    return !carro || carro->absoluteSpeed() <= std::max(m_VelocidadeParada, 0.5f);
}

bool FrutasManager::CarroNaParada(float folga) const {
    const Ref<KelsaDelivery::DeliveryDestination> parada = ParadaAtual();
    // CarroParado is false without a car, so m_Carro can be used freely below this line.
    if (!parada || !CarroParado()) return false;
    const Vec3 a = m_Carro->transform()->position(), b = parada->Posicao();
    // Distance is measured on the ground plane, so a slope or a raised address does not keep the
    // car from arriving. `folga` is 1 for arriving and k_FolgaParaSair for staying.
    return distance(Vec2{a.x, a.z}, Vec2{b.x, b.z}) <= std::max(m_RaioDoCarroNaParada, parada->Raio()) * folga;
}

bool FrutasManager::NaPortaDoCliente() {
    const Ref<KelsaDelivery::DeliveryDestination> parada = ParadaAtual();
    return parada && m_Quem->APe() &&
           m_Quem->DistanciaAte(parada->Posicao()) <= std::max(m_RaioAPe, 1.5f) * k_FolgaParaSair;
}

bool FrutasManager::CarroNoPonto() const {
    if (!CarroParado() || !m_Ponto) return false;
    const Vec3 a = m_Carro->transform()->position(), b = m_Ponto->transform()->position();
    return distance(Vec2{a.x, a.z}, Vec2{b.x, b.z}) <= m_RaioDaDevolucao;
}

Ref<KelsaDelivery::DeliveryDestination> FrutasManager::ParadaAtual() const {
    if (m_Paradas.empty()) return nullptr;
    // After the last delivery m_Feitas is one past the end; the clamp then gives the last stop
    // instead of reading outside the list.
    return m_Paradas[size_t(math::clamp(m_Feitas, 0, int(m_Paradas.size()) - 1))];
}

int FrutasManager::QuantidadeDaVez() const {
    // The banner code asks for this in states that have no route yet, so an empty list answers 1.
    if (m_Quantidades.empty()) return 1;
    return m_Quantidades[size_t(math::clamp(m_Feitas, 0, int(m_Quantidades.size()) - 1))];
}

Ref<SceneObject> FrutasManager::UltimaCaixaNaMala() const {
    // The trunk empties from the end: 6 loaded and 2 delivered give index 3, the last of four
    // still aboard. A crate in the hands is not delivered yet, so the index still points at it and
    // it can be put back.
    const int i = m_Carregadas - m_CaixasEntregues - 1;
    return i >= 0 && i < int(m_NaCarga.size()) ? m_NaCarga[size_t(i)] : nullptr;
}

FrutasManager::Contagem FrutasManager::Contar() const {
    Contagem c;
    for (const Ref<SceneObject>& caixa : m_NoChao)
        if (caixa && caixa->activeSelf()) ++c.Chao;
    for (const Ref<SceneObject>& caixa : m_NaCarga)
        if (caixa && caixa->activeSelf()) ++c.Mala;
    c.Maos = m_Maos && m_Maos->Segurando() ? 1 : 0;
    c.Entregues = m_CaixasEntregues;
    return c;
}

void FrutasManager::Pedir(std::string_view mensagem, std::string_view rotulo, void (FrutasManager::*acao)()) {
    AvisoDeAcao::Pedir(mensagem, rotulo, {this, acao});
    m_TarjaMinha = true;
}

void FrutasManager::Dizer(std::string_view mensagem) {
    AvisoDeAcao::Dizer(mensagem);
    m_TarjaMinha = true;
}

void FrutasManager::NaoDeu(const std::string& motivo) {
    AvisoDeAcao::Segurar(motivo, k_TempoDaRecusa);
}

void FrutasManager::onUpdate() {
    // While the trunk routine is busy it writes its own banners, which this check would overwrite.
    if (!m_Montado || m_Ocupado || Time::now() < m_ProximaMedida) return;
    m_ProximaMedida = Time::now() + k_IntervaloDeMedida;
    // A run cannot go on without its car, but in Livre a null car is normal, because Iniciar may
    // still obtain one.
    if (!m_Carro && m_Estado != Livre) {
        // Ending clears the banner, so the reason is held after it.
        Encerrar();
        AvisoDeAcao::Segurar("O " + std::string(NomeDoCarroNaCena()) + " sumiu. Serviço de frutas encerrado.",
                             k_TempoDoAviso);
        return;
    }
    MostrarDaVez();
}

void FrutasManager::ConferirAgora() {
    // Opens only the time gate; an unmounted or busy manager still does nothing.
    m_ProximaMedida = 0;
    onUpdate();
}

// Chooses the one banner that fits the present state and position, or moves to another state and
// leaves the banner to the next check. Actions run from the banner's button, not from here, except
// that the route is drawn here.
void FrutasManager::MostrarDaVez() {
    const std::string_view carro = NomeDoCarroNaCena();
    // `n` is the crate being dealt with at this stop, counted from 1, hence one more than those
    // already handed over.
    const int c = m_Carregadas, t = m_Total, q = QuantidadeDaVez(), n = m_EntreguesNaParada + 1;
    const std::string_view caixas = q == 1 ? "caixa" : "caixas";
    const bool naMao = m_Maos && m_Maos->Segurando();
    switch (m_Estado) {
    case Livre:
        if (m_Ponto && m_Quem->APe() && m_Quem->DistanciaAte(m_Ponto->transform()->position()) <= m_RaioDoPonto) {
            PontoDeTrabalho::Mostrar(k_Dono,
                                     Escrever("Ponto de coleta de frutas: {} caixas para levar no {}.", t, carro),
                                     "INICIAR TRABALHO", {this, &FrutasManager::Iniciar}, true);
            // Remembered so that walking out of the radius calls Deixar once, not on each check.
            m_TarjaMinha = true;
        } else if (std::exchange(m_TarjaMinha, false)) {
            PontoDeTrabalho::Deixar();
        }
        return;
    case Carregando:
        // Order matters: a crate in the hands is dealt with before any crate on the ground, so a
        // second one is not offered.
        if (naMao && AtrasDoCarro())
            return Pedir(Escrever("Caixa na mão ({}/{} na mala).", c, t), "COLOCAR NA MALA",
                         &FrutasManager::ColocarNaMala);
        if (naMao) return Dizer(Escrever("Leve a caixa até a traseira do {}.", carro));
        if (CaixaMaisPerto())
            return Pedir(Escrever("Caixa de fruta ({}/{} na mala).", c, t), "PEGAR CAIXA", &FrutasManager::PegarDoChao);
        return Dizer(Escrever("Pegue as caixas de fruta no chão e coloque na traseira do {} ({}/{}).", carro, c, t));
    case ProntoParaSair:
        // The route waits for the driver because it needs the final load. Transicionar follows
        // only when there is a route, so the states after it can read ParadaAtual without a check.
        if (m_Carro->Dirigindo()) {
            if (MontarARota()) return Transicionar(IndoParaParada);
            // The state does not change on failure, so the route is tried again on each check; the
            // flag keeps the warning to one per run.
            if (!std::exchange(m_AvisouSemRota, true)) {
                engine::Log::warning("[Frutas] nao ha enderecos de entrega (DeliveryDestination) ativos no mapa.");
                AvisoDeAcao::Segurar("Não há endereços de entrega no mapa.", k_TempoDoAviso);
            }
            return;
        }
        return Dizer(Escrever("Mala cheia. Entre no {} para começar as entregas.", carro));
    case IndoParaParada:
        Dizer(Escrever("Entrega {} de {}: {} ({} {})", m_Feitas + 1, m_Paradas.size(), ParadaAtual()->Endereco(), q,
                       caixas));
        if (CarroNaParada(1)) Transicionar(NaParada);
        return;
    case NaParada:
        // Moving off, or driving beyond the wider radius, sends the run back to the road. The
        // crates already handed over at this stop stay counted.
        if (!CarroNaParada(k_FolgaParaSair)) return Transicionar(IndoParaParada);
        if (AtrasDoCarro())
            return Pedir(Escrever("Traseira do {} (caixa {} de {}).", carro, n, q), "PEGAR CAIXA",
                         &FrutasManager::PegarDaMala);
        if (m_EntreguesNaParada > 0)
            return Dizer(Escrever("Volte à traseira do {} e pegue a próxima caixa ({} de {}).", carro, n, q));
        return Dizer(
            Escrever("Desça do {} e vá até a traseira pegar a caixa ({} {} para este cliente).", carro, q, caixas));
    case PegandoDaMala: return;
    case LevandoCaixa:
        // With nothing in the hands there is nothing to deliver, so the player is sent back to the
        // trunk.
        if (!naMao) return Transicionar(NaParada);
        if (NaPortaDoCliente())
            return Pedir(Escrever("Cliente: {} (caixa {} de {})", m_Clientes[size_t(m_Feitas)], n, q), "ENTREGAR CAIXA",
                         &FrutasManager::Entregar);
        return Dizer(Escrever("Leve a caixa de fruta até {}.", ParadaAtual()->Endereco()));
    case Voltando:
        if (CarroNoPonto())
            return Pedir(Escrever("{} no ponto de coleta.", carro), "DEVOLVER E RECEBER", &FrutasManager::Devolver);
        return Dizer(Escrever("Todas as caixas entregues. Volte ao ponto de coleta e devolva o {}.", carro));
    }
}

void FrutasManager::Transicionar(EstadoDaFruta para) {
    Log(std::string(NomeDoEstado(m_Estado)) + " -> " + std::string(NomeDoEstado(para)));
    m_Estado = para;
    // Lets the next frame run the check, so that the new state's banner does not wait out the
    // tenth of a second.
    m_ProximaMedida = 0;
    switch (para) {
    case Livre:
    case Carregando:
    case ProntoParaSair: Navegador::Limpar(k_Dono); break;
    case IndoParaParada:
    case NaParada:
    case LevandoCaixa:
        // Three states share this marker, and it is set again on each entry, so after a finished
        // stop it moves on to the next address.
        if (const Ref<KelsaDelivery::DeliveryDestination> parada = ParadaAtual())
            Navegador::Apontar(k_Dono, parada->Posicao(), m_CorDaEntrega, "Waypoint - Entrega de Fruta");
        break;
    case Voltando:
        if (m_Ponto)
            Navegador::Apontar(k_Dono, m_Ponto->transform()->position(), m_CorDoPonto, "Waypoint - Ponto de Fruta");
        break;
    // The marker set for the stop stays as it is while the trunk is open.
    case PegandoDaMala: break;
    }
}

// Checks state, working hours, place and other jobs before asking for a vehicle, and claims the
// job only once the car is resolved. Nothing on the ground or in the trunk is reset until all of
// that has succeeded.
void FrutasManager::Iniciar() {
    if (m_Estado != Livre || !m_Montado) return;
    if (!Expediente::Aberto()) return NaoDeu(Expediente::Mensagem());
    // Checked again because the player may have moved since the banner appeared; the slack
    // stretches 8 to 10.8.
    if (!m_Ponto || !m_Quem->APe() ||
        m_Quem->DistanciaAte(m_Ponto->transform()->position()) > m_RaioDoPonto * k_FolgaParaSair)
        return NaoDeu("Vá até o ponto de coleta de frutas.");
    if (!Trabalhos::Livre(k_Dono)) return NaoDeu(Trabalhos::Recusa());
    if (!m_Carro) {
        std::vector<std::string> falta;
        // Garantir supplies the vehicle and ResolverCarro looks inside it first. This call also
        // sets m_Total for the run.
        ResolverCarro(&falta, VeiculosDeTrabalho::Garantir(k_Dono));
        if (!falta.empty()) {
            NaoDeu("O " + std::string(NomeDoCarroNaCena()) + " do serviço não está disponível.");
            std::string junto;
            for (const std::string& parte : falta) junto += (junto.empty() ? "" : ", ") + parte;
            engine::Log::warning("[Frutas] nao deu para iniciar: falta {}.", junto);
            // Each failure after Garantir gives the vehicle back, otherwise it would stay reserved
            // for a run that never began.
            VeiculosDeTrabalho::Liberar(k_Dono);
            return;
        }
    }
    // The claim itself can still be refused, although Livre was asked above, so its answer
    // decides.
    if (!Trabalhos::Tomar(k_Dono)) {
        NaoDeu(Trabalhos::Recusa());
        VeiculosDeTrabalho::Liberar(k_Dono);
        return;
    }
    // Lets the job service end the run through the same clean-up as any other ending.
    Trabalhos::QuandoParar(k_Dono, {this, [this] { Encerrar(); }});
    // Both lists go back to the starting picture, with all crates on the ground and none in the
    // trunk, whatever the last run left.
    for (const Ref<SceneObject>& caixa : m_NoChao)
        if (caixa) caixa->setActive(true);
    for (const Ref<SceneObject>& caixa : m_NaCarga)
        if (caixa) caixa->setActive(false);
    m_Carregadas = m_EntreguesNaParada = m_Feitas = m_CaixasEntregues = 0;
    m_AvisouSemRota = false;
    // The payment is made under this number. The next one is saved before the run goes on, so a
    // run cut short does not give its number to a later one: if 7 is stored, this run is 7 and 8
    // is written.
    m_IdDaVolta = Settings::getInt(k_ChaveDoId, 1);
    Settings::setInt(k_ChaveDoId, m_IdDaVolta + 1);
    Settings::save();
    Mala(true);
    Transicionar(Carregando);
    NaoDeu("Serviço iniciado. Coloque as " + std::to_string(m_Total) + " caixas na mala.");
}

void FrutasManager::PegarDoChao() {
    if (m_Estado != Carregando || m_Ocupado || (m_Maos && m_Maos->Segurando())) return;
    const Ref<SceneObject> caixa = CaixaMaisPerto();
    if (!caixa) return NaoDeu("Chegue mais perto de uma caixa.");
    // The ground crate is hidden only after the hands accept the copy, so a failure leaves
    // everything as it was.
    if (!m_Maos || !m_Maos->Pegar(m_Molde, false)) return NaoDeu("Não consegui pôr a caixa nas mãos.");
    KelsaSom::Som::NoJogador("caixote.pegar", 1);
    caixa->setActive(false);
    m_CaixaDoChaoNaMao = caixa;
}

void FrutasManager::ColocarNaMala() {
    if (m_Estado != Carregando || !m_Maos || !m_Maos->Segurando()) return;
    if (!AtrasDoCarro()) return NaoDeu("Chegue na traseira do " + std::string(NomeDoCarroNaCena()) + ".");
    // Largar raises no event, so CaixaCaiuDasMaos does not mistake this for a crate that fell.
    m_Maos->Largar();
    KelsaSom::Som::NoJogador("caixote.soltar", 1);
    m_CaixaDoChaoNaMao = nullptr;
    // The count before the increment is the index of the next free place: the first crate shows
    // index 0.
    if (m_Carregadas < int(m_NaCarga.size()) && m_NaCarga[size_t(m_Carregadas)])
        m_NaCarga[size_t(m_Carregadas)]->setActive(true);
    ++m_Carregadas;
    // The last crate shuts the lid; until then it stays open from Iniciar on, so loading needs no
    // wait.
    if (m_Carregadas >= m_Total) {
        Mala(false);
        Transicionar(ProntoParaSair);
        AvisoDeAcao::Segurar("Mala cheia! Entre no " + std::string(NomeDoCarroNaCena()) + " para começar as entregas.",
                             k_TempoDoAviso);
    }
}

void FrutasManager::PegarDaMala() {
    if (m_Estado != NaParada || m_Ocupado) return;
    if (!AtrasDoCarro()) return NaoDeu("Chegue na traseira do " + std::string(NomeDoCarroNaCena()) + ".");
    // A routine does the work, because the lid needs time to open. The handle is kept so that
    // Encerrar or a fallen crate can stop it.
    m_SequenciaDaMala = startRoutine(SequenciaDaMala());
}

// Opens the lid, moves one crate from trunk to hands, pauses, shuts the lid and passes to
// LevandoCaixa. It can be stopped at any wait, so whoever stops it must reset m_Ocupado and the
// lid.
Routine FrutasManager::SequenciaDaMala() {
    m_Ocupado = true;
    Transicionar(PegandoDaMala);
    AvisoDeAcao::Dizer("Abrindo a mala...");
    // Mala answers 0 when the lid is already open, which leaves only the 0.1 margin; with the
    // usual 0.6 the wait is 0.7 seconds.
    const float abrindo = Mala(true) + 0.1f;
    Routine esperaDaMala = Esperar(abrindo);
    co_await esperaDaMala;
    AvisoDeAcao::Dizer("Pegando a caixa...");
    const Ref<SceneObject> caixa = UltimaCaixaNaMala();
    // Hidden before the hands are filled, so crate and copy are not both visible; the failure
    // branch shows it again.
    if (caixa) caixa->setActive(false);
    if (!m_Maos || !m_Maos->Pegar(m_Molde, false)) {
        if (caixa) caixa->setActive(true);
        Mala(false);
        m_Ocupado = false;
        Transicionar(NaParada);
        NaoDeu("Não consegui pôr a caixa nas mãos.");
        co_return;
    }
    KelsaSom::Som::NoJogador("caixote.pegar", 1);
    Routine esperaDaCaixa = Esperar(0.35f);
    co_await esperaDaCaixa;
    Mala(false);
    // Freed before the change of state, since onUpdate would otherwise go on skipping the banner
    // for LevandoCaixa.
    m_Ocupado = false;
    m_SequenciaDaMala = nullptr;
    Transicionar(LevandoCaixa);
}

Routine FrutasManager::Esperar(float segundos) {
    float falta = segundos;
    while (falta > 0) {
        co_await nextFrame();
        // Counts in unscaled time, like the lid's swing, so that the two stay in step. A zero or
        // negative wait ends without giving up a frame.
        falta -= Time::unscaledDelta();
    }
}

void FrutasManager::Entregar() {
    if (m_Estado != LevandoCaixa) return;
    // The crate may have gone since the button was shown; going back to NaParada lets the player
    // fetch another.
    if (!m_Maos || !m_Maos->Segurando()) {
        NaoDeu("A caixa caiu. Pegue outra na traseira.");
        return Transicionar(NaParada);
    }
    if (!NaPortaDoCliente()) return NaoDeu("Chegue na porta do cliente.");
    m_Maos->Largar();
    KelsaSom::Som::NoJogador("caixote.soltar", 1);
    ++m_EntreguesNaParada;
    ++m_CaixasEntregues;
    const std::string cliente = m_Clientes[size_t(math::clamp(m_Feitas, 0, int(m_Clientes.size()) - 1))];
    // Read before m_Feitas grows, because afterwards QuantidadeDaVez would answer for the next
    // stop.
    const int q = QuantidadeDaVez();
    if (m_EntreguesNaParada < q) {
        // A name such as "Rafael S." already ends its sentence.
        const std::string_view nome = cliente.ends_with('.') ? std::string_view(cliente).substr(0, cliente.size() - 1)
                                                             : std::string_view(cliente);
        NaoDeu("Caixa " + std::to_string(m_EntreguesNaParada) + " de " + std::to_string(q) + " entregue para " +
               std::string(nome) + ". Volte ao " + std::string(NomeDoCarroNaCena()) + " e pegue a próxima.");
        return Transicionar(NaParada);
    }
    // The count belongs to one stop and must be zero before the next begins, or its first crate
    // would count as a later one.
    m_EntreguesNaParada = 0;
    ++m_Feitas;
    NaoDeu(cliente + " recebeu " + TextoDeCaixas(q) + ". (" + std::to_string(m_Feitas) + "/" +
           std::to_string(m_Paradas.size()) + " entregas)");
    Transicionar(m_Feitas < int(m_Paradas.size()) ? IndoParaParada : Voltando);
}

int FrutasManager::CentavosDaVolta() const {
    int extra = 0;
    // Only crates beyond the first of each drop earn the bonus: drops of 3, 2 and 1 give 2 + 1 + 0
    // = 3 extras.
    for (const int conta : m_Quantidades) extra += std::max(conta - 1, 0);
    // With those drops, all 6 crates delivered and 4000 metres: 260 + 372 + 123 + 100 = 855 reais,
    // or 85500 cents.
    const float reais = m_Base + m_PorCaixa * float(m_CaixasEntregues) + m_BonusPorCaixaExtra * float(extra) +
                        m_PorKm * m_Metros / 1000;
    // The limits apply in reais, before the conversion to cents: one crate over no distance sums
    // to 322 and is raised to 520.
    return math::roundToInt(math::clamp(reais, m_Minimo, m_Maximo) * 100.0f);
}

void FrutasManager::Devolver() {
    if (m_Estado != Voltando) return;
    if (!CarroNoPonto()) return NaoDeu("Pare o " + std::string(NomeDoCarroNaCena()) + " no ponto de coleta.");
    // Worked out before Encerrar, which clears the amounts and counts that the pay is built from.
    const int centavos = CentavosDaVolta();
    const int id = m_IdDaVolta;
    const bool pago =
        KelsaEconomia::Carteira::CreditarServico(std::string(k_Dono), id, centavos, "Entrega de Frutas", true);
    // Runs whether or not the credit went through, and before the vehicle is returned, so that
    // crates and lid are put back while the car is still there.
    Encerrar();
    VeiculosDeTrabalho::DevolverAgora(k_Dono);
    Log("volta " + std::to_string(id) + " paga: " + KelsaEconomia::Carteira::Formatar(centavos) +
        (pago ? "" : " (ja estava paga)"));
}

// The single way out of a run, used on return, on disabling, when the car is lost and when the job
// is stopped. It pays nothing, and it resets even what was never begun, so it can run from any
// state.
void FrutasManager::Encerrar() {
    m_GiroDaMala.stop();
    m_GiroDaMala = nullptr;
    // Stopped before anything is reset; a routine still waiting would later move the lid or set
    // LevandoCaixa on a finished run.
    m_SequenciaDaMala.stop();
    m_SequenciaDaMala = nullptr;
    m_Ocupado = false;
    if (m_Maos) m_Maos->Largar();
    m_CaixaDoChaoNaMao = nullptr;
    for (const Ref<SceneObject>& caixa : m_NoChao)
        if (caixa) caixa->setActive(true);
    for (const Ref<SceneObject>& caixa : m_NaCarga)
        if (caixa) caixa->setActive(false);
    FecharAMalaNaHora();
    m_Paradas.clear();
    m_Clientes.clear();
    m_Quantidades.clear();
    m_Carregadas = m_Feitas = m_EntreguesNaParada = m_CaixasEntregues = 0;
    Navegador::Limpar(k_Dono);
    // Clears the banner only if this job wrote it, leaving another job's text alone.
    if (std::exchange(m_TarjaMinha, false)) AvisoDeAcao::Limpar();
    Trabalhos::Soltar(k_Dono);
    // Set directly instead of through Transicionar, whose work for Livre, clearing the marker, is
    // done above.
    m_Estado = Livre;
}

void FrutasManager::onDisable() {
    // Disabling an idle manager must not touch the crates or release anything, since no run holds
    // them.
    if (m_Estado != Livre) Encerrar();
}

// Answers AoLargarSozinha by putting the crate back where it came from: the ground while loading,
// the trunk during a delivery. Neither count has changed yet at that point, so none needs
// correcting.
void FrutasManager::CaixaCaiuDasMaos() {
    if (m_Estado == Carregando) {
        if (m_CaixaDoChaoNaMao) m_CaixaDoChaoNaMao->setActive(true);
        m_CaixaDoChaoNaMao = nullptr;
        return;
    }
    if (m_Estado != PegandoDaMala && m_Estado != LevandoCaixa) return;
    // Without this the routine would finish its pause and enter LevandoCaixa with empty hands.
    m_SequenciaDaMala.stop();
    m_SequenciaDaMala = nullptr;
    // Only a sequence cut short leaves the lid open and the busy flag set; by LevandoCaixa the
    // routine has dealt with both.
    if (m_Estado == PegandoDaMala) {
        Mala(false);
        m_Ocupado = false;
    }
    if (const Ref<SceneObject> caixa = UltimaCaixaNaMala()) caixa->setActive(true);
    Transicionar(NaParada);
    NaoDeu("A caixa voltou para a mala. Pegue de novo na traseira.");
}

} // namespace KelsaFrutas
