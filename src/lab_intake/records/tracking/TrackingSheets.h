#pragma once
// The result sheets that travel with a bulletin's samples to the laboratory: one per bulletin of
// a protocol, with a line per sample for the result written by hand. Read only.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

struct SheetSample
{
    QString codamostra;
    QString nomecao;
};

struct SheetBulletin
{
    int numproto = 0;
    int numinca = 0;
    int numboletim = 0;
    int numdistrito = 0;
    QVariant nrideaab;
    QDate dtcoleta;
    QDate dtentrega;
    QVariant tipomat;
    QVariant sitboletim;
    QString catboletim;
    QList<SheetSample> samples; // distinct, by code
};

struct ResultSheets
{
    QString txtdescmat; // the material's description every page shows
    QList<SheetBulletin> bulletins;
};

enum class SheetChoice
{
    Bulletin, // one bulletin by its number
    Protocol, // every bulletin of one protocol
};

// The sheets of inquiry numinca and district numdistrito for a bulletin or a protocol number.
// Only bulletins that belong to a protocol of their own inquiry are found, each once.
ResultSheets readResultSheets(vetra::db::Database &db, SheetChoice choice, int numinca, int numdistrito, int number);

// "Pepel Filtro" for material 0, "Soro" for 1, "" for anything else.
QString materialDescription(const QVariant &tipomat);

} // namespace vetra::lab_intake
