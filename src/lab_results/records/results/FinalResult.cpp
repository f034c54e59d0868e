/*
 * Looks up the final result for a sample from its two exams. The result codes are trimmed and
 * compared without regard to case, while the methods must match exactly and in order. When several
 * rules match, the one with the lowest id_resultado_exame wins. When no rule matches, matched
 * stays false and the message names both results.
 */
#include "lab_results/records/results/FinalResult.h"

#include "platform/db/Query.h"

namespace vetra::lab_results {

FinalResult finalResult(vetra::db::Database &db, const ExamOutcome &first, const ExamOutcome &second)
{
    const QString r1 = first.result.trimmed();
    const QString r2 = second.result.trimmed();
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select resultado_final from resultado_exame "
                            "where id_tipo_metodo_exame_1 = :pm1 and id_tipo_metodo_exame_2 = :pm2 "
                            "and UPPER(resultado_1) = UPPER(:pr1) and UPPER(resultado_2) = UPPER(:pr2) "
                            "order by id_resultado_exame"));
    q.bind(QStringLiteral("pm1"), first.method);
    q.bind(QStringLiteral("pm2"), second.method);
    q.bind(QStringLiteral("pr1"), r1);
    q.bind(QStringLiteral("pr2"), r2);
    q.open();
    if (q.isEmpty())
        return {false, {}, r1 + QStringLiteral(" + ") + r2 + QStringLiteral(" : Resultado não previsto.")};
    return {true, q.value(0, 0).toString().trimmed(), {}};
}

} // namespace vetra::lab_results
