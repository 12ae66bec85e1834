#pragma once

#include "engine/Prelude.h"

namespace onfoot {
class CharacterCamera;
class CharacterMotor;
} // namespace onfoot

namespace KelsaPersonagem {

/// Puts the character camera at the character's eyes, on foot and on a horse. Each frame starts with `AcharCabeca`.
class OlhosAPe {
public:
    static void LimitarOlharNoCavalo(onfoot::CharacterCamera& camera);

    /// False, with the camera's anchor given back, when there is no head to look from.
    bool AcharCabeca(Ref<onfoot::CharacterCamera> camera);
    /// The eyes are measured once for each character, head and posture.
    bool PrecisaMedir(bool noCavalo) const;
    /// Measures, unless there is a `recusa`: a reason why the pose will not do.
    bool Medir(bool noCavalo, const char* recusa);
    void EsquecerMedida() { m_OlhosCalculadosPara = nullptr; }
    /// Anchors the camera on the head while it shows first person.
    void Acompanhar(bool noCavalo);

    Ref<Transform> Cabeca() const { return m_CabecaAPe; }
    bool EsconderCabeca() const { return m_NaCabeca; }
    const char* UltimaRecusa() const { return m_UltimaRecusaDosOlhos; }

private:
    Vec3 AlvoDosOlhos(bool noCavalo) const;
    Vec3 NaCabeca(Vec3 ponto) const;
    Vec3 OlhosProvisorios(bool noCavalo) const;
    void DarDeslocamento(Vec3 deslocamento);
    void AncorarNaCabeca();
    void DevolverAncora();
    void GrudarALenteNosOlhos();
    void ConferirLente();

    Ref<onfoot::CharacterCamera> m_Camera;
    Ref<Transform> m_Personagem;
    Ref<Transform> m_CabecaAPe, m_OlhoEsquerdoAPe, m_OlhoDireitoAPe;

    Vec3 m_OlhosNaCabeca;           ///< In the head bone's axes.
    bool m_OlhosNaCabecaOk = false; ///< Measured, and not provisional.
    Ref<Transform> m_OlhosCalculadosPara, m_CabecaDosOlhos;
    Vec4 m_OlhosAPeCalculados;
    const char* m_UltimaRecusaDosOlhos = nullptr;

    Ref<Transform> m_AncoraOriginal;
    Vec3 m_AnchorOffsetOriginal;
    bool m_AncoraTrocada = false;
    int m_QuadroDaAncora = 0;
    bool m_NaCabeca = false;
    bool m_AvisouLenteLonge = false;
};

} // namespace KelsaPersonagem
