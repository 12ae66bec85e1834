/*
 * Shows the job store's offers in a fixed set of rows and runs the timed download that installs
 * one. A press either opens an installed job's app or starts the Baixar routine, and m_Baixando
 * holds the row being downloaded, or -1. Store changes redraw the rows, while each update
 * refreshes only the panel for the job in progress.
 */
#include "game/phone/apps/AppTrabalhos.h"

#include "game/jobs/services/LojaDeEmpregos.h"
#include "game/jobs/services/NomeNoTexto.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/Numeros.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;
using KelsaTrabalhos::Emprego;
using KelsaTrabalhos::LojaDeEmpregos;
using KelsaTrabalhos::Trabalhos;

constexpr Color k_TijoloSemCor{0.3f, 0.32f, 0.38f, 1};

} // namespace

void AppTrabalhos::AoHospedar() {
    for (int i = 0; i < std::ssize(m_Linhas); ++i)
        if (m_Linhas[i].Botao) m_Linhas[i].Botao->clicked.add(this, [this, i] { Apertou(i); });
    LojaDeEmpregos::AoMudar.add(this, &AppTrabalhos::Redesenhar);
    if (m_Encerrar) m_Encerrar->clicked.add(this, &AppTrabalhos::Encerrar);
}

void AppTrabalhos::onDisable() {
    stopAllRoutines();
    // The stopped routine can no longer reset this itself, and Apertou refuses every download
    // while it is not negative.
    m_Baixando = -1;
}

void AppTrabalhos::Encerrar() {
    Trabalhos::PararPor("pelo celular");
    MostrarOServico();
}

void AppTrabalhos::MostrarOServico() {
    const bool emServico = Trabalhos::PodeParar();
    Ligar(m_EmServico, emServico);
    Ligar(m_Legenda, !emServico);
    if (emServico)
        Escrever(m_NomeDoServico, text::format("Em serviço: {0}", KelsaTrabalhos::NomeNoTexto(Trabalhos::Dono())));
}

void AppTrabalhos::Redesenhar() {
    MostrarOServico();
    for (int i = 0; i < std::ssize(m_Linhas); ++i) {
        // Rows beyond the number of offers are hidden.
        Ligar(m_Linhas[i].Raiz, i < LojaDeEmpregos::Quantos());
        if (i < LojaDeEmpregos::Quantos()) Desenhar(i);
    }
}

void AppTrabalhos::Desenhar(int indice) {
    const Linha& linha = m_Linhas[indice];
    const Emprego emprego = LojaDeEmpregos::Ler(indice);
    Escrever(linha.Cargo, emprego.Cargo);
    Escrever(linha.App, text::format("{0}  -  {1} MB", emprego.App, emprego.Megas));
    Escrever(linha.Descricao, emprego.Descricao);
    Cor(linha.Tijolo, Color::parse("#" + emprego.Cor).value_or(k_TijoloSemCor));

    const bool baixando = indice == m_Baixando;
    const bool instalado = LojaDeEmpregos::Instalado(emprego.Id);
    // Installed jobs can be pressed even if not marked as ready; a row being downloaded cannot.
    const bool livre = !baixando && (instalado || emprego.Pronto);
    Ligar(linha.GrupoDaBarra, baixando);
    // During a download the button's text belongs to Baixar, which writes the percentage there.
    if (!baixando) Escrever(linha.TextoDoBotao, instalado ? "ABRIR" : emprego.Pronto ? "BAIXAR" : "EM BREVE");
    Interativo(linha.Botao, livre);
    Cor(linha.FundoDoBotao, !livre ? m_Apagado : instalado ? m_Azul : m_Verde);
    Cor(linha.TextoDoBotao, livre || baixando ? Color::white() : m_TextoApagado);
}

void AppTrabalhos::Apertou(int indice) {
    const Emprego emprego = LojaDeEmpregos::Ler(indice);
    if (emprego.Id.empty()) return;
    if (LojaDeEmpregos::Instalado(emprego.Id)) {
        if (m_Celular) m_Celular->AbrirApp(emprego.Id);
    } else if (emprego.Pronto && m_Baixando < 0 && isActiveAndEnabled()) {
        // Only one download runs at a time, and only while the app is active, since disabling it
        // stops the routine.
        startRoutine(Baixar(indice));
    }
}

Routine AppTrabalhos::Baixar(int indice) {
    m_Baixando = indice;
    Redesenhar();
    // A copy of the row's references, so that nothing points into m_Linhas while the routine is
    // suspended.
    const Linha linha = indice < std::ssize(m_Linhas) ? m_Linhas[indice] : Linha();
    for (float passou = 0; passou < k_TempoDoDownload;) {
        // Counts real time, whatever the game's time scale: 1.1 of the 2.2 seconds gives 50%. The
        // clamp keeps a long last frame from passing 100%.
        passou += Time::unscaledDelta();
        const float feito = math::clamp01(passou / k_TempoDoDownload);
        if (linha.Barra) linha.Barra->setFillAmount(feito);
        Escrever(linha.TextoDoBotao, Numeros::Porcento(feito));
        co_await nextFrame();
    }
    // Cleared before the installation and the last redraw, so that Desenhar treats the row as
    // installed and not as still downloading.
    m_Baixando = -1;
    const Emprego emprego = LojaDeEmpregos::Ler(indice);
    LojaDeEmpregos::Instalar(emprego.Id);
    AvisarNoCelular(emprego.App + " instalado.");
    if (m_Celular) m_Celular->ArrumarAGrade();
    Redesenhar();
}

} // namespace KelsaCelular
