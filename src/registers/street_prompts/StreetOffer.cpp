/*
 * Offers a caller a street. offerStreets runs the search and, when it finds streets, opens the
 * standard street list. When it finds none, it asks through TfrmMenssagem whether to register the
 * street and, on yes, opens TfrmCadLograd with the typed name. In every path the chosen street
 * goes back through take.
 */
#include "registers/street_prompts/StreetOffer.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "platform/db/Query.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetLists.h"

#include <QDialog>

namespace vetra::registers {

bool askStreetMissing(QWidget *caller)
{
    bool sim = false;
    framework::screens().open(QStringLiteral("TfrmMenssagem"), caller, [&sim](QWidget *box) {
        if (auto *dialog = qobject_cast<QDialog *>(box))
            QObject::connect(dialog, &QDialog::finished, [&sim](int result) { sim = result == QDialog::Accepted; });
    });
    return sim;
}

void openAuxiliaryStreets(QWidget *caller, int auxiliaryTag, const QString &typedName, const TakeStreet &take)
{
    const AuxiliaryStreetChoice choice{auxiliaryTag, typedName, take};
    // choice lives in this frame; the lambda captures it by reference and hands it over while open
    // runs.
    framework::screens().open(QStringLiteral("TfrmCadLograd"), caller,
                              [&](QWidget *reg) { framework::handOver(reg, choice); });
}

bool offerAuxiliaryStreet(QWidget *caller, int auxiliaryTag, const QString &typedName, const TakeStreet &take)
{
    if (!askStreetMissing(caller))
        return false;
    openAuxiliaryStreets(caller, auxiliaryTag, typedName, take);
    return true;
}

bool offerStreets(QWidget *caller, db::Database &db, const StreetViewSearch &search, int auxiliaryTag,
                  const QString &typedName, const TakeStreet &take)
{
    db::Query streets(db);
    search.run(streets);
    // An empty result falls through to the offer to register the typed name as an auxiliary
    // street.
    if (!streets.isEmpty()) {
        const StreetList list{search, take};
        framework::screens().open(QStringLiteral("TfrmPesquisalogradpadrao"), caller,
                                  [&](QWidget *dialog) { framework::handOver(dialog, list); });
        return true;
    }
    return offerAuxiliaryStreet(caller, auxiliaryTag, typedName, take);
}

} // namespace vetra::registers
