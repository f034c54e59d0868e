/*
 * Computes the spraying-bonus table and the texts printed around it. readBonusWeights loads the
 * three Parametro weights as integer hundredths, or returns the message that stops the table.
 * bonusRows runs one grouped statement and applies those weights to each agent's sprayed houses.
 * Weighted totals and means stay in hundredths and are rounded only in roundedDivision. The
 * weights must be read before bonusRows and before the description texts, since both use them;
 * wrapText is a separate line breaker for printed text.
 */
#include "spraying/records/bonus/SprayingBonus.h"

#include "platform/db/Query.h"
#include "spraying/records/bulletins/SprayingBulletins.h"

#include <QHash>
#include <QTime>

#include <cstdlib>

namespace vetra::spraying {

namespace {

// a / b rounded half away from zero, b > 0.
qint64 roundedDivision(qint64 a, qint64 b)
{
    // Adding b to twice |a| before dividing by 2b rounds halves away from zero. For example, 5
    // over 2 gives (10 + 2) / 4 = 3, -5 gives -3, and 7 over 3 gives 17 / 6 = 2.
    const qint64 q = (2 * std::llabs(a) + b) / (2 * b);
    return a < 0 ? -q : q;
}

// A Parametro value as hundredths: "0,5", "0.5", "1".
std::optional<qint64> hundredthsOf(const QVariant &value)
{
    // Commas become points so both decimal marks parse: "0,5" gives 50 and "1" gives 100.
    // Unparsable text, or a magnitude of 10000 or more, gives nullopt, which readBonusWeights
    // reports as not a number.
    QString text = value.toString().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || text.isEmpty() || std::abs(v) >= 10000)
        return std::nullopt;
    return qRound64(v * 100);
}

// " x 0,5" after a kind of house in the descriptions; a weight of one is not written.
QString factor(qint64 weight)
{
    // A weight of 100 means one and adds nothing; 50 gives " x 0,5".
    return weight == 100 ? QString() : QStringLiteral(" x ") + weightText(weight);
}

QString weightedFormula(const BonusWeights &w)
{
    // With peri 100, intra 50 and periIntra 125, this gives "(Peridomicílio) + (Intradomicílio x
    // 0,5) + (Peri e intradomicílio x 1,25)".
    return QStringLiteral("(Peridomicílio%1) + (Intradomicílio%2) + (Peri e intradomicílio%3)")
        .arg(factor(w.peri), factor(w.intra), factor(w.periIntra));
}

} // namespace

std::variant<BonusWeights, QString> readBonusWeights(db::Database &db)
{
    db::Query q(db);
    // Both sides are upper-cased, so a parameter name stored in another case still matches.
    q.setSql(QStringLiteral("select nome_parametro, valor_parametro from Parametro "
                            "where UPPER(nome_parametro) in (UPPER(:pIntra), UPPER(:pPeri), UPPER(:pPeriIntra))"));
    q.bind(QStringLiteral("pIntra"), weightIntraName);
    q.bind(QStringLiteral("pPeri"), weightPeriName);
    q.bind(QStringLiteral("pPeriIntra"), weightPeriIntraName);
    q.open();
    // Values are gathered per trimmed, upper-cased name, so a name stored twice shows up as two
    // values rather than one overwriting the other.
    QHash<QString, QList<QVariant>> byName;
    for (int r = 0; r < q.recordCount(); ++r)
        byName[q.value(r, 0).toString().trimmed().toUpper()] << q.value(r, 1);

    BonusWeights weights;
    // Each entry pairs a name with the field it fills. The first missing, duplicated or unreadable
    // weight returns its message, and the weights after it are not examined.
    const std::pair<const QString *, qint64 *> wanted[] = {
        {&weightIntraName, &weights.intra}, {&weightPeriName, &weights.peri}, {&weightPeriIntraName, &weights.periIntra}};
    for (const auto &[name, target] : wanted) {
        const QList<QVariant> values = byName.value(name->toUpper());
        if (values.isEmpty())
            return QStringLiteral("O peso \"%1\" do BCMRI não está cadastrado na tabela Parametro.").arg(*name);
        if (values.size() > 1)
            return QStringLiteral("O peso \"%1\" do BCMRI está cadastrado mais de uma vez na tabela Parametro.").arg(*name);
        const std::optional<qint64> value = hundredthsOf(values.first());
        if (!value)
            return QStringLiteral("O peso \"%1\" do BCMRI não é um número válido: \"%2\".")
                .arg(*name, values.first().toString());
        *target = *value;
    }
    return weights;
}

