/*
 * Turns large collars into a plan of small, medium and large ones, either forward from a
 * district's split indices or in reverse from wished ready counts. It also reads and writes those
 * indices in Parametro. planSplit scales the quantity by the share of large collars each size
 * needs per 1000 obtained. readSplitIndices parses the texts that readSplitIndexTexts fetches in
 * one query, and saveSplitIndices writes them back through Parameters::set.
 */
#include "collars/records/SplitCalculation.h"

#include "framework/Parameters.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <cmath>

namespace vetra::collars {

namespace {

// Floor that ignores the binary representation error of products like 0,3 × 1000.
double floorOf(double x)
{
    // The tolerance keeps a product such as 0.3 × 1000, which may come out as 299.99999999999994,
    // from flooring to 299.
    return std::floor(x + 1e-9);
}

} // namespace

std::optional<SplitPlan> planSplit(double quantity, const SplitIndices &indices)
{
    // Ready collars of each size among 1000 obtained, and the large collars those need.
    const double a = indices.small * 1000;
    const double b = indices.medium * 1000;
    const double c = indices.large * 1000;
    // Small collars need half a large one each, medium ones two thirds and large ones one. For
    // example, indices 0.5/0.3/0.2 give a=500, b=300, c=200 and needed=250+200+200=650.
    const double needed = floorOf(a / 2) + floorOf(b * 2 / 3) + floorOf(c);
    // Returning here also keeps the divisions below from dividing by zero.
    if (needed <= 0)
        return std::nullopt;
    // Each size gets quantity × its share ÷ needed ready collars. With 100 collars and the numbers
    // above: p=76, m=46, g=30.
    const int p = int(floorOf(quantity * a / needed));
    int m = int(floorOf(quantity * b / needed));
    const int g = int(floorOf(quantity * c / needed));
    // Medium is trimmed to a multiple of 3 so it can be cut whole from pairs: 46 becomes 45.
    m -= m % 3;

    SplitPlan plan;
    // For the example, the cut is 38 small, 30 medium and 30 large, with ready counts {76, 45,
    // 30}. That takes 98, so the leftover of 2 raises large to 32 and 100 are used. An odd p loses
    // one small collar here.
    plan.cut.small = p / 2;
    plan.cut.medium = m / 3 * 2;
    plan.cut.large = g;
    plan.ready = {plan.cut.small * 2, m, g};
    // A fractional quantity is floored, so less than one collar left over is dropped.
    const int leftover = int(floorOf(quantity - plan.taken()));
    if (leftover >= 1) {
        plan.cut.large += leftover;
        plan.ready.large += leftover;
    }
    return plan;
}

ReverseSplit planFromReady(const Collars &ready)
{
    ReverseSplit result;
    // Both sizes are checked before returning, so the form can flag both at once.
    result.smallNotMultiple = ready.small % 2 != 0;
    result.mediumNotMultiple = ready.medium % 3 != 0;
    if (result.smallNotMultiple || result.mediumNotMultiple)
        return result;
    SplitPlan plan;
    plan.ready = ready;
    plan.cut = {ready.small / 2, ready.medium / 3 * 2, ready.large};
    result.plan = plan;
    return result;
}

std::optional<double> indexValue(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString indexTotal(double small, double medium, double large)
{
    // Rounding to millionths turns a sum such as 0.9999999999999999 into 1.
    const double total = std::round((small + medium + large) * 1e6) / 1e6;
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // Without the group separator, 1000 is written "1000" and not "1.000".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(total, 'g', 12);
}

QString smallIndexName(int district)
{
    // The district number is appended, so district 12 reads "indiceColeiraPequena12" and each
    // district keeps its own three rows.
    return QStringLiteral("indiceColeiraPequena") + QString::number(district);
}

QString mediumIndexName(int district)
{
    return QStringLiteral("indiceColeiraMedia") + QString::number(district);
}

QString largeIndexName(int district)
{
    return QStringLiteral("indiceColeiraGrande") + QString::number(district);
}

SplitIndices readSplitIndices(db::Database &db, int district)
{
    const SplitIndexTexts texts = readSplitIndexTexts(db, district);
    // A missing row gives an empty text, then nullopt, then 0.
    auto value = [](const std::optional<QString> &text) { return indexValue(text.value_or(QString())).value_or(0); };
    SplitIndices indices;
    indices.small = value(texts.small);
    indices.medium = value(texts.medium);
    indices.large = value(texts.large);
    return indices;
}

SplitIndexTexts readSplitIndexTexts(db::Database &db, int district)
{
    db::Query q(db);
    q.add(QStringLiteral("select nome_parametro, valor_parametro from Parametro"));
    q.add(QStringLiteral("where nome_parametro in (:ppequena, :pmedia, :pgrande)"));
    q.bind(QStringLiteral("ppequena"), smallIndexName(district));
    q.bind(QStringLiteral("pmedia"), mediumIndexName(district));
    q.bind(QStringLiteral("pgrande"), largeIndexName(district));
    q.open();
    SplitIndexTexts texts;
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.field(0).asString().trimmed();
        const QString value = q.field(1).asString().trimmed();
        // Names are trimmed before comparing. The IN list admits only the three names, so anything
        // that is neither small nor medium is the large one.
        if (name == smallIndexName(district))
            texts.small = value;
        else if (name == mediumIndexName(district))
            texts.medium = value;
        else
            texts.large = value;
    }
    return texts;
}

void saveSplitIndices(db::Database &db, int district, const QString &small, const QString &medium,
                      const QString &large)
{
    db::Transaction tx(db);
    // All three writes run in this one transaction and are committed after the last.
    for (const auto &[name, value] : {std::pair{smallIndexName(district), small},
                                      std::pair{mediumIndexName(district), medium},
                                      std::pair{largeIndexName(district), large}})
        vetra::framework::Parameters::set(db, name, value);
    tx.commit();
}

} // namespace vetra::collars
