#pragma once
// The rapid exam some districts key in with a dog sample in the field: the first exame row of
// the sample, written by the sample page inside its save, and the lists the page narrows while
// it is typed (districts that type exams, methods, batches, results, second materials, notes).

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::lab_results {

class FieldExam
{
public:
    // The district is listed in digita_result_distrito with a key.
    static bool districtTypesExams(vetra::db::Database &db, int district);

    // The exam row's insert and update statements. The laboratory's own columns (Confamostra,
    // Respconfamostra, Diluicao, Sem_amostra) are left out of both: the field never sets them, and
    // writing back what was read would undo a release the laboratory made in the meantime. The
    // update is written only while the columns it writes hold what was read.
    static void makeEditable(vetra::db::Query &exam);
    // Opens the sample's exam rows, the field's first (by Id_exame).
    static void open(vetra::db::Query &exam, const vetra::canine_survey::BulletinKey &bulletin,
                     const QString &codamostra);
    // Opens no row, with every column of exame.
    static void openEmpty(vetra::db::Query &exam);
    // Numbers a new exam row highest Id_exame + 1 (insertWithNextKey): post(key) writes it.
    static void insertNumbered(vetra::db::Database &db, const std::function<void(qint64 key)> &post);

    // Second materials of the district's methods (id_tipo_amostra, nome).
    static void openSecondMaterials(vetra::db::Query &list, int district);
    // The post-result notes (Id_informacaoPosResultado, Nome, Descricao).
    static void openPostResultNotes(vetra::db::Query &list);
    // Methods (id_tipo_metodo_exame, nome): all, or those of the material released to the district.
    static void openMethods(vetra::db::Query &list);
    static void openMethods(vetra::db::Query &list, const QVariant &material, int district);
    // Result options (Id_Tipo_resultado, nome, descricao): of the method, or all when it is invalid.
    static void openResults(vetra::db::Query &list, const QVariant &method);
    // Batches (Id_lote_exame, Numero_lote, id_tipo_metodo_exame): the one batch (none when null).
    static void openBatch(vetra::db::Query &list, const QVariant &batch);
    // Batches released to the district; with a valid method, only that method's still valid by the
    // server's clock. By number.
    static void openDistrictBatches(vetra::db::Query &list, int district, const QVariant &method);
};

} // namespace vetra::lab_results
