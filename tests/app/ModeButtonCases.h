#pragma once
// The registry's walks of the mode-button family share this: a case for each registered member (its
// rows, how the user reaches its row, the field retyped and the column it is written to), the
// session and rights every case needs, and one step of the user's path taken on screen.

#include "DemoTwoWorkstations.h"
#include "support/StaffFixture.h"
#include "support/uitest.h"

#include "canine_survey/older_bulletin/TfrmBoletim.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "larval/blocks/TfrmQuartConcl.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/survey/TfrmAtvcmppsc.h"
#include "larval/survey/TfrmDadospesq.h"
#include "larval/survey/TfrmPsqexm.h"
#include "larval/treatment/TfrmAtvcmptra.h"
#include "larval/treatment/TfrmIdentTrat.h"
#include "platform/db/Database.h"
#include "registers/campaigns/TfrmDeposito.h"
#include "registers/campaigns/TfrmINQCAN.h"
#include "registers/campaigns/TfrmINQENTO.h"
#include "registers/campaigns/TfrmOpeIns.h"
#include "registers/campaigns/TfrmPESQ.h"
#include "registers/campaigns/TfrmTipoZoo.h"
#include "registers/campaigns/TfrmTratamento.h"
#include "registers/staff/TfrmAuxSanitario.h"
#include "spraying/older_spraying_bulletin/TfrmBorrifSequencia.h"
#include "spraying/older_spraying_bulletin/TfrmBorrifacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <functional>

namespace vetra::test::mode_button_cases {

// The group the session's user belongs to: it may insert, change, delete and consult on every
// screen walked (the standard look gates its mode buttons by these rights).
constexpr int kGroup = 91;

// The names a screen gives its mode buttons, OK and Finalizar (no Excluir: a screen without one).
struct Look
{
    const char *alterar;
    const char *excluir;
    const char *ok;
    const char *finalizar;
};
constexpr Look standardLook{"bitAlterar", "bitExcluir", "bitAtualizar", "bitFinalizar"};

// What the user does to reach the row: a field typed and left with Tab, a list's item chosen (the
// first starting with text), a button clicked, or Enter pressed in a grid.
struct Step
{
    const char *widget;
    const char *text;
};

// A value A types: as typed, as the field then shows it, and as the column then reads (FieldValue
// text); the last two default to the first.
struct Value
{
    const char *typed;
    const char *shown = nullptr;
    const char *stored = nullptr;
};

// One screen of the family: its rows, how the user reaches its row, and what A and B change.
struct Case
{
    const char *screen;
    int formTag = 0;
    // Rows the walked row needs, written once on the test's database.
    QStringList needs;
    // The walked row itself (written again for the delete's walk).
    const char *row = nullptr;
    const char *table = nullptr;
    const char *where = nullptr; // finds the row (for a register that marks rows excluded, active ones only)
    // The screen the program opens this one from, when the menu's opening has no row to show:
    // the opener's path (its mode button first), and its button that opens this screen.
    const char *opener = nullptr;
    QList<Step> openerPath;
    const char *openerButton = nullptr;
    // The row of the opener's table the opener's path shows.
    const char *openerWhere = nullptr;
    // The number a box asks for before the screen shows, when the menu's opening has no row.
    const char *openingKey = nullptr;
    // The key the mode button asks for in a box of its own, when it does.
    const char *askedKey = nullptr;
    // After the mode button, in order; the last is the key.
    QList<Step> path;
    const char *field = nullptr;  // the field A retypes
    const char *column = nullptr; // the column it is written to
    Value first{"ALTERADO POR A"};
    Value second{"DE NOVO POR A"};
    const char *bColumn = nullptr;
    const char *bValue = nullptr; // B's value for bColumn, as SQL
    Look look = standardLook;
    // What the session must hold for the screen besides what every case has (the current campaign
    // of a bulletin screen, its district).
    void (*session)(vetra::framework::Session &) = nullptr;
    // A screen that reads the stored row itself before writing says so in its own words when the
    // row is gone.
    const char *goneText = nullptr;
    // A question on the way to the row that the user answers No.
    const char *declined = nullptr;
    // Alterar adds a row of its own and reads none: only Excluir is walked (field then only shows
    // that the row came up, and column is none).
    bool deleteOnly = false;
    // Why the screen is not walked (it changes and deletes no row read before).
    const char *leftOut = nullptr;
};

// The larval screens' registers: an area and its block, an agent and a supervisor of district 2000,
// and the week of the bulletins' day. The current survey and treatment run through March 2024 (the
// survey and treatment registers' rows, made current when saved, keep to it).
inline const QStringList larvalNeeds{
    "insert into zk740030 (nridedis, nrideaab, dsideaab) values (2000, 2091, 'AREA TESTE')",
    "insert into zk740006 (cdauxsan, nmauxsan, nridedis, cdatisan, Controle) values (9141, 'AGENTE TESTE', 2000, 'OPE', 'A')",
    "insert into zk740006 (cdauxsan, nmauxsan, nridedis, cdatisan, Controle) values (9142, 'SUPERVISOR TESTE', 2000, 'OPE', 'A')",
    "insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values (2024, 10, '2024-03-03', '2024-03-09', "
    "'SE 10/2024')",
    "insert into zk740008 (nridedis, nrideaab, cdquactm) values (2000, 2091, '00012')",
    "insert into zk740008 (nridedis, nrideaab, cdquactm) values (2000, 2091, '00013')",
    "insert into zk740008 (nridedis, nrideaab, cdquactm) values (2000, 2091, '00014')",
};

// The bulletins whose places and exams are walked (those of the header screens are deleted by
// their walks), a sampled property of the survey's and the deposit of its exam.
inline const QStringList placeNeeds = larvalNeeds + QStringList{
    "insert into zk740002 (nridepes, nrideati, nridedis, nrideaab, cdauxsan, nridetur, cdsupati, nridesep, dtreaati, "
    "cddigati) values (91, 92, 2000, 2091, 9141, 7, 9142, 10, '2024-03-05', 1)",
    "insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, nridetur, nridesep, cdsupatt, "
    "dtreaatt, cddigatt) values (91, 92, 2000, 'FPF', 2091, 9141, 7, 10, 9142, '2024-03-05', 1)",
    "insert into zk740003 (nridepes, nrideati, nrideamo, cdquactm, tpuniamo, tpexiamo) values (91, 92, 1, '00012', 'R', "
    "'Sim')",
    "insert into zk740020 (nridedep, dsidedep) values (92, 'VASO')",
};

// The week of the canine bulletins' collection day (May 2024).
inline const QString mayWeek = QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) "
                                       "values (2024, 19, '2024-05-05', '2024-05-11', '19/2024')");

