#pragma once
// What the older spraying search hands to its geocoded export: the search's own statement with its
// bound values, run again by the export and read row by row in the order the grid shows, and how
// many rows the search found (the gauge's maximum).
//
// The statement's columns, by these names (lower case on both engines):
//   operation: num_idto_oper, des_oper, dat_inic_oper, dat_fim_oper, numinca
//   header:    numbole, nridedis, areabrg, datborr, agesani, semepid, catbole, numsupe, numdigi,
//              datdigi, numsitu, emirela, codcadastravel, modificadopor, modificadiem
//   house:     seqbole, codamp, codampinq, numquat, nomprop, codlogr, seqlogr, tiplogr, deslogr,
//              numende, numapto, quacarg, proutil, uniborr, motirec, obsborr, item_numdigi,
//              item_datdigi, item_codcadastravel, situacaoboletim
//   computed:  calnumsitu ("0 - Casa trabalhada" / "1 - Não trabalhada" after the header's numsitu)

#include <QString>
#include <QVariantMap>

namespace vetra::spraying {

struct OlderSearchResult
{
    QString sql;        // the whole select, its order included
    QVariantMap binds;  // every value the statement binds
    qint64 rows = 0;    // rows the search found
};

} // namespace vetra::spraying
