#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
}

namespace KelsaBlitz {

class Blitz;
class LugarDaBlitz;
class MoldesDaBlitz;
class PainelDaBlitz;

/// The one road-block manager of a city: three times a second it opens the places by the hour, builds a block when
/// the player comes near an open one out of his sight and takes it down when he goes, and closes a place for a while
/// after its block ended. It owns the dialogue card and the templates that every block shares.
class GerenteDaBlitz : public Behaviour {
public:
    static constexpr float k_Montar = 260;
    static constexpr float k_Desmontar = 330;
    static constexpr float k_LongeDaVista = 150;
    static constexpr float k_MontarAVista = 175;
    static constexpr float k_SegundosFechada = 300;
    static constexpr float k_SegundosLiberado = 180;

    struct Agenda {
        std::shared_ptr<const LugarDaBlitz> Lugar;
        bool Ativa = false;
        bool Fechada = false;
        float FechadaAte = 0;
        bool SaiuDaJanela = false;
        float LiberadoAte = -1;
        Ref<Blitz> Montada;
        Ref<SceneObject> Marca;
    };

    static Ref<GerenteDaBlitz> Instancia();
    static void Zerar();

    Ref<PainelDaBlitz> Painel;
    MoldesDaBlitz* Moldes() const { return m_Moldes.get(); }
    const std::vector<Agenda>& Agendas() const { return m_Agenda; }
    bool Pronto() const { return m_Pronto; }

    /// The police system is there to back a block; otherwise why not.
    static bool PoliciaNoAr(std::string& motivo);
    static bool EmAulaDaAutoescola();
    /// A stop is allowed right now; otherwise why not.
    static bool PodeAbordar(std::string& motivo);
    bool Liberado(const LugarDaBlitz& lugar) const;
    void MarcarLiberado(const LugarDaBlitz& lugar);
    void Fechar(const LugarDaBlitz& lugar, std::string_view motivo);
    /// Sets the GPS to the map's driving school, with its own sound. The licence app calls it too.
    void MarcarAutoescola();
    Agenda* Achar(const LugarDaBlitz& lugar);
    /// 7.5 gives "07h30".
    static std::string Relogio(float hora);
    static float Horizontal(Vec3 a, Vec3 b);
    /// Within the picture, with a margin of 15 % around it.
    static bool NaTela(const Camera* camera, Vec3 ponto);

    void onCreate();
    void onStart();
    void onUpdate();
    void onDestroy();

private:
    friend class BlitzTeste;

    Routine Iniciar();
    void Passo();
    void MontarEm(Agenda& entrada, float distancia);
    void Desmontar(Agenda& entrada, std::string_view motivo);

    Transient<std::unique_ptr<MoldesDaBlitz>> m_Moldes;
    std::vector<Agenda> m_Agenda;
    bool m_Pronto = false;
    bool m_Primeira = true;
    float m_Proximo = 0;
    std::string m_TravaDaPolicia = "?";
    Vec3 m_Autoescola;
    bool m_TemAutoescola = false;
};

/// Creates the manager on entering a city, while road blocks are switched on.
class BootDaBlitz {
public:
    static void NoBoot();
    static void Criar();
};

} // namespace KelsaBlitz
