#pragma once
// The larval work found at a sprayed house's address and in its block within a period
// ("Atividade do Endereço"): the surveys whose positive properties carry the address, the survey
// and treatment bulletins that worked the block, and the situation of each place treated there.
// The block is the one of the address's district: block codes repeat from district to district.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

// What the search hands the report: the selected house's address and block, and the period.
struct AddressActivityChoice
{
    int district = 0;
    int streetCode = 0;
    int houseNumber = 0;
    QString streetType;
    QString streetName;
    QString block; // as the house holds it; padded with "0" to five characters when read
    QDate from;
    QDate to;

    QString paddedBlock() const;
    // "RUA: DAS FLORES Nº 10 (Quadra: 00012)."
    QString addressLine() const;
    // "Período de 01/03/2019 a 31/03/2019. "
    QString periodLine() const;
};

struct AddressActivity
{
    // A survey bulletin that found larvae at the address, with the species counted there.
    struct Positive
    {
        int survey = 0;
        QString surveyName;
        int bulletin = 0;
        QDate date;
        qint64 aegypti = 0;
        qint64 albopictus = 0;
        qint64 others = 0;
    };
    // A survey bulletin that inspected properties of the block.
    struct BlockSurvey
    {
        int survey = 0;
        QString surveyName;
        int bulletin = 0;
        QDate date;
        qint64 properties = 0;
    };
    // A treatment bulletin that treated places of the block.
    struct BlockTreatment
    {
        int treatment = 0;
        QString treatmentName;
        int bulletin = 0;
        QDate date;
        qint64 places = 0;
    };
    // A place of the block a treatment bulletin names, with what happened there.
    struct TreatedPlace
    {
        int treatment = 0;
        int bulletin = 0;
        QDate date;
        int place = 0;
        QString unitType;
        QString situation; // placeSituation() of its pendency
    };

    QList<Positive> positives;
    QList<BlockSurvey> surveys;
    QList<BlockTreatment> treatments;
    QList<TreatedPlace> places;

    // Every section from 00:00 of the first day to 23:59 of the last, oldest first.
    static AddressActivity read(vetra::db::Database &db, const AddressActivityChoice &choice);
};

// A treated place's pendency as the report prints it: "CASA FECHADO" for "Fec", "RECUSA" for
// "Rec", "TRATADO" when there is none.
QString placeSituation(const QVariant &cdpenloc);

} // namespace vetra::spraying
