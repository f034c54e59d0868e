/*
 * Sets up the user register's search window and its two ways of moving the register's row. The
 * window has one text filter whose field list picks code, name, district or login, a grid of the
 * register's columns, and the "&Localizar" and "&OK" buttons. Typing in the text box calls
 * edtTextoKeyUp, which jumps the results query to the first row that matches. "&Localizar" goes
 * through search(). With an empty text it only returns to the first row; otherwise it runs the
 * base class's search. Both read the same filter, the only one added, and the same results()
 * query.
 */
#include "shell/staff/TfrmUsuarioConsulta.h"

#include "platform/db/Query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using vetra::framework::SearchKind;

TfrmUsuarioConsulta::TfrmUsuarioConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent)
    : SearchScreen(owner, parent)
{
    setObjectName(QStringLiteral("frmUsuarioConsulta"));
    setWindowTitle(QStringLiteral("Consulta"));
    setParametersTitle(QStringLiteral("Parâmetros"));
    // "Logun" is the login; codes and districts are matched on their digits.
    edtTexto = addFilter({.text = {QStringLiteral("edtTexto"), QStringLiteral("Texto:")},
                          .fields = {{QStringLiteral("Código"), QStringLiteral("cdauxsan"), SearchKind::Digits},
                                     {QStringLiteral("Nome"), QStringLiteral("Nome"), SearchKind::Text},
                                     {QStringLiteral("Distrito"), QStringLiteral("nridedis"), SearchKind::Digits},
                                     {QStringLiteral("Logun"), QStringLiteral("nmauxsan"), SearchKind::Text}},
                          .fieldList = {QStringLiteral("cbxCampo"), QStringLiteral("Campo procurado:")},
                          .initialField = 3,
                          .upperCase = true});
    // The field list belongs to the only filter added, so filters().constFirst() in edtTextoKeyUp
    // reads this same box and its current field.
    cbxCampo = filters().constFirst().fieldList;
    bmpLocalizar = addSearchButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar"));
    dbgConsulta = addGrid(QStringLiteral("dbgConsulta"),
                          {{QStringLiteral("cdauxsan"), QStringLiteral("Código")},
                           {QStringLiteral("Nome"), QStringLiteral("Nome")},
                           {QStringLiteral("nmauxsan"), QStringLiteral("Logun")},
                           {QStringLiteral("tpvinsan"), QStringLiteral("Vínculo")},
                           {QStringLiteral("nridedis"), QStringLiteral("Distrito")},
                           {QStringLiteral("cdatisan"), QStringLiteral("Perfil")},
                           {QStringLiteral("Apelido"), QStringLiteral("Apelido")},
                           {QStringLiteral("CPF"), QStringLiteral("CPF")},
                           {QStringLiteral("CI"), QStringLiteral("Identidade")},
                           {QStringLiteral("OrgaoEspeditor"), QStringLiteral("Orgão Exp.")},
                           {QStringLiteral("CEP"), QStringLiteral("CEP")},
                           {QStringLiteral("LogradouroTipo"), QStringLiteral("Tipo Logr.")},
                           {QStringLiteral("Logradouro"), QStringLiteral("Logradouro")},
                           {QStringLiteral("Numero"), QStringLiteral("Número")},
                           {QStringLiteral("Complemento"), QStringLiteral("Complemento")},
                           {QStringLiteral("Bairro"), QStringLiteral("Bairro")},
                           {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
                           {QStringLiteral("UF"), QStringLiteral("UF")},
                           {QStringLiteral("Telefone1"), QStringLiteral("Telefone1")},
                           {QStringLiteral("Telefone2"), QStringLiteral("Telefone2")},
                           {QStringLiteral("GrupoUsuario"), QStringLiteral("Grupo")},
                           {QStringLiteral("Bloqueado"), QStringLiteral("Bloqueado")},
                           {QStringLiteral("Empresa"), QStringLiteral("Empresa")},
                           {QStringLiteral("Sexo"), QStringLiteral("Sexo")},
                           {QStringLiteral("DataNascimento"), QStringLiteral("Data Nasc.")},
                           {QStringLiteral("ReferenciaEndereco"), QStringLiteral("Referência")},
                           {QStringLiteral("Vinculo"), QStringLiteral("Cód. Vínculo")},
                           {QStringLiteral("Distrito"), QStringLiteral("Unidade")},
                           {QStringLiteral("Cargo"), QStringLiteral("Cargo")}});
    bitOk = addChooseButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    // "&OK" goes with "&Localizar", before the list.
    vetra::framework::FormBuilder::tabOrder({cbxCampo, edtTexto, bmpLocalizar, bitOk, dbgConsulta});
    resize(760, 420);

    // textEdited fires only for the user's own typing, not for text set by code, so only
    // keystrokes move the register's row.
    connect(edtTexto, &QLineEdit::textEdited, this, &TfrmUsuarioConsulta::edtTextoKeyUp);
}

void TfrmUsuarioConsulta::edtTextoKeyUp()
{
    // Nothing moves while no field is chosen or the results query is closed, for example before
    // any search has opened it.
    const vetra::framework::SearchField *f = chosenField(filters().constFirst());
    vetra::db::Query &q = results();
    if (!f || !q.isOpen())
        return;
    const QString text = edtTexto->text().trimmed();
    // A digits field only takes text that parses whole as a number. "12a", or a text left empty
    // after trimming, returns without moving the row, so letters are never looked up in a code or
    // district column.
    if (f->kind == SearchKind::Digits) {
        bool ok = false;
        text.toLongLong(&ok);
        if (!ok)
            return;
    }
    // The lookup is a prefix match that ignores case. Typing "ma" with the field on "Nome" stops
    // on the first row whose name starts with "MA", "Ma" or "ma".
    q.locate(f->column, text, vetra::db::Query::PartialKey | vetra::db::Query::CaseInsensitive);
}

// Only spaces count as empty here, since the text is trimmed first. If the query is not open yet,
// an empty text does nothing at all.
void TfrmUsuarioConsulta::search()
{
    if (edtTexto->text().trimmed().isEmpty()) {
        if (results().isOpen())
            results().first();
        return;
    }
    // Non-empty text goes to the base search unchanged, with whatever field and case rules the
    // filter was given above.
    SearchScreen::search();
}
