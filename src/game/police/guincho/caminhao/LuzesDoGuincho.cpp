/*
 * Lights the lamps marked on the flatbed's model whenever GuinchoDaCena reports its truck in use.
 */
#include "game/police/guincho/caminhao/LuzesDoGuincho.h"

#include "game/police/guincho/caminhao/GuinchoDaCena.h"

namespace KelsaGuincho {

bool LuzesDoGuincho::FarolLigado() const {
    const Ref<GuinchoDaCena> guincho = GuinchoDaCena::Instancia();
    // Raiz() must be this very object, so any other flatbed carrying these lamps stays dark while
    // the scene's truck is out.
    return guincho && guincho->EmUso() && guincho->Raiz() == object();
}

void LuzesDoGuincho::MontarLampadas() {
    for (const Ref<Transform>& marca : getAllInChildren<Transform>(Inactive::Include)) {
        if (marca->name() == k_Farol)
            NovoFarol(marca, {}, Quat::identity(), k_BrilhoDoFarol);
        else if (marca->name() == k_Lanterna)
            NovaLanterna(marca, {}, Quat::identity());
    }
    if (m_Farois.empty() && m_Lanternas.empty())
        Log::warning("[Guincho] o flatbed nao marca suas lampadas: anda apagado.");
}

} // namespace KelsaGuincho
