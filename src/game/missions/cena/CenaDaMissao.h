#pragma once

#include "engine/Prelude.h"

#include "game/missions/cena/Falante.h"

#include "engine/physics/Queries.h"
#include "game/phone/photo/VistaEmprestada.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Label;
class Picture;
class TextFilter;
class SoundClip;
class SoundSource;
class UiGroup;
class UiRect;
} // namespace engine

namespace onfoot {
class CharacterMotor;
}

namespace KelsaVeiculos {
class ZonaSemTrafego;
}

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

    Ref<KelsaVeiculos::ZonaSemTrafego> ZonaSemTrafego() const { return m_SemTrafego; }

    // Pieces of the screen, for the checks.
    Ref<Picture> FaixaDeCima() const { return m_FaixaDeCima; }
    Ref<Picture> FaixaDeBaixo() const { return m_FaixaDeBaixo; }
    Ref<Picture> PretoDaTela() const { return m_Preto; }
    Ref<UiRect> Legenda() const { return m_Caixa; }
    Ref<Label> Nome() const { return m_Nome; }
    Ref<Label> Texto() const { return m_Texto; }
    Ref<Picture> Pular() const { return m_Pular; }
    /// The line as shown so far, and the characters it has in all.
    int Mostrados() const { return m_Mostrados; }
    int TotalDaFala() const { return int(m_Letras.size()); }
    float Abafamento() const { return m_Abafamento; }
    /// Counts as a touch on the screen, as a finger does.
    void Tocar() { m_Tocou = true; }

    void onLateUpdate();
    void onDestroy();

private:
    friend class ToqueNaCena;

    void Montar();
    void MontarTela();
    Ref<Label> NovoTexto(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, float corpo, bool quebra,
                         const TextFilter* filtro);
    void EsconderOsOutrosCanvases(bool esconder);
    void TravarInput(bool travar);
    void AtualizarFaixas();
    void Abafar();
    /// Shows the first `n` characters of the line; the rest keeps its room, unseen.
    void MostrarLetras(int n);
    /// Takes the line in the language chosen since `lingua`, as much of it shown as before; false when none was.
    bool Retraduzir(const std::string& texto, int& lingua);

    // The camera.
    void LigarCamera();
    void DesligarCamera();
    void Posicionar();
    void AbaixoDoTeto(Vec3 alvo, Vec3& lente);
    void LenteLivre(Vec3 alvo, Vec3& lente);
    void AcimaDoChao(Vec3& lente);
    bool Ignorada(const Ref<Collider>& c) const;
    /// The hits of a ray into `s_Toques`, those of surfaces turned away from it too when `costas`.
    static int Raios(Vec3 de, Vec3 direcao, float comprimento, bool costas);

    static inline Static<Ref<CenaDaMissao>> s_Atual;
    static inline Static<std::array<RayHit, 16>> s_Toques;

    // Screen.
    Ref<Picture> m_FaixaDeCima, m_FaixaDeBaixo, m_Preto, m_Seta, m_Pular;
    Ref<UiRect> m_Caixa, m_Camada;
    Ref<Label> m_Nome, m_Texto;
    float m_Faixas = 0, m_FaixasAlvo = 0;
    bool m_SetaLigada = false;

    // The line being revealed: its characters, and how many show.
    std::u32string m_Letras;
    std::string m_Mostrando;
    int m_Mostrados = 0;

    // Input.
    bool m_Tocou = false;
    Ref<onfoot::CharacterMotor> m_Jogador;
    Ref<Transform> m_ObjetoDoJogador;
    bool m_TravouInput = false;
    bool m_SoltouCursor = false; ///< it freed the desktop's pointer, and locks it again as it ends

    // Canvases hidden while the scene runs.
    std::vector<Ref<UiGroup>> m_Escondidos;
    std::vector<float> m_AlfaAntes;
    std::vector<bool> m_Criados;
    bool m_Escondeu = false;

    // Sound.
    Ref<SoundSource> m_Voz, m_Fala;
    float m_Abafamento = 1, m_AvisouAbafamento = 0;
    float m_ProximoBipe = 0;

    // Camera.
    Ref<Camera> m_Camera;
    KelsaCelular::VistaEmprestada m_Vista;
    Vec3 m_LenteDe, m_LenteAte, m_AlvoDe, m_AlvoAte;
    float m_FovDe = 45, m_FovAte = 45;
    float m_PlanoDesde = 0, m_PlanoDura = 1;
    Ponto m_LenteViva, m_AlvoVivo;
    bool m_TemPlano = false;
    Ponto m_Seguido;
    Vec3 m_SeguidoDe;
    bool m_SegueLente = false, m_SegueAlvo = false;
    float m_Tremor = 0.006f;
    float m_Semente = 0;
    float m_Sacudida = 0, m_SacudidaDesde = -10;
    Ref<Transform> m_IgnorarNaLente;
    float m_DistLivre = -1;
    Ref<KelsaVeiculos::ZonaSemTrafego> m_SemTrafego;
};

} // namespace KelsaMissaoMotoca
