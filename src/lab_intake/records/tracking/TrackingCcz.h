#pragma once
// Released samples of dogs that the animal-control centre handled, by the district the centre
// recorded on them (CCZDistrito) and their final result, so that the centre and the district can
// follow those dogs. Read only.

#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::lab_intake {

// Sets q to the released samples of inquiry numinca with destination district cczDistrito and
// final result `result` whose case is not closed elsewhere: no occurrence of their own, and no
// open history of the centre (district 0) on their bulletin. Every column of zk740042.
void prepareCczPositives(vetra::db::Query &q, int numinca, int cczDistrito, const QString &result);

// One line of the printed list.
struct CczPositiveLine
{
    QVariant cczDistrito;
    QString resultamostra;
    int numboletim = 0;
    QString codamostra;
    QString nomecao;
    QString nompropri;
    QString numquart;
    QString endereco; // "type: street ,Nº:number" and " , complement" when there is one
};

// The lines of the rows q holds, in its order.
QList<CczPositiveLine> cczPositiveLines(vetra::db::Query &q);

// The printed address of a sample.
QString cczAddress(const QString &tipolograd, const QString &desclograd, const QString &numendprop,
                   const QString &aptocomprop);

} // namespace vetra::lab_intake
