#pragma once
// "010 - Laboratório Particular": the private laboratories whose exams the private exam register
// records. Codes are the highest + 1; a laboratory is never deleted here. Every save asks whether
// to register another one.

#include "framework/ActionListScreen.h"

#include <memory>

namespace vetra::ui {
class DbComboBox;
class DbEdit;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmLabParticular : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    // The rights' form (formulario.Tag of this screen).
    static constexpr int formTag = 600;

    explicit TfrmLabParticular(QWidget *parent = nullptr);
    ~TfrmLabParticular() override;

protected:
    QWidget *firstField() const override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    qint64 newKey() override;
    int keyAttempts() const override { return boundedKeyAttempts; }
    void afterSave(bool inserted) override;
    void reopenAfterSave(bool inserted) override;

private:
    std::unique_ptr<vetra::db::Query> qryTipoLogradouro;

    vetra::ui::DbEdit *dbeCodigo;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbEdit *dbeCnpj;
    vetra::ui::DbLookupCombo *dblTipo;
    vetra::ui::DbEdit *dbeLogradouro;
    vetra::ui::DbEdit *dbeNumLogr;
    vetra::ui::DbEdit *dbeComplemento;
    vetra::ui::DbEdit *dbeCEP;
    vetra::ui::DbEdit *dbeCidade;
    vetra::ui::DbComboBox *dbcUF;
};
