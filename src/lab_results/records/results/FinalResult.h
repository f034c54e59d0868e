#pragma once
// The final result of a sample from its two exams, looked up in the rule table resultado_exame.
// The pair of methods is ordered: a rule for (A, B) does not serve exams made with (B, A).

#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

// One exam: its method (tipo_metodo_exame) and its result code (tipo_resultado.nome).
struct ExamOutcome
{
    QVariant method;
    QString result;
};

struct FinalResult
{
    bool matched = false;
    // resultado_final of the rule: a result code or "NA".
    QString code;
    // Without a rule: r1 + " + " + r2 + " : Resultado não previsto."; the sample keeps its
    // previous final result.
    QString message;
};

FinalResult finalResult(vetra::db::Database &db, const ExamOutcome &first, const ExamOutcome &second);

} // namespace vetra::lab_results
