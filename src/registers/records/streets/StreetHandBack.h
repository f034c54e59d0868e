#pragma once
// The street a street dialog hands back to the screen that opened it.
//
// Street dialogs (TfrmPesquisaLograd2, TfrmPesquisaLograd, TfrmRelacaoLograd,
// TfrmPesquisalogradpadrao, and the auxiliary street registers) never write into their caller.
// When the user confirms a row the dialog closes with QDialog::Accepted and keeps the row as a
// StreetHandBack, read with the dialog's handBack(); a dialog closed without a choice returns
// Rejected and an empty optional. The calling screen then applies the value by its own rules:
//
//   TfrmPesquisaLograd2 dlg(this);
//   dlg.setTag(1);                                   // 1: search at once when shown
//   dlg.mkeLograd->setText(typedName.trimmed());
//   if (dlg.exec() == QDialog::Accepted) {
//       StreetRecordFields f{"codlograd", "seqlograd", "tipolograd", "desclograd", {}, {}};
//       if (session().vNridedis != "0") { f.sector = "num_setr"; f.block = "numquart"; }
//       if (writeStreetToRecord(*dlg.handBack(), qrySequencia, f))
//           dbeNumImovel->setFocus();
//   }
//
// What each dialog fills (the other values stay empty):
//   TfrmPesquisaLograd2       code, sequence, type, name, neighbourhood, sector, block
//   TfrmPesquisaLograd        code, sequence, type, name, sector, block
//   TfrmRelacaoLograd         code, sequence, type, name, neighbourhood (the caller's query
//                             also stays on the chosen row)
//   TfrmPesquisalogradpadrao  code, sequence, type, name, neighbourhood, and the postal code
//                             when the caller's query selects NUM_CEP
// Blocks come back as the street database lists them (15); callers that keep them padded use
// BlockNumber::padded(). The "street not found" box, TfrmMenssagem, answers through its own flags.
//
// The plain edits of a caller take it through registers/street_prompts/StreetEdits.h.
//
// The record helpers follow the rule every caller shares: a record that is not being inserted or
// edited gets nothing written (and the dialog has still closed). Auxiliary streets (zk740046)
// come back with code "0" and sequence "0" and their own type and name.

#include <QString>

namespace vetra::db {
class Query;
}

namespace vetra::registers {

struct StreetHandBack
{
    QString code;         // NUM_LOGR, street code; "0" for an auxiliary street
    QString sequence;     // NUM_SEQU_LOGR, name sequence; "0" for an auxiliary street
    QString type;         // TIP_LOGR, three-letter street type as the street database stores it
    QString name;         // NOM_LOGR, street name
    QString neighbourhood; // NOM_BAIR, where the dialog lists it
    QString sector;       // NUM_SETR, cadastral sector: only from the sector/block searches
    QString block;        // NUM_QUDR, block as listed: only from the sector/block searches
    QString postalCode;   // NUM_CEP, where the caller's street query selects it

    // The current row of a street query: each value from the column of that name when the
    // query has it (any case), empty otherwise. Values are trimmed.
    static StreetHandBack fromCurrentRow(vetra::db::Query &query);
    // A street of the auxiliary register: code and sequence "0".
    static StreetHandBack auxiliary(const QString &tipolograd, const QString &desclograd);
};

// Field names of a caller's record that take the street; an empty name is left alone.
struct StreetRecordFields
{
    QString code;
    QString sequence;
    QString type;
    QString name;
    QString sector;
    QString block;
};

// Writes the street into the caller's record when it is being inserted or edited and returns
// true; returns false and writes nothing otherwise.
bool writeStreetToRecord(const StreetHandBack &street, vetra::db::Query &record,
                         const StreetRecordFields &fields);

} // namespace vetra::registers
