#pragma once
// The process-wide session values: what the login, the module selection and the campaign
// registers establish for the rest of the run. Plain values, never stored; every screen reads
// and writes this one copy through session(). What one screen hands the screen it opens is no
// session value: it goes through the screen registry's preparation step (framework/HandOver.h).

#include <QString>
#include <QVariant>

class QWidget;

namespace vetra::framework {

struct Session
{
    // User and access (login)
    QString vCdauxsan;          // user code as text; empty: nobody logged in
    int vCdauxsan2 = 0;         // the same code as a number
    QString vNmauxsan;
    QString vTpvinsan;
    QString vCdatisan;          // profile of the user row picked in the login's name list
    QString vCdatisan2;         // profile read at the password check
    QString vCodUsuarioGrupo;
    QString vRegional;          // "0000 - NOME" or "0000 - KOLV(Laboratório)"
    QString vNridedis;          // "0" or "1000".."9000"
    QString vNridedis2;         // always four digits
    quint8 vIndDistrito = 0;    // district digit
    int vBanco = 0;             // 0 production, 1 history database
    QString vNomeLiberador;

    // Module and current campaign (module selection)
    int vModulo = 0;
    QString vNomeModulo;
    QString vTipoModulo;
    QString vNumInca, vNumInca2, vNumInca3;
    QString vDescInca, vDescInca2;
    QString vDtInicioInca, vDtFimInca;
    QString vDtInicioInca2, vDtFimInca2;
    QString vTituloInquerito;
    QString vNridepes, vDsidepes, vDtinipes, vDtfimpes;
    QString vNridetra, vDsidetra, vDtinitra, vDtfintra;
    QString vNumIdtoOper, vDesOper;
    QString vNumIdtoOper2, vDesOper2, vDatInicOper, vDatFimOper;
    QString vDatInicOper2, vDatFimOper2, vDesOper3, vNumIdtoOper3;
    QString vNumIdtoInqrEntl, vDesInqrEntl;

    // Control values
    bool vSair = false;
    QWidget *frmMENU = nullptr;

    // "Inquerito:" + number + " - " + description + " Semana de " + start + " a " + end
    static QString tituloInquerito(const QString &numero, const QString &descricao,
                                   const QString &inicio, const QString &fim);
    // The user code as a number for the audit columns; null when there is none.
    QVariant userCode() const;
};

// The one copy of the session values.
Session &session();
// Back to the values of program start (tests; a fresh run).
void resetSession();

} // namespace vetra::framework