QString BonusRow::agentItem() const
{
    // A null agent gives " - NAME", with nothing before the dash.
    return (agent.isNull() ? QString() : agent.toString()) + QStringLiteral(" - ") + name;
}

std::vector<BonusRow> bonusRows(db::Database &db, const BonusSelection &selection, const BonusWeights &weights)
{
    const bool search = selection.table == BonusTable::Search;
    // BM is selected and grouped only for the search table; the trailing ", " lets it prefix the
    // following columns.
    const QString bm = search ? QStringLiteral("usu.BM, ") : QString();
    // The search's table counts every day with a house; the district's only days with a house
    // sprayed.
    const QString days = search ? QStringLiteral("count(distinct bol.datborr)")
                                : QStringLiteral("count(distinct case when imov.uniborr in (0, 1, 2) then bol.datborr end)");

    // Each condition carries its own bound values. District, incident condition and date range
    // always apply, and the range is inclusive up to 23:59:59 of the last day.
    vetra::framework::SearchCondition where;
    where.add(QStringLiteral("imov.nridedis = :pBonusDistrito"), {{QStringLiteral("pBonusDistrito"), selection.district}});
    where.add(bonusIncidentCondition(QStringLiteral("bol")));
    where.add(QStringLiteral("bol.datborr between :pBonusInicio and :pBonusFim"),
              {{QStringLiteral("pBonusInicio"), QDateTime(selection.from, QTime(0, 0))},
               {QStringLiteral("pBonusFim"), QDateTime(selection.to, QTime(23, 59, 59))}});
    if (!selection.filter.isEmpty())
        where.add(selection.filter.text(), selection.filter.params());
    // An unset list keeps every agent. Null entries become an "is null" test for bulletins without
    // an agent, and the others get numbered placeholders that skip the nulls (:pBonusAgente1,
    // :pBonusAgente2, …). A list that is set but empty gives "1 = 0", so no rows.
    if (selection.agents) {
        QStringList names;
        QVariantMap params;
        bool withoutAgent = false;
        for (const QVariant &agent : *selection.agents) {
            if (agent.isNull()) {
                withoutAgent = true;
                continue;
            }
            const QString name = QStringLiteral("pBonusAgente%1").arg(names.size() + 1);
            names << QLatin1Char(':') + name;
            params.insert(name, agent.toInt());
        }
        QStringList parts;
        if (!names.isEmpty())
            parts << QStringLiteral("bol.agesani in (%1)").arg(names.join(QStringLiteral(", ")));
        if (withoutAgent)
            parts << QStringLiteral("bol.agesani is null");
        where.add(parts.isEmpty() ? QStringLiteral("1 = 0") : QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')'),
                  params);
    }

    // Per operation first, as the days of two operations add up; then per agent. "Trabalhado"
    // takes an empty or zero reason as none, as the old table compared the empty text with the
    // integer column.
    db::Query q(db);
    // The outer select sums the inner rows. Its column order fixes the indexes read below, with BM
    // first only for the search table.
    q.add(QStringLiteral("select ") + (search ? QStringLiteral("BM, ") : QString())
          + QStringLiteral("agesani, UPPER(nmauxsan) as nome, sum(dias) as dias, sum(total) as total, sum(peri) as peri, "
                           "sum(intra) as intra, sum(periIntra) as periIntra, sum(fechada) as fechada, "
                           "sum(recusada) as recusada, sum(nenhuma) as nenhuma"));
    // Inner rows are per operation, agent and name (plus BM for the search table), so dias is a
    // distinct day count within one operation.
    q.add(QStringLiteral("from (select imov.num_idto_oper, ") + bm + QStringLiteral("bol.agesani, usu.nmauxsan, ") + days
          + QStringLiteral(" as dias, count(*) as total,"));
    q.add(QStringLiteral(" sum(case when imov.uniborr = 1 then 1 else 0 end) as peri,"));
    q.add(QStringLiteral(" sum(case when imov.uniborr = 0 then 1 else 0 end) as intra,"));
    q.add(QStringLiteral(" sum(case when imov.uniborr = 2 then 1 else 0 end) as periIntra,"));
    // A reason of 0 counts a house as closed here, and, when uniborr is 0 to 2, also in nenhuma
    // below.
    q.add(QStringLiteral(" sum(case when imov.motirec = 0 then 1 else 0 end) as fechada,"));
    q.add(QStringLiteral(" sum(case when imov.motirec = 1 then 1 else 0 end) as recusada,"));
    // nenhuma becomes the row's sprayed count: a house sprayed in one of the three ways with no
    // reason or reason 0.
    q.add(QStringLiteral(" sum(case when (imov.motirec is null or imov.motirec = 0) and imov.uniborr in (0, 1, 2) "
                         "then 1 else 0 end) as nenhuma"));
    q.add(QStringLiteral(" from zk740052 imov"));
    // Left joins keep houses whose bulletin or staff row is absent; those have a null agesani or
    // name and fall into the unnamed row.
    q.add(QStringLiteral(" left join zk740051 bol on (imov.num_idto_oper = bol.num_idto_oper and imov.nridedis = bol.nridedis "
                         "and imov.numbole = bol.numbole)"));
    q.add(QStringLiteral(" left join zk740006 usu on (usu.cdauxsan = bol.agesani and usu.nridedis = bol.nridedis)"));
    q.add(QStringLiteral(" where ") + where.text());
    q.add(QStringLiteral(" group by imov.num_idto_oper, ") + bm + QStringLiteral("bol.agesani, usu.nmauxsan) dados"));
    q.add(QStringLiteral("group by ") + (search ? QStringLiteral("BM, ") : QString()) + QStringLiteral("agesani, nmauxsan"));
    // Both engines put the row without a name first.
    q.add(QStringLiteral("order by case when nmauxsan is null then 0 else 1 end, nmauxsan, agesani"));
    where.bindTo(q);
    q.open();

    std::vector<BonusRow> rows;
    rows.reserve(size_t(q.recordCount()));
    // first is the index of the agent column: 1 when BM takes column 0, otherwise 0.
    const int first = search ? 1 : 0;
    for (int r = 0; r < q.recordCount(); ++r) {
        BonusRow row;
        if (search)
            row.bm = q.value(r, 0).toString().trimmed();
        const QVariant agent = q.value(r, first);
        // agesani is normalised to an int; a null stays null and marks the row without an agent.
        row.agent = agent.isNull() ? QVariant() : QVariant(agent.toInt());
        row.name = q.value(r, first + 1).toString().trimmed();
        row.days = q.value(r, first + 2).toInt();
        row.visited = q.value(r, first + 3).toInt();
        row.peri = q.value(r, first + 4).toInt();
        row.intra = q.value(r, first + 5).toInt();
        row.periIntra = q.value(r, first + 6).toInt();
        row.closed = q.value(r, first + 7).toInt();
        row.refused = q.value(r, first + 8).toInt();
        row.sprayed = q.value(r, first + 9).toInt();
        // weighted is in hundredths. With weights intra 50, peri 100 and periIntra 125, and 2, 3
        // and 4 houses of each kind, it is 100 + 300 + 500 = 900, shown as "9,00".
        row.weighted = weights.intra * row.intra + weights.peri * row.peri + weights.periIntra * row.periIntra;
        // 900 over 4 days gives 225, shown as "2,25"; a row without days gets 0.
        row.dailyMean = row.days > 0 ? roundedDivision(row.weighted, row.days) : 0;
        rows.push_back(row);
    }
    return rows;
}