// The canine bulletins' session: a district's bulletins of the inquiry of May 2024.
inline void canineInquiry(vetra::framework::Session &s)
{
    s.vNumInca = s.vNumInca2 = s.vNumInca3 = QStringLiteral("93");
    s.vDescInca = s.vDescInca2 = QStringLiteral("INQUERITO DE MAIO");
    s.vNridedis = s.vNridedis2 = QStringLiteral("2000");
    s.vIndDistrito = 2;
    s.vRegional = QStringLiteral("2000 - D. S. SUL");
    s.vDtInicioInca = QStringLiteral("01/05/2024");
    s.vDtFimInca = QStringLiteral("31/05/2024");
}

inline const QList<Case> &cases()
{
    static const QList<Case> all{
        {.screen = "TfrmTipoZoo",
         .formTag = TfrmTipoZoo::formTag,
         .row = "insert into zk740021 (nridezoo, dsidezoo) values (91, 'NEBULIZACAO')",
         .table = "zk740021",
         .where = "nridezoo = 91",
         .path = {{"edtNridezoo", "91"}},
         .field = "dleDsidezoo",
         .column = "dsidezoo",
         // The description is the table's only column besides the key: B changes it too.
         .bColumn = "dsidezoo",
         .bValue = "'DE B'"},
        {.screen = "TfrmDeposito",
         .formTag = TfrmDeposito::formTag,
         .row = "insert into zk740020 (nridedep, dsidedep) values (91, 'POCO')",
         .table = "zk740020",
         .where = "nridedep = 91",
         .path = {{"edtNridedep", "91"}},
         .field = "dleDsidedep",
         .column = "dsidedep",
         .bColumn = "dsidedep",
         .bValue = "'DE B'"},
        {.screen = "TfrmINQCAN",
         .formTag = TfrmINQCAN::formTag,
         .row = "insert into zk740040 (numinca, descinca, tipoinca, catinca, dtinicioinca, dtfiminca) "
                "values (91, 'INQUERITO TESTE', 'LV', 'Geral', '2024-01-01', '2024-12-31')",
         .table = "zk740040",
         .where = "numinca = 91",
         .path = {{"edtNum_Idto_Inqr_Cani", "91"}},
         .field = "dleDes_Inqr_Cani",
         .column = "descinca",
         .bColumn = "catinca",
         .bValue = "'Amostral'"},
        {.screen = "TfrmINQENTO",
         .formTag = TfrmINQENTO::formTag,
         .row = "insert into zk740056 (NUM_IDTO_INQR_ENTL, DES_INQR_ENTL, TIP_ENDM, TIP_CATE, DAT_INIC_INQR, DAT_FIM_INQR) "
                "values (91, 'ENTOMOLOGICO TESTE', 'LV', 'Amostral', '2024-01-01', '2024-12-31')",
         .table = "zk740056",
         .where = "NUM_IDTO_INQR_ENTL = 91",
         .path = {{"edtNum_Idto_Inqr_Ento", "91"}},
         .field = "dleDes_Inqr_Ento",
         .column = "DES_INQR_ENTL",
         .bColumn = "TIP_CATE",
         .bValue = "'Censitário'"},
        {.screen = "TfrmOpeIns",
         .formTag = TfrmOpeIns::formTag,
         .needs = {"insert into zk740040 (numinca, descinca, tipoinca, catinca, dtinicioinca, dtfiminca) "
                   "values (92, 'INQUERITO DA OPERACAO', 'LV', 'Geral', '2024-01-01', '2024-12-31')"},
         .row = "insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
                "values (91, 'OPERACAO TESTE', '2024-02-01', '2024-03-31', 92)",
         .table = "zk740050",
         .where = "NUM_IDTO_OPER = 91",
         .path = {{"edtNumIdtoOper", "91"}},
         .field = "dleDesOper",
         .column = "DES_OPER",
         .bColumn = "DAT_FIM_OPER",
         .bValue = "'2024-04-30'"},
        {.screen = "TfrmPESQ",
         .formTag = TfrmPESQ::formTag,
         .row = "insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes) "
                "values (91, 'PESQUISA TESTE', 'LI', 10, '2024-03-01', '2024-03-31')",
         .table = "zk740001",
         .where = "nridepes = 91",
         .path = {{"edtNridepes", "91"}},
         .field = "dledsidepes",
         .column = "dsidepes",
         .bColumn = "tpidepes",
         .bValue = "'PE'"},
        {.screen = "TfrmTratamento",
         .formTag = TfrmTratamento::formTag,
         .needs = {"insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes) "
                   "values (92, 'PESQUISA DO TRATAMENTO', 'LI', 10, '2024-01-01', '2024-01-31')"},
         .row = "insert into zk740010 (nridetra, dsidetra, tporitra, dtinitra, dtfintra, nridepes) "
                "values (91, 'TRATAMENTO TESTE', 'PE', '2024-03-01', '2024-03-31', 92)",
         .table = "zk740010",
         .where = "nridetra = 91",
         .path = {{"edtNridetra", "91"}},
         .field = "dleDsidetra",
         .column = "dsidetra",
         .bColumn = "tporitra",
         .bValue = "'Denuncia'"},
        {.screen = "TfrmAuxSanitario",
         .formTag = TfrmAuxSanitario::formTag,
         .row = "insert into zk740006 (cdauxsan, nmauxsan, Nome, tpvinsan, nridedis, cdatisan, Controle, Bloqueado) "
                "values (9191, 'AGENTE TESTE', 'AGENTE TESTE', 'CLT', 0, 'OPE', 'A', '0')",
         .table = "zk740006",
         // Excluir marks the agent excluded: the row walked is the active one.
         .where = "cdauxsan = 9191 and nridedis = 0 and coalesce(Controle, 'A') <> 'E'",
         .path = {{"edtCdauxsan", "9191"}},
         .field = "dleNmauxsan",
         .column = "nmauxsan",
         .bColumn = "tpvinsan",
         .bValue = "'ESTATUT'",
         .goneText = "Auxiliar Sanitário não cadastrado."},
        {.screen = "TfrmDadospesq",
         .formTag = TfrmDadospesq::formTag,
         .needs = larvalNeeds,
         .row = "insert into zk740002 (nridepes, nrideati, nridedis, nrideaab, cdauxsan, nridetur, cdsupati, nridesep, "
                "dtreaati, cddigati) values (91, 91, 2000, 2091, 9141, 7, 9142, 10, '2024-03-05', 1)",
         .table = "zk740002",
         .where = "nridepes = 91 and nrideati = 91",
         .path = {{"edtNrideati", "91"}},
         .field = "edtNridetur",
         .column = "nridetur",
         .first = {"8"},
         .second = {"9"},
         .bColumn = "cddigati",
         .bValue = "5"},
        {.screen = "TfrmIdentTrat",
         .formTag = TfrmIdentTrat::formTag,
         .needs = larvalNeeds,
         .row = "insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, nridetur, nridesep, "
                "cdsupatt, dtreaatt, cddigatt) values (91, 91, 2000, 'FPF', 2091, 9141, 7, 10, 9142, '2024-03-05', 1)",
         .table = "zk740011",
         .where = "nridetra = 91 and nrideatt = 91",
         .path = {{"edtNrideatt", "91"}},
         .field = "edtNridetur",
         .column = "nridetur",
         .first = {"8"},
         .second = {"9"},
         .bColumn = "cddigatt",
         .bValue = "5"},
        {.screen = "TfrmQuartConcl",
         .formTag = TfrmQuartConcl::formTag,
         .needs = larvalNeeds,
         .row = "insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) "
                "values (1, 91, 2000, 2091, '00012', '2024-03-05')",
         .table = "zk740009",
         .where = "tpidemod = 1 and nrideser = 91 and nridedis = 2000 and nrideaab = 2091 and cdquactm = '00012'",
         .path = {{"cbxDsidedis", "2000"}, {"edtNrideaab", "2091"}, {"edtCdquactm", "12"}},
         .field = "mseDtfimqua",
         .column = "dtfimqua",
         .first = {"15032024", "15/03/2024", "15/03/2024"},
         .second = {"16032024", "16/03/2024", "16/03/2024"},
         // The day of conclusion is the row's only column besides the key: B changes it too.
         .bColumn = "dtfimqua",
         .bValue = "'2024-03-20'"},
        {.screen = "TfrmAtvcmppsc",
         .formTag = TfrmAtvcmppsc::formTag,
         .needs = placeNeeds,
         .row = "insert into zk740003 (nridepes, nrideati, nrideamo, cdquactm, tpuniamo, tpexiamo) "
                "values (91, 92, 2, '00012', 'R', 'Sim')",
         .table = "zk740003",
         .where = "nridepes = 91 and nrideati = 92 and nrideamo = 2",
         .path = {{"edtNrideati", "92"}, {"edtNrideamo", "2"}},
         .field = "edtNridequa",
         .column = "cdquactm",
         .first = {"00013"},
         .second = {"00014"},
         .bColumn = "tpuniamo",
         .bValue = "'C'"},
        {.screen = "TfrmPsqexm",
         .formTag = TfrmPsqexm::formTag,
         .needs = placeNeeds,
         .row = "insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa, idlocexa, nraegexa, "
                "nralbexa, nroutexa) values (91, 92, 1, 1, 92, 5, 1, 0, 0, 0)",
         .table = "zk740004",
         .where = "nridepes = 91 and nrideati = 92 and nrideamo = 1 and nrideexa = 1",
         .path = {{"edtNrideati", "92"}, {"edtNrideamo", "1"}, {"edtNrideexa", "1"}},
         .field = "edtNrlarexa",
         .column = "nrlarexa",
         .first = {"6"},
         .second = {"7"},
         .bColumn = "nroutexa",
         .bValue = "3"},
        {.screen = "TfrmAtvcmptra",
         .formTag = TfrmAtvcmptra::formTag,
         .needs = placeNeeds,
         .row = "insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc, qtlarloc, qtaduloc) "
                "values (91, 92, 1, '00012', 'R', 0, 0)",
         .table = "zk740012",
         .where = "nridetra = 91 and nrideatt = 92 and nrideloc = 1",
         .path = {{"edtnrideatt", "92"}, {"edtNrideloc", "1"}},
         .field = "edtCdquactm",
         .column = "cdquactm",
         .first = {"00013"},
         .second = {"00014"},
         .bColumn = "tpuniloc",
         .bValue = "'C'"},
        {.screen = "TfrmBoletim",
         .formTag = TfrmBoletim::formTag,
         .needs = larvalNeeds + QStringList{
             "insert into zk740006 (cdauxsan, nmauxsan, nridedis, cdatisan, Controle) values (9143, 'OUTRO AGENTE', 2000, "
             "'OPE', 'A')",
             mayWeek},
         .row = "insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, dtentrega, cdauxsan1, "
                "cdauxsan2, nridesep, catboletim, numsuperv, tipomat, sitboletim) values (93, 2000, 91, 2091, "
                "'2024-05-06', '2024-05-08', 9141, 9142, '19/2024', 'CP', 9142, 1, 0)",
         .table = "zk740041",
         .where = "numinca = 93 and numdistrito = 2000 and numboletim = 91",
         .path = {{"txtBoletim", "91"}},
         .field = "txtAgSanit2",
         .column = "cdauxsan2",
         .first = {"9143"},
         .second = {"9141"},
         .bColumn = "tipomat",
         .bValue = "2",
         .look = {"btnAlterar", "btnExcluir", "btnOk", "btnFinalizar"},
         .session = canineInquiry,
         // A refused change leaves the focus in the number, whose exit on the way to OK looks the
         // bulletin up again.
         .goneText = "Boletim não Cadastrado na Base de Dados"},
        {.screen = "TfrmSequencias",
         .needs = larvalNeeds + QStringList{
             mayWeek,
             "insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, dtentrega, cdauxsan1, "
             "cdauxsan2, nridesep, catboletim, numsuperv, tipomat, sitboletim) values (93, 2000, 93, 2091, "
             "'2024-05-06', '2024-05-08', 9141, 9142, '19/2024', 'DE', 9142, 1, 0)"},
         .row = "insert into zk740042 (codamostra, numboletim, numdistrito, numinca, numquart, nompropri, codlograd, "
                "seqlograd, tipolograd, desclograd, numendprop, nomecao, CaoSexo, Situacao) values ('2A93', 93, 2000, 93, "
                "'0001', 'DONO', 91, 1, 'RUA', 'DO TESTE', 10, 'REX', 'M', 'A')",
         .table = "zk740042",
         .where = "codamostra = '2A93' and numdistrito = 2000 and numinca = 93",
         // Opened from the menu it has no bulletin: the program opens it from the bulletin's Amostras.
         .opener = "TfrmBoletim",
         .openerPath = {{"btnAlterar", nullptr}, {"txtBoletim", "93"}},
         .openerButton = "btnamostra",
         .openerWhere = "numinca = 93 and numdistrito = 2000 and numboletim = 93",
         // Cancelar shows the bulletin handed over again, which Finalizar emptied; the code takes its
         // length from the bulletin shown when it gains the focus, so the user comes back to it.
         .path = {{"btnCancelar", nullptr}, {"txtNomeCao", ""}, {"txtCodAmostra", "2A93"}},
         .field = "txtNomeCao",
         .column = "nomecao",
         .first = {"TOTO"},
         .second = {"BIDU"},
         .bColumn = "nompropri",
         .bValue = "'DONO DE B'",
         .look = {"btnAlterar", "btnExcluir", "btnOk", "btnFinalizar"},
         .session = [](vetra::framework::Session &s) {
             canineInquiry(s);
             // Only the user who releases samples deletes one that is in its bulletin.
             s.vNomeLiberador = QStringLiteral("LIBERADOR");
         }},
        {.screen = "TfrmResultado",
         .needs = larvalNeeds + QStringList{
             "insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, catboletim, tipomat, "
             "sitboletim, codlab) values (93, 2000, 94, 2091, '2024-05-06', 'DE', 1, 0, '2JA94')",
             "insert into labLote (NumLote, DtValidade, Fabricante, NumLicenca) values ('L-1', '2030-01-31', 'F', 'L')",
             "insert into labLote (NumLote, DtValidade, Fabricante, NumLicenca) values ('L-2', '2030-01-31', 'F', 'L')",
             "insert into labLote (NumLote, DtValidade, Fabricante, NumLicenca) values ('L-3', '2030-01-31', 'F', 'L')"},
         // A sample of a bulletin sent to the laboratory, its results typed before.
         .row = "insert into zk740042 (codamostra, numboletim, numdistrito, numinca, nomecao, resultelisa, resultrifi, "
                "resultamostra, dtresultamostra, LabQualiAmostra, NumLotELISA) values ('2A94', 94, 2000, 93, 'REX', "
                "'NR', 'NR', 'NR', '2024-06-01', 'N', 'L-1')",
         .table = "zk740042",
         .where = "codamostra = '2A94' and numinca = 93",
         .path = {{"txtcodamostra", "2A94"}},
         .field = "edtLotElisa",
         .column = "NumLotELISA",
         .first = {"L-2"},
         .second = {"L-3"},
         .bColumn = "cddigkolva",
         .bValue = "5",
         .look = {"btnatualizar", nullptr, "btnok", "btnfinalizar"},
         .session = [](vetra::framework::Session &s) { s.vNumInca = s.vNumInca2 = QStringLiteral("93"); },
         // A refused save leaves the focus in the code, whose exit on the way to OK reads the sample
         // again.
         .goneText = "Amostra não Cadastrada"},
        {.screen = "TfrmBorrifacao",
         .formTag = TfrmBorrifacao::formTag,
         .needs = larvalNeeds,
         .row = "insert into zk740051 (numbole, num_idto_oper, nridedis, numdist, areabrg, datborr, agesani, semepid, "
                "catbole, numsupe, numsitu, numdigi, CodCadastravel) values (91, 93, 2000, 2000, 2091, '2024-03-05', "
                "9141, 'SE 10/2024', 'CP', 9142, 0, 1, 0)",
         .table = "zk740051",
         .where = "numbole = 91 and num_idto_oper = 93 and nridedis = 2000",
         .askedKey = "91",
         .field = "txtagesani",
         .column = "agesani",
         .first = {"9142"},
         .second = {"9141"},
         .bColumn = "numsitu",
         .bValue = "1",
         .look = {"btnalterar", "btnexcluir", "btnok", "btnfinalizar"},
         .session = [](vetra::framework::Session &s) {
             // The district's bulletins of an insecticide operation.
             s.vNumIdtoOper = QStringLiteral("93");
             s.vNridedis = QStringLiteral("2000");
         }},
        {.screen = "TfrmBorrifSequencia",
         .formTag = TfrmBorrifSequencia::formTag,
         .needs = larvalNeeds + QStringList{
             "insert into zk740051 (numbole, num_idto_oper, nridedis, numdist, areabrg, datborr, agesani, semepid, "
             "catbole, numsupe, numsitu, numdigi, CodCadastravel) values (92, 93, 2000, 2000, 2091, '2024-03-05', 9141, "
             "'SE 10/2024', 'DE', 9142, 0, 1, 0)"},
         .row = "insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nomprop, codlogr, seqlogr, "
                "tiplogr, deslogr, numende, quacarg, proutil, uniborr) values ('2A92', 92, 93, 2000, '0001', 'DONO', 91, "
                "1, 'RUA', 'DO TESTE', 10, 1, 'X', 0)",
         .table = "zk740052",
         .where = "seqbole = '2A92' and numbole = 92 and num_idto_oper = 93 and nridedis = 2000",
         // Opened from the menu it asks for the bulletin first; each mode asks for the house.
         .openingKey = "92",
         .askedKey = "2A92",
         .field = "txtnomprop",
         .column = "nomprop",
         .first = {"DONO DE A"},
         .second = {"OUTRO DE A"},
         .bColumn = "obsborr",
         .bValue = "'DE B'",
         .look = {"btnalterar", "btnexcluir", "btnok", "btnfinalizar"},
         .session = [](vetra::framework::Session &s) {
             s.vNumIdtoOper = s.vNumIdtoOper2 = QStringLiteral("93");
             s.vNridedis = QStringLiteral("2000");
         }},
        {.screen = "TfrmCadLograd",
         .row = "insert into zk740046 (idlograd, tipolograd, desclograd, bairrolograd) "
                "values (91, 'RUA', 'CADASTRO DE A', 'CENTRO')",
         .table = "zk740046",
         .where = "idlograd = 91",
         // No key: the street is searched by the start of its name and chosen in the grid.
         .path = {{"txtconsultlograd", "CADASTRO DE A"}, {"btnverificar", nullptr}, {"DBGrid1", nullptr}},
         .field = "txtlograd",
         .column = "desclograd",
         .first = {"CADASTRO DE A UM"},
         .second = {"CADASTRO DE A DOIS"},
         .bColumn = "bairrolograd",
         .bValue = "'BAIRRO DE B'",
         .look = {"btnalterar", "btnexcluir", "btnok", "btnfinalizar"},
         // Yes hands the street back to the screen that asked for it; No puts it in the fields.
         .declined = "Deseja Preencher os Dados de Logradouro com os Dados Atuais ?"},
        {.screen = "TfrmCadLograd_Herdado",
         .row = "insert into zk740046 (idlograd, tipolograd, desclograd, bairrolograd) "
                "values (92, 'RUA', 'HERDADO DE A', 'CENTRO')",
         .table = "zk740046",
         .where = "idlograd = 92",
         .path = {{"txtconsultlograd", "HERDADO DE A"}, {"btnverificar", nullptr}, {"DBGrid1", nullptr}},
         .field = "txtlograd",
         .column = "desclograd",
         .first = {"HERDADO DE A UM"},
         .second = {"HERDADO DE A DOIS"},
         .bColumn = "bairrolograd",
         .bValue = "'BAIRRO DE B'",
         .look = {"btnalterar", "btnexcluir", "btnok", "btnfinalizar"},
         // Only an administrator finds its mode buttons enabled.
         .session = [](vetra::framework::Session &s) { s.vCdatisan2 = QStringLiteral("ADM"); },
         .declined = "Deseja Preencher os Dados de Logradouro com os Dados Atuais ?"},
        {.screen = "TfrmLaudoPositivo",
         .needs = {"insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta) "
                   "values (93, 2000, 92, 2091, '2024-05-06')",
                   "insert into zk740042 (codamostra, numboletim, numdistrito, numinca, nomecao, nompropri) "
                   "values ('2A9200001', 92, 2000, 93, 'REX', 'DONO')"},
         .row = "insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, tpocorlaudo, "
                "dtresultlaudo) values (1, '2A9200001', 92, 2000, 93, 'EU', '2024-06-01')",
         .table = "zk740043",
         .where = "CodHistorico = 1 and codamostra = '2A9200001' and numinca = 93",
         .path = {{"txtcodamostra", "2A9200001"}},
         .field = "txtboletim",
         .bColumn = "dtvisitalaudo",
         .bValue = "'2024-06-02'",
         .look = {"btnatualizar", "btnexcluir", "btnok", "btnfinalizar"},
         .session = [](vetra::framework::Session &s) {
             s.vNumInca = QStringLiteral("93");
             s.vDescInca = QStringLiteral("INQUERITO DE MAIO");
         },
         // Atualizar adds an occurrence to the dog's history; Excluir deletes the one chosen.
         .deleteOnly = true},
        {.screen = "TfrmSemEpid",
         .leftOut = "Alterar and Excluir are hidden and its AlteraRegistro and ExcluiRegistro write nothing: weeks "
                    "are only added"},
    };
    return all;
}

