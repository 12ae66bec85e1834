/*
 * Collects offers of actions during a frame, then ranks them in the late update and passes the
 * best two to AvisoDeAcao. An owner keeps its offer alive by calling Oferecer again every frame;
 * there is no call to withdraw it. The banner is shared with other code, so this class remembers
 * its last message and compares it with the current one to tell whether the banner is still its
 * own.
 */
#include "game/jobs/services/AcaoNoLugar.h"

#include "engine/core/Text.h"
#include "game/crime/ControleDoDrone.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace KelsaTrabalhos {
namespace {

Static<Ref<AcaoNoLugar>> s_Instancia;

// The pilot of a drone does nothing where he stands, and his E makes the drone climb.
bool Pilotando() {
    return static_cast<bool>(KelsaDrone::ControleDoDrone::Atual());
}

} // namespace

void AcaoNoLugar::Oferecer(SceneEntity* dono, int prioridade, std::string_view mensagem, std::string_view rotulo,
                           Callback<> acao, Asset<Sprite> icone) {
    // Offers are refused while a drone is flown, so those already listed lapse within a frame or
    // so.
    if (!dono || mensagem.empty() || Pilotando()) return;
    if (!s_Instancia) {
        const Ref<SceneObject> objeto = SceneObject::create("Acao no Lugar");
        objeto->keepAcrossScenes();
        s_Instancia = objeto->add<AcaoNoLugar>();
    }
    std::vector<Oferta>& ofertas = s_Instancia->m_Ofertas;
    const auto existente = std::ranges::find_if(ofertas, [&](const Oferta& oferta) { return oferta.Dono == dono; });
    Oferta& oferta = existente != ofertas.end() ? *existente : ofertas.emplace_back();
    oferta.Dono = dono;
    oferta.Prioridade = prioridade;
    oferta.Mensagem = mensagem;
    oferta.Rotulo = rotulo;
    oferta.Acao = std::move(acao);
    oferta.Icone = std::move(icone);
    oferta.Quadro = Time::frameCount();
}

bool AcaoNoLugar::EDaTela(SceneEntity* dono) {
    return dono && s_Instancia && s_Instancia->m_DonoNaTela == dono && !Pilotando();
}

void AcaoNoLugar::onCreate() {
    if (s_Instancia && s_Instancia.get() != this) return setEnabled(false);
    s_Instancia = this;
}

void AcaoNoLugar::onLateUpdate() {
    // With no offers left it still runs while a message of its own is remembered, so that the
    // banner can be cleared.
    if (m_Ofertas.empty() && m_MensagemNaTela.empty()) return;
    Ordenar();

    const std::string_view atual = AvisoDeAcao::MensagemAtual();
    const bool nossa = !m_MensagemNaTela.empty() && atual == m_MensagemNaTela;
    const bool alheia = !atual.empty() && !nossa;
    // A message from elsewhere stays unless the best offer reaches the threshold: 40 yields to it,
    // 50 replaces it.
    const bool cede = alheia && (m_Validas.empty() || m_Validas.front()->Prioridade < PassaPorCimaDoEmprego);
    if (cede || AvisoDeAcao::Segurando()) {
        // If the text on the banner is still the same as its own, the owner is kept and stays on
        // the main button.
        if (!nossa) Esquecer();
    } else if (m_Validas.empty()) {
        if (nossa) AvisoDeAcao::Limpar();
        Esquecer();
    } else {
        Mostrar();
    }
}

void AcaoNoLugar::Ordenar() {
    // One frame of grace covers owners that run after this update: at frame 100 an offer from 99
    // stays and one from 98 goes.
    const int anterior = Time::frameCount() - 1;
    std::erase_if(m_Ofertas, [&](const Oferta& oferta) { return oferta.Quadro < anterior || !oferta.Dono; });
    // These pointers lead into m_Ofertas, which moves when it grows or is trimmed, so they are
    // rebuilt before each use.
    m_Validas.clear();
    for (const Oferta& oferta : m_Ofertas) m_Validas.push_back(&oferta);
    // Among equals the one on screen stays, so that the button never flickers; then the oldest.
    const auto posto = [this](const Oferta* oferta) {
        // The tuple sorts ascending: priority 30 gives -30 and comes before 20. Addresses can
        // stand for age because new offers are appended and renewed ones keep their slot.
        return std::tuple(-oferta->Prioridade, oferta->Dono != m_DonoNaTela, oferta);
    };
    std::ranges::sort(m_Validas, {}, posto);
}

void AcaoNoLugar::Mostrar() {
    const Oferta& melhor = *m_Validas.front();
    if (m_Validas.size() > 1) {
        const Oferta& segunda = *m_Validas[1];
        AvisoDeAcao::Pedir(melhor.Mensagem, melhor.Rotulo, melhor.Acao, TextoDoSegundo(segunda), segunda.Acao,
                           melhor.Icone);
    } else {
        AvisoDeAcao::Pedir(melhor.Mensagem, melhor.Rotulo, melhor.Acao, melhor.Icone);
    }
    m_DonoNaTela = melhor.Dono;
    m_MensagemNaTela = melhor.Mensagem;
}

const std::string& AcaoNoLugar::TextoDoSegundo(const Oferta& segunda) {
    // The joined text is rebuilt only when a part changes, as this runs every frame. "Abrir" and
    // "a porta" give "Abrir a porta"; trimming removes the stray space when either part is empty.
    if (segunda.Rotulo != m_RotuloDoSegundo || segunda.Mensagem != m_MensagemDoSegundo) {
        m_RotuloDoSegundo = segunda.Rotulo;
        m_MensagemDoSegundo = segunda.Mensagem;
        m_TextoDoSegundo = text::trim(segunda.Rotulo + " " + segunda.Mensagem);
    }
    return m_TextoDoSegundo;
}

void AcaoNoLugar::Esquecer() {
    m_DonoNaTela = nullptr;
    m_MensagemNaTela.clear();
}

} // namespace KelsaTrabalhos
