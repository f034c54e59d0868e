/*
 * Read-only detail screen for one sample found by the look-up. The constructor makes one
 * selectable label per entry of lines(), named "lbl" plus the column, so value() and shown() can
 * find it again by object name. setRow() fills each label from a map keyed by lower-case column
 * names. The address joins two columns, material and result codes become words, date values show
 * their date only, and other values are trimmed. Any column missing from the map shows empty.
 */
#include "lab_intake/lookups/TfrmConsultaDetalhe.h"

#include "platform/ui/Formats.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

namespace {

// Column and caption of each line, in the order shown.
const QList<std::pair<QString, QString>> &lines()
{
    // The order here is both the screen order and the fill order. Each key must equal the
    // lower-cased field name that the look-up's row map carries.
    static const QList<std::pair<QString, QString>> all{
        {QStringLiteral("codamostra"), QStringLiteral("Amostra")},
        {QStringLiteral("nompropri"), QStringLiteral("Propritário")},
        {QStringLiteral("endereco"), QStringLiteral("Endereço")},
        {QStringLiteral("numendprop"), QStringLiteral("Número")},
        {QStringLiteral("aptocomprop"), QStringLiteral("Apto/Comp")},
        {QStringLiteral("nomecao"), QStringLiteral("Nome cão")},
        {QStringLiteral("numboletim"), QStringLiteral("Boletim")},
        {QStringLiteral("dtcoleta"), QStringLiteral("Data coleta")},
        {QStringLiteral("nridesep"), QStringLiteral("Semana Epi.")},
        {QStringLiteral("tipomat"), QStringLiteral("Material")},
        {QStringLiteral("numproto"), QStringLiteral("Protocolo")},
        {QStringLiteral("dataproto"), QStringLiteral("Data protocolo")},
        {QStringLiteral("codlab"), QStringLiteral("Cod lab")},
        {QStringLiteral("dtcodlab"), QStringLiteral("Data laboratório")},
        {QStringLiteral("resultamostra"), QStringLiteral("Resultado")},
        {QStringLiteral("resultelisa"), QStringLiteral("ELISA")},
        {QStringLiteral("resultrifi"), QStringLiteral("RIFI")},
        {QStringLiteral("dtconfamostra"), QStringLiteral("Data confirmação")},
    };
    return all;
}

QString text(const QVariant &value)
{
    // A column absent from the map comes back as an invalid QVariant, which counts as null, so it
    // shows as an empty string.
    if (value.isNull())
        return {};
    // Date-times drop their time part and are formatted like plain dates.
    if (value.typeId() == QMetaType::QDateTime)
        return vetra::ui::formatDate(value.toDateTime().date());
    if (value.typeId() == QMetaType::QDate)
        return vetra::ui::formatDate(value.toDate());
    // Any other value is shown as text with surrounding blanks removed.
    return value.toString().trimmed();
}

} // namespace

TfrmConsultaDetalhe::TfrmConsultaDetalhe(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmConsultaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe consulta - ULQX0021"));
    for (const auto &[column, caption] : lines()) {
        auto *label = new QLabel(this);
        // This object name is the only link between a label and its column. value() rebuilds the
        // same name to find it.
        label->setObjectName(QStringLiteral("lbl") + column);
        // The label is selectable with the mouse so its value can be copied.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form().row(caption, label);
    }
    BitBtn1 = addButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
}

TfrmConsultaDetalhe::~TfrmConsultaDetalhe() = default;

QString TfrmConsultaDetalhe::materialText(const QVariant &tipomat)
{
    const QString t = tipomat.toString().trimmed();
    // The value is compared as trimmed text, so an integer 1 and the string " 1" both give "SORO".
    if (t == QLatin1String("0"))
        return QStringLiteral("FILTRO");
    if (t == QLatin1String("1"))
        return QStringLiteral("SORO");
    return t;
}

QString TfrmConsultaDetalhe::resultText(const QString &result)
{
    static const QMap<QString, QString> names{
        {QStringLiteral("IN"), QStringLiteral("INCONCLUSIVO")}, {QStringLiteral("MO"), QStringLiteral("MONITORAR")},
        {QStringLiteral("NE"), QStringLiteral("NEGATIVO")},     {QStringLiteral("PO"), QStringLiteral("POSITIVO")},
        {QStringLiteral("NR"), QStringLiteral("NÃO REALIZADA")}, {QStringLiteral("DV"), QStringLiteral("DEVOLVIDA")},
    };
    const QString r = result.trimmed();
    // An unknown code falls back to itself, so "XX" shows as "XX" and an empty result stays empty.
    return names.value(r, r);
}

QLabel *TfrmConsultaDetalhe::value(const QString &column) const
{
    // This returns null for a column that has no label made in the constructor.
    return findChild<QLabel *>(QStringLiteral("lbl") + column);
}

QString TfrmConsultaDetalhe::shown(const QString &column) const
{
    const QLabel *label = value(column);
    return label ? label->text() : QString();
}

void TfrmConsultaDetalhe::setRow(const QVariantMap &row)
{
    for (const auto &[column, caption] : lines()) {
        QString shownText;
        if (column == QLatin1String("endereco"))
            shownText = text(row.value(QStringLiteral("tipolograd"))) + QLatin1Char(' ') + text(row.value(QStringLiteral("desclograd")));
        else if (column == QLatin1String("tipomat"))
            shownText = materialText(row.value(column));
        else if (column == QLatin1String("resultamostra"))
            shownText = resultText(row.value(column).toString());
        else
            shownText = text(row.value(column));
        // Every column in lines() has a label made in the constructor, so the lookup here finds
        // one.
        value(column)->setText(shownText);
    }
}
