/*
 * Table model of the canine-survey search grid. It points at the session's row vector rather than
 * holding one, and keeps its own count, so rows read later appear only when rowsAppended announces
 * them. Each cell's text comes from its column's value function. Each row's colours, font and
 * background come from rowLook, worked out on first use and cached until calculatedChanged or
 * setRows. The constructor fixes the column order; columnOf finds a column by its field name.
 */
#include "canine_survey/search/CanineSearchModel.h"

#include "platform/ui/Formats.h"

#include <QColor>
#include <QFont>

namespace vetra::canine_survey {

namespace {

// A date without its time when it has none.
QVariant shownDate(const QVariant &value)
{
    // A null value gives an empty cell rather than a default date.
    if (value.isNull())
        return {};
    const QDateTime dt = value.toDateTime();
    // A value that does not convert to a valid date-time is shown as it is.
    if (!dt.isValid())
        return value;
    // Midnight is taken to mean no time: a value at 00:00 shows its date only, one at 08:30 its
    // date and time.
    if (dt.time() == QTime(0, 0))
        return vetra::ui::formatDate(dt.date());
    return vetra::ui::formatDateTime(dt);
}

QVariant shownDate(const StoredDateTime &value)
{
    if (!value.isValid())
        return {};
    if (value.time() == QTime(0, 0))
        return vetra::ui::formatDate(value.date());
    return vetra::ui::formatDateTime(value.toDateTime());
}

QVariant shownText(const QString &text)
{
    // Empty text becomes no value, so the cell stays blank.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

CanineSearchModel::CanineSearchModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // A field column reads one stored field. Date and date-time values go through shownDate; every
    // other non-null value is shown as trimmed text.
    const auto field = [](SearchField f, const char *title) {
        return Column{fieldName(f), QString::fromUtf8(title), [f](const CanineSearchRow &r) {
                          const QVariant v = r[f];
                          if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
                              return shownDate(v);
                          return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
                      }};
    };
    // A calc column computes its value from the row's worked-out parts, and is built with its last
    // member set to true, unlike a field column.
    const auto calc = [](const char *name, const char *title, std::function<QVariant(const CanineSearchRow &)> value) {
        return Column{QLatin1String(name), QString::fromUtf8(title), std::move(value), true};
    };
    using F = SearchField;
    m_columns = {
        field(F::numinca, "Nº Inquérito"),
        field(F::numdistrito, "Distrito"),
        field(F::numproto, "Nº Protocolo"),
        field(F::numboletim, "Boletim"),
        field(F::codamostra, "Amostra"),
        field(F::nomecao, "Nome cão"),
        field(F::nrideaab, "Área abrag."),
        field(F::numquart, "Quarteirão"),
        field(F::nompropri, "Proprietário"),
        field(F::codlograd, "Cód. Lograd."),
        field(F::descLograd, "Logradouro"),
        field(F::numendprop, "Nº lograd."),
        field(F::aptocomprop, "Complemento"),
        field(F::dtcoleta, "Data coleta"),
        field(F::dtentrega, "Prev. Entrega"),
        field(F::codlab, "Cód. lab. "),
        field(F::catboletim, "Categoria"),
        field(F::RaioCensitario, "Cód. categoria"),
        field(F::LabAmostraDevolvida, "Amostra Devolvida"),
        field(F::numsuperv, "Nº Supervisor"),
        field(F::dtconfamostra, "Data liberação resultado."),
        field(F::cdauxsan1, "Cód. ACE- I"),
        field(F::nmauxsan1, "ACE- I"),
        field(F::cdauxsan2, "Cód. ACE- II"),
        field(F::nmauxsan2, "ACE- II"),
        field(F::cdauxsan3, "Cód. ACE- III"),
        field(F::nmauxsan3, "ACE- III"),
        field(F::resultamostra, "resultamostra"),
        calc("CalResultFinal", "Resultado", [](const CanineSearchRow &r) { return shownText(r.shownResult()); }),
        calc("CalImpLaudo", "Data imp. laudo", [](const CanineSearchRow &r) { return shownDate(r.lastPrint); }),
    };
    // For i = 0 to 2 this adds a date column then a name column, named CalDtresult_hist1 and
    // CalNome_ultimo_hist1 up to …3, each reading r.history[i].
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        m_columns.push_back(calc(("CalDtresult_hist" + n).c_str(), ("Data " + n + "º ocorrência").c_str(),
                                 [i](const CanineSearchRow &r) { return shownDate(r.history[size_t(i)].date); }));
        m_columns.push_back(calc(("CalNome_ultimo_hist" + n).c_str(), (n + "º ocorrência").c_str(),
                                 [i](const CanineSearchRow &r) { return shownText(r.history[size_t(i)].name); }));
    }
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        // exam turns a function of one SampleExam into a function of the row that picks exam i, so
        // all five columns of one exam share the index.
        const auto exam = [i](auto member) {
            return [i, member](const CanineSearchRow &r) { return member(r.exams[size_t(i)]); };
        };
        m_columns.push_back(calc(("CalNome_tipo_amostra" + n).c_str(), (n + "º Amostra ").c_str(),
                                 exam([](const SampleExam &e) { return shownText(e.material); })));
        m_columns.push_back(calc(("CalNome_tipo_metodo_exame" + n).c_str(), (n + "º Método").c_str(),
                                 exam([](const SampleExam &e) { return shownText(e.method); })));
        m_columns.push_back(calc(("CalLote_exame" + n).c_str(), (n + "º Lote").c_str(),
                                 exam([](const SampleExam &e) { return shownText(e.batch); })));
        m_columns.push_back(calc(("CalDt_Validade_lote" + n).c_str(), ("Validade " + n + "º lote").c_str(),
                                 exam([](const SampleExam &e) { return shownDate(e.validity); })));
        m_columns.push_back(calc(("CalNome_tipo_resultado" + n).c_str(), (n + "º Result.").c_str(),
                                 exam([](const SampleExam &e) { return shownText(e.result); })));
    }
    // These two field columns come after 28 fields, 2 results, 6 history and 10 exam columns, so
    // they are columns 46 and 47 of 48.
    m_columns.push_back(field(F::R_veldo, "Resultado VELDO"));
    m_columns.push_back(field(F::tamanhoColeira, "Tam. coleira"));
}