// The session every case starts from: the group above (its rights granted by grantRights), the
// larval screens' current survey and treatment of March 2024, of the survey module.
inline void startSession(vetra::db::Database &db)
{
    vetra::test::insertGroup(db, kGroup, QStringLiteral("TODOS OS MODOS"));
    vetra::framework::Session &s = vetra::framework::session();
    s.vCodUsuarioGrupo = QString::number(kGroup);
    vetra::larval::resetBulletinInProgress();
    s.vModulo = static_cast<int>(vetra::larval::CampaignKind::Survey);
    s.vNridedis2 = QStringLiteral("0000");
    s.vIndDistrito = 0;
    s.vNridepes = QStringLiteral("91");
    s.vDsidepes = QStringLiteral("PESQUISA DE MARCO");
    s.vDtinipes = QStringLiteral("01/03/2024");
    s.vDtfimpes = QStringLiteral("31/03/2024");
    s.vNridetra = QStringLiteral("91");
    s.vDsidetra = QStringLiteral("TRATAMENTO DE MARCO");
    s.vDtinitra = QStringLiteral("01/03/2024");
    s.vDtfintra = QStringLiteral("31/03/2024");
}

// The group may insert, change and delete on the screen of that tag.
inline void grantRights(vetra::db::Database &db, int tag)
{
    if (vetra::test::scalar(db, QStringLiteral("select count(*) from UsuarioGrupoFrm a join formulario b on "
                                               "a.CodFormulario = b.CodFormulario where a.CodUsuarioGrupo = :g "
                                               "and b.Tag = :t"),
                            {{QStringLiteral("g"), kGroup}, {QStringLiteral("t"), tag}})
            .toInt()
        == 0)
        vetra::test::insertRights(db, kGroup, tag, QStringLiteral("SIM"), QStringLiteral("SIM"), QStringLiteral("SIM"));
}

