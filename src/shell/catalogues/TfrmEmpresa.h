#pragma once
// "007 - Empresa.": the companies that employ staff (table Empresa), chosen by trade name in
// the user register. Novo during a pending row asks first; every save ends with a message.

#include "framework/CatalogueScreen.h"

#include <memory>

namespace vetra::ui {
class DbComboBox;
class DbEdit;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmEmpresa : public vetra::framework::CatalogueScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 7;

    explicit TfrmEmpresa(QWidget *parent = nullptr);
    ~TfrmEmpresa() override;

protected:
    QWidget *firstField() const override;
    void actNovoExecute() override;
    QString deleteQuestion() const override;
    void openSearch() override;
    void openReport() override;

private:
    std::unique_ptr<vetra::db::Query> qryTipoLogradouro;

    vetra::ui::DbEdit *dbeCodEmpresa;
    vetra::ui::DbEdit *dbeRazaoSocial;
    vetra::ui::DbEdit *dbeNomeFantasia;
    vetra::ui::DbEdit *dbeCNPJ;
    vetra::ui::DbEdit *dbeInscricaoEstadual;
    vetra::ui::DbEdit *dbeTelefone1;
    vetra::ui::DbEdit *dbeTelefone2;
    vetra::ui::DbEdit *dbeFax;
    vetra::ui::DbEdit *dbeCep;
    AddressFields m_address;
};
