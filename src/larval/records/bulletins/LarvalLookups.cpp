/*
 * Builds the SQL text of each lookup as a list of lines and does no database work itself; the
 * caller joins, binds and runs it. Each call returns a fresh list, so a caller can append lines to
 * it. Name searches use LIKE with a backslash escape, so a typed % or _ matches literally only
 * when a backslash precedes it.
 */
#include "larval/records/bulletins/LarvalLookups.h"

namespace vetra::larval {

namespace {

// Upper-cases both sides so the street search ignores case. It is the only where clause of the
// street statements, so any line placed after it must start with "and".
QString streetNameCondition()
{
    return QStringLiteral("where UPPER(l.nmidelgr) like UPPER(:StrParam) ESCAPE '\\'");
}

} // namespace

QStringList cityStreetsByName()
{
    return {QStringLiteral("select l.nmidelgr,l.ctidelgr,l.cdidelgr"), QStringLiteral("from zsci.zsci0090 l"),
            streetNameCondition(), QStringLiteral("order by l.nmidelgr,l.ctidelgr")};
}

QStringList cityStreetsWithNeighbourhoods(bool byStretch)
{
    // With byStretch, each matching stretch is its own row and carries its two house-number
    // columns. Without it, distinct over the four remaining columns folds those rows together: a
    // street with three stretches in two neighbourhoods gives three rows or two.
    return {byStretch
                ? QStringLiteral("select l.nmidelgr,l.ctidelgr,l.cdidelgr,b.nmidebai,r.nrinilgr,r.nrfimlgr")
                : QStringLiteral("select distinct l.nmidelgr,l.ctidelgr,l.cdidelgr,b.nmidebai"),
            QStringLiteral("from zsci.zsci0090 l, zsci.zsci0080 b, zsci.zsci2030 r"), streetNameCondition(),
            QStringLiteral("and r.cdidelgr = l.cdidelgr and b.cdidebai = r.cdidebai"),
            QStringLiteral("order by l.nmidelgr,l.ctidelgr")};
}

QStringList cityStreetByCode()
{
    return {QStringLiteral("select nmidelgr,ctidelgr,cdidelgr"), QStringLiteral("from zsci.zsci0090"),
            QStringLiteral("where cdidelgr = :StrParam")};
}

QStringList treatmentAreaLookup(bool byName)
{
    QStringList lines{QStringLiteral("select nrideaab,dsideaab,nrantaab from zk740030"),
                      QStringLiteral("where  nridedis = :pnridedis")};
    // By name, the statement lists every area of :pnridedis and takes no :StrParam; by code, it
    // matches the area number exactly.
    if (byName)
        lines << QStringLiteral("order by dsideaab");
    else
        lines << QStringLiteral("and nrideaab = :StrParam");
    return lines;
}

QStringList treatmentStaffLookup(bool byName)
{
    QStringList lines{QStringLiteral("select nmauxsan,cdauxsan from zk740006")};
    if (byName) {
        lines << QStringLiteral("where  nridedis = :pnridedis and UPPER(nmauxsan) like UPPER(:StrParam) ESCAPE '\\'");
        lines << QStringLiteral("order by nmauxsan");
    } else {
        lines << QStringLiteral("where  cdauxsan = :StrParam");
        lines << QStringLiteral("and nridedis = :pnridedis");
    }
    return lines;
}

QStringList surveyStaffLookup(bool byName)
{
    QStringList lines{QStringLiteral("select nmauxsan,cdauxsan from zk740006")};
    if (byName) {
        lines << QStringLiteral("where nridedis = :pnridedis and UPPER(nmauxsan) like UPPER(:StrParam) ESCAPE '\\'");
        lines << QStringLiteral("order by nmauxsan");
    } else {
        lines << QStringLiteral("where cdauxsan = :StrParam and nridedis = :pnridedis");
    }
    return lines;
}

QStringList surveyAreaLookup(bool byName)
{
    QStringList lines{QStringLiteral("select dsideaab,nrideaab,nrantaab from zk740030")};
    if (byName) {
        // By name, the search is bounded by the :pmenor to :pmaior number range rather than by
        // district, and it compares without upper-casing, unlike the staff searches.
        lines << QStringLiteral("where nrideaab >= :pmenor and nrideaab <= :pmaior and dsideaab like :StrParam ESCAPE '\\'");
        lines << QStringLiteral("order by dsideaab");
    } else {
        lines << QStringLiteral("where nrideaab = :StrParam and nridedis = :pnridedis");
    }
    return lines;
}

} // namespace vetra::larval