// One step of the user's path on screen; what kept it from being taken, or nothing.
inline QString takeStep(QWidget *screen, const Step &step)
{
    const QString name = QString::fromUtf8(step.widget);
    const QString typed = QString::fromUtf8(step.text);
    QWidget *w = screen->findChild<QWidget *>(name);
    if (!w || !w->isVisible() || !w->isEnabled())
        return name + QStringLiteral(" cannot be reached");
    if (auto *list = qobject_cast<QComboBox *>(w)) {
        const int item = list->findText(typed, Qt::MatchStartsWith);
        if (item < 0)
            return name + QStringLiteral(" has no ") + typed;
        vetra::test::chooseWithMouse(list, list->itemText(item));
    } else if (qobject_cast<QPushButton *>(w)) {
        QTest::mouseClick(w, Qt::LeftButton);
    } else if (!qobject_cast<QLineEdit *>(w)) {
        vetra::test::press(w, Qt::Key_Return);
    } else {
        vetra::test::click(w);
        vetra::test::press(w, Qt::Key_A, Qt::ControlModifier);
        vetra::test::type(w, typed);
        vetra::test::press(w, Qt::Key_Tab);
    }
    return {};
}

// Opens the case's screen as the program does: from the menu (answering the box its opening asks
// for, when it asks), or from its opener along the opener's path; the screen shown goes to walkOn.
// What kept it from coming up goes to failed.
inline void openCase(vetra::framework::ScreenRegistry &registry, const Case &c, const std::function<void(QWidget *)> &walkOn,
                     QStringList &failed)
{
    const QString screenClass = QString::fromUtf8(c.screen);
    if (c.opener) {
        vetra::test::whenModalShown(
            [&](QWidget *opener) {
                const Agreeing boxes;
                for (const Step &step : c.openerPath) {
                    const QString refused = takeStep(opener, step);
                    if (!refused.isEmpty()) {
                        failed << QString::fromUtf8(c.screen) + QStringLiteral(": its opener's ") + refused + QStringLiteral(": ")
                                      + boxes.texts.join(QStringLiteral(" / "));
                        return;
                    }
                }
                QString refused;
                if (!vetra::test::modalDuring([&] { refused = takeStep(opener, {c.openerButton, nullptr}); }, walkOn))
                    failed << QString::fromUtf8(c.screen) + QStringLiteral(": its opener's ") + QString::fromUtf8(c.openerButton)
                                  + QStringLiteral(" opened nothing ") + refused + QStringLiteral(": ")
                                  + boxes.texts.join(QStringLiteral(" / "));
            },
            [] { ADD_FAILURE() << "no opener appeared"; });
        registry.open(QString::fromUtf8(c.opener), nullptr);
    } else if (c.openingKey) {
        vetra::test::whenModalShown(
            [&](QWidget *box) {
                // The screen comes up once the box is answered.
                vetra::test::whenModalShown(walkOn, [] { ADD_FAILURE() << "no screen appeared"; });
                if (auto *typed = box->findChild<QLineEdit *>()) {
                    vetra::test::type(typed, QString::fromUtf8(c.openingKey));
                    vetra::test::press(typed, Qt::Key_Return);
                }
            },
            [] { ADD_FAILURE() << "no box appeared"; });
        registry.open(screenClass, nullptr);
    } else {
        vetra::test::whenModalShown(walkOn, [] { ADD_FAILURE() << "no screen appeared"; });
        registry.open(screenClass, nullptr);
    }
}

} // namespace vetra::test::mode_button_cases
