#pragma once
// What the older daily bulletin hands the older sample screen (TfrmSequencias) it opens through
// the screen registry: the bulletin whose samples are keyed in, and what its header shows.
// A screen takes it by deriving from vetra::framework::Receives<vetra::canine_survey::OlderSampleBulletin>.
//
//   OlderSampleBulletin b{{numinca, numdistrito, numboletim}, category, situation, material, area};
//   screens().open(QStringLiteral("TfrmSequencias"), this, [&](QWidget *s) { handOver(s, b); });

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QString>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

struct OlderSampleBulletin
{
    // Inquiry, district and number of the bulletin; new samples are written under this key.
    BulletinKey bulletin;
    // A value left out is read from the stored bulletin row.
    std::optional<QString> catBoletim; // two letters: "MO", "IN" and "CP" ask for the previous sample
    std::optional<QString> sitBoletim; // "0" worked, "1" not worked
    std::optional<QString> tipoMat;    // id_tipo_amostra as text; empty leaves the method lists empty
    std::optional<QString> area;       // nrideaab as shown on the bulletin screen

    // The values left out, read from the stored bulletin row.
    void completeFrom(vetra::db::Database &db);
    bool notWorked() const { return sitBoletim.value_or(QString()) == QLatin1String("1"); }
    bool asksPreviousSample() const { return asksPreviousSample(catBoletim.value_or(QString())); }
    static bool asksPreviousSample(const QString &category)
    {
        return category == QLatin1String("MO") || category == QLatin1String("IN") || category == QLatin1String("CP");
    }
};

} // namespace vetra::canine_survey
