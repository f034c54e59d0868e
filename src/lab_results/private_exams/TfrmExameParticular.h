#pragma once
// "Exame Particular": the older private exam screen, over its own columns of ExameParticular and
// numbered over the whole table. Names and addresses typed in it are stored as proper names
// (FormataNomeProprio); the postal code, the block and the street are looked up as they are left.
// No menu entry opens it; it is reached through the screen registry.

#include "framework/ActionListScreen.h"

#include <memory>

class QPushButton;

namespace vetra::ui {
class DbComboBox;
class DbEdit;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmExameParticular : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    // The form of the screen it stands beside (036), for the rights.
    static constexpr int formTag = 36;

    explicit TfrmExameParticular(QWidget *parent = nullptr);
    ~TfrmExameParticular() override;

    // Every record, then the search dialog.
    void bmbConsultarClick();
    void sbtLocalizaEnderecoClick();
    void informacoesDoRegistro();
    void dbeCEPExit();
    void dbeNumeroQuarteiraoExit();
    // Enter in the street edit; true when a street was chosen (the focus is then on the number).
    bool dbeLogradouroEnter();

    void done(int result) override;

protected:
    QWidget *firstField() const override;
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    void actNovoExecute() override;
    bool mayDropPending() override;
    int keyAttempts() const override { return boundedKeyAttempts; }
    QString deleteQuestion() const override;

private:
    void setValue(const QString &column, const QVariant &value);
    // Leaving a name or address edit while editing stores its text as a proper name.
    void formatName(vetra::ui::DbEdit *edit);

    std::unique_ptr<vetra::db::Query> m_qryTipoLogradouro;
    std::unique_ptr<vetra::db::Query> m_qryLogradouro;
    bool m_closing = false;

    vetra::ui::DbEdit *dbeProprietario;
    vetra::ui::DbEdit *dbeLogradouro;
    vetra::ui::DbEdit *dbeNumero;
    vetra::ui::DbEdit *dbeNomeCao;
    vetra::ui::DbEdit *dbeDataDenuncia;
    vetra::ui::DbEdit *dbeClinica;
    vetra::ui::DbEdit *dbeDataColeta;
    vetra::ui::DbEdit *dbeDataSacrificio;
    vetra::ui::DbEdit *dbeComplemento;
    vetra::ui::DbEdit *dbeDataResultado;
    vetra::ui::DbLookupCombo *dblTipoLogradouro;
    vetra::ui::DbEdit *dbeNumeroQuarteirao;
    vetra::ui::DbEdit *dbeCEP;
    vetra::ui::DbEdit *dbeBairro;
    vetra::ui::DbEdit *dbeDataExame;
    vetra::ui::DbEdit *dbeLaboratorio;
    vetra::ui::DbEdit *dbeAreaAbrangencia;
    vetra::ui::DbComboBox *dbcDestinoAnimal;
    QPushButton *sbtLocalizaEndereco;
    QList<vetra::ui::DbEdit *> m_properNames;
};
