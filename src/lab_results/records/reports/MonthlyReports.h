#pragma once
// The laboratory's two monthly controls of the current inquiry's samples, per month of its quota
// table and per district: "RCI-15" (quota, received, analysed by result, returned, typed without
// a sample, the samples that never reached the laboratory) and "ZK74102" (packages, pending,
// released by result). A sample's month is the month code of its bulletin's laboratory code.

#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

// The district rows both controls list: the units of the quota table (the centre and the nine
// districts; not the laboratory nor the central level), by code.
struct MonthlyDistrict
{
    int code = 0;
    QString descricao;
};
QList<MonthlyDistrict> monthlyDistricts(vetra::db::Database &db);

// The name a district has in the controls' columns: its description after the code prefix
// (from the 14th character), "CCZ" when nothing is left.
QString shortDistrictName(const QString &descricao);

// ---- RCI-15 ----

struct Rci15Counts
{
    qint64 naoReagente = 0;
    qint64 reagente = 0; // "PO" and "RE"
    qint64 indeterminado = 0;
    qint64 monitorar = 0;
    qint64 ai = 0;
    qint64 devolucao = 0;
    qint64 semAmostra = 0;   // "Digit. S/ Amostra"
    qint64 semResultado = 0; // not released
    qint64 cota = 0;

    qint64 analisada() const { return naoReagente + reagente + indeterminado + monitorar + ai; }
    qint64 recebida() const { return analisada() + semResultado; }
    Rci15Counts &operator+=(const Rci15Counts &other);
    bool operator==(const Rci15Counts &) const = default;
};

struct Rci15Line
{
    int district = 0;
    QString name; // shortDistrictName
    Rci15Counts counts;
};

struct Rci15Month
{
    int month = 0; // 1 to 12
    QString monthName;
    QList<Rci15Line> lines;
    Rci15Counts total;
    // " NORTE(2) CCZ(1)": the samples collected in the month whose bulletin has no protocol;
    // "Sem registro" when there are none.
    QString notArrived;
    qint64 unfit = 0; // released with "AI"
    QString unfitNote;
};

inline const QString noRecordText = QStringLiteral("Sem registro");
inline const QString notArrivedCaption = QStringLiteral("Qt. coletada no mês, sem entrada no laboratório:");
QString unfitNote(qint64 unfit);

// The months of the inquiry's quota table (only `month` when it is not 0), each with every
// district. The year of the quotas and of the collection dates is the inquiry's reference year.
QList<Rci15Month> readRci15(vetra::db::Database &db, const QVariant &numinca, int month = 0);

// The items of the month list: "Todos", then "<n> - <name>" per quota row of the inquiry, in
// the text order of cotames.
QStringList rci15MonthItems(vetra::db::Database &db, const QVariant &numinca);
inline const QString allMonthsItem = QStringLiteral("Todos");

// ---- ZK74102 ----

struct Zk74102Counts
{
    qint64 pacotes = 0;
    qint64 ai = 0;
    qint64 in = 0;
    qint64 mo = 0;
    qint64 nr = 0;
    qint64 re = 0; // "PO" and "RE"
    qint64 sa = 0;
    qint64 pendente = 0;
    qint64 devolvidas = 0; // released without a result

    qint64 analisada() const { return ai + in + mo + nr + re + sa; }
    qint64 total() const { return analisada() + pendente; }
    Zk74102Counts &operator+=(const Zk74102Counts &other);
    bool operator==(const Zk74102Counts &) const = default;
};

struct Zk74102Line
{
    int district = 0;
    QString descricao;
    Zk74102Counts counts;
};

struct Zk74102Month
{
    QString heading; // "Março / 2025"; empty for a month outside 1 to 12
    QList<Zk74102Line> lines;
    Zk74102Counts total;
};

// The inquiry's quota rows (by year and month), each with every district.
QList<Zk74102Month> readZk74102(vetra::db::Database &db, const QVariant &numinca);

} // namespace vetra::lab_results
