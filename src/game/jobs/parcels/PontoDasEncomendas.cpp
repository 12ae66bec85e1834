// Where parcel routes start: the job point in the city.

#include "engine/core/Text.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/jobs/services/PontoDeTrabalho.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculoDeTrabalho.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"

namespace KelsaEncomendas {

// A name left blank or made of spaces falls back to the default, so the search never runs with an
// empty name.
std::string EncomendasManager::NomeDoPonto() const {
    const std::string nome = text::trim(m_NomeDoPonto);
    return nome.empty() ? "PointEncomendas" : nome;
}

// Just nome is trimmed here; procurado must arrive trimmed already, as NomeDoPonto returns it.
bool EncomendasManager::MesmoNome(std::string_view nome, std::string_view procurado) {
    return !nome.empty() && text::equalsIgnoreCase(text::trim(nome), procurado);
}

// Looks among the scene's roots first, which is cheap enough to repeat. With fundo it goes on to
// the map's groups and then to every listed transform. When nothing matches, m_Ponto stays empty
// and the caller may try again.
void EncomendasManager::AcharOPonto(bool fundo) {
    if (m_Ponto) return;
    const std::string procurado = NomeDoPonto();
    const Scene cena = object()->scene().isValid() ? object()->scene() : Scenes::active();
    for (const Ref<SceneObject>& raiz : cena.roots())
        if (MesmoNome(raiz->name(), procurado)) {
            m_Ponto = raiz->transform();
            return;
        }
    if (!fundo) return;
    m_Ponto = KelsaMapa::VarreduraDoMapa::AcharNosGrupos(procurado);
    if (m_Ponto) return;
    for (const Ref<Transform>& parte : KelsaMapa::VarreduraDoMapa::TodosOsTransforms()->Todos)
        if (parte && MesmoNome(parte->name(), procurado)) {
            m_Ponto = parte;
            return;
        }
}

} // namespace KelsaEncomendas

