// When the garage screen opens and closes, and what it keeps up while it is open.

#include "engine/render/ScreenCover.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/boot/sound/Som.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/menu/showcase/PreviaDeVeiculo.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/garage/PainelDaGaragem.h"
#include "game/vehicles/garage/panel/Estilo.h"

namespace KelsaVeiculos {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaControles::CursorComF1;

constexpr Key k_Tecla = Key::I;
constexpr float k_RedesenharACada = 0.4f;

} // namespace

Ref<PainelDaGaragem> PainelDaGaragem::Criar(Ref<GaragemDoJogador> garagem) {
    const Ref<PainelDaGaragem> painel = SceneObject::create("Garagem (interface)", garagem)->add<PainelDaGaragem>();
    painel->m_Garagem = garagem;
    painel->ConstruirBotao();
    return painel;
}

bool PainelDaGaragem::AnuncioNaTela() const {
    return m_Ocupado && Anuncios::MostrandoTelaCheia();
}

void PainelDaGaragem::JogadorNaGaragem(bool dentro) {
    m_Dentro = dentro;
    m_Botao->setActive(dentro && !m_Aberta);
    if (!dentro) Fechar();
}

void PainelDaGaragem::onUpdate() {
    if (std::exchange(m_FecharNoProximo, false)) return Fechar();
    // Any advert over the game keeps the keys, not only the garage's own: the screen under it stays as it is.
    const bool apertou = Anuncios::TeclaParaOJogo(k_Tecla);
    if (!m_Aberta) {
        if (apertou) Abrir();
    } else if (apertou || Anuncios::TeclaParaOJogo(Key::Escape)) {
        m_FecharNoProximo = true;
    } else {
        Acompanhar();
    }
}

void PainelDaGaragem::Acompanhar() {
    const float agora = Time::unscaledNow();
    if (m_AvisoAte > 0 && agora > m_AvisoAte) {
        m_Aviso->object()->setActive(false);
        m_AvisoAte = 0;
    }
    // A lapsed confirmation must be redrawn even if nothing else changed.
    if (!m_Confirmando.empty() && agora > m_ConfirmarAte) {
        m_Confirmando.clear();
        m_Assinatura.clear();
    }

    const int segundos = m_Ocupado ? Anuncios::SegundosRestantesDaEspera() : -1;
    if (std::exchange(m_UltimoSegundoDoAnuncio, segundos) != segundos) Atualizar(false);
    if (agora < m_ProximaOlhada) return;
    m_ProximaOlhada = agora + k_RedesenharACada;
    Atualizar(false);
}

void PainelDaGaragem::Abrir() {
    // A pilot standing in the garage steers the drone with his keys; its picture covers the game.
    if (m_Aberta || !m_Dentro || KelsaDrone::ControleDoDrone::Atual() || !Catalogo()) return;
    if (!m_Tela) MontarTela();
    PreencherLista();

    m_Aberta = true;
    // Its opaque screen hides the town whole, which would otherwise be drawn behind it every frame.
    ScreenCover::raise();
    m_Confirmando.clear();
    m_Assinatura.clear();
    m_Botao->setActive(false);
    m_Tela->setActive(true);
    m_Aviso->object()->setActive(false);
    m_Previa = KelsaMenu::PreviaDeVeiculo::Criar(m_Vitrine, NoTema(k_Cartao));
    m_Vitrine->get<KelsaMenu::ArrastarParaGirar>()->Previa = m_Previa;
    Anuncios::Preparar();
    m_SoltouCursor = KelsaControles::ModoPC::Ativo();
    if (m_SoltouCursor) CursorComF1::Liberar(true);
    for (const Neutro& neutro : m_Neutros)
        if (neutro.Grafico) neutro.Grafico->setColor(NoTema(neutro.Cor));

    Ver(PrimeiroAVer());
    KelsaSom::Som::Tocar("ui.notificacao");
}

/// What stands in the garage, else something he could take out.
std::string PainelDaGaragem::PrimeiroAVer() {
    m_Garagem->NaGaragem(&m_Meus);
    for (const Ref<VeiculoDaGaragem>& meu : m_Meus)
        if (!meu->Id().empty() && !KelsaXJ6::RegistroDaXJ6::Furtada(meu->Id())) return meu->Id();
    const std::vector<Veiculo>& veiculos = Catalogo()->Veiculos();
    for (const Veiculo& v : veiculos)
        if (PosseDeVeiculos::PodeEscolher(&v) && !VeiculoDaGaragem::Achar(v.Id)) return v.Id;
    return veiculos.empty() ? "" : veiculos.front().Id;
}

void PainelDaGaragem::Fechar() {
    if (!m_Aberta || AnuncioNaTela()) return;
    CancelarEsperaDoAnuncio();
    m_Aberta = false;
    ScreenCover::lower();
    ++m_Pedido;
    destroy(std::exchange(m_Previa, nullptr)->object());
    m_Tela->setActive(false);
    DevolverOCursor();
    m_Botao->setActive(m_Dentro);

    if (!std::exchange(m_CarregouPrevia, false)) return;
    CatalogoDeVeiculos::SoltarModelosVistos(std::exchange(m_Vistos, {}));
    if (m_Garagem && m_Garagem->isActiveAndEnabled())
        m_Garagem->PedirDescarga();
    else
        Resources::unloadUnused();
}

void PainelDaGaragem::DevolverOCursor() {
    if (std::exchange(m_SoltouCursor, false)) CursorComF1::Liberar(false);
}

void PainelDaGaragem::onDestroy() {
    if (std::exchange(m_Aberta, false)) ScreenCover::lower();
    CancelarEsperaDoAnuncio();
    DevolverOCursor();
    if (m_Previa) destroy(m_Previa->object());
}

} // namespace KelsaVeiculos
