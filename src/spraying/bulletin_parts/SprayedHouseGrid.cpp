/*
 * Builds the grid of a bulletin's sprayed houses from one of two fixed column lists, binds it to
 * the houses' query and turns a click on a column title into a request for an order. headerColumns
 * and entryColumns each build a static list on their first call and return it by reference, so
 * every grid shares the same list. The constructor adds the chosen list's columns in order and
 * binds the query. It then emits orderAsked with the column qualified by zk740052 and leaves the
 * reordering to whoever listens.
 */
#include "spraying/bulletin_parts/SprayedHouseGrid.h"

namespace vetra::spraying {

const QList<SprayedHouseGrid::Column> &SprayedHouseGrid::headerColumns()
{
    // Four entries have a third string: they show one field but sort by the column named third.
    // For example, a click on "Unidade Borrifada" (CalUniborr) asks for "zk740052.uniborr", while
    // "Código:" (seqbole) asks for "zk740052.seqbole".
    static const QList<Column> columns{
        {QStringLiteral("seqbole"), QStringLiteral("Código:")},
        {QStringLiteral("numbole"), QStringLiteral("Boletim.")},
        {QStringLiteral("numquat"), QStringLiteral("Quadra.")},
        {QStringLiteral("nomprop"), QStringLiteral("Proprietário.")},
        {QStringLiteral("codlogr"), QStringLiteral("Cód. Lograd.")},
        {QStringLiteral("tiplogr"), QStringLiteral("Tipo.")},
        {QStringLiteral("deslogr"), QStringLiteral("Logradouro")},
        {QStringLiteral("numende"), QStringLiteral("Nº:")},
        {QStringLiteral("numapto"), QStringLiteral("Complemento")},
        {QStringLiteral("quacarg"), QStringLiteral("Qt.Carga")},
        {QStringLiteral("proutil"), QStringLiteral("Produto Utilizado")},
        {QStringLiteral("CalUniborr"), QStringLiteral("Unidade Borrifada"), QStringLiteral("uniborr")},
        {QStringLiteral("CalMotirec"), QStringLiteral("Motivo"), QStringLiteral("motirec")},
        {QStringLiteral("CalDigitador"), QStringLiteral("Digitador"), QStringLiteral("numdigi")},
        {QStringLiteral("datdigi"), QStringLiteral("Dt. Digitação")},
        {QStringLiteral("CodCadastravel"), QStringLiteral("Cód. ")},
        {QStringLiteral("CalsituacaoBoletim"), QStringLiteral("Situação Imovel"), QStringLiteral("SituacaoBoletim")},
        {QStringLiteral("codamp"), QStringLiteral("Cód. Amostra Anterior.")},
        {QStringLiteral("CodampInq"), QStringLiteral("Cód. Inquérito anterior.")},
        {QStringLiteral("obsborr"), QStringLiteral("Observação")},
    };
    return columns;
}

const QList<SprayedHouseGrid::Column> &SprayedHouseGrid::entryColumns()
{
    // None of these entries has a sort column, so every title sorts by its own field. Unlike the
    // header list, this one has num_idto_oper and none of the Cal fields or CodCadastravel.
    static const QList<Column> columns{
        {QStringLiteral("seqbole"), QStringLiteral("Amostra")},
        {QStringLiteral("numbole"), QStringLiteral("Boletim")},
        {QStringLiteral("num_idto_oper"), QStringLiteral("Operação de Inseticida")},
        {QStringLiteral("numquat"), QStringLiteral("Quart.")},
        {QStringLiteral("nomprop"), QStringLiteral("Proprietário")},
        {QStringLiteral("codlogr"), QStringLiteral("Cód. Lograd.")},
        {QStringLiteral("tiplogr"), QStringLiteral("Tipo Lograd.")},
        {QStringLiteral("deslogr"), QStringLiteral("Logradouro")},
        {QStringLiteral("numende"), QStringLiteral("Nº Lograd.")},
        {QStringLiteral("numapto"), QStringLiteral("Complemento")},
        {QStringLiteral("quacarg"), QStringLiteral("Quant. Carga")},
        {QStringLiteral("proutil"), QStringLiteral("Produto Utilizado")},
        {QStringLiteral("uniborr"), QStringLiteral("Unidade Borrifada")},
        {QStringLiteral("motirec"), QStringLiteral("Motivo Recusa")},
        {QStringLiteral("obsborr"), QStringLiteral("OBS:")},
        {QStringLiteral("numdigi"), QStringLiteral("Digitador")},
        {QStringLiteral("datdigi"), QStringLiteral("Data Digitação")},
        {QStringLiteral("codamp"), QStringLiteral("Cód. Inquérito")},
        {QStringLiteral("CodampInq"), QStringLiteral("Inquérito")},
    };
    return columns;
}

SprayedHouseGrid::SprayedHouseGrid(QWidget *parent, vetra::db::Query &houses, const QList<Column> &columns)
    : DbGrid(parent)
{
    setObjectName(QStringLiteral("dbgPrincipal"));
    // The columns appear in the list's order. The lambda below captures the list by value, so the
    // title lookup does not depend on the caller's list staying alive.
    for (const Column &c : columns)
        addColumn(c.field, c.title);
    bind(houses);
    connect(this, &DbGrid::titleClicked, this, [this, columns](int, const QString &field) {
        for (const Column &c : columns) {
            // The clicked column's index is ignored and only its field name is matched,
            // case-insensitively. Every entry that matches emits its own orderAsked.
            if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                emit orderAsked(QStringLiteral("zk740052.") + (c.sortColumn.isEmpty() ? c.field : c.sortColumn));
        }
    });
}

} // namespace vetra::spraying
