#pragma once

#include "engine/Prelude.h"

#include "game/missions/cena/Falante.h"

#include <functional>
#include <string>

namespace engine {
class Camera;
class SoundClip;
} // namespace engine

namespace KelsaMissaoMotoca {

/// A mission's cut-scene: letterbox bars, subtitles with a typewriter and voice, its own camera and shots, a black
/// cover, the skip button. One at a time; while it runs it holds the transition lock, hides the screen-space canvases
/// sorted at 979 or less, locks the player's input and silences the main camera. Ended by `Terminar` or `Encerrar`,
/// which give everything back; every step of that is safe to repeat.
class CenaDaMissao : public Behaviour {
public:
    static constexpr int kOrder = 32700;
    /// Each letterbox bar's height, a fraction of the screen.
    static constexpr float k_Faixa = 0.12f;
    /// Sound factor while a voice plays.
    static constexpr float k_Abafado = 0.35f;
    static constexpr float k_RaioSemTrafego = 35;

    using Ponto = std::function<Vec3()>;

    // The running scene.

    /// The running scene, else a new one named "Cena da missao: " + nome.
    static Ref<CenaDaMissao> Comecar(std::string_view nome);
    static bool Rodando();
    static Ref<CenaDaMissao> Atual();
    /// A scene exists, it has its own camera and a shot was set.
    static bool CameraNaTela();
    /// Earliest start-up hook.
    static void NoBoot();

    // Screen.

    /// Target amount of the bars, 0..1; the skip button shows above 0.5.
    void Faixas(float alvo);
    void Preto(float alfa);
    void LegendaPorCimaDoPreto(bool sim);
    void SemLegenda();

    // Speech and sound.

    /// Shows one line: typewriter, voice clip or typing beeps, then waits for the voice or the reading time or a tap.
    Routine Falar(Falante quem, std::string texto, float leituraExtra = 0);
    void TocarFala(Asset<SoundClip> voz, float volume);
    void PararFala(Asset<SoundClip> voz);
    bool FalandoComVoz() const;
    void Bipe(float tom);

    // Waits and the end.

    /// Fades the black cover to `ate` in unscaled seconds.
    Routine Escurecer(float ate, float duracao);
    /// Scaled seconds, ending early on skip.
    Routine Esperar(float segundos);
    /// Fades to black, ends the scene, fades back.
    Routine Terminar(float escurecer, float clarear);
    /// Ends the scene at once: camera, input, canvases, lock and traffic given back.
    void Encerrar();
    void Devolver();

    bool PediuPular = false;

    // Camera.

    Ref<Camera> CameraDaCena() const;
    /// A moving shot with smooth-step easing; `fovFinal` 0 or less keeps `fov`.
    void Plano(Vec3 lenteDe, Vec3 lenteAte, Vec3 alvoDe, Vec3 alvoAte, float fov, float duracao, float fovFinal = -1);
    /// A still shot.
    void Plano(Vec3 lente, Vec3 alvo, float fov);
    /// A live shot: both points come from the functions every frame.
    void PlanoVivo(Ponto lente, Ponto alvo, float fov);
    /// Displaces the current shot by how far `ponto` has moved since this call.
    void Seguir(Ponto ponto, bool lente, bool alvo);
    /// A quarter-second vertical shake.
    void Sacudir(float metros);
    float Tremor() const;
    void SetTremor(float metros);
    /// Colliders under `t` never block the camera.
    void IgnorarNaLente(Ref<Transform> t);
    void SemTrafegoEm(Vec3 onde);

    void onLateUpdate();
    void onDestroy();
};

} // namespace KelsaMissaoMotoca
