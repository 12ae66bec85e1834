/*
 * Opens and closes the settings screen by switching its root object on and off, and announces each
 * opening with one event before and one after. On creation it has the extra rows put in place and
 * wires its buttons. Each frame it refreshes the ad privacy button and turns Escape into a click
 * on the back button, provided that button can really be reached.
 */
#include "game/boot/settings/TelaConfiguracoes.h"

#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointers.h"
#include "game/ads/Anuncios.h"
#include "game/ads/InicioDosAnuncios.h"
#include "game/boot/language/SeletorDeIdioma.h"
#include "game/boot/settings/AlvoDeToqueDosSliders.h"
#include "game/boot/settings/NavegacaoDeAbas.h"
#include "game/boot/settings/pages/CambioNaTelaDeControles.h"
#include "game/boot/settings/pages/MouseNaTelaDeControles.h"
#include "game/boot/settings/pages/TelaGraficos.h"

namespace KelsaUI {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaAnuncios::InicioDosAnuncios;

Static<std::vector<Ref<TelaConfiguracoes>>> s_Vivas;

} // namespace

Static<Event<Ref<TelaConfiguracoes>>> TelaConfiguracoes::AntesDeAbrir;
Static<Event<Ref<TelaConfiguracoes>>> TelaConfiguracoes::AoAbrir;

const std::vector<Ref<TelaConfiguracoes>>& TelaConfiguracoes::Vivas() {
    return s_Vivas;
}

void TelaConfiguracoes::Abrir() {
    // Raised before the pages are reset and the root is activated, so listeners can still act
    // ahead of both.
    AntesDeAbrir.raise(this);
    // Drops leftover edits while the pages are still hidden, hence the search that includes
    // inactive objects.
    for (const auto& pagina : Raiz()->getAllInChildren<TelaGraficos>(Inactive::Include)) pagina->Descartar();
    Raiz()->setActive(true);
    m_QuadroDeAbrir = Time::frameCount();
    AoAbrir.raise(this);
    // Showing the current tab again repaints the bar and makes panel visibility match it.
    if (m_Navegacao) m_Navegacao->Mostrar(m_Navegacao->Atual());
}

void TelaConfiguracoes::Fechar() {
    Raiz()->setActive(false);
}

void TelaConfiguracoes::Alternar() {
    Raiz()->activeSelf() ? Fechar() : Abrir();
}

void TelaConfiguracoes::Preencher(Ref<Button> voltar, Ref<NavegacaoDeAbas> navegacao, Ref<SceneObject> raiz,
                                  Ref<Button> privacidade) {
    m_Voltar = voltar;
    m_Navegacao = navegacao;
    m_Raiz = raiz;
    m_PrivacidadeAnuncios = privacidade;
}

void TelaConfiguracoes::onCreate() {
    // Paired with the erase in `onDestroy`; without that, the list would keep entries for
    // destroyed screens.
    s_Vivas.push_back(this);

    // The mouse row goes beside the customise button, which the gearbox rows move first.
    CambioNaTelaDeControles::Garantir(Raiz());
    KelsaIdioma::SeletorDeIdioma::Garantir(Raiz());
    MouseNaTelaDeControles::Garantir(Raiz());

    if (m_Voltar) m_Voltar->clicked.add(this, &TelaConfiguracoes::Fechar);
    if (m_PrivacidadeAnuncios) m_PrivacidadeAnuncios->clicked.add(this, &TelaConfiguracoes::AbrirPrivacidadeAnuncios);
    AlvoDeToqueDosSliders::Consertar(Raiz());
}

void TelaConfiguracoes::onDestroy() {
    std::erase(*s_Vivas, Ref<TelaConfiguracoes>(this));
}

void TelaConfiguracoes::onUpdate() {
    AtualizarPrivacidadeAnuncios();
    // Escape, which is also a phone's back key, leaves as the back button does.
    if (Keyboard::pressed(Key::Escape) && Voltar()) Keyboard::consume(Key::Escape);
}

bool TelaConfiguracoes::Voltar() {
    // An Escape pressed in the frame that opened the screen is refused here, and since `Voltar`
    // returns false the key is not consumed either.
    if (Time::frameCount() == m_QuadroDeAbrir || !VoltarAVista()) return false;
    // Clicking the real button runs whatever is wired to it, `Fechar` included, so both ways out
    // behave alike.
    m_Voltar->click();
    return true;
}

bool TelaConfiguracoes::VoltarAVista() const {
    // The root may be a separate object, so this component can still be updating while the screen
    // is closed.
    if (!m_Voltar || !EstaAberta() || !m_Voltar->usable()) return false;
    // Not while a dialog of its own covers it.
    const Ref<SceneObject> topo = Pointers::objectAt(m_Voltar->uiRect()->screenRect().center());
    // Tests the centre of the button: the topmost object there must be the button itself or
    // something inside it, such as its label. Anything else on top means that it is covered.
    return topo && (topo == m_Voltar->object() || topo->transform()->isChildOf(m_Voltar->transform()));
}

void TelaConfiguracoes::AbrirPrivacidadeAnuncios() {
    InicioDosAnuncios::AbrirPrivacidade();
}

void TelaConfiguracoes::AtualizarPrivacidadeAnuncios() {
    if (!m_PrivacidadeAnuncios) return;
    const bool obrigatoria = InicioDosAnuncios::PrivacidadeObrigatoria();
    // The button is shown just where the privacy choice is mandatory, and it stops responding
    // while that form or a full-screen ad is open, so it can't be opened twice.
    m_PrivacidadeAnuncios->object()->setActive(obrigatoria);
    m_PrivacidadeAnuncios->setInteractable(obrigatoria && !InicioDosAnuncios::PrivacidadeAberta() &&
                                           !Anuncios::MostrandoTelaCheia());
}

} // namespace KelsaUI