int bonusDistrict(const QString &vNridedis, int chosen)
{
    // Only round thousands from 1000 to 9000 count as a user's own district: "3000" gives 3000
    // whatever was chosen, while "3500", "0" or text toInt can't read give chosen.
    const int own = vNridedis.trimmed().toInt();
    return own >= 1000 && own <= 9000 && own % 1000 == 0 ? own : chosen;
}

QString hundredthsText(qint64 hundredths)
{
    // Formats the magnitude and prefixes the sign, so -125 gives "-1,25". The remainder is padded
    // to two digits, so 5 gives "0,05".
    const qint64 a = std::llabs(hundredths);
    return QStringLiteral("%1%2,%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString weightText(qint64 hundredths)
{
    // Trailing zeros go first, then a bare comma: 50 gives "0,50" then "0,5", 100 gives "1,00"
    // then "1", and 1000 gives "10". Chopping stops at the comma, so integer zeros survive.
    QString text = hundredthsText(hundredths);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

std::optional<qint64> teamMean(const std::vector<BonusRow> &rows)
{
    // The result is pooled totals over pooled days, not the average of each row's dailyMean: 900
    // over 4 days plus 100 over 1 day gives 1000 / 5 = 200.
    qint64 weighted = 0;
    qint64 days = 0;
    for (const BonusRow &row : rows) {
        weighted += row.weighted;
        days += row.days;
    }
    // Zero total days, which includes an empty row list, gives nullopt; teamMeanText prints that
    // as an error text.
    if (days == 0)
        return std::nullopt;
    return roundedDivision(weighted, days);
}

QString teamMeanText(const std::vector<BonusRow> &rows)
{
    const std::optional<qint64> mean = teamMean(rows);
    return QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: ")
           + (mean ? hundredthsText(*mean) : QStringLiteral("Erro ao calcular"));
}

QString filterText(const BonusFilterDescription &f)
{
    const QString period = QStringLiteral(", período de ") + f.from.toString(QStringLiteral("dd/MM/yyyy"))
                           + QStringLiteral(" a ") + f.to.toString(QStringLiteral("dd/MM/yyyy"));
    // A blank or empty first four characters means every district. Otherwise the text from index 6
    // on is kept, so "1000 - D.S. NORTE" gives " D.S. NORTE" with its leading blank.
    QString text = f.districtItem.left(4).trimmed().isEmpty()
                       ? QStringLiteral(" * Todos os distritos foram pesquisados") + period
                       : f.districtItem.mid(6) + period;
    // Blank filters are skipped; a non-blank value is appended as given, untrimmed.
    const auto piece = [&text](const QString &label, const QString &value) {
        if (!value.trimmed().isEmpty())
            text += label + value;
    };
    piece(QStringLiteral(", área:"), f.area);
    piece(QStringLiteral(", quadra:"), f.block);
    // The house number prints only together with a street, after " nº".
    if (!f.street.trimmed().isEmpty())
        text += QStringLiteral(", Lograd.:") + f.street + QStringLiteral(" nº") + f.houseNumber;
    piece(QStringLiteral(", Prop.:"), f.owner);
    piece(QStringLiteral(", boletim:"), f.bulletin);
    piece(QStringLiteral(", amostra:"), f.itemCode);
    piece(QStringLiteral(", categoria:"), f.category);
    piece(QStringLiteral(", situacao boletim:"), f.situation);
    piece(QStringLiteral(", motivo:"), f.reason);
    piece(QStringLiteral(", produto util.:"), f.product);
    piece(QStringLiteral(", unidade trab.:"), f.unit);
    piece(QStringLiteral(", colaborador:"), f.collaborator);
    piece(QStringLiteral(", ACE:"), f.agentName);
    return text;
}

QStringList reportDescriptions(const BonusWeights &w)
{
    // The two BCMRI lines embed weightedFormula, so the printed descriptions follow the weights
    // read from Parametro.
    return {
        QStringLiteral("Descrição dos campos do relatório:"),
        QStringLiteral("Cód. ACE: Código do ACE no VETRA."),
        QStringLiteral("Dias Trabalhados: Total de dias trabalhados na atividade de controle químico da Leishmaniose Visceral."),
        QStringLiteral("Imóveis Visitados: Total de imóveis visitados. Inclui imóveis borrifados (peridomicílio, intradomicílio, "
                       "peri e intradomicílio), imóveis fechados e imóveis recusados."),
        QStringLiteral("Peridomicílio: Imóveis borrifados apenas na parte externa."),
        QStringLiteral("Intradomicílio: Imóveis borrifados apenas na parte interna."),
        QStringLiteral("Peri e Intradomicílio: Imóveis borrifados na parte externa e interna."),
        QStringLiteral("Imóveis fechados: Imóveis visitados, porém não borrifados pela ausência do morador."),
        QStringLiteral("Imóveis recusados: Imóveis visitados, porém não borrifados pela recusa do morador."),
        QStringLiteral("Imóveis borrifados: Imóveis em que houve aplicação de inseticida."),
        QStringLiteral("Imóveis borrifados p/ BCMRI: ") + weightedFormula(w),
        QStringLiteral("Média Borrifação BCMRI: (") + weightedFormula(w) + QStringLiteral(")/Dias trabalhados"),
        QStringLiteral("Média dos resultados da equipe:Total de imóveis trabalhados BCMRI da equipe /Total de dias "
                       "trabalhados da equipe."),
    };
}

QStringList sheetDescriptions(const BonusWeights &w)
{
    // The same descriptions as the report, packed into nine rows, again with the current weights.
    return {
        QStringLiteral("Campos: Cód. ACE: Código do ACE no VETRA. Dias Trabalhados: Total de dias trabalhados na atividade "
                       "de controle químico da Leishmaniose Visceral."),
        QStringLiteral("Imóveis Visitados: Total de imóveis visitados. Inclui imóveis borrifados (peridomicílio, "
                       "intradomicílio, peri e intradomicílio), imóveis fechados e imóveis recusados. Peridomicílio: "
                       "Imóveis borrifados apenas na parte externa."),
        QStringLiteral("Intradomicílio: Imóveis borrifados apenas na parte interna. Peri e Intradomicílio: Imóveis "
                       "borrifados na parte externa e interna."),
        QStringLiteral("Imóveis fechados: Imóveis visitados, porém não borrifados pela ausência do morador."),
        QStringLiteral("Imóveis recusados: Imóveis visitados, porém não borrifados pela recusa do morador."),
        QStringLiteral("Imóveis borrifados: Imóveis em que houve aplicação de inseticida."),
        QStringLiteral("Imóveis borrifados p/ BCMRI: ") + weightedFormula(w),
        QStringLiteral("Média Borrifação BCMRI: (") + weightedFormula(w) + QStringLiteral(")/Dias Trabalhados"),
        QStringLiteral("Média dos resultados da equipe:Total de imóveis trabalhados BCMRI da equipe /Total de dias "
                       "trabalhados da equipe."),
    };
}

QString wrapText(const QString &text, int width)
{
    // Breaks go after a blank, hyphen or tab, so that character ends the line it closes.
    const auto isBreak = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t'); };
    QString out;
    qsizetype lineStart = 0;
    qsizetype breakAt = -1; // in out, just after the line's last break character
    // quote holds the open quote character; while it is set, no break is inserted.
    QChar quote;
    // dropBreaks is set right after a break inserted at the end of the output, so the break
    // characters that follow are skipped instead of starting the next line.
    bool dropBreaks = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR and LF are copied. A new line starts after an LF, or after a CR not followed by LF,
        // so a CR LF pair resets the line only once, at the LF.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += c;
            if (c == QLatin1Char('\n') || i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n')) {
                lineStart = out.size();
                breakAt = -1;
                dropBreaks = false;
            }
            continue;
        }
        // Inside quotes every character is copied until the same quote character closes it.
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            dropBreaks = false;
            quote = c;
            out += c;
        } else if (isBreak(c)) {
            if (dropBreaks)
                continue;
            out += c;
            breakAt = out.size();
        } else {
            dropBreaks = false;
            out += c;
        }
        // Once the line exceeds width, CR LF goes in after its last break character outside
        // quotes. A line with no break character after its start grows on. With width 4, "ab cd"
        // becomes "ab \r\ncd" when the "d" overflows.
        if (quote.isNull() && out.size() - lineStart > width && breakAt > lineStart) {
            out.insert(breakAt, QStringLiteral("\r\n"));
            // This is true only when the overflowing character was itself the break, so the
            // insertion landed at the very end of out.
            dropBreaks = breakAt + 2 == out.size();
            lineStart = breakAt + 2;
            breakAt = -1;
        }
    }
    return out;
}

} // namespace vetra::spraying
