#pragma once
// The group "Resultado" of the sample page: the rapid exam some districts key in with the sample.
// Only districts listed in digita_result_distrito type it; for every other user the group is
// disabled and nothing reaches exame. The group edits one row of exame (the sample's first),
// narrows its lists as the user enters them (method by the bulletin's material and the district,
// batch by method, district and expiry, result by method), keeps the second material and the
// post-result note exclusive, and writes the row inside the page's save transaction.

#include "canine_survey/bulletin/SampleParts.h"

#include <QGroupBox>
#include <QVariant>
#include <memory>

class QLineEdit;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db
namespace vetra::framework {
struct Session;
}
namespace vetra::ui {
class DbEdit;
class DbLookupCombo;
} // namespace vetra::ui

namespace vetra::canine_survey {

class FieldExamGroup : public QGroupBox, public SampleExamPart
{
    Q_OBJECT

public:
    FieldExamGroup(vetra::db::Database &db, const vetra::framework::Session &session, QWidget *parent = nullptr);
    ~FieldExamGroup() override;

    bool typesExams() const override { return m_typesExams; }
    void setBulletinMaterial(const QVariant &tipomat) override { m_material = tipomat; }
    void load(const std::optional<SampleKey> &sample) override;
    void startNew(const QDate &collection) override;
    void beginEdit() override;
    void cancel() override;
    bool check() override;
    void write(vetra::db::Database &db, const SampleKey &sample, const QDateTime &serverTime, int user) override;
    void committed() override;

    // Entering and leaving the lists; their focus events run them.
    void dblMotodoEnter();
    void dblLoteEnter();
    void dblResultadoEnter();
    void dblResultadoExit();

    vetra::db::Query &qryResultado() { return *m_qryResultado; }
    vetra::db::Query &qryMetodo() { return *m_qryMetodo; }
    vetra::db::Query &qryLote() { return *m_qryLote; }
    vetra::db::Query &qryOpcaoResultado() { return *m_qryOpcaoResultado; }

    vetra::ui::DbLookupCombo *dblMotodo;
    vetra::ui::DbLookupCombo *dblLote;
    vetra::ui::DbLookupCombo *dblResultado;
    vetra::ui::DbLookupCombo *dblSegundaColeta;
    vetra::ui::DbEdit *dbeDataResultado;
    vetra::ui::DbLookupCombo *dblInformacaoPosResultado;
    QLineEdit *mkeResultFinal;

private:
    // A row of the exam query is shown: both exclusive lists follow the group, no final result.
    void rowShown();
    void openEmpty();
    void openAllMethods();
    void openResultsOf(const QVariant &method);
    // The second material or the post-result note was touched: the other one goes.
    void exclusive(vetra::ui::DbLookupCombo *touched);
    bool refuse(QWidget *field, const QString &message);

    const vetra::framework::Session &m_session;
    bool m_typesExams = false;
    QVariant m_material;
    // The exam belongs to a sample being inserted (startNew), not altered (beginEdit).
    bool m_newSample = false;
    std::unique_ptr<vetra::db::Query> m_qryResultado;
    std::unique_ptr<vetra::db::Query> m_qryMetodo;
    std::unique_ptr<vetra::db::Query> m_qryLote;
    std::unique_ptr<vetra::db::Query> m_qryOpcaoResultado;
    std::unique_ptr<vetra::db::Query> m_qryMaterialColetado2;
    std::unique_ptr<vetra::db::Query> m_qryPosResultado;
};

} // namespace vetra::canine_survey
