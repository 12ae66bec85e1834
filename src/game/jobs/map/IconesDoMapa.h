#pragma once

#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/map/PontoDoMapa.h"

namespace KelsaMapa {

/// Keeps the one list of points that every map draws, and decides which of them show.
class IconesDoMapa : public Behaviour {
public:
    static Ref<IconesDoMapa> Instancia();
    /// The fixed places, then the markers, then what moves. Empty outside the city.
    static const PontosDoMapa& Pontos();
    /// Grows whenever the list is made again.
    static int Versao();

    static void AoIniciar();

    void onCreate();
    void onStart();
    void onUpdate();
    void onDestroy();

private:
    static constexpr int k_NenhumaVersao = std::numeric_limits<int>::min();

    void Tick();
    void Varrer();
    void ProcurarEncomendas();
    void RefazerMarcas();
    bool RefazerMoveis();
    void PorOsVeiculos();
    void PorAPolicia();
    void PorOsObjetivos();
    /// The next moving point, kept as it is when it already stands for the same thing.
    PontoDoMapa& Vaga(CategoriaDoMapa categoria, PontoDoMapa::Origem fonte, SceneEntity* dono, bool tocavel);
    void Recompor();
    void Decidir();

    PontosDoMapa m_Fixos;
    PontosDoMapa m_Marcas;
    PontosDoMapa m_Moveis;
    PontosDoMapa m_Reserva;
    PontosDoMapa m_Pontos;
    std::vector<std::string> m_Faltaram;
    size_t m_VagasUsadas = 0;
    bool m_VagasMudaram = false;

    // Unscaled times.
    float m_ProximoTick = 0;
    float m_ProximoSegundo = 0;
    float m_ProcurarEncomendasEm = -1; ///< Negative for never.

    int m_VersaoDoNavegador = k_NenhumaVersao;
    GpsDoMapa::Fonte m_FonteDoGps = GpsDoMapa::Fonte::Nenhuma;
    int m_VersaoDasMarcas = k_NenhumaVersao;
    int64_t m_AssinaturaDosRegistros = -1;
    int m_TentativasDasEncomendas = 0;
    bool m_Aberto = true;
};

} // namespace KelsaMapa