namespace KelsaEncomendas {
namespace {

using namespace KelsaTrabalhos;
using enum EstadoDaEncomenda;

constexpr float k_ProcurarOPontoACada = 2;
constexpr float k_PontoNaFrenteDoPatio = 6;
constexpr float k_MenorRaioDoPonto = 1.5f;
constexpr float k_TempoDaVanNaTarja = 3.5f;

} // namespace

// Repeats the cheap search every 2 seconds while there is no point. Past m_DesistirDeProcurarEm,
// and with a depot to lean on, it makes one 6 m in front of the yard, so the job can still be
// started. A point already found ends the work at the first line.
void EncomendasManager::GarantirOPonto() {
    if (m_Ponto) return;
    if (Time::now() >= m_ProcurarOPontoEm) {
        m_ProcurarOPontoEm = Time::now() + k_ProcurarOPontoACada;
        AcharOPonto(false);
        if (m_Ponto) return;
    }
    const Ref<GalpaoDeEncomendas> galpao = PrimeiroGalpao();
    if (Time::now() < m_DesistirDeProcurarEm || !galpao) return;
    const Ref<Transform> patio = galpao->Patio();
    const Ref<SceneObject> ponto = SceneObject::create(NomeDoPonto());
    ponto->transform()->setPosition(patio->position() + patio->forward() * k_PontoNaFrenteDoPatio);
    m_Ponto = ponto->transform();
    m_PontoProvisorio = true;
    Log::warning("[Encomendas] a cena nao tem o objeto '{}': fiz um ponto provisorio na frente do galpao '{}' para o "
                 "servico continuar alcancavel.",
                 NomeDoPonto(), galpao->Nome());
}

// Uses m_Quem without testing it, so the caller must do so first, as AtualizarOPonto does.
bool EncomendasManager::NoPonto() {
    return m_Ponto && m_Quem->APe() &&
           m_Quem->DistanciaAte(m_Ponto->position()) <= math::max(m_RaioDoPonto, k_MenorRaioDoPonto);
}

void EncomendasManager::AtualizarOPonto() {
    GarantirOPonto();
    if (!m_Ponto || !m_Quem) return;
    const bool livre = Trabalhos::Livre(k_Dono);
    if (m_Marcadores) {
        if (livre) {
            m_Marcadores->Comecar();
            m_Marcadores->Indicar(m_Ponto->position());
            m_Marcadores->Terminar();
        } else {
            m_Marcadores->Limpar();
        }
    }
    const bool aqui = NoPonto();
    // A van that failed to arrive is tried again while the player waits at the point and the job
    // is free. Leaving drops the retry. The return keeps the start button from covering the
    // waiting message.
    if (m_VanPendente) {
        if (aqui && livre) {
            if (Time::now() >= m_VanDeNovoEm) {
                m_VanPendente = false;
                IniciarNoPonto();
            }
            return;
        }
        m_VanPendente = false;
    }
    if (aqui) {
        m_TarjaDoPontoEMinha = true;
        const Ref<GalpaoDeEncomendas> galpao = PrimeiroGalpao();
        const std::string mensagem = "Entregador de encomendas" + (galpao ? " (" + galpao->Nome() + ")" : "") +
                                     ": leve as encomendas da van pela cidade.";
        PontoDeTrabalho::Mostrar(k_Dono, mensagem, "INICIAR TRABALHO", {this, &EncomendasManager::IniciarNoPonto},
                                 true);
    } else if (std::exchange(m_TarjaDoPontoEMinha, false)) {
        // Runs once, and just when this job had put up the banner, so it doesn't take down one
        // that belongs to another job.
        PontoDeTrabalho::Deixar();
    }
}

// Gets a van and a place for it before building the route, so no offer is made that can't be
// driven. The guards repeat those of the banner because the call can also come from a retry.
void EncomendasManager::IniciarNoPonto() {
    if (EncomendaEstado::EmRota(m_Estado) || m_Ocupado) return;
    if (!Expediente::Aberto()) return NaoDeu(Expediente::Mensagem());
    if (!m_Quem->APe()) return NaoDeu("Desça do veículo para pegar o serviço.");
    if (m_Ponto &&
        m_Quem->DistanciaAte(m_Ponto->position()) > math::max(m_RaioDoPonto, k_MenorRaioDoPonto) * k_FolgaParaSair)
        return NaoDeu("Vá até o ponto de encomendas.");
    if (!Trabalhos::Livre(k_Dono)) return NaoDeu(Trabalhos::Recusa());

    // Must be read before Garantir, which may create the van. If no place is found, a van made by
    // this call is removed, while one that was already there is kept.
    const bool jaHavia = bool(VeiculosDeTrabalho::Vivo(k_Dono));
    const Ref<SceneObject> van = VeiculosDeTrabalho::Garantir(k_Dono);
    if (!van) {
        Log::warning("[Encomendas] a van nao veio: falta a vaga do trabalho (VagaDeVeiculoDeTrabalho) ou o modelo da "
                     "van. O ponto tenta de novo.");
        return VanDeNovo("A van do trabalho não chegou. Tentando de novo...");
    }
    if (!ColocarAVan(van)) {
        if (!jaHavia) {
            const Ref<SceneObject> raiz = van->transform()->root()->object();
            // Switched off first, so it is out of play even if the destruction is completed later.
            raiz->setActive(false);
            destroy(raiz);
        }
        return VanDeNovo("A van não coube perto do ponto (tem algo no caminho). Tentando de novo...");
    }
    m_VanPendente = false;
    if (m_Estado == Offline && !Transicionar(Searching)) return;

    if (std::optional<RotaDeEncomendas> rota = Montar()) {
        m_Rota = std::move(rota);
        if (Transicionar(OfferAvailable)) {
            Ficha().ContarOferta();
            m_TarjaDoPontoEMinha = false;
            Aceitar();
            // Aceitar may fail to start the route, and then the van is released. It may also leave
            // m_Rota empty, which is why that is tested before the log.
            if (!EncomendaEstado::EmRota(m_Estado)) VeiculosDeTrabalho::Liberar(k_Dono);
            if (m_Rota)
                Log(fmt::format("rota {} pega no ponto: {} paradas, {}", m_Rota->Id, m_Rota->Total(),
                                m_Rota->Pagamento()));
            return;
        }
        m_Rota.reset();
    } else {
        NaoDeu("Não há rota de entrega disponível agora.");
        Log::warning("[Encomendas] nenhuma rota no ponto: sao precisos um GalpaoDeEncomendas, a van (que vem da vaga "
                     "do trabalho) e pelo menos {} DeliveryDestination.",
                     m_Paradas);
    }
    // Reached when no route could be built or the offer was refused by Transicionar; either way
    // the van isn't kept for this job.
    VeiculosDeTrabalho::Liberar(k_Dono);
}

// Holds the reason on the banner for 3.5 s and sets the time of the next try. The retry itself is
// made by AtualizarOPonto, not here.
void EncomendasManager::VanDeNovo(const std::string& motivo) {
    AvisoDeAcao::Segurar(motivo, k_TempoDaVanNaTarja);
    if (!m_VanPendente) Avisar(motivo);
    m_VanPendente = true;
    m_VanDeNovoEm = Time::now() + k_TentarAVanDeNovo;
}

} // namespace KelsaEncomendas
