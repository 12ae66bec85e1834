#pragma once

#include "game/character/first_person/OlhosAPe.h"
#include "game/character/first_person/OssosEscondidos.h"
#include "game/character/first_person/VistaNaMoto.h"

class Vekt_SceneManager;

namespace engine {
class Label;
}

namespace onfoot {
class Ability;
}

namespace KelsaPersonagem {

/// The first-person view, on foot, on a horse and on a bike. It keeps the player's wish for it, and stands aside while
/// another camera owns the screen.
class PrimeiraPessoa : public Behaviour {
public:
    /// After the rider has been posed, and before the instrument panel.
    static constexpr int kOrder = 31000;

    /// The player's wish, whatever is on screen.
    static bool Ligada();
    /// It is on screen, with the player seated on a bike.
    static bool NaMotoAgora();
    static bool Suspensa();
    /// Some outside camera shows the player's body all the same.
    static bool VendoOCorpoDeFora();
    static void Alternar();
    /// For whoever moved the player: gives him back the view that he had.
    static void AposTeleporte(bool estavaLigada);

    static void Reiniciar();
    static void NoBoot();

    /// Why it stands aside; null when it does not.
    const char* MotivoDaSuspensao() const { return m_MotivoDaSuspensao; }

    void onCreate();
    void onUpdate();
    void onLateUpdate();
    void onDestroy();

private:
    static bool CameraDeFora();

    void GarantirCamera();
    void AssinarEventos(Ref<onfoot::CharacterMotor> personagem);
    void SoltarEventos();
    void AoMudarAbility(Ref<onfoot::Ability> ability, bool ativa);

    bool PrimeiraPessoaAgora() const { return Ligada() && !m_Suspensa; }
    bool NoCavalo() const;
    /// Driving anything but the ladder.
    bool NumVeiculo() const;
    bool CameraNoComando() const;
    bool AlgumaPrimeiraPessoaNaTela() const;
    Ref<Vekt_SceneManager> GerenteDoVkt();
    bool NumCarro();

    void AoApertarV();
    const char* MotivoParaSuspender() const;
    void AtualizarSuspensao();
    void AtualizarModoDePrimeiraPessoa();
    void ManterPerspectiva();
    void TrocarPerspectiva(bool primeiraPessoa);
    void EncaixarCamera();
    const char* PoseNeutraParaMedir() const;
    void AtualizarAPe();
    void AtualizarNaMoto();
    void SairDaMoto();
    void AplicarOcultacao();

    void AtualizarBotao();
    void CriarBotao();

    Ref<onfoot::CharacterCamera> m_Camera;
    Ref<onfoot::CharacterMotor> m_LocomocaoDosEventos;
    Ref<Vekt_SceneManager> m_GerenteDoVkt;
    float m_ProximoGerente = 0;

    bool m_NoCavalo = false;
    bool m_DriveAtiva = false;
    bool m_DriveDeMoto = false;
    /// Each forces the perspective once.
    bool m_DriveComecou = false, m_DriveTerminou = false;
    float m_QuandoADriveTerminou = -10;
    float m_QuandoTeleportou = -10;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto, m_UltimaMoto;

    bool m_Suspensa = false;
    bool m_EstavaSuspensa = false;
    const char* m_MotivoDaSuspensao = nullptr;
    float m_QuietoDesde = -1;

    Transient<OlhosAPe> m_APe;
    Transient<VistaNaMoto> m_VistaNaMoto;
    Transient<OssosEscondidos> m_Ossos;

    Ref<SceneObject> m_Botao;
    Ref<Label> m_Rotulo;
};

} // namespace KelsaPersonagem
