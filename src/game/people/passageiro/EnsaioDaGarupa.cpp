/*
 * Puts a passenger near a bike and takes him through one whole ride with phases polled each frame.
 * Comecar checks bike, pillion and passenger before it creates the scene object, so a failure
 * leaves no rehearsal behind. From then on onUpdate reads the passenger's state, gives him the
 * next order and moves the phase forward, never back; Longe is final.
 */
#include "game/people/passageiro/EnsaioDaGarupa.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

namespace KelsaUber {

using Modo = PassageiroDeMoto::Modo;

Ref<EnsaioDaGarupa> EnsaioDaGarupa::Comecar(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto, const std::string& skin,
                                            std::string& motivo) {
    if (!moto) {
        motivo = "no bike";
        return nullptr;
    }
    std::shared_ptr<GarupaDaMoto> garupa = GarupaDaMoto::De(moto);
    if (!garupa) {
        motivo = "the bike has no pillion";
        return nullptr;
    }
    // Ahead and to the right, so that he has to walk round to a side.
    const Transform& quadro = *moto->transform();
    const Vec3 frente = quadro.forward().flat().normalized();
    const Vec3 direita = cross(Vec3::up(), frente);
    const Vec3 lugar = quadro.position() + frente * 3.0f + direita * 2.0f;
    // He faces the bike's centre line: for a bike heading along +z, direita is +x and the yaw
    // comes to -90 degrees.
    const float rumo = std::atan2(-direita.x, -direita.z) * math::kRadToDeg;
    const Ref<PassageiroDeMoto> passageiro = PassageiroDeMoto::Criar(skin, lugar, rumo);
    if (!passageiro) {
        motivo = "no passenger of that skin";
        return nullptr;
    }
    const Ref<EnsaioDaGarupa> ensaio = SceneObject::create("Ensaio da garupa")->add<EnsaioDaGarupa>();
    ensaio->m_Passageiro = passageiro;
    ensaio->m_Garupa = garupa;
    passageiro->IrAteAMoto(garupa);
    return ensaio;
}

const char* EnsaioDaGarupa::Nome(Fase fase) {
    static constexpr const char* nomes[] = {"Indo", "Sentado", "Descendo", "Saindo", "Longe"};
    // Indexed by the enum's number, so the names must stay in the order of Fase.
    return nomes[static_cast<int>(fase)];
}

void EnsaioDaGarupa::onUpdate() {
    PassageiroDeMoto* p = m_Passageiro.get();
    if (!p) {
        // Without a passenger nothing is left to drive, so the rehearsal removes its own object.
        destroy(object().get());
        return;
    }
    switch (m_Fase) {
    case Fase::Indo:
        if (p->NoPeDaMoto() && p->Atual() == Modo::IndoAteAMoto) {
            m_Garupa->Medir();
            p->Subir();
        }
        if (p->Subiu()) m_Fase = Fase::Sentado;
        break;
    case Fase::Sentado:
        // The request is a latch: made while he still walks or climbs, it waits here until he sits
        // and the bike is slow and upright.
        if (m_QuerDescer && p->Subiu() && m_Garupa->Velocidade() < 0.3f && m_Garupa->DePe()) {
            p->Descer(p->LadoLivreParaDescer(p->Lado()));
            m_Fase = Fase::Descendo;
        }
        break;
    case Fase::Descendo:
        if (p->Desceu() && !p->Ocupado()) {
            const Vec3 fora = m_Garupa->DireitaPlana() * static_cast<float>(p->Lado());
            p->AndarAte(p->DestinoLivreParaLonge(fora, 8), std::numeric_limits<float>::quiet_NaN());
            m_Fase = Fase::Saindo;
        }
        break;
    case Fase::Saindo:
        if (p->Atual() == Modo::Saindo && p->NoPeDaMoto() == false && p->Ocupado() == false && p->Chegou())
            m_Fase = Fase::Longe;
        break;
    case Fase::Longe: break;
    }
}

void EnsaioDaGarupa::onDestroy() {
    // The passenger lives no longer than the rehearsal that made him.
    if (m_Passageiro) m_Passageiro->Sumir();
}

} // namespace KelsaUber