void CanineSearchModel::setRows(const std::vector<CanineSearchRow> *rows, const SearchUser &user)
{
    // A reset rather than a change: the row pointer, the user and the count change together, and
    // every cached look is dropped.
    beginResetModel();
    m_rows = rows;
    m_user = user;
    // A null pointer gives an empty grid. Since only the pointer is kept, the vector must outlive
    // the model or be replaced by another setRows.
    m_count = m_rows ? int(m_rows->size()) : 0;
    m_looks.assign(size_t(m_count), std::nullopt);
    endResetModel();
}

void CanineSearchModel::rowsAppended()
{
    const int count = m_rows ? int(m_rows->size()) : 0;
    // Only growth is announced. With m_count 100 and a vector of 2100 rows, rows 100 to 2099 are
    // inserted; a vector that did not grow changes nothing.
    if (count <= m_count)
        return;
    beginInsertRows({}, m_count, count - 1);
    m_count = count;
    // resize keeps the looks already worked out and adds empty ones for the new rows.
    m_looks.resize(size_t(count));
    endInsertRows();
}

void CanineSearchModel::calculatedChanged()
{
    // The last prints change the rows' looks.
    m_looks.assign(m_looks.size(), std::nullopt);
    // Every cell is marked changed, since calculated columns anywhere in a row may differ now; an
    // empty grid emits nothing.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

const RowLook &CanineSearchModel::look(int row) const
{
    std::optional<RowLook> &cached = m_looks[size_t(row)];
    if (!cached)
        cached = rowLook((*m_rows)[size_t(row)], m_user);
    return *cached;
}

int CanineSearchModel::columnOf(const QString &field) const
{
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].field == field)
            return int(c);
    }
    // -1 when no column has that field name.
    return -1;
}

void CanineSearchModel::setSortedColumn(int column)
{
    m_sorted = column;
    // Every header is refreshed, because the previously sorted title must lose its colour too; -1
    // marks no column.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int CanineSearchModel::rowCount(const QModelIndex &parent) const
{
    // The count announced so far is returned, not the vector's size, so rows read in the
    // background stay out of the view until rowsAppended.
    return parent.isValid() || !m_rows ? 0 : m_count;
}

int CanineSearchModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QColor CanineSearchModel::colour(ResultColour c)
{
    switch (c) {
    case ResultColour::Red:
        return QColor(Qt::red);
    case ResultColour::Green:
        return QColor(Qt::darkGreen);
    case ResultColour::Blue:
        return QColor(Qt::blue);
    case ResultColour::Default:
        break;
    }
    // Default, and any value not listed, draws black.
    return QColor(Qt::black);
}

QColor CanineSearchModel::background(RowBackground b)
{
    switch (b) {
    case RowBackground::ReportUnavailable:
        return QColor(0xFF, 0xFF, 0xE1); // the tooltip yellow
    case RowBackground::ReportPrinted:
        return QColor(0xC8, 0xC8, 0xC8); // the scroll-bar grey
    case RowBackground::Default:
        break;
    }
    // Default gives an invalid colour, which data turns into no background, so the view's own is
    // kept.
    return {};
}

QList<vetra::framework::SearchScreen::LegendMark> CanineSearchModel::legend()
{
    return {{QStringLiteral("lblLaudoImpresso"), background(RowBackground::ReportPrinted), QStringLiteral("Laudo já impresso.")},
            {QStringLiteral("lblLaudoIndisponivel"), background(RowBackground::ReportUnavailable),
             QStringLiteral("Laudo indisponível.")},
            {QStringLiteral("lblPositivo"), colour(ResultColour::Red), QStringLiteral("Positivo")},
            {QStringLiteral("lblNaoReagente"), colour(ResultColour::Blue), QStringLiteral("Não Reagente")},
            {QStringLiteral("lblInMo"), colour(ResultColour::Green), QStringLiteral("IN / MO")},
            {QStringLiteral("lblOutros"), colour(ResultColour::Default), QStringLiteral("Outros")}};
}

QVariant CanineSearchModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond the announced count give nothing.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[size_t(index.column())].value((*m_rows)[size_t(index.row())]);
    // Other roles return before any look is worked out, so rowLook runs only for the three roles
    // that use it.
    if (role != Qt::ForegroundRole && role != Qt::FontRole && role != Qt::BackgroundRole)
        return {};
    const RowLook &look = this->look(index.row());
    switch (role) {
    case Qt::ForegroundRole:
        // The reference laboratory's colour, when it has one, wins over the laboratory's.
        return colour(look.veldo != ResultColour::Default ? look.veldo : look.result);
    case Qt::FontRole: {
        // The font changes only when the reference result has a colour: always italic, and bold
        // unless that colour is green.
        if (look.veldo == ResultColour::Default)
            return {};
        QFont font;
        font.setItalic(true);
        font.setBold(look.veldo != ResultColour::Green);
        return font;
    }
    case Qt::BackgroundRole: {
        const QColor c = background(look.background);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant CanineSearchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].title;
    // The sorted column's title is drawn in blue; an m_sorted of -1 matches no section.
    if (role == Qt::ForegroundRole && section == m_sorted)
        return QColor(Qt::blue);
    return {};
}

} // namespace vetra::canine_survey
