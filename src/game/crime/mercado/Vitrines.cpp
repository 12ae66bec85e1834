/*
 * Fills the surfaces of the items page with live 3D models, takes them down again, and puts the
 * ZJ6 into the player's garage. MostrarPrevia gives each surface a slot in m_Previas: the T, the
 * C4 and the ZJ6 go through a coroutine, while the drone and the jammer are built and shown within
 * the call. m_PedidoDaPrevia ties showing and releasing together: both raise it, so a coroutine
 * that resumes late finds another number and shows nothing. EntregarNaGaragem stands apart from
 * the previews and answers with the sentence to tell the player.
 */
#include "game/crime/MercadoDoMotoca.h"

#include "engine/ui/RawPicture.h"
#include "game/crime/ModeloDoBloqueador.h"
#include "game/crime/ModeloDoDrone.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/lockpick/ModeloDoT.h"
#include "game/menu/showcase/PreviaDeVeiculo.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/PosseDeVeiculos.h"

#include "engine/core/Text.h"

// The five live previews of the items page, and the ZJ6's delivery.
namespace KelsaXJ6 {

using KelsaMenu::PreviaDeVeiculo;

namespace {
constexpr float k_AntesDeEncarar = 20; ///< Degrees: its face turns square to the camera a second after opening.
} // namespace

// The slot's preview is built on first use and reused after that. The surface is enabled on each
// call because SoltarPrevia disables it. The index is not checked here, so callers must stay
// within m_Previas; those below pass 0 to 4.
Ref<PreviaDeVeiculo> MercadoDoMotoca::GarantirPrevia(int vaga, const Ref<RawPicture>& superficie) {
    Ref<PreviaDeVeiculo>& previa = m_Previas[size_t(vaga)];
    if (!previa) previa = PreviaDeVeiculo::Criar(superficie, Campo);
    superficie->setEnabled(true);
    return previa;
}

void MercadoDoMotoca::MostrarPrevia() {
    // Raised before the coroutines start, so they carry the new number. If the page opens twice in
    // a row, the first loads hold 1 and the second hold 2; when a first load ends, 1 no longer
    // matches and its model is not shown.
    ++m_PedidoDaPrevia;
    Vitrine(0, m_VitrineMicha, VitrineDoT);
    Vitrine(1, m_VitrineC4, VitrineDoC4);
    // The empty key makes CarregarPrevia take the ZJ6's model from the vehicle catalogue instead
    // of loading a template by key.
    Vitrine(2, m_VitrineXJ6, {});
    VitrineDoDrone();
    VitrineDoBloqueador();
}

void MercadoDoMotoca::Vitrine(int vaga, const Ref<RawPicture>& superficie, std::string_view chave) {
    if (!superficie) return;
    GarantirPrevia(vaga, superficie);
    // The key is copied into a string because the coroutine outlives this call, and a view could
    // be left pointing at freed text.
    startRoutine(CarregarPrevia(vaga, std::string(chave), m_PedidoDaPrevia));
}

Routine MercadoDoMotoca::CarregarPrevia(int vaga, std::string chave, int pedido) {
    if (chave == VitrineDoT) {
        co_await nextFrame();
        // Read after the wait, not before: the page may have closed during that frame, which
        // empties the slot and raises the number.
        const Ref<PreviaDeVeiculo> previa = m_Previas[size_t(vaga)];
        if (pedido != m_PedidoDaPrevia || !previa) co_return;
        const Ref<ModeloDoT> t = ModeloDoT::Criar();
        t->transform()->setPosition({0, -500, 0});
        t->transform()->setRotation(Quat::euler(0, 0, -12));
        previa->Mostrar(t->object());
        // The T serves only as the source for Mostrar and is destroyed in the same step. It is
        // built in code, so m_CarregouPrevia stays as it was.
        destroyNow(t->object().get());
        co_return;
    }
    const auto carga = chave.empty() ? KelsaVeiculos::CatalogoDeVeiculos::CarregarModeloAsync(RegistroDaXJ6::Id)
                                     : Resources::loadTemplateAsync(chave);
    if (!carga) co_return;
    co_await carga;
    // Set before the request is checked, so a model that arrives after the page has closed still
    // counts as loaded and the next SoltarPrevia gives it back.
    if (carga->result) m_CarregouPrevia = true;
    const Ref<PreviaDeVeiculo> previa = m_Previas[size_t(vaga)];
    if (pedido == m_PedidoDaPrevia && previa && carga->result) previa->Mostrar(carga->result);
}

void MercadoDoMotoca::VitrineDoDrone() {
    if (!m_VitrineDrone) return;
    const Ref<PreviaDeVeiculo> previa = GarantirPrevia(3, m_VitrineDrone);
    const Ref<KelsaDrone::ModeloDoDrone> drone = KelsaDrone::ModeloDoDrone::Criar(nullptr, false);
    if (!drone) return;
    const Ref<SceneObject> objeto = drone->object();
    guarded("the black market's drone preview", [&] {
        drone->Rotacao = 0;
        objeto->transform()->setLocalScale(Vec3::one() * 2.2f);
        previa->Mostrar(objeto);
    });
    objeto->setActive(false);
    destroyNow(objeto.get());
}

void MercadoDoMotoca::VitrineDoBloqueador() {
    if (!m_VitrineBloqueador) return;
    const Ref<PreviaDeVeiculo> previa = GarantirPrevia(4, m_VitrineBloqueador);
    const Ref<KelsaBloqueador::ModeloDoBloqueador> bloqueador = KelsaBloqueador::ModeloDoBloqueador::Criar();
    if (!bloqueador) return;
    const Ref<SceneObject> objeto = bloqueador->object();
    guarded("the black market's jammer preview", [&] {
        previa->Mostrar(objeto);
        // Its screen, LEDs and button are on one face, which the idle spin would bring round only after seconds.
        previa->Encarar(k_AntesDeEncarar);
    });
    objeto->setActive(false);
    destroyNow(objeto.get());
}

// Raising the number cancels the loads in flight in effect: they run to their end but show
// nothing. With descarregar false the loaded model is still given back to the catalogue, but the
// garage is not asked to unload.
void MercadoDoMotoca::SoltarPrevia(bool descarregar) {
    ++m_PedidoDaPrevia;
    for (const Ref<RawPicture>& superficie :
         {m_VitrineMicha, m_VitrineC4, m_VitrineXJ6, m_VitrineDrone, m_VitrineBloqueador})
        if (superficie) superficie->setEnabled(false);
    for (Ref<PreviaDeVeiculo>& previa : m_Previas) {
        if (previa) destroy(previa->object());
        // Emptied so that GarantirPrevia builds a new preview next time instead of returning one
        // whose object is being destroyed.
        previa = nullptr;
    }
    // The flag is read and cleared in one step, so a second call with no load in between stops
    // here.
    if (!std::exchange(m_CarregouPrevia, false)) return;
    // The ZJ6's model was loaded only to be shown, unless he rides one.
    KelsaVeiculos::CatalogoDeVeiculos::SoltarModelosVistos({std::string(RegistroDaXJ6::Id)});
    if (!descarregar) return;
    const Ref<KelsaVeiculos::GaragemDoJogador> garagem = KelsaVeiculos::GaragemDoJogador::Instancia();
    if (garagem && garagem->isActiveAndEnabled()) garagem->PedirDescarga();
}

// Every outcome ends in a sentence, and no exception leaves the method. When the bike can't be
// placed, the player is told to fetch it himself with PEGAR.
std::string MercadoDoMotoca::EntregarNaGaragem() {
    constexpr std::string_view pegue = "Pegue ela na sua garagem tocando em PEGAR.";
    try {
        using KelsaVeiculos::CatalogoDeVeiculos;
        const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar();
        const CatalogoDeVeiculos::Veiculo* xj6 = catalogo ? catalogo->Achar(RegistroDaXJ6::Id) : nullptr;
        if (!xj6) return std::string(pegue);
        // The ZJ6 becomes the chosen vehicle only if no other one in the catalogue is rented; a
        // rental in progress keeps the choice as it is.
        const bool outroAlugado = std::ranges::any_of(catalogo->Veiculos(), [](const auto& v) {
            return v.Id != RegistroDaXJ6::Id && KelsaVeiculos::PosseDeVeiculos::Alugado(&v);
        });
        if (!outroAlugado) CatalogoDeVeiculos::Escolher(RegistroDaXJ6::Id);
        const Ref<KelsaVeiculos::GaragemDoJogador> garagem = KelsaVeiculos::GaragemDoJogador::Instancia();
        const KelsaVeiculos::ZonaDaGaragem* zona = garagem ? garagem->ZonaPrincipal() : nullptr;
        if (!zona) return std::string(pegue);
        // An empty result means the bike was placed; otherwise it holds the reason for the
        // refusal.
        const KelsaVeiculos::Recusa erro = garagem->Pegar(xj6, false, zona);
        if (!erro) return "Ela já está te esperando DENTRO DA SUA GARAGEM.";
        // The reason goes inside brackets in a longer sentence, so its final full stops are cut
        // and it is lowercased: "Sem vaga." would read "(agora não deu: sem vaga)."
        std::string frase = *erro;
        while (!frase.empty() && frase.back() == '.') frase.pop_back();
        return "Pegue ela na sua garagem em PEGAR (agora não deu: " + text::lower(frase) + ").";
    } catch (...) {
        Log::exception("the ZJ6's delivery to the garage");
        return std::string(pegue);
    }
}

} // namespace KelsaXJ6
